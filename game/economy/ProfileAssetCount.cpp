/*
 * Keeps the gem, coin and energy numbers in step with the player's profile. Enabling subscribes to
 * ProfileChange and sets the numbers without counting; each later change makes them count to the
 * new values.
 */
#include "game/economy/ProfileAssetCount.h"

#include "engine/core/ComponentRegistry.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/data/DataManager.h"

namespace Tessaro {

namespace {

void AnimateTo(AnimatedNumber* number, int value) {
    if (!number)
        return;
    // Value() is the number on screen, even in mid-count: at 80 on the way from 100 to 50, a new
    // value of 90 is a rise and takes 2.0 s.
    number->Animate(value, value < number->Value() ? 1.0f : 2.0f);
}

}  // namespace

void ProfileAssetCount::RefreshDisplay() {
    const PlayerProfile& p = DataManager::Instance()->GetProfile();
    if (AnimatedNumber* n = m_gem.get())
        n->SetValue(p.gems);
    if (AnimatedNumber* n = m_coin.get())
        n->SetValue(p.coins);
    if (AnimatedNumber* n = m_energy.get())
        n->SetValue(p.energy);
}

void ProfileAssetCount::On_ProfileChange() {
    const PlayerProfile& p = DataManager::Instance()->GetProfile();
    AnimateTo(m_gem.get(), p.gems);
    AnimateTo(m_coin.get(), p.coins);
    AnimateTo(m_energy.get(), p.energy);
}

void ProfileAssetCount::OnEnable() {
    m_events.Add(EventBus::ProfileChange, this, &ProfileAssetCount::On_ProfileChange);
    // Changes made while disabled were not heard, so the profile is read afresh.
    RefreshDisplay();
}

void ProfileAssetCount::OnDisable() {
    m_events.Clear();
}

void ProfileAssetCount::OnDestroy() {
    m_events.Clear();
}

void ProfileAssetCount::RegisterComponent() {
    engine::ComponentRegistry::Register<ProfileAssetCount>("ProfileAssetCount")
        .Field("m_gem", &ProfileAssetCount::m_gem)
        .Field("m_coin", &ProfileAssetCount::m_coin)
        .Field("m_energy", &ProfileAssetCount::m_energy);
}

}  // namespace Tessaro
