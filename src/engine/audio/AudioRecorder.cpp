/*
 * Adds a log of calls on top of the null device, which still decides which voices exist. Calls on
 * a voice that it does not hold are passed on but leave no entry.
 */
#include "engine/audio/AudioRecorder.h"

namespace engine {

std::string AudioRecorder::ClipOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? std::string() : it->second.clip;
}

VoiceId AudioRecorder::Play(const std::string& clip, float volume, float pitch, bool loop) {
    // The base call comes first because it supplies the id; a clip that cannot play gives 0 and is
    // not logged.
    VoiceId id = NullAudioDevice::Play(clip, volume, pitch, loop);
    if (id) calls_.push_back({Call::Kind::Play, id, clip, volume, pitch, loop});
    return id;
}

void AudioRecorder::Stop(VoiceId voice) {
    // Logged before the base call, which erases the voice and with it the name that ClipOf looks
    // up.
    if (voices_.count(voice)) calls_.push_back({Call::Kind::Stop, voice, ClipOf(voice)});
    NullAudioDevice::Stop(voice);
}

void AudioRecorder::SetVolume(VoiceId voice, float volume) {
    if (voices_.count(voice)) calls_.push_back({Call::Kind::Volume, voice, ClipOf(voice), volume});
    NullAudioDevice::SetVolume(voice, volume);
}

void AudioRecorder::SetPaused(VoiceId voice, bool paused) {
    if (voices_.count(voice)) calls_.push_back({paused ? Call::Kind::Pause : Call::Kind::Resume, voice, ClipOf(voice)});
    NullAudioDevice::SetPaused(voice, paused);
}

void AudioRecorder::StopAll() {
    calls_.push_back({Call::Kind::StopAll});
    NullAudioDevice::StopAll();
}

std::vector<std::string> AudioRecorder::Played() const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.kind == Call::Kind::Play) out.push_back(c.clip);
    return out;
}

}  // namespace engine
