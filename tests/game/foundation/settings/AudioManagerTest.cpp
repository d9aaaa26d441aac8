/*
 * Drives AudioManager against a recording sound device and checks what reached it: the clip path,
 * the player, the volume and the loop flag. The fixture installs the recorder before a test first
 * asks for the manager and puts the former device back afterwards. Tests flip the sound and music
 * switches in the shared settings and then look at what the recorder gained. Where the background
 * loop has to react to a switch by itself, the test runs app.Frame() between the change and the
 * check. One test uses the SDL device instead, to prove that the real sound files load.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/services/audio/Audio.h"
#include "engine/services/audio/RecordingAudio.h"
#include "engine/services/audio/SdlAudio.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "tests/game/foundation/settings/SettingsFixture.h"
#include "tests/support/LogCapture.h"

using engine::AudioPlayer;
using engine::RecordingAudio;
using Tessaro::AudioManager;

// Keeps what SetDevice returned and hands it back in TearDown, so a device that a test swaps in
// does not stay behind for the next one.
class AudioManagerTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        recorder_ = std::make_shared<RecordingAudio>();
        previous_ = engine::Audio::SetDevice(recorder_);
    }
    // The device is restored before the base fixture is torn down, the reverse of the order in
    // SetUp.
    void TearDown() override {
        engine::Audio::SetDevice(previous_);
        SettingsFixture::TearDown();
    }
    std::shared_ptr<RecordingAudio> recorder_;
    std::shared_ptr<engine::AudioDevice> previous_;
};

TEST_F(AudioManagerTest, EachSlotPlaysItsSoundOnceOnTheEffectsPlayerAtSevenTenths) {
    AudioManager& audio = Audio();
    struct Case {
        // A pointer to member lets one loop call every slot; the call needs the object, as in
        // (audio.*c.play)().
        void (AudioManager::*play)();
        const char* path;
    };
    const Case cases[] = {
        {&AudioManager::Click, "Audio/clickButton"},
        {&AudioManager::Okay, "Audio/okay"},
        {&AudioManager::Coin, "Audio/coin"},
        {&AudioManager::CollectCoin, "Audio/collectCoin"},
        {&AudioManager::NewGame, "Audio/newgame"},
        {&AudioManager::Dig, "Audio/dig"},
        {&AudioManager::Mark, "Audio/mark"},
        {&AudioManager::DigMany, "Audio/digMany"},
        {&AudioManager::FloodBlank, "Audio/floodBlank"},
        {&AudioManager::Nothing, "Audio/nothing"},
        {&AudioManager::Explode, "Audio/explode"},
    };
    for (const auto& c : cases) {
        // Clearing before each slot makes Plays()[0] the sound of this slot and not one left from
        // the row before.
        recorder_->Clear();
        (audio.*c.play)();
        // Must stop the test on failure, because the next line indexes the first play.
        ASSERT_EQ(recorder_->Plays().size(), 1u) << c.path;
        const auto& p = recorder_->Plays()[0];
        EXPECT_EQ(p.player, AudioPlayer::Effects) << c.path;
        EXPECT_EQ(p.path, c.path);
        EXPECT_FLOAT_EQ(p.volume, 0.7f);
        EXPECT_FALSE(p.loop);
    }
}

TEST_F(AudioManagerTest, ListSlotsPickOneSoundUniformlyAtRandom) {
    // A fixed seed makes the counts below the same on every run, so the threshold can't fail by
    // chance now and then.
    engine::Random::Seed(7);
    AudioManager& audio = Audio();
    struct Case {
        void (AudioManager::*play)();
        std::set<std::string> paths;
    };
    const Case cases[] = {
        {&AudioManager::Victory, {"Audio/victory1", "Audio/victory2", "Audio/victory3"}},
        {&AudioManager::Sigh, {"Audio/sigh1", "Audio/sigh2", "Audio/sigh3"}},
        {&AudioManager::PlayGo, {"Audio/playgo1", "Audio/playgo2", "Audio/playgo3"}},
    };
    for (const auto& c : cases) {
        recorder_->Clear();
        for (int i = 0; i < 300; ++i)
            (audio.*c.play)();
        std::map<std::string, int> counts;
        for (const auto& path : recorder_->PathsPlayed(AudioPlayer::Effects))
            ++counts[path];
        // Three different paths, each found in the expected set of three, together mean that every
        // sound in the list was picked.
        ASSERT_EQ(counts.size(), 3u);
        for (const auto& [path, n] : counts) {
            EXPECT_TRUE(c.paths.count(path)) << path;
            // With 300 draws at one in three the standard deviation is about 8, so 60 lies nearly
            // five deviations below the mean.
            EXPECT_GT(n, 60) << path;  // 100 expected; far below means a skewed choice
        }
    }
    recorder_->Clear();
    // An empty list has no valid index to draw, so the call must end without playing anything.
    audio.PlaySfx(std::vector<std::string>{});
    EXPECT_TRUE(recorder_->Plays().empty());
}

TEST_F(AudioManagerTest, SoundFxSwitchSilencesEffectsFromTheNextSoundOn) {
    AudioManager& audio = Audio();
    Settings().SetSoundFx(false);
    // The four calls cover the separate ways in: a fixed slot, a random list, a name and a loaded
    // clip. The switch has to hold for each of them.
    audio.Click();
    audio.Victory();
    audio.PlaySfx("dig");
    audio.Play(audio.GetAudio("coin"));
    EXPECT_TRUE(recorder_->PathsPlayed(AudioPlayer::Effects).empty());
    audio.PlayBgm();  // music is its own switch
    EXPECT_EQ(recorder_->Music(), "Audio/bgm");
    Settings().SetSoundFx(true);
    audio.Click();
    // Exactly one entry: the sounds asked for while the switch was off were dropped, not queued
    // for later.
    EXPECT_EQ(recorder_->PathsPlayed(AudioPlayer::Effects),
              std::vector<std::string>{"Audio/clickButton"});
}

TEST_F(AudioManagerTest, MusicSwitchSilencesMusicFromTheNextTrackOn) {
    AudioManager& audio = Audio();
    Settings().SetMusic(false);
    audio.PlayBgm();
    // Both the looping track and a one-off clip must respect the switch.
    audio.PlayMusic(audio.GetAudio("bgm"));
    EXPECT_TRUE(recorder_->PathsPlayed(AudioPlayer::Music).empty());
    audio.Okay();
    EXPECT_EQ(recorder_->PathsPlayed(AudioPlayer::Effects), std::vector<std::string>{"Audio/okay"});
    Settings().SetMusic(true);
    audio.PlayBgm();
    audio.PlayMusic(audio.GetAudio("okay"));
    auto music = recorder_->PathsPlayed(AudioPlayer::Music);
    ASSERT_EQ(music.size(), 2u);
    const auto& plays = recorder_->Plays();
    // The recorder holds the okay effect, then bgm, then okay as music. Counting from the end
    // skips the effect.
    EXPECT_EQ(plays[plays.size() - 2].path, "Audio/bgm");
    EXPECT_TRUE(plays[plays.size() - 2].loop);
    EXPECT_FLOAT_EQ(plays[plays.size() - 2].volume, 0.7f);
    EXPECT_FALSE(plays.back().loop);  // PlayMusic plays once
    audio.StopMusic();
    EXPECT_FALSE(recorder_->Music());
}

TEST_F(AudioManagerTest, MissingSoundIsLoggedOnceAndNeverLoadedAgain) {
    // Marked before the manager is first used, so that its very first load of this clip fails.
    recorder_->MarkMissing("Audio/clickButton");
    AudioManager& audio = Audio();
    testing_support::LogCapture log;
    for (int i = 0; i < 3; ++i)
        audio.Click();
    // This is the fourth request after three clicks. The failure is remembered, which keeps both
    // the load count and the log count below at 1.
    EXPECT_EQ(audio.GetAudio("clickButton"), nullptr);
    EXPECT_EQ(log.Count("audio not found: clickButton"), 1);
    EXPECT_EQ(recorder_->LoadCount("Audio/clickButton"), 1);
    EXPECT_TRUE(recorder_->Plays().empty());
    audio.Dig();  // other sounds are unaffected
    EXPECT_EQ(recorder_->Plays().size(), 1u);
}

TEST_F(AudioManagerTest, SoundsAreLoadedOnceAndCachedByName) {
    AudioManager& audio = Audio();
    const engine::AudioClip* first = audio.GetAudio("dig");
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 5; ++i)
        audio.Dig();
    // The same pointer comes back, so a caller gets the cached clip and not a second copy.
    EXPECT_EQ(audio.GetAudio("dig"), first);
    EXPECT_EQ(recorder_->LoadCount("Audio/dig"), 1);
    // A new sound device starts a new cache.
    auto other = std::make_shared<RecordingAudio>();
    // A clip belongs to the device that loaded it. The load count of 1 on the new device shows
    // that the manager did not hand it the old pointer.
    engine::Audio::SetDevice(other);
    audio.Dig();
    EXPECT_EQ(other->LoadCount("Audio/dig"), 1);
    EXPECT_EQ(other->Plays().size(), 1u);
}

TEST_F(AudioManagerTest, EverySlotHasADistinctSoundThatSdlMixerLoads) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Made after the driver variable is set, because SDL reads it when audio starts. The dummy
    // driver needs no sound hardware.
    auto sdl = std::make_shared<engine::SdlAudio>();
    ASSERT_TRUE(sdl->Audible());
    engine::Audio::SetDevice(sdl);
    AudioManager& audio = Audio();
    // Called ahead of the log capture, so that lines logged while the settings are first made stay
    // out of the check below.
    Settings();
    testing_support::LogCapture log;
    std::set<std::string> contents;
    auto names = audio.SlotSounds();
    EXPECT_EQ(names.size(), 21u);
    for (const auto& name : names) {
        const engine::AudioClip* clip = audio.GetAudio(name);
        ASSERT_NE(clip, nullptr) << name;
        std::ifstream in(clip->file, std::ios::binary);
        // The set is keyed by the whole file content, so two names with identical files collapse
        // into one and the size check below fails.
        contents.insert(std::string(std::istreambuf_iterator<char>(in), {}));
        audio.Play(clip);
    }
    audio.PlayBgm();
    audio.StopMusic();
    EXPECT_EQ(contents.size(), names.size());
    // Any line logged during loading or playing fails the test and is shown in the output.
    for (const auto& line : log.Lines())
        ADD_FAILURE() << line.text;
    engine::Audio::SetDevice(recorder_);
}

TEST_F(AudioManagerTest, SceneNodeFillsTheSlotsAndADuplicateInALaterSceneGoesAway) {
    // The type name must be registered before a node that mentions it can be instantiated.
    AudioManager::RegisterComponent();
    auto node = nlohmann::json::parse(R"({
        "name": "Sound",
        "components": [ { "type": "AudioManager", "clickButton": "tick", "sigh": ["only"] } ] })");
    ASSERT_NE(engine::Templates::InstantiateJson(node, nullptr, "test"), nullptr);
    AudioManager& audio = Audio();
    // The scene's values replace the default sounds. With a single entry in the sigh list the
    // random choice is certain.
    audio.Click();
    audio.Sigh();
    EXPECT_EQ(recorder_->PathsPlayed(AudioPlayer::Effects),
              (std::vector<std::string>{"Audio/tick", "Audio/only"}));
    // The same object in the next scene: the first instance stays.
    ASSERT_NE(engine::Templates::InstantiateJson(node, nullptr, "test"), nullptr);
    // The count is taken only after a frame has run, which gives the duplicate time to be removed.
    app.Frame();
    EXPECT_EQ(AudioManager::Instance(), &audio);
    EXPECT_EQ(engine::FindObjectsOfType<AudioManager>().size(), 1u);
}

TEST_F(AudioManagerTest, BackgroundLoopFollowsTheMusicSwitchFromTheNextFrame) {
    AudioManager& audio = Audio();
    audio.PlayBgm();
    app.Frame();
    EXPECT_EQ(recorder_->Music(), "Audio/bgm");
    Settings().SetMusic(false);
    app.Frame();
    EXPECT_FALSE(recorder_->Music());
    // One more frame with the switch still off, to show that the loop does not creep back before
    // the switch is on again.
    app.Frame();
    Settings().SetMusic(true);
    app.Frame();
    EXPECT_EQ(recorder_->Music(), "Audio/bgm");
    // Two plays: the first PlayBgm and the restart after the switch came back. Frames in which the
    // loop is already running add none.
    EXPECT_EQ(recorder_->PathsPlayed(AudioPlayer::Music).size(), 2u);
    // Stopped by the game: it stays off whatever the switch does.
    audio.StopMusic();
    Settings().SetMusic(false);
    app.Frame();
    Settings().SetMusic(true);
    app.Frame();
    EXPECT_FALSE(recorder_->Music());
    // A track of its own replaces the loop and is not restarted.
    audio.PlayBgm();
    // PlayMusic takes over from the loop, so the switch no longer acts on it. It remains the
    // current track through off and on.
    audio.PlayMusic(audio.GetAudio("okay"));
    Settings().SetMusic(false);
    app.Frame();
    Settings().SetMusic(true);
    app.Frame();
    EXPECT_EQ(recorder_->Music(), "Audio/okay");
}
