/*
 * Creates pages from templates, shows and closes them, and keeps the shared stack of visible
 * pages. CreateFromPrefab returns a hidden page, which the caller fills in before Show puts it on
 * the stack and activates it; Close hides it, takes it off and may schedule its destruction. The
 * enable and disable hooks make the same stack changes, so pages switched on or off without Show
 * or Close are tracked too.
 */
#include "game/foundation/ui/UIPage.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/input/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tessaro {

namespace {

// Made on first use, together with a single reset hook that empties it, so handles do not outlive
// an engine reset.
std::vector<engine::Ref<UIPage>>& Stack() {
    static std::vector<engine::Ref<UIPage>> stack;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::Engine::AddResetHook([] { stack.clear(); });
    }
    return stack;
}

}  // namespace

UIPage* UIPage::CreateFromPrefab(std::string_view strPrefab, bool autoDestroy) {
    engine::SceneObject* container = engine::Find("Canvas/UIPages");
    if (!container) {
        engine::Log::Error(
            fmt::format("CreateFromPrefab '{}': there is no Canvas/UIPages", strPrefab));
        return nullptr;
    }
    if (!engine::Resources::Exists(strPrefab)) {
        engine::Log::Error(fmt::format("CreateFromPrefab '{}': no such template", strPrefab));
        return nullptr;
    }
    engine::SceneObject* copy = engine::Instantiate(strPrefab, container);
    if (!copy)
        return nullptr;  // the loader logged what is wrong
    UIPage* page = copy->GetComponent<UIPage>();
    if (!page) {
        engine::Log::Error(
            fmt::format("CreateFromPrefab '{}': the template has no page component", strPrefab));
        // The copy is already inside the container, so it is removed at once rather than left
        // there without a page.
        engine::DestroyImmediate(copy);
        return nullptr;
    }
    engine::RectTransform* rt = copy->GetComponent<engine::RectTransform>();
    if (!rt)
        rt = copy->AddComponent<engine::RectTransform>();
    rt->Stretch();
    copy->SetLayer("UI");
    page->m_autoDestroy = autoDestroy;
    // Kept hidden so that callers can set texts, type and callbacks before OnEnable runs.
    copy->SetActive(false);
    return page;
}

// The type name is read from the page for the log, so the destruction has to come last.
void UIPage::DiscardWrongType(UIPage* page, std::string_view path) {
    engine::Log::Error(
        fmt::format("CreateFromPrefab '{}': the page is a {}, not the type asked for", path,
                    engine::ComponentRegistry::NameOf(*page)));
    engine::DestroyImmediate(page->gameObject());
}

void UIPage::Show(UIPage* parent) {
    // Reopened while it closes: the close asked for and the destruction after it are
    // withdrawn, so what is shown now stays until it is closed again.
    CancelInvoke(&UIPage::CloseNow);
    engine::CancelDestroy(gameObject());
    m_parentPage = parent;
    // OnEnable pushes as well; the second push finds the page listed and does nothing.
    PushPage();
    gameObject()->SetActive(true);
}

void UIPage::Close() {
    gameObject()->SetActive(false);
    // Needed for a page that was already inactive; after a normal hide through OnDisable it finds
    // nothing to remove.
    PopPage();
    // The half second leaves time for Show to withdraw the destruction.
    if (m_autoDestroy)
        engine::Destroy(gameObject(), 0.5f);
}

void UIPage::SetText(const std::string& title, const std::string& text) {
    if (engine::Text* t = m_title.get())
        t->SetText(title);
    if (engine::Text* t = m_text.get())
        t->SetText(text);
}

void UIPage::BackToMain() {
    engine::SceneManager::LoadScene("Main");
}

// A page already listed keeps its place, so showing it again does not bring it to the top.
void UIPage::PushPage() {
    auto& s = Stack();
    for (const auto& p : s)
        if (p.get() == this)
            return;
    s.emplace_back(this);
}

// Also sweeps out the handles of pages destroyed in the meantime.
void UIPage::PopPage() {
    auto& s = Stack();
    s.erase(std::remove_if(s.begin(), s.end(),
                           [this](const engine::Ref<UIPage>& p) { return p.get() == this || !p; }),
            s.end());
}

void UIPage::ResetPageStack() {
    Stack().clear();
}

// Returns a separate list, so a caller can close pages while going through it without disturbing
// the iteration.
std::vector<UIPage*> UIPage::PageStack() {
    std::vector<UIPage*> out;
    for (const auto& p : Stack())
        if (UIPage* page = p.get())
            out.push_back(page);
    return out;
}

void UIPage::CloseTopPage() {
    auto& s = Stack();
    while (!s.empty() && !s.back())
        s.pop_back();  // pages destroyed while shown
    if (s.empty())
        return;
    // The call is virtual, so a dialog's own Close runs; the page leaves the stack there, not
    // here.
    s.back()->Close();
}

engine::Rect UIPage::RectTransformToScreenSpace(engine::RectTransform* transform,
                                                engine::Camera* cam, bool cutDecimals) {
    if (!transform)
        return {};
    auto corners = transform->GetWorldCorners();
    bool onCanvas = transform->gameObject()->GetComponentInParent<engine::Canvas>() != nullptr;
    engine::Vector3 a = corners[0], c = corners[2];
    // A world-space element given without a camera keeps its world coordinates.
    if (!onCanvas && cam) {
        a = cam->WorldToScreenPoint(a);
        c = cam->WorldToScreenPoint(c);
    }
    // The corners are cut, not the size: x from 10.7 to 110.9 becomes 10 to 110, so the width is
    // 100 instead of 100.2.
    if (cutDecimals) {
        a.x = std::trunc(a.x);
        a.y = std::trunc(a.y);
        c.x = std::trunc(c.x);
        c.y = std::trunc(c.y);
    }
    return engine::Rect{a.x, a.y, c.x - a.x, c.y - a.y};
}

void UIPage::OnEnable() {
    PushPage();
}

void UIPage::OnDisable() {
    PopPage();
}

void UIPage::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<UIPage>("UIPage");
    RegisterPageFields(reg);
}

}  // namespace Tessaro
