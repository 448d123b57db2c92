/*
 * Carries the player's pass record between memory and the pass store, and hands its quest states
 * to the quest engine when the record is replaced. Fetch, save and delete each take the signed-in
 * user id, send a request and settle a task from the reply; the Async forms pass that task's
 * outcome to a callback. A missing user id ends the task with an error, while a failed request
 * ends it with null or false and is reported to the pass. Reset and the season mark change memory
 * first and undo it if the save fails.
 */
#include "monthlypass/MonthlyPassDao.h"

#include <exception>
#include <utility>

#include "backend/economy/Authorization.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/UriEscape.h"
#include "foundation/Notifier.h"
#include "foundation/TaskUtils.h"
#include "monthlypass/MonthlyPassMessages.h"
#include "monthlypass/MonthlyPassRestRecords.h"
#include "monthlypass/MonthlyPassService.h"

namespace MonthlyPass::Logic {

using Fernhollow::Utils::RestService;
using Fernhollow::Utils::TaskUtils;
using Fernhollow::Utils::WebResponse;

// The service is held weakly: the store does not keep the pass alive, so each use locks the
// pointer and copes with null.
MonthlyPassDao::MonthlyPassDao(const std::shared_ptr<MonthlyPassService>& service)
    : _service(service), _restService(BaseUrl, TimeoutSeconds) {}

engine::Task<std::shared_ptr<MonthlyPassDao>> MonthlyPassDao::CreateInstance(
    const std::shared_ptr<MonthlyPassService>& service) {
    // It has to be in a shared pointer before FetchData runs, because that calls shared_from_this.
    auto dao = std::make_shared<MonthlyPassDao>(service);
    engine::TaskCompletionSource<std::shared_ptr<MonthlyPassDao>> done;
    // Three outcomes: an error is passed on, a null record gives a null store, and a record gives
    // the store, whose Data() is already set by then. The captured pointer keeps the store alive
    // until the reply.
    dao->FetchData().ContinueWith([dao, done](const engine::Task<std::shared_ptr<MonthlyPassData>>& fetch) {
        if (fetch.IsFaulted())
            done.SetError(fetch.Error());
        else
            done.SetResult(fetch.Result() ? dao : nullptr);
    });
    return done.task();
}

// Replaces the record first, then passes its quest states on. While the pass is not initialised or
// has no quest engine, only the record changes. A null record gives the engine null.
void MonthlyPassDao::SetData(std::shared_ptr<MonthlyPassData> data) {
    _data = std::move(data);
    auto service = _service.lock();
    if (!service || !service->IsInitialized() || !service->QuestService()) return;
    QuestSystemService* quests = service->QuestService()->QuestSystem();
    if (!quests) return;
    // The engine counts into the very record that is saved; the alias keeps that record alive.
    quests->UpdateData(_data ? std::shared_ptr<QuestSystemData>(_data, &_data->QuestSystemData) : nullptr);
}

// The id is escaped so that its characters cannot change the query: "a&b" goes out as "a%26b".
std::string MonthlyPassDao::PlayerPath() {
    return std::string(kPath) + "?playerId=" + engine::EscapeDataString(Authorization::Instance().GetUserId());
}

// Without a service or its configuration the default configuration is used, which gives a record
// with an empty milestone track.
MonthlyPassData MonthlyPassDao::StartingData() const {
    auto service = _service.lock();
    if (service && service->Config()) return MonthlyPassData::CreateStartingData(*service->Config());
    return MonthlyPassData::CreateStartingData(MonthlyPassConfig{});
}

// A failure alone sends nothing: the message goes out only if the pass itself says it is offline.
void MonthlyPassDao::ReportFailure() const {
    auto service = _service.lock();
    // A reply for a pass that is gone tells no one anything.
    if (service && service->Offline()) CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::MonthlyPassEnableOfflineModeMessage{});
}

engine::Task<std::shared_ptr<MonthlyPassData>> MonthlyPassDao::FetchData() {
    using Result = std::shared_ptr<MonthlyPassData>;
    std::string path;
    // The exception for a missing sign-in becomes a failed task, so callers meet errors in one
    // place and no request is sent.
    try {
        path = PlayerPath();
    } catch (...) {
        return engine::Task<Result>::FromError(std::current_exception());
    }
    auto self = shared_from_this();
    engine::TaskCompletionSource<Result> done;
    _restService.Get<MonthlyPassPlayerDataQueryResult>(path).ContinueWith(
        [self, done](const engine::Task<WebResponse<MonthlyPassPlayerDataQueryResult>>& reply) {
            // A reply that is no query result (garbled, empty) counts as a failed request.
            if (reply.IsFaulted()) engine::Log::Error("Monthly pass fetch: " + reply.ErrorMessage());
            // The fault is tested first, because a faulted reply has no result to ask. On this
            // path the record in memory stays as it was.
            if (reply.IsFaulted() || !reply.Result().IsSuccessful()) {
                self->ReportFailure();
                done.SetResult(nullptr);
                return;
            }
            const MonthlyPassPlayerDataQueryResult& result = reply.Result().Result();
            Result data;
            // No data, the text "null" and an unreadable record all lead to starting data below;
            // only the unreadable one is logged.
            if (result.HasData && result.Data) {
                auto parsed = engine::JsonRecord::Parse<MonthlyPassData>(*result.Data);
                if (parsed)
                    data = std::make_shared<MonthlyPassData>(std::move(parsed).value());
                else if (*result.Data != "null")
                    engine::Log::Error("Monthly pass fetch: the stored record does not read (" + parsed.error() +
                                       "); starting afresh");
            }
            if (!data) data = std::make_shared<MonthlyPassData>(self->StartingData());
            // Set before the task completes, so a continuation already finds this same object in
            // Data().
            self->SetData(data);
            done.SetResult(data);
        });
    return done.task();
}

void MonthlyPassDao::FetchDataAsync(std::function<void(bool, std::shared_ptr<MonthlyPassData>)> callback) {
    TaskUtils::RunTaskAsync(FetchData(), std::move(callback));
}

// Sign-in is checked before the record, so with neither present the task ends with an error, not
// with false.
engine::Task<bool> MonthlyPassDao::SaveData() {
    RestService::Dictionary body;
    try {
        body["PlayerId"] = Authorization::Instance().GetUserId();
    } catch (...) {
        return engine::Task<bool>::FromError(std::current_exception());
    }
    // Nothing to send: false is returned without a request and without a report to the pass.
    if (!_data) return engine::Task<bool>::FromResult(false);
    // The record as it stands now: a later change goes out with a later save.
    body["Data"] = engine::JsonRecord::ToText(*_data);
    auto self = shared_from_this();
    engine::TaskCompletionSource<bool> done;
    _restService.Post<MonthlyPassPlayerDataEntry>(kPath, body).ContinueWith(
        [self, done](const engine::Task<WebResponse<MonthlyPassPlayerDataEntry>>& reply) {
            if (reply.IsFaulted()) engine::Log::Error("Monthly pass save: " + reply.ErrorMessage());
            // Only the success of the request counts; the entry sent back is not read into the
            // record.
            const bool saved = !reply.IsFaulted() && reply.Result().IsSuccessful();
            if (!saved) self->ReportFailure();
            done.SetResult(saved);
        });
    return done.task();
}

void MonthlyPassDao::SaveDataAsync(std::function<void(bool, bool)> callback) {
    TaskUtils::RunTaskAsync(SaveData(), std::move(callback));
}

// After a successful delete memory holds starting data, which is not sent: the store gets a record
// again with the next save. After a failed one the record in memory is untouched.
engine::Task<bool> MonthlyPassDao::DeleteData() {
    std::string path;
    try {
        path = PlayerPath();
    } catch (...) {
        return engine::Task<bool>::FromError(std::current_exception());
    }
    auto self = shared_from_this();
    engine::TaskCompletionSource<bool> done;
    _restService.Delete(path).ContinueWith([self, done](const engine::Task<WebResponse<bool>>& reply) {
        const bool deleted = !reply.IsFaulted() && reply.Result().IsSuccessful();
        if (deleted)
            self->SetData(std::make_shared<MonthlyPassData>(self->StartingData()));
        else
            self->ReportFailure();
        done.SetResult(deleted);
    });
    return done.task();
}

void MonthlyPassDao::DeleteDataAsync(std::function<void(bool, bool)> callback) {
    TaskUtils::RunTaskAsync(DeleteData(), std::move(callback));
}

// Keeps a pointer to the old record, not a copy, and puts that same object back on failure. Both
// swaps go through SetData so that the quest engine follows them. The fresh record is turned into
// text within the SaveDataAsync call, before any reply.
void MonthlyPassDao::ResetDataAsync(std::function<void(bool)> callback) {
    std::shared_ptr<MonthlyPassData> previous = _data;
    SetData(std::make_shared<MonthlyPassData>(StartingData()));
    auto self = shared_from_this();
    SaveDataAsync([self, previous, callback = std::move(callback)](bool completed, bool saved) {
        // Both flags are needed: the first says the task ran to its end, the second that the store
        // accepted the record.
        const bool success = completed && saved;
        if (!success) self->SetData(previous);
        if (callback) callback(success);
    });
}

void MonthlyPassDao::SetLastSeasonSeenAsync(int32_t season, std::function<void(bool)> callback) {
    std::shared_ptr<MonthlyPassData> record = _data;
    if (!record) {
        // Nothing fetched yet: there is no record to mark, and nothing to save.
        engine::Log::Error("Monthly pass: the season seen cannot be stored before the player data is fetched");
        // Refusal is reported through a task's continuation, as the replies are, and not by
        // calling the callback directly.
        if (callback) engine::Task<bool>::FromResult(false).ContinueWith([callback](const auto&) { callback(false); });
        return;
    }
    const int32_t previous = record->LastSeasonSeen;
    // The new number can be read from the record at once. Going from 3 to 4, a failed save puts 3
    // back.
    record->SetLastSeasonSeen(season);
    SaveDataAsync([record, previous, callback = std::move(callback)](bool completed, bool saved) {
        const bool success = completed && saved;
        // Taken back on the record it was made on, even if that record was replaced meanwhile.
        if (!success) record->SetLastSeasonSeen(previous);
        if (callback) callback(success);
    });
}

}  // namespace MonthlyPass::Logic
