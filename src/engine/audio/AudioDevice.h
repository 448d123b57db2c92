#pragma once

#include <cstdint>
#include <string>

namespace engine {

using VoiceId = uint64_t;  // 0: no voice

// Where sounds play: SDL2_mixer on a real device, nothing (the null device) or a recorder for
// tests. Clips are named ("Click1") and found in assets/Audio with a .wav, .ogg, .mp3 or
// .flac extension; a name with no file plays nothing.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* kind() const = 0;
    // Whether the clip exists (loading it if needed).
    virtual bool HasClip(const std::string& clip) = 0;
    // Seconds, 0 when unknown.
    virtual float ClipLength(const std::string& clip) = 0;
    // Starts the clip; 0 when it cannot play (no file, no free voice).
    virtual VoiceId Play(const std::string& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void StopAll() = 0;
    // Multiplies every voice's volume.
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace engine
