#pragma once
// Asset bundles: optional packs of assets downloaded or shipped beside the application, in its
// streaming-assets folder. The folder's manifest "StreamingAssets" lists the bundles, one name
// a line; a bundle is the folder of that name, its assets the files in it, named in lower
// case. Without a manifest there are no bundles, which is the normal case: the game's own
// loaders read resources, not bundles.

#include <map>
#include <optional>
#include <string>

namespace Tessaro {

class AssetBundleMgr {
public:
    // Bundle types, mapped to the bundle names "ui_texture", "effect", "role", "table",
    // "sound" and "ui".
    enum Type { kUiTexture = 0, kEffect = 1, kRole = 2, kTable = 3, kSound = 4, kUi = 5 };

    // Opens the manifest and the bundles it lists, once; logs and skips a missing manifest.
    static void InitlizeAssetBundle();

    // The bundle name of a type, or "" for an unknown type.
    static std::string GetAssetBundleNameByType(int type);

    // The bytes of asset `strAsstName` (looked up in lower case) in the bundle of `type`,
    // cached after the first load; none for an empty name, an unknown type, a bundle that is
    // not open or an asset it does not hold.
    static std::optional<std::string> GetAssetObject(int type, const std::string& strAsstName);

    // The streaming-assets folder; by default "StreamingAssets" in the first resource root that
    // has one.
    static void SetStreamingAssetsPath(std::string path);
    static std::string StreamingAssetsPath();

    // Closes every bundle and forgets the caches (tests).
    static void Reset();
};

}  // namespace Tessaro
