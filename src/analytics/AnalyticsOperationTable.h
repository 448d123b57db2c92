#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "analytics/Events.h"
#include "analytics/KIAnalytics.h"

// What each sink does with each operation of the sink interface: one row per operation, one
// class per sink. The sinks dispatch on it, so this table is their behaviour.
namespace AnalyticsOperations {

// The mobile backend's analytics.
enum class Firebase {
    Counted,                      // with the running "eventCounter" and "internetReach"
    CountedThenHybridImpression,  // counted, then the hub's map at once as "custom_ad_impression"
    Plain,                        // the hub's map as it came
    Nothing,
    Other,  // an operation of its own (user properties, user id, the two queries)
};
// The social network's app-event log.
enum class Facebook { AppEvent, Purchase, Nothing, Other };
// The engine vendor's analytics.
enum class Engine { CustomEvent, Nothing, Other };
// The attribution service.
enum class AppsFlyer { Forwarded, Milestone, Nothing, Other };

struct Row {
    KIAnalyticsOperation operation;
    Firebase firebase;
    Facebook facebook;
    Engine engine;
    AppsFlyer appsFlyer;
};

// Every row, in slot order.
std::span<const Row> Rows();
const Row& RowOf(KIAnalyticsOperation operation);

// The event an operation sends: the `Events` value of its own name, but for three renamed
// ones; none for the operations that are not events (user properties, user id, queries).
constexpr std::optional<Events> EventOf(KIAnalyticsOperation operation) {
    switch (operation) {
        case KIAnalyticsOperation::VerifiedNewUser: return Events::NewUser;
        case KIAnalyticsOperation::EvLevelCrusherOffer: return Events::LevelCrusherOffer;
        case KIAnalyticsOperation::EvSuperSale: return Events::v_supersale;
        default: break;
    }
    return EventsNamed(OperationName(operation));
}
// The name the operation's event goes out under (empty for an operation without one).
std::string_view EventNameOf(KIAnalyticsOperation operation);

}  // namespace AnalyticsOperations
