/*
 * Shows one day's results and starts a game for that day. SetDate refreshes at once only while the
 * dialog is active; otherwise the refresh comes from OnEnable, so callers set the date first and
 * pop the dialog up afterwards. A play button passes its game id to PlayForDay, which leaves the
 * date and the challenge flag in GlobalStatus and then has MainPage load the scene.
 */
#include "game/shell/mainpage/CalendarDetailDialog.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/ui/UISound.h"
#include "game/shell/mainpage/CalendarDay.h"
#include "game/shell/mainpage/DayMath.h"
#include "game/shell/mainpage/MainPage.h"

namespace Tessaro {

void CalendarDetailDialog::SetDate(const std::chrono::year_month_day& date) {
    m_date = date;
    if (gameObject()->activeInHierarchy())
        RefreshDisplay();
}

void CalendarDetailDialog::OnEnable() {
    UIDialog::OnEnable();
    RefreshDisplay();
}

void CalendarDetailDialog::RefreshDisplay() {
    DataManager* data = DataManager::Instance();  // none while the application quits
    // An empty record stands in when there is no data manager, so the stars, the total and the
    // scores below need no null check of their own.
    const GameDateRecord record =
        data ? data->GetCalendar().GetDateRecord(m_date) : GameDateRecord{};
    if (engine::Text* t = m_title.get())
        t->SetText(DayMath::FormatInGameLanguage("MMMMd", m_date));
    CalendarDay::PaintStars(m_stars, record.Stars());
    if (engine::Text* t = m_text.get())
        t->SetText(std::to_string(record.TotalScore()));
    const bool playable =
        std::chrono::sys_days{m_date} <= std::chrono::sys_days{GlobalStatus::Today()};
    const DayKey day = DayKey::Of(m_date);
    // The index is also the game id given to ChallengeSolved, so an empty entry is skipped without
    // shifting the marks after it.
    for (size_t j = 0; j < m_solvedMarks.size(); ++j)
        if (engine::SceneObject* mark = m_solvedMarks[j].get())
            mark->SetActive(data && data->GetStats().ChallengeSolved(static_cast<int>(j), day));
    // Labels, scores and buttons run in parallel by game id. The loop ends at the shorter of
    // labels and scores, and the button list is checked apart, so a layout with fewer entries is
    // not read past its end.
    for (size_t j = 0; j < m_playScores.size() && j < record.scores.size(); ++j) {
        if (engine::Text* t = m_playScores[j].get())
            t->SetText(std::to_string(record.scores[j]));
        if (j < m_playButtons.size())
            if (engine::SceneObject* button = m_playButtons[j].get())
                button->SetActive(playable);
    }
}

void CalendarDetailDialog::PlayForDay(int game) {
    UISound::Click();
    // Both values must be in place before the scene loads. The main page's start buttons write the
    // same two, with today and false, so neither way of starting inherits the other's choice.
    GlobalStatus::m_playDate = m_date;
    GlobalStatus::m_playChallenge = true;
    MainPage::LoadGameScene(game);
}

void CalendarDetailDialog::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<CalendarDetailDialog>("CalendarDetailDialog");
    RegisterDialogFields(reg);
    reg.Field("m_stars", &CalendarDetailDialog::m_stars)
        .Field("m_playButtons", &CalendarDetailDialog::m_playButtons)
        .Field("m_playScores", &CalendarDetailDialog::m_playScores)
        .Field("m_solvedMarks", &CalendarDetailDialog::m_solvedMarks)
        .Handler("On_ClickPlayGame0", &CalendarDetailDialog::On_ClickPlayGame0)
        .Handler("On_ClickPlayGame1", &CalendarDetailDialog::On_ClickPlayGame1)
        .Handler("On_ClickPlayGame2", &CalendarDetailDialog::On_ClickPlayGame2);
}

}  // namespace Tessaro
