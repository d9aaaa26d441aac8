/*
 * Hands the advertisement settings compiled in as macros to callers, so other code need not name
 * the macros.
 */
#include "game/economy/AdBuildConfig.h"

namespace Tessaro {

std::string_view AdBuildConfig::SdkKey() {
    return TESSARO_AD_SDK_KEY;
}
std::string_view AdBuildConfig::RewardUnitId() {
    return TESSARO_AD_REWARD_UNIT_ID;
}
std::string_view AdBuildConfig::InterstitialUnitId() {
    return TESSARO_AD_INTERSTITIAL_UNIT_ID;
}

}  // namespace Tessaro
