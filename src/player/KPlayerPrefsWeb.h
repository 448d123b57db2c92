#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/IDelayedExecutor.h"
#include "foundation/ITimeProvider.h"
#include "foundation/ThrottledAction.h"

// The web build's key-value store: one dictionary that belongs to the signed-in player, uploaded
// whole to the backend after a write, at most once per second, once the player's saved web data
// has arrived (before that, writes stay in memory and the arriving data replaces them).
class KPlayerPrefsWeb {
public:
    using Upload = std::function<void(const std::string& json)>;
    using DataLoaded = std::function<bool()>;

    static constexpr float kUploadCooldownSeconds = 1.0f;

    KPlayerPrefsWeb(Upload upload, DataLoaded dataLoaded,
                    std::shared_ptr<ITimeProvider> timeProvider = nullptr,
                    std::shared_ptr<Util::IDelayedExecutor> delayedExecutor = nullptr);
    KPlayerPrefsWeb(const KPlayerPrefsWeb&) = delete;
    KPlayerPrefsWeb& operator=(const KPlayerPrefsWeb&) = delete;

    // The value under the key, or none.
    const nlohmann::ordered_json* Find(const std::string& key) const;
    // Stores the value as it is (numbers, flags and texts keep their JSON kind) and uploads.
    void SavePrefOnWeb(const std::string& key, nlohmann::ordered_json value);
    // Drops the key without an upload.
    void Remove(const std::string& key);
    // Replaces the dictionary by the JSON object in the text; anything else gives an empty one.
    void SetPrefsForWeb(const std::string& dataFromWeb);
    // Sends the whole dictionary now.
    void SavePrefsOnWeb();
    // The dictionary as one JSON object, one member per key.
    std::string ToJson() const;

    Util::ThrottledAction& SavePrefsOnWebThrottled() { return savePrefsOnWebThrottled_; }

private:
    nlohmann::ordered_json prefsForWeb_ = nlohmann::ordered_json::object();
    Upload upload_;
    DataLoaded dataLoaded_;
    Util::ThrottledAction savePrefsOnWebThrottled_;
};
