#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/audio/AudioSource.h"

// Sound effects by clip name: one-shots that overlap on one source, and one looping effect at a
// time on a second source. A name without a clip is ignored.
class KAudioSound : public engine::Component {
public:
    // Where the effect clips ship, under the audio assets.
    static constexpr const char* kSoundsFolder = "FX/Sounds";

    engine::Handle<engine::AudioSource> audioSource;
    engine::Handle<engine::AudioSource> loopAudioSource;
    float maxSoundVolume = 1;
    float soundVolumeMultiplier = 1;
    // Clip name -> the engine's clip.
    std::map<std::string, std::string> soundClips;
    // Loop name -> how many users hold it.
    std::map<std::string, int32_t> activeSoundLoopsDict;

    // Loads every clip of the sounds folder, keyed by its name, and starts an empty loop count.
    void InitLoad();
    // The clip's length in seconds; 0 for a name without a clip.
    float getSoundDuration(const std::string& name) const;

    void PlaySound(const std::string& name, float volume = 1, float pitch = 1);
    // The loop source plays one clip: a new loop replaces the one playing.
    void PlaySoundLoop(const std::string& name);
    // Stops the loop source, whichever loop it plays.
    void StopSoundLoop(const std::string& name);
    void StopSound(const std::string& name);
    void PauseSoundLoop(bool pause);
    void StopAllSoundLoops();
    void SetVolume();
    void MuteSound(bool mute);

    // Counted loops, for effects several objects hold at once.
    void AddActiveSoundLoop(const std::string& name);
    void RemoveActiveSoundLoop(const std::string& name);
    // Releases one user; true when it was the last (or only) one.
    bool IsSoundSafeToStop(const std::string& name);
    void CheckAndStopSoundLoop(const std::string& name);
    void ResetActiveLoopsDict();

private:
    const std::string* Clip(const std::string& name) const;
};
