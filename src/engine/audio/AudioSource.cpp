/*
 * Tracks one main voice and a list of one-shot voices on the shared audio device. Play starts the
 * main voice at once or notes a due time, and Update then starts it and forgets one-shots that
 * have ended. Volume and mute meet in Effective, whose result is sent to the device again on each
 * change.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::SetVolume(float v) {
    volume_ = Mathf::Clamp01(v);
    auto& d = Audio::device();
    if (main_) d.SetVolume(main_, Effective(1));
    // Each one-shot keeps its own scale: volume 0.5 with scale 0.4 plays at 0.2.
    for (auto& s : oneShots_) d.SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::SetMute(bool m) {
    if (m == mute_) return;
    mute_ = m;
    // The volume is unchanged, but sending it again makes Effective apply the new mute flag;
    // unmuting thus restores the old level.
    SetVolume(volume_);
}

void AudioSource::StartVoice() {
    auto& d = Audio::device();
    if (main_) d.Stop(main_);
    main_ = clip.empty() ? 0 : d.Play(clip, Effective(1), pitch_, loop);
}

void AudioSource::Play(float delay) {
    paused_ = false;
    if (delay > 0) {
        // A delayed Play silences the current clip now, not when the delay is over.
        if (main_) Audio::device().Stop(main_);
        main_ = 0;
        pending_ = true;
        due_ = Time::realtimeSinceStartupAsDouble() + delay;
        return;
    }
    pending_ = false;
    StartVoice();
}

void AudioSource::PlayOneShot(const std::string& oneShot, float volumeScale) {
    Prune();
    VoiceId v = Audio::device().Play(oneShot, Effective(volumeScale), pitch_, false);
    if (v) oneShots_.push_back({v, volumeScale});
}

void AudioSource::Stop() {
    auto& d = Audio::device();
    if (main_) d.Stop(main_);
    main_ = 0;
    for (auto& s : oneShots_) d.Stop(s.voice);
    oneShots_.clear();
    pending_ = false;
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    auto& d = Audio::device();
    if (main_) d.SetPaused(main_, true);
    for (auto& s : oneShots_) d.SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    auto& d = Audio::device();
    if (main_) d.SetPaused(main_, false);
    for (auto& s : oneShots_) d.SetPaused(s.voice, false);
}

bool AudioSource::isPlaying() const {
    if (pending_) return true;
    return main_ && !paused_ && Audio::device().IsPlaying(main_);
}

void AudioSource::Prune() {
    auto& d = Audio::device();
    std::erase_if(oneShots_, [&d](const OneShot& s) { return !d.IsPlaying(s.voice); });
}

void AudioSource::Update() {
    // While paused a due start is held back, and it fires on the first Update after UnPause. The
    // tiny slack absorbs rounding in the sum of time and delay.
    if (pending_ && !paused_ && Time::realtimeSinceStartupAsDouble() + 1e-9 >= due_) {
        pending_ = false;
        StartVoice();
    }
    Prune();
}

}  // namespace engine
