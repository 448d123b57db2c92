/*
 * Keeps the ticket record in one shared static slot and moves it between that slot, the player
 * prefs and the backend. Loading goes from the prefs text through JSON into the slot; saving goes
 * the other way.
 */
#include "events/seasonalticket/SeasonalTicket.h"
#include "events/seasonalticket/SeasonalTicketRemote.h"

#include <string>

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayerPrefs.h"

SeasonalTicketData SeasonalTicket::GetSeasonalTicketDataLocal() {
    const std::string stored = KPlayerPrefs::GetSeasonalTicketData();
    if (stored.empty()) return SeasonalTicketData{};
    auto record = engine::JsonRecord::Parse<SeasonalTicketData>(stored);
    // Unreadable text is logged and answered with a fresh record, so callers need no failure path.
    if (!record) {
        engine::Log::Error("SeasonalTicket: the stored ticket data does not read: " + record.error());
        return SeasonalTicketData{};
    }
    return std::move(*record);
}

// After this call the slot holds a record, whatever was passed.
void SeasonalTicket::SetSeasonalTicketData(std::optional<SeasonalTicketData> data) {
    seasonalTicketData = data ? std::move(*data) : SeasonalTicketData{};
}

void SeasonalTicket::SetLocalSeasonalTicketData(bool clearExistingData) {
    SeasonalTicketData local = GetSeasonalTicketDataLocal();
    if (clearExistingData) local.ClearData();
    SetSeasonalTicketData(std::move(local));
}

void SeasonalTicket::SaveSeasonalTicketData() {
    // Nothing is written before a record was set, so the stored copy is not replaced by defaults.
    if (!seasonalTicketData) return;
    // Stamped before the text is made, so both copies carry the same time.
    seasonalTicketData->timeSaved = TimeProvider::Current().UtcNow();
    const std::string text = engine::JsonRecord::ToText(*seasonalTicketData);
    KPlayerPrefs::SetSeasonalTicketData(text);
    if (KDBWebService* client = KDBWebService::Instance()) client->SetSeasonalTicketData(text);
}

namespace seasonalticket {
bool IsRemoteDataReceived() {
    return SeasonalTicket::isRemoteDataReceived;
}
void SetRemoteDataReceived(bool received) {
    SeasonalTicket::isRemoteDataReceived = received;
}
}  // namespace seasonalticket
