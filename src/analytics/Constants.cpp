/*
 * Builds the schema addresses that carry the maker's vendor name, reading it from SchemaVendor on
 * every call.
 */
#include "analytics/Constants.h"

namespace FHAnalytics {

// Handed out by reference, so an assignment through it changes the addresses built afterwards but
// not the strings already returned.
std::string& Constants::SchemaVendor() {
    static std::string vendor = "invalid.marble";
    return vendor;
}

std::string Constants::SCHEMA_DEVICE_CONTEXT() {
    return "iglu:" + SchemaVendor() + "/device_context/jsonschema/1-0-0";
}

std::string Constants::SCHEMA_EVENT_CONTEXT() {
    return "iglu:" + SchemaVendor() + "/event_context/jsonschema/1-0-1";
}

std::string Constants::EventSchema(const std::string& appID, const std::string& eventName,
                                   const std::string& schemaVersion) {
    return "iglu:" + SchemaVendor() + "." + appID + "/" + eventName + "/jsonschema/" + schemaVersion;
}

}  // namespace FHAnalytics
