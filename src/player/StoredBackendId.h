#pragma once

#include <functional>
#include <string>

#include "backend/api/KDBWebService.h"
#include "engine/Routine.h"
#include "foundation/CoroutineRunner.h"
#include "player/KPlayerPrefs.h"
#include "player/UniqueIdResponse.h"

// A player id that the backend gives out once and the store keeps. Id names its key
// (kKey), whether the key is per signed-in player (kPerUser) and which identity the backend
// resolves (kUseFirstDeviceId).
template <class Id>
class StoredBackendId {
public:
    using Callback = std::function<void(const UniqueIdResponse&)>;

    static std::string Value() { return KPlayerPrefs::GetString(Id::kKey, "", !Id::kPerUser); }
    // True when an id is stored; `value` gets it (or empty text).
    static bool TryGet(std::string& value) {
        value = Value();
        return !value.empty();
    }
    // A stored id is handed back at once, without a request; otherwise the backend is asked on
    // the shared routine host.
    static void Fetch(Callback callback) {
        std::string value;
        if (TryGet(value)) {
            if (callback) callback(UniqueIdResponse(UniqueIdStatus::Success, value));
            return;
        }
        if (auto* runner = Util::CoroutineRunner::Instance())
            runner->StartCoroutine(ForceFetch(std::move(callback)));
    }
    // Asks the backend; a successful answer is stored, a failed one leaves the stored id alone.
    static engine::Routine ForceFetch(Callback callback) {
        KDBWebService* service = KDBWebService::Instance();
        if (!service) {
            if (callback) callback(UniqueIdResponse::Failed());
            co_return;
        }
        auto handler = [callback](const UniqueIdResponse& response) {
            if (response.IsSuccess()) KPlayerPrefs::SetString(Id::kKey, response.uniqueId(), !Id::kPerUser);
            if (callback) callback(response);
        };
        co_await service->FetchUserUniqueId(handler, Id::kUseFirstDeviceId);
    }
};
