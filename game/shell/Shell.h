#pragma once

namespace Tessaro {

// Registers the shell's components (the settings, language, feedback and tips dialogs, the
// diagnostics page, the privacy and consent pages, AnalyticsManager) after the page framework
// and the economy's dialogs,
// makes the global status object run the start-up sequence when it is set up, and lets the
// advertisement manager report whether consent rules apply. Call once before loading scenes;
// again does nothing.
class Shell {
public:
    static void Install();
};

}  // namespace Tessaro
