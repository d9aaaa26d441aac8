#pragma once

#include <chrono>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tessaro {

class CalendarDialog;

// One day cell of the calendar's month grid: the day number on a background, and up to three
// stars, one for each game that scored on that day. Made 31 times by its calendar dialog,
// which owns the cells and gives them a new date for every month shown.
class CalendarDay : public engine::Component {
public:
    engine::Ref<CalendarDialog> m_dialog;
    std::chrono::year_month_day m_date{};
    engine::Ref<engine::Image> m_bg;
    engine::Ref<engine::Text> m_dayText;
    std::vector<engine::Ref<engine::Image>> m_stars;
    // Optional: shown when a challenge of the day was solved.
    engine::Ref<engine::SceneObject> m_challengeMark;
    engine::Color m_todayBgColor{0.f, 1.f, 0.f, 1.f};
    engine::Color m_futureFontColor{128.f / 255.f, 128.f / 255.f, 128.f / 255.f, 1.f};

    // Colour of a star that is not earned: black at 32/255.
    static constexpr engine::Color kDimStar{0.f, 0.f, 0.f, 32.f / 255.f};

    // Takes the date and shows its day number (the stars come with RefreshDisplay).
    void SetDate(CalendarDialog* dialog, const std::chrono::year_month_day& date);
    // Day number, today's background, the future's grey number and the day's stars.
    void RefreshDisplay();
    // The cell's button: click sound, then the dialog's On_ClickDate.
    void On_ClickMe();

    // The first min(n, stars) pictures bright (opaque white tint), the rest dim.
    static void PaintStars(const std::vector<engine::Ref<engine::Image>>& stars, int n);

    static void RegisterComponent();

private:
    void ShowDayNumber();
};

}  // namespace Tessaro
