/*
 * Registers the economy's components once and connects the house-ad overlay to the game's texts
 * and reward time. The overlay passes a key to LookUpHouseAdText, which maps it to a text id and
 * asks the language manager for that id.
 */
#include "game/economy/EconomyUI.h"

#include <string>

#include "engine/services/ads/HouseAdOverlay.h"
#include "game/content/LocManager.h"
#include "game/economy/AdDialog.h"
#include "game/economy/AdManager.h"
#include "game/economy/AnimatedNumber.h"
#include "game/economy/FlyReward.h"
#include "game/economy/GetHintsDialog.h"
#include "game/economy/LoseDialog.h"
#include "game/economy/ProfileAssetCount.h"
#include "game/economy/WinDialog.h"
#include "game/content/ui/ContentUI.h"

namespace Tessaro {

// The lookup reads only name and id from a row. Another row needs the array size raised here and
// in the header.
const EconomyUI::HouseAdText EconomyUI::kHouseAdTexts[9] = {
    {"KEY_HOUSEAD_MINESWEEPER", 5001,
     "Clear the field and flag every mine. Your first touch is always safe."},
    {"KEY_HOUSEAD_SUDOKU", 5002,
     "Fill every row, column and box with 1 to 9. Five catalogues, from easy to expert."},
    {"KEY_HOUSEAD_GOMOKU", 5003,
     "Five in a row wins. Challenge nine opponents of rising strength."},
    {"KEY_HOUSEAD_BADGE", 5004, "Ad"},
    {"KEY_HOUSEAD_PLAY", 5005, "Play now"},
    {"KEY_HOUSEAD_REWARD_IN", 5006, "Reward in"},
    {"KEY_HOUSEAD_REWARDED", 5007, "Reward granted"},
    {"KEY_HOUSEAD_CLOSE_IN", 5008, "Close in"},
    {"KEY_HOUSEAD_PLAY_AFTER", 6406, "Opens after the ad"},
};

namespace {

// The house ads' text of `key` in the current language; "" lets the overlay use its English.
std::string LookUpHouseAdText(std::string_view key) {
    // 0 stands for "no key matched", so it cannot serve as a text id.
    int id = 0;
    if (key == "KEY_MINESWEEPER")
        id = KEY_MINESWEEPER;
    if (key == "KEY_SUDOKU")
        id = KEY_SUDOKU;
    if (key == "KEY_GOMOKU")
        id = KEY_GOMOKU;
    for (const auto& t : EconomyUI::kHouseAdTexts)
        if (key == t.name)
            id = t.id;
    if (id == 0)
        return {};
    // Looking up an ad text must not bring the language manager into being; until it exists the
    // result is empty.
    LocManager* loc = LocManager::GetInstanceWithoutCreate();
    if (!loc)
        return {};
    return loc->GetText(id).value_or("");
}

}  // namespace

void EconomyUI::Install() {
    static bool installed = false;
    if (installed)
        return;
    // Set before the calls below, so an Install reached from within them returns at once.
    installed = true;
    ContentUI::Install();
    AnimatedNumber::RegisterComponent();
    FlyReward::RegisterComponent();
    ProfileAssetCount::RegisterComponent();
    AdDialog::RegisterComponent();
    GetHintsDialog::RegisterComponent();
    WinDialog::RegisterComponent();
    LoseDialog::RegisterComponent();
    engine::HouseAdOverlay::Register();
    engine::HouseAdOverlay::Texts = LookUpHouseAdText;
    // An interstitial earns its reward when it has been open this long.
    engine::HouseAdOverlay::InterstitialRewardSeconds = AdManager::kWatchedSeconds;
}

}  // namespace Tessaro
