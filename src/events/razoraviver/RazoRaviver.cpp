#include "events/razoraviver/RazoRaviver.h"

#include <string>

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayerPrefs.h"

BeastData RazoRaviver::GetBeastDataLocal() {
    const std::string stored = KPlayerPrefs::GetRazoRaviverBeastData();
    if (stored.empty()) return BeastData{};
    auto record = engine::JsonRecord::Parse<BeastData>(stored);
    if (!record) {
        engine::Log::Error("RazoRaviver: the stored beast data does not read: " + record.error());
        return BeastData{};
    }
    return std::move(*record);
}

void RazoRaviver::SaveBeastData() {
    if (!beastData) return;
    beastData->timeSaved = TimeProvider::Current().UtcNow();
    const std::string text = engine::JsonRecord::ToText(*beastData);
    KPlayerPrefs::SetRazoRaviverBeastData(text);
    if (KDBWebService* client = KDBWebService::Instance()) client->SetRazoRaviverBeastData(text);
}
