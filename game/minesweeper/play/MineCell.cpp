/*
 * Draws one board cell by switching a stack of optional pictures on and off. Reset gives the plain
 * covered look. ShowContent uncovers the cell, and Trigger and Explode build on it, differing only
 * in the tint of the base, while Tips and Mark put the cover back with or without a marker on it.
 * Flash tints the cover and leaves a delayed Unflash to undo it; Reset and ShowContent cancel that
 * call. Pictures are reached through a null check, so an incomplete template draws what it has.
 */
#include "game/minesweeper/play/MineCell.h"

#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Tessaro {

namespace {

const engine::Color kPlain{1, 1, 1, 1};
const engine::Color kExploded{1, 0.2f, 0.2f, 1};
// The flash of an action that changed nothing: the cover lit amber, still plainly a cover.
const engine::Color kFlashTint{1, 0.78f, 0.35f, 1};

// "mineplay/1" ... "mineplay/8", "mineplay/lei"; a missing picture is logged once.
engine::Sprite ContentSprite(int number) {
    // Any negative number picks the mine picture; 3 gives "mineplay/3".
    const std::string name = number < 0 ? "mineplay/lei" : fmt::format("mineplay/{}", number);
    engine::Sprite s = engine::Sprite::Find(name);
    if (!s) {
        static std::set<std::string> logged;
        if (logged.insert(name).second)
            engine::Log::Warning(fmt::format("MineCell: no picture {}", name));
    }
    return s;
}

}  // namespace

bool MineCell::Shown(const Picture& p) {
    return p && p->enabled();
}

void MineCell::Show(const Picture& p, bool on) {
    if (p)
        p->SetEnabled(on);
}

void MineCell::Reset() {
    CancelInvoke(&MineCell::Unflash);
    m_covered = true;
    Show(m_bottom, true);
    if (m_bottom)
        m_bottom->color = kPlain;
    Show(m_cover, true);
    if (m_cover)
        m_cover->color = kPlain;
    Show(m_content, false);
    Show(m_flag, false);
    Show(m_tips, false);
    Show(m_x, false);
    // Markers stay upright: against the board's turn when asked, otherwise unrotated.
    float turn = 0;
    // A parent turned by 90 degrees gives the markers a local turn of -90, which cancels it.
    if (m_antiRotation && gameObject()->parent())
        turn = -gameObject()->parent()->transform().eulerAngles().z;
    // A picture on the cell's own object is passed over, because turning it would turn the whole
    // cell with it.
    for (const Picture* p : {&m_content, &m_flag, &m_tips, &m_x}) {
        if (*p && (*p)->gameObject() != gameObject())
            (*p)->gameObject()->transform().SetLocalEulerAngles({0, 0, turn});
    }
}

void MineCell::ShowContent(int number) {
    CancelInvoke(&MineCell::Unflash);
    m_covered = false;
    m_number = number;
    Show(m_cover, false);
    Show(m_tips, false);
    Show(m_flag, false);
    Show(m_x, false);
    if (!m_content)
        return;
    if (number == 0) {
        Show(m_content, false);
        return;
    }
    m_content->sprite = ContentSprite(number);
    Show(m_content, true);
}

// Leaves the number, the cross and the cover's tint as they are, and so does Mark; a cell that may
// show any of them needs Reset first, as UpdateGrid does.
void MineCell::Tips() {
    m_covered = true;
    Show(m_cover, true);
    Show(m_tips, true);
    Show(m_flag, false);
}

void MineCell::Mark(bool mark) {
    m_covered = true;
    Show(m_cover, true);
    Show(m_tips, false);
    Show(m_flag, mark);
}

void MineCell::Trigger() {
    ShowContent(-1);
    Show(m_bottom, true);
    if (m_bottom)
        m_bottom->color = kPlain;
}

void MineCell::Explode() {
    ShowContent(-1);
    Show(m_bottom, true);
    if (m_bottom)
        m_bottom->color = kExploded;
}

void MineCell::Wrong() {
    Show(m_x, true);
}

void MineCell::Flash() {
    // The cover stays: lifting it would show the cell as if opened.
    if (!m_covered || !m_cover)
        return;
    m_cover->color = kFlashTint;
    // A second flash within the time starts it afresh instead of being cut short by the first
    // one's Unflash.
    CancelInvoke(&MineCell::Unflash);
    Invoke(&MineCell::Unflash, kFlashSeconds);
}

void MineCell::Unflash() {
    if (m_cover)
        m_cover->color = kPlain;
}

bool MineCell::Flashing() const {
    // Exact comparison of floats works here because Flash assigns this very constant; alpha is not
    // compared.
    return m_cover && m_cover->color.r == kFlashTint.r && m_cover->color.g == kFlashTint.g &&
           m_cover->color.b == kFlashTint.b;
}

void MineCell::RegisterComponent() {
    engine::ComponentRegistry::Register<MineCell>("MineCell")
        .Field("m_style", &MineCell::m_style)
        .Field("m_antiRotation", &MineCell::m_antiRotation)
        .Field("m_bottom", &MineCell::m_bottom)
        .Field("m_content", &MineCell::m_content)
        .Field("m_cover", &MineCell::m_cover)
        .Field("m_flag", &MineCell::m_flag)
        .Field("m_tips", &MineCell::m_tips)
        .Field("m_x", &MineCell::m_x)
        .Field("m_number", &MineCell::m_number)
        .Field("m_coverStyle", &MineCell::m_coverStyle);
}

}  // namespace Tessaro
