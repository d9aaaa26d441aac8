#pragma once
// A sound device for tests: finds every sound unless told it is missing, plays nothing and
// records each request.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/services/audio/AudioDevice.h"

namespace engine {

class RecordingAudio : public AudioDevice {
public:
    struct Played {
        AudioPlayer player;
        std::string path;  // resource path, "Audio/dig"
        float volume;
        bool loop;
    };

    // Load of this resource path answers none from now on.
    void MarkMissing(std::string resourcePath);

    const std::vector<Played>& Plays() const { return plays_; }
    // Resource paths played on one player, in order.
    std::vector<std::string> PathsPlayed(AudioPlayer player) const;
    // How often Load was asked for resourcePath.
    int LoadCount(const std::string& resourcePath) const;
    // The music track playing (the last one started and not stopped), none when silent.
    std::optional<std::string> Music() const { return music_; }
    int StopCount(AudioPlayer player) const;
    void Clear();

    std::optional<AudioClip> Load(std::string_view resourcePath) override;
    void Play(AudioPlayer player, const AudioClip& clip, float volume, bool loop) override;
    void Stop(AudioPlayer player) override;
    bool Audible() const override { return false; }

private:
    std::set<std::string, std::less<>> missing_;
    std::map<std::string, int, std::less<>> loads_;
    std::vector<Played> plays_;
    std::optional<std::string> music_;
    int stops_[2] = {0, 0};
};

}  // namespace engine
