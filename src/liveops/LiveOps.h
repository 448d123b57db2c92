#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/DateTime.h"
#include "engine/JsonRecord.h"
#include "engine/Result.h"
#include "engine/Routine.h"
#include "liveops/LiveOpsConfig.h"
#include "liveops/LiveOpsPlayerData.h"

// A live op whose player data the registry fetches from the backend at start-up (and after a
// social-network sign-in).
class IPlayerDataFetcher {
public:
    virtual ~IPlayerDataFetcher() = default;
    // Finishes once the backend answered (or its time limit passed), successful or not.
    virtual engine::Routine FetchPlayerData(bool overwrite) = 0;
};

// A delivered configuration text that does not read as the live op's configuration. Thrown out
// of TryLoadConfig: the delivery stops there and the backend client logs it.
class LiveOpsConfigParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class TConfig = void, class TPlayerData = void>
class LiveOps;

// LiveOps<>: the base of every live op, a timed event with a configuration delivered from
// outside, kept by the live-ops registry. `Key` (the class name) names its store keys, its
// backend records, its remote configuration and its analytics records.
template <>
class LiveOps<void, void> {
public:
    explicit LiveOps(std::string key) : Key(std::move(key)) {}
    virtual ~LiveOps() = default;
    LiveOps(const LiveOps&) = delete;
    LiveOps& operator=(const LiveOps&) = delete;

    const std::string Key;

    // The name of a live-op class: its configuration's kLiveOpsKey.
    template <class T>
    static std::string GetKey() {
        if constexpr (requires { T::kLiveOpsKey; })
            return T::kLiveOpsKey;
        else
            return T::ConfigType::kLiveOpsKey;
    }

    // The configuration in force; none while none was ever accepted.
    virtual LiveOpsConfig* BaseConfig() const = 0;
    // Loads a delivered configuration when the acceptance rule takes it (true). Text that does
    // not read as the configuration throws LiveOpsConfigParseError.
    virtual bool TryLoadConfig(const std::string& json) = 0;
    virtual void End() = 0;
    // Leaves the bus; the live op does nothing afterwards.
    virtual void Dispose() = 0;

    // Whether a delivered configuration replaces the one stored under its key.
    static bool ShouldOverrideConfig(const LiveOpsConfig* config);
    // Entry level, window (both ends inclusive, local clock) and not ended.
    static bool IsActiveConfig(const LiveOpsConfig* config);

    // False when building the live op's services failed (a stored configuration they cannot
    // be built from): such a live op shows and counts nothing.
    bool HasServices() const { return servicesError_.empty(); }
    const std::string& ServicesError() const { return servicesError_; }

protected:
    // Logs the framework's start and end records under `Key`.
    void LogBaseStartEvent() const;
    void LogBaseEndEvent() const;
    // Runs `build`; an exception it throws is logged and leaves the live op without services,
    // so one bad stored configuration never stops the registry's start-up.
    bool TryBuildServices(const std::function<void()>& build);
    // Builds the services again after a new configuration or a fetch: the error reaches the
    // caller (a delivery stops there).
    void BuildServices(const std::function<void()>& build);

    // The stored JSON under `storeKey`, parsed as T; none when missing, empty or unreadable
    // (logged).
    template <class T>
    static std::optional<T> ReadStored(const std::string& storeKey);
    static std::string StoredText(const std::string& storeKey);
    static void LogUnreadable(const std::string& storeKey, const std::string& error);
    static engine::DateTime LocalNow();

    std::string servicesError_;
};

template <class T>
std::optional<T> LiveOps<>::ReadStored(const std::string& storeKey) {
    const std::string text = StoredText(storeKey);
    if (text.empty()) return std::nullopt;
    auto parsed = engine::JsonRecord::Parse<T>(text);
    if (!parsed.ok()) {
        LogUnreadable(storeKey, parsed.error());
        return std::nullopt;
    }
    return std::move(parsed).value();
}

// A live op with a typed configuration.
template <class TConfig>
class LiveOps<TConfig, void> : public LiveOps<> {
public:
    using ConfigType = TConfig;

    explicit LiveOps(std::string key = TConfig::kLiveOpsKey) : LiveOps<>(std::move(key)) {
        if (auto stored = ReadStored<TConfig>(LiveOpsConfig::GetKey(Key)))
            config_ = std::make_unique<TConfig>(std::move(*stored));
    }

    // None until a configuration was accepted.
    TConfig* Config() const { return config_.get(); }
    LiveOpsConfig* BaseConfig() const override { return config_.get(); }

    engine::DateTime StartTime() const { return config_ ? config_->Start : engine::DateTime::MinValue; }
    engine::DateTime EndTime() const { return config_ ? config_->End : engine::DateTime::MinValue; }
    int32_t MinLevel() const { return config_ ? config_->MinLevel : 0; }
    bool HasData() const { return config_ != nullptr; }
    bool HasStarted() const { return config_ && config_->HasStarted; }
    bool HasEnded() const { return !config_ || config_->HasEnded; }
    bool IsUserMinLevel() const;
    bool IsActive() const { return IsActiveConfig(config_.get()); }

    bool TryLoadConfig(const std::string& json) override {
        auto parsed = engine::JsonRecord::Parse<TConfig>(json);
        if (!parsed.ok()) throw LiveOpsConfigParseError(LiveOpsConfig::GetKey(Key) + ": " + parsed.error());
        TConfig config = std::move(parsed).value();
        if (!ShouldOverrideConfig(&config)) return false;
        LoadNewConfig(std::move(config));
        return true;
    }

    // The configuration stored and in force.
    virtual void LoadNewConfig(TConfig config) {
        config_ = std::make_unique<TConfig>(std::move(config));
        config_->SaveToPrefs();
    }
    virtual void LogAnalyticsStartEvent() { LogBaseStartEvent(); }
    virtual void LogAnalyticsEndEvent() { LogBaseEndEvent(); }

    // The end record; a concrete live op then does its own end work, marks the configuration
    // ended and posts ContentEndMessage with its class.
    void End() override { LogAnalyticsEndEvent(); }

protected:
    std::unique_ptr<TConfig> config_;
};

bool LiveOpsUserHasLevel(int32_t minLevel);

template <class TConfig>
bool LiveOps<TConfig, void>::IsUserMinLevel() const {
    return config_ && LiveOpsUserHasLevel(config_->MinLevel);
}

// A live op with a typed configuration and per-player progress kept on the device and on the
// backend.
template <class TConfig, class TPlayerData>
class LiveOps : public LiveOps<TConfig, void>, public IPlayerDataFetcher {
    using Base = LiveOps<TConfig, void>;

public:
    using PlayerDataType = TPlayerData;

    explicit LiveOps(std::string key = TConfig::kLiveOpsKey) : Base(std::move(key)) {
        FetchPlayerDataLocal();
    }

    // Never none: a fresh record on first read.
    TPlayerData& PlayerData() {
        if (!playerData_) playerData_ = std::make_unique<TPlayerData>();
        return *playerData_;
    }
    bool HasPlayerData() const { return playerData_ != nullptr; }

    // The configuration stored; the player's progress starts afresh.
    void LoadNewConfig(TConfig config) override {
        Base::LoadNewConfig(std::move(config));
        playerData_ = std::make_unique<TPlayerData>();
        playerData_->Save(true, true);
    }

    // The device copy, then the backend's: a stamped backend copy wins when it is newer, or
    // whenever `overwrite`; OnFetchPlayerData(success) at the end, always once.
    engine::Routine FetchPlayerData(bool overwrite) override;
    virtual void OnFetchPlayerData(bool) {}

    // The device copy when it is newer than the held one.
    void FetchPlayerDataLocal() {
        auto stored = LiveOps<>::ReadStored<TPlayerData>(LiveOpsPlayerData::GetKey(this->Key));
        if (!stored || stored->SaveTime <= (playerData_ ? playerData_->SaveTime : 0)) return;
        // Kept on the device only: sent back now, it could overwrite a newer copy another device
        // left on the backend before the start-up fetch reads that copy.
        playerData_ = std::make_unique<TPlayerData>(std::move(*stored));
    }

    // A backend answer of the fetch: (text, success).
    void AdoptFetched(const std::string& text, bool success, bool overwrite) {
        if (success) {
            auto parsed = engine::JsonRecord::Parse<TPlayerData>(text);
            if (parsed.ok() && parsed.value().SaveTime >= 1 &&
                (overwrite || parsed.value().SaveTime > PlayerData().SaveTime)) {
                playerData_ = std::make_unique<TPlayerData>(std::move(parsed).value());
                playerData_->Save(false, true);
            }
        }
        OnFetchPlayerData(success);
    }

protected:
    std::unique_ptr<TPlayerData> playerData_;
};

namespace liveops_detail {
// Asks the backend for a live op's player data; `done` gets (text, success) exactly once, also
// without a backend client.
void RequestPlayerData(const std::string& key, std::function<void(const std::string&, bool)> done);
}  // namespace liveops_detail

template <class TConfig, class TPlayerData>
engine::Routine LiveOps<TConfig, TPlayerData>::FetchPlayerData(bool overwrite) {
    FetchPlayerDataLocal();
    struct Answer {
        bool done = false;
        bool success = false;
        std::string text;
    };
    auto answer = std::make_shared<Answer>();
    liveops_detail::RequestPlayerData(this->Key, [answer](const std::string& text, bool success) {
        answer->text = text;
        answer->success = success;
        answer->done = true;
    });
    auto answered = [answer] { return answer->done; };
    co_await engine::WaitUntil(answered);
    AdoptFetched(answer->text, answer->success, overwrite);
}
