/*
 * Finds and reads files under the assets folder by relative path. ReadText goes through Find, and
 * Find refuses a path that fails IsSafeRelative before it looks at the disk.
 */
#include "engine/AssetFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {

bool AssetFiles::IsSafeRelative(const std::string& relative) {
    if (relative.empty()) return false;
    std::filesystem::path p(relative);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    int depth = 0;
    for (const auto& part : p) {
        if (part == "..") {
            // The depth may not drop below zero at any point: "a/../b" goes 1, 0, 1 and passes,
            // while "a/../../b" reaches -1 and fails.
            if (--depth < 0) return false;
        } else if (part != "." && !part.empty()) {
            ++depth;
        }
    }
    return true;
}

std::optional<std::string> AssetFiles::Find(const std::string& relative, const std::vector<std::string>& extensions) {
    if (!IsSafeRelative(relative)) {
        Log::Warning("Asset path '" + relative + "' leaves the assets folder; refused");
        return std::nullopt;
    }
    std::filesystem::path base = std::filesystem::path(Paths::AssetsFolder()) / relative;
    std::error_code ec;
    // The exact name wins over the extensions, which are then tried in the order given.
    if (std::filesystem::is_regular_file(base, ec)) return base.string();
    for (const auto& ext : extensions) {
        std::filesystem::path candidate = base;
        // The extension is appended and replaces nothing, so it must bring its own dot: "a.b" with
        // ".png" becomes "a.b.png".
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return std::nullopt;
}

std::optional<std::string> AssetFiles::ReadText(const std::string& relative, const std::vector<std::string>& extensions) {
    auto path = Find(relative, extensions);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    // An empty file gives an empty string, which differs from the nullopt of a file that was not
    // found or opened.
    return buffer.str();
}

}  // namespace engine
