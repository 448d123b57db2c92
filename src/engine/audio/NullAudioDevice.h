#pragma once

#include <map>
#include <set>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays nothing but keeps the voices' state like a real device: a one-shot lasts its clip's
// length (read from a WAV file's header; other files count as ended at once), a loop until
// stopped. Used without an audio device (headless runs, CI).
class NullAudioDevice : public AudioDevice {
public:
    const char* kind() const override { return "null"; }
    bool HasClip(const std::string& clip) override;
    float ClipLength(const std::string& clip) override;
    VoiceId Play(const std::string& clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void StopAll() override;
    void SetMasterVolume(float volume) override { master_ = volume; }

    // A clip that exists without a file (tests), with its length.
    void AddClip(const std::string& clip, float length);

    struct Voice {
        std::string clip;
        float volume = 1, pitch = 1;
        bool loop = false, paused = false;
        double started = 0;      // real time
        double pausedFor = 0;    // seconds spent paused
        double pausedAt = 0;
        float length = 0;
    };
    // Voices that are still playing (or paused), oldest first.
    std::map<VoiceId, Voice> Voices() const;
    float masterVolume() const { return master_; }

protected:
    static double Now();
    bool Ended(const Voice& v) const;

    std::map<VoiceId, Voice> voices_;
    std::map<std::string, float> lengths_;  // known clips
    std::set<std::string> missing_;
    VoiceId next_ = 1;
    float master_ = 1;
};

}  // namespace engine
