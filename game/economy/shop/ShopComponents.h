#pragma once

namespace Tessaro {

// Makes the shop page, its groups and items known to scenes and templates. Call once after
// FoundationUI::Install.
class ShopComponents {
public:
    static void Register();
};

}  // namespace Tessaro
