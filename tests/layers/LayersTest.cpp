// The layers of game/ import only downward: the foundation never includes what stands on it
// (content, the games, the shell), and no platform library's header is included outside
// engine/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rule {
    const char* folder;     // sources under this folder of the tree
    const char* forbidden;  // may not include a path starting with this
};

std::vector<std::string> Violations(const Rule& rule) {
    std::vector<std::string> out;
    const fs::path root = fs::path(TESSARO_SOURCE_DIR);
    for (const auto& e : fs::recursive_directory_iterator(root / rule.folder)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        std::ifstream in(e.path());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            const std::string want = std::string("#include \"") + rule.forbidden;
            const std::string wantSys = std::string("#include <") + rule.forbidden;
            if (line.rfind(want, 0) == 0 || line.rfind(wantSys, 0) == 0)
                out.push_back(fs::relative(e.path(), root).string() + ":" + std::to_string(n) +
                              ": " + line);
        }
    }
    return out;
}

TEST(LayersTest, TheFoundationIncludesNothingThatStandsOnIt) {
    const Rule rules[] = {
        {"game/foundation", "game/content"},   {"game/foundation", "game/shell"},
        {"game/foundation", "game/economy"},   {"game/foundation", "game/minesweeper"},
        {"game/foundation", "game/sudoku"},    {"game/foundation", "game/gomoku"},
        {"game/grid", "game/foundation"},      {"game/content", "game/shell"},
        {"game", "SDL"},                       {"game", "sqlite3.h"},
        {"game", "curl/"},                     {"game", "unicode/"},
    };
    for (const Rule& r : rules)
        for (const std::string& v : Violations(r))
            ADD_FAILURE() << r.folder << " must not include " << r.forbidden << ": " << v;
}

}  // namespace
