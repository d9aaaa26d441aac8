/*
 * Shows the stored options and writes the player's changes back. Refresh picks the block of
 * options for the game named in m_GamePlay, has LayOutRows close the space left by hidden blocks,
 * then sets each switch from LocalSettings. A toggle handler flips its switch through Flip and
 * passes the new state to LocalSettings, to the EventBus, or to both, depending on whether a
 * running game must hear of it. The remaining buttons step the difficulty or open further dialogs.
 */
#include "game/shell/SettingsDialog.h"

#include <algorithm>

#include "engine/services/files/DataFolder.h"
#include "engine/ui/RectTransform.h"
#include "game/content/LocManager.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/foundation/ui/UISound.h"
#include "game/shell/AppConfigConst.h"
#include "game/shell/DebugPage.h"
#include "game/shell/FeedbackDialog.h"
#include "game/shell/LanguageDialog.h"
#include "game/shell/UIPrivacyPolicyScp.h"

namespace Tessaro {

namespace {

// Accepts null, so a template may leave out blocks it has no use for.
void SetShown(engine::SceneObject* obj, bool shown) {
    if (obj)
        obj->SetActive(shown);
}

// Null when the root, the path or the RectTransform is missing; callers skip such a row.
engine::RectTransform* RectOf(engine::SceneObject* root, const char* path) {
    engine::SceneObject* o = root ? root->FindChild(path) : nullptr;
    return o ? o->GetComponent<engine::RectTransform>() : nullptr;
}

// The rows under the game options, moved up as one block when a shorter set of options shows.
constexpr const char* kRowsBelowOptions[] = {"Panel/Language", "Panel/Feedback", "Panel/Privacy",
                                             "Panel/Version"};
// The blocks that may be shown between the option title and those rows.
constexpr const char* kOptionBlocks[] = {"Panel/MineGamePlay", "Panel/SudokuGamePlay",
                                         "Panel/GomokuGamePlay", "Panel/Difficulty"};

// Bottom edge, from its parent's top, of a block anchored at the top edge: that of its lowest
// row when it holds rows (its own height may leave room for rows other games have).
float BottomOf(const engine::RectTransform& rt) {
    // Y grows upwards, so lower edges are smaller numbers. A block at y -100, height 300, pivot 1
    // has its top at -100; with rows ending at -60 and -120 its bottom is -220, and without rows
    // it is -400.
    const float top = rt.anchoredPosition().y + rt.sizeDelta().y * (1.0f - rt.pivot.y);
    float bottom = 0;
    bool rows = false;
    for (const auto& child : rt.gameObject()->children()) {
        auto* c = child->activeSelf() ? child->GetComponent<engine::RectTransform>() : nullptr;
        // Only children anchored to the top edge count, because only their positions are measured
        // from the block's top. Hidden children were already dropped above.
        if (!c || c->anchorMin.y != 1.0f || c->anchorMax.y != 1.0f)
            continue;
        const float b = c->anchoredPosition().y - c->sizeDelta().y * c->pivot.y;
        bottom = rows ? std::min(bottom, b) : b;
        rows = true;
    }
    return rows ? top + bottom : rt.anchoredPosition().y - rt.sizeDelta().y * rt.pivot.y;
}

}  // namespace

// Every position is worked out from values recorded on the first call, not from where the rows
// stand now, so calling this repeatedly never adds one shift to another. Does nothing when the
// panel or the first row is missing.
void SettingsDialog::LayOutRows() {
    engine::SceneObject* root = gameObject();
    engine::RectTransform* panel = RectOf(root, "Panel");
    engine::RectTransform* first = RectOf(root, kRowsBelowOptions[0]);
    if (!panel || !first)
        return;
    // The first call must come while the rows still stand where the template put them; these
    // numbers are the base for all later calls.
    if (!m_layout.recorded) {
        // The template lays the rows out for the tallest case: every block shown.
        m_layout.recorded = true;
        m_layout.panelHeight = panel->sizeDelta().y;
        // Starts from 0, the parent's top edge, and takes the lowest bottom of all blocks without
        // asking whether they are shown, since Refresh has already hidden some by now.
        float lowest = 0;
        for (const char* path : kOptionBlocks)
            if (engine::RectTransform* rt = RectOf(root, path))
                lowest = std::min(lowest, BottomOf(*rt));
        // The space between the lowest block and the first row. With the block ending at -680 and
        // the row at -700 it is 20.
        m_layout.gap = lowest - first->anchoredPosition().y;
        for (std::size_t i = 0; i < std::size(kRowsBelowOptions); ++i)
            if (engine::RectTransform* rt = RectOf(root, kRowsBelowOptions[i]))
                m_layout.rowTop[i] = rt->anchoredPosition().y;
        m_layout.firstTop = first->anchoredPosition().y;
        m_layout.lowest = lowest;
    }
    float lowest = m_layout.lowest;
    bool any = false;
    for (const char* path : kOptionBlocks) {
        engine::RectTransform* rt = RectOf(root, path);
        if (!rt || !rt->gameObject()->activeSelf())
            continue;
        // The first shown block replaces the starting value instead of being compared with it; the
        // recorded lowest edge would otherwise win every time and the rows would never move up.
        lowest = any ? std::min(lowest, BottomOf(*rt)) : BottomOf(*rt);
        any = true;
    }
    // With no block shown the shift comes to 0, and rows and panel return to their recorded
    // places.
    if (!any)
        lowest = m_layout.lowest;
    // How far the rows move up. With a gap of 20, the first row recorded at -700 and the shown
    // blocks now ending at -480, it is (-480 - 20) + 700 = 200.
    const float shift = (lowest - m_layout.gap) - m_layout.firstTop;
    for (std::size_t i = 0; i < std::size(kRowsBelowOptions); ++i)
        if (engine::RectTransform* rt = RectOf(root, kRowsBelowOptions[i]))
            rt->SetAnchoredPosition({rt->anchoredPosition().x, m_layout.rowTop[i] + shift});
    // The panel loses the height the rows moved up by, so the space below the last row stays the
    // same.
    panel->SetSizeDelta({panel->sizeDelta().x, m_layout.panelHeight - shift});
}

namespace {

// Shows a stored value without going through Flip, so filling the dialog plays no click.
void SetSwitch(UIOnOff* sw, bool on) {
    if (sw)
        sw->SetState(on);
}

}  // namespace

// The event only reports later changes, so the handler is called once by hand to fill the language
// label at the start.
void SettingsDialog::Awake() {
    s_instance = this;
    m_events.AddGlobal(EVENT_LANGUAGE_CONFIG_CHANGE, this, &SettingsDialog::ChangeLanguage);
    ChangeLanguage(EVENT_LANGUAGE_CONFIG_CHANGE, nullptr);
}

// Drops the language subscription, so that the event no longer reaches a dialog that is gone.
void SettingsDialog::OnDestroy() {
    m_events.Clear();
}

// Reads everything again each time the dialog is shown, because options can change while it is
// hidden.
void SettingsDialog::OnEnable() {
    UIDialog::OnEnable();
    Refresh();
}

// A m_GamePlay other than the three names hides all four blocks. The difficulty row belongs to
// Minesweeper alone.
void SettingsDialog::Refresh() {
    SetShown(m_MineGamePlay.get(), m_GamePlay == "mine");
    SetShown(m_SudokuGamePlay.get(), m_GamePlay == "sudoku");
    SetShown(m_GomokuGamePlay.get(), m_GamePlay == "gomoku");
    SetShown(m_Difficulty.get(), m_GamePlay == "mine");
    // Must follow the four calls above: the layout measures only blocks that are active.
    LayOutRows();
    // Without a settings store the switches keep the state they have. Switches the template leaves
    // out are skipped.
    if (LocalSettings* s = LocalSettings::Instance()) {
        SetSwitch(m_music.get(), s->Music());
        SetSwitch(m_soundfx.get(), s->SoundFx());
        SetSwitch(m_keepGameDraft.get(), s->KeepGameDraft());
        SetSwitch(m_smartmark.get(), s->SmartSwitchMark());
        SetSwitch(m_autoMarkEasyMine.get(), s->AutoMarkEasyMine());
        SetSwitch(m_allowZoomDrag.get(), s->MineAllowZoom());
        SetSwitch(m_noGuess.get(), s->MineNoGuess());
        SetSwitch(m_sudokuRotate.get(), s->SudokuRotate());
        SetSwitch(m_sudokuShortcutInput.get(), s->SudokuShortcutInput());
        SetSwitch(m_sudokuShowTimer.get(), s->SudokuShowTimer());
        SetSwitch(m_sudokuCheckMistakes.get(), s->SudokuCheckMistakes());
        SetSwitch(m_highlightRelated.get(), s->SudokuHighlightRelated());
        SetSwitch(m_drawRedLine.get(), s->GomokuRedLine());
        SetSwitch(m_highlightNewPiece.get(), s->HighlightNewPiece());
        if (m_cellSizeNumber)
            m_cellSizeNumber->SetText(std::to_string(s->MineCellSize()));
    }
    ShowDifficulty();
    if (m_version)
        m_version->SetText(std::string(AppConfigConst::Version));
}

void SettingsDialog::ShowDifficulty() {
    if (m_diffNumber)
        m_diffNumber->SetText(std::to_string(m_difficulty));
}

// Takes the value and its limits from the caller. The value is shown as given, without clamping,
// and no event is sent; the limits apply when the player steps it.
void SettingsDialog::SetDifficulty(int dif, int min, int max) {
    m_difficulty = dif;
    m_difficultyMin = min;
    m_difficultyMax = max;
    ShowDifficulty();
}

// The click sounds even when the switch is missing. A false result makes the handler return, which
// is what lets handlers use the switch afterwards without a null check.
bool SettingsDialog::Flip(UIOnOff* sw) {
    UISound::Click();
    if (!sw)
        return false;
    sw->SetState(!sw->State());
    return true;
}

// The switch flips first and its new state is what gets stored, so the screen and the setting
// agree.
void SettingsDialog::On_ToggleMusic() {
    if (!Flip(m_music.get()))
        return;
    if (LocalSettings* s = LocalSettings::Instance())
        s->SetMusic(m_music->State());
}

void SettingsDialog::On_ToggleSoundFX() {
    if (!Flip(m_soundfx.get()))
        return;
    if (LocalSettings* s = LocalSettings::Instance())
        s->SetSoundFx(m_soundfx->State());
}

void SettingsDialog::On_ToggleGameDraft() {
    if (!Flip(m_keepGameDraft.get()))
        return;
    bool on = m_keepGameDraft->State();
    // Without a settings store the handler ends here, before any file is removed or the event is
    // sent.
    LocalSettings* s = LocalSettings::Instance();
    if (!s)
        return;
    s->SetKeepGameDraft(on);
    if (!on) {
        // No unfinished game is kept from now on: the markers go, and so do the snapshots
        // they point at.
        s->SetSudokuStateBackup("");
        s->SetMineStateBackup("");
        engine::DataFolder::Remove(DataManager::kMineSnapshotFile);
        engine::DataFolder::Remove(DataManager::kSudokuSnapshotFile);
        engine::DataFolder::Remove(DataManager::kSudokuExtrasFile);
    }
    // Turned on, the game on screen is kept from now on, before its next move.
    EventBus::OptionKeepGameDraft.Invoke(on);
}

// This handler and the three after it only store the option and send no event.
void SettingsDialog::On_ToggleSudokuRotate() {
    if (!Flip(m_sudokuRotate.get()))
        return;
    if (LocalSettings* s = LocalSettings::Instance())
        s->SetSudokuRotate(m_sudokuRotate->State());
}

void SettingsDialog::On_ToggleSudokuShortcut() {
    if (!Flip(m_sudokuShortcutInput.get()))
        return;
    if (LocalSettings* s = LocalSettings::Instance())
        s->SetSudokuShortcutInput(m_sudokuShortcutInput->State());
}

void SettingsDialog::On_ToggleSudokuTimer() {
    if (!Flip(m_sudokuShowTimer.get()))
        return;
    if (LocalSettings* s = LocalSettings::Instance())
        s->SetSudokuShowTimer(m_sudokuShowTimer->State());
}

void SettingsDialog::On_ToggleSudokuMistakes() {
    if (!Flip(m_sudokuCheckMistakes.get()))
        return;
    if (LocalSettings* s = LocalSettings::Instance())
        s->SetSudokuCheckMistakes(m_sudokuCheckMistakes->State());
}

// Stores before sending the event, so a listener that reads the setting already finds the new
// value. The event is sent even without a settings store.
void SettingsDialog::On_ToggleSmartMark() {
    if (!Flip(m_smartmark.get()))
        return;
    bool on = m_smartmark->State();
    if (LocalSettings* s = LocalSettings::Instance())
        s->SetSmartSwitchMark(on);
    EventBus::OptionSmartSwitchMark.Invoke(on);
}

// The option behind this handler is m_autoMarkEasyMine, despite the different name; it is stored
// first and announced second.
void SettingsDialog::On_ToggleAutoMarkCorner() {
    if (!Flip(m_autoMarkEasyMine.get()))
        return;
    bool on = m_autoMarkEasyMine->State();
    if (LocalSettings* s = LocalSettings::Instance())
        s->SetAutoMarkEasyMine(on);
    EventBus::OptionAutoMarkEasyMine.Invoke(on);
}

// Stored as the Minesweeper zoom option and announced as AllowZoomDrag, again in that order.
void SettingsDialog::On_ToggleZoomDrag() {
    if (!Flip(m_allowZoomDrag.get()))
        return;
    bool on = m_allowZoomDrag->State();
    if (LocalSettings* s = LocalSettings::Instance())
        s->SetMineAllowZoom(on);
    EventBus::AllowZoomDrag.Invoke(on);
}

// Read by the next board's first dig; a board already laid keeps its mines.
void SettingsDialog::On_ToggleNoGuess() {
    if (!Flip(m_noGuess.get()))
        return;
    if (LocalSettings* s = LocalSettings::Instance())
        s->SetMineNoGuess(m_noGuess->State());
}

// Announced as well as stored, unlike the other Sudoku switches.
void SettingsDialog::On_ToggleSudokuHighlightRelated() {
    if (!Flip(m_highlightRelated.get()))
        return;
    bool on = m_highlightRelated->State();
    if (LocalSettings* s = LocalSettings::Instance())
        s->SetSudokuHighlightRelated(on);
    EventBus::OptionSudokuHighlightRelated.Invoke(on);
}

void SettingsDialog::On_ClickToggleGomokuRedLine() {
    // The Gomoku board stores it when it hears the event.
    if (!Flip(m_drawRedLine.get()))
        return;
    EventBus::ToggleRedLine.Invoke(m_drawRedLine->State());
}

// Like the red line, it sends only the event and writes nothing to LocalSettings here.
void SettingsDialog::On_ClickToggleHighlightNewPiece() {
    if (!Flip(m_highlightNewPiece.get()))
        return;
    EventBus::HighlightNewPiece.Invoke(m_highlightNewPiece->State());
}

// The event goes out at once, and the dialog closes shortly after through a delayed call instead
// of inside its own click handler.
void SettingsDialog::On_ClickAdjustCellSize() {
    UISound::Click();
    EventBus::AdjustCellSize.Invoke();
    Invoke(&SettingsDialog::CloseNow, 0.1f);
}

// Stops at the upper limit: with a maximum of 50, a click at 50 leaves 50. The event is sent even
// then, so listeners can receive the same value twice.
void SettingsDialog::On_ClickIncreaseDifficulty() {
    UISound::Click();
    m_difficulty = std::min(m_difficultyMax, m_difficulty + 1);
    ShowDifficulty();
    EventBus::ChangeDifficulty.Invoke(m_difficulty);
}

// The mirror of the increase: stops at m_difficultyMin and also sends the event when nothing
// changed.
void SettingsDialog::On_ClickReduceDifficulty() {
    UISound::Click();
    m_difficulty = std::max(m_difficultyMin, m_difficulty - 1);
    ShowDifficulty();
    EventBus::ChangeDifficulty.Invoke(m_difficulty);
}

void SettingsDialog::On_ClickLanguage() {
    UISound::Click();
    // The picker gets the settings dialog's own parent page as its parent, not the settings
    // dialog. Nothing opens when the template cannot be made.
    if (auto* dialog = CreateFromPrefab<LanguageDialog>("UI/LanguageDialog", true))
        dialog->Popup(m_parentPage.get());
}

void SettingsDialog::On_ClickFeedback() {
    UISound::Click();
    // Asks for the endpoint in use, so one set through SetEndpoint counts as well as the build
    // setting.
    if (FeedbackDialog::Endpoint().empty()) {
        // a build that posts no feedback says where to write, before anyone types a message
        const std::string contact(AppConfigConst::FeedbackContact);
        // With a contact, it follows the message on a line of its own; without one, a different
        // text is shown.
        const std::string text = contact.empty()
                                     ? LocManager::T(KEY_FEEDBACK_NO_ADDRESS)
                                     : LocManager::T(KEY_FEEDBACK_WRITE_TO) + "\n" + contact;
        MessageBox::Show(LocManager::T(KEY_FEEDBACK), text, m_parentPage.get());
        return;
    }
    if (auto* dialog = CreateFromPrefab<FeedbackDialog>("UI/FeedbackDialog", true))
        dialog->Show(m_parentPage.get());
}

void SettingsDialog::On_ClickPrivacy() {
    UISound::Click();
    UIPrivacyPolicyScp::Open("normal");
}

// Taps below kDebugTaps do nothing, not even a click sound. The count is not lowered here, so each
// tap after the page first opens makes another one.
void SettingsDialog::On_ClickDebug() {
    ++m_ClickCount;
    if (m_ClickCount < kDebugTaps)
        return;
    if (auto* page = CreateFromPrefab<DebugPage>("UI/DebugPage", true))
        page->Show(m_parentPage.get());
}

// Both arguments are ignored and the language is read from LocManager, which is why Awake can pass
// null. The label goes empty if English has no entry either.
void SettingsDialog::ChangeLanguage(int, const EventArgs*) {
    if (!m_LanguageText)
        return;
    LocManager* loc = LocManager::Instance();
    if (!loc)
        return;
    auto item = loc->GetLocalizationItem(loc->GetLanguage());
    // A stored language the table does not know is shown in English, as its texts are.
    if (!item)
        item = loc->GetLocalizationItem(KEY_EN);
    m_LanguageText->SetText(item ? item->mlanguagedes() : std::string());
}

// The strings are the names under which templates reach these members, so renaming a member in C++
// leaves templates working only while its string stays the same.
void SettingsDialog::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<SettingsDialog>("SettingsDialog");
    RegisterDialogFields(reg);
    reg.Field("m_GamePlay", &SettingsDialog::m_GamePlay)
        .Field("m_MineGamePlay", &SettingsDialog::m_MineGamePlay)
        .Field("m_SudokuGamePlay", &SettingsDialog::m_SudokuGamePlay)
        .Field("m_GomokuGamePlay", &SettingsDialog::m_GomokuGamePlay)
        .Field("m_Difficulty", &SettingsDialog::m_Difficulty)
        .Field("m_diffNumber", &SettingsDialog::m_diffNumber)
        .Field("m_difficulty", &SettingsDialog::m_difficulty)
        .Field("m_difficultyMin", &SettingsDialog::m_difficultyMin)
        .Field("m_difficultyMax", &SettingsDialog::m_difficultyMax)
        .Field("m_music", &SettingsDialog::m_music)
        .Field("m_soundfx", &SettingsDialog::m_soundfx)
        .Field("m_keepGameDraft", &SettingsDialog::m_keepGameDraft)
        .Field("m_smartmark", &SettingsDialog::m_smartmark)
        .Field("m_autoMarkEasyMine", &SettingsDialog::m_autoMarkEasyMine)
        .Field("m_allowZoomDrag", &SettingsDialog::m_allowZoomDrag)
        .Field("m_noGuess", &SettingsDialog::m_noGuess)
        .Field("m_highlightRelated", &SettingsDialog::m_highlightRelated)
        .Field("m_sudokuRotate", &SettingsDialog::m_sudokuRotate)
        .Field("m_sudokuShortcutInput", &SettingsDialog::m_sudokuShortcutInput)
        .Field("m_sudokuShowTimer", &SettingsDialog::m_sudokuShowTimer)
        .Field("m_sudokuCheckMistakes", &SettingsDialog::m_sudokuCheckMistakes)
        .Field("m_drawRedLine", &SettingsDialog::m_drawRedLine)
        .Field("m_highlightNewPiece", &SettingsDialog::m_highlightNewPiece)
        .Field("m_cellSizeNumber", &SettingsDialog::m_cellSizeNumber)
        .Field("m_LanguageText", &SettingsDialog::m_LanguageText)
        .Field("m_version", &SettingsDialog::m_version)
        .Handler("On_ToggleMusic", &SettingsDialog::On_ToggleMusic)
        .Handler("On_ToggleSoundFX", &SettingsDialog::On_ToggleSoundFX)
        .Handler("On_ToggleGameDraft", &SettingsDialog::On_ToggleGameDraft)
        .Handler("On_ToggleSudokuRotate", &SettingsDialog::On_ToggleSudokuRotate)
        .Handler("On_ToggleSudokuShortcut", &SettingsDialog::On_ToggleSudokuShortcut)
        .Handler("On_ToggleSudokuTimer", &SettingsDialog::On_ToggleSudokuTimer)
        .Handler("On_ToggleSudokuMistakes", &SettingsDialog::On_ToggleSudokuMistakes)
        .Handler("On_ToggleSmartMark", &SettingsDialog::On_ToggleSmartMark)
        .Handler("On_ToggleAutoMarkCorner", &SettingsDialog::On_ToggleAutoMarkCorner)
        .Handler("On_ToggleZoomDrag", &SettingsDialog::On_ToggleZoomDrag)
        .Handler("On_ToggleNoGuess", &SettingsDialog::On_ToggleNoGuess)
        .Handler("On_ToggleSudokuHighlightRelated",
                 &SettingsDialog::On_ToggleSudokuHighlightRelated)
        .Handler("On_ClickToggleGomokuRedLine", &SettingsDialog::On_ClickToggleGomokuRedLine)
        .Handler("On_ClickToggleHighlightNewPiece",
                 &SettingsDialog::On_ClickToggleHighlightNewPiece)
        .Handler("On_ClickAdjustCellSize", &SettingsDialog::On_ClickAdjustCellSize)
        .Handler("On_ClickIncreaseDifficulty", &SettingsDialog::On_ClickIncreaseDifficulty)
        .Handler("On_ClickReduceDifficulty", &SettingsDialog::On_ClickReduceDifficulty)
        .Handler("On_ClickLanguage", &SettingsDialog::On_ClickLanguage)
        .Handler("On_ClickFeedback", &SettingsDialog::On_ClickFeedback)
        .Handler("On_ClickPrivacy", &SettingsDialog::On_ClickPrivacy)
        .Handler("On_ClickDebug", &SettingsDialog::On_ClickDebug);
}

}  // namespace Tessaro
