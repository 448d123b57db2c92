/*
 * Loads an event's player data from the device, asks the backend for its copy, merges the two and
 * stores the result, then tells listeners that the event is ready. Each later Update() advances
 * `eventState`, starts the event when it becomes Ready, and saves both the state and the player
 * data. The storage, the request and the actual start are left to the subclass through virtual
 * calls.
 */
#include "events/legacy/LiveEventController.h"

#include <exception>

#include "backend/api/KDBWebService.h"
#include "engine/Log.h"
#include "shell/KDebug.h"

void LiveEventController::Initialize() {
    LoadData();
    ScheduleNotifications();
}

void LiveEventController::LoadData() {
    // The device copy goes in before the request, so the merge has something to work on and a lost
    // connection still leaves data to play with.
    Data = LoadLocalData();
    // The reply may come after the service has dropped a controller it owned.
    std::weak_ptr<LiveEventController> self = weak_from_this();
    // False when no shared_ptr manages this controller. The weak pointer then says nothing about
    // its lifetime, so the callbacks run regardless and the controller must outlive the request.
    const bool owned = !self.expired();
    LoadRemoteData(
        [self, owned, this](std::shared_ptr<EventData> remote) {
            if (!owned || !self.expired()) OnRemoteDataLoaded(std::move(remote));
        },
        [self, owned, this](const std::string& message) {
            if (!owned || !self.expired()) OnRemoteDataLoadingError(message);
        });
}

void LiveEventController::OnRemoteDataLoaded(std::shared_ptr<EventData> remoteData) {
    // Merging comes first, so that what is stored and what listeners see is already the combined
    // data.
    MergeData(std::move(remoteData));
    SaveLocalData();
    EventInitialized.Invoke(*this);
}

void LiveEventController::OnRemoteDataLoadingError(const std::string& message) {
    if (KDBWebService::IsNoConnectionError(message)) {
        EventInitialized.Invoke(*this);
        return;
    }
    KDebug::LogError("Error loading event data:\n\t " + message);
}

void LiveEventController::MergeData(std::shared_ptr<EventData> remoteData) {
    try {
        // With only a device copy, no branch runs and it stays as it is. Defaults are created only
        // when both sides are empty.
        if (Data && remoteData)
            Data = Data->Merge(remoteData);
        else if (remoteData)
            Data = std::move(remoteData);
        else if (!Data)
            Data = CreateDefaultData();
    } catch (const std::exception& e) {
        // A throwing Merge() leaves `Data` as it was, and OnRemoteDataLoaded() still saves and
        // announces it.
        engine::Log::Error(std::string("Merging event data failed: ") + e.what());
    }
}

void LiveEventController::Update() {
    const LiveEventState before = eventState.CurrentState;
    eventState.Update();
    const LiveEventState now = eventState.CurrentState;
    if (now == LiveEventState::Unavailable || now == LiveEventState::Completed)
        EventUnavailable.Invoke(*this);
    else if (now == LiveEventState::Ready)
        Start();
    // Reads the state afresh instead of using `now`, because StartEvent() may have moved it on.
    if (eventState.CurrentState != before) EventStateUpdated.Invoke(*this);
    Save();
}

void LiveEventController::Start() {
    // The edition is stamped before StartEvent(), so the subclass starts with data that already
    // carries the configured version.
    if (Data) Data->EventVersion = eventState.eventConfig.VersionNumber;
    StartEvent();
    EventStateUpdated.Invoke(*this);
}

void LiveEventController::Save() {
    eventState.SaveLocal();
    SaveLocalData();
}

void LiveEventController::Complete() {
    // Stores the state only; the player data is written by the next Save().
    eventState.CurrentState = LiveEventState::Completed;
    eventState.SaveLocal();
    EventStateUpdated.Invoke(*this);
}
