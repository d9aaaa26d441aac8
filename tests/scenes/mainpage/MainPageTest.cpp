// The main page: the start button and "DefaultGame", the game buttons, the welcome panel and
// the saved game it resumes, today's score.

#include <optional>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/services/app/Application.h"
#include "engine/services/audio/Audio.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "game/shell/UIGDPRScp.h"
#include "game/shell/PrivacyFlags.h"
#include "game/shell/UINeedGDPRTipScp.h"
#include "engine/services/audio/RecordingAudio.h"
#include "game/foundation/settings/LocalSettings.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/services/app/Application.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "game/content/enLanguage.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/shell/SettingsDialog.h"
#include "game/shell/TipsDialog.h"
#include "game/shell/mainpage/CalendarDetailDialog.h"
#include "game/shell/mainpage/MainPage.h"
#include "tests/scenes/mainpage/MainSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace mainpage_test {
namespace {

using Tessaro::GlobalStatus;
using Tessaro::LocalSettings;
using Tessaro::MainPage;

// Root of all the button paths below; tests append the rest, such as "/Safe/Start".
constexpr const char* kPage = "Canvas/UIPages/MainPage";

// Fixture for the main page. Tests prepare stored preferences or static state, load the main
// scene, click by path and then look at the scene, the page stack or the fields of the page.
class MainPageTest : public MainSceneTest {
protected:
    // Searches on each call instead of keeping the pointer, because LoadMain brings a new scene
    // and a page kept from before it would be stale.
    static MainPage* Page() { return engine::FindObjectOfType<MainPage>(); }
};

TEST_F(MainPageTest, StartOpensTheGameUnderDefaultGame) {
    // An absent key and a stored 0 are separate cases with the same outcome, Minesweeper. 3 and -1
    // lie just outside the known games 0 to 2; for them the tap must leave the main page open.
    struct Case {
        std::optional<int> stored;
        const char* scene;  // the screen after the tap
    } cases[] = {{std::nullopt, "Minesweeper"},
                 {0, "Minesweeper"},
                 {1, "Sudoku"},
                 {2, "Gomoku"},
                 {3, "Main"},
                 {-1, "Main"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        if (c.stored)
            engine::PlayerPrefs::SetInt(MainPage::kDefaultGame, *c.stored);
        else
            engine::PlayerPrefs::DeleteKey(MainPage::kDefaultGame);
        LoadMain();
        // A date four days back makes the reset visible: with today already set, the last check
        // would pass even if Start did nothing to it.
        GlobalStatus::m_playDate = DaysFromToday(-4);
        Click(std::string(kPage) + "/Safe/Start");
        app.Frame();
        EXPECT_EQ(Scene(), c.scene);
        // Holds for the values that open no game too, so the date is reset independently of the
        // choice of scene.
        EXPECT_EQ(GlobalStatus::m_playDate, Today());
    }
}

// On a phone with a notch and a home bar the page keeps its whole layout inside the safe area:
// the bottom bar covers nothing of the start button, and a finger on the start button starts.
TEST_F(MainPageTest, WithANotchTheBottomBarLeavesTheStartButtonFree) {
    // Screen size in pixels and the insets the phone takes at the top and at the bottom.
    struct Shape {
        int w, h, top, bottom;
    };
    for (const Shape& s : {Shape{720, 1280, 120, 60}, Shape{720, 1280, 0, 0},
                           Shape{1080, 2340, 120, 60}, Shape{600, 1000, 80, 40}}) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " insets " << s.top << ","
                                        << s.bottom);
        engine::Screen::SetSize(s.w, s.h);
        // The rectangle is measured from the bottom of the screen, so its y is the lower inset.
        // For 720x1280 with insets 120 and 60 it starts at 60 and is 1100 high, ending at 1160,
        // just under the notch.
        engine::Screen::SetSafeArea(engine::Rect{0, static_cast<float>(s.bottom),
                                                 static_cast<float>(s.w),
                                                 static_cast<float>(s.h - s.top - s.bottom)});
        // With no stored choice Start opens Minesweeper, which the end of each pass expects. The
        // screen is shaped before LoadMain so that the page is laid out for it from the start.
        engine::PlayerPrefs::DeleteKey(MainPage::kDefaultGame);
        LoadMain();
        app.Frame();
        // Returns a box with its centre and size in screen pixels. The lambda returns a value and
        // so can't use ASSERT: a missing object is reported and an empty box stands in, which
        // keeps the remaining checks running.
        auto box = [](const std::string& path) {
            engine::SceneObject* o = engine::Find(std::string(kPage) + path);
            EXPECT_NE(o, nullptr) << path;
            return o ? o->GetComponent<engine::Graphic>()->ScreenRect()
                     : engine::Graphic::ScreenBox{};
        };
        const engine::Rect safe = engine::Screen::safeArea();
        const auto start = box("/Safe/Start");
        const auto games = box("/Safe/Games/Gomoku");
        const auto title = box("/Safe/Title");
        for (const char* b : {"/Safe/Bottom/Calendar", "/Safe/Bottom/Shop", "/Safe/Bottom/Settings"}) {
            const auto bar = box(b);
            // y grows upwards, so the lower edge of Start, cy - h / 2, must be no lower than the
            // upper edge of the bar's button, cy + h / 2. Edges that touch are allowed.
            EXPECT_GE(start.cy - start.h / 2, bar.cy + bar.h / 2) << b << " covers the start button";
            // Half a pixel of tolerance absorbs rounding when the layout is scaled to the screen.
            EXPECT_GE(bar.cy - bar.h / 2, safe.y - 0.5f) << b << " under the home bar";
        }
        EXPECT_GE(games.cy - games.h / 2, start.cy + start.h / 2) << "the games run into Start";
        EXPECT_LE(title.cy + title.h / 2, safe.y + safe.height + 0.5f) << "title under the notch";
        // a finger on the start button
        engine::Input::InjectTouch({0, engine::TouchPhase::Began, start.cx, start.cy});
        // The touch has to be seen as down in one frame and as up in a later one to count as a
        // tap, so a frame runs between the two events.
        app.Frame();
        engine::Input::InjectTouch({0, engine::TouchPhase::Ended, start.cx, start.cy});
        app.Frame();
        app.Frame();
        EXPECT_EQ(Scene(), "Minesweeper");
    }
    // Screen size and safe area belong to the whole process, so the usual 640x1136 is put back for
    // the tests that follow.
    engine::Screen::SetSize(640, 1136);
    engine::Screen::SetSafeArea(engine::Rect{0, 0, 640, 1136});
}

// The privacy reminder (shown until every clause is accepted) sits between the start button
// and the bottom bar: it covers none of the page's buttons, on any phone shape.
TEST_F(MainPageTest, ThePrivacyReminderCoversNoneOfTheMainPagesButtons) {
    struct Shape {
        int w, h, top, bottom;
    };
    for (const Shape& s : {Shape{640, 1136, 0, 0}, Shape{720, 1280, 120, 60},
                           Shape{1080, 2340, 120, 60}, Shape{600, 1000, 80, 40}}) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " insets " << s.top << ","
                                        << s.bottom);
        engine::Screen::SetSize(s.w, s.h);
        engine::Screen::SetSafeArea(engine::Rect{0, static_cast<float>(s.bottom),
                                                 static_cast<float>(s.w),
                                                 static_cast<float>(s.h - s.top - s.bottom)});
        LoadMain();
        // Opened directly, so the test doesn't depend on which privacy clauses are accepted.
        Tessaro::UINeedGDPRTipScp::Open();
        app.Frame();
        app.Frame();
        ASSERT_TRUE(Tessaro::UINeedGDPRTipScp::IsShowing());
        auto* tip = Tessaro::UINeedGDPRTipScp::GetInstanceWithoutCreate();
        engine::SceneObject* bar = tip->gameObject()->FindChild("Safe/Bar");
        ASSERT_NE(bar, nullptr);
        const auto b = bar->GetComponent<engine::Graphic>()->ScreenRect();
        for (const char* path : {"/Safe/Start", "/Safe/Bottom/Calendar", "/Safe/Bottom/Shop",
                                 "/Safe/Bottom/Settings", "/Safe/Games/Gomoku"}) {
            engine::SceneObject* o = engine::Find(std::string(kPage) + path);
            ASSERT_NE(o, nullptr) << path;
            const auto c = o->GetComponent<engine::Graphic>()->ScreenRect();
            // Two boxes overlap when, on both axes, their centres are closer than half the sum of
            // their sizes; both sides are doubled to avoid the halves. With heights 100 and 60 and
            // centres 80 apart, 160 < 160 is false: the boxes only touch, and that is allowed.
            const bool overlap =
                std::abs(b.cx - c.cx) * 2 < b.w + c.w && std::abs(b.cy - c.cy) * 2 < b.h + c.h;
            EXPECT_FALSE(overlap) << "the reminder covers " << path;
        }
        // Hidden again before the next shape, so that each pass opens the reminder on a freshly
        // loaded page.
        Tessaro::UINeedGDPRTipScp::Hide();
    }
    engine::Screen::SetSize(640, 1136);
    engine::Screen::SetSafeArea(engine::Rect{0, 0, 640, 1136});
}

TEST_F(MainPageTest, AGameButtonRemembersTheGameForTheStartButton) {
    // Each name is both the button's object and the scene it opens. The order makes every pass
    // change the stored game, so a value left by the pass before can't satisfy the check.
    const std::pair<const char*, int> buttons[] = {
        {"Sudoku", 1}, {"Gomoku", 2}, {"Minesweeper", 0}};
    for (const auto& [name, id] : buttons) {
        SCOPED_TRACE(name);
        LoadMain();
        Click(std::string(kPage) + "/Safe/Games/" + name);
        app.Frame();
        EXPECT_EQ(Scene(), name);
        // The fallback -1 matters for Minesweeper: its number is 0, and a fallback of 0 would hide
        // a choice that was never stored.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(MainPage::kDefaultGame, -1), id);
        // Back on the main page the start button shows that game.
        LoadMain();
        EXPECT_EQ(Page()->m_startGameIcon->sprite.name, Page()->m_gameIcons[id]);
    }
}

TEST_F(MainPageTest, WelcomePanelShowsOnceWithItsProgressThenResumesTheSavedGame) {
    // The saved states before the start and the scene that must follow. With both games saved,
    // Sudoku goes first; nullptr leaves the key unset, and with neither game saved the player
    // stays on the main page.
    struct Case {
        const char* sudoku;
        const char* mine;
        const char* scene;
    } cases[] = {
        {"saved", "saved", "Sudoku"}, {"", "saved", "Minesweeper"}, {nullptr, nullptr, "Main"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Clears the backups of the pass before, or its Sudoku state would decide the next case as
        // well.
        engine::PlayerPrefs::DeleteAll();
        if (c.sudoku)
            engine::PlayerPrefs::SetString(LocalSettings::Key::SudokuStateBackup, c.sudoku);
        if (c.mine)
            engine::PlayerPrefs::SetString(LocalSettings::Key::MineStateBackup, c.mine);
        // The flag is static, so after the first pass the panel would count as shown; clearing it
        // makes each pass a first start.
        GlobalStatus::m_splashShowed = false;
        LoadMain();
        MainPage* page = Page();
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->m_welcome->activeSelf());
        // The progress starts at 10 of 30 and gains about 10 a second: near 20 after 1 s and done
        // at about 2 s. The two advances, 1.0 s and then 1.05 s, therefore look once before the
        // end and once just after it.
        EXPECT_FLOAT_EQ(page->m_slider->value(), 10.f / 30.f);
        app.Advance(1.0f);
        EXPECT_TRUE(page->m_welcome->activeSelf());
        // The margin of one and a half steps allows for frames that don't fall exactly on a step.
        EXPECT_NEAR(page->m_slider->value(), 20.f / 30.f, 1.5f / 30.f);
        EXPECT_EQ(Scene(), "Main");
        app.Advance(1.05f);
        EXPECT_EQ(Scene(), c.scene);
        EXPECT_TRUE(GlobalStatus::m_splashShowed);
        // The page is read only if the main scene is still loaded; once a game has been resumed,
        // the pointer refers to a page of the scene left behind. std::string makes this a
        // comparison of text and not of pointers.
        if (std::string(c.scene) == "Main") {
            EXPECT_FALSE(page->m_welcome->activeSelf());
            // The slider stops at 29: the step that would reach 30 hides the panel instead of
            // drawing a full bar.
            EXPECT_FLOAT_EQ(page->m_slider->value(), 29.f / 30.f);
        }
    }
    // Later shows in the same run hide the panel at once and resume nothing.
    engine::PlayerPrefs::SetString(LocalSettings::Key::SudokuStateBackup, "saved");
    LoadMain();
    EXPECT_FALSE(Page()->m_welcome->activeSelf());
    // Longer than the whole welcome sequence above, so a resume that was merely late would be
    // caught.
    app.Advance(2.5f);
    EXPECT_EQ(Scene(), "Main");
}

TEST_F(MainPageTest, TodaysScoreIsShownAndRefreshedOnFocusChanges) {
    Calendar().AddScore(Today(), 0, 5);
    Calendar().AddScore(Today(), 1, 7);
    // Yesterday's 100 points must stay out of the sum: today has 5 + 7 = 12.
    Calendar().AddScore(DaysFromToday(-1), 2, 100);
    LoadMain();
    EXPECT_EQ(Page()->m_todayScore->text(), "12");
    Calendar().AddScore(Today(), 2, 30);
    // Losing the focus is enough to refresh the text. No frame runs and no scene loads before the
    // check, so the handler must do it itself: 12 + 30 = 42.
    engine::Engine::NotifyApplicationFocus(false);
    EXPECT_EQ(Page()->m_todayScore->text(), "42");
}

TEST_F(MainPageTest, ShowingTheMainPageMakesItTheOnlyPageOnTheStack) {
    LoadMain();
    auto stack = Tessaro::UIPage::PageStack();
    // Asserted, since the next line reads element 0.
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack[0], Page());
    Click(std::string(kPage) + "/Safe/TodayCard");
    app.Advance(0.3f);
    auto* today = Top<Tessaro::CalendarDetailDialog>();
    ASSERT_NE(today, nullptr);
    // The dialog goes back to the main page when it closes, and m_autoDestroy marks it as one that
    // isn't kept for a second opening, unlike the tips dialog.
    EXPECT_EQ(today->m_parentPage.get(), Page());
    EXPECT_TRUE(today->m_autoDestroy);
}

TEST_F(MainPageTest, TheBackKeyOnTheMainPageQuitsTheApplication) {
    LoadMain();
    Click(std::string(kPage) + "/Safe/TodayCard");
    app.Advance(0.3f);
    // Each press is handled in the frame that follows it and by the top page only. The first one
    // must therefore close the dialog without also reaching the main page, where the key quits.
    engine::Input::InjectBack();
    app.Frame();
    EXPECT_FALSE(engine::Application::QuitRequested())
        << "the back key closes the day dialog first";
    engine::Input::InjectBack();
    app.Frame();
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(MainPageTest, SettingsAndShopOpenOverThePage) {
    LoadMain();
    Click(std::string(kPage) + "/Safe/Bottom/Shop");
    app.Frame();
    // Taken as a plain UIPage, so the check against Page() is what proves that something new has
    // opened.
    Tessaro::UIPage* shop = Top<Tessaro::UIPage>();
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(shop, Page());
    EXPECT_EQ(shop->m_parentPage.get(), Page());
    EXPECT_TRUE(shop->m_autoDestroy);
    // The shop must leave the top before the next click, which aims at a button of the main page
    // under it.
    shop->Close();

    Click(std::string(kPage) + "/Safe/Bottom/Settings");
    app.Advance(0.3f);
    auto* settings = Top<Tessaro::SettingsDialog>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->m_parentPage.get(), Page());
    EXPECT_TRUE(settings->m_autoDestroy);
}

TEST_F(MainPageTest, TheGuideShowsTheMainPageTipsInOneDialogAtATime) {
    LoadMain();
    Click(std::string(kPage) + "/Safe/Guide");
    app.Advance(0.3f);
    auto* tips = Top<Tessaro::TipsDialog>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->m_startStrId, Tessaro::KEY_MAIN_TIPS_MIN);
    EXPECT_EQ(tips->m_endStrId, Tessaro::KEY_MAIN_TIPS_MAX);
    EXPECT_EQ(tips->m_parentPage.get(), Page());
    EXPECT_EQ(Page()->m_tipsDlg.get(), tips);
    // A second click while the dialog is open must reuse it; the count of one shows that no twin
    // was made.
    Click(std::string(kPage) + "/Safe/Guide");
    EXPECT_EQ(engine::FindObjectsOfType<Tessaro::TipsDialog>().size(), 1u);
    // Closed, it is kept, and the guide goes on with the next tip (as the games' tips do).
    const std::string shown = tips->m_text->text();
    // Read after the second click and before closing, this is the index reached so far, despite
    // the variable's name; the comparison below adds the one step.
    const int next = tips->m_chatIndex;
    tips->Close();
    app.Advance(0.6f);
    // The same object must still be there 0.6 s after closing, because its m_chatIndex carries the
    // place in the series from one opening to the next.
    ASSERT_EQ(Page()->m_tipsDlg.get(), tips);
    Click(std::string(kPage) + "/Safe/Guide");
    app.Advance(0.3f);
    EXPECT_EQ(Page()->m_tipsDlg.get(), tips);
    // The index runs from 1 to 3 and wraps: from 1 it goes to 2, while from 3 the sum of 4 exceeds
    // the limit and it starts again at 1.
    EXPECT_EQ(tips->m_chatIndex, next + 1 > 3 ? 1 : next + 1);
    EXPECT_NE(tips->m_text->text(), shown);
}

TEST_F(MainPageTest, EveryMainPageButtonClicksAndTheMusicPlaysWhileItIsOn) {
    auto recorder = std::make_shared<engine::RecordingAudio>();
    // SetDevice hands back the device it replaces; it is kept so that the end of the test can
    // restore it.
    auto previous = engine::Audio::SetDevice(recorder);
    const char* buttons[] = {"Safe/Bottom/Settings", "Safe/Bottom/Calendar", "Safe/TodayCard",
                             "Safe/Bottom/Shop", "Safe/Guide"};
    for (const char* b : buttons) {
        // Reloading for each button clears the dialog opened by the pass before, which would
        // otherwise lie over the next button.
        LoadMain();
        // Counts the click sound among all effects recorded so far, asking the recorder anew on
        // each call.
        auto clicks = [&] {
            auto p = recorder->PathsPlayed(engine::AudioPlayer::Effects);
            return std::count(p.begin(), p.end(), "Audio/clickButton");
        };
        // The recorder keeps adding up over all passes, so only the difference across one click
        // says anything. Exactly one more is expected: a sound played twice fails too.
        const auto before = clicks();
        Click(std::string(kPage) + "/" + b);
        EXPECT_EQ(clicks(), before + 1) << b;
    }
    // the start-up asked for the music: the Music switch stops it and starts it again
    Tessaro::LocalSettings::Instance()->SetMusic(false);
    app.Frame();
    EXPECT_EQ(recorder->Music(), std::nullopt);
    Tessaro::LocalSettings::Instance()->SetMusic(true);
    app.Frame();
    EXPECT_EQ(recorder->Music(), std::optional<std::string>("Audio/bgm"));
    // Only EXPECT is used in this test, so a failed check doesn't return early and leave the
    // recorder installed for later tests.
    engine::Audio::SetDevice(previous);
}

}  // namespace
}  // namespace mainpage_test

namespace mainpage_test {
namespace {

TEST_F(MainPageTest, TheFirstStartAsksForConsentOnceAndTheBackKeyClosesItFirst) {
    // Without this key the start counts as the first one, and the consent pages open over the main
    // page.
    engine::PlayerPrefs::DeleteKey(Tessaro::UIGDPRScp::kAskedKey);
    LoadMain();
    auto* consent = Tessaro::UIGDPRScp::GetInstanceWithoutCreate();
    ASSERT_NE(consent, nullptr);
    EXPECT_TRUE(consent->gameObject()->activeSelf());
    EXPECT_TRUE(consent->mPage1Obj->activeSelf());
    // the back key acts on the consent pages, not on the main page under them (which quits)
    engine::Input::InjectBack();
    app.Frame();
    EXPECT_FALSE(consent->gameObject()->activeSelf());
    EXPECT_FALSE(engine::Application::QuitRequested());
    // Leaving by the back key counts as having been asked, even though no answer was given.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(Tessaro::UIGDPRScp::kAskedKey));
    // asked once: the next start goes straight to the main page
    LoadMain();
    // The pointer from the first load is used again, so this relies on the consent object
    // outliving the change of scene; it is hidden, not destroyed.
    EXPECT_FALSE(consent->gameObject()->activeSelf());
}

}  // namespace
}  // namespace mainpage_test

namespace mainpage_test {
namespace {

// Backing out of the first start's consent question is no consent: every clause the player did
// not set is off, whether the advertising network had started or not, and the reminder shows
// as after a decline, now and at the next start.
struct BackOutCase {
    float secondsBeforeBack;    // 0: before the network has started
    bool chooseAgeRestriction;  // on page 3: age restriction tapped off and on again
    bool consent, age, doNotSell;  // the flags afterwards
};

// MainPageTest already derives from the test base class, so only the parameter interface is added;
// the combined TestWithParam would bring in that base a second time.
class ConsentBackOutTest : public MainPageTest,
                           public ::testing::WithParamInterface<BackOutCase> {};

TEST_P(ConsentBackOutTest, TheClausesNotChosenAreOffAndTheReminderShows) {
    using Tessaro::PrivacyFlags;
    const BackOutCase& c = GetParam();
    engine::PlayerPrefs::DeleteKey(Tessaro::UIGDPRScp::kAskedKey);
    LoadMain();
    auto* consent = Tessaro::UIGDPRScp::GetInstanceWithoutCreate();
    ASSERT_NE(consent, nullptr);
    ASSERT_TRUE(consent->gameObject()->activeSelf());
    // With 0 no time passes and Back comes before the network has started; its start then falls
    // into the later wait and must not switch any clause on.
    if (c.secondsBeforeBack > 0)
        app.Advance(c.secondsBeforeBack);
    if (c.chooseAgeRestriction) {
        const std::string pages = consent->gameObject()->path();
        Click(pages + "/Page1/Manage");
        // Two taps bring the clause back to the value it had, but they make it the player's own
        // choice. That is why age restriction survives the back key while the untouched clauses go
        // off.
        Click(pages + "/Page3/Clause2");
        Click(pages + "/Page3/Clause2");
    }
    engine::Input::InjectBack();
    app.Frame();
    EXPECT_FALSE(consent->gameObject()->activeSelf());
    EXPECT_FALSE(engine::Application::QuitRequested());
    // The flags are read only after this wait, so defaults given by a late network start would
    // show up as a failure.
    app.Advance(1.f);  // the network has started by now
    EXPECT_EQ(PrivacyFlags::Consent(), c.consent);
    EXPECT_EQ(PrivacyFlags::AgeRestricted(), c.age);
    EXPECT_EQ(PrivacyFlags::DoNotSell(), c.doNotSell);
    EXPECT_TRUE(Tessaro::UINeedGDPRTipScp::IsShowing());
    // A second start must not ask again, yet it must still show the reminder, because clauses
    // remain unaccepted.
    LoadMain();
    app.Advance(1.f);
    EXPECT_FALSE(consent->gameObject()->activeSelf());
    EXPECT_TRUE(Tessaro::UINeedGDPRTipScp::IsShowing());
}

// The first two cases differ only in when Back is pressed and expect the same flags, all off. The
// third adds the tapped clause, and age restriction alone stays on.
INSTANTIATE_TEST_SUITE_P(FirstStart, ConsentBackOutTest,
                         ::testing::Values(BackOutCase{0.f, false, false, false, false},
                                           BackOutCase{0.6f, false, false, false, false},
                                           BackOutCase{0.6f, true, false, true, false}));

TEST_F(MainPageTest, ThePrivacyReminderStaysOnTheMainPageAndOffTheGames) {
    LoadMain();
    Tessaro::UIGDPRScp::Open(false);
    auto* consent = Tessaro::UIGDPRScp::GetInstanceWithoutCreate();
    ASSERT_NE(consent, nullptr);
    app.Advance(0.6f);  // the advertising network has reported and given the defaults
    // Calls the handlers directly, with no clicks in between. A single tap on clause 2 turns age
    // restriction off, so one clause is unaccepted when the pages close and the reminder appears.
    consent->ShowPage3();
    consent->OnClause2Click();
    consent->OnCloseClick();
    ASSERT_TRUE(Tessaro::UINeedGDPRTipScp::IsShowing());
    Click(std::string(kPage) + "/Safe/Games/Minesweeper");
    app.Frame();
    // The reminder goes away when a game opens, but the reason for it remains, so the next load of
    // the main page has to bring it back without the consent pages being opened again.
    EXPECT_FALSE(Tessaro::UINeedGDPRTipScp::IsShowing());
    LoadMain();
    EXPECT_TRUE(Tessaro::UINeedGDPRTipScp::IsShowing());
}

}  // namespace
}  // namespace mainpage_test
