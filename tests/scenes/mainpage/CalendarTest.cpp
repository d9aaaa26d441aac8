// The calendar dialog of the main page: the month grid, the stars of each day, its detail
// dialog and playing a game for a past day.

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/content/LocManager.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/shell/mainpage/CalendarDay.h"
#include "game/shell/mainpage/CalendarDetailDialog.h"
#include "game/shell/mainpage/CalendarDialog.h"
#include "game/shell/mainpage/MainPage.h"
#include "tests/scenes/mainpage/MainSceneFixture.h"

namespace mainpage_test {
namespace {

using namespace std::chrono;
using Tessaro::CalendarDay;
using Tessaro::CalendarDetailDialog;
using Tessaro::CalendarDialog;
using Tessaro::GlobalStatus;

// Fixture for the calendar tests. Each test starts on the loaded main page and reaches the dialog
// through a click on the real button, then reads the dialog's own cells. Days are compared by what
// the cells show: active state, position, text and colours.
class CalendarTest : public MainSceneTest {
protected:
    // The base set-up comes first because LoadMain needs the running app it leaves behind; each
    // test body then finds the main page open.
    void SetUp() override {
        MainSceneTest::SetUp();
        LoadMain();
    }
    // Clicks the button in the bottom bar, lets 0.3 s pass for the dialog to open and takes the
    // page now on top. A method that returns a value can't use ASSERT, so a failure here only
    // records itself and may hand back null; callers must assert the pointer before they use it.
    CalendarDialog* OpenCalendar() {
        Click("Canvas/UIPages/MainPage/Safe/Bottom/Calendar");
        app.Advance(0.3f);
        auto* dlg = Top<CalendarDialog>();
        EXPECT_NE(dlg, nullptr);
        return dlg;
    }
    // Shows the month of `date` and runs a few frames.
    void Arrange(CalendarDialog* dlg, const Date& date) {
        // ArrangeMonth gets any day of the wanted month. The frames that follow let the grid
        // settle before the checks; ANewMonthShowsWholeAtOnceWithNoStarsOnFutureDays calls
        // ArrangeMonth directly because it must see the grid without them.
        dlg->ArrangeMonth(date);
        for (int i = 0; i < CalendarDialog::kCells + 1; ++i)
            app.Frame();
    }
    // `day` counts from 1 and m_days from 0, so day 14 is element 13. A day past the end of a
    // short month, such as 31 in February, still gives its hidden cell; 0 or 32 makes at() throw.
    static CalendarDay* Cell(CalendarDialog* dlg, int day) { return dlg->m_days.at(day - 1).get(); }
    // Bright means exactly white. A star in kDimStar, or in any other tint, counts as not bright.
    static bool StarBright(const engine::Ref<engine::Image>& star) {
        return star->color == engine::Color::White();
    }
};

// One month and what the grid must show for it. The positions follow from the weekday of the 1st:
// with a column c and a week row r, both from 0, a cell stands at x = -225 + 75c and y = 200 -
// 100r.
struct MonthCase {
    const char* what;
    // Any day of the month will do: the cases use the 14th, the 29th, the 1st and the 30th, and
    // the grid has to start from the 1st each time.
    Date date;
    const char* monthName;
    int shown;                               // cells visible
    std::vector<std::array<int, 3>> placed;  // day, x, y
};

TEST_F(CalendarTest, MonthGridPlacesEachDayInItsWeekdayColumnAndWeekRow) {
    // With Sunday in column 0, March 2024 starts in column 5, so day d has index 5 + d - 1. Day 3
    // has index 7: row 1, column 0, at (-225, 100). Day 31 has index 35: row 5, column 0, at
    // (-225, -300), which is the sixth row.
    const MonthCase cases[] = {
        {"a month starting on Saturday",
         2025y / February / 14d,
         "February",
         28,
         {{1, 225, 200}, {2, -225, 100}, {28, 150, -200}}},
        {"February of a leap year",
         2024y / February / 29d,
         "February",
         29,
         {{1, 75, 200}, {29, 75, -200}}},
        {"31 days starting on Friday: six rows",
         2024y / March / 1d,
         "March",
         31,
         {{1, 150, 200}, {3, -225, 100}, {30, 225, -200}, {31, -225, -300}}},
        {"30 days starting on Saturday: six rows",
         2025y / November / 30d,
         "November",
         30,
         {{1, 225, 200}, {30, -225, -300}}},
    };
    CalendarDialog* dlg = OpenCalendar();
    ASSERT_NE(dlg, nullptr);
    // The dialog keeps 31 cells whatever the month, and the loops below index all of them, so a
    // shorter list must stop the test here.
    ASSERT_EQ(dlg->m_days.size(), 31u);
    // One dialog goes through all the months, 28, 29, 31 and then 30 days long. Cells hidden for
    // February must therefore come back for March, and the 31st must go again for November.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Arrange(dlg, c.date);
        EXPECT_EQ(dlg->m_monthText->text(), c.monthName);
        EXPECT_EQ(dlg->m_yearText->text(), std::to_string(static_cast<int>(c.date.year())));
        EXPECT_EQ(dlg->m_dayOne, c.date.year() / c.date.month() / 1d);
        // Runs to 31 and not just to the end of the month, so that leftover cells are checked to
        // be hidden as well.
        for (int day = 1; day <= 31; ++day)
            EXPECT_EQ(Cell(dlg, day)->gameObject()->activeSelf(), day <= c.shown) << "day " << day;
        for (const auto& [day, x, y] : c.placed) {
            auto pos = Cell(dlg, day)->gameObject()->transform().localPosition;
            EXPECT_FLOAT_EQ(pos.x, static_cast<float>(x)) << "day " << day;
            EXPECT_FLOAT_EQ(pos.y, static_cast<float>(y)) << "day " << day;
            EXPECT_EQ(Cell(dlg, day)->m_dayText->text(), std::to_string(day));
        }
    }
}

// The week starts where the game's language starts it: Monday in German, French, Spanish and
// Russian, Sunday in English and Japanese; the weekday labels stand over their columns.
TEST_F(CalendarTest, TheWeekStartsOnTheFirstDayOfTheGameLanguage) {
    const struct {
        int lang;
        int firstColumnWeekday;  // the weekday of the leftmost column, Sunday 0
    } cases[] = {{Tessaro::KEY_EN, 0}, {Tessaro::KEY_DE, 1}, {Tessaro::KEY_FR, 1},
                 {Tessaro::KEY_SP, 1}, {Tessaro::KEY_RU, 1}, {Tessaro::KEY_JP, 0}};
    // The device stays English through the whole loop, so a week start taken from the device would
    // fail for the four languages that begin on Monday.
    engine::Device::SetLanguageOverride("en_US");  // the game's language, not the device's
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        // The language is set before the calendar opens, and each pass opens it anew, so the
        // weekday labels and the cells are both laid out for the language under test.
        Tessaro::LocManager::Instance()->ChooseLanguage(c.lang);
        CalendarDialog* dlg = OpenCalendar();
        ASSERT_NE(dlg, nullptr);
        // February 2025 starts on a Saturday; the 3rd is a Monday, the 2nd a Sunday.
        Arrange(dlg, 2025y / February / 14d);
        // Saturday the 1st is the sixth day of a week that starts on Monday: column 5, x = -225 +
        // 5 * 75 = 150. In a week that starts on Sunday it is the seventh: column 6, x = 225.
        const float x1 = c.firstColumnWeekday == 1 ? 150.f : 225.f;
        // Reads the position at the moment of the call, and dlg is captured by reference, so it
        // follows the dialog of the current pass.
        auto pos = [&](int day) { return Cell(dlg, day)->gameObject()->transform().localPosition; };
        EXPECT_FLOAT_EQ(pos(1).x, x1);
        EXPECT_FLOAT_EQ(pos(1).y, 200.f);
        // The second row begins with the first day that falls on the language's week start: Monday
        // the 3rd or Sunday the 2nd. That cell must be in the leftmost column, one row down.
        const int firstOfWeek2 = c.firstColumnWeekday == 1 ? 3 : 2;
        EXPECT_FLOAT_EQ(pos(firstOfWeek2).x, -225.f);
        EXPECT_FLOAT_EQ(pos(firstOfWeek2).y, 100.f);
        // each weekday's label stands over the cells of that weekday
        engine::SceneObject* labels = dlg->gameObject()->FindChild("Panel/Weekdays");
        ASSERT_NE(labels, nullptr);
        // Seven days in a row meet each weekday once, so every label is compared with a cell of
        // its own column. The label is found by the weekday in its name, not by its place among
        // its siblings, so labels left in Sunday order fail for a Monday start.
        for (int day = 1; day <= 7; ++day) {
            const int weekday = Tessaro::DayMath::Weekday(2025y / February / day);
            engine::SceneObject* label = labels->FindChild("W" + std::to_string(weekday));
            ASSERT_NE(label, nullptr);
            EXPECT_FLOAT_EQ(label->GetComponent<engine::RectTransform>()->anchoredPosition().x,
                            pos(day).x)
                << "weekday " << weekday;
        }
        // The dialog must be gone before the next pass clicks the Calendar button on the page
        // beneath. 0.7 s is a little more than the 0.6 s after which
        // ClosingTheCalendarDestroysItsCellsAndDetailDialog finds the cells destroyed.
        Tessaro::UIPage::CloseTopPage();
        app.Advance(0.7f);
    }
}

TEST_F(CalendarTest, MonthTitlesAreStandAloneNamesInTheGameLanguage) {
    CalendarDialog* dlg = OpenCalendar();
    ASSERT_NE(dlg, nullptr);
    const std::pair<const char*, const char*> cases[] = {
        // a title names the month on its own: Russian nominative, not the genitive of a date
        {"fr_FR", "février"},
        {"de_DE", "Februar"},
        {"ru_RU", "февраль"},
        {"en_US", "February"}};
    // The dialog stays open while the locale changes, so ArrangeMonth has to look the name up on
    // each call; a name kept from the opening would fail from the second locale on.
    for (const auto& [locale, name] : cases) {
        engine::Device::SetLanguageOverride(locale);
        Arrange(dlg, 2025y / February / 7d);
        EXPECT_EQ(dlg->m_monthText->text(), name) << locale;
    }
    engine::Device::SetLanguageOverride("fr_FR");
    // Format follows the pattern literally: month first, and dd pads the 7 to 07.
    // FormatInGameLanguage, tested next, lets the language choose the order instead.
    EXPECT_EQ(Tessaro::DayMath::Format("MMMM dd", 2025y / February / 7d), "février 07");
}

TEST_F(CalendarTest, DayTitlesAreWrittenAsEachLanguageWritesMonthAndDay) {
    // "MMMMd" asks for a month and a day but fixes neither their order nor what stands between
    // them: German puts the day first with a full stop, Portuguese joins the two with "de". The
    // day has no leading zero, and Russian takes the genitive here, unlike the bare month title.
    const std::pair<int, const char*> cases[] = {
        {Tessaro::KEY_EN, "February 7"},     {Tessaro::KEY_CN, "2月7日"},
        {Tessaro::KEY_ZH_TW, "2月7日"},      {Tessaro::KEY_FR, "7 février"},
        {Tessaro::KEY_DE, "7. Februar"},     {Tessaro::KEY_JP, "2月7日"},
        {Tessaro::KEY_KR, "2월 7일"},        {Tessaro::KEY_PT, "7 de fevereiro"},
        {Tessaro::KEY_SP, "7 de febrero"},   {Tessaro::KEY_RU, "7 февраля"},
        {Tessaro::KEY_ID, "7 Februari"},     {Tessaro::KEY_HI, "7 फ़रवरी"},
    };
    // the game's language, whatever the device's
    engine::Device::SetLanguageOverride("en_US");
    for (const auto& [lang, text] : cases) {
        Tessaro::LocManager::Instance()->ChooseLanguage(lang);
        EXPECT_EQ(Tessaro::DayMath::FormatInGameLanguage("MMMMd", 2025y / February / 7d), text)
            << lang;
    }
    // The device is still set to en_US, so the Japanese title below can come only from the
    // language chosen in the game.
    Tessaro::LocManager::Instance()->ChooseLanguage(Tessaro::KEY_JP);
    CalendarDialog* dlg = OpenCalendar();
    ASSERT_NE(dlg, nullptr);
    Arrange(dlg, 2025y / February / 7d);
    EXPECT_EQ(dlg->m_monthText->text(), "2月");
}

TEST_F(CalendarTest, ANewMonthShowsWholeAtOnceWithNoStarsOnFutureDays) {
    const Date yesterday = DaysFromToday(-1);
    Tessaro::GameDateRecord record;
    // The score belongs to game 1, yet the checks below expect star 0 to light: stars fill from
    // the first one by the number of games played, not by which game it was.
    record.SetGameScore(1, 5);
    Calendar().SetDateRecord(yesterday, record);
    CalendarDialog* dlg = OpenCalendar();
    ASSERT_NE(dlg, nullptr);
    // from another month to this one, without a frame in between
    dlg->ArrangeMonth(Tessaro::DayMath::AddMonths(Today(), -3));
    // The same cells were just arranged for a month three months back. No frame runs before the
    // checks, so texts, stars and colours must all be right when this call returns.
    dlg->ArrangeMonth(Today());
    // chrono::day converts explicitly to unsigned and to nothing else, hence the two casts.
    const int last = static_cast<int>(static_cast<unsigned>(dlg->m_dayLast.day()));
    for (int d = 1; d <= last; ++d) {
        CalendarDay* cell = Cell(dlg, d);
        const Date date = dlg->m_dayOne.year() / dlg->m_dayOne.month() / std::chrono::day(d);
        // On the first of a month yesterday lies in the month before; then no cell matches and
        // every star is expected dim.
        const bool played = date == yesterday;
        EXPECT_EQ(StarBright(cell->m_stars[0]), played) << d;
        EXPECT_EQ(cell->m_stars[1]->color, CalendarDay::kDimStar) << d;
        // Strictly later than today: today's own number is black, not grey.
        const bool future = std::chrono::sys_days{date} > std::chrono::sys_days{Today()};
        EXPECT_EQ(cell->m_dayText->color,
                  future ? cell->m_futureFontColor : engine::Color::Black())
            << d;
    }
}

TEST_F(CalendarTest, PagingMovesByCalendarMonthsAndTodayComesBack) {
    CalendarDialog* dlg = OpenCalendar();
    ASSERT_NE(dlg, nullptr);
    // Starting from the 31st matters: a month added to 31 January would land on a day February
    // doesn't have. Next must lead to 1 to 28 February, without skipping to March.
    Arrange(dlg, 2025y / January / 31d);
    Click(dlg->gameObject()->path() + "/Panel/Next");
    EXPECT_EQ(dlg->m_dayOne, 2025y / February / 1d);
    EXPECT_EQ(dlg->m_dayLast, 2025y / February / 28d);
    Click(dlg->gameObject()->path() + "/Panel/Prev");
    // Two steps back from February pass January and cross the year's end, so the year text has to
    // change along with the month.
    Click(dlg->gameObject()->path() + "/Panel/Prev");
    EXPECT_EQ(dlg->m_dayOne, 2024y / December / 1d);
    EXPECT_EQ(dlg->m_yearText->text(), "2024");
    Click(dlg->gameObject()->path() + "/Panel/Today");
    EXPECT_EQ(dlg->m_dayOne, Today().year() / Today().month() / 1d);
}

TEST_F(CalendarTest, DayWithTwoGamesShowsTwoBrightStarsAndTheirTotal) {
    const Date day = DaysFromToday(-1);
    Tessaro::GameDateRecord record;
    // Games 0 and 2 are played and game 1 is not, so the two bright stars can't be explained by
    // game numbers: stars 0 and 1 light, star 2 stays dim.
    record.SetGameScore(0, 12);  // Minesweeper
    record.SetGameScore(2, 30);  // Gomoku
    Calendar().SetDateRecord(day, record);

    CalendarDialog* dlg = OpenCalendar();
    ASSERT_NE(dlg, nullptr);
    Arrange(dlg, day);
    CalendarDay* cell = Cell(dlg, static_cast<int>(static_cast<unsigned>(day.day())));
    ASSERT_EQ(cell->m_stars.size(), 3u);
    EXPECT_TRUE(StarBright(cell->m_stars[0]));
    EXPECT_TRUE(StarBright(cell->m_stars[1]));
    EXPECT_EQ(cell->m_stars[2]->color, CalendarDay::kDimStar);
    // Yesterday has neither the highlight of today nor the grey number of a future day.
    EXPECT_EQ(cell->m_bg->color, engine::Color::White());
    EXPECT_EQ(cell->m_dayText->color, engine::Color::Black());

    Click(cell->gameObject()->path());
    app.Advance(0.3f);
    auto* detail = Top<CalendarDetailDialog>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->m_date, day);
    // The text is the total of the day, 12 + 30. The scores under it go by game number, and the
    // game not played shows 0 rather than an empty text.
    EXPECT_EQ(detail->m_text->text(), "42");
    EXPECT_EQ(detail->m_title->text(), Tessaro::DayMath::FormatInGameLanguage("MMMMd", day));
    EXPECT_EQ(detail->m_playScores[0]->text(), "12");
    EXPECT_EQ(detail->m_playScores[1]->text(), "0");
    EXPECT_EQ(detail->m_playScores[2]->text(), "30");
    EXPECT_TRUE(StarBright(detail->m_stars[1]));
    EXPECT_FALSE(StarBright(detail->m_stars[2]));
    // A day already played can be played again, so the buttons stay for the games that have a
    // score too.
    for (const auto& button : detail->m_playButtons)
        EXPECT_TRUE(button->activeSelf());
    // Its parent is the page under the calendar, not the calendar.
    EXPECT_EQ(detail->m_parentPage.get(), engine::FindObjectOfType<Tessaro::MainPage>());
}

TEST_F(CalendarTest, TodayIsHighlightedAndTomorrowIsGreyAndCannotBeOpened) {
    CalendarDialog* dlg = OpenCalendar();
    ASSERT_NE(dlg, nullptr);
    const Date tomorrow = DaysFromToday(1);
    // Tomorrow may belong to the next month, so the grid is arranged for its date and then again
    // for today further down.
    Arrange(dlg, tomorrow);
    CalendarDay* cell = Cell(dlg, static_cast<int>(static_cast<unsigned>(tomorrow.day())));
    EXPECT_EQ(cell->m_dayText->color, cell->m_futureFontColor);
    Click(cell->gameObject()->path());
    app.Advance(0.3f);
    EXPECT_EQ(Top<CalendarDialog>(), dlg);
    // The click must not even create the detail dialog; checking the top page alone would miss one
    // that was made but not shown.
    EXPECT_FALSE(dlg->m_detailDlg);

    Arrange(dlg, Today());
    CalendarDay* today = Cell(dlg, static_cast<int>(static_cast<unsigned>(Today().day())));
    EXPECT_EQ(today->m_bg->color, today->m_todayBgColor);
    EXPECT_EQ(today->m_dayText->color, engine::Color::Black());
}

TEST_F(CalendarTest, DetailOfALaterDateHidesThePlayButtons) {
    Click("Canvas/UIPages/MainPage/Safe/TodayCard");
    app.Advance(0.3f);
    auto* detail = Top<CalendarDetailDialog>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->m_date, Today());
    for (const auto& button : detail->m_playButtons)
        EXPECT_TRUE(button->activeSelf());
    // Changes the date of the dialog while it is open. The buttons were just seen active for
    // today, so SetDate itself has to hide them.
    detail->SetDate(DaysFromToday(3));
    for (const auto& button : detail->m_playButtons)
        EXPECT_FALSE(button->activeSelf());
}

TEST_F(CalendarTest, PlayingForYesterdaySetsThePlayDateUntilAMainPageButtonResetsIt) {
    const Date yesterday = DaysFromToday(-1);
    CalendarDialog* dlg = OpenCalendar();
    ASSERT_NE(dlg, nullptr);
    Arrange(dlg, yesterday);
    Click(
        Cell(dlg, static_cast<int>(static_cast<unsigned>(yesterday.day())))->gameObject()->path());
    app.Advance(0.3f);
    auto* detail = Top<CalendarDetailDialog>();
    ASSERT_NE(detail, nullptr);
    Click(detail->m_playButtons[1]->path());
    app.Frame();
    EXPECT_EQ(Scene(), "Sudoku");
    // The play date is static state that outlives the change of scene, which is how the chosen day
    // reaches the game.
    EXPECT_EQ(GlobalStatus::m_playDate, yesterday);
    // Whatever the game files now goes under yesterday.
    Calendar().AddScore(GlobalStatus::m_playDate, 1, 57);
    EXPECT_EQ(Calendar().GetDateRecord(yesterday).GetGameScore(1), 57);
    // Filing the 57 points under yesterday must leave today's record empty.
    EXPECT_EQ(Calendar().GetDateRecord(Today()).TotalScore(), 0);

    ASSERT_TRUE(app.LoadScene("Main"));
    app.Frame();
    // The reset is tied to this click: the date is checked after Start is pressed, not after the
    // main scene has loaded.
    Click("Canvas/UIPages/MainPage/Safe/Start");
    EXPECT_EQ(GlobalStatus::m_playDate, Today());
}

TEST_F(CalendarTest, ClosingTheCalendarDestroysItsCellsAndDetailDialog) {
    CalendarDialog* dlg = OpenCalendar();
    ASSERT_NE(dlg, nullptr);
    Arrange(dlg, DaysFromToday(-1));
    Click(Cell(dlg, static_cast<int>(static_cast<unsigned>(DaysFromToday(-1).day())))
              ->gameObject()
              ->path());
    app.Advance(0.3f);
    // Both references are taken while the dialog is alive. An engine::Ref turns false once its
    // object is destroyed, which the last checks rely on; going through dlg at that point would
    // use a pointer to a destroyed page.
    engine::Ref<CalendarDetailDialog> detail = dlg->m_detailDlg;
    engine::Ref<CalendarDay> first = dlg->m_days[0];
    ASSERT_TRUE(detail);
    // The detail dialog lies on top of the calendar, so it closes first. The time that follows
    // lets both finish closing and be destroyed.
    detail->Close();
    dlg->Close();
    app.Advance(0.6f);
    EXPECT_FALSE(detail);
    EXPECT_FALSE(first);
    EXPECT_EQ(Top<Tessaro::MainPage>(), engine::FindObjectOfType<Tessaro::MainPage>());
}

}  // namespace
}  // namespace mainpage_test
