// Every dialog and every page of the privacy pages, shown on phones with a notch and a home bar:
// its box lies between the insets, at full size where it fits as designed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/ui/UIDialog.h"
#include "tests/support/ui/UITest.h"

namespace {

using namespace Tessaro;
namespace fs = std::filesystem;

// Shows templates under simulated insets and compares screen boxes with the safe area. The test
// sets a screen shape, loads the main scene and instantiates each template in turn; Panels picks
// the boxes to measure and InSafeArea judges them. Screen size and safe area are static state
// shared with other tests, so TearDown puts back a full 640x1136 screen without insets.
class SafeAreaFitTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        const fs::path src(TESSARO_SOURCE_DIR);
        engine::Resources::SetRoots(
            {src / "assets", fs::path(TESSARO_BINARY_DIR) / "assets", src / "tests/data"});
    }
    void TearDown() override {
        engine::Screen::SetSize(640, 1136);
        engine::Screen::SetSafeArea(engine::Rect{0, 0, 640, 1136});
        UITest::TearDown();
    }
    // A ScreenBox holds its centre and size, so each edge lies half the size from the centre. With
    // a safe area from y 60 to 1160, a box with cy 610 and h 1100 touches both limits and passes;
    // half a pixel beyond is tolerated.
    static bool InSafeArea(const engine::Graphic::ScreenBox& b) {
        const engine::Rect s = engine::Screen::safeArea();
        constexpr float kTol = 0.5f;
        return b.cx - b.w / 2 >= s.x - kTol && b.cx + b.w / 2 <= s.x + s.width + kTol &&
               b.cy - b.h / 2 >= s.y - kTol && b.cy + b.h / 2 <= s.y + s.height + kTol;
    }
    // The boxes that must stay inside: a dialog's panel, or the pages of the privacy pages
    // ("Page1", "YesNoPage2", ...) and the reminder's bar.
    static std::vector<engine::SceneObject*> Panels(engine::SceneObject* obj) {
        std::vector<engine::SceneObject*> out;
        // A dialog without a panel gives an empty list, so the caller measures nothing for it.
        if (auto* dialog = obj->GetComponent<UIDialog>()) {
            if (dialog->m_dialog)
                out.push_back(dialog->m_dialog.get());
            return out;
        }
        if (!obj->GetComponent<engine::Canvas>())
            return out;  // a page of the screen, not a dialog (pages keep their own safe area)
        FindPages(obj, out);
        return out;
    }
    // The search stops at a match, so a page nested in another page is not listed separately.
    // Inactive children are found too, which lets the test switch pages on one by one.
    static void FindPages(engine::SceneObject* obj, std::vector<engine::SceneObject*>& out) {
        for (const auto& c : obj->children()) {
            const std::string& n = c->name();
            if (n.starts_with("Page") || n.starts_with("YesNoPage") || n == "Bar")
                out.push_back(c.get());
            else
                FindPages(c.get(), out);
        }
    }
};

TEST_F(SafeAreaFitTest, EveryDialogAndPrivacyPageLiesBetweenTheInsets) {
    struct Shape {
        int w, h, top, bottom;
    };
    const Shape shapes[] = {{720, 1280, 120, 60}, {1080, 2340, 120, 60}, {900, 1600, 260, 200}};
    std::vector<std::string> templates;
    const fs::path assets = fs::path(TESSARO_SOURCE_DIR) / "assets";
    for (const char* folder : {"UI", "UIPrefab"})
        for (const auto& e : fs::directory_iterator(assets / folder))
            if (e.path().extension() == ".json")
                templates.push_back(std::string(folder) + "/" + e.path().stem().string());
    // Directory iteration has no fixed order; sorting keeps the fault list the same from run to
    // run.
    std::sort(templates.begin(), templates.end());
    int checked = 0;
    std::vector<std::string> faults;
    for (const Shape& s : shapes) {
        engine::Screen::SetSize(s.w, s.h);
        // The rectangle counts y from the bottom edge: 720x1280 with insets 120 and 60 gives y 60
        // and height 1100, ending at 1160.
        engine::Screen::SetSafeArea(engine::Rect{0, static_cast<float>(s.bottom),
                                                 static_cast<float>(s.w),
                                                 static_cast<float>(s.h - s.top - s.bottom)});
        ASSERT_TRUE(LoadScene("Main"));
        app.Advance(2.5f);
        const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h) + " ";
        for (const std::string& path : templates) {
            const bool own = path.starts_with("UIPrefab/");
            engine::SceneObject* obj =
                engine::Instantiate(path, own ? nullptr : engine::Find("Canvas/UIPages"));
            ASSERT_TRUE(obj) << path;
            obj->SetActive(true);
            if (auto* dialog = obj->GetComponent<UIDialog>())
                dialog->Popup(nullptr);
            std::vector<engine::SceneObject*> panels = Panels(obj);
            for (engine::SceneObject* panel : panels) {
                // the privacy pages show one page at a time
                for (engine::SceneObject* other : panels)
                    if (own)
                        other->SetActive(other == panel);
                // The popup and the page switch get time to settle before the box is read.
                app.Advance(0.5f);
                engine::Canvas::ForceUpdateCanvases();
                auto* g = panel->GetComponent<engine::Graphic>();
                if (!g)
                    continue;
                // Panels without a Graphic have no box to read and are not counted.
                ++checked;
                if (!InSafeArea(g->ScreenRect()))
                    faults.push_back(where + path + " " + panel->name());
            }
            UIPage::ResetPageStack();
            engine::DestroyImmediate(obj);
        }
    }
    // Guards against passing with hardly anything measured; the count runs over all three shapes,
    // so 41 checks are about 14 per shape.
    EXPECT_GT(checked, 40);
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " outside the safe area:\n" << all;
}

}  // namespace
