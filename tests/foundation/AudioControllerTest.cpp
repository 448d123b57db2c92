/*
 * Drives the audio controller against a recorder that logs each call, and checks which clips
 * start, loop and stop, and how loud. The fixture registers the music clips with fixed lengths
 * before it asks for the controller, so the change from one clip to the next can be worked out and
 * reached by stepping frames. The name of the playing track is static state in KAudioMusic and
 * outlives a controller, so the fixture clears it at both ends. Tests read either the call log,
 * which Clear empties, or the voices that sound at that moment.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "foundation/KSingletoneAudioController.h"
#include "player/KPlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/TempStore.h"

namespace {

using Kind = engine::AudioRecorder::Call::Kind;

class AudioControllerTest : public testsupport::EngineTest {
protected:
    AudioControllerTest() : recorder(engine::Audio::InstallRecorder()) {
        // A track name left by an earlier test would make PlayMusic take the same track as already
        // playing and start nothing.
        KAudioMusic::playingMusic.clear();
        // Lengths are in seconds. They are small whole numbers, so a test can add them up to find
        // when the next clip is due.
        for (const auto& [clip, length] :
             std::initializer_list<std::pair<const char*, float>>{{"FX/Music/MapIntro1", 2},
                                                                  {"FX/Music/MapIntro2", 2},
                                                                  {"FX/Music/MapLoop", 4},
                                                                  {"FX/Music/GameNormal1", 2},
                                                                  {"FX/Music/GameNormal2", 2},
                                                                  {"FX/Music/GameNormal3", 4},
                                                                  {"FX/Music/GameNormal4", 2},
                                                                  {"FX/Music/GameHard1", 1},
                                                                  {"FX/Music/GameHard2", 2},
                                                                  {"FX/Music/GameHard3", 3},
                                                                  {"FX/Music/GameHard4", 4},
                                                                  {"FX/Music/GameHard5", 5},
                                                                  {"FX/Music/GameHard6", 6},
                                                                  {"FX/Music/LevelCompleteMusic", 2}})
            recorder.AddClip(clip, length);
        audio = KSingletoneAudioController::Instance();
    }
    // The app goes before the audio layer closes, so the controller and its sources are torn down
    // while that layer is still open.
    ~AudioControllerTest() override {
        app.reset();
        engine::Audio::Close();
        KAudioMusic::playingMusic.clear();
    }
    // Clips started, in order, since the last Clear.
    std::vector<std::string> Started() const { return recorder.Played(); }
    int Count(Kind kind) const {
        return static_cast<int>(std::count_if(recorder.calls().begin(), recorder.calls().end(),
                                              [kind](const auto& c) { return c.kind == kind; }));
    }
    // Steps time in frames of 0.05 s, 20 to the second. Adding 0.5 rounds to the nearest frame, so
    // a product just under a whole number loses none: 2.1 s gives 42 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 20 + 0.5), 0.05); }

    // Exists before the constructor body creates the controller and is destroyed after the
    // destructor body has taken the app down.
    testsupport::TempStore store;
    engine::AudioRecorder& recorder;
    KSingletoneAudioController* audio = nullptr;
};

TEST_F(AudioControllerTest, OneControllerForTheRunWithTheShippedEffects) {
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(KSingletoneAudioController::Instance(), audio);
    auto* sound = audio->sound.get();
    ASSERT_NE(sound, nullptr);
    for (const char* name :
         {"Click0", "BallPop1", "BallRollIn", "ColorBombFuse", "DragonFlyRollLoop", "LevelComplete"})
        EXPECT_EQ(sound->soundClips.count(name), 1u) << name;
    EXPECT_GT(sound->getSoundDuration("Click0"), 0.0f);
    // The length of an unknown clip is 0, not an error.
    EXPECT_EQ(sound->getSoundDuration("NoSuchClip"), 0.0f);

    // A copy a scene brings along goes; the first keeps playing.
    engine::GameObject::Create("Copy")->AddComponent<KSingletoneAudioController>();
    // The copy is counted a frame later, which gives it time to remove itself.
    Frames(1);
    EXPECT_EQ(app->world().FindObjectsOfType<KSingletoneAudioController>().size(), 1u);
    EXPECT_EQ(KSingletoneAudioController::Instance(), audio);

    // The new scene builds nothing, so the pointer compared below belongs to the controller that
    // lived through the change of scene.
    engine::SceneManager::Register("Next", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Next");
    Frames(2);
    EXPECT_EQ(KSingletoneAudioController::Instance(), audio);
}

TEST_F(AudioControllerTest, EffectsByNameAndUnknownNamesIgnored) {
    audio->PlaySound("Click0");
    audio->PlaySound("BallPop1", 0.5f, 1.2f);
    audio->PlaySound("NoSuchClip");
    audio->PlaySoundLoop("NoSuchLoop");
    audio->StopSound("NoSuchClip");
    EXPECT_EQ(Started(), (std::vector<std::string>{"FX/Sounds/Click0", "FX/Sounds/BallPop1"}));
    // The last recorded call is still BallPop1, which also shows that the three calls with unknown
    // names recorded nothing after it.
    const auto& pop = recorder.calls().back();
    EXPECT_FLOAT_EQ(pop.volume, 0.5f);
    EXPECT_FLOAT_EQ(pop.pitch, 1.2f);
    EXPECT_FALSE(pop.loop);
}

// Looping effects share one source, so the second loop takes the place of the first and a single
// voice remains.
TEST_F(AudioControllerTest, ANewLoopReplacesThePlayingOne) {
    audio->PlaySoundLoop("BallRollIn");
    audio->PlaySoundLoop("ColorBombFuse");
    auto voices = recorder.Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices.begin()->second.clip, "FX/Sounds/ColorBombFuse");
    EXPECT_TRUE(voices.begin()->second.loop);
    // Stopping by the old name stops whatever the loop source plays.
    audio->StopSoundLoop("BallRollIn");
    EXPECT_TRUE(recorder.Voices().empty());
}

// Each PlayAndAddSoundLoop adds a user but only the first adds a voice. The count goes 1, 2, then
// 1 with the loop still sounding, and the loop stops when it reaches 0.
TEST_F(AudioControllerTest, SharedLoopStopsWithItsLastUser) {
    audio->PlayAndAddSoundLoop("DragonFlyRollLoop");
    audio->PlayAndAddSoundLoop("DragonFlyRollLoop");
    EXPECT_EQ(recorder.Voices().size(), 1u);
    audio->CheckAndStopSoundLoop("DragonFlyRollLoop");
    EXPECT_EQ(recorder.Voices().size(), 1u);
    audio->CheckAndStopSoundLoop("DragonFlyRollLoop");
    EXPECT_TRUE(recorder.Voices().empty());
}

TEST_F(AudioControllerTest, ReleasingAnUncountedLoopOnlyLogs) {
    // PlaySoundLoop starts the loop without entering it in activeSoundLoopsDict, so the release
    // below finds no count to lower.
    audio->PlaySoundLoop("BallRollIn");
    audio->CheckAndStopSoundLoop("BallRollIn");  // never counted: keeps playing
    EXPECT_EQ(recorder.Voices().size(), 1u);
    EXPECT_EQ(log.CountContaining("Dict ne sadrzi zvuk"), 1);
    auto* sound = audio->sound.get();
    sound->RemoveActiveSoundLoop("BallRollIn");
    EXPECT_EQ(log.CountContaining("nije u dictionary"), 1);
    // One add and two removes: the count goes to 1, then 0, and the second remove logs and leaves
    // it at 0 instead of going to -1. The entry itself stays in the dictionary.
    sound->AddActiveSoundLoop("BallRollIn");
    sound->RemoveActiveSoundLoop("BallRollIn");
    sound->RemoveActiveSoundLoop("BallRollIn");
    EXPECT_EQ(log.CountContaining("brojac 0"), 1);
    EXPECT_EQ(sound->activeSoundLoopsDict.at("BallRollIn"), 0);
    audio->PlayAndAddSoundLoop("BallRollIn");
    // Unlike a release, the reset drops the entries themselves, even one that still has a user.
    audio->ResetActiveSoundLoopsDict();
    EXPECT_TRUE(sound->activeSoundLoopsDict.empty());
}

TEST_F(AudioControllerTest, MapMusicLoopsAfterItsIntroAndIsNotRestarted) {
    audio->PlayMusic("musicMapStart");
    EXPECT_EQ(Started(), std::vector<std::string>{"FX/Music/MapIntro1"});
    // The intro lasts 2 s; the extra 0.1 s leaves two frames for the loop to start.
    Seconds(2.1);
    EXPECT_EQ(Started(), (std::vector<std::string>{"FX/Music/MapIntro1", "FX/Music/MapLoop"}));
    EXPECT_TRUE(recorder.calls().back().loop);
    recorder.Clear();
    // The track is already the playing one, so the request is dropped and neither the intro nor
    // the loop starts again.
    audio->PlayMusic("musicMapStart");
    Seconds(1);
    EXPECT_TRUE(Started().empty());
}

TEST_F(AudioControllerTest, HardTrackSecondRoundSkipsItsIntro) {
    audio->PlayMusic("musicGameHardLvlA");
    // intro 1 s, then 2 s, 3 s and 4 s: the round ends at 10 s.
    Seconds(10.2);
    auto first = Started();
    EXPECT_EQ(first,
              (std::vector<std::string>{"FX/Music/GameHard1", "FX/Music/GameHard2", "FX/Music/GameHard3",
                                        "FX/Music/GameHard4", "FX/Music/GameHard2"}));
    recorder.Clear();
    // GameHard2 began at 10 s, so GameHard3 is due at 12 s, GameHard4 at 15 s and GameHard2 again
    // at 19 s. This step ends at 19.2 s, just after that last start.
    Seconds(9);
    EXPECT_EQ(Started(),
              (std::vector<std::string>{"FX/Music/GameHard3", "FX/Music/GameHard4", "FX/Music/GameHard2"}));
}

TEST_F(AudioControllerTest, NormalTrackStartsAgainWhenItsLastClipEnds) {
    audio->PlayMusic("musicGameNormalLvlB");
    // 2 s, then 4 s; the watcher looks from 5.5 s on, once a second.
    Seconds(7.6);
    EXPECT_EQ(Started(), (std::vector<std::string>{"FX/Music/GameNormal4", "FX/Music/GameNormal3",
                                                   "FX/Music/GameNormal4"}));
}

TEST_F(AudioControllerTest, StopMusicAndUnknownTracks) {
    audio->PlayMusic("musicMapSecond");
    audio->PlayMusic("NoSuchTrack");
    // Three seconds outlast the 2 s of MapIntro2, so the checks also cover that no further clip
    // follows it once an unknown track was asked for.
    Seconds(3);
    EXPECT_EQ(Started(), std::vector<std::string>{"FX/Music/MapIntro2"});
    EXPECT_TRUE(recorder.Voices().empty());
    audio->PlayMusic("LevelComplete");
    audio->StopMusic();
    EXPECT_TRUE(recorder.Voices().empty());
    // The name stays: the same track asked for again plays nothing.
    audio->PlayMusic("LevelComplete");
    EXPECT_TRUE(recorder.Voices().empty());
}

TEST_F(AudioControllerTest, MusicOffRunsSilentlyUntilSwitchedOn) {
    KSingletoneAudioController::SetIsMusicOff(true);
    // With music off the track still starts and holds a voice, only at volume 0. That is what lets
    // UnMuteMusic make it audible without starting it anew.
    audio->SetMusic(false);
    EXPECT_TRUE(audio->IsMusicMuted());
    ASSERT_EQ(recorder.Voices().size(), 1u);
    EXPECT_FLOAT_EQ(recorder.Voices().begin()->second.volume, 0.0f);
    // Setting the multiplier must not bring the sound back while the switch is off.
    audio->SetMusicMultiplier(1);
    EXPECT_TRUE(audio->IsMusicMuted());

    KSingletoneAudioController::SetIsMusicOff(false);
    audio->UnMuteMusic();
    EXPECT_FALSE(audio->IsMusicMuted());
    EXPECT_FLOAT_EQ(recorder.Voices().begin()->second.volume, 1.0f);
}

TEST_F(AudioControllerTest, SoundOffMutesTheEffectSources) {
    KSingletoneAudioController::SetIsSoundOff(true);
    audio->SetMusic(true);  // first entry: no music
    EXPECT_TRUE(recorder.Voices().empty());
    EXPECT_TRUE(audio->IsSoundMuted());
    // A muted effect is still played and recorded, with volume 0, rather than skipped.
    audio->PlaySound("Click0");
    ASSERT_FALSE(recorder.calls().empty());
    EXPECT_FLOAT_EQ(recorder.calls().back().volume, 0.0f);
    audio->SetSoundMultiplier(0.5f);  // ignored while sound is off
    EXPECT_FLOAT_EQ(audio->sound.get()->soundVolumeMultiplier, 1.0f);
    // The off switch is still set here, yet UnMuteSound lifts the mute; it does not consult the
    // switch as the multiplier does.
    audio->UnMuteSound();
    EXPECT_FALSE(audio->IsSoundMuted());
}

}  // namespace
