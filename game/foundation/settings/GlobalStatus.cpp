/*
 * Registers the status component and works out the local date, moved by the class-wide day shift.
 */
#include "game/foundation/settings/GlobalStatus.h"

#include <ctime>

#include "engine/core/ComponentRegistry.h"

namespace Tessaro {

void GlobalStatus::RegisterComponent() {
    engine::ComponentRegistry::Register<GlobalStatus>("GlobalStatus");
}

std::chrono::year_month_day GlobalStatus::Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 124 and 0 mean January 2024.
    const std::chrono::year_month_day date{
        std::chrono::year{local.tm_year + 1900},
        std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
        std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    if (m_dayShift == 0)
        return date;
    // Adding on sys_days carries over month ends: 31 January plus 1 is 1 February.
    return std::chrono::year_month_day{std::chrono::sys_days{date} + std::chrono::days{m_dayShift}};
}

}  // namespace Tessaro
