/*
 * Stands in for a sound device by writing down requests: Load counts per path, Play appends to a
 * list, and Stop counts per player. Play and Stop also keep the current music track up to date,
 * while effects leave it alone.
 */
#include "engine/services/audio/RecordingAudio.h"

#include <utility>

namespace engine {

void RecordingAudio::MarkMissing(std::string resourcePath) {
    missing_.insert(std::move(resourcePath));
}

std::vector<std::string> RecordingAudio::PathsPlayed(AudioPlayer player) const {
    std::vector<std::string> paths;
    for (const auto& p : plays_)
        if (p.player == player)
            paths.push_back(p.path);
    return paths;
}

int RecordingAudio::LoadCount(const std::string& resourcePath) const {
    auto it = loads_.find(resourcePath);
    return it == loads_.end() ? 0 : it->second;
}

int RecordingAudio::StopCount(AudioPlayer player) const {
    return stops_[player == AudioPlayer::Music ? 0 : 1];
}

// Paths marked missing stay marked; just the recorded requests and the current track are
// forgotten.
void RecordingAudio::Clear() {
    loads_.clear();
    plays_.clear();
    music_.reset();
    stops_[0] = stops_[1] = 0;
}

std::optional<AudioClip> RecordingAudio::Load(std::string_view resourcePath) {
    // Counted before the missing check, so failed loads count too.
    ++loads_[std::string(resourcePath)];
    if (missing_.count(resourcePath))
        return std::nullopt;
    return AudioClip{std::string(resourcePath), {}};
}

void RecordingAudio::Play(AudioPlayer player, const AudioClip& clip, float volume, bool loop) {
    plays_.push_back({player, clip.path, volume, loop});
    if (player == AudioPlayer::Music)
        music_ = clip.path;
}

void RecordingAudio::Stop(AudioPlayer player) {
    ++stops_[player == AudioPlayer::Music ? 0 : 1];
    if (player == AudioPlayer::Music)
        music_.reset();
}

}  // namespace engine
