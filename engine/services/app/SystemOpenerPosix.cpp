/*
 * Starts xdg-open as a child process with the address as its one argument and lets a detached
 * thread wait for it, so the caller does not block until it ends.
 */
#include "engine/services/app/SystemOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

// The argv pointers borrow from program and args, which outlive the spawn call. True means the
// program started; how it later ends is not reported.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Error(fmt::format("Application: could not start {}: error {}", program, rc));
        return false;
    }
    // Reap the opener when it ends so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace

bool OpenWithSystem(const std::string& address) {
    return SpawnDetached("xdg-open", {address});
}

}  // namespace engine
