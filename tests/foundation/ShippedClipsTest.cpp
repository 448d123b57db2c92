/*
 * Opens the SDL mixer and walks the shipped sound and music folders, so that a clip that does not
 * decode, or a music component entry without a matching file, fails by name. Where no audio driver
 * opens, the test is skipped.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Paths.h"
#include "engine/audio/MixerAudioDevice.h"
#include "foundation/KAudioMusic.h"
#include "foundation/KAudioSound.h"
#include "support/EngineFixture.h"

namespace {

class ShippedClipsTest : public testsupport::EngineTest {};

// Every shipped clip decodes on the real mixer (on SDL's silent driver) and has a length.
TEST_F(ShippedClipsTest, DecodeOnTheMixer) {
    // Has to come before Open, since SDL picks its driver when audio starts. The last argument
    // overrides a value already set in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = engine::MixerAudioDevice::Open();
    if (!mixer) GTEST_SKIP() << "no SDL audio driver";
    std::vector<std::string> clips;
    for (const char* folder : {"FX/Sounds", "FX/Music"}) {
        auto path = std::filesystem::path(engine::Paths::AssetsFolder()) / "Audio" / folder;
        // Clips are named by folder and file name without extension, the form HasClip expects.
        for (const auto& entry : std::filesystem::directory_iterator(path))
            clips.push_back(std::string(folder) + "/" + entry.path().stem().string());
    }
    // Guards against a nearly empty folder, with which the loop below would pass while checking
    // little.
    EXPECT_GE(clips.size(), 40u);
    for (const std::string& clip : clips) {
        SCOPED_TRACE(clip);
        EXPECT_TRUE(mixer->HasClip(clip));
        EXPECT_GT(mixer->ClipLength(clip), 0.02f);
    }
    // The music component's clips are all among them.
    KAudioMusic music;
    music.AssignShippedClips();
    for (const std::string& clip : music.mapClips) EXPECT_TRUE(mixer->HasClip(clip)) << clip;
    for (const std::string& clip : music.gameNormalLvlClips) EXPECT_TRUE(mixer->HasClip(clip)) << clip;
    for (const std::string& clip : music.gameHardLvlClips) EXPECT_TRUE(mixer->HasClip(clip)) << clip;
    EXPECT_TRUE(mixer->HasClip(music.levelCompleteClip));
}

}  // namespace
