// AnimatedNumber's ticks, FlyReward's cap and the button row of the result dialogs.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/AnimatedNumber.h"
#include "game/economy/DialogButtons.h"
#include "game/economy/FlyReward.h"
#include "tests/support/EngineTest.h"

namespace {

using Tessaro::AnimatedNumber;

// Puts a Text and an AnimatedNumber on the same object, without linking them: the number has to
// find the label itself. Frames are stepped by hand, so each change of the text can be seen.
class AnimatedNumberTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        auto* obj = engine::SceneObject::Create("Number");
        label = obj->AddComponent<engine::Text>();
        number = obj->AddComponent<AnimatedNumber>();
    }
    // The texts shown, one entry per change, over `seconds` of frames.
    std::vector<std::string> Record(float seconds) {
        std::vector<std::string> shown;
        // Animate shows its first tick at once, before a frame has run, so that text has to be
        // picked up here or it would be missing from the record.
        if (!label->text().empty())
            shown.push_back(label->text());
        for (float t = 0; t < seconds; t += app.FrameSeconds()) {
            app.Frame();
            // Several frames pass between two ticks; comparing with the last entry keeps one entry
            // per change.
            if (shown.empty() || shown.back() != label->text())
                shown.push_back(label->text());
        }
        return shown;
    }
    engine::Text* label = nullptr;
    AnimatedNumber* number = nullptr;
};

TEST_F(AnimatedNumberTest, TicksFollowTheTruncatedStep) {
    struct Case {
        int from, to;
        float duration;
        std::vector<std::string> shown;
    };
    std::vector<std::string> thousand;
    for (int v = 50; v <= 1000; v += 50)
        thousand.push_back(std::to_string(v));
    // A tick lasts 0.1 s. From 0 to 5 in 2 s gives 20 ticks and a step of 5 / 20 = 0.25, which
    // truncates to 0 and is raised to 1, so the target is reached after five ticks. From 0 to 7 in
    // 0.05 s the step of 14 overshoots and is held at 7.
    for (const Case& c : {Case{0, 5, 2.0f, {"1", "2", "3", "4", "5"}},
                          Case{10, 3, 1.0f, {"9", "8", "7", "6", "5", "4", "3"}},
                          Case{0, 1000, 2.0f, thousand}, Case{0, 7, 0.05f, {"7"}}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        number->SetValue(c.from);
        // Clears whatever SetValue showed, so that the record starts with the first tick and not
        // with the starting number.
        label->SetText("");
        number->Animate(c.to, c.duration);
        EXPECT_EQ(Record(2.5f), c.shown);
        EXPECT_EQ(number->Value(), c.to);
        EXPECT_EQ(number->m_step, 0);
    }
}

TEST_F(AnimatedNumberTest, PlanInSinglePrecision) {
    struct Case {
        int from, to;
        float duration;
        int ticks, step;
    };
    // Ticks and step are truncated separately. For 99 in 2 s, 99 / 20 = 4.95 gives step 4. For 3
    // in 0.05 s, the half tick counts as 0 ticks, yet the step is still taken from the unrounded
    // 0.5: 3 / 0.5 = 6. A step that truncates to 0 becomes 1 or -1 towards the target, unless both
    // numbers are equal. A duration of 0 gives 0 ticks and step 1.
    for (Case c : {Case{0, 99, 2.0f, 20, 4}, Case{0, 1000, 2.0f, 20, 50}, Case{0, 5, 2.0f, 20, 1},
                   Case{10, 3, 1.0f, 10, -1}, Case{100, 40, 1.0f, 10, -6}, Case{0, 3, 0.05f, 0, 6},
                   Case{5, 5, 2.0f, 20, 0}, Case{0, 9, 0.0f, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        auto plan = AnimatedNumber::PlanFor(c.from, c.to, c.duration);
        EXPECT_EQ(plan.ticks, c.ticks);
        EXPECT_EQ(plan.step, c.step);
    }
}

TEST_F(AnimatedNumberTest, SameNumberChangesNothing) {
    number->SetValue(42);
    // A text that no number could produce reveals any write to the label.
    label->SetText("shown elsewhere");
    number->Animate(42, 2.0f);
    app.Advance(0.5f);
    EXPECT_EQ(label->text(), "shown elsewhere");
}

TEST_F(AnimatedNumberTest, SecondAnimationTakesOverTheTarget) {
    number->SetValue(0);
    number->Animate(100, 2.0f);
    // At 5 per tick the first run is already past 10 here, so the second has to bring the number
    // back down and the first must not carry on to 100.
    app.Advance(0.55f);
    number->Animate(10, 1.0f);
    app.Advance(2.5f);
    EXPECT_EQ(label->text(), "10");
}

TEST_F(AnimatedNumberTest, FindsItsOwnLabel) {
    EXPECT_FALSE(number->m_text);
    number->Animate(3, 1.0f);
    EXPECT_EQ(number->m_text.get(), label);
    // Read without running a frame: the first tick happens inside Animate.
    EXPECT_EQ(label->text(), "1");
}

TEST(FlyRewardTest, DurationCapsTheIcons) {
    // Ten icons per second of duration are allowed, so 2 s caps 200 at 20 while 3 stays 3. For
    // 0.05 s the cap of 0.5 truncates to none, and a negative amount also gives none.
    EXPECT_EQ(Tessaro::FlyReward::IconCount(200, 2.0f), 20);
    EXPECT_EQ(Tessaro::FlyReward::IconCount(3, 2.0f), 3);
    EXPECT_EQ(Tessaro::FlyReward::IconCount(99, 2.0f), 20);
    EXPECT_EQ(Tessaro::FlyReward::IconCount(0, 2.0f), 0);
    EXPECT_EQ(Tessaro::FlyReward::IconCount(-4, 2.0f), 0);
    EXPECT_EQ(Tessaro::FlyReward::IconCount(5, 0.05f), 0);
}

class DialogButtonsTest : public testing_support::EngineTest {};

TEST_F(DialogButtonsTest, VisibleButtonsStandCentred) {
    struct Case {
        std::vector<bool> visible;
        std::vector<float> xs;  // of the visible ones
    };
    // Neighbours stand 180 apart around 0: two buttons at -90 and 90, three at -180, 0 and 180.
    // Hidden ones leave no gap, as the last case shows.
    for (const Case& c : {Case{{true, false, false, false, false}, {0}},
                          Case{{true, true, false, false, false}, {-90, 90}},
                          Case{{false, false, true, true, true}, {-180, 0, 180}},
                          Case{{false, true, false, true, false}, {-90, 90}}}) {
        engine::SceneObject* row = engine::SceneObject::Create("Row");
        std::vector<engine::SceneObject*> buttons;
        for (int i = 0; i < 5; ++i) {
            auto* b = engine::SceneObject::Create("B" + std::to_string(i), row);
            auto* rt = b->AddComponent<engine::RectTransform>();
            // Starts each button far off at 999 and at its own height, 40 to 44, so a button that
            // Arrange fails to place or level stands out.
            rt->SetAnchoredPosition({999.f, 40.f + i});
            b->SetActive(c.visible[i]);
            buttons.push_back(b);
        }
        EXPECT_EQ(Tessaro::DialogButtons::Arrange(buttons), static_cast<int>(c.xs.size()));
        std::vector<float> xs, ys;
        for (auto* b : buttons) {
            if (!b->activeSelf())
                continue;
            auto p = b->GetComponent<engine::RectTransform>()->anchoredPosition();
            xs.push_back(p.x);
            ys.push_back(p.y);
        }
        EXPECT_EQ(xs, c.xs);
        for (float y : ys)
            EXPECT_FLOAT_EQ(y, ys.front()) << "all at the height of the first visible one";
        // Removes the row with its buttons at once, before the next case builds another of the
        // same name.
        engine::DestroyImmediate(row);
    }
}

}  // namespace
