/*
 * Plays clips on SDL2_mixer channels. Play gets the samples from Chunk, which loads a clip once
 * and keeps a resampled copy for each pitch, then returns an id made of the channel and a serial
 * number. The other voice calls turn that id back into a channel through Channel, so an id whose
 * channel has been reused does nothing. Volumes are stored per channel and combined with the
 * master volume in ApplyVolume.
 */
#include "engine/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/audio/AudioFiles.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
// The low 8 bits of a voice id hold the channel, so kChannels must not exceed 256.
constexpr int kChannelBits = 8;
}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No audio device: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info(std::string("No audio device: ") + Mix_GetError());
        // No object exists yet whose destructor would undo the SDL start, so it is undone here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    std::unique_ptr<MixerAudioDevice> d(new MixerAudioDevice());
    // The device may have opened with other settings than requested; pitch and length are computed
    // from the actual ones.
    Mix_QuerySpec(&d->frequency_, &d->format_, &d->channels_);
    Mix_AllocateChannels(kChannels);
    // Serial 0 marks a channel without a voice; real serials start at 1.
    d->serials_.assign(kChannels, 0);
    d->volumes_.assign(kChannels, 1);
    return d;
}

MixerAudioDevice::~MixerAudioDevice() {
    // The order matters: playback ends before the samples are freed, and the chunks are freed
    // while the mixer is still open.
    Mix_HaltChannel(-1);
    for (auto& [name, s] : sounds_)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    sounds_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::Chunk(const std::string& clip, float pitch) {
    // A clip that failed once is remembered, so the disk is searched and an error logged only the
    // first time. A file added later is not noticed by this device.
    if (missing_.count(clip)) return nullptr;
    auto it = sounds_.find(clip);
    if (it == sounds_.end()) {
        auto path = AudioFiles::Find(clip);
        Mix_Chunk* chunk = path ? Mix_LoadWAV(path->c_str()) : nullptr;
        if (!chunk) {
            if (path) Log::Error("Cannot read the sound '" + *path + "': " + Mix_GetError());
            missing_.insert(clip);
            return nullptr;
        }
        it = sounds_.emplace(clip, Sound{chunk, {}}).first;
    }
    // Pitch is rounded to hundredths, which limits the number of copies: 1.004 gives 100 and uses
    // the original, 1.5 gives 150 and the key "Click1@150". Other sample formats play unpitched,
    // because the loop below reads 16-bit values.
    int cents = static_cast<int>(std::lround(pitch * 100));
    if (cents == 100 || cents <= 0 || format_ != AUDIO_S16SYS) return it->second.chunk;
    std::string key = clip + "@" + std::to_string(cents);
    if (auto p = sounds_.find(key); p != sounds_.end()) return p->second.chunk;
    // Resample 16-bit frames with linear interpolation: playing faster raises the pitch.
    const Mix_Chunk* src = it->second.chunk;
    size_t frameSize = sizeof(int16_t) * static_cast<size_t>(channels_);
    size_t frames = src->alen / frameSize;
    // At pitch 1.5, 3000 frames become 2000, and output frame 1 reads position 1.5, halfway
    // between source frames 1 and 2.
    double step = cents / 100.0;
    size_t outFrames = static_cast<size_t>(static_cast<double>(frames) / step);
    Sound sound;
    sound.samples.resize(outFrames * frameSize);
    const auto* in = reinterpret_cast<const int16_t*>(src->abuf);
    auto* out = reinterpret_cast<int16_t*>(sound.samples.data());
    for (size_t f = 0; f < outFrames; ++f) {
        double pos = static_cast<double>(f) * step;
        size_t a = static_cast<size_t>(pos);
        // The last frame has no successor and blends with itself: at step 0.5 with 4 frames,
        // output frame 7 reads position 3.5, where both neighbours are frame 3.
        size_t b = std::min(a + 1, frames - 1);
        double k = pos - static_cast<double>(a);
        for (int c = 0; c < channels_; ++c) {
            double va = in[a * channels_ + c], vb = in[b * channels_ + c];
            out[f * channels_ + c] = static_cast<int16_t>(va + (vb - va) * k);
        }
    }
    // The mixer does not copy these samples, so the buffer must live as long as the chunk. Sound
    // keeps both together, and moving it into the map leaves the vector's buffer at the same
    // address.
    sound.chunk = Mix_QuickLoad_RAW(sound.samples.data(), static_cast<Uint32>(sound.samples.size()));
    if (!sound.chunk) return it->second.chunk;
    return sounds_.emplace(key, std::move(sound)).first->second.chunk;
}

bool MixerAudioDevice::HasClip(const std::string& clip) { return Chunk(clip, 1) != nullptr; }

float MixerAudioDevice::ClipLength(const std::string& clip) {
    Mix_Chunk* c = Chunk(clip, 1);
    if (!c) return 0;
    // The low byte of the format is the bits per sample. For 44100 Hz, stereo and 16 bits this is
    // 176400 bytes a second, so 88200 bytes last 0.5 s.
    double bytesPerSecond = static_cast<double>(frequency_) * channels_ * ((format_ & 0xFF) / 8);
    return bytesPerSecond > 0 ? static_cast<float>(c->alen / bytesPerSecond) : 0.f;
}

VoiceId MixerAudioDevice::Play(const std::string& clip, float volume, float pitch, bool loop) {
    Mix_Chunk* c = Chunk(clip, pitch);
    if (!c) return 0;
    // Channel -1 asks for any free one; a loop count of -1 repeats forever and 0 plays once.
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(serials_.size())) return 0;
    uint64_t serial = nextSerial_++;
    serials_[static_cast<size_t>(channel)] = serial;
    volumes_[static_cast<size_t>(channel)] = volume;
    ApplyVolume(channel);
    // Serial 5 on channel 3 gives 5 * 256 + 3 = 1283.
    return (serial << kChannelBits) | static_cast<uint64_t>(channel);
}

int MixerAudioDevice::Channel(VoiceId voice) const {
    if (!voice) return -1;
    int channel = static_cast<int>(voice & ((1u << kChannelBits) - 1));
    if (channel >= static_cast<int>(serials_.size())) return -1;
    // Id 1283 splits into channel 3 and serial 5. If channel 3 has since been given serial 9, the
    // id is stale and must not touch the newer sound.
    return serials_[static_cast<size_t>(channel)] == (voice >> kChannelBits) ? channel : -1;
}

void MixerAudioDevice::ApplyVolume(int channel) {
    float v = volumes_[static_cast<size_t>(channel)] * master_;
    // Clamped after the master volume is applied: 0.8 with a master of 0.5 gives 0.4, which is 51
    // of the mixer's 128 steps.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void MixerAudioDevice::Stop(VoiceId voice) {
    int ch = Channel(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    serials_[static_cast<size_t>(ch)] = 0;
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
    int ch = Channel(voice);
    if (ch < 0) return;
    volumes_[static_cast<size_t>(ch)] = volume;
    ApplyVolume(ch);
}

void MixerAudioDevice::SetPaused(VoiceId voice, bool paused) {
    int ch = Channel(voice);
    if (ch < 0) return;
    if (paused) {
        Mix_Pause(ch);
    } else {
        Mix_Resume(ch);
    }
}

bool MixerAudioDevice::IsPlaying(VoiceId voice) const {
    int ch = Channel(voice);
    // The mixer also reports a paused channel as playing.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudioDevice::StopAll() {
    Mix_HaltChannel(-1);
    std::fill(serials_.begin(), serials_.end(), 0);
}

void MixerAudioDevice::SetMasterVolume(float volume) {
    master_ = volume;
    for (int ch = 0; ch < static_cast<int>(serials_.size()); ++ch) ApplyVolume(ch);
}

}  // namespace engine
