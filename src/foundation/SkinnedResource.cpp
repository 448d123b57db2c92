/*
 * Reads texts and JSON documents for the skinned loader, one at a path or all in a folder. The
 * public specialisations only choose the reading function and the file filter; LoadOne and
 * LoadFolder do the work. LoadFolder goes back through the type's own Load, so single and folder
 * reads treat missing and unreadable files alike.
 */
#include "foundation/SkinnedResource.h"

#include "engine/Log.h"

namespace {

// A resource that is not there is an ordinary miss (the next edition is tried); one that is
// there and does not read is logged.
template <class T, class LoadFn>
std::optional<T> LoadOne(std::string_view path, LoadFn load) {
    if (!engine::Resources::Exists(path)) return std::nullopt;
    auto loaded = load(path);
    if (!loaded) {
        engine::Log::Error("Skinned resource: " + loaded.error());
        return std::nullopt;
    }
    return std::move(*loaded);
}

// Takes the files directly in the folder, not those in subfolders. A file that fails to load is
// left out and the rest are still returned.
template <class T>
std::vector<T> LoadFolder(std::string_view folder, bool (*wanted)(const engine::ResourceEntry&)) {
    std::vector<T> all;
    auto entries = engine::Resources::List(folder);
    if (!entries) return all;  // no such folder in this edition
    for (const engine::ResourceEntry& entry : *entries) {
        if (entry.folder || !wanted(entry)) continue;
        if (auto one = SkinnedResource<T>::Load(entry.path)) all.push_back(std::move(*one));
    }
    return all;
}

bool AnyFile(const engine::ResourceEntry&) {
    return true;
}
// Filtering by extension keeps other files from being parsed and logged as errors.
bool JsonFile(const engine::ResourceEntry& entry) {
    return entry.extension == ".json";
}

}  // namespace

std::optional<std::string> SkinnedResource<std::string>::Load(std::string_view path) {
    return LoadOne<std::string>(path, [](std::string_view p) { return engine::Resources::LoadText(p); });
}

std::vector<std::string> SkinnedResource<std::string>::LoadAll(std::string_view folder) {
    return LoadFolder<std::string>(folder, AnyFile);
}

std::optional<engine::Json> SkinnedResource<engine::Json>::Load(std::string_view path) {
    return LoadOne<engine::Json>(path, [](std::string_view p) { return engine::Resources::LoadJson(p); });
}

std::vector<engine::Json> SkinnedResource<engine::Json>::LoadAll(std::string_view folder) {
    return LoadFolder<engine::Json>(folder, JsonFile);
}
