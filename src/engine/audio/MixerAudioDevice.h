#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer on the machine's audio device. Pitch is made by resampling the
// clip once per pitch (kept with the clip).
class MixerAudioDevice : public AudioDevice {
public:
    // Opens the device; nullptr (with the reason logged) when there is none.
    static std::unique_ptr<MixerAudioDevice> Open();
    ~MixerAudioDevice() override;

    const char* kind() const override { return "mixer"; }
    bool HasClip(const std::string& clip) override;
    float ClipLength(const std::string& clip) override;
    VoiceId Play(const std::string& clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void StopAll() override;
    void SetMasterVolume(float volume) override;

private:
    MixerAudioDevice() = default;
    struct Sound {
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> samples;  // the buffer of a resampled copy
    };
    Mix_Chunk* Chunk(const std::string& clip, float pitch);
    int Channel(VoiceId voice) const;
    void ApplyVolume(int channel);

    std::map<std::string, Sound> sounds_;  // by clip, and "clip@pitch" for resampled copies
    std::set<std::string> missing_;
    std::vector<uint64_t> serials_;        // per channel: the voice playing there
    std::vector<float> volumes_;
    uint64_t nextSerial_ = 1;
    float master_ = 1;
    int frequency_ = 44100, channels_ = 2;
    uint16_t format_ = 0;
};

}  // namespace engine
