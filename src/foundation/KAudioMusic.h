#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/audio/AudioSource.h"

// Music tracks built from several clips that play one after another on four sources and loop.
// Clips start with frame precision (the desktop mixer has no sample-exact scheduling).
class KAudioMusic : public engine::Component {
public:
    using AudioCallback = std::function<void()>;
    using Source = engine::Handle<engine::AudioSource>;

    // The name of the track started last (shared by every copy, as the game asks for it by name).
    static inline std::string playingMusic;

    float maxMusicVolume = 1;
    float musicVolumeMultiplier = 1;
    Source audioSources1, audioSources2, audioSources3, audioSources4;
    // The engine's clips: map intro 1, map intro 2, map loop.
    std::array<std::string, 3> mapClips;
    std::array<std::string, 4> gameNormalLvlClips;
    std::array<std::string, 6> gameHardLvlClips;
    std::string levelCompleteClip;

    // The clips this build ships, under the audio assets.
    void AssignShippedClips();

    // Starts the named track unless it is the one started last.
    void PlaySound(const std::string& name);
    // Stops the four sources and the track's routines (the name is not used).
    void StopSound(const std::string& name = {});
    void SetVolume();
    void InitLoad() {}
    void PauseSound() {}
    void UnPauseSound() {}

    void SetAudioSourceAndPlay(const std::string& name, bool loop);

private:
    float Length(const std::string& clip) const;
    void PlayOn(const Source& source, const std::string& clip, bool loop, float delay = 0);
    void PlaySoundWithCallback(const Source& source, const std::string& clip, float delay,
                               AudioCallback callback);
    engine::Routine CallAfter(float seconds, AudioCallback callback);
    engine::Routine CheckEndGame(std::string name, Source source, float delayCheck);
};
