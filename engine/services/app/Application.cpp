/*
 * Holds one process-wide quit state and hands checked web addresses to an opener. A single mutex
 * guards the flag and both callbacks. Quit and OpenURL copy the callback they need under the lock
 * and call it after letting go, so a callback may itself call back into Application without
 * deadlock. The quit flag stays set until Reset.
 */
#include "engine/services/app/Application.h"

#include <cctype>
#include <mutex>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/app/SystemOpener.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/prefs/PlayerPrefs.h"

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    bool quitRequested = false;
    std::function<void()> quitHandler;
    Application::Spawner spawner;
};

State& S() {
    // Allocated once and never deleted, so the state stays usable even while other static objects
    // are being destroyed.
    static State* s = [] {
        auto* made = new State;
        // Every test starts without a requested quit and with the real spawner.
        Engine::AddResetHook([] { Application::Reset(); });
        return made;
    }();
    return *s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
            return false;
    return true;
}

}  // namespace

void Application::Quit() {
    std::function<void()> handler;
    {
        std::lock_guard lock(S().mutex);
        if (S().quitRequested)
            return;
        // Set before the components are told, so a component that calls Quit while being notified
        // returns at the check above, and the steps below run once until Reset.
        S().quitRequested = true;
        handler = S().quitHandler;
    }
    Log::Info("Application: quit");
    Engine::NotifyApplicationQuit();
    // what the components saved on the way out is on disk before the loop ends
    DataFolder::Flush();
    PlayerPrefs::Flush();
    if (handler)
        handler();
}

bool Application::QuitRequested() {
    std::lock_guard lock(S().mutex);
    return S().quitRequested;
}

void Application::SetQuitHandler(std::function<void()> handler) {
    std::lock_guard lock(S().mutex);
    S().quitHandler = std::move(handler);
}

bool Application::IsOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/')
        return false;  // no host
    // The unsigned type matters: bytes from 0x80 up would be negative in a signed char and count
    // as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
            return false;
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        // The address itself is not logged: it may be anything.
        Log::Warning(
            "Application: refused to open an address that is not a plain http or https address");
        return false;
    }
    Spawner spawner;
    {
        std::lock_guard lock(S().mutex);
        spawner = S().spawner;
    }
    std::string address(url);
    // An installed spawner replaces the system opener entirely, and its answer becomes the result.
    if (spawner)
        return spawner("xdg-open", {address});
    return OpenWithSystem(address);
}

void Application::SetSpawner(Spawner spawner) {
    std::lock_guard lock(S().mutex);
    S().spawner = std::move(spawner);
}

void Application::Reset() {
    std::lock_guard lock(S().mutex);
    S().quitRequested = false;
    S().quitHandler = nullptr;
    S().spawner = nullptr;
}

}  // namespace engine
