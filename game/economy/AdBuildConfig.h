#pragma once
// Build settings of the advertisement network: the SDK key (86 characters of letters, digits,
// "-" and "_") and the unit ids of the rewarded video and the interstitial (16 lower-case
// hexadecimal digits each). Set with the CMake cache variables TESSARO_AD_SDK_KEY,
// TESSARO_AD_REWARD_UNIT_ID and TESSARO_AD_INTERSTITIAL_UNIT_ID.

#include <string_view>

namespace Tessaro {

struct AdBuildConfig {
    static std::string_view SdkKey();
    static std::string_view RewardUnitId();
    static std::string_view InterstitialUnitId();
};

}  // namespace Tessaro
