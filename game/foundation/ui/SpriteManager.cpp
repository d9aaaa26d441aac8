/*
 * Finds pictures through a name-keyed map and asks the engine on a miss, storing even an empty
 * answer so that the search and its warning are not repeated. GetNumberSprite turns a number into
 * a name and uses the same cache.
 */
#include "game/foundation/ui/SpriteManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace Tessaro {

engine::Sprite SpriteManager::GetSprite(const std::string& name) {
    if (auto it = m_cache.find(name); it != m_cache.end())
        return it->second;
    engine::Sprite s = engine::Sprite::Find(name);
    if (!s)
        engine::Log::Warning("sprite not found: " + name);
    m_cache[name] = s;
    return s;
}

engine::Sprite SpriteManager::GetNumberSprite(int number) {
    if (number == -1)
        return GetSprite("mineplay/lei");
    if (number >= 1 && number <= 8)
        return GetSprite("mineplay/" + std::to_string(number));
    // Reached for 0, for 9 and above and for numbers below -1, without a lookup or a warning.
    return {};
}

void SpriteManager::RegisterComponent() {
    engine::ComponentRegistry::Register<SpriteManager>("SpriteManager");
}

}  // namespace Tessaro
