#pragma once
// The sound output: two players, one for music (a single track, replaced by the next) and one
// for effects (short sounds that may overlap). Implementations: SdlAudio (SDL_mixer; silent
// when no device can be opened) and RecordingAudio (tests).

#include <optional>
#include <string_view>

#include "engine/services/audio/AudioClip.h"

namespace engine {

enum class AudioPlayer { Music, Effects };

const char* ToString(AudioPlayer player);

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // The sound at a resource path without extension ("Audio/dig"), none when there is no
    // such sound or it cannot be decoded. Callers cache the answer.
    virtual std::optional<AudioClip> Load(std::string_view resourcePath) = 0;
    // Plays clip on player at volume (0 silent .. 1 full). On the music player it replaces the
    // current track; `loop` repeats it until stopped or replaced.
    virtual void Play(AudioPlayer player, const AudioClip& clip, float volume, bool loop) = 0;
    // Stops everything the player is playing.
    virtual void Stop(AudioPlayer player) = 0;
    // Whether sound reaches a device (false for a silent fallback or a recorder).
    virtual bool Audible() const = 0;
};

}  // namespace engine
