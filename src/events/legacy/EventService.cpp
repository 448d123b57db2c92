/*
 * Turns stored and delivered configurations into controllers. UpdateEventConfigs reads the stored
 * ones once and asks the backend; the reply goes through MergeConfigs, SaveEventConfigs and
 * InitializeEventControllers in that order, and a missing connection counts as an empty reply, so
 * stored events still run offline. A new controller waits in pending_ until it fires
 * EventInitialized, then moves to EventControllers, where UpdateRunningEvents reaches it. A
 * controller that reports itself unavailable leaves both lists unless its event is kept alive.
 * Popups pass through a separate queue.
 */
#include "events/legacy/EventService.h"

#include <algorithm>

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "events/legacy/SegmentationMechanicsController.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"

EventService::EventService() {
    RegisterShippedControllers();
}

void EventService::UpdateEvents() {
    UpdateEventConfigs();
    UpdateRunningEvents();
}

void EventService::LoadEventConfigs() {
    if (configsLoaded_) return;
    // Set before the text is read, so that empty or unreadable text is not tried again and a later
    // call cannot overwrite the merged list with the stored one.
    configsLoaded_ = true;
    eventConfigs_.clear();
    const std::string text = KPlayerPrefs::GetString(ConfigsKey);
    if (text.empty()) return;
    auto stored = engine::JsonRecord::Parse<std::vector<LiveEventConfig>>(text);
    if (!stored) {
        engine::Log::Error("Stored event configs do not read, starting without them: " + stored.error());
        return;
    }
    eventConfigs_ = std::move(*stored);
}

void EventService::UpdateEventConfigs() {
    LoadEventConfigs();
    KDBWebService* client = KDBWebService::Instance();
    if (!client) {
        // No backend in this run: the device's configurations are all there is.
        OnRemoteConfigsLoadingError(KDBWebService::NoConnectionError);
        return;
    }
    client->GetRemoteEventConfigs(
        RemoteKeys, [this](const std::vector<std::string>& texts) { OnRemoteConfigsLoaded(texts); },
        [this](const std::string& message) { OnRemoteConfigsLoadingError(message); });
}

void EventService::UpdateRunningEvents() {
    if (!EventControllers) return;
    // A copy, because an EventUnavailable fired during Update can erase from EventControllers,
    // which would invalidate the loop's iterators. The copied pointers also keep each controller
    // alive during the loop.
    const auto running = *EventControllers;
    for (const auto& controller : running) controller->Update();
}

// All or nothing: the replies are parsed into a separate list first, so one unreadable text leaves
// the known configurations, the store and the controllers as they were.
void EventService::OnRemoteConfigsLoaded(const std::vector<std::string>& texts) {
    LoadEventConfigs();
    std::vector<LiveEventConfig> remote;
    for (const std::string& text : texts) {
        auto config = engine::JsonRecord::Parse<LiveEventConfig>(text);
        if (!config) {
            engine::Log::Error("Event config reply does not read, nothing changed: " + config.error());
            return;
        }
        remote.push_back(std::move(*config));
    }
    MergeConfigs(remote);
    SaveEventConfigs();
    InitializeEventControllers();
}

void EventService::OnRemoteConfigsLoadingError(const std::string& message) {
    if (KDBWebService::IsNoConnectionError(message)) {
        OnRemoteConfigsLoaded({});
        return;
    }
    KDebug::LogError("Error synchronizing event configs:\n\t" + message);
}

void EventService::SaveEventConfigs() const {
    KPlayerPrefs::SetString(ConfigsKey, engine::JsonRecord::ToText(eventConfigs_));
}

// Stored A v2 and B v1 with delivered B v1, C v1 and A v3 give A v3, B v1, C v1: A is replaced in
// its place, and the delivered B loses because the comparison is strict.
void EventService::MergeConfigs(const std::vector<LiveEventConfig>& remote) {
    std::vector<LiveEventConfig> all = eventConfigs_;
    all.insert(all.end(), remote.begin(), remote.end());
    std::vector<LiveEventConfig> merged;
    for (const LiveEventConfig& config : all) {
        auto same = std::find_if(merged.begin(), merged.end(),
                                 [&](const LiveEventConfig& kept) { return kept.LiveEventType == config.LiveEventType; });
        if (same == merged.end())
            merged.push_back(config);
        else if (config.VersionNumber > same->VersionNumber)
            *same = config;
    }
    eventConfigs_ = std::move(merged);
}

std::shared_ptr<LiveEventController> EventService::RunningOfKind(::LiveEventType kind) const {
    if (!EventControllers) return nullptr;
    for (const auto& controller : *EventControllers)
        if (controller->EventType() == kind) return controller;
    return nullptr;
}

void EventService::InitializeEventControllers() {
    const auto configs = eventConfigs_;
    for (const LiveEventConfig& config : configs) {
        const auto running = RunningOfKind(config.LiveEventType);
        const std::optional<EventState> stored = EventState::LoadLocal(config);
        if (running) {
            // With version 3 running, a configuration of version 4 removes it and begins with a
            // blank state, while version 3 or 2 changes nothing.
            if (running->Version() < config.VersionNumber) {
                RemoveEventController(running);
                InitializeEventController(EventState(config));
            }
        } else if (stored) {
            // With version 3 stored, a configuration of version 3 resumes the stored state,
            // including the configuration saved inside it, and version 4 starts blank.
            const int32_t storedVersion = stored->EventVersion();
            if (storedVersion == config.VersionNumber)
                InitializeEventController(*stored);
            else if (storedVersion < config.VersionNumber)
                InitializeEventController(EventState(config));
            // A stored state of a later edition than the one delivered: nothing runs.
        } else {
            InitializeEventController(EventState(config));
        }
    }
}

void EventService::InitializeEventController(EventState state) {
    // The state is brought up to the present first, because a stored one may date from an earlier
    // run; the choice below rests on the result. A completed event gets a controller only when
    // kept alive, while Unavailable and Comming get none.
    state.Update();
    const LiveEventState current = state.CurrentState;
    const bool goOn = current == LiveEventState::Completed
                          ? state.KeepAlive()
                          : current == LiveEventState::Ready || current == LiveEventState::Started ||
                                current == LiveEventState::Ended;
    std::shared_ptr<LiveEventController> controller;
    if (goOn) controller = CreateEventController(state);
    if (!controller) {
        // Saved even without a controller, so the next initialisation finds this edition's state
        // and resumes from it.
        state.SaveLocal();
        return;
    }
    // A controller of this kind still waiting for its data gives way to this one.
    std::erase_if(pending_, [&](const std::shared_ptr<LiveEventController>& waiting) {
        if (waiting->EventType() != state.EventType()) return false;
        waiting->Deinitialize();
        return true;
    });
    controller->eventState.RegisterDayPlayed();
    // The listeners sit inside the controller itself, so a captured shared_ptr would make it own
    // itself and never be freed. Locking also gives the handler a reference that outlasts removal
    // from the lists.
    std::weak_ptr<LiveEventController> weak = controller;
    controller->EventInitialized.AddListener([this, weak](LiveEventController&) {
        if (auto self = weak.lock()) OnEventInitialized(self);
    });
    controller->EventStateUpdated.AddListener([this](LiveEventController& c) { OnEventUpdated(c); });
    controller->EventUnavailable.AddListener([this, weak](LiveEventController&) {
        if (auto self = weak.lock()) OnEventUnavailable(self);
    });
    // Queued before Initialize in case that fires EventInitialized at once: OnEventInitialized
    // then finds the controller in pending_ and moves it. In the other order it would end up in
    // both lists.
    pending_.push_back(controller);
    controller->Initialize();
    controller->eventState.SaveLocal();
}

std::shared_ptr<LiveEventController> EventService::CreateEventController(const EventState& state) const {
    auto maker = makers_.find(state.EventType());
    return maker == makers_.end() ? nullptr : maker->second(state);
}

void EventService::SetControllerMaker(::LiveEventType kind, ControllerMaker maker) {
    if (maker)
        makers_[kind] = std::move(maker);
    else
        makers_.erase(kind);
}

void EventService::RegisterShippedControllers() {
    makers_.clear();
    makers_[::LiveEventType::MotiveSegmentationMechanics] = [](const EventState& state) {
        return std::make_shared<SegmentationMechanicsController>(state);
    };
}

// The controller is updated and listed before EventInitialized goes out, so listeners can find it
// through GetEventController. The search before push_back keeps a repeated signal from listing it
// twice.
void EventService::OnEventInitialized(const std::shared_ptr<LiveEventController>& controller) {
    std::erase(pending_, controller);
    controller->Update();
    if (!EventControllers) EventControllers.emplace();
    if (std::find(EventControllers->begin(), EventControllers->end(), controller) == EventControllers->end())
        EventControllers->push_back(controller);
    SaveEventConfigs();
    EventInitialized.Invoke(*controller);
}

void EventService::OnEventUpdated(LiveEventController& controller) {
    SaveEventConfigs();
    EventStateUpdated.Invoke(controller);
}

void EventService::OnEventUnavailable(const std::shared_ptr<LiveEventController>& controller) {
    if (!controller->KeepAlive()) RemoveEventController(controller);
}

void EventService::RemoveEventController(const std::shared_ptr<LiveEventController>& controller) {
    // Held here until the removal is done: the list may hold the last reference.
    const std::shared_ptr<LiveEventController> keep = controller;
    keep->Deinitialize();
    if (EventControllers) std::erase(*EventControllers, keep);
    std::erase(pending_, keep);
}

bool EventService::IsLiveEventControllerActive(::LiveEventType kind,
                                               std::shared_ptr<LiveEventController>* found) const {
    // Cleared first so that a false result cannot leave an earlier pointer with the caller.
    if (found) found->reset();
    if (!EventControllers) return false;
    for (const auto& controller : *EventControllers) {
        if (controller->EventType() != kind) continue;
        if (static_cast<int32_t>(controller->EventState()) < static_cast<int32_t>(LiveEventState::Ended)) {
            if (found) *found = controller;
            return true;
        }
    }
    return false;
}

void EventService::EnqueuePopup(KSingletonePopupController::PopupType popupType, Extensions::Parameters parameters) {
    scheduledPopups_.emplace_back(popupType, std::move(parameters));
}

void EventService::PlayPopups() {
    auto* popups = KSingletonePopupController::Instance();
    while (!scheduledPopups_.empty()) {
        // Taken out of the queue before it is shown, so a popup enqueued meanwhile lands behind
        // the rest and is handled in this same loop. Without a popup controller the entries are
        // dropped.
        ScheduledPopup next = std::move(scheduledPopups_.front());
        scheduledPopups_.pop_front();
        if (popups) popups->ShowPopupLater(next.first, std::move(next.second));
    }
}

void EventService::ResetForTests() {
    for (const auto& controller : pending_) controller->Deinitialize();
    if (EventControllers)
        for (const auto& controller : *EventControllers) controller->Deinitialize();
    pending_.clear();
    EventControllers.reset();
    eventConfigs_.clear();
    configsLoaded_ = false;
    scheduledPopups_.clear();
    EventInitialized.Clear();
    EventStateUpdated.Clear();
    RegisterShippedControllers();
}
