#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ResourceRoot.h"

namespace engine {

// The assets shipped with the game, in Paths::AssetsFolder()/Resources, and the content
// downloaded at run time, in Paths::DataFolder()/Downloads. Both follow ResourceRoot's rules.
class Resources {
public:
    static ResourceRoot Shipped();
    static ResourceRoot Downloaded();

    static Result<std::string> LoadText(std::string_view path) { return Shipped().LoadText(path); }
    static Result<Bytes> LoadBytes(std::string_view path) { return Shipped().LoadBytes(path); }
    static Result<Json> LoadJson(std::string_view path) { return Shipped().LoadJson(path); }
    static bool Exists(std::string_view path) { return Shipped().Exists(path); }
    static Result<std::vector<ResourceEntry>> List(std::string_view folder = {}) {
        return Shipped().List(folder);
    }
};

}  // namespace engine
