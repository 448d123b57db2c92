#pragma once

#include <string>

namespace FHAnalytics {

// The tracker protocol's schema addresses and field names, and the maker's own schemas.
struct Constants {
    static constexpr const char* SCHEMA_PAYLOAD_DATA =
        "iglu:com.snowplowanalytics.snowplow/payload_data/jsonschema/1-0-3";
    static constexpr const char* SCHEMA_CONTEXTS = "iglu:com.snowplowanalytics.snowplow/contexts/jsonschema/1-0-1";
    static constexpr const char* SCHEMA_UNSTRUCT_EVENT =
        "iglu:com.snowplowanalytics.snowplow/unstruct_event/jsonschema/1-0-0";
    static constexpr const char* SCHEMA_SCREEN_VIEW = "iglu:com.snowplowanalytics.snowplow/screen_view/jsonschema/1-0-0";
    static constexpr const char* SCHEMA_USER_TIMINGS = "iglu:com.snowplowanalytics.snowplow/timing/jsonschema/1-0-0";
    static constexpr const char* SCHEMA_SESSION = "iglu:com.snowplowanalytics.snowplow/client_session/jsonschema/1-0-1";
    static constexpr const char* SCHEMA_DESKTOP = "iglu:com.snowplowanalytics.snowplow/desktop_context/jsonschema/1-0-0";
    static constexpr const char* SCHEMA_MOBILE = "iglu:com.snowplowanalytics.snowplow/mobile_context/jsonschema/1-0-1";
    static constexpr const char* SCHEMA_GEO_LOCATION =
        "iglu:com.snowplowanalytics.snowplow/geolocation_context/jsonschema/1-1-0";

    // The collector's path for POSTed batches, and their content type.
    static constexpr const char* POST_URI_SUFFIX = "/com.snowplowanalytics.snowplow/tp2";
    static constexpr const char* POST_CONTENT_TYPE = "application/json";

    static constexpr const char* SCHEMA = "schema";
    static constexpr const char* DATA = "data";
    static constexpr const char* EVENT = "e";
    static constexpr const char* EID = "eid";
    static constexpr const char* TIMESTAMP = "dtm";
    static constexpr const char* SENT_TIMESTAMP = "stm";
    static constexpr const char* TRACKER_VERSION = "tv";
    static constexpr const char* APP_ID = "aid";
    static constexpr const char* NAMESPACE = "tna";
    static constexpr const char* UID = "uid";
    static constexpr const char* CONTEXT = "co";
    static constexpr const char* CONTEXT_ENCODED = "cx";
    static constexpr const char* UNSTRUCTURED = "ue_pr";
    static constexpr const char* UNSTRUCTURED_ENCODED = "ue_px";
    static constexpr const char* PLATFORM = "p";
    static constexpr const char* EVENT_UNSTRUCTURED = "ue";

    // Added by the sender to the event context of every event it stamps into a batch.
    static constexpr const char* EVENT_TRANSACTION_ID = "event_bundle_id";
    static constexpr const char* EVENT_IS_ONLINE = "is_online";
    // Declared by the protocol, not sent by this tracker.
    static constexpr const char* INSTALLATION_ID = "iid";
    static constexpr const char* API_KEY = "ak";

    // The reverse-domain identifier of the maker that the collector's schemas are registered
    // under. A setting: the value here is a placeholder.
    static std::string& SchemaVendor();
    static std::string SCHEMA_DEVICE_CONTEXT();
    static std::string SCHEMA_EVENT_CONTEXT();
    // "iglu:<vendor>.<appID>/<eventName>/jsonschema/<version>"
    static std::string EventSchema(const std::string& appID, const std::string& eventName,
                                   const std::string& schemaVersion);
};

// The event names of the pipeline; the tracker itself sends the first three.
struct EventNames {
    static constexpr const char* EVENT_REGISTRATION = "registration";
    static constexpr const char* EVENT_LOGIN = "login";
    static constexpr const char* EVENT_LOGOUT = "logout";
    static constexpr const char* EVENT_CURRENCY_CHANGE = "currency_change";
    static constexpr const char* EVENT_PURCHASE = "purchase";
    static constexpr const char* EVENT_AD_WATCHED = "ad_watched";
    static constexpr const char* EVENT_LEVEL_STARTED = "level_started";
    static constexpr const char* EVENT_LEVEL_PLAYED = "level_played";
    static constexpr const char* EVENT_USER_STATE = "user_state";
    static constexpr const char* EVENT_EVENT_STARTED = "event_started";
    static constexpr const char* EVENT_EVENT_ENDED = "event_ended";
    static constexpr const char* EVENT_ERROR = "error";
    static constexpr const char* EVENT_SHOW_POPUP = "show_popup";
    static constexpr const char* EVENT_NOTIFICATION = "notification";
};

}  // namespace FHAnalytics
