/*
 * Joins a bank of rows to a recycling list. RefreshDisplay gives the list a binder; when the list
 * calls it with a place and a cell object, RowAt turns the place into a row and ProvideData fills
 * the cell and attaches its tap listener. A tap runs through OnButtonClickCallBack to
 * OnButtonScrollIndexCallbackClick, which records the selection, updates the existing cells and
 * then calls the owner's callback.
 */
#include "game/sudoku/play/LoopScroll.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tweens.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

// The base version ignores the selection passed in the last two arguments; an override can use it
// to draw the cell as selected.
void LoopScrollCellBase::ScrollCellIndex(int idx, const std::any& content, const std::string&,
                                         const std::any&) {
    m_Content = content;
    m_IndexID = idx;
    if (m_renameCell)
        gameObject()->SetName(fmt::format("{} Cell {}", m_PrefabName, idx));
}

void LoopScrollCellBase::OnButtonClickCallBack() {
    // Runs on copies, because a listener may cause this cell to be filled again, and ProvideData
    // clears the list that would still be in use. The custom list is copied only after the first
    // group has run, so it includes changes made by that group.
    auto first = m_OnClick_InitOnStart;
    for (auto& f : first)
        if (f)
            f();
    auto custom = m_OnClick_Custom;
    for (auto& f : custom)
        if (f)
            f();
}

void LoopScrollSourceMulti::Start() {
    RefreshDisplay();
}

void LoopScrollSourceMulti::RefreshDisplay() {
    engine::RecyclingList* list = m_scroll.get();
    if (!list)
        return;
    // The binder stays with the list after this call, so it holds a Ref that it can test instead
    // of a bare pointer.
    engine::Ref<LoopScrollSourceMulti> self(this);
    list->SetBinder([self](int index, engine::SceneObject* item) {
        if (self)
            self->ProvideData(item, self->RowAt(index));
    });
    // The binder is already in place here, so cells filled from now on go through it. Without a
    // bank the list is emptied.
    list->SetCount(m_LoopListBank ? m_LoopListBank->GetListLength() : 0);
    list->Refresh();
}

void LoopScrollSourceMulti::ProvideData(engine::SceneObject* obj, int idx) {
    auto* cell = obj ? obj->GetComponent<LoopScrollCellBase>() : nullptr;
    if (!cell || !m_LoopListBank)
        return;
    LoopListBankData data = m_LoopListBank->GetLoopListBankData(idx);
    if (cell->GetPrefabName().empty() && m_scroll)
        cell->SetPrefabName(m_scroll->itemTemplate);
    // Set before ScrollCellIndex, so that an override can compare the cell's own id with the
    // selected one.
    cell->SetUniqueID(data.UniqueID);
    engine::Ref<LoopScrollSourceMulti> self(this);
    engine::Ref<LoopScrollCellBase> cellRef(cell);
    // Cell objects are reused; without clearing, a tap would also report the rows the cell showed
    // before.
    cell->m_OnClick_InitOnStart.clear();
    cell->m_OnClick_InitOnStart.push_back([self, cellRef, idx] {
        if (self && cellRef)
            self->OnButtonScrollIndexCallbackClick(nullptr, idx, cellRef->GetContent(),
                                                   cellRef->GetUniqueID());
    });
    cell->ScrollCellIndex(idx, data.Content, m_ClickUniqueID, m_ClickObject);
}

void LoopScrollSourceMulti::OnButtonScrollIndexCallbackClick(LoopScrollCellBase*, int index,
                                                             const std::any& content,
                                                             const std::string& ClickUniqueID) {
    // Stored before anything is notified: cells filled later, when they scroll into view, get the
    // selection from these fields through ProvideData.
    m_ClickUniqueID = ClickUniqueID;
    m_ClickObject = content;
    if (m_scroll)
        for (auto* cell : m_scroll->gameObject()->GetComponentsInChildren<LoopScrollCellBase>())
            cell->RefreshUI(ClickUniqueID, content);
    if (m_onClick)
        m_onClick(index, content, ClickUniqueID);
}

int LoopScrollSourceMulti::RowAt(int place) const {
    engine::RecyclingList* list = m_scroll.get();
    if (!m_mirrorLines || !list || place < 0)
        return place;
    // At least one column, which also keeps the divisions below from dividing by zero.
    const int cols = std::max(1, list->columns);
    const int full = (list->count() / cols) * cols;  // places in full lines
    if (place >= full)
        return place;
    return (place / cols) * cols + (cols - 1 - place % cols);
}

LoopScrollCellBase* LoopScrollSourceMulti::GetScrollIndexCallbackByIndex(int idx) const {
    engine::SceneObject* obj = m_scroll ? m_scroll->ItemFor(RowAt(idx)) : nullptr;
    return obj ? obj->GetComponent<LoopScrollCellBase>() : nullptr;
}

// The view position that shows row idx's line of cells at the bottom of the view, with the
// rows before it (the later levels) above: the target row and those just above it are in view.
engine::Vector2 LoopScrollSourceMulti::PositionFor(int idx) const {
    engine::RecyclingList* list = m_scroll.get();
    engine::ScrollRect* scroll = list ? list->GetComponent<engine::ScrollRect>() : nullptr;
    auto* view = list ? list->GetComponent<engine::RectTransform>() : nullptr;
    if (!scroll || !view)
        return {};
    // Mirroring needs no care here, since it moves a row only within its own line.
    const int cols = std::max(1, list->columns);
    const float row = list->itemSize.y + list->itemSpacing.y;
    const float bottom = list->paddingTop + static_cast<float>(idx / cols + 1) * row;
    const engine::Vector2 max = scroll->MaxPosition();
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // requires. Rows near the start give a negative position and stop at 0.
    return {0, std::clamp(bottom - view->rect().height, 0.0f, std::max(0.0f, max.y))};
}

void LoopScrollSourceMulti::ScrollToCell(int idx, float seconds) {
    engine::RecyclingList* list = m_scroll.get();
    engine::ScrollRect* scroll = list ? list->GetComponent<engine::ScrollRect>() : nullptr;
    if (!list || !scroll)
        return;
    // A scroll still running would go on setting its own positions over the new one. Kill finds it
    // by the target set at the end of this method.
    engine::Tweens::Kill(scroll);
    const engine::Vector2 to = PositionFor(idx);
    if (seconds <= 0) {
        scroll->SetPosition(to);
        list->Refresh();
        return;
    }
    // The animation outlives this call, so both functions test the Ref at each step. The end
    // position is worked out once, at the start.
    engine::Ref<engine::ScrollRect> ref(scroll);
    engine::Tweens::To([ref] { return ref ? ref->position() : engine::Vector2{}; },
                       [ref](engine::Vector2 p) {
                           if (ref)
                               ref->SetPosition(p);
                       },
                       to, seconds)
        .SetTarget(scroll);
}

void LoopScrollSourceMulti::RegisterComponent() {
    engine::ComponentRegistry::Register<LoopScrollSourceMulti>("LoopScrollSourceMulti")
        .Field("m_scroll", &LoopScrollSourceMulti::m_scroll)
        .Field("m_LoopListBank", &LoopScrollSourceMulti::m_LoopListBank)
        .Field("m_mirrorLines", &LoopScrollSourceMulti::m_mirrorLines);
}
