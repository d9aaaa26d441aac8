#pragma once
// The game's sounds: effects on the effects player and music on the music player, both at
// volume 0.7, obeying the SoundFx and Music options of LocalSettings at every call (a change
// takes effect for the next sound). Sounds are resources "Audio/" + name, loaded on first use
// and cached by name; a missing one logs "audio not found: <name>" once and stays silent.
//
// A process-wide singleton scene component. The slots hold sound names; scenes may fill them,
// the defaults name the sounds the build synthesises.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/services/audio/AudioClip.h"
#include "game/foundation/core/Singleton.h"

namespace Tessaro {

class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr float kVolume = 0.7f;
    static constexpr std::string_view kResourcePrefix = "Audio/";

    // Sound slots.
    std::string bgm = "bgm";
    std::string newgame = "newgame";
    std::string clickButton = "clickButton";
    std::string dig = "dig";
    std::string mark = "mark";
    std::string digMany = "digMany";
    std::string floodBlank = "floodBlank";
    std::string nothing = "nothing";
    std::string explode = "explode";
    std::string coin = "coin";
    std::string collectCoin = "collectCoin";
    std::string okay = "okay";
    std::vector<std::string> victory = {"victory1", "victory2", "victory3"};
    std::vector<std::string> sigh = {"sigh1", "sigh2", "sigh3"};
    std::vector<std::string> playgo = {"playgo1", "playgo2", "playgo3"};

    // Plays sound once on the effects player, if SoundFx is on; none plays nothing.
    void Play(const engine::AudioClip* sound);
    // Plays sound on the music player (replacing what plays there), if Music is on.
    void PlayMusic(const engine::AudioClip* sound, bool loop = false);
    // Background music: the bgm slot, looping on the music player while Music is on. It
    // follows the switch from the next frame: stops when Music goes off, starts again when it
    // comes back on, until StopMusic.
    void PlayBgm();
    void StopMusic();

    // The sound "Audio/" + name, loaded on first use; null when there is none. The pointer
    // stays valid while this manager lives.
    const engine::AudioClip* GetAudio(std::string_view name);
    void PlaySfx(std::string_view name);
    // One name chosen uniformly at random; an empty list plays nothing.
    void PlaySfx(const std::vector<std::string>& names);

    void Click() { PlaySfx(clickButton); }
    void Okay() { PlaySfx(okay); }
    void Coin() { PlaySfx(coin); }
    void CollectCoin() { PlaySfx(collectCoin); }
    void NewGame() { PlaySfx(newgame); }
    void Dig() { PlaySfx(dig); }
    void Mark() { PlaySfx(mark); }
    void DigMany() { PlaySfx(digMany); }
    void FloodBlank() { PlaySfx(floodBlank); }
    void Nothing() { PlaySfx(nothing); }
    void Explode() { PlaySfx(explode); }
    void Victory() { PlaySfx(victory); }
    void Sigh() { PlaySfx(sigh); }
    void PlayGo() { PlaySfx(playgo); }

    // Makes "AudioManager" and its slots known to scenes and templates
    // ({"type": "AudioManager", "clickButton": "click2", "victory": ["v1", "v2"]}).
    static void RegisterComponent();

    // Every sound name the slots hold, single slots first.
    std::vector<std::string> SlotSounds() const;

protected:
    void Update() override;

private:
    // Drops the cache when another sound device was installed.
    void FollowDevice();
    // Plays on the music player if Music is on; whether it did.
    bool StartMusic(const engine::AudioClip* sound, bool loop);

    // name -> the clip, or none when the name has no sound (remembered, so it is looked up
    // and logged only once). Node-based: pointers to the clips stay valid.
    std::unordered_map<std::string, std::optional<engine::AudioClip>> m_cache;
    std::uint64_t m_deviceGeneration = 0;
    // PlayBgm was asked for (and not stopped); whether the loop is sounding now.
    bool m_wantBgm = false;
    bool m_bgmPlaying = false;
};

}  // namespace Tessaro
