#include "engine/Prefs.h"

#include <mutex>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {

namespace {
struct Shared {
    std::mutex mutex;
    std::unique_ptr<KeyValueStore> store;
};
Shared& State() {
    // The store flushes (and may log) when the process ends: the log must be made first so
    // that it is destroyed after the store.
    static Shared& s = []() -> Shared& {
        Log::MinimumLevel();
        static Shared shared;
        return shared;
    }();
    return s;
}
}  // namespace

KeyValueStore& Prefs::Store() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.store) s.store = std::make_unique<KeyValueStore>(Paths::DataFolder());
    // The store outlives Apps (tests make one per case): follow the one that runs now.
    if (!s.store->attached() && App::HasCurrent()) s.store->AttachToApp(App::Current());
    return *s.store;
}

void Prefs::UseStore(std::unique_ptr<KeyValueStore> store) {
    std::unique_ptr<KeyValueStore> old;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        old = std::move(s.store);
        s.store = std::move(store);
    }
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
void Prefs::SetInt(std::string_view key, int32_t value) {
    Store().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
bool Prefs::Save() {
    return Store().Save();
}

}  // namespace engine
