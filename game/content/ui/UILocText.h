#pragma once

#include "engine/core/Component.h"
#include "game/content/enLanguage.h"
#include "game/foundation/core/EventArgs.h"
#include "game/foundation/core/Subscriptions.h"

namespace Tessaro {

// Gives the text label beside it its keyed text in the current language, replaces it at once
// when the language changes (global event 8). The label itself fits the text to its box.
class UILocText : public engine::Component {
public:
    int locID = 0;                 // used when 1 or more
    enLanguage locType = KEY_YES;  // used otherwise
    int _fontSize = 0;             // the field's font size as first found

    void SetText();
    void HandleLoctxtUpdate(int iEventID, const EventArgs* args);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void RegisterComponent();

    static constexpr int kMinFontSize = 4;

private:
    Subscriptions m_events;  // the listeners added while enabled
};

}  // namespace Tessaro
