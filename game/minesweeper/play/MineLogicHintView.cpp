/*
 * Answers a hint request by looking for a cell that logic can prove and showing it on the board
 * with the reason. The ShowHint event runs On_ShowHint, which drops the previous hint, passes the
 * controller's board to FindLogicHint, draws sprites for the proof and the target, and ends in
 * ShowSentence, which picks the text and places the panel. From then on Update compares the
 * controller's step count and game state with those of the hint and calls Clear once they no
 * longer match.
 */
#include "game/minesweeper/play/MineLogicHintView.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/content/LocManager.h"
#include "game/content/enLanguage.h"
#include "game/foundation/core/EventBus.h"
#include "game/minesweeper/play/MineGrid.h"
#include "game/minesweeper/play/MinePlayPage.h"

namespace Tessaro {
namespace {

// Drawn over the cells (their layers go up to 5) and under the board's touch area.
constexpr int kProofOrder = 6;
constexpr int kTargetOrder = 7;
// Translucent, so the numbers under it stay readable; the two frame colours are opaque, so the
// overlap of the bars at the corners does not show.
const engine::Color kProof{1.0f, 0.82f, 0.2f, 0.45f};
const engine::Color kSafe{0.0f, 0.62f, 0.45f, 1.0f};
const engine::Color kMine{0.84f, 0.19f, 0.15f, 1.0f};
// Space between the board area and the sentence, in canvas units: above the play buttons or
// under the status bar.
constexpr float kBottomOffset = 168;
// Negative because the panel then hangs from the top edge, its own top 212 units below it.
constexpr float kTopOffset = -212;

}  // namespace

int MineLogicHintView::SentenceKey(const std::optional<MineLogicHint>& hint) {
    if (!hint)
        return KEY_HINT_NO_LOGIC;
    switch (hint->rule) {
        case MineRule::Single:
            return hint->mine ? KEY_HINT_SINGLE_MINE : KEY_HINT_SINGLE_SAFE;
        case MineRule::Pair:
            return hint->mine ? KEY_HINT_PAIR_MINE : KEY_HINT_PAIR_SAFE;
        case MineRule::Region:
            return hint->mine ? KEY_HINT_REGION_MINE : KEY_HINT_REGION_SAFE;
        case MineRule::MineCount:
            return hint->mine ? KEY_HINT_COUNT_MINE : KEY_HINT_COUNT_SAFE;
    }
    // Reached only by a rule value outside the four cases.
    return KEY_HINT_NO_LOGIC;
}

void MineLogicHintView::Awake() {
    // Stays null when there is no controller; On_ShowHint and Update then return at once.
    m_grid = GetComponent<MineGrid>();
    if (!m_grid)
        engine::Log::Error("MineLogicHintView: no MineGrid beside it; logic hints are off");
}

void MineLogicHintView::OnEnable() {
    m_events.Add(EventBus::ShowHint, this, &MineLogicHintView::On_ShowHint);
}
void MineLogicHintView::OnDisable() {
    m_events.Clear();
}
void MineLogicHintView::OnDestroy() {
    m_events.Clear();
}

void MineLogicHintView::On_ShowHint() {
    if (!m_grid || !m_grid->m_minefield.GameStarted || m_grid->m_gamestate != GameState::PLAYING)
        return;
    // A second request before any move would otherwise stack its marks on the first ones.
    Clear();
    const MineMatrix& board = m_grid->m_minefield;
    // Near the controller's own hint, which is near the opened cells.
    int fx = board.Width() / 2, fy = board.Height() / 2;
    // Without a tip the middle cell is used, such as (5, 4) on a 10 by 8 board.
    if (auto tip = board.GetMineCellTips()) {
        fx = tip->x;
        fy = tip->y;
    }
    m_hint = FindLogicHint(board, fx, fy);
    // Set even when nothing was proved, so that Update also takes the "no logic" sentence away.
    m_showing = true;
    m_stepsAtHint = m_grid->m_steps;
    if (m_hint) {
        for (const Matrix::Cell& p : m_hint->proof)
            Mark(p.x, p.y, kProof, 0.04f, kProofOrder);
        const engine::Color c = m_hint->mine ? kMine : kSafe;
        // A frame of four bars around the cell, which stays visible.
        const float t = 0.14f;
        const float cw = m_grid->CellWorldSize();
        const engine::Vector3 centre = m_grid->CellXYToLocalPos(m_hint->x, m_hint->y, 0);
        engine::SceneObject* parent = m_grid->m_grid ? m_grid->m_grid.get() : gameObject();
        // Offsets and sizes are fractions of a cell. With t = 0.14 a bar's centre lies 0.43 from
        // the middle, so it covers 0.36 to 0.5 and ends flush with the cell's edge.
        const struct {
            float dx, dy, w, h;
        } bars[] = {{0, (0.5f - t / 2), 1, t},
                    {0, -(0.5f - t / 2), 1, t},
                    {(0.5f - t / 2), 0, t, 1},
                    {-(0.5f - t / 2), 0, t, 1}};
        for (const auto& b : bars) {
            engine::SceneObject* o = engine::SceneObject::Create("LogicHintFrame", parent);
            o->transform().localPosition = centre + engine::Vector3{b.dx * cw, b.dy * cw, 0};
            auto* r = o->AddComponent<engine::SpriteRenderer>();
            r->color = c;
            r->size = {b.w * cw, b.h * cw};
            r->sortingOrder = kTargetOrder;
            m_marks.emplace_back(o);
        }
    }
    ShowSentence();
}

void MineLogicHintView::Mark(int x, int y, engine::Color color, float inset, int order) {
    engine::SceneObject* parent = m_grid->m_grid ? m_grid->m_grid.get() : gameObject();
    engine::SceneObject* o = engine::SceneObject::Create("LogicHintMark", parent);
    o->transform().localPosition = m_grid->CellXYToLocalPos(x, y, 0);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    // The inset is shared by both sides: 0.04 leaves a gap of 2% of the cell at each edge.
    const float cw = m_grid->CellWorldSize() * (1.0f - inset);
    r->color = color;
    r->size = {cw, cw};
    r->radius = cw * 0.18f;
    r->sortingOrder = order;
    m_marks.emplace_back(o);
}

void MineLogicHintView::ShowSentence() {
    // Stored before the panel is looked for, so Sentence() answers even when no panel can be made.
    m_sentence = LocManager::T(SentenceKey(m_hint));
    // Made at the first hint and then reused, since Clear only hides it; a failed attempt is
    // repeated at the next hint.
    if (!m_panel) {
        MinePlayPage* page = engine::FindObjectOfType<MinePlayPage>();
        engine::SceneObject* safe = page ? page->gameObject()->FindChild("Safe") : nullptr;
        if (!safe) {
            engine::Log::Warning("MineLogicHintView: no Minesweeper page to show the reason on");
            return;
        }
        m_panel = engine::Templates::Instantiate("UI/MineLogicHint", safe);
        if (!m_panel)
            return;
    }
    m_panel->SetActive(true);
    if (auto* text = m_panel->FindChild("Text"); text)
        if (auto* t = text->GetComponent<engine::Text>())
            t->SetText(m_sentence);
    // Away from the marked cell: over the board when the cell is in its lower half.
    bool top = false;
    if (m_hint) {
        if (engine::Camera* cam = engine::Camera::main()) {
            const engine::Vector3 w = m_grid->gameObject()->transform().TransformPoint(
                m_grid->CellXYToLocalPos(m_hint->x, m_hint->y, 0));
            // Screen y grows upwards here: on a screen 1920 high, a cell at y = 500 is below 960
            // and sends the sentence to the top. With no hint it stays at the bottom.
            top = cam->WorldToScreenPoint(w).y < engine::Screen::height() * 0.5f;
        }
    }
    if (auto* rt = m_panel->GetComponent<engine::RectTransform>()) {
        // Anchors, pivot and offset are all set again each time, because the reused panel may have
        // been at the other edge.
        rt->anchorMin = {0, top ? 1.0f : 0.0f};
        rt->anchorMax = {1, top ? 1.0f : 0.0f};
        rt->pivot = {0.5f, top ? 1.0f : 0.0f};
        rt->SetAnchoredPosition({0, top ? kTopOffset : kBottomOffset});
    }
}

void MineLogicHintView::Clear() {
    for (auto& m : m_marks)
        if (m)
            engine::Object::Destroy(m.get());
    m_marks.clear();
    if (m_panel)
        m_panel->SetActive(false);
    m_hint.reset();
    m_sentence.clear();
    m_showing = false;
}

void MineLogicHintView::Update() {
    if (!m_showing || !m_grid)
        return;
    // Tested with != rather than >, so a step count that starts again from zero also ends the
    // hint.
    if (m_grid->m_steps != m_stepsAtHint || m_grid->m_gamestate != GameState::PLAYING ||
        !m_grid->m_minefield.GameStarted)
        Clear();
}

void MineLogicHintView::RegisterComponent() {
    engine::ComponentRegistry::Register<MineLogicHintView>("MineLogicHintView");
}

}  // namespace Tessaro
