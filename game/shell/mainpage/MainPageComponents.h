#pragma once

namespace Tessaro {

// Makes the main page, the calendar dialog, its day cells and its day dialog known to scenes
// and templates. Call once after FoundationUI::Install; again does nothing harmful.
class MainPageComponents {
public:
    static void Register();
};

}  // namespace Tessaro
