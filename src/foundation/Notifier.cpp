/*
 * Stores handlers in one list per message type and runs them on a type-erased message pointer. The
 * header's templates wrap a bound method or a callable into a handler and pass it here with the
 * type that the handler casts the pointer back to, so the key and the handler's type must agree. A
 * callable also has a token, and tokenTypes_ leads from it to the list to search. No lock guards
 * the two maps, so all calls belong on one thread.
 */
#include "foundation/Notifier.h"

#include <algorithm>
#include <string>

#include "analytics/CrashlyticsWrapper.h"
#include "engine/Log.h"
#include "foundation/TypeNames.h"

namespace CustomEventSystem {

void Notifier::Add(std::type_index type, std::shared_ptr<Handler> handler, bool once) {
    auto& list = subscribersByType[type];
    // Pruning on subscription too keeps dead handlers from piling up for a type that is seldom
    // notified.
    std::erase_if(list, [](const auto& h) { return !h->Alive(); });
    if (once && std::any_of(list.begin(), list.end(), [&](const auto& h) { return h->Same(*handler); }))
        return;
    list.push_back(std::move(handler));
}

void Notifier::Remove(std::type_index type, const Handler& like) {
    auto it = subscribersByType.find(type);
    if (it == subscribersByType.end()) return;
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& h) { return h->Same(like); });
    if (found != list.end()) list.erase(found);
}

void Notifier::RemoveToken(uint64_t token) {
    auto type = tokenTypes_.find(token);
    if (type == tokenTypes_.end()) return;
    auto& list = subscribersByType[type->second];
    // This erase invalidates `type`, so the list has to be looked up first.
    tokenTypes_.erase(type);
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& h) { return h->token == token; });
    if (found == list.end()) return;
    // A delivery under way holds its own copy of the list: mark the entry so it is skipped there.
    (*found)->retired = true;
    list.erase(found);
}

void Notifier::Deliver(std::type_index type, const void* message) {
    auto it = subscribersByType.find(type);
    if (it == subscribersByType.end()) return;
    // The copied shared pointers keep handlers and iteration valid when a handler changes the
    // subscriptions. One added meanwhile first hears the next message.
    const auto snapshot = it->second;
    bool sawDead = false;
    for (const auto& handler : snapshot) {
        // Tested just before each call, because an earlier handler may have destroyed this target
        // or ended this subscription.
        if (!handler || !handler->Alive()) {
            sawDead = true;
            continue;
        }
        try {
            handler->Call(message);
        } catch (const std::exception& ex) {
            CrashlyticsWrapper::LogException(ex);
        } catch (...) {
            CrashlyticsWrapper::LogException(std::current_exception());
        }
    }
    if (sawDead) {
        // Handlers may have subscribed for other types meanwhile: look the list up again.
        auto again = subscribersByType.find(type);
        if (again != subscribersByType.end())
            std::erase_if(again->second, [](const auto& h) { return !h->Alive(); });
    }
}

size_t Notifier::LiveCount(std::type_index type) const {
    auto it = subscribersByType.find(type);
    if (it == subscribersByType.end()) return 0;
    return static_cast<size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const auto& h) { return h->Alive(); }));
}

void Notifier::ReportUnwatchable(const std::type_info& target, const std::type_info& message) {
    engine::Log::Error("Notifier: a " + TypeNames::Full(target) + " cannot subscribe to " +
                       TypeNames::Full(message) +
                       " before it is owned (subscribe from Awake or OnEnable, or after make_shared)");
}

}  // namespace CustomEventSystem
