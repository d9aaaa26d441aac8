/*
 * Registers the status component and works out the current local date.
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
    // localtime_r fills this local buffer, whereas localtime would use a shared static one.
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 124 and 2 become March 2024.
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

}  // namespace Tessaro
