/*
 * Builds a month grid from a fixed pool of cells and moves through the months. Awake makes the
 * cells, and OnEnable lays out the current month each time the dialog is enabled; the arrow and
 * today buttons run the same ArrangeMonth with another key date. A tapped cell calls On_ClickDate,
 * which hands the date to a detail dialog kept for later taps.
 */
#include "game/shell/mainpage/CalendarDialog.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/ui/UISound.h"
#include "game/shell/mainpage/CalendarDay.h"
#include "game/shell/mainpage/CalendarDetailDialog.h"
#include "game/shell/mainpage/DayMath.h"

namespace Tessaro {

using Date = std::chrono::year_month_day;

void CalendarDialog::Awake() {
    MakeCells();
}

// Fills m_days with hidden cells, up to kCells of them. A failure ends the loop but keeps the
// cells made so far; ArrangeMonth goes by the size of m_days, so a short list only leaves the last
// days out.
void CalendarDialog::MakeCells() {
    engine::SceneObject* month = m_month.get();
    if (!month) {
        engine::Log::Error("CalendarDialog: no month container");
        return;
    }
    m_days.clear();
    for (int i = 0; i < kCells; ++i) {
        engine::SceneObject* copy = engine::Instantiate(m_dayPrefab, month);
        CalendarDay* day = copy ? copy->GetComponent<CalendarDay>() : nullptr;
        if (!day) {
            engine::Log::Error(fmt::format("CalendarDialog: '{}' makes no day cell", m_dayPrefab));
            // A copy without a CalendarDay never enters m_days, so nothing else here would remove
            // it from the container.
            if (copy)
                engine::Destroy(copy);
            return;
        }
        copy->SetName(fmt::format("Day{}", i + 1));
        copy->SetActive(false);
        m_days.emplace_back(day);
    }
}

void CalendarDialog::OnEnable() {
    UIDialog::OnEnable();
    ArrangeMonth(GlobalStatus::Today());
}

void CalendarDialog::OnDestroy() {
    for (auto& day : m_days)
        if (CalendarDay* d = day.get())
            engine::Destroy(d->gameObject());
    m_days.clear();
    if (CalendarDetailDialog* detail = m_detailDlg.get()) {
        // A detail still on screen (opened while the calendar closed) outlives the calendar
        // and goes when it is closed itself.
        if (detail->gameObject()->activeInHierarchy())
            detail->SetAutoDestroy(true);
        else
            engine::Destroy(detail->gameObject());
    }
    UIDialog::OnDestroy();
}

Date CalendarDialog::FirstMonthDay(const Date& date) {
    return DayMath::FirstMonthDay(date);
}

Date CalendarDialog::LastMonthDay(const Date& date) {
    return DayMath::LastMonthDay(date);
}

// keyDate may be any day of the month and is kept as m_date, so the arrows count from that day and
// not from the first. Since AddMonths clamps, going on from 31 March gives 30 April and then 30
// May; the grid is the same whichever day is kept.
void CalendarDialog::ArrangeMonth(const Date& keyDate) {
    m_date = keyDate;
    m_dayOne = FirstMonthDay(keyDate);
    m_dayLast = LastMonthDay(keyDate);
    if (engine::Text* t = m_yearText.get())
        t->SetText(std::to_string(static_cast<int>(keyDate.year())));
    if (engine::Text* t = m_monthText.get())
        t->SetText(DayMath::FormatInGameLanguage("LLLL", keyDate));

    const int first = DayMath::FirstWeekdayInGameLanguage();
    // Columns lie 75 units apart around zero: column 0 at -225, column 3 at 0, column 6 at 225. In
    // a week starting on Monday (first = 1), Sunday gets column 6 and so x = 225.
    auto columnX = [first](int weekday) {
        return 75.f * static_cast<float>(DayMath::Column(weekday, first)) - 225.f;
    };
    if (engine::SceneObject* row = m_weekdays.get())
        for (int w = 0; w < 7; ++w)
            if (engine::SceneObject* label = row->FindChild(fmt::format("W{}", w))) {
                // Only x is moved; the label keeps the height its layout gave it.
                if (auto* rt = label->GetComponent<engine::RectTransform>())
                    rt->SetAnchoredPosition({columnX(w), rt->anchoredPosition().y});
            }
    // The column of day 1 is also the number of empty places before it in the first row.
    const int c0 = DayMath::Column(DayMath::Weekday(m_dayOne), first);
    const int length = static_cast<int>(static_cast<unsigned>(m_dayLast.day()));
    for (int i = 0; i < static_cast<int>(m_days.size()); ++i) {
        CalendarDay* cell = m_days[i].get();
        if (!cell)
            continue;
        engine::SceneObject* obj = cell->gameObject();
        // Cells beyond the month's length are hidden, not destroyed: a 28-day February hides the
        // last three, and the next long month shows them again.
        if (i >= length) {
            obj->SetActive(false);
            continue;
        }
        Date date = DayMath::AddDays(m_dayOne, i);
        // Row (c0 + i) / 7 counts down from y = 200 in steps of 100. With c0 = 5 the third day (i
        // = 2) gives 7 / 7 = 1 and opens the second row at y = 100; day 31 (i = 30) gives 35 / 7 =
        // 5, the sixth row at y = -300.
        obj->transform().localPosition = {columnX(DayMath::Weekday(date)),
                                          200.f - 100.f * static_cast<float>((c0 + i) / 7), 0.f};
        obj->SetActive(true);
        cell->SetDate(this, date);
    }
    // The whole month at once: the records are in memory, so 31 cells cost no visible time,
    // and a month never shows half refreshed.
    for (auto& ref : m_days)
        if (CalendarDay* cell = ref.get(); cell && cell->gameObject()->activeSelf())
            cell->RefreshDisplay();
}

void CalendarDialog::On_ClickToday() {
    UISound::Click();
    ArrangeMonth(GlobalStatus::Today());
}

void CalendarDialog::On_ClickNext() {
    UISound::Click();
    ArrangeMonth(DayMath::AddMonths(m_date, 1));
}

void CalendarDialog::On_ClickPrev() {
    UISound::Click();
    ArrangeMonth(DayMath::AddMonths(m_date, -1));
}

void CalendarDialog::On_ClickDate(const Date& date) {
    if (std::chrono::sys_days{date} > std::chrono::sys_days{GlobalStatus::Today()})
        return;
    if (!m_detailDlg)
        m_detailDlg =
            UIPage::CreateFromPrefab<CalendarDetailDialog>("UI/CalendarDetailDialog", false);
    CalendarDetailDialog* detail = m_detailDlg.get();
    if (!detail)
        return;
    // The date goes in before Popup: a hidden detail draws it in OnEnable, and one that is still
    // active redraws here.
    detail->SetDate(date);
    detail->Popup(m_parentPage.get());
}

void CalendarDialog::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<CalendarDialog>("CalendarDialog");
    RegisterDialogFields(reg);
    reg.Field("m_yearText", &CalendarDialog::m_yearText)
        .Field("m_monthText", &CalendarDialog::m_monthText)
        .Field("m_dayPrefab", &CalendarDialog::m_dayPrefab)
        .Field("m_month", &CalendarDialog::m_month)
        .Field("m_weekdays", &CalendarDialog::m_weekdays)
        .Handler("On_ClickToday", &CalendarDialog::On_ClickToday)
        .Handler("On_ClickNext", &CalendarDialog::On_ClickNext)
        .Handler("On_ClickPrev", &CalendarDialog::On_ClickPrev);
}

}  // namespace Tessaro
