#pragma once
// Internal: singleton bases register here how to forget their instance and quitting flag;
// Engine::Reset (tests, between cases) runs them all.

#include <functional>

namespace Tessaro::detail {

void AddSingletonReset(std::function<void()> reset);

}  // namespace Tessaro::detail
