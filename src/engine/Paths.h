#pragma once

#include <string>

namespace engine {

// Where the engine keeps and finds files.
class Paths {
public:
    // The folder of the store, the logs and downloaded content: set by the command line or by
    // tests, else $XDG_DATA_HOME/marble, else ~/.local/share/marble.
    static std::string DataFolder();
    static void SetDataFolder(const std::string& folder);
    // The shipped assets (assets/ of the source tree unless MARBLE_ASSETS is set).
    static std::string AssetsFolder();
    static void SetAssetsFolder(const std::string& folder);
};

}  // namespace engine
