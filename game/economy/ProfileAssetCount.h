#pragma once
// The gem, coin and energy counters of a page header. While visible it follows ProfileChange:
// each present number counts to the profile's value, over 1.0 s when it falls and 2.0 s when
// it rises. Each time it becomes visible it shows the current values at once.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/AnimatedNumber.h"
#include "game/foundation/core/Subscriptions.h"

namespace Tessaro {

class ProfileAssetCount : public engine::Component {
public:
    // Any of them may be absent; an absent one is skipped.
    engine::Ref<AnimatedNumber> m_gem;
    engine::Ref<AnimatedNumber> m_coin;
    engine::Ref<AnimatedNumber> m_energy;

    void RefreshDisplay();
    void On_ProfileChange();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void RegisterComponent();

private:
    Subscriptions m_events;  // the listeners added while enabled
};

}  // namespace Tessaro
