#pragma once

#include <optional>
#include <string>

namespace engine {

// Where a clip's file is: assets/Audio/<name> with a sound file's extension.
class AudioFiles {
public:
    static std::optional<std::string> Find(const std::string& clip);
};

}  // namespace engine
