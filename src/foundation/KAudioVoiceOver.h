#pragma once

#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/audio/AudioSource.h"

// The voice-over part of the audio. The game has no voice-over; its multiplier still records
// whether the effects are muted.
class KAudioVoiceOver : public engine::Component {
public:
    engine::Handle<engine::AudioSource> audioSource;
    float maxSoundVolume = 1;
    // 0 marks the effects as muted.
    float soundVolumeMultiplier = 1;
    std::map<std::string, std::string> soundClips;
};
