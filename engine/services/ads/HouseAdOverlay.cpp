/*
 * Fills in and animates the full-screen house ad while the advertisement network shows one. The
 * network owns the ad's state: each refresh polls AdNetwork::Showing() and derives the countdown
 * text, progress bar and close button from that answer, so no second clock decides when the ad may
 * close. Enabling picks the creative and its texts; each update then moves a low-rate icon
 * animation until the countdown ends, after which the frame rate limit is released. Button taps go
 * back to the network as Close and Click.
 */
#include "engine/services/ads/HouseAdOverlay.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Tweens.h"
#include "engine/services/ads/AdNetwork.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// One row of ad content. The id is matched against AdInfo::creativeId, and each key is paired with
// the English text used when no translation comes back.
struct Creative {
    const char* id;
    const char* sprite;
    const char* titleKey;
    const char* titleEnglish;
    const char* lineKey;
    const char* lineEnglish;
};

const Creative kCreatives[] = {
    {"minesweeper", "game/minesweeper", "KEY_MINESWEEPER", "Minesweeper", "KEY_HOUSEAD_MINESWEEPER",
     "Clear the field and flag every mine. Your first touch is always safe."},
    {"sudoku", "game/sudoku", "KEY_SUDOKU", "Sudoku", "KEY_HOUSEAD_SUDOKU",
     "Fill every row, column and box with 1 to 9. Five catalogues, from easy to expert."},
    {"gomoku", "game/gomoku", "KEY_GOMOKU", "Gomoku", "KEY_HOUSEAD_GOMOKU",
     "Five in a row wins. Challenge nine opponents of rising strength."},
};

// An id without a row falls back to the first entry, so callers get a valid reference even when no
// ad is showing. The rows are static, so the reference stays valid.
const Creative& CreativeOf(const std::string& id) {
    for (const Creative& c : kCreatives)
        if (id == c.id)
            return c;
    return kCreatives[0];
}

}  // namespace

// Asks the Texts hook first when one is set; an empty answer counts as untranslated and gives the
// English text.
std::string HouseAdOverlay::TextFor(std::string_view key, std::string_view english) {
    if (Texts) {
        std::string t = Texts(key);
        if (!t.empty())
            return t;
    }
    return std::string(english);
}

void HouseAdOverlay::OnEnable() {
    m_age = 0;
    // No real frame number is negative, so the first Update always draws a pose.
    m_frame = -1;
    if (SceneObject* card = m_card.get()) {
        card->transform().localScale = {0.85f, 0.85f, 1.f};
        Tweens::Scale(card, 1.f, 0.3f).SetTarget(card);
    }
    auto ad = AdNetwork::Showing();
    const Creative& c = CreativeOf(ad ? ad->info.creativeId : std::string());
    if (Image* icon = m_icon.get())
        icon->sprite = Sprite::Find(c.sprite);
    if (Text* t = m_title.get())
        t->SetText(TextFor(c.titleKey, c.titleEnglish));
    if (Text* t = m_tagline.get())
        t->SetText(TextFor(c.lineKey, c.lineEnglish));
    if (Text* t = m_badge.get())
        t->SetText(TextFor("KEY_HOUSEAD_BADGE", "Ad"));
    if (Text* t = m_playLabel.get())
        t->SetText(TextFor("KEY_HOUSEAD_PLAY", "Play now"));
    // Sets countdown, bar and close button at once, before the first Update.
    Refresh();
}

// An interstitial may have a reward time longer than its countdown. With a 5 s countdown and
// InterstitialRewardSeconds at 8, the close button appears at 5 s but this stays true until 8 s.
bool HouseAdOverlay::CountdownRunning() {
    auto ad = AdNetwork::Showing();
    if (!ad)
        return false;
    if (ad->info.format == AdFormat::Rewarded)
        return !ad->rewardGranted && ad->Remaining() > 0;
    return ad->Remaining() > 0 ||
           (InterstitialRewardSeconds > 0 && ad->elapsed < InterstitialRewardSeconds);
}

// The ad can be closed in mid-countdown, so the frame rate limit must be given back here too.
void HouseAdOverlay::OnDisable() {
    StopAnimating();
}

void HouseAdOverlay::StopAnimating() {
    // Resets the limit only if this overlay set it, so a repeated call leaves the engine's setting
    // alone.
    if (m_animating)
        Engine::SetFrameRateLimit(0);
    m_animating = false;
    // at rest: nothing on the card changes from now on
    if (Image* icon = m_icon.get())
        icon->gameObject()->transform().SetLocalEulerAngles({0, 0, 0});
}

void HouseAdOverlay::Update() {
    if (!CountdownRunning()) {
        if (m_animating)
            StopAnimating();
        Refresh();  // the last texts; unchanged frames draw nothing
        return;
    }
    const float rate = m_frameRate > 0 ? m_frameRate : 12.f;
    if (!m_animating) {
        m_animating = true;
        Engine::SetFrameRateLimit(rate);
    }
    m_age += Time::unscaledDeltaTime();
    // Turns age into a pose number: at 12 poses a second, an age of 0.30 s gives floor(3.6) = 3.
    // Updates that land on the same pose return early, without touching texts or icon.
    const long frame = static_cast<long>(std::floor(m_age * rate));
    if (frame == m_frame)
        return;
    m_frame = frame;
    // The icon bobs gently while the countdown runs, one pose a frame of the animation.
    if (Image* icon = m_icon.get()) {
        // Swings within 4 degrees either way, about 2.1 s per full swing. At rate 12, frame 6
        // gives sin(1.5) * 4, roughly 3.99 degrees.
        float a = std::sin(static_cast<float>(frame) / rate * 3.0f) * 4.0f;
        icon->gameObject()->transform().SetLocalEulerAngles({0, 0, a});
    }
    Refresh();
}

void HouseAdOverlay::Refresh() {
    auto ad = AdNetwork::Showing();
    if (!ad)
        return;
    const bool rewarded = ad->info.format == AdFormat::Rewarded;
    // Rounded up, so 4.2 s left reads as 5 and 0 appears only once the countdown is over.
    const int seconds = static_cast<int>(std::ceil(ad->Remaining()));
    if (Text* t = m_countdown.get()) {
        if (rewarded) {
            t->SetText(ad->rewardGranted
                           ? TextFor("KEY_HOUSEAD_REWARDED", "Reward granted")
                           : fmt::format("{} {}", TextFor("KEY_HOUSEAD_REWARD_IN", "Reward in"),
                                         fmt::format("{} s", seconds)));
        } else if (InterstitialRewardSeconds > 0) {
            // Closing before the reward time earns nothing: say when the reward comes.
            const double left = InterstitialRewardSeconds - ad->elapsed;
            t->SetText(left <= 0
                           ? TextFor("KEY_HOUSEAD_REWARDED", "Reward granted")
                           : fmt::format("{} {}", TextFor("KEY_HOUSEAD_REWARD_IN", "Reward in"),
                                         fmt::format("{} s", static_cast<int>(std::ceil(left)))));
        } else {
            t->SetText(ad->CanClose()
                           ? std::string()
                           : fmt::format("{} {}", TextFor("KEY_HOUSEAD_CLOSE_IN", "Close in"),
                                         fmt::format("{} s", seconds)));
        }
    }
    if (SceneObject* bar = m_progress.get()) {
        if (auto* rt = bar->GetComponent<RectTransform>()) {
            // A negative m_fullWidth means not measured yet. The width must be taken before the
            // first resize below; reading it later would scale an already shortened bar.
            if (m_fullWidth < 0)
                m_fullWidth = rt->sizeDelta().x;
            // The bar grows with elapsed time: 1.25 s of 5 s gives a quarter of the width. It
            // stops at full width, and a zero countdown counts as done instead of dividing by
            // zero.
            double done = ad->countdown > 0 ? std::min(1.0, ad->elapsed / ad->countdown) : 1.0;
            rt->SetSizeDelta({static_cast<float>(m_fullWidth * done), rt->sizeDelta().y});
        }
    }
    if (SceneObject* close = m_close.get()) {
        // Switches the object only when the state differs. Rewarded ads offer the button from the
        // start, interstitials once the countdown has run out.
        if (close->activeSelf() != ad->CanClose())
            close->SetActive(ad->CanClose());
    }
}

// The network decides whether closing is allowed; the overlay does not hide itself here.
void HouseAdOverlay::On_ClickClose() {
    AdNetwork::Close();
}
void HouseAdOverlay::On_ClickPlay() {
    // Repeated taps report one click to the network, while the label is set again each time.
    if (!m_played) {
        m_played = true;
        AdNetwork::Click();
    }
    // The game opens once the advertisement has closed; until it may close, the button says so.
    if (Text* t = m_playLabel.get())
        t->SetText(TextFor("KEY_HOUSEAD_PLAY_AFTER", "Opens after the ad"));
}

// Registers the object references, the frame rate and the two button handlers by name. Running
// state such as m_age, m_frame and m_fullWidth is left out.
void HouseAdOverlay::Register() {
    ComponentRegistry::Register<HouseAdOverlay>("HouseAdOverlay")
        .Field("m_card", &HouseAdOverlay::m_card)
        .Field("m_icon", &HouseAdOverlay::m_icon)
        .Field("m_title", &HouseAdOverlay::m_title)
        .Field("m_tagline", &HouseAdOverlay::m_tagline)
        .Field("m_badge", &HouseAdOverlay::m_badge)
        .Field("m_countdown", &HouseAdOverlay::m_countdown)
        .Field("m_progress", &HouseAdOverlay::m_progress)
        .Field("m_playLabel", &HouseAdOverlay::m_playLabel)
        .Field("m_close", &HouseAdOverlay::m_close)
        .Field("m_frameRate", &HouseAdOverlay::m_frameRate)
        .Handler("On_ClickClose", &HouseAdOverlay::On_ClickClose)
        .Handler("On_ClickPlay", &HouseAdOverlay::On_ClickPlay);
}

}  // namespace engine
