/*
 * Fills one cell of the month grid in two steps. SetDate stores the date and the dialog and wipes
 * what an earlier month left in the reused cell; RefreshDisplay then reads the day's record and
 * statistics and colours the cell. A tap goes back to the dialog that SetDate stored, so a cell
 * has nobody to report to before its first SetDate.
 */
#include "game/shell/mainpage/CalendarDay.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/ui/UISound.h"
#include "game/shell/mainpage/CalendarDialog.h"

namespace Tessaro {

void CalendarDay::SetDate(CalendarDialog* dialog, const std::chrono::year_month_day& date) {
    m_dialog = dialog;
    m_date = date;
    ShowDayNumber();
    // blank until refreshed: no lit stars, no today mark
    if (engine::Image* bg = m_bg.get())
        bg->color = engine::Color::White();
    PaintStars(m_stars, 0);
    if (engine::SceneObject* mark = m_challengeMark.get())
        mark->SetActive(false);
}

void CalendarDay::ShowDayNumber() {
    if (engine::Text* t = m_dayText.get())
        t->SetText(std::to_string(static_cast<unsigned>(m_date.day())));
}

void CalendarDay::RefreshDisplay() {
    ShowDayNumber();
    const auto today = GlobalStatus::Today();
    if (engine::Image* bg = m_bg.get())
        bg->color = m_date == today ? m_todayBgColor : engine::Color::White();
    // Only a date strictly after today is grey, the same limit by which
    // CalendarDialog::On_ClickDate ignores a tap.
    if (engine::Text* t = m_dayText.get())
        t->color = std::chrono::sys_days{m_date} > std::chrono::sys_days{today}
                       ? m_futureFontColor
                       : engine::Color::Black();
    DataManager* data = DataManager::Instance();  // none while the application quits
    // Without data the cell shows no stars and no mark instead of keeping those of another day.
    PaintStars(m_stars, data ? data->GetCalendar().GetDateRecord(m_date).Stars() : 0);
    if (engine::SceneObject* mark = m_challengeMark.get())
        mark->SetActive(data && data->GetStats().AnyChallengeSolved(DayKey::Of(m_date)));
}

// Compares each index with n, so an n above the row's size lights the whole row and zero lights
// none. With three pictures and n = 2, indexes 0 and 1 turn white and index 2 dims. It is static
// because CalendarDetailDialog paints its own row with it.
void CalendarDay::PaintStars(const std::vector<engine::Ref<engine::Image>>& stars, int n) {
    for (size_t i = 0; i < stars.size(); ++i) {
        if (engine::Image* star = stars[i].get())
            star->color = static_cast<int>(i) < n ? engine::Color::White() : kDimStar;
    }
}

void CalendarDay::On_ClickMe() {
    UISound::Click();
    if (CalendarDialog* dialog = m_dialog.get())
        dialog->On_ClickDate(m_date);
}

// m_dialog and m_date are left out, since SetDate supplies them at run time.
void CalendarDay::RegisterComponent() {
    engine::ComponentRegistry::Register<CalendarDay>("CalendarDay")
        .Field("m_bg", &CalendarDay::m_bg)
        .Field("m_dayText", &CalendarDay::m_dayText)
        .Field("m_stars", &CalendarDay::m_stars)
        .Field("m_challengeMark", &CalendarDay::m_challengeMark)
        .Field("m_todayBgColor", &CalendarDay::m_todayBgColor)
        .Field("m_futureFontColor", &CalendarDay::m_futureFontColor)
        .Handler("On_ClickMe", &CalendarDay::On_ClickMe);
}

}  // namespace Tessaro
