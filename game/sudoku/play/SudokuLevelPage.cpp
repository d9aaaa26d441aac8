/*
 * Shows the levels of one grade and opens the play page on the level tapped. When enabled, the
 * page either goes straight back into a saved game or shows the grade chosen last and, on a first
 * visit, asks about the player's experience. SelectGrade brings the title, the toggles, the list
 * bank and the catalogue into line with the grade and ends in RefreshDisplay, which also runs
 * whenever progress changes. Event listeners and the list's click callback are in place from
 * OnEnable to OnDisable.
 */
#include "game/sudoku/play/SudokuLevelPage.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "game/content/LocManager.h"
#include "game/content/NumericManager.h"
#include "game/content/enLanguage.h"
#include "game/economy/AdManager.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/core/GlobalEventDef.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/foundation/ui/UISound.h"
#include "game/sudoku/play/SudokuLevelListBank.h"
#include "game/sudoku/play/SudokuPage.h"

using Tessaro::enLanguage;
using Tessaro::LocalSettings;

namespace {

constexpr int kNoviceDifficulty = 0;
constexpr int kExpertDifficulty = 2;

std::string T(enLanguage key) {
    return Tessaro::LocManager::T(static_cast<int>(key));
}

// A decimal integer filling the whole text.
bool ReadInt(std::string_view text, int& out) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty())
        return false;
    // from_chars skips no spaces, hence the trimming above, and it reports overflow as an error.
    // The test of the end refuses trailing characters: " 12 " passes, "12x" does not.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

void SudokuLevelPage::Awake() {
    if (!m_sudokuPage)
        m_sudokuPage = engine::FindObjectOfType<SudokuPage>(true);
}

void SudokuLevelPage::OnEnable() {
    // The house advertisements shown on the Sudoku screens are of the collection's other games.
    Tessaro::AdManager::SetScreenGame("sudoku");
    // A second try, in case Awake found no play page.
    if (!m_sudokuPage)
        m_sudokuPage = engine::FindObjectOfType<SudokuPage>(true);
    ResetPageStack();
    PushPage();
    Subscribe();
    // The marker of a saved game begins with its area and level, such as "2,17", and may go on
    // after another comma. Without a comma, or with numbers out of range, the page opens as usual.
    const std::string marker =
        LocalSettings::Instance() ? LocalSettings::Instance()->SudokuStateBackup() : "";
    const auto comma = marker.find(',');
    if (comma != std::string::npos) {
        const std::string_view rest = std::string_view(marker).substr(comma + 1);
        const std::string_view level = rest.substr(0, rest.find(','));
        int a = 0, b = 0;
        if (ReadInt(std::string_view(marker).substr(0, comma), a) && ReadInt(level, b) &&
            a >= 0 && a < kGrades && b >= 0) {
            m_grade = a;
            // The grade is shown before the level opens, so this page already has the right list
            // when the player comes back to it.
            SelectGrade(a);
            OpenLevel(a, b);
            return;
        }
    }
    SelectGrade(engine::PlayerPrefs::GetInt(LocalSettings::Key::SudokuDefaultArea, 0));
    // No game is to be resumed, so a play page left active is hidden and the level list shows.
    if (m_sudokuPage && m_sudokuPage->gameObject()->activeSelf())
        m_sudokuPage->gameObject()->SetActive(false);
    NewPlayer_Step1();
}

void SudokuLevelPage::OnDisable() {
    Tessaro::AdManager::SetScreenGame("");
    Unsubscribe();
    PopPage();
}

void SudokuLevelPage::OnDestroy() {
    Unsubscribe();
}

void SudokuLevelPage::Subscribe() {
    // OnDisable and OnDestroy both unsubscribe, and this flag keeps a repeated Subscribe from
    // adding the listeners twice.
    if (m_subscribed)
        return;
    m_subscribed = true;
    if (m_scrollSource) {
        // The scroll source keeps the callback, so it captures a Ref that is tested before use
        // instead of a bare pointer to the page.
        engine::Ref<SudokuLevelPage> self(this);
        m_scrollSource->SetOnClick(
            [self](int index, const std::any& content, const std::string& id) {
                if (self)
                    self->On_ClickItem(index, content, id);
            });
    }
    m_events.Add(Tessaro::EventBus::GameProgress, this, &SudokuLevelPage::On_GameProgress);
    m_events.AddGlobal(Tessaro::EVENT_LANGUAGE_CONFIG_CHANGE, this,
                       &SudokuLevelPage::HandleLoctxtUpdate);
}

void SudokuLevelPage::Unsubscribe() {
    m_subscribed = false;
    if (m_scrollSource)
        m_scrollSource->SetOnClick(nullptr);
    m_events.Clear();
}

void SudokuLevelPage::HandleLoctxtUpdate(int, const Tessaro::EventArgs*) {
    ChangeTitleText();
}

void SudokuLevelPage::On_GameProgress() {
    RefreshDisplay();
}

void SudokuLevelPage::NewPlayer_Step1() {
    // A stored difficulty means the question has been answered before.
    if (engine::PlayerPrefs::HasKey(LocalSettings::Key::SudokuDifficulty))
        return;
    // The page may be enabled again while the question is still open; a second box would then lie
    // over the first.
    if (m_firstRunBox && m_firstRunBox->gameObject()->activeInHierarchy())
        return;
    auto* box = CreateFromPrefab<Tessaro::MessageBox>("UI/HelloDialog", true);
    if (!box)
        return;
    m_firstRunBox = box;
    engine::Ref<SudokuLevelPage> self(this);
    // The answer also sets the grade to start with: a novice gets grade 0, an expert grade 2. The
    // settings are written even when the page is gone; just the redraw needs it.
    auto answer = [self](int difficulty) {
        if (LocalSettings* s = LocalSettings::Instance())
            s->SetSudokuDifficulty(difficulty);
        engine::PlayerPrefs::SetInt(LocalSettings::Key::SudokuDefaultArea, difficulty);
        if (self)
            self->SelectGrade(difficulty);
    };
    box->SetCallback(0, T(enLanguage::KEY_YES_NOVICE), [answer] { answer(kNoviceDifficulty); });
    box->SetCallback(1, T(enLanguage::KEY_NO_EXPERT), [answer] { answer(kExpertDifficulty); });
    box->Popup(this);
    box->SetText(T(enLanguage::KEY_HELLO), T(enLanguage::KEY_SUDOKU_NOVICE));
}

void SudokuLevelPage::On_ClickGrade(int grade) {
    Tessaro::UISound::Click();
    engine::PlayerPrefs::SetInt(LocalSettings::Key::SudokuDefaultArea, grade);
    SelectGrade(grade);
}

void SudokuLevelPage::SelectGrade(int grade) {
    m_grade = grade;
    ChangeTitleText();
    // The toggles act as a radio group: the one whose position equals the grade goes on and the
    // others go off.
    for (std::size_t i = 0; i < m_grades.size(); ++i)
        if (m_grades[i])
            m_grades[i]->SetState(static_cast<int>(i) == grade);
    // Dropped first, so that without a list bank the old catalogue does not linger and the total
    // reads 0.
    m_activeArea.reset();
    if (m_listBank) {
        m_listBank->SetActiveArea(grade);
        m_activeArea = m_listBank->m_activeArea;
    }
    RefreshDisplay();
}

int SudokuLevelPage::ProgressCount() const {
    Tessaro::DataManager* data = Tessaro::DataManager::Instance();
    return data ? static_cast<int>(data->GetProgress(m_grade).stars.size()) : 0;
}

void SudokuLevelPage::RefreshDisplay() {
    const int count = ProgressCount();
    const int mCount = m_activeArea ? m_activeArea->mcount() : 0;
    // The times are read before the scroll view redraws, because the cells take their best time
    // from them.
    if (m_listBank)
        m_listBank->ReloadTimes();
    if (m_scrollSource)
        m_scrollSource->RefreshDisplay();
    if (m_text)
        m_text->SetText(fmt::format("{} / {}", count, mCount));
    if (m_scrollSource && mCount > 0) {
        // Both targets are clamped to the rows 0..mCount - 1. With 100 levels and 20 entries the
        // first call goes to row 8 and the second to 99 - 20 + 3 = 82. The next level, index 20,
        // sits in row 79 because the list runs backwards, so the second target lies three rows
        // past it.
        m_scrollSource->ScrollToCell(std::min(mCount - 1, std::max(count - 12, 0)), -1);
        m_scrollSource->ScrollToCell(std::min(mCount - 1, std::max(mCount - 1 - count + 3, 0)),
                                     0.3f);
    }
}

void SudokuLevelPage::ChangeTitleText() {
    if (m_title)
        m_title->SetText(Tessaro::LocManager::T(static_cast<int>(enLanguage::KEY_GRADE_0) + m_grade));
}

void SudokuLevelPage::On_ClickItem(int, const std::any& content, const std::string&) {
    Tessaro::UISound::Click();
    const auto* level = std::any_cast<SudokuLevelContent>(&content);
    if (!level)
        return;
    // The count is read at the tap, not taken from the cell. With 5 entries the indices 0 to 5
    // open: those with a result and the next one, the same limit by which the cell draws its lock.
    if (level->realIndex <= ProgressCount())
        OpenLevel(m_grade, level->realIndex);
}

void SudokuLevelPage::OpenLevel(int area, int level) {
    if (!m_sudokuPage)
        return;
    // The level must be set before Show, since the play page starts its game as it is enabled. A
    // page still active is switched off first, so that showing it enables it anew.
    m_sudokuPage->SetAreaLevel(area, level);
    if (m_sudokuPage->gameObject()->activeSelf())
        m_sudokuPage->gameObject()->SetActive(false);
    m_sudokuPage->Show(this);
}

void SudokuLevelPage::On_ClickBackButton() {
    Tessaro::UISound::Click();
    Close();
}

void SudokuLevelPage::Close() {
    BackToMain();
}

void SudokuLevelPage::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<SudokuLevelPage>("SudokuLevelPage");
    RegisterPageFields(reg);
    // Each grade button has a handler of its own that passes its number to On_ClickGrade, so a
    // further grade needs a handler here besides a larger kGrades.
    reg.Field("m_scrollSource", &SudokuLevelPage::m_scrollSource)
        .Field("m_listBank", &SudokuLevelPage::m_listBank)
        .Field("m_grades", &SudokuLevelPage::m_grades)
        .Field("m_gradeTexts", &SudokuLevelPage::m_gradeTexts)
        .Field("m_sudokuPage", &SudokuLevelPage::m_sudokuPage)
        .Handler("On_ClickGrade0", &SudokuLevelPage::On_ClickGrade0)
        .Handler("On_ClickGrade1", &SudokuLevelPage::On_ClickGrade1)
        .Handler("On_ClickGrade2", &SudokuLevelPage::On_ClickGrade2)
        .Handler("On_ClickGrade3", &SudokuLevelPage::On_ClickGrade3)
        .Handler("On_ClickGrade4", &SudokuLevelPage::On_ClickGrade4)
        .Handler("On_ClickBackButton", &SudokuLevelPage::On_ClickBackButton);
}
