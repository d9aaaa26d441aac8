/*
 * Runs the privacy page, the consent pages and the documents shipped with the game in a started
 * shell scene, and checks the flags, stored data and opened addresses that result. Tests press
 * buttons by their object paths, run frames so that pages can react, then read labels,
 * PrivacyFlags and PlayerPrefs. The flags are shared between the pages, and a privacy page already
 * open shows a change made from outside only after RefreshPage1. Deletion takes two confirmations
 * and a farewell page that ends in a quit request. Several tests follow the back key through pages
 * lying on top of each other.
 */
#include "game/shell/UIPrivacyPolicyScp.h"

#include "engine/input/Input.h"
#include "engine/services/analytics/AnalyticsRecorder.h"
#include "engine/services/app/Application.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/content/LocManager.h"
#include "game/economy/AdManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/shell/AppConfigConst.h"
#include "game/shell/DocumentDialog.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/shell/PrivacyFlags.h"
#include "game/shell/SettingsDialog.h"
#include "game/shell/UIGDPRScp.h"
#include "game/shell/UINeedGDPRTipScp.h"
#include "tests/scenes/shell/ShellTest.h"

namespace {

using namespace Tessaro;
using engine::PlayerPrefs;

class PrivacyPagesTest : public shell_testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Start();
        // The network reports back; the first start gives the consent defaults (all true).
        app.Advance(0.5f);
        // The consent defaults arrive with the network's report, and tests below rely on them. If
        // it has not come, this fatal failure keeps the test body from running.
        ASSERT_TRUE(AdManager::Instance()->mMaxInited);
    }
    // Returns null when no page came up, as the lookup creates none. Tests also call it again
    // after an earlier round has used the page.
    UIPrivacyPolicyScp* OpenPolicy() {
        UIPrivacyPolicyScp::Open("normal");
        app.Frame();
        return UIPrivacyPolicyScp::GetInstanceWithoutCreate();
    }
    // R("Page1/Terms") gives "root_adapt/root/Page1/Terms". Paths of the consent pages start at
    // the page itself and go without this prefix.
    static std::string R(const std::string& p) { return "root_adapt/root/" + p; }
    // The injected key needs a frame to be handled. Where a page takes time to close, the caller
    // advances further before looking.
    void Back() {
        engine::Input::InjectBack();
        app.Frame();
    }
    std::string SaleLabel(UIPrivacyPolicyScp* page) {
        return TextAt(page->gameObject(), R("Page1/LabelSaleInfo"));
    }
};

TEST_F(PrivacyPagesTest, TheSettingsPrivacyButtonOpensTheMainPage) {
    auto* d = UIPage::CreateFromPrefab<SettingsDialog>("UI/SettingsMiniDialog", true);
    d->Popup(nullptr);
    app.Frame();
    Click(d, "Panel/Privacy");
    app.Frame();
    auto* page = UIPrivacyPolicyScp::GetInstanceWithoutCreate();
    ASSERT_TRUE(page);
    EXPECT_TRUE(Shown(page->gameObject(), R("Page1")));
    EXPECT_FALSE(Shown(page->gameObject(), R("YesNoPage2")));
    EXPECT_FALSE(Shown(page->gameObject(), R("YesNoPage3")));
    // The page hangs below the object "Single", not below the settings dialog that opened it.
    EXPECT_EQ(page->gameObject()->parent()->name(), "Single");
}

TEST_F(PrivacyPagesTest, WithDoNotSellOffOneTapTurnsItOn) {
    // Set before the page opens, so that its label starts from the flag being off.
    PrivacyFlags::SetDoNotSell(false);
    auto* page = OpenPolicy();
    ASSERT_TRUE(page);
    EXPECT_EQ(SaleLabel(page), T(KEY_LIMIT_SHARE));
    // Turning the flag on takes this one press and stays on Page1; turning it off takes the
    // questions of the next test.
    Click(page->gameObject(), R("Page1/SaleInfo"));
    EXPECT_TRUE(PrivacyFlags::DoNotSell());
    EXPECT_EQ(SaleLabel(page), T(KEY_DONT_SELL_MYINFO));
    EXPECT_TRUE(Shown(page->gameObject(), R("Page1")));
}

// YesNoPage3 serves both questions. SaleInfo opens the explanation, whose BtnOk2 leads to the
// confirmation, and there BtnOk clears the flag. Leaving at either question must keep the flag on
// and return to Page1.
TEST_F(PrivacyPagesTest, TurningDoNotSellOffTakesTheExplanationAndAConfirmation) {
    struct Case {
        const char* name;
        std::vector<std::string> presses;  // buttons below root, in order
        bool stillOn;
    } cases[] = {
        {"close explanation", {"YesNoPage3/Close"}, true},
        {"cancel confirmation", {"YesNoPage3/BtnOk2", "YesNoPage3/BtnCancel"}, true},
        {"close confirmation", {"YesNoPage3/BtnOk2", "YesNoPage3/Close"}, true},
        {"confirm", {"YesNoPage3/BtnOk2", "YesNoPage3/BtnOk"}, false},
    };
    auto* page = OpenPolicy();
    ASSERT_TRUE(page);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one page and the last one ends with the flag off. It is set behind the
        // page's back, so the page has to be refreshed to show it.
        PrivacyFlags::SetDoNotSell(true);
        page->RefreshPage1();
        Click(page->gameObject(), R("Page1/SaleInfo"));
        // The explanation: one button, its line breaks made real.
        ASSERT_TRUE(Shown(page->gameObject(), R("YesNoPage3")));
        EXPECT_FALSE(Shown(page->gameObject(), R("YesNoPage3/BtnCancel")));
        EXPECT_FALSE(Shown(page->gameObject(), R("YesNoPage3/BtnOk")));
        EXPECT_TRUE(Shown(page->gameObject(), R("YesNoPage3/BtnOk2")));
        EXPECT_EQ(TextAt(page->gameObject(), R("YesNoPage3/LabelOk2")), T(KEY_UNLINK_AD));
        // Looks for a backslash followed by an "n", as two characters: the mark that must have
        // been turned into a real line break.
        EXPECT_EQ(TextAt(page->gameObject(), R("YesNoPage3/LabelDes")).find("\\n"),
                  std::string::npos);
        for (std::size_t i = 0; i < c.presses.size(); ++i) {
            Click(page->gameObject(), R(c.presses[i]));
            // The first of two presses leads from the explanation to the confirmation. In the case
            // with a single press it closes the question, so there is no second text to check.
            if (i == 0 && c.presses.size() > 1) {
                EXPECT_EQ(TextAt(page->gameObject(), R("YesNoPage3/LabelDes")),
                          T(KEY_IF_UNLINK_AD));
                EXPECT_TRUE(Shown(page->gameObject(), R("YesNoPage3/BtnCancel")));
                EXPECT_FALSE(Shown(page->gameObject(), R("YesNoPage3/BtnOk2")));
            }
        }
        EXPECT_EQ(PrivacyFlags::DoNotSell(), c.stillOn);
        EXPECT_TRUE(Shown(page->gameObject(), R("Page1")));
        // The label follows the flag: KEY_DONT_SELL_MYINFO while it is on, KEY_LIMIT_SHARE once it
        // is off.
        EXPECT_EQ(SaleLabel(page), T(c.stillOn ? KEY_DONT_SELL_MYINFO : KEY_LIMIT_SHARE));
    }
}

TEST_F(PrivacyPagesTest, TermsAndPolicyOpenTheBuildsAddresses) {
    auto* page = OpenPolicy();
    // Addresses set by the test make the result independent of those the build carries.
    page->TermsOfServiceURL = "https://maker.test/terms";
    page->PrivacyPolicyURL = "https://maker.test/privacy";
    Click(page->gameObject(), R("Page1/Terms"));
    Click(page->gameObject(), R("Page1/Policy"));
    EXPECT_EQ(opened, (std::vector<std::string>{"xdg-open https://maker.test/terms",
                                                "xdg-open https://maker.test/privacy"}));
    // With an address given, the browser command takes the place of the dialog inside the game.
    EXPECT_EQ(engine::FindObjectOfType<DocumentDialog>(), nullptr);
}

TEST_F(PrivacyPagesTest, WithoutAddressesTheTextsShippedWithTheGameOpenOnTopAndBackClosesThem) {
    struct Case {
        const char* button;
        const char* document;
        int title;
    };
    const Case cases[] = {{"Page1/Terms", "Terms", KEY_TERM_OF_SERVICE},
                          {"Page1/Policy", "Privacy", KEY_PRIVACY_POLICY}};
    for (const Case& c : cases) {
        auto* page = OpenPolicy();
        // Both addresses are emptied in each round, so that either button has to fall back to the
        // shipped text.
        page->TermsOfServiceURL.clear();
        page->PrivacyPolicyURL.clear();
        Click(page->gameObject(), R(c.button));
        app.Advance(0.3f);
        auto* doc = engine::FindObjectOfType<DocumentDialog>();
        ASSERT_NE(doc, nullptr) << c.document;
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(doc->m_title->text(), T(c.title));
        EXPECT_EQ(doc->m_body->text(), DocumentDialog::LoadText(c.document));
        // The comparison above would also hold for two empty texts, which is what LoadText gives
        // for an unknown document; the length rules that out.
        EXPECT_GT(doc->m_body->text().size(), 200u);
        // drawn over the privacy page, and the back key closes it before the page
        EXPECT_EQ(doc->gameObject()->parent(), page->gameObject());
        Back();
        app.Advance(0.7f);
        EXPECT_FALSE(doc && engine::FindObjectOfType<DocumentDialog>()) << c.document;
        EXPECT_TRUE(page->gameObject()->activeSelf());
    }
}

// The policy is longer than its dialog: a finger drawn up over the text scrolls it.
TEST_F(PrivacyPagesTest, AFingerDrawnUpOverTheShippedPolicyScrollsIt) {
    auto* page = OpenPolicy();
    page->PrivacyPolicyURL.clear();
    Click(page->gameObject(), R("Page1/Policy"));
    app.Advance(0.3f);
    auto* doc = engine::FindObjectOfType<DocumentDialog>();
    ASSERT_NE(doc, nullptr);
    auto* scroll = doc->gameObject()->FindChild("Panel/Scroll")->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // The finger travels 200, so a longer scroll range keeps the end of the text from stopping it
    // early.
    ASSERT_GT(scroll->MaxPosition().y, 200.f);
    // Brings the layout up to date, so the corners read next are where the scroll area really is.
    engine::Canvas::ForceUpdateCanvases();
    auto c = scroll->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the centre of the area.
    const float x = (c[0].x + c[2].x) / 2, y = (c[0].y + c[2].y) / 2;
    engine::Input::InjectTouch({0, engine::TouchPhase::Began, x, y});
    app.Frame();
    // Ten moves of 20, one a frame, end at y + 200, where the finger is lifted. Spreading them
    // over frames makes it a drag rather than a jump.
    for (int i = 1; i <= 10; ++i) {
        engine::Input::InjectTouch({0, engine::TouchPhase::Moved, x, y + 20.f * i});
        app.Frame();
    }
    engine::Input::InjectTouch({0, engine::TouchPhase::Ended, x, y + 200.f});
    app.Frame();
    // Half of the finger's way is enough here, so the test does not depend on the exact distance
    // at which a drag starts.
    EXPECT_GT(scroll->position().y, 100.f);
}

TEST_F(PrivacyPagesTest, ShippedTextsAreInEveryLanguageAndFallBackToEnglish) {
    // Relies on the language keys being consecutive numbers from KEY_EN to KEY_HI; a language
    // outside that range would not be checked.
    for (int lang = KEY_EN; lang <= KEY_HI; ++lang) {
        LocManager::Instance()->ChooseLanguage(lang);
        const std::string privacy = DocumentDialog::LoadText("Privacy");
        const std::string terms = DocumentDialog::LoadText("Terms");
        EXPECT_GT(privacy.size(), 300u) << lang;
        EXPECT_GT(terms.size(), 200u) << lang;
        // A missing translation falls back to English and would pass the length checks, so the
        // text is compared with the English one. The switch to English does no harm, as the next
        // round chooses its own language.
        if (lang != KEY_EN) {
            LocManager::Instance()->ChooseLanguage(KEY_EN);
            EXPECT_NE(privacy, DocumentDialog::LoadText("Privacy")) << lang << " is not translated";
        }
    }
    LocManager::Instance()->ChooseLanguage(KEY_RU);
    EXPECT_EQ(DocumentDialog::LoadText("EnglishOnly"), "A document shipped only in English.\n");
    // With no English text to fall back to, the result is an empty string rather than an error.
    EXPECT_TRUE(DocumentDialog::LoadText("NoSuchDocument").empty());
    LocManager::Instance()->ChooseLanguage(KEY_EN);
}

// Follows the deletion through its three presses of BtnOk: the first only moves to the warning,
// the second deletes, the third quits. Saves made before and after the deletion must leave nothing
// on disk.
TEST_F(PrivacyPagesTest, DeletingAllDataAnsweredYesYesOkLeavesNoSettingsNoDataFilesAndQuits) {
    DataManager* data = DataManager::Instance();
    data->GetProfile();
    data->SaveProfile(data->GetProfile());
    data->SaveCalendar(data->GetCalendar());
    data->SaveProgress(5, data->GetProgress(5));
    app.Frame();
    // The files must be there first, or finding them gone later would prove nothing.
    ASSERT_TRUE(Exists("profile.dat"));
    ASSERT_TRUE(Exists("game_5.dat"));
    PlayerPrefs::SetString("MineStateBackup", "0,3");
    // A change made this very frame must not come back either.
    auto* page = OpenPolicy();
    Click(page->gameObject(), R("Page1/Delete"));
    EXPECT_EQ(TextAt(page->gameObject(), R("YesNoPage2/LabelTitle")), T(KEY_DELETE_MYDATA));
    EXPECT_EQ(TextAt(page->gameObject(), R("YesNoPage2/LabelTitle2")), T(KEY_CONFIRM_DELETE));
    Click(page->gameObject(), R("YesNoPage2/BtnOk"));
    EXPECT_EQ(TextAt(page->gameObject(), R("YesNoPage2/LabelTitle")), T(KEY_DELETE_CANT_UNDO));
    // One confirmation deletes nothing yet.
    EXPECT_TRUE(PlayerPrefs::HasKey("TicketId"));
    Click(page->gameObject(), R("YesNoPage2/BtnOk"));
    // Everything goes at once, and only then the last message says so, with one button.
    EXPECT_FALSE(PlayerPrefs::HasKey("TicketId"));
    EXPECT_EQ(TextAt(page->gameObject(), R("YesNoPage2/LabelTitle")), T(KEY_SORRY_YOU_LEAVE));
    EXPECT_FALSE(Shown(page->gameObject(), R("YesNoPage2/BtnCancel")));
    EXPECT_FALSE(Exists("profile.dat"));
    EXPECT_FALSE(Exists("game_5.dat"));
    // The quit waits for the player to answer the farewell message.
    EXPECT_FALSE(engine::Application::QuitRequested());
    // A save after the deletion, as running game code might make, must not bring the file back;
    // the walk through the folder at the end would find it.
    data->SaveProfile(data->GetProfile());
    Click(page->gameObject(), R("YesNoPage2/BtnOk"));
    EXPECT_TRUE(engine::Application::QuitRequested());
    // Two frames give writes that are still pending the chance to show up before the checks.
    app.Frame();
    app.Frame();
    for (const char* key : {"TicketId", "TD_UUID", "GDPRTip", "MineStateBackup", "Music",
                            "LanguageType", "AdNetwork.HasUserConsent", "AdNetwork.DoNotSell"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // The settings store itself may stay, as its keys were checked above. Matching the start of
    // the name also allows files that SQLite keeps beside it, such as "prefs.sqlite-wal".
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.rfind("prefs.sqlite", 0) == 0) << "left behind: " << name;
    }
}

// The parameter is true for the back key and false for the close button.
class FarewellWayOutTest : public PrivacyPagesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FarewellWayOutTest, EveryWayOutOfTheFarewellPageQuitsWithNothingLeft) {
    const bool backKey = GetParam();
    DataManager::Instance()->SaveProfile(DataManager::Instance()->GetProfile());
    app.Frame();
    auto* page = OpenPolicy();
    Click(page->gameObject(), R("Page1/Delete"));
    Click(page->gameObject(), R("YesNoPage2/BtnOk"));
    // This second confirmation has already deleted the data; what differs between the two runs is
    // only how the farewell page is left.
    Click(page->gameObject(), R("YesNoPage2/BtnOk"));
    ASSERT_EQ(TextAt(page->gameObject(), R("YesNoPage2/LabelTitle")), T(KEY_SORRY_YOU_LEAVE));
    EXPECT_FALSE(Exists("profile.dat"));
    if (backKey)
        Back();
    else
        Click(page->gameObject(), R("YesNoPage2/Close"));
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_FALSE(Exists("profile.dat"));
}

INSTANTIATE_TEST_SUITE_P(Ways, FarewellWayOutTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "BackKey" : "CloseButton"; });

// Three layers are open: the settings, the privacy page over them and its delete question. Each
// press of the back key must undo just one, from the top down.
TEST_F(PrivacyPagesTest, TheBackKeyClosesThePrivacyPageNotTheSettingsUnderIt) {
    auto* d = UIPage::CreateFromPrefab<SettingsDialog>("UI/SettingsMiniDialog", true);
    d->Popup(nullptr);
    app.Frame();
    Click(d, "Panel/Privacy");
    app.Frame();
    auto* page = UIPrivacyPolicyScp::GetInstanceWithoutCreate();
    ASSERT_NE(page, nullptr);
    Click(page->gameObject(), R("Page1/Delete"));
    ASSERT_TRUE(Shown(page->gameObject(), R("YesNoPage2")));
    Back();  // a question goes back to the main page of the privacy page
    EXPECT_TRUE(Shown(page->gameObject(), R("Page1")));
    EXPECT_TRUE(page->gameObject()->activeSelf());
    Back();
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_TRUE(d->gameObject()->activeSelf());  // the settings under it stay
    Back();
    // The settings dialog needs a moment to close, while the privacy page above was hidden within
    // the frame of the key.
    app.Advance(0.3f);
    EXPECT_FALSE(d->gameObject()->activeSelf());
}

TEST_F(PrivacyPagesTest, TheNoteShowsTheCurrentChoiceAndTheConsentChoicesCanBeChanged) {
    auto* page = OpenPolicy();
    // The flag changes while the page is open, so the note is right only after a refresh.
    PrivacyFlags::SetDoNotSell(true);
    page->RefreshPage1();
    EXPECT_EQ(TextAt(page->gameObject(), R("Page1/Note")), T(KEY_STR_3338));
    PrivacyFlags::SetDoNotSell(false);
    page->RefreshPage1();
    EXPECT_EQ(TextAt(page->gameObject(), R("Page1/Note")), T(KEY_PRIVACY_SHARING_ON));
    Click(page->gameObject(), R("Page1/Consent"));
    auto* consent = UIGDPRScp::GetInstanceWithoutCreate();
    ASSERT_NE(consent, nullptr);
    EXPECT_TRUE(consent->gameObject()->activeSelf());
    // The Consent button goes straight to page 3, where the clauses are, and skips the welcome of
    // page 1.
    EXPECT_TRUE(consent->mPage3Obj->activeSelf());
    // Compared with the value before the click, so the test holds whichever way the clause stood.
    const bool before = PrivacyFlags::Consent();
    consent->OnClause1Click();
    EXPECT_NE(PrivacyFlags::Consent(), before);
}

TEST_F(PrivacyPagesTest, DeletionCancelledAtEitherStepKeepsEverything) {
    DataManager::Instance()->SaveProfile(DataManager::Instance()->GetProfile());
    app.Frame();
    // Step 0 cancels at the first question; step 1 confirms that one and cancels at the warning.
    // Page1 must be back each time, which lets the next round start from it.
    for (int step = 0; step < 2; ++step) {
        auto* page = OpenPolicy();
        Click(page->gameObject(), R("Page1/Delete"));
        if (step == 1)
            Click(page->gameObject(), R("YesNoPage2/BtnOk"));
        Click(page->gameObject(), R("YesNoPage2/BtnCancel"));
        EXPECT_TRUE(Shown(page->gameObject(), R("Page1"))) << step;
        EXPECT_TRUE(PlayerPrefs::HasKey("TicketId")) << step;
        EXPECT_TRUE(Exists("profile.dat")) << step;
    }
    EXPECT_FALSE(engine::Application::QuitRequested());
}

// The consent pages are one instance that stays after closing, only hidden. Pages() is null until
// they are first opened, so PagesShown checks for both.
class ConsentPagesTest : public PrivacyPagesTest {
protected:
    UIGDPRScp* Pages() { return UIGDPRScp::GetInstanceWithoutCreate(); }
    bool PagesShown() { return Pages() && Pages()->gameObject()->activeSelf(); }
};

TEST_F(ConsentPagesTest, OpeningAtLoginWhenAllClausesAreAcceptedDoesNothing) {
    UIGDPRScp::IsShowGDPRTip = true;
    ASSERT_TRUE(PrivacyFlags::AllAccepted());
    UIGDPRScp::Open(true);
    // Not even an instance may have been created, which is stricter than being hidden.
    EXPECT_FALSE(Pages());
    // Nor where consent rules do not apply.
    PrivacyFlags::SetAgeRestricted(false);
    // With the age clause now off, not everything is accepted any more, so this switch alone holds
    // the pages back. Turning it on below, with nothing else changed, brings them up.
    UIGDPRScp::IsShowGDPRTip = false;
    UIGDPRScp::Open(true);
    EXPECT_FALSE(Pages());
    UIGDPRScp::IsShowGDPRTip = true;
    UIGDPRScp::Open(true);
    EXPECT_TRUE(PagesShown());
}

// Goes round the loop a player is kept in while a clause is off: closing page 4 shows the
// reminder, and pressing the reminder's bar opens the pages again at page 1.
TEST_F(ConsentPagesTest, UntilAllClausesAreAcceptedTheReminderBringsThePagesBack) {
    UIGDPRScp::Open(false);
    ASSERT_TRUE(PagesShown());
    UIGDPRScp* pages = Pages();
    EXPECT_EQ(TextAt(pages->gameObject(), "Page1/Welcome").find("\\n"), std::string::npos);
    pages->ShowPage3();
    // The clause starts lit because the first start accepted everything; the click below takes
    // that back.
    EXPECT_TRUE(Shown(pages->gameObject(), "Page3/Clause2/image_on"));
    Click(pages->gameObject(), "Page3/Clause2");
    EXPECT_FALSE(PrivacyFlags::AgeRestricted());
    EXPECT_TRUE(Shown(pages->gameObject(), "Page3/Clause2/image_off"));
    EXPECT_FALSE(Shown(pages->gameObject(), "Page3/Clause2/image_on"));
    // Page 4 is the last word while a clause is off.
    Click(pages->gameObject(), "Page3/Save");
    EXPECT_TRUE(Shown(pages->gameObject(), "Page4"));
    // The second round shows that the reminder comes back after it has been used once.
    for (int round = 0; round < 2; ++round) {
        Click(pages->gameObject(), "Page4/Close");
        EXPECT_FALSE(PagesShown());
        ASSERT_TRUE(UINeedGDPRTipScp::IsShowing());
        Click(UINeedGDPRTipScp::GetInstanceWithoutCreate(), "Safe/Bar");
        EXPECT_FALSE(UINeedGDPRTipScp::IsShowing());
        ASSERT_TRUE(PagesShown());
        EXPECT_TRUE(Shown(pages->gameObject(), "Page1"));
        // Sets up the next round. Page 4 stays open here because a clause is still off; with
        // everything accepted it would close at once.
        pages->ShowPage4();
    }
}

TEST_F(ConsentPagesTest, AcceptAllClosesThePagesWithoutTheReminder) {
    // Two clauses are off to begin with, so AcceptAll has something to change.
    PrivacyFlags::SetConsent(false);
    PrivacyFlags::SetDoNotSell(false);
    UIGDPRScp::Open(false);
    Click(Pages()->gameObject(), "Page1/AcceptAll");
    EXPECT_TRUE(PrivacyFlags::AllAccepted());
    EXPECT_FALSE(PagesShown());
    EXPECT_FALSE(UINeedGDPRTipScp::IsShowing());
    // With everything accepted, page 4 closes at once.
    UIGDPRScp::Open(false);
    Pages()->ShowPage4();
    EXPECT_FALSE(PagesShown());
}

TEST_F(ConsentPagesTest, TheLinkListIsBuiltOnceAndOpensTheAddresses) {
    UIGDPRScp::Open(false);
    // Opening a second time must not add the lines again: the count below would be 28 instead of
    // 14.
    UIGDPRScp::Open(false);
    UIGDPRScp* pages = Pages();
    ASSERT_EQ(pages->UrlLineCount(), 14);
    auto* root = pages->m_urlItemRoot.get();
    // 14 lines of 30 each make a height of 420.
    EXPECT_FLOAT_EQ(root->sizeDelta().y, 420.f);
    const auto& lines = root->gameObject()->children();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto* rt = lines[i]->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -149.2f);
        EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -15.f - 30.f * static_cast<float>(i));
        const std::string url(AppConfigConst::PartnerPrivacyUrls[i]);
        // the maker's own line without an address names the policy shipped with the game
        EXPECT_EQ(TextAt(lines[i].get(), "Text"), url.empty() ? T(KEY_PRIVACY_POLICY) : url);
    }
    pages->ShowPage2();
    Click(lines[0].get(), "");
    Click(lines[13].get(), "");
    const std::string ours(AppConfigConst::PrivacyPolicyUrl);
    if (ours.empty()) {
        EXPECT_EQ(opened, (std::vector<std::string>{"xdg-open https://www.applovin.com/privacy/"}));
        EXPECT_NE(engine::FindObjectOfType<DocumentDialog>(), nullptr);
    } else {
        EXPECT_EQ(opened, (std::vector<std::string>{"xdg-open https://www.applovin.com/privacy/",
                                                    "xdg-open " + ours}));
    }
}

}  // namespace

namespace {

// The privacy and consent pages answer the back key themselves while they show: a message box
// below them (opened before or after them) never hears it, the consent pages opened from the
// privacy page close before it, and the privacy page closes last.
TEST_F(PrivacyPagesTest, BackUnderThePrivacyAndConsentPagesNeverReachesThePagesBelow) {
    // boxes of MessageBox::Show are destroyed once closed: held by weak references
    const engine::Ref<MessageBox> before(
        MessageBox::Show("before", "opened before the privacy page"));
    ASSERT_TRUE(before);
    app.Advance(0.3f);
    auto* page = OpenPolicy();
    ASSERT_TRUE(page);
    const engine::Ref<MessageBox> after(
        MessageBox::Show("after", "opened while the privacy page shows"));
    ASSERT_TRUE(after);
    app.Advance(0.3f);
    // Taken with both boxes open. A page below that heard the back key would close and leave the
    // stack, so later comparisons with this copy reveal it.
    const std::vector<UIPage*> stack = UIPage::PageStack();

    // a document shown inside the privacy page goes first, even with a box opened on the
    // canvas after it (drawn below the privacy page)
    page->TermsOfServiceURL.clear();
    // Without an address the button opens the shipped text inside the privacy page.
    Click(page->gameObject(), R("Page1/Terms"));
    app.Advance(0.3f);
    auto* doc = engine::FindObjectOfType<DocumentDialog>();
    ASSERT_TRUE(doc);
    const engine::Ref<MessageBox> later(
        MessageBox::Show("later", "opened on the canvas over the document"));
    ASSERT_TRUE(later);
    app.Advance(0.3f);
    Back();
    app.Advance(0.7f);
    EXPECT_FALSE(engine::FindObjectOfType<DocumentDialog>() &&
                 engine::FindObjectOfType<DocumentDialog>()->gameObject()->activeInHierarchy());
    // This box was opened last, yet the key went to the document, as that belongs to the overlay
    // above it.
    EXPECT_TRUE(later && later->gameObject()->activeInHierarchy());
    EXPECT_TRUE(page->gameObject()->activeInHierarchy());
    later->Close();
    app.Advance(0.7f);
    // The document and the extra box must have left the stack again, or the comparisons below
    // would start from a wrong state.
    ASSERT_EQ(UIPage::PageStack(), stack);

    Click(page->gameObject(), R("Page1/Consent"));
    app.Advance(0.3f);
    auto* consent = UIGDPRScp::GetInstanceWithoutCreate();
    ASSERT_TRUE(consent && consent->gameObject()->activeInHierarchy());
    Back();
    app.Advance(0.5f);
    EXPECT_FALSE(consent->gameObject()->activeInHierarchy()) << "the newest overlay answers first";
    EXPECT_TRUE(page->gameObject()->activeInHierarchy());
    // The consent pages close without changing the stack: they hear the key as an overlay, not as
    // a page on it.
    EXPECT_EQ(UIPage::PageStack(), stack);

    Back();
    app.Advance(0.5f);
    EXPECT_FALSE(page->gameObject()->activeInHierarchy());
    EXPECT_EQ(UIPage::PageStack(), stack) << "no page below the overlay heard the key";
    EXPECT_TRUE(after && after->gameObject()->activeInHierarchy());
    EXPECT_TRUE(before && before->gameObject()->activeInHierarchy());

    // with the overlays gone, the key reaches the pages again: the top one
    Back();
    // Of the two boxes left, "after" was opened last and so is the top one; "before" has to stay.
    app.Advance(0.5f);
    // A weak reference turns null once its box is destroyed, so a box that is gone and one that is
    // merely hidden both count as closed.
    EXPECT_FALSE(after && after->gameObject()->activeInHierarchy());
    EXPECT_TRUE(before && before->gameObject()->activeInHierarchy());
}

}  // namespace
