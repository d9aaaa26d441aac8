/*
 * Finds sound files, decodes them through SDL_mixer and plays them as one music track or as
 * overlapping effects. Load checks the path, finds the file and, with an open device, decodes it.
 * Play then takes the sound from the caches in Impl or fills them, and Stop halts one of the two
 * players. Without an open device nothing is decoded and Play and Stop return at once, while Load
 * still answers from the file search.
 */
#include "engine/services/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Resource paths are relative and stay inside the roots.
bool AcceptablePath(std::string_view path) {
    // An absolute path would replace the root when joined, and a NUL would cut the file name short
    // once it is passed on as a C string.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    // Compares whole path parts: "Audio/../x" is refused, "Audio/a..b" is not.
    for (const auto& part : fs::path(std::string(path)))
        if (part == "..")
            return false;
    return true;
}

// NaN would pass through clamp and has no meaningful rounding, so it becomes silence first. With
// MIX_MAX_VOLUME at 128, 0.5 gives 64 and 1.7 gives 128.
int MixVolume(float volume) {
    float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlAudio::Impl {
    Options options;
    bool open = false;
    // Decoded effects and opened music streams, by file; freed before the device closes.
    std::map<fs::path, Mix_Chunk*> chunks;
    std::map<fs::path, Mix_Music*> tracks;

    // Playback stops before the sounds it reads are freed, and they are freed while the mixer is
    // still open. Without a device both maps are empty, so the loops do nothing.
    ~Impl() {
        if (open) {
            Mix_HaltMusic();
            Mix_HaltChannel(-1);
        }
        for (auto& [file, music] : tracks)
            Mix_FreeMusic(music);
        for (auto& [file, chunk] : chunks)
            Mix_FreeChunk(chunk);
        if (open) {
            Mix_CloseAudio();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    // Each failure undoes what was started before it and leaves open false, so the destructor does
    // not shut the same things down again.
    void OpenDevice() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(
                fmt::format("audio: no sound device ({}); playing silently", SDL_GetError()));
            return;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::Warning(
                fmt::format("audio: the sound device cannot be opened ({}); playing "
                            "silently",
                            Mix_GetError()));
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        // At least one channel, so an effect can play even when the option is 0 or negative.
        Mix_AllocateChannels(std::max(1, options.effectChannels));
        open = true;
    }

    std::optional<fs::path> Find(std::string_view resourcePath) const {
        // Resources may resolve the path to another kind of file, so just the two sound extensions
        // are accepted.
        if (options.assetRoots.empty()) {
            auto file = Resources::Resolve(resourcePath);
            if (file && (file->extension() == ".wav" || file->extension() == ".ogg"))
                return file;
            return std::nullopt;
        }
        for (const auto& root : options.assetRoots) {
            // Root order comes before extension: an .ogg in the first root beats a .wav in the
            // second.
            for (const char* ext : {".wav", ".ogg"}) {
                fs::path file = root / fs::path(std::string(resourcePath) + ext);
                std::error_code ec;
                if (fs::is_regular_file(file, ec))
                    return file;
            }
        }
        return std::nullopt;
    }

    // Failures are not cached, so a broken file is tried and logged again at the next request. The
    // returned chunk stays owned by the map.
    Mix_Chunk* Chunk(const fs::path& file) {
        if (auto it = chunks.find(file); it != chunks.end())
            return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) {
            Log::Warning(fmt::format("audio: cannot decode {}: {}", file.string(), Mix_GetError()));
            return nullptr;
        }
        chunks.emplace(file, chunk);
        return chunk;
    }

    Mix_Music* Track(const fs::path& file) {
        if (auto it = tracks.find(file); it != tracks.end())
            return it->second;
        Mix_Music* music = Mix_LoadMUS(file.c_str());
        if (!music) {
            Log::Warning(
                fmt::format("audio: cannot open {} as music: {}", file.string(), Mix_GetError()));
            return nullptr;
        }
        tracks.emplace(file, music);
        return music;
    }
};

SdlAudio::SdlAudio() : SdlAudio(Options{}) {}

SdlAudio::SdlAudio(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    if (impl_->options.openDevice)
        impl_->OpenDevice();
}

SdlAudio::~SdlAudio() = default;

std::optional<AudioClip> SdlAudio::Load(std::string_view resourcePath) {
    if (!AcceptablePath(resourcePath)) {
        Log::Warning(fmt::format("audio: refused resource path \"{}\"", resourcePath));
        return std::nullopt;
    }
    auto file = impl_->Find(resourcePath);
    if (!file)
        return std::nullopt;
    // With a device, decode now, so that a broken file counts as missing.
    if (impl_->open && !impl_->Chunk(*file))
        return std::nullopt;
    return AudioClip{std::string(resourcePath), *file};
}

void SdlAudio::Play(AudioPlayer player, const AudioClip& clip, float volume, bool loop) {
    if (!impl_->open || clip.file.empty())
        return;
    if (player == AudioPlayer::Music) {
        Mix_Music* music = impl_->Track(clip.file);
        if (!music)
            return;
        Mix_VolumeMusic(MixVolume(volume));
        // The counts differ between the players: 1 plays music once, while an effect below plays
        // once with 0, which counts its repeats.
        if (Mix_PlayMusic(music, loop ? -1 : 1) != 0)
            Log::Warning(fmt::format("audio: cannot play {}: {}", clip.path, Mix_GetError()));
        return;
    }
    // Load on this device has already decoded the file; a clip found by another device is decoded
    // here on its first play.
    Mix_Chunk* chunk = impl_->Chunk(clip.file);
    if (!chunk)
        return;
    // Pick the channel first so that its volume is right from the first sample.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0)
        channel = Mix_GroupOldest(-1);
    if (channel < 0)
        return;
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
        Log::Warning(fmt::format("audio: cannot play {}: {}", clip.path, Mix_GetError()));
}

void SdlAudio::Stop(AudioPlayer player) {
    if (!impl_->open)
        return;
    if (player == AudioPlayer::Music)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(-1);
}

bool SdlAudio::Audible() const {
    return impl_->open;
}

}  // namespace engine
