// Audio sources on the recorder, the null device's timing, and SDL2_mixer on a dummy driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioDevice.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A 16-bit mono PCM WAV of a tone.
void WriteWav(const std::filesystem::path& path, float seconds, int rate = 22050) {
    // An output stream does not create missing folders, so the parent has to exist before the file
    // is opened.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The fraction of a frame is cut off: half a second at 22050 Hz gives 11025 frames, and both
    // size fields below are derived from this count.
    uint32_t frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes. The rest of the header is 36 bytes and a
    // mono 16-bit frame takes 2, so 11025 frames give 22086.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    // The sample becomes signed first and unsigned second, which keeps the bit pattern of the
    // negative half of the wave; converting a negative double straight to an unsigned type is
    // undefined.
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
}

class AudioTest : public testsupport::EngineTest {
protected:
    // The clips must be registered before a test plays them, because a name the recorder does not
    // know is ignored. Click1 is short enough to run out within a few frames, while the two long
    // clips outlast the tests.
    AudioTest() : recorder(Audio::InstallRecorder()) {
        recorder.AddClip("Music", 10);
        recorder.AddClip("Ambience", 10);
        recorder.AddClip("Click1", 0.2f);
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    ~AudioTest() override { Audio::Close(); }

    // Counts the voices the device still holds, including paused ones, unlike Played(), which
    // keeps the history of starts.
    int PlayingCount(const std::string& clip) const {
        int n = 0;
        for (const auto& [id, v] : recorder.Voices())
            if (v.clip == clip) ++n;
        return n;
    }

    AudioRecorder& recorder;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, PlayReplacesTheLoopAndOneShotsLayer) {
    source->clip = "Music";
    source->loop = true;
    source->Play();
    source->Play();  // again: still one music voice
    EXPECT_EQ(PlayingCount("Music"), 1);
    source->clip = "Ambience";
    source->Play();
    EXPECT_EQ(PlayingCount("Music"), 0);
    EXPECT_EQ(PlayingCount("Ambience"), 1);
    source->PlayOneShot("Click1");
    source->PlayOneShot("Click1", 0.5f);
    EXPECT_EQ(PlayingCount("Click1"), 2);
    EXPECT_EQ(PlayingCount("Ambience"), 1);
    // The second Play() of Music shows up here as a start of its own although only one voice was
    // left, so a restart replaces the voice and does not skip the call.
    EXPECT_EQ(recorder.Played(), (std::vector<std::string>{"Music", "Music", "Ambience", "Click1", "Click1"}));
    EXPECT_FLOAT_EQ(recorder.calls().back().volume, 0.5f);
    Frames(15, 0.02);  // 0.3 s: the clicks have ended, the loop goes on
    EXPECT_EQ(PlayingCount("Click1"), 0);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, DelayMutePauseAndDisable) {
    source->clip = "Music";
    source->SetVolume(0.8f);
    // The delay runs on frame time: 20 frames of 0.02 s reach 0.4 s and nothing has started, 6
    // more reach 0.52 s and the clip begins.
    source->Play(0.5f);
    EXPECT_TRUE(source->isPlaying());  // waiting counts as playing
    Frames(20, 0.02);
    EXPECT_TRUE(recorder.Played().empty());
    Frames(6, 0.02);
    ASSERT_EQ(recorder.Played(), std::vector<std::string>{"Music"});
    EXPECT_FLOAT_EQ(recorder.calls().back().volume, 0.8f);

    // Muting sends volume 0 to the running voice and does not stop it. The source keeps its own
    // 0.8, which unmuting sends again.
    source->SetMute(true);
    EXPECT_EQ(recorder.calls().back().kind, AudioRecorder::Call::Kind::Volume);
    EXPECT_FLOAT_EQ(recorder.calls().back().volume, 0);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(recorder.calls().back().volume, 0.8f);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // A paused voice stays in the map, and it is the only one, so begin() is the music.
    EXPECT_TRUE(recorder.Voices().begin()->second.paused);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());

    source->gameObject().SetActive(false);
    EXPECT_TRUE(recorder.Voices().empty());
    EXPECT_EQ(recorder.calls().back().kind, AudioRecorder::Call::Kind::Stop);
}

// An unknown name is dropped before any device call is made. The caller gets voice id 0, which
// stands for no voice, and no error is logged.
TEST_F(AudioTest, AClipWithoutAFileIsIgnored) {
    source->clip = "NoSuchSound";
    source->Play();
    source->PlayOneShot("AlsoMissing");
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(Audio::PlayOneShot("NoSuchSound"), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AudioTest, NullDeviceTimesWavClipsFromTheirFiles) {
    WriteWav(data.path() / "Audio" / "Pop.wav", 0.5f);
    Paths::SetAssetsFolder(data.str());
    // This takes the place of the recorder installed by the fixture, so the rest of the test asks
    // Audio::device() and leaves the recorder alone.
    Audio::SetDevice(std::make_unique<NullAudioDevice>());
    EXPECT_NEAR(Audio::device().ClipLength("Pop"), 0.5f, 1e-3);
    VoiceId pop = Audio::PlayOneShot("Pop", 1, 2);  // twice as fast: a quarter of a second
    ASSERT_NE(pop, 0u);
    // At double speed the clip lasts 0.25 s: it still plays after 10 frames (0.2 s) and is over
    // after 14 (0.28 s).
    Frames(10, 0.02);
    EXPECT_TRUE(Audio::device().IsPlaying(pop));
    Frames(4, 0.02);
    EXPECT_FALSE(Audio::device().IsPlaying(pop));
    Paths::SetAssetsFolder("");
}

TEST_F(AudioTest, MixerPlaysOnTheDummyDriver) {
    WriteWav(data.path() / "Audio" / "Tone.wav", 0.4f);
    Paths::SetAssetsFolder(data.str());
    // SDL reads this variable when audio is opened, so it must be set before Open(). It is removed
    // straight afterwards because the environment belongs to the whole process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = MixerAudioDevice::Open();
    unsetenv("SDL_AUDIODRIVER");
    if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_TRUE(mixer->HasClip("Tone"));
    EXPECT_FALSE(mixer->HasClip("Missing"));
    EXPECT_NEAR(mixer->ClipLength("Tone"), 0.4f, 0.01f);
    // This voice loops, so it cannot run out by itself before the checks; only Stop() can make the
    // later IsPlaying() false.
    VoiceId normal = mixer->Play("Tone", 1, 1, true);
    VoiceId high = mixer->Play("Tone", 0.5f, 1.5f, false);
    ASSERT_NE(normal, 0u);
    ASSERT_NE(high, 0u);
    EXPECT_TRUE(mixer->IsPlaying(normal));
    mixer->Stop(normal);
    EXPECT_FALSE(mixer->IsPlaying(normal));
    mixer->StopAll();
    EXPECT_FALSE(mixer->IsPlaying(high));
    mixer.reset();
    Paths::SetAssetsFolder("");
}

}  // namespace
