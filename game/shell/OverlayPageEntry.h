#pragma once
// Puts a page that is not a UIPage (the privacy and consent pages, which live beside the
// canvas) on the page stack while it is visible, so the back key acts on it first: the page
// stack's Close of the entry runs the page's own back action.

#include <functional>

#include "game/foundation/ui/UIPage.h"

namespace Tessaro {

class OverlayPageEntry : public UIPage {
public:
    std::function<void()> onBack;
    void Close() override {
        if (onBack)
            onBack();
        else
            UIPage::Close();
    }
};

}  // namespace Tessaro
