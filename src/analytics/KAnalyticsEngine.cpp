/*
 * Sends reports to the engine's analytics as custom events. Event passes on only operations whose
 * table row says CustomEvent, purchases go round the table, and both end in LogEvent, which strips
 * the listed keys first.
 */
#include "analytics/KAnalyticsEngine.h"

#include <algorithm>

#include "analytics/AnalyticsOperationTable.h"
#include "platform/EngineAnalytics.h"

void KAnalyticsEngine::Event(KIAnalyticsOperation operation, const AnalyticsParameters& dictionary) {
    if (AnalyticsOperations::RowOf(operation).engine != AnalyticsOperations::Engine::CustomEvent) return;
    // The dereference relies on the table giving an event for each row marked CustomEvent.
    LogEvent(*AnalyticsOperations::EventOf(operation), &dictionary);
}

void KAnalyticsEngine::EvIAPurchase(const AnalyticsParameters& dictionary, float /*value*/,
                                    const std::string& /*currency*/) {
    LogEvent(Events::EvIAPurchase, &dictionary);
}

void KAnalyticsEngine::LogEvent(Events type, const AnalyticsParameters* dictionary) {
    const std::optional<AnalyticsParameters> kept = RemoveExcessProperties(dictionary);
    // The pointer refers to the local copy, which lives only until this method returns.
    platform::EngineAnalytics().CustomEvent(std::string(EventsName(type)), kept ? &*kept : nullptr);
}

std::optional<AnalyticsParameters> KAnalyticsEngine::RemoveExcessProperties(const AnalyticsParameters* dictionary) {
    if (!dictionary) return std::nullopt;
    AnalyticsParameters kept;
    for (const auto& [key, value] : dictionary->Entries())
        if (std::find(propertiesToRemove.begin(), propertiesToRemove.end(), key) == propertiesToRemove.end())
            kept.Set(key, value);
    return kept;
}
