#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Crypto.h"
#include "engine/JsonRecord.h"
#include "engine/Result.h"

namespace engine {

struct ResourceEntry {
    std::string name;       // file name without extension, or folder name
    std::string path;       // what Load* takes: folder path + "/" + name
    std::string extension;  // ".json", ".png", ...; empty for folders
    bool folder = false;
};

// One folder of resources addressed by relative paths without extension
// ("Game/LevelsJSON/level12" finds level12.json, .txt, .xml, .bytes, .png ... on disk).
// A path that is empty, absolute, has "." or ".." parts, a backslash or a colon is refused,
// and so is a file that a link would take outside the folder.
class ResourceRoot {
public:
    explicit ResourceRoot(std::string folder) : folder_(std::move(folder)) {}
    const std::string& folder() const { return folder_; }

    // When one name has several extensions, the first of .json .txt .xml .bytes .csv .png .jpg
    // .jpeg wins, then the rest in name order. A path given with its extension is found too.
    Result<std::string> Locate(std::string_view path) const;
    bool Exists(std::string_view path) const { return Locate(path).ok(); }

    Result<std::string> LoadText(std::string_view path) const;
    Result<Bytes> LoadBytes(std::string_view path) const;
    Result<Json> LoadJson(std::string_view path) const;
    // Files and folders directly inside `folder` ("" is the root), in name order.
    Result<std::vector<ResourceEntry>> List(std::string_view folder = {}) const;

    // Writes `data` to `pathWithExtension` through a temporary file and a rename, so a reader
    // never sees half a file and a failed write leaves the old one in place.
    Result<void> Write(std::string_view pathWithExtension, ByteView data) const;

    // The path rule alone.
    static Result<void> CheckPath(std::string_view path);

private:
    Result<void> CheckInside(const std::string& file) const;
    std::string folder_;
};

}  // namespace engine
