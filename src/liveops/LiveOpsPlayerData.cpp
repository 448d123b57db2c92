/*
 * Writes a progress record to the device first, then hands the same text to the backend when a
 * client exists.
 */
#include "liveops/LiveOpsPlayerData.h"

#include <stdexcept>

#include "analytics/CrashlyticsWrapper.h"
#include "backend/api/KDBWebService.h"
#include "foundation/TimeProvider.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayerPrefs.h"

void LiveOpsPlayerData::Save(bool updateSaveTime, bool ignoreNotFetchedException) {
    const auto* service = LiveOpsService::Instance();
    if (!ignoreNotFetchedException && !(service && service->FetchedPlayerData)) {
        CrashlyticsWrapper::LogException(std::runtime_error(kNotFetchedError));
        return;
    }
    // Stamped before the dump, so the text carries the new time; a copy adopted from the backend
    // keeps its own stamp.
    if (updateSaveTime) SaveTime = TimeProvider::Current().Now().Ticks();
    const std::string json = engine::JsonRecord::Dump(ToJson());
    KPlayerPrefs::SetString(Key(), json, true);
    KPlayerPrefs::Save();
    if (auto* backend = KDBWebService::Instance()) backend->SaveLiveOpsPlayerData(LiveOpsKey(), json);
}
