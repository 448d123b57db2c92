#include "social/tribes/Tribes.h"

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "foundation/KGameSettings.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/PlatformInfo.h"
#include "player/KPlayerPrefs.h"

namespace {

// The part of the stored record read here; the rest of it is kept as it is.
struct StoredTribes {
    bool IsInitializedOnMap = false;
    template <class F>
    void JsonFields(F& f) {
        f.field("IsInitializedOnMap", IsInitializedOnMap);
    }
};

}  // namespace

void Tribes::Init() {
    if (PlatformInfo::IsFbPlatform()) return;
    ++inits;
    if (!KGameSettings::tribesEnabled) TribeID.reset();
    if (auto stored = KPlayerPrefs::GetCollectableData<StoredTribes>(KPlayerPrefs::TRIBES))
        IsInitializedOnMap = stored->IsInitializedOnMap;
    if (!KGameSettings::tribesEnabled || !InternetConnectivity::Check()) return;
    KDBWebService* backend = KDBWebService::Instance();
    if (!backend) return;
    // No answer keeps the tribe the player had.
    backend->GetMyTeam([](const std::optional<Team>& team) {
        if (!team) return;
        Tribes& tribes = Instance();
        tribes.MyTribe = *team;
        tribes.TribeID = team->id;
    });
}

void Tribes::InitializeOnMap() {
    IsInitializedOnMap = true;
    Save();
}

void Tribes::Save() const {
    // Other members of the record are kept: only the flag is written over.
    auto record = engine::JsonRecord::ParseText(KPlayerPrefs::GetString(KPlayerPrefs::TRIBES, "", true));
    engine::Json json = record && record->is_object() ? *record : engine::Json::object();
    json["IsInitializedOnMap"] = IsInitializedOnMap;
    KPlayerPrefs::SetString(KPlayerPrefs::TRIBES, engine::JsonRecord::Dump(json), true);
}
