// The texts that events write into the screens, at their longest, in every language on two
// phone shapes: the win dialog's reward, gems line, buttons and price, the lose dialog's
// buttons and price, the first-run question of each game and its answers, the messages that
// float over the pages, every sentence of
// the Minesweeper logic hint, the hint counts of the
// Minesweeper and Sudoku pages and the wallet. Each
// fits as TemplatesFitTest asks of the templates: no ellipsis, no broken word, inside its
// button and the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Text.h"
#include "game/content/LocManager.h"
#include "game/content/enLocalization.h"
#include "game/economy/LoseDialog.h"
#include "game/economy/WinDialog.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/ui/FloatText.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/foundation/ui/UIPage.h"
#include "tests/support/ui/TextFitChecks.h"
#include "tests/support/ui/UITest.h"

namespace {

using namespace Tessaro;
namespace fs = std::filesystem;

class EventTextsFitTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        const fs::path src(TESSARO_SOURCE_DIR);
        engine::Resources::SetRoots(
            {src / "assets", fs::path(TESSARO_BINARY_DIR) / "assets", src / "tests/data"});
    }
    // The gems line of the win dialog for n gems, as the Minesweeper page writes it.
    static std::string GemsLine(int n) {
        std::string gems = LocManager::T(KEY_WIN_GEMS);
        if (auto at = gems.find("{0}"); at != std::string::npos)
            gems.replace(at, 3, std::to_string(n));
        return gems;
    }
    void Check(engine::SceneObject* obj, const std::string& where) {
        app.Advance(3.f);  // counted up, buttons shown
        testing_support::CheckTexts(obj, where, faults);
    }
    void Close(engine::SceneObject* obj) {
        UIPage::ResetPageStack();
        engine::DestroyImmediate(obj);
    }
    // Sets the label at path below root to text (what the page writes there on an event).
    void Write(engine::SceneObject* root, const std::string& path, const std::string& text,
               const std::string& where) {
        engine::SceneObject* obj = root->FindChild(path);
        auto* t = obj ? obj->GetComponent<engine::Text>() : nullptr;
        if (!t) {
            faults.push_back(where + path + ": no such label");
            return;
        }
        t->SetText(text);
    }
    std::vector<std::string> faults;
};

struct Size {
    int w, h;
};

TEST_F(EventTextsFitTest, TextsEventsWriteFitAtTheirLongestInEveryLanguage) {
    const Size sizes[] = {{720, 1280}, {1080, 2340}};
    for (const Size& s : sizes) {
        engine::Screen::SetSize(s.w, s.h);
        for (int lang = KEY_EN; lang <= KEY_HI; ++lang) {
            LocManager::Instance()->ChooseLanguage(lang);
            ASSERT_TRUE(LoadScene("Main"));
            app.Advance(2.5f);  // past the welcome panel
            const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h) + " " +
                                      ToString(static_cast<enLocalization>(lang)) + " ";
            // the win dialog with each pair of buttons, the gems line and a priced next game
            for (int variant = 0; variant < 3; ++variant) {
                DataManager::Instance()->GetProfile().coins = 9999999;  // the reward adds to it
                auto* win = UIPage::CreateFromPrefab<WinDialog>(WinDialog::kTemplate, false);
                ASSERT_TRUE(win);
                win->SetRewards(99999);
                win->SetDifficulty(100, 0, 100);
                win->m_askDifficulty = variant == 0;
                win->m_nextCost = variant == 2 ? 99999 : 0;
                win->SetText(LocManager::T(KEY_YOU_WIN),
                             LocManager::T(KEY_REWARDX2_TIPS) + "\n" + GemsLine(variant + 1));
                win->Popup(nullptr);
                Check(win->gameObject(), where + "win " + std::to_string(variant) + " ");
                Close(win->gameObject());
            }
            for (int variant = 0; variant < 3; ++variant) {
                auto* lose = UIPage::CreateFromPrefab<LoseDialog>(LoseDialog::kTemplate, false);
                ASSERT_TRUE(lose);
                lose->SetDifficulty(100, 0, 100);
                lose->m_askDifficulty = variant == 0;
                lose->m_allowRevive = variant != 1;
                lose->m_showBoom = variant != 1;
                lose->m_nextCost = variant == 2 ? 99999 : 0;
                lose->Popup(nullptr);
                Check(lose->gameObject(), where + "lose " + std::to_string(variant) + " ");
                Close(lose->gameObject());
            }
            // the first-run question of each game with its two answers
            for (int question : {KEY_MINESWEEPER_NOVICE, KEY_SUDOKU_NOVICE, KEY_GOMOKU_NOVICE}) {
                auto* box = UIPage::CreateFromPrefab<MessageBox>("UI/HelloDialog", false);
                ASSERT_TRUE(box);
                box->SetCallback(0, LocManager::T(KEY_YES_NOVICE), [] {});
                box->SetCallback(1, LocManager::T(KEY_NO_EXPERT), [] {});
                box->Popup(nullptr);
                box->SetText(LocManager::T(KEY_HELLO), LocManager::T(question));
                Check(box->gameObject(), where + "first run " + std::to_string(question) + " ");
                Close(box->gameObject());
            }
            // the messages that float over the pages
            for (int key :
                 {KEY_CLICK_GRID, KEY_FEEDBACK_FAILED, KEY_2PLAYER_TIPS, KEY_WATCH_AI_TIPS,
                  KEY_BLACK_FIRST, KEY_NO_COIN, KEY_AI_DEMO_SOLVE, KEY_ALREADY_FILLED,
                  KEY_CANNOT_DEL_FIXED, KEY_CELL_CLEARED, KEY_FAIL_SOLVE, KEY_GAME_OVER,
                  KEY_MULTI_TRYFIRST, KEY_MULTI_TRYNEXT, KEY_SELECT_NUMBER, KEY_SOLVED_TIPS}) {
                FloatText* ft = FloatText::Show(LocManager::T(key), {1, 1, 1, 1}, 5.f, 200.f);
                ASSERT_TRUE(ft) << key;
                app.Advance(0.5f);  // laid out around its text
                testing_support::CheckTexts(ft->gameObject(), where + std::to_string(key) + " ",
                                            faults);
                engine::DestroyImmediate(ft->gameObject());
            }
            // the Minesweeper logic hint with each of its sentences, as wide as on the page
            engine::SceneObject* container = engine::Find("Canvas/UIPages");
            ASSERT_TRUE(container);
            for (int key = KEY_HINT_SINGLE_SAFE; key <= KEY_HINT_NO_LOGIC; ++key) {
                engine::SceneObject* hint = engine::Instantiate("UI/MineLogicHint", container);
                ASSERT_TRUE(hint);
                hint->SetActive(true);
                Write(hint, "Text", LocManager::T(key), where);
                app.Frame();
                testing_support::CheckTexts(hint, where + std::to_string(key) + " ", faults);
                engine::DestroyImmediate(hint);
            }
            // the counters of the play pages
            struct Counter {
                const char* page;
                const char* path;
                const char* text;
            };
            const Counter counters[] = {
                {"UI/MinePlayPage", "Safe/PlayUI/Hint/Badge/Count", "999"},
                {"UI/MinePlayPage", "Safe/Status/Mines/Count", "999"},
                {"UI/MinePlayPage", "Safe/Status/Flags/Count", "999"},
                {"UI/SudokuPage", "Safe/Fit/Tools/Hint/Dot/Count", "99"},
                {"UI/SudokuPage", "Safe/Fit/Tools/Undo/Badge/Count", "99"},
            };
            for (const Counter& c : counters) {
                engine::SceneObject* obj = engine::Instantiate(c.page, container);
                ASSERT_TRUE(obj) << c.page;
                obj->SetActive(true);
                if (auto* page = obj->GetComponent<UIPage>())
                    page->Show(nullptr);
                app.Advance(0.5f);
                Write(obj, c.path, c.text, where + c.page + " ");
                if (engine::SceneObject* label = obj->FindChild(c.path))
                    label->parent()->SetActive(true);  // a badge shows once there is a count
                app.Frame();
                testing_support::CheckTexts(obj, where, faults);
                Close(obj);
            }
        }
    }
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

}  // namespace
