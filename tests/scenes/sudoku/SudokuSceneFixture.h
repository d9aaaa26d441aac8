/*
 * Builds the world a Sudoku test runs in and drives it on the simulated clock. SetUp prepares the
 * folder, the settings and the game's singletons; a test then calls Returning if it wants no
 * first-visit question, Load to enter the scene, and Open to go from the level list to a board.
 * The tap helpers send touches through the input system and step frames, while the reading helpers
 * look at the page, the data manager and the live scene objects. Everything that uses the page or
 * the list needs Load first, because that is where both pointers are found.
 */
#pragma once
// A headless Sudoku screen over a data folder and settings store of its own, with helpers that
// tap what a player taps: level tiles, cells, keys and tool buttons.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/services/device/Device.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/content/GameRes.h"
#include "game/content/LocManager.h"
#include "game/content/NumericManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/foundation/ui/FloatText.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/foundation/ui/UIPage.h"
#include "game/install/GameComponents.h"
#include "game/sudoku/model/DancingLinkOptimizedSolver.h"
#include "game/sudoku/play/SudokuCell.h"
#include "game/sudoku/play/SudokuLevelCell.h"
#include "game/sudoku/play/SudokuLevelPage.h"
#include "game/sudoku/play/SudokuPage.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace sudoku_test {

namespace fs = std::filesystem;

class SudokuSceneFixture : public testing_support::EngineTest {
protected:
    // Process id, suite and test name together keep tests running side by side out of each other's
    // folders. The root, settings store and language are in place before Install, so the managers
    // start up against them.
    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               (std::string("tessaro-sudoku-") + std::to_string(::getpid()) + "-" +
                info->test_suite_name() + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::DataFolder::SetRoot(dir_);
        engine::PlayerPrefs::OpenAt(dir_ / "prefs.sqlite");
        engine::Device::SetLanguageOverride("en_US");
        engine::Screen::SetSize(720, 1280);
        Install();
    }
    // The world goes first, while the settings store is still open for whatever is being
    // destroyed. The store is closed before the folder that holds its file is removed.
    void TearDown() override {
        EngineTest::TearDown();
        engine::Device::SetLanguageOverride(std::nullopt);
        engine::PlayerPrefs::Close();
        fs::remove_all(dir_);
    }
    void Install() {
        Tessaro::GameComponents::Install();
        Tessaro::GameRes::Init();
        Tessaro::LocManager::Instance()->Initlize();
        Tessaro::NumericManager::Instance()->Load();  // the catalogues, as the start-up does
    }
    // A player who has answered the first-visit question.
    void Returning(int difficulty = 0) {
        Tessaro::LocalSettings::Instance()->SetSudokuDifficulty(difficulty);
    }
    // One of the two screens may be hidden, hence the search with true. A failed ASSERT leaves
    // only this function; the calling test carries on.
    void Load() {
        ASSERT_TRUE(app.LoadScene("Sudoku"));
        app.Advance(0.5f);
        list_ = engine::FindObjectOfType<SudokuLevelPage>(true);
        page_ = engine::FindObjectOfType<SudokuPage>(true);
        ASSERT_TRUE(list_);
        ASSERT_TRUE(page_);
    }
    // A new process over the same data folder and settings store.
    void Restart() {
        // Reset destroys the scene and the singletons, so list_ and page_ dangle until Load finds
        // the new ones, and Install has to run again. A language override set beforehand is picked
        // up here.
        engine::Engine::Reset();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::OpenAt(dir_ / "prefs.sqlite");
        Install();
        Load();
    }
    SudokuPage& P() { return *page_; }
    SudokuLevelPage& L() { return *list_; }
    bool Playing() const { return page_ && page_->gameObject()->activeInHierarchy(); }

    // ---- taps ----
    void TapObject(engine::SceneObject* obj) {
        ASSERT_TRUE(obj);
        // Layout must be current before the rectangle is read, or the touch could land where the
        // object used to be.
        engine::Canvas::ForceUpdateCanvases();
        auto* g = obj->GetComponent<engine::Graphic>();
        ASSERT_TRUE(g) << obj->path();
        auto box = g->ScreenRect();
        // The touch goes to a point on the screen, not to the object, so whatever lies on top
        // there receives it. Press and release get a frame each, so that both are seen.
        engine::Input::InjectTouch({0, engine::TouchPhase::Began, box.cx, box.cy});
        app.Frame();
        engine::Input::InjectTouch({0, engine::TouchPhase::Ended, box.cx, box.cy});
        app.Frame();
    }
    void TapPage(const std::string& path) { TapObject(P().gameObject()->FindChild("Safe/Fit/" + path)); }
    void TapList(const std::string& path) { TapObject(L().gameObject()->FindChild("Safe/Fit/" + path)); }
    void TapCell(int x, int y) { TapObject(P().Cell(x, y)->gameObject()); }
    void TapKey(int n) { TapPage("Keypad/Key" + std::to_string(n)); }
    // A key and the flight of its number into the cell.
    void Enter(int x, int y, int n) {
        // Tapping a filled cell that is already selected would hold its number, so the tap is
        // skipped. Note mode is not switched off here: call NotesOff after Note.
        if (P().m_selected != std::pair<int, int>{x, y})
            TapCell(x, y);
        TapKey(n);
        // Slightly longer than the 0.3 s flight, so the number has landed on return.
        app.Advance(0.35f);
    }
    void Note(int x, int y, int n) {
        if (!P().m_NoteMode)
            TapPage("Tools/Notes");
        if (P().m_selected != std::pair<int, int>{x, y})
            TapCell(x, y);
        TapKey(n);
    }
    void NotesOff() {
        if (P().m_NoteMode)
            TapPage("Tools/Notes");
    }
    void Back() {
        engine::Input::InjectBack();
        app.Frame();
        app.Advance(0.1f);
    }
    // The level tile of level `level` of the catalogue shown (scrolled into view first).
    SudokuLevelCell* Tile(int level) {
        const int rows = L().m_activeArea ? L().m_activeArea->mcount() : 0;
        // The list runs backwards: with 100 rows, level 0 is at index 99 and level 99 at index 0.
        const int index = rows - 1 - level;
        L().m_scrollSource->ScrollToCell(index, -1);
        // A frame lets the list settle after the scroll before the cell is fetched.
        app.Frame();
        LoopScrollCellBase* c = L().m_scrollSource->GetScrollIndexCallbackByIndex(index);
        return dynamic_cast<SudokuLevelCell*>(c);
    }
    void TapTile(int level) {
        SudokuLevelCell* t = Tile(level);
        ASSERT_TRUE(t) << "no tile for level " << level;
        TapObject(t->gameObject());
        app.Advance(0.3f);
    }

    // ---- what the player sees ----
    std::string Shown(int x, int y) { return P().Cell(x, y)->NumberText(); }
    // Alpha is not compared.
    static bool Same(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 1e-3 && std::abs(a.g - b.g) < 1e-3 &&
               std::abs(a.b - b.b) < 1e-3;
    }
    engine::Color NumberColour(int x, int y) { return P().Cell(x, y)->m_text->color; }
    engine::Color KeyColour(int n) { return P().m_keypad[static_cast<std::size_t>(n - 1)]->color; }
    CellState StatusAt(int x, int y) { return static_cast<CellState>(P().Status(x, y)); }
    // The texts of the floating messages on screen.
    std::vector<std::string> Floating() {
        std::vector<std::string> out;
        for (auto* f : engine::FindObjectsOfType<Tessaro::FloatText>())
            if (f->m_text)
                out.push_back(f->m_text->text());
        return out;
    }
    // Compares whole texts in the current language, so a message with values filled in would not
    // match its bare template.
    bool Floats(Tessaro::enLanguage key) {
        const std::string want = Tessaro::LocManager::T(static_cast<int>(key));
        for (const auto& t : Floating())
            if (t == want)
                return true;
        return false;
    }
    // Hidden boxes can remain in the scene, so only an active one counts; null means no question
    // is open.
    Tessaro::MessageBox* OpenBox() {
        for (auto* b : engine::FindObjectsOfType<Tessaro::MessageBox>())
            if (b->gameObject()->activeInHierarchy())
                return b;
        return nullptr;
    }
    void PressBox(int button) {
        Tessaro::MessageBox* b = OpenBox();
        ASSERT_TRUE(b);
        TapObject(b->gameObject()->FindChild(button == 0 ? "Panel/Buttons/Btn0" : "Panel/Buttons/Btn1"));
        app.Advance(0.6f);
    }
    Tessaro::GameProgress& Progress(int area) {
        return Tessaro::DataManager::Instance()->GetProgress(area);
    }
    // Replaces the whole star list, one entry per level from level 0, and saves it.
    void SetProgress(int area, std::vector<int> stars) {
        auto& p = Progress(area);
        p.stars.assign(stars.begin(), stars.end());
        Tessaro::DataManager::Instance()->SaveProgress(area, p);
    }
    int TodaysScore() {
        return Tessaro::DataManager::Instance()
            ->GetCalendar()
            .GetDateRecord(Tessaro::GlobalStatus::m_playDate)
            .GetGameScore(1);
    }
    // The catalogue line of a level and its solution.
    static std::string Puzzle(int area, int level) {
        return Tessaro::NumericManager::Instance()->GetSudokuQuiz(area).at(
            static_cast<std::size_t>(level));
    }
    static std::vector<int> Solution(const std::string& text) {
        // Only the first 81 characters are the board; the rest of a catalogue line is ignored.
        std::vector<int> v = Tessaro::SudokuMatrix::TextToArray(text.substr(0, 81));
        Tessaro::DancingLinkOptimizedSolver s;
        EXPECT_TRUE(s.Solve(v));
        return v;
    }
    // Opens level `level` of catalogue `area` from the list, as a returning player.
    void Open(int area, int level) {
        if (L().m_grade != area)
            TapList("Grades/Grade" + std::to_string(area));
        TapTile(level);
        ASSERT_TRUE(Playing());
    }
    // Replaces the board as if the puzzle had been loaded (for boards of a given shape).
    void SetPuzzle(const std::string& text) {
        Tessaro::SudokuMatrix m;
        m.FromText(text);
        P().m_sudokuMatrix = m;
        P().m_matrixPuzzle = m.Copy();
        P().m_nOriginBlanks = m.Count(0);
        // Gives 1 for a given and 0 for a blank: a 5 yields 1 - 0, an empty cell 1 - 1.
        P().m_sudokuMatrixFixed = Tessaro::Matrix(9, 9, 1) - m.FindAll(0);
        // Givens count as accepted from the start; a player's entry gets its 1 when it is
        // accepted.
        P().m_validated = P().m_sudokuMatrixFixed.Copy();
        // Needs the new matrix in place, and the display is refreshed last. Selection, notes and
        // history are not assigned here, so a test that reuses a page should select its cell
        // afresh.
        P().ComputeSolution();
        P().RefreshDisplay();
        P().RefreshKeypadStatus();
    }
    // Every blank of the board given its number by taps.
    void FillByHand(const std::vector<int>& solution, int leaveBlank = 0) {
        // Collected before the first entry, since filling changes the board being scanned.
        std::vector<int> blanks;
        for (int i = 0; i < 81; ++i)
            if (P().m_sudokuMatrix.GetValue(i % 9, i / 9) == 0)
                blanks.push_back(i);
        // Leaves the last leaveBlank blanks empty: with 3 blanks and 1 to leave, k takes 0 and 1.
        // Adding on the left avoids an unsigned wrap when leaveBlank exceeds the number of blanks.
        for (std::size_t k = 0; k + static_cast<std::size_t>(leaveBlank) < blanks.size(); ++k) {
            int i = blanks[k];
            Enter(i % 9, i / 9, solution[static_cast<std::size_t>(i)]);
        }
    }

    fs::path dir_;
    // Both belong to the scene, not to the fixture.
    SudokuLevelPage* list_ = nullptr;
    SudokuPage* page_ = nullptr;
    testing_support::LogCapture log;
};

// A full grid and puzzles made from it.
inline const std::string kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
// kSolved with blanks at the given indices.
inline std::string Blanked(std::initializer_list<int> blanks) {
    // Index is y * 9 + x, so 11 is cell (2,1) and 40 is (4,4).
    std::string s = kSolved;
    for (int i : blanks)
        s[static_cast<std::size_t>(i)] = '0';
    return s;
}

}  // namespace sudoku_test
