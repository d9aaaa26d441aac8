// The shell's dialogs drawn to build/screens/ so that people can look at them.
#include <filesystem>

#include "engine/render/Renderer.h"
#include "engine/ui/SceneRenderer.h"
#include "game/shell/FeedbackDialog.h"
#include "game/shell/LanguageDialog.h"
#include "game/shell/SettingsDialog.h"
#include "game/shell/TipsDialog.h"
#include "game/shell/UIGDPRScp.h"
#include "game/shell/UIPrivacyPolicyScp.h"
#include "tests/scenes/shell/ShellTest.h"

namespace {

using namespace Tessaro;

class ShellScreensTest : public shell_testing::ShellTest {
protected:
    // Lets 0.4 s pass so that the page has finished opening, then draws the current scene into an
    // offscreen picture of 720 by 1280. Whatever is open at the call ends up in the file. A failed
    // ASSERT leaves only this helper, so the calling test goes on to its next picture.
    void Save(const std::string& name) {
        app.Advance(0.4f);
        const auto out = std::filesystem::path(TESSARO_BINARY_DIR) / "screens";
        std::filesystem::create_directories(out);
        auto renderer = engine::Renderer::CreateOffscreen(720, 1280);
        engine::SceneRenderer::Draw(*renderer);
        const auto png = out / (name + ".png");
        ASSERT_TRUE(renderer->SavePNG(png.string()));
        // A size check and not a comparison of pictures: a file of 10000 bytes or less counts as a
        // drawing that went wrong.
        EXPECT_GT(std::filesystem::file_size(png), 10000u) << name;
    }
};

TEST_F(ShellScreensTest, SettingsFromMinesweeperAndFromTheMainPage) {
    Start("Minesweeper");
    auto* d = UIPage::CreateFromPrefab<SettingsDialog>("UI/SettingsDialog", true);
    ASSERT_TRUE(d);
    d->m_GamePlay = "mine";
    d->SetDifficulty(10, 0, 100);
    d->Popup(nullptr);
    Save("settings-minesweeper");
    d->Close();
    // The closed dialog needs this time to go away, or it could still be around when the next
    // scene loads.
    app.Advance(0.6f);

    ASSERT_TRUE(app.LoadScene("Main"));
    app.Frame();
    auto* mini = UIPage::CreateFromPrefab<SettingsDialog>("UI/SettingsMiniDialog", true);
    ASSERT_TRUE(mini);
    mini->Popup(nullptr);
    Save("settings-main");
}

TEST_F(ShellScreensTest, SettingsInLongerLanguages) {
    Start("Minesweeper");
    for (auto [id, name] : {std::pair{KEY_DE, "de"}, std::pair{KEY_RU, "ru"}, std::pair{KEY_HI, "hi"}}) {
        // The language is chosen before the dialog is created, so the dialog is built with it from
        // the start.
        LocManager::Instance()->ChooseLanguage(id);
        auto* d = UIPage::CreateFromPrefab<SettingsDialog>("UI/SettingsDialog", true);
        ASSERT_TRUE(d);
        d->m_GamePlay = "mine";
        d->SetDifficulty(10, 0, 100);
        d->Popup(nullptr);
        Save(std::string("settings-minesweeper-") + name);
        d->Close();
        app.Advance(0.6f);
    }
}

TEST_F(ShellScreensTest, LanguageFeedbackTipsAndPrivacy) {
    Start();
    auto* lang = UIPage::CreateFromPrefab<LanguageDialog>("UI/LanguageDialog", true);
    ASSERT_TRUE(lang);
    lang->Popup(nullptr);
    Save("language");
    lang->Close();
    app.Advance(0.6f);

    auto* fb = UIPage::CreateFromPrefab<FeedbackDialog>("UI/FeedbackDialog", true);
    ASSERT_TRUE(fb);
    fb->Show(nullptr);
    // Stars and text are filled in so that the picture shows the form in use and not just its
    // empty state.
    fb->On_ClickStar(3);
    fb->m_input->SetText("The flood fill feels great; more Sudoku grades, please!");
    Save("feedback");
    fb->Close();
    app.Advance(0.6f);

    auto* tips = UIPage::CreateFromPrefab<TipsDialog>("UI/TipsDialog", true);
    ASSERT_TRUE(tips);
    tips->SetChatStr(KEY_SUDOKU_TIPS_MIN, KEY_SUDOKU_TIPS_MAX);
    tips->Popup(nullptr);
    Save("tips");
    tips->Close();
    app.Advance(0.6f);

    UIPrivacyPolicyScp::Open("normal");
    Save("privacy");
    // Works on the page that is already open, so the second picture shows the same page after the
    // click.
    UIPrivacyPolicyScp::Instance()->OnDeleteAccountClick();
    Save("privacy-delete");
    UIPrivacyPolicyScp::Instance()->OnCloseClick();

    // One consent dialog serves all three pictures. Each page is saved before the next is shown,
    // since the later page takes its place.
    UIGDPRScp::Open(false);
    Save("consent-1");
    UIGDPRScp::Instance()->ShowPage2();
    Save("consent-2");
    UIGDPRScp::Instance()->ShowPage3();
    Save("consent-3");
}

}  // namespace
