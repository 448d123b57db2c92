#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "events/legacy/LiveEventConfig.h"
#include "events/legacy/LiveEventController.h"
#include "foundation/Extensions.h"
#include "foundation/Singleton.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"

// Keeps the configured events in step with the backend, decides for each configured kind whether
// its event runs, holds and updates the running controllers, and queues the popups events ask for.
class EventService : public Singleton<EventService> {
public:
    using ScheduledPopup = std::pair<KSingletonePopupController::PopupType, Extensions::Parameters>;
    static constexpr const char* ConfigsKey = KPlayerPrefs::LIVE_EVENT_CONFIG;
    static inline const std::vector<std::string> RemoteKeys = {"timeLimitedOffer1", "motiveSegmentationMechanics"};

    // A controller joined the running list.
    LiveEventCallback EventInitialized;
    // A running controller reported a state update.
    LiveEventCallback EventStateUpdated;

    // Asks for the configurations, then updates the running events with what was known before
    // the reply.
    void UpdateEvents();
    void UpdateEventConfigs();
    void UpdateRunningEvents();
    void OnRemoteConfigsLoaded(const std::vector<std::string>& texts);
    void OnRemoteConfigsLoadingError(const std::string& message);
    void SaveEventConfigs() const;
    // One configuration per kind, in the order each kind first occurs among the stored ones
    // followed by `remote`; the highest version wins and the stored copy keeps a tie.
    void MergeConfigs(const std::vector<LiveEventConfig>& remote);
    void InitializeEventControllers();
    void InitializeEventController(EventState state);
    void RemoveEventController(const std::shared_ptr<LiveEventController>& controller);

    // The first running controller whose class is exactly T.
    template <class T>
    std::shared_ptr<T> GetEventController() const {
        if (!EventControllers) return nullptr;
        for (const auto& controller : *EventControllers) {
            const LiveEventController* running = controller.get();
            if (running && typeid(*running) == typeid(T)) return std::static_pointer_cast<T>(controller);
        }
        return nullptr;
    }
    std::optional<std::vector<std::shared_ptr<LiveEventController>>> GetAllRunningControllers() const {
        return EventControllers;
    }
    // A running controller of the kind whose state is below Ended.
    bool IsLiveEventControllerActive(::LiveEventType kind, std::shared_ptr<LiveEventController>* found = nullptr) const;

    void EnqueuePopup(KSingletonePopupController::PopupType popupType, Extensions::Parameters parameters);
    // Hands the queued popups to the popup manager's later mode, in order, and empties the queue.
    void PlayPopups();

    const std::vector<LiveEventConfig>& eventConfigs() const { return eventConfigs_; }
    const std::deque<ScheduledPopup>& scheduledPopups() const { return scheduledPopups_; }

    // Which kinds run a controller: the segmentation mechanic's, and whatever an event that
    // joins the service registers; an empty maker takes the kind out again.
    using ControllerMaker = std::function<std::shared_ptr<LiveEventController>(const EventState&)>;
    void SetControllerMaker(::LiveEventType kind, ControllerMaker maker);

    // Forgets everything held in memory (the stored configurations and states stay) and puts
    // the shipped controller makers back.
    void ResetForTests();

private:
    EventService();
    friend class Singleton<EventService>;
    std::shared_ptr<LiveEventController> CreateEventController(const EventState& state) const;
    void RegisterShippedControllers();
    void LoadEventConfigs();
    void OnEventInitialized(const std::shared_ptr<LiveEventController>& controller);
    void OnEventUpdated(LiveEventController& controller);
    void OnEventUnavailable(const std::shared_ptr<LiveEventController>& controller);
    std::shared_ptr<LiveEventController> RunningOfKind(::LiveEventType kind) const;

    std::vector<LiveEventConfig> eventConfigs_;
    bool configsLoaded_ = false;
    std::optional<std::vector<std::shared_ptr<LiveEventController>>> EventControllers;
    // Controllers initialised but not (yet) running: kept alive until their data is ready.
    std::vector<std::shared_ptr<LiveEventController>> pending_;
    std::deque<ScheduledPopup> scheduledPopups_;
    std::map<::LiveEventType, ControllerMaker> makers_;
};
