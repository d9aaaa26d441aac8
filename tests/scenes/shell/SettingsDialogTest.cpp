/*
 * Drives the settings dialog and the pages it opens inside a running app, and compares what the
 * screen shows with the options in PlayerPrefs and the events raised on EventBus. The fixture
 * subscribes a recorder before each test, and a helper builds a dialog, tells it which game opened
 * it and pops it up. Tests call Start first, then click by object path and advance the app's clock
 * wherever a page needs time to appear or close. Settings, language and the feedback address are
 * reached through static calls rather than the fixture, so a value changed in one step still holds
 * in the next.
 */
#include "game/shell/SettingsDialog.h"

#include <functional>
#include <optional>

#include "engine/services/files/DataFolder.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "game/content/LocManager.h"
#include "game/economy/AdManager.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/shell/DebugPage.h"
#include "game/shell/LanguageButton.h"
#include "game/shell/LanguageDialog.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/shell/FeedbackDialog.h"
#include "game/shell/AppConfigConst.h"
#include "tests/scenes/shell/ShellTest.h"

namespace {

using namespace Tessaro;
using engine::PlayerPrefs;

// What the switches raised, by event.
struct Heard {
    // All six on/off events share one list, so a size of 1 proves both that the expected event
    // came and that none of the others did.
    std::vector<std::pair<std::string, bool>> bools;
    // Keeps repeats and their order, so two presses at the upper bound show up as {100, 100}.
    std::vector<int> difficulties;
    // A count and not a flag, so that an event raised twice for one click would be noticed.
    int adjustCellSize = 0;
    void SmartMark(bool on) { bools.emplace_back("OptionSmartSwitchMark", on); }
    void AutoMark(bool on) { bools.emplace_back("OptionAutoMarkEasyMine", on); }
    void Zoom(bool on) { bools.emplace_back("AllowZoomDrag", on); }
    void Related(bool on) { bools.emplace_back("OptionSudokuHighlightRelated", on); }
    void RedLine(bool on) { bools.emplace_back("ToggleRedLine", on); }
    void NewPiece(bool on) { bools.emplace_back("HighlightNewPiece", on); }
    void Difficulty(int d) { difficulties.push_back(d); }
    void Adjust() { ++adjustCellSize; }
};

class SettingsDialogTest : public shell_testing::ShellTest {
protected:
    // The listeners hold the address of the fixture's own recorder. Assigning an empty Heard to it
    // later clears what was recorded and leaves the subscriptions working.
    void SetUp() override {
        ShellTest::SetUp();
        EventBus::OptionSmartSwitchMark.AddListener(&heard, &Heard::SmartMark);
        EventBus::OptionAutoMarkEasyMine.AddListener(&heard, &Heard::AutoMark);
        EventBus::AllowZoomDrag.AddListener(&heard, &Heard::Zoom);
        EventBus::OptionSudokuHighlightRelated.AddListener(&heard, &Heard::Related);
        EventBus::ToggleRedLine.AddListener(&heard, &Heard::RedLine);
        EventBus::HighlightNewPiece.AddListener(&heard, &Heard::NewPiece);
        EventBus::ChangeDifficulty.AddListener(&heard, &Heard::Difficulty);
        EventBus::AdjustCellSize.AddListener(&heard, &Heard::Adjust);
    }
    // Made and popped up the way the game pages open it.
    SettingsDialog* Open(const std::string& gamePlay, int dif = 0, int min = 0, int max = 100) {
        // An empty gamePlay stands for the main page, which has the small dialog without game
        // sections.
        auto* d = UIPage::CreateFromPrefab<SettingsDialog>(
            gamePlay.empty() ? "UI/SettingsMiniDialog" : "UI/SettingsDialog", true);
        if (!d)
            return nullptr;
        // The game and the difficulty have to be in place before Popup, so that the dialog already
        // has them when it appears.
        d->m_GamePlay = gamePlay;
        if (!gamePlay.empty())
            d->SetDifficulty(dif, min, max);
        d->Popup(nullptr);
        // Gives the dialog 0.3 s to finish opening before a test clicks on it.
        app.Advance(0.3f);
        return d;
    }
    Heard heard;
};

// One switch in one dialog. A row names only the starting value; the states expected after the
// first and second click are its opposite and itself.
struct SwitchCase {
    const char* gamePlay;
    const char* path;    // the switch's button below the panel
    const char* key;     // the stored option; "" when the dialog stores nothing
    bool initial;        // its value on a fresh installation
    const char* raises;  // the event raised; "" for none
};

// Each row runs the full round: fresh settings, open, one click, check, a second click back,
// check, close.
TEST_F(SettingsDialogTest, EachSwitchStoresItsOptionAndRaisesItsEvent) {
    const SwitchCase cases[] = {
        {"mine", "Panel/Music/Switch", "Music", true, ""},
        {"mine", "Panel/SoundFx/Switch", "SoundFx", true, ""},
        {"mine", "Panel/KeepGameDraft/Switch", "KeepGameDraft", true, ""},
        {"mine", "Panel/MineGamePlay/SmartMark/Switch", "SmartSwitchMark", true,
         "OptionSmartSwitchMark"},
        {"mine", "Panel/MineGamePlay/AutoMark/Switch", "AutoMarkEasyMine", true,
         "OptionAutoMarkEasyMine"},
        {"mine", "Panel/MineGamePlay/ZoomDrag/Switch", "MineAllowZoom", false, "AllowZoomDrag"},
        {"mine", "Panel/MineGamePlay/NoGuess/Switch", "MineNoGuess", false, ""},
        {"sudoku", "Panel/SudokuGamePlay/HighlightRelated/Switch", "SudokuHighlightRelated", true,
         "OptionSudokuHighlightRelated"},
        {"sudoku", "Panel/SudokuGamePlay/Rotate/Switch", "SudokuRotate", true, ""},
        {"sudoku", "Panel/SudokuGamePlay/Shortcut/Switch", "SudokuShortcutInput", true, ""},
        {"gomoku", "Panel/GomokuGamePlay/RedLine/Switch", "", true, "ToggleRedLine"},
        {"gomoku", "Panel/GomokuGamePlay/NewPiece/Switch", "", true, "HighlightNewPiece"},
        {"", "Panel/Music/Switch", "Music", true, ""},
    };
    Start();
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(std::string(c.gamePlay) + " " + c.path);
        // The stored options go first and the reload follows, because LocalSettings would
        // otherwise go on with values loaded earlier. Music shows why it matters: it occurs in two
        // rows, and a key left by the first would satisfy the HasKey check of the second.
        PlayerPrefs::DeleteAll();
        LocalSettings::Instance()->Load();
        heard = {};
        SettingsDialog* d = Open(c.gamePlay);
        ASSERT_TRUE(d);
        auto* sw = d->gameObject()->FindChild(c.path)->GetComponent<UIOnOff>();
        ASSERT_TRUE(sw);
        // Read before any click, so this checks that the dialog took over the default and not
        // merely that the switch can flip.
        EXPECT_EQ(sw->State(), c.initial);
        Click(d, c.path);
        EXPECT_EQ(sw->State(), !c.initial);
        if (*c.key) {
            ASSERT_TRUE(PlayerPrefs::HasKey(c.key));
            // Switches are stored as 0 or 1, and the fallback of -1 can't be mistaken for either.
            // Music starts on, so the first click stores 0; MineNoGuess starts off, so it stores
            // 1.
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.initial ? 0 : 1);
        }
        if (*c.raises) {
            // The recorder was emptied before the dialog opened, so an event raised by merely
            // opening it would also break this count.
            ASSERT_EQ(heard.bools.size(), 1u);
            EXPECT_EQ(heard.bools[0], std::make_pair(std::string(c.raises), !c.initial));
        } else {
            EXPECT_TRUE(heard.bools.empty());
        }
        // The way back has to be stored as well, so Music returns to 1 instead of keeping the 0 of
        // the first click.
        Click(d, c.path);
        EXPECT_EQ(sw->State(), c.initial);
        if (*c.key) {
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.initial ? 1 : 0);
        }
        // The 0.6 s lets the closed dialog go away before the next row opens its own.
        d->Close();
        app.Advance(0.6f);
    }
    // The Gomoku switches leave the storing to the board that hears the event.
    EXPECT_FALSE(PlayerPrefs::HasKey("GomokuRedLine"));
    EXPECT_FALSE(PlayerPrefs::HasKey("HighlightNewPiece"));
}

TEST_F(SettingsDialogTest, ATouchOnASwitchFlipsIt) {
    Start();
    SettingsDialog* d = Open("");
    Tap(d->gameObject(), "Panel/Music/Switch");
    // Music is on by default, so a single touch must leave 0 behind.
    EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 0);
    EXPECT_FALSE(
        d->gameObject()->FindChild("Panel/Music/Switch")->GetComponent<UIOnOff>()->State());
    // The label beside it is no button.
    Tap(d->gameObject(), "Panel/SoundFx/Label");
    // A missing key is the stronger check: SoundFx is on by default, so reading its value alone
    // wouldn't tell an untouched option from one written again as on.
    EXPECT_FALSE(PlayerPrefs::HasKey("SoundFx"));
}

TEST_F(SettingsDialogTest, TurningKeepDraftsOffClearsBothSavedGamesAndOnStoresNothingElse) {
    Start();
    LocalSettings* s = LocalSettings::Instance();
    // Both games get a backup string and a snapshot file, so there is something to clear for each.
    // The dialog is opened for Minesweeper only, yet the Sudoku save has to go too.
    s->SetMineStateBackup("0,12");
    s->SetSudokuStateBackup("2,40");
    ASSERT_TRUE(engine::DataFolder::WriteAtomic("mine_snapshot.dat", std::string_view("x")));
    ASSERT_TRUE(engine::DataFolder::WriteAtomic("sudoku_snapshot.dat", std::string_view("x")));
    SettingsDialog* d = Open("mine", 10);
    Click(d, "Panel/KeepGameDraft/Switch");
    // The value in memory and the stored one are checked separately, since either could be changed
    // without the other.
    EXPECT_FALSE(s->KeepGameDraft());
    EXPECT_EQ(PlayerPrefs::GetInt("KeepGameDraft", -1), 0);
    EXPECT_EQ(s->MineStateBackup(), "");
    EXPECT_EQ(s->SudokuStateBackup(), "");
    // The "?" fallback would come back if the key were absent, so this demands that an empty
    // string was really written.
    EXPECT_EQ(PlayerPrefs::GetString("MineStateBackup", "?"), "");
    EXPECT_EQ(PlayerPrefs::GetString("SudokuStateBackup", "?"), "");
    EXPECT_FALSE(Exists("mine_snapshot.dat"));
    EXPECT_FALSE(Exists("sudoku_snapshot.dat"));
    // Switching on again stores only the option itself; the backups stay empty and aren't brought
    // back.
    Click(d, "Panel/KeepGameDraft/Switch");
    EXPECT_EQ(PlayerPrefs::GetInt("KeepGameDraft", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetString("MineStateBackup", "?"), "");
    EXPECT_EQ(PlayerPrefs::GetString("SudokuStateBackup", "?"), "");
}

// A press at a bound changes nothing but still raises the event with the clamped value: from 99,
// two presses on Increase give 100 and 100.
TEST_F(SettingsDialogTest, DifficultyButtonsStopAtTheirBoundsAndRaiseEveryPress) {
    Start();
    SettingsDialog* d = Open("mine", 99, 0, 100);
    Click(d, "Panel/Difficulty/Increase");
    Click(d, "Panel/Difficulty/Increase");
    EXPECT_EQ(heard.difficulties, (std::vector<int>{100, 100}));
    EXPECT_EQ(TextAt(d->gameObject(), "Panel/Difficulty/Number"), "100");
    // Replaces value and range while the dialog is open. From 1 in 0 to 4, two presses on Reduce
    // give 0 and 0. The list below holds no 1, so setting the difficulty from code raises nothing.
    d->SetDifficulty(1, 0, 4);
    Click(d, "Panel/Difficulty/Reduce");
    Click(d, "Panel/Difficulty/Reduce");
    EXPECT_EQ(heard.difficulties, (std::vector<int>{100, 100, 0, 0}));
    EXPECT_EQ(TextAt(d->gameObject(), "Panel/Difficulty/Number"), "0");
    // The dialog stays open through all of it.
    app.Advance(0.5f);
    // Half a second is well beyond the 0.15 s in which the cell size button hides the dialog.
    EXPECT_TRUE(d->gameObject()->activeSelf());
}

TEST_F(SettingsDialogTest, OnlyTheOpenersSectionAndForMinesweeperTheDifficultyAreShown) {
    Start();
    struct Case {
        const char* gamePlay;
        bool mine, sudoku, gomoku;
    } cases[] = {{"mine", true, false, false},
                 {"sudoku", false, true, false},
                 {"gomoku", false, false, true}};
    for (const Case& c : cases) {
        // Every game passes a difficulty of 5, so its row is hidden because of the game and not
        // because no value was given.
        SettingsDialog* d = Open(c.gamePlay, 5);
        EXPECT_EQ(Shown(d->gameObject(), "Panel/MineGamePlay"), c.mine) << c.gamePlay;
        EXPECT_EQ(Shown(d->gameObject(), "Panel/SudokuGamePlay"), c.sudoku) << c.gamePlay;
        EXPECT_EQ(Shown(d->gameObject(), "Panel/GomokuGamePlay"), c.gomoku) << c.gamePlay;
        // The difficulty row follows the mine column, Minesweeper being the one game here that
        // shows it.
        EXPECT_EQ(Shown(d->gameObject(), "Panel/Difficulty"), c.mine) << c.gamePlay;
        EXPECT_EQ(TextAt(d->gameObject(), "Panel/Version/Number"), "1.0.0");
        d->Close();
        app.Advance(0.6f);
    }
    SettingsDialog* mini = Open("");
    EXPECT_EQ(TextAt(mini->gameObject(), "Panel/Language/Value"), "English");
    // Three dialogs were opened and closed before this one, and Instance has to name the one open
    // now.
    EXPECT_EQ(SettingsDialog::Instance(), mini);
}

TEST_F(SettingsDialogTest, AKeptDialogShowsTheCurrentValuesEachTimeItOpens) {
    Start("Gomoku");
    // Passing false keeps the dialog after Close, so the same pointer can be popped up a second
    // time further down.
    auto* d = UIPage::CreateFromPrefab<SettingsDialog>("UI/SettingsDialog", false);
    ASSERT_TRUE(d);
    d->m_GamePlay = "gomoku";
    d->Popup(nullptr);
    app.Advance(0.3f);
    auto* redLine =
        d->gameObject()->FindChild("Panel/GomokuGamePlay/RedLine/Switch")->GetComponent<UIOnOff>();
    EXPECT_TRUE(redLine->State());
    d->Close();
    app.Advance(0.6f);
    // Changed through LocalSettings while the dialog is closed, so no click updates the switches.
    // They can only be right afterwards if Popup reads the settings again.
    LocalSettings::Instance()->SetGomokuRedLine(false);
    LocalSettings::Instance()->SetMusic(false);
    d->Popup(nullptr);
    app.Advance(0.3f);
    EXPECT_FALSE(redLine->State());
    EXPECT_FALSE(
        d->gameObject()->FindChild("Panel/Music/Switch")->GetComponent<UIOnOff>()->State());
}

TEST_F(SettingsDialogTest, AdjustCellSizeRaisesAndClosesShortlyAfter) {
    Start();
    SettingsDialog* d = Open("mine", 10);
    EXPECT_EQ(TextAt(d->gameObject(), "Panel/MineGamePlay/CellSize/Number"), "32");
    Click(d, "Panel/MineGamePlay/CellSize/Adjust");
    EXPECT_EQ(heard.adjustCellSize, 1);
    // The event comes at once but closing is delayed, so the dialog is still active right after
    // the click.
    EXPECT_TRUE(d->gameObject()->activeSelf());
    app.Advance(0.15f);
    EXPECT_FALSE(d->gameObject()->activeSelf());
}

TEST_F(SettingsDialogTest, LanguageButtonsStandInTwoColumnsRowsGoingDown) {
    Start();
    SettingsDialog* d = Open("");
    Click(d, "Panel/Language");
    app.Advance(0.3f);
    auto* lang = engine::FindObjectOfType<LanguageDialog>();
    ASSERT_TRUE(lang);
    const auto enabled = LocManager::Instance()->GetAllLanguageList();
    // The fifth button is read by index at the end, so a shorter list must stop the test here.
    ASSERT_GE(enabled.size(), 5u);
    ASSERT_EQ(lang->m_btns.size(), enabled.size());
    ASSERT_EQ(lang->m_langList.size(), enabled.size());
    for (std::size_t n = 0; n < enabled.size(); ++n) {
        LanguageButton* b = lang->m_btns[n].get();
        ASSERT_TRUE(b);
        EXPECT_EQ(b->m_index, static_cast<int>(n));
        EXPECT_EQ(b->m_dialog.get(), lang);
        auto pos = b->gameObject()->transform().localPosition;
        // Even places stand left and odd ones right, while the integer division n / 2 gives the
        // row. Button 3 is therefore at x 110 and y -100.
        EXPECT_FLOAT_EQ(pos.x, n % 2 == 0 ? -110.f : 110.f) << n;
        EXPECT_FLOAT_EQ(pos.y, -100.f * static_cast<float>(n / 2)) << n;
        EXPECT_EQ(TextAt(b->gameObject(), "Text"), enabled[n]->mlanguagedes());
        EXPECT_TRUE(b->gameObject()->activeInHierarchy());
    }
    // The fifth button.
    EXPECT_FLOAT_EQ(lang->m_btns[4]->gameObject()->transform().localPosition.x, -110.f);
    EXPECT_FLOAT_EQ(lang->m_btns[4]->gameObject()->transform().localPosition.y, -200.f);
}

TEST_F(SettingsDialogTest, ChoosingALanguageRefreshesLabelsAndTheOpenSettingsDialog) {
    Start();
    SettingsDialog* d = Open("");
    ASSERT_EQ(TextAt(d->gameObject(), "Panel/Title"), "Settings");
    Click(d, "Panel/Language");
    app.Advance(0.3f);
    auto* lang = engine::FindObjectOfType<LanguageDialog>();
    ASSERT_TRUE(lang);
    int german = -1;
    // The language is looked up by its id because its place depends on which languages are
    // enabled. That place also picks the button, as both lists run in the same order.
    for (std::size_t i = 0; i < lang->m_langList.size(); ++i)
        if (lang->m_langList[i]->mid() == KEY_DE)
            german = static_cast<int>(i);
    ASSERT_GE(german, 0);
    Click(lang->m_btns[static_cast<std::size_t>(german)].get(), "");
    EXPECT_EQ(PlayerPrefs::GetInt("LanguageType", 0), static_cast<int>(KEY_DE));
    EXPECT_EQ(LocManager::Instance()->GetLanguage(), KEY_DE);
    // The settings dialog was never closed, so its texts must change where they stand.
    EXPECT_EQ(TextAt(d->gameObject(), "Panel/Language/Value"), "Deutsch");
    EXPECT_EQ(TextAt(d->gameObject(), "Panel/Title"), "Einstellungen");
    EXPECT_EQ(TextAt(d->gameObject(), "Panel/Music/Label"), T(KEY_MUSIC));
    // The picker closes 0.1 s later and goes away half a second after that.
    app.Advance(0.15f);
    EXPECT_FALSE(lang->gameObject()->activeSelf());
    app.Advance(0.6f);
    // Being hidden is not enough any more: the picker itself has to be gone.
    EXPECT_FALSE(engine::FindObjectOfType<LanguageDialog>(true));
}

TEST_F(SettingsDialogTest, ALanguageIndexOutsideTheListIsIgnored) {
    Start();
    auto* lang = UIPage::CreateFromPrefab<LanguageDialog>("UI/LanguageDialog", true);
    ASSERT_TRUE(lang);
    lang->Popup(nullptr);
    app.Advance(0.3f);
    const int before = LocManager::Instance()->GetLanguage();
    // The size of the list is the first index past its end, and -1 lies just before its start.
    lang->On_ClickButton(static_cast<int>(lang->m_langList.size()));
    lang->On_ClickButton(-1);
    EXPECT_FALSE(PlayerPrefs::HasKey("LanguageType"));
    EXPECT_EQ(LocManager::Instance()->GetLanguage(), before);
    app.Advance(0.2f);
    // A valid choice closes the picker after 0.1 s, so still being open after 0.2 s shows that
    // neither call was taken as one.
    EXPECT_TRUE(lang->gameObject()->activeSelf());
}

TEST_F(SettingsDialogTest, FiveTapsOnTheHiddenButtonOpenTheDiagnosticsPage) {
    Start();
    // A line of its own in the log, to be found again in the text of the page.
    AdManager::AddLog("diagnostics test line");
    SettingsDialog* d = Open("mine", 10);
    for (int i = 0; i < 4; ++i)
        Click(d, "Panel/Version");
    app.Frame();
    // Four taps are one too few, and the frame before this gives a page opened too early the
    // chance to show up.
    EXPECT_FALSE(engine::FindObjectOfType<DebugPage>());
    Click(d, "Panel/Version");
    app.Frame();
    auto* page = engine::FindObjectOfType<DebugPage>();
    ASSERT_TRUE(page);
    EXPECT_EQ(UIPage::PageStack().back(), page);
    const std::string text = TextAt(page->gameObject(), "Panel/Lines");
    EXPECT_NE(text.find("Start-up done: yes"), std::string::npos) << text;
    EXPECT_NE(text.find("Advertisements: enabled yes"), std::string::npos) << text;
    EXPECT_NE(text.find("Ad log:\n"), std::string::npos);
    EXPECT_NE(text.find("diagnostics test line"), std::string::npos);
    // Every further tap opens another.
    Click(d, "Panel/Version");
    // The sixth tap alone is enough, so opening the page doesn't start the count of five again.
    app.Frame();
    EXPECT_EQ(engine::FindObjectsOfType<DebugPage>().size(), 2u);
}

TEST_F(SettingsDialogTest, WithoutAFeedbackAddressTheButtonSaysWhereToWriteBeforeAnyTyping) {
    Start();
    // The address is static, so it is kept here and put back at the end for the tests that follow.
    const std::string before = FeedbackDialog::Endpoint();
    FeedbackDialog::SetEndpoint("");
    SettingsDialog* d = Open("", 0);
    Click(d, "Panel/Feedback");
    app.Frame();
    EXPECT_FALSE(engine::FindObjectOfType<FeedbackDialog>());
    auto* box = engine::FindObjectOfType<MessageBox>();
    ASSERT_TRUE(box);
    const std::string text = box->m_text->text();
    const std::string contact(AppConfigConst::FeedbackContact);
    // The expected text depends on the contact built into the app: with none it is a single
    // sentence, otherwise the sentence, a line break and the contact. The test holds for both.
    EXPECT_EQ(text, contact.empty() ? LocManager::T(KEY_FEEDBACK_NO_ADDRESS)
                                    : LocManager::T(KEY_FEEDBACK_WRITE_TO) + "\n" + contact);
    box->Close();
    // with an address the form opens
    FeedbackDialog::SetEndpoint("http://127.0.0.1:9/feedback");
    Click(d, "Panel/Feedback");
    app.Frame();
    EXPECT_TRUE(engine::FindObjectOfType<FeedbackDialog>());
    FeedbackDialog::SetEndpoint(before);
}

}  // namespace
