/*
 * Works out how long a placement must wait, from limits in the segmentation's JSON and watches
 * stored in the player preferences. RecordWatch writes the day, count and last time that
 * AvailableIn reads back, so both must use the same keys and date format.
 */
#include "shop/AdPlacement.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "player/KPlayerPrefs.h"
#include "shop/SegmentationManager.h"

std::function<engine::DateTime()>& AdPlacement::UtcNow() {
    static std::function<engine::DateTime()> now = [] { return engine::DateTime::UtcNow(); };
    return now;
}

std::optional<AdPlacement::Limits> AdPlacement::Data() const {
    if (useTestLimits_) return testLimits_;
    const SegmentationManager* segmentation = SegmentationManager::Instance();
    if (!segmentation) return std::nullopt;
    // Parsing with exceptions off gives a discarded value for malformed text, which the object
    // check turns into no limits.
    const nlohmann::json all = nlohmann::json::parse(segmentation->Segmentation(), nullptr, false);
    if (!all.is_object()) return std::nullopt;
    auto entry = all.find(name_);
    if (entry == all.end()) return std::nullopt;
    if (!entry->is_object()) {
        engine::Log::Error("Ad placement " + name_ + ": its segmentation entry is not an object; no limits");
        return std::nullopt;
    }
    Limits limits;
    // A missing or wrongly typed field keeps its default: no cooldown, or no daily limit.
    if (auto c = entry->find("cooldown"); c != entry->end() && c->is_number()) limits.cooldownSeconds = c->get<double>();
    if (auto n = entry->find("noPerDay"); n != entry->end() && n->is_number_integer()) limits.noPerDay = n->get<int32_t>();
    return limits;
}

engine::TimeSpan AdPlacement::AvailableIn() const {
    const std::optional<Limits> limits = Data();
    if (!limits) return engine::TimeSpan();
    const engine::DateTime now = UtcNow()();
    engine::TimeSpan wait;
    const std::string last = KPlayerPrefs::GetString(Key("LAST"));
    // A stored time that does not parse adds no cooldown.
    if (auto lastWatch = engine::DateTime::ParseRoundTrip(last)) {
        const engine::DateTime end = lastWatch->AddSeconds(limits->cooldownSeconds);
        if (end > now) wait = end - now;
    }
    if (limits->noPerDay >= 0) {
        const bool today = KPlayerPrefs::GetString(Key("DAY")) == now.Date().ToIsoString();
        // A count from another day is ignored, so nothing has to reset it at midnight.
        const int32_t watched = today ? KPlayerPrefs::GetInt(Key("COUNT")) : 0;
        // With a limit of 3 and 3 watches at 22:00, a cooldown of 30 minutes gives way to the 2
        // hours until midnight. A limit of 0 is met without any watch, so there is a wait at every
        // hour.
        if (watched >= limits->noPerDay) wait = std::max(wait, now.Date().AddDays(1) - now);
    }
    return wait;
}

void AdPlacement::RecordWatch() {
    const engine::DateTime now = UtcNow()();
    const std::string day = now.Date().ToIsoString();
    // Compared before DAY is overwritten; afterwards yesterday's count of 5 would become 6 instead
    // of starting again at 1.
    const bool today = KPlayerPrefs::GetString(Key("DAY")) == day;
    KPlayerPrefs::SetInt(Key("COUNT"), (today ? KPlayerPrefs::GetInt(Key("COUNT")) : 0) + 1);
    KPlayerPrefs::SetString(Key("DAY"), day);
    KPlayerPrefs::SetString(Key("LAST"), now.ToIsoString());
}
