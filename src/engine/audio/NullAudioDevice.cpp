/*
 * Simulates playback by the clock, without any sound. HasClip finds a clip and caches its length
 * or its absence, Play stores a voice with its start time, and Ended works out from real time,
 * pauses and pitch whether that voice has run out. Nothing removes a voice when it ends: it stays
 * in the map until Stop or StopAll, and queries filter it out.
 */
#include "engine/audio/NullAudioDevice.h"

#include <cstring>
#include <fstream>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioFiles.h"

namespace engine {

namespace {

// Seconds of sound in a PCM WAV file, 0 when it is not one.
float WavLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return 0;
    uint32_t byteRate = 0;
    // The limit bounds the search in a file with an endless run of other chunks.
    for (int guard = 0; guard < 64; ++guard) {
        char head[8];
        if (!in.read(head, 8)) return 0;
        // Sizes are little-endian. The casts to uint8_t keep a byte of 0x80 or more from turning
        // negative and filling the upper bits; bytes 0x10 0x27 0 0 give 10000.
        uint32_t size = static_cast<uint8_t>(head[4]) | static_cast<uint8_t>(head[5]) << 8 |
                        static_cast<uint8_t>(head[6]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(head[7])) << 24;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return 0;
            byteRate = static_cast<uint8_t>(fmt[8]) | static_cast<uint8_t>(fmt[9]) << 8 | static_cast<uint8_t>(fmt[10]) << 16 |
                       static_cast<uint32_t>(static_cast<uint8_t>(fmt[11])) << 24;
            // 16 bytes of the chunk are already read, and chunks are padded to an even length: a
            // size of 17 skips 1 + 1 bytes.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            // At 176400 bytes a second, 88200 bytes give 0.5 s. Sound data that comes before the
            // format chunk gives 0, as the rate is not known yet.
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0.f;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

}  // namespace

double NullAudioDevice::Now() { return Time::realtimeSinceStartupAsDouble(); }

void NullAudioDevice::AddClip(const std::string& clip, float length) {
    lengths_[clip] = length;
    missing_.erase(clip);
}

bool NullAudioDevice::HasClip(const std::string& clip) {
    if (lengths_.count(clip)) return true;
    if (missing_.count(clip)) return false;
    auto path = AudioFiles::Find(clip);
    if (!path) {
        missing_.insert(clip);
        return false;
    }
    lengths_[clip] = WavLength(*path);
    return true;
}

// HasClip must run first, since it fills in the length that is read here.
float NullAudioDevice::ClipLength(const std::string& clip) { return HasClip(clip) ? lengths_[clip] : 0.f; }

VoiceId NullAudioDevice::Play(const std::string& clip, float volume, float pitch, bool loop) {
    if (!HasClip(clip)) return 0;
    Voice v;
    v.clip = clip;
    v.volume = volume;
    v.pitch = pitch > 0 ? pitch : 1;
    v.loop = loop;
    v.started = Now();
    v.length = lengths_[clip];
    // Ids only grow, so the map's order is also the order in which voices started.
    VoiceId id = next_++;
    voices_[id] = v;
    return id;
}

bool NullAudioDevice::Ended(const Voice& v) const {
    if (v.loop) return false;
    // A voice started at 10, paused from 12 to 15 and checked at 16 has played 16 - 10 - 3 = 3 s;
    // at pitch 2 that uses up 6 s of the clip. During a pause the clock stands at pausedAt.
    double played = (v.paused ? v.pausedAt : Now()) - v.started - v.pausedFor;
    return played * v.pitch >= v.length;
}

void NullAudioDevice::Stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullAudioDevice::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    // A repeated pause is ignored, because it would move pausedAt forward and count the time
    // already spent paused as played.
    if (it == voices_.end() || it->second.paused == paused) return;
    Voice& v = it->second;
    if (paused) {
        v.pausedAt = Now();
    } else {
        v.pausedFor += Now() - v.pausedAt;
    }
    v.paused = paused;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !Ended(it->second);
}

void NullAudioDevice::StopAll() { voices_.clear(); }

std::map<VoiceId, NullAudioDevice::Voice> NullAudioDevice::Voices() const {
    std::map<VoiceId, Voice> out;
    for (const auto& [id, v] : voices_)
        if (!Ended(v)) out.emplace(id, v);
    return out;
}

}  // namespace engine
