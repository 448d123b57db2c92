#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays clips on its object. Play starts the source's clip (replacing what the source was
// playing, so a loop is never doubled); PlayOneShot layers extra sounds over it. Volume and
// mute apply to everything the source plays; disabling or destroying the source stops it.
// Delays count real time, so sounds keep their timing while the game is paused.
class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    float pitch() const { return pitch_; }
    void SetPitch(float p) { pitch_ = p > 0 ? p : 1; }
    bool mute() const { return mute_; }
    void SetMute(bool m);

    void Play(float delay = 0);
    void PlayDelayed(float delay) { Play(delay); }
    void PlayOneShot(const std::string& oneShot, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();

    // The source's clip is playing, or waiting for its delay (one-shots do not count).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    float Effective(float scale) const { return mute_ ? 0.f : volume_ * scale; }
    void StartVoice();
    void Prune();

    float volume_ = 1, pitch_ = 1;
    bool mute_ = false;
    bool paused_ = false;
    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
    bool pending_ = false;
    double due_ = 0;
};

}  // namespace engine
