#pragma once

#include "game/foundation/core/EventArgs.h"
#include "game/foundation/core/Singleton.h"
#include "game/foundation/core/Subscriptions.h"

namespace Tessaro {

// Turns the back key (Escape, the system back button) into closing the top page, unless an
// overlay over every page (an advertisement) takes it first (engine::BackKey). A press
// closes one page: the key is read when it goes down, not for as long as it is held, so a
// page that answers with a confirmation box does not see that box closed again at once.
// It also keeps the text engine's language (regional CJK faces, line breaking) in step with the
// language shown, for texts that pages set themselves.
class UIPageManager : public Singleton<UIPageManager> {
public:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void HandleLanguageChange(int iEventID, const EventArgs* args);
    static void RegisterComponent();

    // Keeps the text engine's language with the game's, at start and on every language
    // change (set by the localization layer; none: nothing to do).
    static inline void (*s_languageSync)() = nullptr;

private:
    Subscriptions m_events;  // the listeners added while enabled
};

}  // namespace Tessaro
