#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"

// How the skinned resource loader reads a resource of type T from the shipped resources: one
// resource at a path, and all resources of the type in a folder. Specialised here for texts and
// JSON documents; other kinds (pictures) add their own.
template <class T>
struct SkinnedResource;

template <>
struct SkinnedResource<std::string> {
    static std::optional<std::string> Load(std::string_view path);
    static std::vector<std::string> LoadAll(std::string_view folder);
};

template <>
struct SkinnedResource<engine::Json> {
    static std::optional<engine::Json> Load(std::string_view path);
    static std::vector<engine::Json> LoadAll(std::string_view folder);
};
