#pragma once

// Whether the player's ticket data has been settled with the backend (or there was no player id
// to ask with). Kept apart from the ticket record's header so that the legacy event, a class of
// the same name, can read it.
namespace seasonalticket {
bool IsRemoteDataReceived();
void SetRemoteDataReceived(bool received);
}  // namespace seasonalticket
