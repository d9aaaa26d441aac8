#pragma once

#include <map>
#include <string>

#include "engine/ui/Sprite.h"
#include "game/foundation/core/Singleton.h"

namespace Tessaro {

// Pictures by name ("ui/coin" is the resource "Sprite/ui/coin"), loaded once and cached; a
// missing picture is logged once ("sprite not found: " + name) and cached as none.
class SpriteManager : public Singleton<SpriteManager> {
public:
    engine::Sprite GetSprite(const std::string& name);
    // "mineplay/lei" for -1 (a mine), "mineplay/1" ... "mineplay/8" for 1 to 8, none otherwise.
    engine::Sprite GetNumberSprite(int number);

    static void RegisterComponent();

private:
    std::map<std::string, engine::Sprite> m_cache;
};

}  // namespace Tessaro
