#pragma once
// The diagnostics page ("UI/DebugPage"), opened by five taps on the settings dialog's hidden
// button: one line per service with its state, then the advertisement manager's newest log
// lines. For the developer: its lines are not localized.

#include <string>
#include <vector>

#include "game/foundation/ui/UIPage.h"

namespace Tessaro {

class DebugPage : public UIPage {
public:
    // The lines shown: services first, then "Ad log:" and the kept lines, oldest first.
    static std::vector<std::string> Lines();

    void Refresh();
    void OnEnable() override;
    static void RegisterComponent();
};

}  // namespace Tessaro
