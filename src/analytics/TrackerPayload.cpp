/*
 * Builds the payload of one event and later stamps it with the number of the bundle it is sent in.
 * The event and its contexts are each wrapped in a schema envelope and stored as Base64 text, so
 * StampBundle has to decode the context envelope, change it and encode it again.
 */
#include "analytics/TrackerPayload.h"

#include "analytics/Constants.h"
#include "engine/Base64.h"

namespace FHAnalytics {

std::string TrackerPayload::EncodeJson(const engine::Json& json) {
    return engine::Base64::Encode(engine::JsonRecord::Dump(json));
}

// Gives nullopt both for text that is not Base64 and for bytes that are not JSON.
std::optional<engine::Json> TrackerPayload::DecodeJson(const std::string& base64) {
    auto bytes = engine::Base64::Decode(base64);
    if (!bytes) return std::nullopt;
    auto json = engine::JsonRecord::ParseText(engine::BytesToString(*bytes));
    if (!json) return std::nullopt;
    return *json;
}

engine::Json TrackerPayload::Build(const Event& event, const Source& source, const std::string& userId) {
    engine::Json contexts = engine::Json::array();
    for (const auto& context : event.contexts) contexts.push_back(context);
    engine::Json payload = engine::Json::object();
    payload[Constants::EVENT] = Constants::EVENT_UNSTRUCTURED;
    payload[Constants::UNSTRUCTURED_ENCODED] = EncodeJson(
        {{Constants::SCHEMA, Constants::SCHEMA_UNSTRUCT_EVENT}, {Constants::DATA, event.selfDescribing}});
    payload[Constants::CONTEXT_ENCODED] =
        EncodeJson({{Constants::SCHEMA, Constants::SCHEMA_CONTEXTS}, {Constants::DATA, contexts}});
    payload[Constants::EID] = event.eventId;
    payload[Constants::TIMESTAMP] = std::to_string(event.timestampMs);
    payload[Constants::PLATFORM] = source.platform;
    payload[Constants::APP_ID] = source.appId;
    payload[Constants::NAMESPACE] = source.nameSpace;
    payload[Constants::TRACKER_VERSION] = source.trackerVersion;
    // The key is left out when no id is known; TrackerEmitter::SendRound fills it in from the
    // store before sending.
    if (!userId.empty()) payload[Constants::UID] = userId;
    return payload;
}

// Changes the payload only on success, since the edits are made in a decoded copy. The first
// context with the event context schema is the one stamped.
bool TrackerPayload::StampBundle(engine::Json& payload, int32_t bundleId) {
    if (!payload.is_object() || !payload.contains(Constants::CONTEXT_ENCODED) ||
        !payload[Constants::CONTEXT_ENCODED].is_string())
        return false;
    auto envelope = DecodeJson(payload[Constants::CONTEXT_ENCODED].get<std::string>());
    if (!envelope || !envelope->is_object() || !envelope->contains(Constants::DATA) ||
        !(*envelope)[Constants::DATA].is_array())
        return false;
    const std::string schema = Constants::SCHEMA_EVENT_CONTEXT();
    for (auto& context : (*envelope)[Constants::DATA]) {
        if (!context.is_object() || context.value(Constants::SCHEMA, engine::Json()) != schema) continue;
        engine::Json& data = context[Constants::DATA];
        if (!data.is_object()) return false;
        // An id already present means an earlier round stamped this event and it was not delivered
        // then. Stamped with 7, it is online; stamped again with 8, it carries 8 and is no longer
        // online.
        const bool stampedBefore = data.contains(Constants::EVENT_TRANSACTION_ID);
        data[Constants::EVENT_TRANSACTION_ID] = bundleId;
        data[Constants::EVENT_IS_ONLINE] = !stampedBefore;
        payload[Constants::CONTEXT_ENCODED] = EncodeJson(*envelope);
        return true;
    }
    return false;
}

}  // namespace FHAnalytics
