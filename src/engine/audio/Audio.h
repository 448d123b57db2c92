#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioRecorder;

// The process's audio device. It is the null device until Open() finds a real one, so sound
// calls are always safe; tests install a recorder.
class Audio {
public:
    static AudioDevice& device();
    // Uses SDL2_mixer when `allowDevice` and a device opens, else the null device. Returns the
    // kind chosen.
    static const char* Open(bool allowDevice);
    static void SetDevice(std::unique_ptr<AudioDevice> device);
    // A fresh recorder as the device, for a test.
    static AudioRecorder& InstallRecorder();
    // Back to the null device (closes a real one).
    static void Close();

    // A sound that belongs to nothing (clicks, pops); returns its voice.
    static VoiceId PlayOneShot(const std::string& clip, float volume = 1, float pitch = 1);
    static float masterVolume();
    static void SetMasterVolume(float volume);
};

}  // namespace engine
