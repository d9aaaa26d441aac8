#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/foundation/ui/UIDialog.h"

namespace Tessaro {

class CalendarDay;
class CalendarDetailDialog;

// The month grid of daily results. It makes its 31 day cells once, from m_dayPrefab inside
// m_month, and reuses them for every month shown; it owns them and the detail dialog, which
// it makes on first use and keeps until it is destroyed itself.
class CalendarDialog : public UIDialog {
public:
    static constexpr int kCells = 31;

    engine::Ref<engine::Text> m_yearText;
    engine::Ref<engine::Text> m_monthText;
    std::string m_dayPrefab = "UI/CalendarDay";
    engine::Ref<engine::SceneObject>
        m_month;  // container of the cells; positions are its local units
    // Row of the weekday labels "W0" (Sunday) ... "W6" (Saturday), placed in their columns
    // like the cells.
    engine::Ref<engine::SceneObject> m_weekdays;
    std::vector<engine::Ref<CalendarDay>> m_days;
    std::chrono::year_month_day m_date{};     // a date in the month shown
    std::chrono::year_month_day m_dayOne{};   // its first day
    std::chrono::year_month_day m_dayLast{};  // its last day
    engine::Ref<CalendarDetailDialog> m_detailDlg;

    void On_ClickToday();
    void On_ClickNext();
    void On_ClickPrev();
    // Shows the month of keyDate: year and month name, the cells of its days in their weekday
    // columns (the week starting on the day the game's language starts it), the other cells
    // hidden; then refreshes the cells shown.
    void ArrangeMonth(const std::chrono::year_month_day& keyDate);
    static std::chrono::year_month_day FirstMonthDay(const std::chrono::year_month_day& date);
    static std::chrono::year_month_day LastMonthDay(const std::chrono::year_month_day& date);
    // A day cell was tapped: a date after today is ignored; otherwise the detail dialog shows it.
    void On_ClickDate(const std::chrono::year_month_day& date);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    static void RegisterComponent();

private:
    void MakeCells();
};

}  // namespace Tessaro
