#pragma once
// Registers the economy's components with the component registry (AnimatedNumber, FlyReward,
// ProfileAssetCount, AdDialog, GetHintsDialog, WinDialog, LoseDialog, and the engine's house-ad
// overlay) and gives the house ads their texts from the language tables. Call once after the
// page framework is installed; again does nothing.

#include <string_view>

namespace Tessaro {

class EconomyUI {
public:
    static void Install();

    // Text keys of the house ads that the language sheet does not have yet: name, id, English.
    struct HouseAdText {
        std::string_view name;
        int id;
        std::string_view english;
    };
    static const HouseAdText kHouseAdTexts[9];
};

}  // namespace Tessaro
