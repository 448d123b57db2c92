// The live ops' player data on the backend: one record per live op and player, as JSON text.
#include <optional>
#include <string>

#include "backend/api/KDBWebService.h"
#include "engine/Log.h"

// Keeps at most one request under way for each event key, with only the newest data waiting. If A
// is travelling when B and then C are saved, C replaces B and is sent after A.
void KDBWebService::SaveLiveOpsPlayerData(const std::string& eventKey, const std::string& playerData) {
    LiveOpsSave& save = liveOpsSaves_[eventKey];
    save.waiting = playerData;
    if (save.underWay) return;
    // Set before the start: should the routine finish at once, it clears the flag itself, and
    // setting it afterwards would block later saves.
    save.underWay = true;
    StartCoroutine(SendLiveOpsPlayerData(eventKey));
}

engine::Routine KDBWebService::SendLiveOpsPlayerData(std::string eventKey) {
    for (;;) {
        LiveOpsSave& save = liveOpsSaves_[eventKey];
        // No co_await lies between this test and clearing the flag, so a save made after it starts
        // a new loop.
        if (!save.waiting) {
            save.underWay = false;
            co_return;
        }
        Body body = Body::object();
        body["allKeys"] = GetMultiKeySetupForSyncingInDynamoDbFormat(false);
        body["eventKey"] = eventKey;
        body["playerData"] = std::move(*save.waiting);
        // Moving the text out leaves the optional engaged, so it is reset, or the loop would send
        // again. This must precede the co_await, or it would wipe data saved during the request.
        save.waiting.reset();
        auto done = [](bool wwwError, const std::string& wwwData) {
            Body reply;
            if (wwwError || !UtilIsRequestSuccsses(wwwData, reply))
                engine::Log::Error("SaveEventsPlayerData error: " + wwwData);
        };
        co_await UtilDoWWWRequest(HttpRequestType::POST, "SaveEventsPlayerDataMultiKey", std::move(body), done,
                                  kRequestTimeLimit);
    }
}

engine::Routine KDBWebService::GetLiveOpsPlayerData(std::string eventKey, LiveOpsPlayerDataCallback callback) {
    Body body = Body::object();
    body["allKeys"] = GetMultiKeySetupForSyncingInDynamoDbFormat(false);
    body["eventKey"] = eventKey;
    // The callback gets one of three outcomes: an empty text with false on failure, the record
    // with true, or nullopt with true when "PlayerData" is there but isn't a string, such as null.
    auto done = [callback](bool wwwError, const std::string& wwwData) {
        std::optional<std::string> text = std::string();
        bool success = false;
        Body reply;
        if (wwwError) {
            engine::Log::Error("GetEventsPlayerData error: " + wwwData);
        } else if (UtilIsRequestSuccsses(wwwData, reply)) {
            auto data = reply.find("PlayerData");
            // Without "PlayerData" the backend said nothing about the record: the device copy stays.
            if (data != reply.end()) {
                success = true;
                text = data->is_string() ? std::optional<std::string>(data->get<std::string>()) : std::nullopt;
            }
        }
        if (callback) callback(text, success);
    };
    co_await UtilDoWWWRequest(HttpRequestType::POST, "GetEventsPlayerDataMultiKey", std::move(body), done,
                              kRequestTimeLimit);
}
