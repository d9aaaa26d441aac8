#pragma once
// The on-screen side of a house ad: a full-screen card for one of the collection's games with
// a short entrance animation, its name and line, a countdown bar and label, a play button (a
// click on the advertisement) and a close button, which appears at once for a rewarded video
// and when the countdown ends for an interstitial. The network makes it from "UI/HouseAd"
// while an advertisement shows and destroys it when the advertisement closes; it reads the
// network's state every frame. It animates (the icon's bob, the countdown bar and label) only
// while the countdown runs, and then at its own frame rate, which it asks of the frame loop
// meanwhile; afterwards nothing on it moves and the loop may rest.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

class HouseAdOverlay : public Component {
public:
    Ref<SceneObject> m_card;      // animated on entry
    Ref<Image> m_icon;            // the game's picture
    Ref<Text> m_title;            // the game's name
    Ref<Text> m_tagline;          // its line
    Ref<Text> m_badge;            // "Ad"
    Ref<Text> m_countdown;        // seconds left, then the outcome
    Ref<SceneObject> m_progress;  // bar filled as the countdown runs (width follows)
    Ref<Text> m_playLabel;
    Ref<SceneObject> m_close;  // shown while the close button is offered
    float m_frameRate = 12;    // frames a second of the animation while the countdown runs

    // Texts of the overlay by key; English built-ins answer when none is set or it answers "".
    // The game points it at its own language tables.
    using TextSource = std::function<std::string(std::string_view key)>;
    static inline TextSource Texts;
    // Seconds an interstitial must stay open to earn its reward (0: it earns none, and no
    // reward time is shown). The game sets it from its own rule.
    static inline double InterstitialRewardSeconds = 0;
    static std::string TextFor(std::string_view key, std::string_view english);

    void On_ClickClose();
    void On_ClickPlay();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Whether the countdown of the advertisement on screen still runs (what animates).
    static bool CountdownRunning();
    static void Register();

private:
    void Refresh();
    void StopAnimating();
    float m_fullWidth = -1;
    bool m_played = false;  // the play button was pressed during this advertisement
    float m_age = 0;
    long m_frame = -1;         // the animation frame shown last
    bool m_animating = false;  // the frame-rate limit is ours
};

}  // namespace engine
