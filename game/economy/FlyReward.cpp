/*
 * Animate caps the count and starts StepFly, which launches one icon per interval and leaves each
 * to its own tween and destroy timer, so about three are alive at a time.
 */
#include "game/economy/FlyReward.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Tweens.h"
#include "game/foundation/settings/AudioManager.h"

namespace Tessaro {

int FlyReward::IconCount(int n, float duration) {
    // For 1 s the cap is 10, so n = 500 gives 10 icons and n = 3 gives 3.
    int cap = static_cast<int>(duration / kIntervalSeconds);
    return std::max(0, std::min(n, cap));
}

void FlyReward::Animate(int n, float duration) {
    m_n = IconCount(n, duration);
    if (m_n <= 0)
        return;
    StartRoutine(StepFly());
}

engine::Routine FlyReward::StepFly() {
    for (int i = 0; i < m_n; ++i) {
        // Read anew for each icon, because an anchor may vanish during the wait; the flight then
        // ends.
        engine::SceneObject* from = m_from.get();
        engine::SceneObject* to = m_to.get();
        if (!from || !to) {
            engine::Log::Error("FlyReward: the anchors are not set");
            co_return;
        }
        engine::SceneObject* icon = engine::Instantiate(m_prefab, from);
        if (!icon)
            co_return;  // logged by the template loader
        ++m_made;
        icon->transform().SetPosition(from->transform().position());
        icon->SetActive(true);
        // The target is sampled at launch, so moving m_to affects later icons only.
        engine::Tweens::Move(icon, to->transform().position(), kMoveSeconds);
        // kLifeSeconds must exceed kMoveSeconds, or icons vanish before arriving.
        engine::Destroy(icon, kLifeSeconds);
        if (!m_sfx.empty() && AudioManager::NotNull())
            AudioManager::Instance()->PlaySfx(m_sfx);
        co_await engine::WaitSeconds(kIntervalSeconds);
    }
}

void FlyReward::RegisterComponent() {
    engine::ComponentRegistry::Register<FlyReward>("FlyReward")
        .Field("m_prefab", &FlyReward::m_prefab)
        .Field("m_sfx", &FlyReward::m_sfx)
        .Field("m_from", &FlyReward::m_from)
        .Field("m_to", &FlyReward::m_to);
}

}  // namespace Tessaro
