/*
 * Plays effects and music on the current audio device, checking the player's option before each
 * start. Sounds asked for by name pass through GetAudio, which caches clips and misses alike. For
 * the background loop, m_wantBgm records the request and m_bgmPlaying the actual state; Update
 * compares them with the Music option and starts or stops the loop.
 */
#include "game/foundation/settings/AudioManager.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/audio/Audio.h"
#include "game/foundation/settings/LocalSettings.h"

namespace Tessaro {
namespace {

// Takes the option as a pointer to a member function, so one check serves both options. Without a
// settings object the answer is no and nothing sounds.
bool Allowed(bool (LocalSettings::*option)() const) {
    LocalSettings* settings = LocalSettings::Instance();
    return settings && (settings->*option)();
}

}  // namespace

// Clearing the cache destroys its clips, so a pointer from GetAudio must not be kept across a
// change of device.
void AudioManager::FollowDevice() {
    std::uint64_t generation = engine::Audio::Generation();
    if (generation != m_deviceGeneration) {
        m_cache.clear();
        m_deviceGeneration = generation;
    }
}

void AudioManager::Play(const engine::AudioClip* sound) {
    // GetAudio answers null for a missing sound, so null is an ordinary input here.
    if (!sound || !Allowed(&LocalSettings::SoundFx))
        return;
    engine::Audio::Device().Play(engine::AudioPlayer::Effects, *sound, kVolume, false);
}

void AudioManager::PlayMusic(const engine::AudioClip* sound, bool loop) {
    // Another track takes the music player from the background loop.
    m_wantBgm = false;
    m_bgmPlaying = false;
    StartMusic(sound, loop);
}

bool AudioManager::StartMusic(const engine::AudioClip* sound, bool loop) {
    if (!sound || !Allowed(&LocalSettings::Music))
        return false;
    engine::Audio::Device().Play(engine::AudioPlayer::Music, *sound, kVolume, loop);
    return true;
}

void AudioManager::PlayBgm() {
    m_wantBgm = true;
    // With Music off this stores false while m_wantBgm stays true, which is how Update knows to
    // start the loop once the option comes on.
    m_bgmPlaying = StartMusic(GetAudio(bgm), /*loop=*/true);
}

void AudioManager::StopMusic() {
    m_wantBgm = false;
    m_bgmPlaying = false;
    engine::Audio::Device().Stop(engine::AudioPlayer::Music);
}

void AudioManager::Update() {
    // Only the background loop follows the option here; PlayMusic clears m_wantBgm, so its track
    // is left alone.
    if (!m_wantBgm)
        return;
    bool on = Allowed(&LocalSettings::Music);
    if (m_bgmPlaying && !on) {
        engine::Audio::Device().Stop(engine::AudioPlayer::Music);
        m_bgmPlaying = false;
    } else if (!m_bgmPlaying && on) {
        // If the bgm sound is missing, the flag stays false and this runs again each frame; the
        // remembered miss keeps that to a cache lookup.
        m_bgmPlaying = StartMusic(GetAudio(bgm), /*loop=*/true);
    }
}

const engine::AudioClip* AudioManager::GetAudio(std::string_view name) {
    // Must come before the lookup, or a clip loaded for the previous device could be returned.
    FollowDevice();
    std::string key(name);
    auto it = m_cache.find(key);
    if (it == m_cache.end()) {
        auto clip = engine::Audio::Device().Load(fmt::format("{}{}", kResourcePrefix, name));
        if (!clip)
            engine::Log::Warning(fmt::format("audio not found: {}", name));
        // A failed load is stored as an empty optional, so the next request finds the entry and
        // neither loads nor logs again.
        it = m_cache.emplace(std::move(key), std::move(clip)).first;
    }
    return it->second ? &*it->second : nullptr;
}

void AudioManager::PlaySfx(std::string_view name) {
    Play(GetAudio(name));
}

void AudioManager::PlaySfx(const std::vector<std::string>& names) {
    // An empty list has no valid index to draw.
    if (names.empty())
        return;
    PlaySfx(
        names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))]);
}

void AudioManager::RegisterComponent() {
    engine::ComponentRegistry::Register<AudioManager>("AudioManager")
        .Field("bgm", &AudioManager::bgm)
        .Field("newgame", &AudioManager::newgame)
        .Field("clickButton", &AudioManager::clickButton)
        .Field("dig", &AudioManager::dig)
        .Field("mark", &AudioManager::mark)
        .Field("digMany", &AudioManager::digMany)
        .Field("floodBlank", &AudioManager::floodBlank)
        .Field("nothing", &AudioManager::nothing)
        .Field("explode", &AudioManager::explode)
        .Field("coin", &AudioManager::coin)
        .Field("collectCoin", &AudioManager::collectCoin)
        .Field("okay", &AudioManager::okay)
        .Field("victory", &AudioManager::victory)
        .Field("sigh", &AudioManager::sigh)
        .Field("playgo", &AudioManager::playgo);
}

// The default slots give 12 single names and 3 lists of 3, 21 in all. Names used by several slots
// are repeated.
std::vector<std::string> AudioManager::SlotSounds() const {
    std::vector<std::string> names = {bgm,        newgame, clickButton, dig,  mark,        digMany,
                                      floodBlank, nothing, explode,     coin, collectCoin, okay};
    for (const auto* list : {&victory, &sigh, &playgo})
        names.insert(names.end(), list->begin(), list->end());
    return names;
}

}  // namespace Tessaro
