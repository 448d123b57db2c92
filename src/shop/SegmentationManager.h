#pragma once

#include <map>
#include <string>

#include "engine/DateTime.h"

#include "engine/Routine.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"

// The advertisement segmentation: how often each placement may show an advertisement.
class SegmentationManager : public PersistentMonoSingleton<SegmentationManager>,
                            public ISelfInstantiatingMonoSingleton {
public:
    // Online, the backend's segmentation ("GetAdSegmentation"), stored as the cache; otherwise,
    // or when the answer does not read, the stored cache, else the built-in default. Ends in
    // every case and posts SegmentationUpdatedMessage.
    engine::Routine LoadSegmentation();

    // The segmentation in force (a JSON object's text); "{}" is the built-in default.
    const std::string& Segmentation() const { return segmentation_; }
    static constexpr const char* kDefault = "{}";
    // The player's segmentation stage as the backend numbers it; empty while no segmentation
    // is loaded.
    static std::string GetSegmentationStage();

    // ---- Staged advertisement caps (the hatching event's grow advertisement) ----
    // Watches allowed per UTC day, per session and per evolution stage (-1: no limit), the scored
    // levels needed and the seconds between two watches; the placement's segmentation entry
    // ("noPerDay", "noPerSession", "noPerStage", "minLevel", "cooldown") over the built-in ones.
    struct AdCaps {
        int32_t perDay = -1;
        int32_t perSession = -1;
        int32_t perStage = -1;
        int32_t minLevel = 0;
        double cooldownSeconds = 0;
    };
    AdCaps CapsFor(const std::string& placement) const;
    bool CanShowAd(const std::string& placement, bool hasStages) const;
    void UpdateAfterAdWatch(const std::string& placement, bool hasStages);
    // A new day's and a new session's counts start at 0; with stages, every stage's too.
    void InitAdData(const std::string& placement, bool hasStages);
    // Stands for a loaded segmentation (tests).
    void UseForTests(std::string text) { Use(std::move(text)); }

private:
    struct AdCounts {
        engine::DateTime day = engine::DateTime::MinValue;
        int32_t today = 0;
        int32_t session = 0;
        std::map<std::string, int32_t> perStage;
        engine::DateTime lastWatch = engine::DateTime::MinValue;
    };
    AdCounts& CountsFor(const std::string& placement) const;
    std::string StageKey(const std::string& placement) const;
    mutable std::map<std::string, AdCounts> adCounts_;
    void Use(std::string text);
    std::string segmentation_ = kDefault;
};
