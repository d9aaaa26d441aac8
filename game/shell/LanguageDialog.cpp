/*
 * Fills the dialog with a button for each language on offer and switches the game to the one
 * chosen. Start makes the buttons and OnDestroy removes them. A click travels from LanguageButton
 * to On_ClickButton with an index, which is looked up in m_langList; this works because m_btns and
 * m_langList are filled and cleared together, in the same order.
 */
#include "game/shell/LanguageDialog.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/LocManager.h"
#include "game/shell/LanguageButton.h"

namespace Tessaro {

namespace {

// The language in use stands out: a filled button with white text.
constexpr engine::Color kChosenFace{0.f, 0.447f, 0.698f, 1.f};
constexpr engine::Color kChosenText{1.f, 1.f, 1.f, 1.f};

// A long language name gets a smaller font until it fits its button (not below 12).
void FitWidth(engine::Text& text) {
    auto* rt = text.gameObject()->GetComponent<engine::RectTransform>();
    if (!rt) return;
    // The layout must be up to date before the width is read, or the text would be fitted to an
    // old size.
    rt->EnsureLayout();
    const float width = rt->rect().width;
    while (text.fontSize() > 12 && text.preferredWidth() > width) text.SetFontSize(text.fontSize() - 1);
}

}  // namespace

void LanguageDialog::Start() { CreateButtons(); }

void LanguageDialog::OnDestroy() { DestroyButtons(); }

// Both lists must be empty on entry: n starts at 0 and has to match each language's position in
// m_langList.
void LanguageDialog::CreateButtons() {
    LocManager* loc = LocManager::Instance();
    if (!loc || !m_btnContainer) return;
    const int current = loc->GetLanguage();
    int n = 0;
    // GetAllLanguageList already leaves out languages whose mEnabled is 0 or below.
    for (const auto& item : loc->GetAllLanguageList()) {
        // A skipped language does not advance n, so it leaves no hole in the grid or the indexes.
        if (!item || item->menabled() <= 0) continue;
        engine::SceneObject* obj = engine::Instantiate(m_btnPrefab, m_btnContainer.get());
        if (!obj) {
            engine::Log::Error(fmt::format("LanguageDialog: cannot make a button from '{}'", m_btnPrefab));
            return;
        }
        // Added only once the button object exists, so a failed prefab leaves no language without
        // a button.
        m_langList.push_back(item);
        // Button 3 stands at x = 220 * 1 - 110 = 110 and y = -100 * (3 / 2) = -100, the right
        // column of the second row.
        const engine::Vector3 pos{ButtonX(n), ButtonY(n), 0.f};
        if (auto* rt = obj->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({pos.x, pos.y});
        obj->transform().localPosition = pos;
        obj->SetActive(true);
        LanguageButton* button = obj->GetComponent<LanguageButton>();
        // A prefab without the component still gives a working target for the index and the
        // dialog.
        if (!button) button = obj->AddComponent<LanguageButton>();
        button->m_dialog = this;
        button->m_index = n;
        if (engine::SceneObject* label = obj->FindChild("Text"))
            if (auto* text = label->GetComponent<engine::Text>()) {
                text->SetText(item->mlanguagedes());
                FitWidth(*text);
                if (item->mid() == current) text->color = kChosenText;
            }
        if (item->mid() == current)
            if (auto* face = obj->GetComponent<engine::Image>()) face->color = kChosenFace;
        m_btns.emplace_back(button);
        ++n;
    }
}

void LanguageDialog::DestroyButtons() {
    // A reference may already be empty when its button was destroyed some other way, hence the
    // test.
    for (auto& b : m_btns)
        if (LanguageButton* button = b.get()) engine::Destroy(button->gameObject());
    m_btns.clear();
    m_langList.clear();
}

void LanguageDialog::On_ClickButton(int index) {
    if (index < 0 || index >= static_cast<int>(m_langList.size())) return;
    LocManager* loc = LocManager::Instance();
    if (!loc) return;
    // The old language must be read before SetLanguage replaces it, because the announcement
    // carries both.
    const int old = loc->GetLanguage();
    const int id = m_langList[static_cast<std::size_t>(index)]->mid();
    loc->SetLanguage(id);
    loc->LanguageConfigChange(old, id);
    On_ClickX();
}

void LanguageDialog::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<LanguageDialog>("LanguageDialog");
    RegisterDialogFields(reg);
    reg.Field("m_btnPrefab", &LanguageDialog::m_btnPrefab)
        .Field("m_btnContainer", &LanguageDialog::m_btnContainer)
        .Handler("CreateButtons", &LanguageDialog::CreateButtons);
}

}  // namespace Tessaro
