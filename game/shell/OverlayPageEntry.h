#pragma once
// Gives the back key to a page that is drawn over every page (the privacy and consent pages,
// which live beside the canvas) for as long as it is enabled: the page answers the key itself
// (its own back action), and nothing on the page stack below sees it; only a page opened over
// it (drawn inside it, such as a document it shows) is closed first. The newest such page, or
// an advertisement shown over it, answers first.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/input/BackKey.h"
#include "game/foundation/ui/UIPage.h"

namespace Tessaro {

class OverlayPageEntry : public engine::Component {
public:
    std::function<void()> onBack;

    void OnEnable() override {
        Release();
        token_ = engine::BackKey::PushOverlay([this] {
            if (UIPage* top = TopPageInside()) {
                top->Close();
                return;
            }
            if (onBack)
                onBack();
        });
    }
    void OnDisable() override { Release(); }
    void OnDestroy() override { Release(); }

private:
    // The newest page opened over this one (it lies inside it). Pages opened on the canvas
    // meanwhile are drawn below this page and do not count.
    UIPage* TopPageInside() const {
        const std::vector<UIPage*> stack = UIPage::PageStack();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            for (engine::SceneObject* o = (*it)->gameObject(); o; o = o->parent())
                if (o == gameObject())
                    return *it;
        return nullptr;
    }
    void Release() {
        if (token_)
            engine::BackKey::RemoveOverlay(token_);
        token_ = 0;
    }
    int token_ = 0;
};

}  // namespace Tessaro
