/*
 * Holds the one sound device of the process, with a counter that tells holders of clips when it
 * was exchanged. Device makes a silent one on first need, and also after SetDevice was given null.
 * Nothing here locks, so calls must not overlap between threads.
 */
#include "engine/services/audio/Audio.h"

#include <utility>

#include "engine/services/audio/SdlAudio.h"

namespace engine {
namespace {

struct State {
    std::shared_ptr<AudioDevice> device;
    std::uint64_t generation = 1;
};

State& TheState() {
    static State state;
    return state;
}

std::shared_ptr<AudioDevice> MakeSilent() {
    SdlAudio::Options options;
    options.openDevice = false;
    return std::make_shared<SdlAudio>(std::move(options));
}

}  // namespace

const char* ToString(AudioPlayer player) {
    return player == AudioPlayer::Music ? "music" : "effects";
}

AudioDevice& Audio::Device() {
    State& state = TheState();
    if (!state.device)
        state.device = MakeSilent();
    return *state.device;
}

// The counter rises even when the same device is set again. References from Device last while
// someone still owns the old device.
std::shared_ptr<AudioDevice> Audio::SetDevice(std::shared_ptr<AudioDevice> device) {
    State& state = TheState();
    std::shared_ptr<AudioDevice> previous = std::move(state.device);
    state.device = std::move(device);
    ++state.generation;
    return previous;
}

std::uint64_t Audio::Generation() {
    return TheState().generation;
}

}  // namespace engine
