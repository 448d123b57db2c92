/*
 * Looks a clip name up under Audio with four sound extensions; an empty name finds nothing.
 */
#include "engine/audio/AudioFiles.h"

#include "engine/AssetFiles.h"

namespace engine {

std::optional<std::string> AudioFiles::Find(const std::string& clip) {
    if (clip.empty()) return std::nullopt;
    return AssetFiles::Find("Audio/" + clip, {".wav", ".ogg", ".mp3", ".flac"});
}

}  // namespace engine
