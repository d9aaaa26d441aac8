/*
 * Hands registration on to each component class's own RegisterComponent, so a further component of
 * this kind needs its line here before scenes and templates know it.
 */
#include "game/shell/mainpage/MainPageComponents.h"

#include "game/shell/mainpage/CalendarDay.h"
#include "game/shell/mainpage/CalendarDetailDialog.h"
#include "game/shell/mainpage/CalendarDialog.h"
#include "game/shell/mainpage/MainPage.h"
#include "game/shell/mainpage/StatsPage.h"

namespace Tessaro {

void MainPageComponents::Register() {
    MainPage::RegisterComponent();
    CalendarDialog::RegisterComponent();
    CalendarDay::RegisterComponent();
    CalendarDetailDialog::RegisterComponent();
    StatsPage::RegisterComponent();
}

}  // namespace Tessaro
