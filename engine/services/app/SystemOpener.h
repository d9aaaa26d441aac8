#pragma once
// How the platform opens an address that Application::OpenURL has already checked: the
// desktop starts xdg-open (SystemOpenerPosix.cpp), the browser opens a new tab
// (SystemOpenerWeb.cpp).

#include <string>

namespace engine {

// True when the address was handed on.
bool OpenWithSystem(const std::string& address);

}  // namespace engine
