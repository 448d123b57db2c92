/*
 * Maps the audio files of one folder to clip names and plays them on two sources, one for
 * overlapping one-shots and one for a single loop. InitLoad has to run first, since the playing
 * methods look the name up through Clip and do nothing when it is unknown. A separate count per
 * loop name lets several holders share a loop: each adds itself, and CheckAndStopSoundLoop stops
 * the source once the last one lets go. The counts do not start or stop anything by themselves.
 */
#include "foundation/KAudioSound.h"

#include <filesystem>
#include <set>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/audio/Audio.h"

namespace {

// The extension is compared with its dot and case-sensitively, so "click.wav" passes and
// "click.WAV" does not.
bool IsAudioFile(const std::filesystem::path& path) {
    static const std::set<std::string> kExtensions = {".wav", ".ogg", ".mp3", ".flac"};
    return kExtensions.count(path.extension().string()) != 0;
}

}  // namespace

void KAudioSound::InitLoad() {
    soundClips.clear();
    std::filesystem::path folder =
        std::filesystem::path(engine::Paths::AssetsFolder()) / "Audio" / kSoundsFolder;
    std::error_code error;
    // A folder that cannot be opened sets error and yields no entries, so soundClips stays empty
    // and the warning below is logged. Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error) || !IsAudioFile(entry.path())) continue;
        // The extension is dropped: "click.wav" becomes the name "click" and the clip
        // "FX/Sounds/click". A "click.ogg" beside it would therefore collide, and as directory
        // order is unspecified, either file may come first.
        std::string name = entry.path().stem().string();
        std::string clip = std::string(kSoundsFolder) + "/" + name;
        // Names must be unique: the first file of a name keeps it.
        if (!soundClips.emplace(name, clip).second)
            engine::Log::Warning("Two sound clips are named " + name + "; the second is not loaded");
    }
    if (error) engine::Log::Warning("No sound clips in " + folder.string() + ": " + error.message());
    activeSoundLoopsDict.clear();
}

// Returns a pointer into soundClips, or null for an unknown name. It stays valid while the entry
// exists, so it must not be kept across InitLoad, which clears the map.
const std::string* KAudioSound::Clip(const std::string& name) const {
    auto found = soundClips.find(name);
    return found == soundClips.end() ? nullptr : &found->second;
}

float KAudioSound::getSoundDuration(const std::string& name) const {
    const std::string* clip = Clip(name);
    return clip ? engine::Audio::device().ClipLength(*clip) : 0.0f;
}

void KAudioSound::PlaySound(const std::string& name, float volume, float pitch) {
    const std::string* clip = Clip(name);
    auto* source = audioSource.get();
    if (!clip || !source) return;
    // Volume and pitch are set on the shared source, not on the single shot, so they remain there
    // until something sets them again.
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->PlayOneShot(*clip);
}

void KAudioSound::PlaySoundLoop(const std::string& name) {
    const std::string* clip = Clip(name);
    auto* source = loopAudioSource.get();
    if (!clip || !source) return;
    source->clip = *clip;
    source->loop = true;
    source->Play();
}

void KAudioSound::StopSoundLoop(const std::string& name) {
    if (auto* source = loopAudioSource.get(); source && Clip(name)) source->Stop();
}

void KAudioSound::StopSound(const std::string& name) {
    const std::string* clip = Clip(name);
    auto* source = audioSource.get();
    if (!clip || !source) return;
    source->clip = *clip;
    source->Stop();
}

void KAudioSound::PauseSoundLoop(bool pause) {
    auto* source = loopAudioSource.get();
    if (!source) return;
    if (pause)
        source->Pause();
    else
        source->UnPause();
}

void KAudioSound::StopAllSoundLoops() {
    // Leaves the holder counts alone; ResetActiveLoopsDict clears those.
    if (auto* source = loopAudioSource.get(); source && !soundClips.empty()) source->Stop();
}

void KAudioSound::SetVolume() {
    float volume = maxSoundVolume * soundVolumeMultiplier;
    if (auto* source = audioSource.get()) source->SetVolume(volume);
    if (auto* source = loopAudioSource.get()) source->SetVolume(volume);
}

void KAudioSound::MuteSound(bool mute) {
    if (auto* source = audioSource.get()) source->SetMute(mute);
    if (auto* source = loopAudioSource.get()) source->SetMute(mute);
}

void KAudioSound::AddActiveSoundLoop(const std::string& name) {
    ++activeSoundLoopsDict[name];
}

void KAudioSound::RemoveActiveSoundLoop(const std::string& name) {
    auto found = activeSoundLoopsDict.find(name);
    if (found == activeSoundLoopsDict.end()) {
        engine::Log::Info("Uklanjamo zvuk koji nije u dictionary. Ovo ne bi trebalo da se desi.");
    } else if (found->second < 1) {
        engine::Log::Info("Uklanjamo zvuk ciji je brojac 0. Ovo ne bi trebalo da se desi.");
    } else {
        // The entry stays in the map at 0, which tells a fully released loop from one that was
        // never added; the branch above keeps the count from going negative.
        --found->second;
    }
}

// Changes the count despite its name, so call it once per release. With two holders, the first
// call takes 2 to 1 and returns false, the second takes 1 to 0 and returns true.
bool KAudioSound::IsSoundSafeToStop(const std::string& name) {
    auto found = activeSoundLoopsDict.find(name);
    if (found == activeSoundLoopsDict.end()) {
        engine::Log::Info("Dict ne sadrzi zvuk za koji proveravamo mogucnost gasenja.");
        return false;
    }
    // Read before the release, because the answer depends on how many holders there were, this one
    // included. A count already at 0 also gives true.
    int32_t count = found->second;
    RemoveActiveSoundLoop(name);
    return count < 2;
}

void KAudioSound::CheckAndStopSoundLoop(const std::string& name) {
    if (IsSoundSafeToStop(name)) StopSoundLoop(name);
}

void KAudioSound::ResetActiveLoopsDict() {
    activeSoundLoopsDict.clear();
}
