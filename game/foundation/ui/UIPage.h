#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/ui/InheritedField.h"
#include "engine/ui/Text.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Tessaro {

// Base of every page and dialog. Pages are made from templates ("UI/" + name) inside the
// container "Canvas/UIPages"; a page pushes itself on the shared stack when it becomes visible
// and pops itself when it is hidden, so the stack lists the visible pages and dialogs, the most
// recent last. The stack holds handles only: closing a page never destroys those below it.
class UIPage : public engine::Component {
public:
    engine::Ref<engine::Text> m_title;  // optional
    engine::Ref<engine::Text> m_text;   // optional
    engine::Ref<UIPage> m_parentPage;   // the page this one was shown over
    bool m_autoDestroy = false;         // destroyed 0.5 s after Close()

    // A copy of the template at strPrefab inside "Canvas/UIPages", stretched over it, hidden
    // until Show or Popup; none (and a log line) when the template is missing or has no page,
    // or when the container does not exist (nothing is made then).
    static UIPage* CreateFromPrefab(std::string_view strPrefab, bool autoDestroy);
    // The same, typed: none also when the copy's page is not a T (the copy is destroyed).
    template <class T>
    static T* CreateFromPrefab(std::string_view strPrefab, bool autoDestroy) {
        UIPage* page = CreateFromPrefab(strPrefab, autoDestroy);
        T* typed = dynamic_cast<T*>(page);
        if (page && !typed)
            DiscardWrongType(page, strPrefab);
        return typed;
    }

    void Show(UIPage* parent = nullptr);
    virtual void Close();
    void SetText(const std::string& title, const std::string& text);
    void SetAutoDestroy(bool onoff) { m_autoDestroy = onoff; }
    void BackToMain();
    void PushPage();
    void PopPage();
    static void ResetPageStack();
    static void CloseTopPage();
    // The open pages, oldest first (pages destroyed meanwhile are left out).
    static std::vector<UIPage*> PageStack();

    // The screen rectangle (pixels, origin bottom-left) of an interface rectangle, from its
    // first world corner (bottom-left) to its third (top-right); with cutDecimals the corners
    // are cut to whole pixels toward zero. Interface world space is already screen pixels, so
    // the camera is used only for world-space elements (those without a canvas above them).
    static engine::Rect RectTransformToScreenSpace(engine::RectTransform* transform,
                                                   engine::Camera* cam, bool cutDecimals);

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterComponent();
    template <class T>
    static void RegisterPageFields(engine::ComponentRegistry::Registration<T>& reg) {
        engine::InheritedField(reg, "m_title", &UIPage::m_title);
        engine::InheritedField(reg, "m_text", &UIPage::m_text);
        engine::InheritedField(reg, "m_autoDestroy", &UIPage::m_autoDestroy);
        reg.Handler("Close", static_cast<void (T::*)()>(&T::Close))
            .Handler("BackToMain", static_cast<void (T::*)()>(&T::BackToMain));
    }

protected:
    // The deferred close of the close buttons and of Dismiss; showing the page again withdraws
    // it, so a page reopened while it closes stays open.
    void CloseNow() { Close(); }

private:
    static void DiscardWrongType(UIPage* page, std::string_view path);
    void DestroySelf();
};

}  // namespace Tessaro
