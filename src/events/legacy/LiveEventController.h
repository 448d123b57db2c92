#pragma once

#include <functional>
#include <memory>
#include <string>

#include "events/legacy/EventData.h"
#include "events/legacy/EventState.h"
#include "player/ListenerList.h"

class LiveEventController;

// Tells listeners, in the order they were added, about one controller.
using LiveEventCallback = ListenerList<LiveEventController&>;

// Drives one configured event: loads its player data, advances its state on every update,
// starts and completes it, and tells the event service what happened.
class LiveEventController : public std::enable_shared_from_this<LiveEventController> {
public:
    explicit LiveEventController(::EventState state) : eventState(std::move(state)) {}
    virtual ~LiveEventController() = default;
    LiveEventController(const LiveEventController&) = delete;
    LiveEventController& operator=(const LiveEventController&) = delete;

    ::EventState eventState;
    std::shared_ptr<EventData> Data;

    // The data is ready.
    LiveEventCallback EventInitialized;
    // The state changed, or the event started or completed.
    LiveEventCallback EventStateUpdated;
    // Raised on every update while the state is Unavailable or Completed.
    LiveEventCallback EventUnavailable;

    ::LiveEventType EventType() const { return eventState.EventType(); }
    int32_t Version() const { return eventState.EventVersion(); }
    LiveEventState EventState() const { return eventState.CurrentState; }
    bool KeepAlive() const { return eventState.KeepAlive(); }

    virtual void Initialize();
    virtual void Update();
    virtual void OnRemoteDataLoaded(std::shared_ptr<EventData> remoteData);
    virtual void MergeData(std::shared_ptr<EventData> remoteData);
    virtual void Complete();
    virtual void ScheduleNotifications() {}

    virtual void Deinitialize() = 0;
    virtual std::shared_ptr<EventData> LoadLocalData() = 0;
    virtual void SaveLocalData() = 0;
    virtual void LoadRemoteData(std::function<void(std::shared_ptr<EventData>)> loaded,
                                std::function<void(const std::string&)> failed) = 0;
    virtual std::shared_ptr<EventData> CreateDefaultData() = 0;
    virtual void StartEvent() = 0;
    virtual void OnMapButtonClicked() = 0;

    void LoadData();
    // No network carries on with the device data; any other failure leaves the event
    // uninitialised.
    void OnRemoteDataLoadingError(const std::string& message);
    void Start();
    void Save();
};
