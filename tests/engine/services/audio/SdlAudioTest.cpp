/*
 * Tests the SDL sound device with real files in a temporary root, then the global Audio access
 * point with a recording device. The fixture selects SDL's dummy driver in the environment before
 * a device is opened, so no sound hardware is needed. Sounds are first loaded by resource path and
 * then played on the music or effects player. Since nothing can be heard, captured log lines show
 * whether something went wrong.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/services/audio/Audio.h"
#include "engine/services/audio/RecordingAudio.h"
#include "engine/services/audio/SdlAudio.h"
#include "tests/support/LogCapture.h"
#include "tools/soundsynth/WavWriter.h"

namespace fs = std::filesystem;
using engine::AudioPlayer;
using engine::SdlAudio;

// A root with a good sound, a music track and a file that is no sound at all.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tessaro-audio-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Audio");
        // 2205 samples at 22050 Hz last 0.1 s. The sign flips every 20 samples, so a full wave
        // takes 40 samples, a square tone of about 551 Hz.
        std::vector<std::int16_t> beep(2205);
        for (std::size_t i = 0; i < beep.size(); ++i)
            beep[i] = (i / 20) % 2 ? 8000 : -8000;
        ASSERT_TRUE(soundsynth::WavWriter::Write(root_ / "Audio" / "beep.wav", beep, 22050));
        ASSERT_TRUE(soundsynth::WavWriter::Write(root_ / "Audio" / "tune.wav", beep, 22050));
        // The file exists and begins like a wave file, so the lookup succeeds and the failure
        // comes from decoding.
        std::ofstream(root_ / "Audio" / "broken.wav") << "RIFF this is not a wave file";
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override { fs::remove_all(root_); }

    SdlAudio::Options Options(bool open = true) {
        SdlAudio::Options o;
        // The first root does not exist, so every successful load also shows that the search goes
        // on to the next one.
        o.assetRoots = {root_ / "missing-root", root_};
        o.openDevice = open;
        return o;
    }
    fs::path root_;
};

TEST_F(SdlAudioTest, FindsDecodesAndPlaysSoundsOnBothPlayers) {
    SdlAudio audio(Options());
    ASSERT_TRUE(audio.Audible());
    auto beep = audio.Load("Audio/beep");
    ASSERT_TRUE(beep);
    // The clip keeps the resource path as it was asked for, without extension, beside the file it
    // was found in.
    EXPECT_EQ(beep->path, "Audio/beep");
    EXPECT_EQ(beep->file, root_ / "Audio" / "beep.wav");
    auto tune = audio.Load("Audio/tune");
    ASSERT_TRUE(tune);
    testing_support::LogCapture log;
    audio.Play(AudioPlayer::Music, *tune, 0.7f, /*loop=*/true);
    // Twenty plays with no pause between them overlap, since each lasts 0.1 s; running short of
    // free channels must not log anything.
    for (int i = 0; i < 20; ++i)
        audio.Play(AudioPlayer::Effects, *beep, 0.7f, false);
    audio.Stop(AudioPlayer::Effects);
    audio.Stop(AudioPlayer::Music);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(SdlAudioTest, MissingBrokenAndEscapingPathsGiveNoClip) {
    SdlAudio audio(Options());
    testing_support::LogCapture log;
    // An absent sound is an ordinary answer and stays silent, unlike a broken file or a refused
    // path.
    EXPECT_FALSE(audio.Load("Audio/absent"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(audio.Load("Audio/broken"));
    EXPECT_TRUE(log.Contains("cannot decode"));
    for (const char* path : {"../Audio/beep", "Audio/../../etc/passwd", "/etc/passwd", ""}) {
        // Cleared for each path, so that every refusal has to bring its own log line.
        log.Clear();
        EXPECT_FALSE(audio.Load(path)) << path;
        EXPECT_TRUE(log.Contains("refused resource path")) << path;
    }
}

TEST_F(SdlAudioTest, WithoutADeviceItLogsOnceAndPlaysSilently) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing_support::LogCapture log;
    // Built after the log capture, because the message comes from the constructor.
    SdlAudio audio(Options());
    EXPECT_FALSE(audio.Audible());
    EXPECT_TRUE(log.Contains("playing silently"));
    EXPECT_EQ(log.Lines().size(), 1u);
    // Loading still works without a device, and playing must not repeat the message.
    auto beep = audio.Load("Audio/beep");
    ASSERT_TRUE(beep);
    audio.Play(AudioPlayer::Effects, *beep, 0.7f, false);
    audio.Play(AudioPlayer::Music, *beep, 0.7f, true);
    audio.Stop(AudioPlayer::Music);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(AudioTest, DefaultDeviceIsSilentAndSetDeviceSwapsIt) {
    EXPECT_FALSE(engine::Audio::Device().Audible());
    auto before = engine::Audio::Generation();
    auto recorder = std::make_shared<engine::RecordingAudio>();
    engine::Audio::SetDevice(recorder);
    // The generation changes with the device, which lets a caller holding clips notice the swap.
    EXPECT_NE(engine::Audio::Generation(), before);
    EXPECT_EQ(&engine::Audio::Device(), recorder.get());
    auto clip = engine::Audio::Device().Load("Audio/x");
    ASSERT_TRUE(clip);
    engine::Audio::Device().Play(AudioPlayer::Music, *clip, 0.5f, true);
    EXPECT_EQ(recorder->Music(), "Audio/x");
    // SetDevice returns the device it replaces, and a null pointer brings the silent default back.
    EXPECT_EQ(engine::Audio::SetDevice(nullptr), recorder);
    EXPECT_FALSE(engine::Audio::Device().Audible());
}
