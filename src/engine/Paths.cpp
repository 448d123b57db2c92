/*
 * Works out the data and asset folders afresh on each call: a folder set in code wins, then the
 * environment, then a default. Both overrides share one mutex.
 */
#include "engine/Paths.h"
#include "SourceDirs.h"

#include <cstdlib>
#include <mutex>

namespace engine {

namespace {
struct PathState {
    std::mutex mutex;
    std::string data;
    std::string assets;
};
PathState& State() {
    static PathState s;
    return s;
}
}  // namespace

std::string Paths::DataFolder() {
    std::lock_guard lock(State().mutex);
    if (!State().data.empty()) return State().data;
    // A variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives /data/marble.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/marble";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/marble";
    return "./marble-data";
}

// An empty folder removes the override and brings back the environment lookup.
void Paths::SetDataFolder(const std::string& folder) {
    std::lock_guard lock(State().mutex);
    State().data = folder;
}

std::string Paths::AssetsFolder() {
    std::lock_guard lock(State().mutex);
    if (!State().assets.empty()) return State().assets;
    if (const char* env = std::getenv("MARBLE_ASSETS"); env && *env) return env;
    return MARBLE_ASSETS_DIR;
}

void Paths::SetAssetsFolder(const std::string& folder) {
    std::lock_guard lock(State().mutex);
    State().assets = folder;
}

}  // namespace engine
