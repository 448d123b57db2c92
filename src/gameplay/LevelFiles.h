#pragma once

#include <string>
#include <string_view>

#include "engine/JsonRecord.h"
#include "engine/Resources.h"
#include "engine/Result.h"
#include "shell/KDebug.h"

// Reading the shipped level, table and path files: a failure names the file and is logged.
namespace LevelFiles {

template <class T>
engine::Result<T> Fail(std::string_view kind, const std::string& name, const std::string& why) {
    std::string message = std::string(kind) + " " + name + ": " + why;
    KDebug::LogError(message);
    return engine::Result<T>::Fail(message);
}

// The resource `name` read as a T; its text goes to `text` when asked for.
template <class T>
engine::Result<T> Read(std::string_view kind, const std::string& name, std::string* text = nullptr) {
    auto loaded = engine::Resources::LoadText(name);
    if (!loaded) return Fail<T>(kind, name, loaded.error());
    auto record = engine::JsonRecord::Parse<T>(*loaded);
    if (!record) return Fail<T>(kind, name, record.error());
    if (text) *text = std::move(*loaded);
    return record;
}

}  // namespace LevelFiles
