/*
 * Decides whether a placement may show an advertisement, by comparing caps read from a
 * segmentation text with counts held in this object. LoadSegmentation puts a text in force, and
 * CapsFor parses it on each call, so a new text applies at once. CanShowAd makes the comparison
 * and UpdateAfterAdWatch raises the counts after a watch. Both need the same hasStages value for a
 * placement, or the per-stage cap is checked against a count that was not raised.
 */
#include "shop/SegmentationManager.h"

#include <memory>
#include <optional>

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/DeviceInfo.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/Notifier.h"
#include "foundation/messages/SegmentationUpdatedMessage.h"
#include "events/razoraviver/RazoRaviver.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shop/AdPlacement.h"

namespace {

// The text of the reply's "Segmentation" object, or nothing.
std::optional<std::string> SegmentationOf(const std::string& wwwData) {
    KDBWebService::Body reply;
    if (!KDBWebService::UtilIsRequestSuccsses(wwwData, reply)) return std::nullopt;
    auto it = reply.find("Segmentation");
    if (it == reply.end() || !it->is_object()) return std::nullopt;
    // Turned back into text because both the stored cache and Use take text.
    return it->dump();
}

}  // namespace

engine::Routine SegmentationManager::LoadSegmentation() {
    // Shared with the callback, so it stays valid for as long as either side needs it. Still empty
    // after the request means there is no usable answer.
    auto fetched = std::make_shared<std::optional<std::string>>();
    if (InternetConnectivity::Check() && KDBWebService::Instance()) {
        KDBWebService::Body body = KDBWebService::Body::object();
        body["deviceId"] = DeviceInfo::GetDeviceID();
        auto done = [fetched](bool wwwError, const std::string& wwwData) {
            if (!wwwError) *fetched = SegmentationOf(wwwData);
            if (!*fetched) engine::Log::Warning("The advertisement segmentation did not load: " + wwwData);
        };
        co_await KDBWebService::UtilDoWWWRequest(KDBWebService::HttpRequestType::POST, "GetAdSegmentation",
                                                 std::move(body), done, KDBWebService::kRequestTimeLimit);
    }
    if (*fetched) {
        // Written only when a segmentation object was read, so a failed request leaves the earlier
        // cache as it was.
        KPlayerPrefs::SetString(KPlayerPrefs::SEGMENTATION_DATA, **fetched);
        Use(**fetched);
    } else {
        Use(KPlayerPrefs::GetString(KPlayerPrefs::SEGMENTATION_DATA));
    }
    // Posted after Use, so a listener that asks for caps or the stage gets the text now in force.
    CustomEventSystem::Notifier::Instance().Notify(SegmentationUpdatedMessage{});
}

// Text that does not parse to a JSON object puts the default in force, even if a good text was in
// force before.
void SegmentationManager::Use(std::string text) {
    auto parsed = engine::JsonRecord::ParseText(text);
    segmentation_ = parsed && parsed->is_object() ? std::move(text) : std::string(kDefault);
}

// An integer stage 3 gives "3" and a string stage is returned unchanged; a missing field or
// another type gives an empty text.
std::string SegmentationManager::GetSegmentationStage() {
    const SegmentationManager* manager = Instance();
    if (!manager) return "";
    auto parsed = engine::JsonRecord::ParseText(manager->segmentation_);
    if (!parsed || !parsed->is_object() || !parsed->contains("SegStage")) return "";
    const engine::Json& stage = (*parsed)["SegStage"];
    if (stage.is_number_integer()) return std::to_string(stage.get<int64_t>());
    return stage.is_string() ? stage.get<std::string>() : "";
}

SegmentationManager::AdCaps SegmentationManager::CapsFor(const std::string& placement) const {
    AdCaps caps;
    // The grow advertisement stays off until the segmentation names its caps.
    if (placement == RazoRaviverAd::Name) caps = {0, 0, 0, 9999, 0};
    auto parsed = engine::JsonRecord::ParseText(segmentation_);
    if (!parsed || !parsed->is_object()) return caps;
    auto entry = parsed->find(placement);
    if (entry == parsed->end() || !entry->is_object()) return caps;
    // A key that is absent or not an integer keeps its built-in cap. For the grow advertisement,
    // an entry with only "noPerDay" 3 still leaves perSession at 0, so CanShowAd goes on refusing.
    auto read = [&](const char* key, int32_t& into) {
        if (auto it = entry->find(key); it != entry->end() && it->is_number_integer()) into = it->get<int32_t>();
    };
    read("noPerDay", caps.perDay);
    read("noPerSession", caps.perSession);
    read("noPerStage", caps.perStage);
    read("minLevel", caps.minLevel);
    if (auto it = entry->find("cooldown"); it != entry->end() && it->is_number()) caps.cooldownSeconds = it->get<double>();
    return caps;
}

// Creates the record on first use, which is why the map is mutable. Only the daily count restarts
// when the UTC date differs, in either direction; session and stage counts and the last watch
// carry on.
SegmentationManager::AdCounts& SegmentationManager::CountsFor(const std::string& placement) const {
    AdCounts& counts = adCounts_[placement];
    const engine::DateTime today = TimeProvider::Current().UtcNow().Date();
    if (counts.day != today) {
        counts.day = today;
        counts.today = 0;
    }
    return counts;
}

// Without beast data the Egg stage is used. InitAdData builds its keys in the same way, stage name
// then placement, so change both together.
std::string SegmentationManager::StageKey(const std::string& placement) const {
    const BeastData* beasts = RazoRaviver::GetBeastData();
    const EvolutionStage stage = beasts ? beasts->hatchery.GetCurrentEvoStage() : EvolutionStage::Egg;
    return BeastNames::Of(stage) + placement;
}

bool SegmentationManager::CanShowAd(const std::string& placement, bool hasStages) const {
    const AdCaps caps = CapsFor(placement);
    const AdCounts& counts = CountsFor(placement);
    if (KPlayer::GetLevelScoresCount() < caps.minLevel) return false;
    // A negative cap sets no limit and 0 refuses from the start. With a cap of 2, a count of 1
    // passes and a count of 2 is refused.
    if (caps.perDay >= 0 && counts.today >= caps.perDay) return false;
    if (caps.perSession >= 0 && counts.session >= caps.perSession) return false;
    if (hasStages && caps.perStage >= 0) {
        auto stage = counts.perStage.find(StageKey(placement));
        if ((stage == counts.perStage.end() ? 0 : stage->second) >= caps.perStage) return false;
    }
    // MinValue marks a placement not watched yet, which has no cooldown to wait for. With 60
    // seconds, a request after 45 is refused and one after exactly 60 passes.
    if (caps.cooldownSeconds > 0 && counts.lastWatch != engine::DateTime::MinValue &&
        (TimeProvider::Current().UtcNow() - counts.lastWatch).TotalSeconds() < caps.cooldownSeconds)
        return false;
    return true;
}

void SegmentationManager::UpdateAfterAdWatch(const std::string& placement, bool hasStages) {
    AdCounts& counts = CountsFor(placement);
    ++counts.today;
    ++counts.session;
    if (hasStages) ++counts.perStage[StageKey(placement)];
    counts.lastWatch = TimeProvider::Current().UtcNow();
}

void SegmentationManager::InitAdData(const std::string& placement, bool hasStages) {
    // Called for its effect: it creates the record or clears an outdated daily count. The stage
    // counts below return to 0 on each call that has beast data.
    AdCounts& counts = CountsFor(placement);
    if (!hasStages || !RazoRaviver::GetBeastData()) return;
    for (EvolutionStage stage : {EvolutionStage::Egg, EvolutionStage::Baby, EvolutionStage::Teen, EvolutionStage::Adult})
        counts.perStage[BeastNames::Of(stage) + placement] = 0;
}
