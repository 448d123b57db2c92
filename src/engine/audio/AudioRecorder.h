#pragma once

#include <string>
#include <vector>

#include "engine/audio/NullAudioDevice.h"

namespace engine {

// A null device that writes down every call, for tests: what played, with which volume, pitch
// and loop flag, what stopped, paused and resumed.
class AudioRecorder : public NullAudioDevice {
public:
    struct Call {
        enum class Kind { Play, Stop, Pause, Resume, Volume, StopAll };
        Kind kind;
        VoiceId voice = 0;
        std::string clip;
        float volume = 1, pitch = 1;
        bool loop = false;
    };

    const char* kind() const override { return "recorder"; }
    VoiceId Play(const std::string& clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void StopAll() override;

    const std::vector<Call>& calls() const { return calls_; }
    // Names of the clips started, in order.
    std::vector<std::string> Played() const;
    void Clear() { calls_.clear(); }

private:
    std::string ClipOf(VoiceId voice) const;
    std::vector<Call> calls_;
};

}  // namespace engine
