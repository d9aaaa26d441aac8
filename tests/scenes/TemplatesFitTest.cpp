// Every interface template, shown on the main screen in every language on phones from 9:16 to
// 9:21 and in a landscape window: no text may need more room than its box gives at its readable
// minimum, break a word between its letters or leave the button under it or the screen, and no
// dialog panel may be cut off at the sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/content/LocManager.h"
#include "game/content/enLocalization.h"
#include "game/foundation/ui/UIDialog.h"
#include "game/foundation/ui/UIPage.h"
#include "tests/support/ui/TextFitChecks.h"
#include "tests/support/ui/UITest.h"

namespace {

using namespace Tessaro;
namespace fs = std::filesystem;

// "UI/Name" for every template file under assets/UI and assets/UIPrefab, so templates added
// later are walked as well.
std::vector<std::string> AllTemplates() {
    std::vector<std::string> out;
    fs::path assets = fs::path(TESSARO_SOURCE_DIR) / "assets";
    for (const char* folder : {"UI", "UIPrefab"}) {
        fs::path root = assets / folder;
        if (!fs::exists(root))
            continue;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file() || e.path().extension() != ".json")
                continue;
            fs::path rel = fs::relative(e.path(), assets);
            rel.replace_extension();
            out.push_back(rel.generic_string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct Size {
    int w, h;
};

// The pages of a template that shows one of several at a time (the privacy and consent pages:
// "Page1", "YesNoPage2", ...), found at any depth.
void FindPages(engine::SceneObject* obj, std::vector<engine::SceneObject*>& out) {
    for (const auto& c : obj->children()) {
        const std::string& n = c->name();
        if (n.starts_with("Page") || n.starts_with("YesNoPage"))
            out.push_back(c.get());
        else
            FindPages(c.get(), out);
    }
}

class TemplatesFitTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // the shipped screens, not the plain host screen of tests/data
        const fs::path src(TESSARO_SOURCE_DIR);
        engine::Resources::SetRoots(
            {src / "assets", fs::path(TESSARO_BINARY_DIR) / "assets", src / "tests/data"});
    }
    // The faults of one template shown at the current size and language.
    void Check(const std::string& path, const std::string& where, std::vector<std::string>& out) {
        engine::SceneObject* container = engine::Find("Canvas/UIPages");
        ASSERT_TRUE(container);
        // the privacy and consent pages stand beside the canvas with a canvas of their own
        bool own = path.starts_with("UIPrefab/");
        engine::SceneObject* obj = engine::Instantiate(path, own ? nullptr : container);
        if (!obj) {
            out.push_back(where + path + ": does not load");
            return;
        }
        obj->SetActive(true);
        if (auto* dialog = obj->GetComponent<UIDialog>())
            dialog->Popup(nullptr);
        else if (auto* page = obj->GetComponent<UIPage>())
            page->Show(nullptr);
        app.Advance(0.5f);
        std::vector<engine::SceneObject*> pages;
        FindPages(obj, pages);
        if (pages.empty()) {
            CheckShown(obj, path, where, out);
        } else {
            for (engine::SceneObject* shown : pages) {
                for (engine::SceneObject* p : pages)
                    p->SetActive(p == shown);
                app.Frame();
                CheckShown(obj, path, where + shown->name() + " ", out);
            }
        }
        UIPage::ResetPageStack();
        engine::DestroyImmediate(obj);
    }
    void CheckShown(engine::SceneObject* obj, const std::string& path, const std::string& where,
                    std::vector<std::string>& out) {
        testing_support::CheckTexts(obj, where, out);
        const float W = static_cast<float>(engine::Screen::width());
        constexpr float kTol = 1.5f;
        if (auto* dialog = obj->GetComponent<UIDialog>()) {
            if (engine::SceneObject* panel = dialog->m_dialog.get()) {
                if (auto* g = panel->GetComponent<engine::Graphic>()) {
                    auto b = g->ScreenRect();
                    if (b.cx - b.w / 2 < -kTol || b.cx + b.w / 2 > W + kTol)
                        out.push_back(where + path + ": the panel is cut off at the sides");
                }
            }
        }
    }
};

TEST_F(TemplatesFitTest, EveryTemplateFitsInEveryLanguageOnEveryPhoneShapeAndInAWindow) {
    const std::vector<std::string> templates = AllTemplates();
    ASSERT_FALSE(templates.empty());
    // 9:16, 9:19.5, 9:21 and a landscape desktop window
    const Size sizes[] = {{720, 1280}, {1080, 2340}, {1080, 2520}, {1600, 900}};
    std::vector<std::string> faults;
    for (const Size& s : sizes) {
        engine::Screen::SetSize(s.w, s.h);
        for (int lang = KEY_EN; lang <= KEY_HI; ++lang) {
            LocManager::Instance()->ChooseLanguage(lang);
            ASSERT_TRUE(LoadScene("Main"));
            app.Advance(2.5f);  // past the welcome panel
            std::string where = std::to_string(s.w) + "x" + std::to_string(s.h) + " " +
                                ToString(static_cast<enLocalization>(lang)) + " ";
            for (const std::string& path : templates)
                Check(path, where, faults);
        }
    }
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

}  // namespace
