#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Finds shipped files under the assets folder. A relative path that climbs out of the folder
// (or is absolute) is refused, so a name from a level or a server cannot reach other files.
class AssetFiles {
public:
    // The full path of `relative` (tried as given, then with each extension), or nothing.
    static std::optional<std::string> Find(const std::string& relative, const std::vector<std::string>& extensions = {});
    // Reads a whole text file found by Find; nothing when missing.
    static std::optional<std::string> ReadText(const std::string& relative, const std::vector<std::string>& extensions = {});
    // True when `relative` stays inside the folder it is resolved against.
    static bool IsSafeRelative(const std::string& relative);
};

}  // namespace engine
