// The layers of the tree import only downward: engine, the grid, then the game's foundation,
// content, economy, shell, the board layer and the three games, then the install unit that knows
// them all, then tools and the app. A layer includes its own headers and those of the layers
// below it; the games are siblings and never include one another. No platform library's
// header is included in game/, and the models take nothing from the engine beyond logging and
// random numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    const char* folder;  // a folder of the tree (and every folder below it)
    int rank;            // may include the folders of lower ranks, and itself
};

// Layers of the same rank are siblings: none includes another.
constexpr Layer kLayers[] = {
    {"engine", 0},          {"proto", 0},        {"game/grid", 1},
    {"game/foundation", 2}, {"game/content", 3}, {"game/economy", 4},
    {"game/shell", 5},      {"game/board", 6},   {"game/minesweeper", 7},
    {"game/sudoku", 7},     {"game/gomoku", 7},  {"game/install", 8},
    {"tools", 9},           {"app", 9},
};

bool Under(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
           path[folder.size()] == '/';
}

// The layer a path of the tree (a source file or an included header) belongs to.
const Layer* LayerOf(std::string_view path) {
    for (const Layer& l : kLayers)
        if (Under(path, l.folder))
            return &l;
    return nullptr;
}

// Why `from` may not include `to`; empty when it may.
std::string Breach(std::string_view from, std::string_view to) {
    const Layer* a = LayerOf(from);
    const Layer* b = LayerOf(to);
    if (!a || !b || a == b)
        return {};
    if (b->rank > a->rank)
        return std::string(a->folder) + " stands below " + b->folder;
    if (b->rank == a->rank)
        return std::string(a->folder) + " and " + b->folder + " are siblings";
    return {};
}

struct Include {
    std::string file;  // relative to the tree's root
    int line = 0;
    std::string target;  // the included path, between quotes or angle brackets
    bool quoted = true;
};

// Every include in the .h and .cpp files below `folder`.
std::vector<Include> IncludesUnder(const char* folder) {
    std::vector<Include> out;
    const fs::path root = fs::path(TESSARO_SOURCE_DIR);
    if (!fs::exists(root / folder))
        return out;
    for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        std::ifstream in(e.path());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            const std::string_view directive = "#include ";
            if (line.rfind(directive, 0) != 0 || line.size() <= directive.size())
                continue;
            const char open = line[directive.size()];
            if (open != '"' && open != '<')
                continue;
            const size_t begin = directive.size() + 1;
            const size_t end = line.find(open == '"' ? '"' : '>', begin);
            if (end == std::string::npos)
                continue;
            out.push_back({fs::relative(e.path(), root).generic_string(), n,
                           line.substr(begin, end - begin), open == '"'});
        }
    }
    return out;
}

TEST(LayersTest, TheRuleReadsTheTableOfLayers) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"game/gomoku/play/GomokuGrid.h", "game/board/GridWorld.h", true},
        {"game/gomoku/play/GomokuGrid.h", "game/minesweeper/play/MineGrid.h", false},
        {"game/sudoku/play/SudokuPage.cpp", "game/gomoku/model/GoColor.h", false},
        {"game/minesweeper/play/MineGrid.cpp", "game/minesweeper/model/MineMatrix.h", true},
        {"game/board/GridWorld.cpp", "game/minesweeper/play/MineGrid.h", false},
        {"game/board/BoardArea.cpp", "game/foundation/core/EventBus.h", true},
        {"game/foundation/ui/UIPage.h", "game/board/GameState.h", false},
        {"game/shell/Shell.cpp", "game/board/GridWorld.h", false},
        {"game/grid/Matrix.h", "game/foundation/core/EventBus.h", false},
        {"engine/core/Log.h", "game/grid/Matrix.h", false},
        {"game/install/GameComponents.cpp", "game/sudoku/play/SudokuPage.h", true},
        {"game/gomoku/play/GomokuPage.cpp", "tools/monkey/Monkey.h", false},
        {"tools/monkey/Monkey.cpp", "game/install/GameComponents.h", true},
        {"game/foundation/ui/UIPage.h", "game/foundationx/Other.h", true},  // not a layer
    };
    for (const Case& c : cases)
        EXPECT_EQ(Breach(c.from, c.to).empty(), c.allowed) << c.from << " -> " << c.to;
}

TEST(LayersTest, NoLayerIncludesAHigherOneOrASibling) {
    for (const Layer& l : kLayers)
        for (const Include& inc : IncludesUnder(l.folder))
            if (std::string why = inc.quoted ? Breach(inc.file, inc.target) : std::string();
                !why.empty())
                ADD_FAILURE() << inc.file << ":" << inc.line << " includes " << inc.target << ": "
                              << why;
}

TEST(LayersTest, ModelsTakeOnlyLoggingAndRandomFromTheEngine) {
    const char* models[] = {"game/grid", "game/minesweeper/model", "game/sudoku/model",
                            "game/sudoku/grader", "game/gomoku/model"};
    const std::string allowed[] = {"engine/core/Log.h", "engine/core/Random.h"};
    for (const char* folder : models)
        for (const Include& inc : IncludesUnder(folder)) {
            if (inc.target.rfind("engine/", 0) != 0)
                continue;
            if (std::find(std::begin(allowed), std::end(allowed), inc.target) == std::end(allowed))
                ADD_FAILURE() << inc.file << ":" << inc.line << " includes " << inc.target
                              << ": a model takes only logging and random from the engine";
        }
}

TEST(LayersTest, TheGameIncludesNoPlatformLibrary) {
    const char* forbidden[] = {"SDL", "sqlite3.h", "curl/", "unicode/"};
    for (const Include& inc : IncludesUnder("game"))
        for (const char* f : forbidden)
            if (inc.target.rfind(f, 0) == 0)
                ADD_FAILURE() << "game must not include " << f << ": " << inc.file << ":"
                              << inc.line << ": " << inc.target;
}

}  // namespace
