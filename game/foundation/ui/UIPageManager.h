#pragma once

#include "game/foundation/core/Singleton.h"

namespace Tessaro {

// Turns the back key (Escape, the system back button) into closing the top page. A press
// closes one page: the key is read when it goes down, not for as long as it is held, so a
// page that answers with a confirmation box does not see that box closed again at once.
class UIPageManager : public Singleton<UIPageManager> {
public:
    void Update() override;
    static void RegisterComponent();
};

}  // namespace Tessaro
