/*
 * Serves a key-value configuration from a JSON file in two steps: a fetch parses the file on a
 * worker into a pending map, and activation copies that map over the one readers see. Fetched
 * values therefore stay out of ActiveValues until Activate runs. Both maps and the fetch flags sit
 * in one shared block behind its mutex, since the worker and the callers use them concurrently.
 */
#include "platform/LocalFileRemoteConfig.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/Log.h"

namespace platform {

LocalFileRemoteConfig::LocalFileRemoteConfig(std::string path, std::map<std::string, std::string> defaults)
    : path_(std::move(path)), state_(std::make_shared<State>()) {
    state_->active = std::move(defaults);
}

std::map<std::string, std::string> LocalFileRemoteConfig::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("no remote configuration file at " + path);
    std::stringstream text;
    text << in.rdbuf();
    // With parser exceptions turned off, bad syntax yields a discarded value, so it ends in the
    // same error as a valid non-object root such as [1, 2].
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw std::runtime_error("the remote configuration file " + path + " is not a JSON object");
    std::map<std::string, std::string> values;
    // Calling dump() on a string would keep its JSON quotes, hence the split: {"a": "x", "b": 1.5}
    // gives a = x and b = 1.5.
    for (const auto& [key, value] : document.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

engine::Task<bool> LocalFileRemoteConfig::CheckAndFixDependencies() {
    return engine::Task<bool>::FromResult(true);
}

engine::Task<void> LocalFileRemoteConfig::Fetch(double /*cacheAgeSeconds*/) {
    // Every fetch reads the file again: there is no cache to age.
    return engine::Task<void>::Run([state = state_, path = path_] {
        try {
            // The file is read before the lock is taken, so slow I/O does not block readers. If it
            // throws, the values of an earlier successful fetch stay pending.
            auto values = ReadFile(path);
            std::lock_guard lock(state->mutex);
            state->fetched = std::move(values);
            state->hasFetched = true;
            state->lastFetchSucceeded = true;
        } catch (const std::exception& e) {
            {
                std::lock_guard lock(state->mutex);
                state->lastFetchSucceeded = false;
            }
            // Most desktops have no configuration file: that is no fault, only a broken file is.
            std::error_code ignored;
            // The error_code overload reports trouble without throwing, so the original exception
            // stays the one that is rethrown.
            bool present = std::filesystem::exists(path, ignored);
            engine::Log::Write(present ? engine::LogLevel::Warning : engine::LogLevel::Info,
                               std::string("Remote configuration fetch failed: ") + e.what());
            throw;
        }
    });
}

bool LocalFileRemoteConfig::LastFetchSucceeded() const {
    std::lock_guard lock(state_->mutex);
    return state_->lastFetchSucceeded;
}

engine::Task<void> LocalFileRemoteConfig::Activate() {
    std::lock_guard lock(state_->mutex);
    // The whole map is replaced, not merged: a default whose key is absent from the file is gone
    // afterwards. Before any successful fetch the defaults remain.
    if (state_->hasFetched) state_->active = state_->fetched;
    return engine::Task<void>::FromResult(std::monostate{});
}

std::map<std::string, std::string> LocalFileRemoteConfig::ActiveValues() const {
    std::lock_guard lock(state_->mutex);
    return state_->active;
}

}  // namespace platform
