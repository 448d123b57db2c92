/*
 * Keeps the process's one audio device and its master volume, and forwards sound calls to that
 * device. Each change of device goes through SetDevice, which replaces a null pointer with the
 * null device and passes the stored volume on, so the volume outlives the device it was set on.
 */
#include "engine/audio/Audio.h"

#include "engine/Log.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"

namespace engine {

namespace {
struct State {
    std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
    float master = 1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

AudioDevice& Audio::device() { return *S().device; }

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    S().device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    S().device->SetMasterVolume(S().master);
}

const char* Audio::Open(bool allowDevice) {
    if (allowDevice) {
        if (auto mixer = MixerAudioDevice::Open()) {
            SetDevice(std::move(mixer));
            return device().kind();
        }
        Log::Info("Sound is off: no audio device");
    }
    SetDevice(std::make_unique<NullAudioDevice>());
    return device().kind();
}

AudioRecorder& Audio::InstallRecorder() {
    auto recorder = std::make_unique<AudioRecorder>();
    // Taken before the move: the recorder itself stays where it is, and the reference holds until
    // another device is set.
    AudioRecorder& ref = *recorder;
    SetDevice(std::move(recorder));
    return ref;
}

void Audio::Close() { SetDevice(nullptr); }

VoiceId Audio::PlayOneShot(const std::string& clip, float volume, float pitch) {
    return device().Play(clip, volume, pitch, false);
}

float Audio::masterVolume() { return S().master; }

void Audio::SetMasterVolume(float volume) {
    // Negative values become 0; there is no upper limit here, so 1.5 is kept.
    S().master = volume < 0 ? 0 : volume;
    device().SetMasterVolume(S().master);
}

}  // namespace engine
