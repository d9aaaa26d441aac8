#pragma once
// Sound through SDL_mixer: music on the Mix_Music stream, effects on their own mixing
// channels, so the two never cut each other off. Sound files are WAV or OGG, found through
// engine::Resources (its roots, in order), or as <root>/<resource path>.wav or .ogg under
// roots of the device's own.
//
// When the audio device cannot be opened (no sound card, no server) the failure is logged once
// and the object works silently: Load still finds and checks files, Play does nothing.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/services/audio/AudioDevice.h"

namespace engine {

class SdlAudio : public AudioDevice {
public:
    struct Options {
        // Empty: the resource roots of engine::Resources.
        std::vector<std::filesystem::path> assetRoots;
        // False: never touch the sound device (the silent default of Audio).
        bool openDevice = true;
        // Effects that may sound at once; the oldest is cut off for a new one.
        int effectChannels = 8;
    };

    SdlAudio();
    explicit SdlAudio(Options options);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    std::optional<AudioClip> Load(std::string_view resourcePath) override;
    void Play(AudioPlayer player, const AudioClip& clip, float volume, bool loop) override;
    void Stop(AudioPlayer player) override;
    bool Audible() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
