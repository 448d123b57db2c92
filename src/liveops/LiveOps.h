#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/DateTime.h"
#include "engine/JsonRecord.h"
#include "engine/Result.h"
#include "liveops/LiveOpsConfig.h"
#include "liveops/LiveOpsPlayerData.h"

template <class TConfig = void, class TPlayerData = void>
class LiveOps;

// LiveOps<>: the base of every live op, a timed event with a configuration delivered from
// outside, kept by the live-ops registry. `Key` (the class name) names its store keys and its
// backend records.
template <>
class LiveOps<void, void> {
public:
    explicit LiveOps(std::string key) : Key(std::move(key)) {}
    virtual ~LiveOps() = default;
    LiveOps(const LiveOps&) = delete;
    LiveOps& operator=(const LiveOps&) = delete;

    const std::string Key;

    // Parses and, when the acceptance rule takes it, loads a delivered configuration; false when
    // the text does not parse (logged) or the configuration is refused.
    virtual bool TryLoadConfig(const std::string& json) = 0;
    virtual void End() = 0;
    virtual void Dispose() = 0;
    virtual const LiveOpsConfig* BaseConfig() const = 0;
    virtual void EndConfig() = 0;
    // A backend copy of the player data (its text, and whether the fetch succeeded): adopted when
    // it was ever stamped and is newer than the held one, or `overwrite`; then the hook.
    virtual void OnPlayerDataFetched(const std::string& text, bool success, bool overwrite) = 0;

    // Whether a delivered configuration replaces the one stored under its key.
    static bool ShouldOverrideConfig(const LiveOpsConfig* config);
    // Entry level, window (both ends inclusive, local clock) and not ended.
    static bool IsActiveConfig(const LiveOpsConfig* config);

protected:
    // Logs the framework's start and end records under `Key`.
    void LogAnalyticsStartEvent() const;
    void LogAnalyticsEndEvent() const;
    // The stored JSON under `storeKey`, parsed as T; none when missing, empty or unreadable
    // (logged).
    template <class T>
    static std::optional<T> ReadStored(const std::string& storeKey);
    // Parses a record's JSON text; its top-level member names are matched without regard to
    // case, as the backend and older stores may spell them.
    template <class T>
    static engine::Result<T> ParseRecord(const std::string& text);
    // Renames the members of `object` that differ from one of `names` only in case.
    static void MatchNamesIgnoringCase(engine::Json& object, const engine::Json& names);
    static std::string StoredText(const std::string& storeKey);
    static void LogUnreadable(const std::string& storeKey, const std::string& error);
};

template <class T>
engine::Result<T> LiveOps<>::ParseRecord(const std::string& text) {
    auto json = engine::JsonRecord::ParseText(text);
    if (!json) return engine::Failure{json.error()};
    if (json->is_object()) MatchNamesIgnoringCase(*json, T{}.ToJson());
    return engine::JsonRecord::FromJson<T>(*json);
}

template <class T>
std::optional<T> LiveOps<>::ReadStored(const std::string& storeKey) {
    const std::string text = StoredText(storeKey);
    if (text.empty()) return std::nullopt;
    auto parsed = ParseRecord<T>(text);
    if (!parsed.ok()) {
        LogUnreadable(storeKey, parsed.error());
        return std::nullopt;
    }
    return std::move(parsed).value();
}

// A live op with a typed configuration and per-player progress.
template <class TConfig, class TPlayerData>
class LiveOps : public LiveOps<> {
public:
    explicit LiveOps(std::string key) : LiveOps<>(std::move(key)) {
        if (auto stored = ReadStored<TConfig>(LiveOpsConfig::GetKey(Key)))
            config_ = std::make_unique<TConfig>(std::move(*stored));
        FetchPlayerDataLocal();
    }

    // None until a configuration was accepted.
    TConfig* Config() const { return config_.get(); }
    const LiveOpsConfig* BaseConfig() const override { return config_.get(); }
    // Never none: a fresh record on first read.
    TPlayerData& PlayerData() {
        if (!playerData_) playerData_ = std::make_unique<TPlayerData>();
        return *playerData_;
    }
    bool HasPlayerData() const { return playerData_ != nullptr; }

    bool HasData() const { return config_ != nullptr; }
    bool HasStarted() const { return config_ && config_->HasStarted; }
    bool HasEnded() const { return !config_ || config_->HasEnded; }
    engine::DateTime EndTime() const { return config_ ? config_->End : engine::DateTime::MinValue; }
    bool IsActive() const { return IsActiveConfig(config_.get()); }

    bool TryLoadConfig(const std::string& json) override {
        auto parsed = ParseRecord<TConfig>(json);
        if (!parsed.ok()) {
            LogUnreadable(LiveOpsConfig::GetKey(Key), parsed.error());
            return false;
        }
        TConfig config = std::move(parsed).value();
        if (!ShouldOverrideConfig(&config)) return false;
        LoadNewConfig(std::move(config));
        return true;
    }

    // The configuration stored; the player's progress starts afresh.
    virtual void LoadNewConfig(TConfig config) {
        config_ = std::make_unique<TConfig>(std::move(config));
        config_->SaveToPrefs();
        playerData_ = std::make_unique<TPlayerData>();
        playerData_->Save(true, true);
    }

    void End() override { LogAnalyticsEndEvent(); }

    void EndConfig() override {
        if (config_) config_->EndLiveOps();
    }

    void OnPlayerDataFetched(const std::string& text, bool success, bool overwrite) override {
        if (success) {
            auto parsed = ParseRecord<TPlayerData>(text);
            if (parsed.ok() && parsed.value().SaveTime >= 1 &&
                (overwrite || parsed.value().SaveTime > PlayerData().SaveTime)) {
                playerData_ = std::make_unique<TPlayerData>(std::move(parsed).value());
                playerData_->Save(false, true);
            }
        }
        OnFetchPlayerData(success);
    }
    virtual void OnFetchPlayerData(bool) {}

    void FetchPlayerDataLocal() {
        auto stored = ReadStored<TPlayerData>(LiveOpsPlayerData::GetKey(Key));
        if (!stored || stored->SaveTime <= (playerData_ ? playerData_->SaveTime : 0)) return;
        // Not sent back to the backend: a newer copy there, from another device, would be
        // overwritten before the start-up fetch could read it.
        playerData_ = std::make_unique<TPlayerData>(std::move(*stored));
    }

protected:
    std::unique_ptr<TConfig> config_;
    std::unique_ptr<TPlayerData> playerData_;
};
