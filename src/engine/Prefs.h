#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/KeyValueStore.h"

namespace engine {

// The process-wide key-value store, called the way game code calls the platform's store. Opens
// Paths::DataFolder()/prefs.sqlite on first use and flushes on pause and quit of the running App.
class Prefs {
public:
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool HasKey(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();

    static KeyValueStore& Store();
    // Replaces the shared store (tests open one on a temporary folder); the old one is flushed
    // and closed. With nullptr the next call opens the default file again.
    static void UseStore(std::unique_ptr<KeyValueStore> store);
    static void Close() { UseStore(nullptr); }
};

}  // namespace engine
