#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"

namespace FHAnalytics {

// The tracker protocol's payload of one self-describing event: "e" = "ue", the event as the
// base64 of its unstruct_event envelope ("ue_px"), its contexts as the base64 of their contexts
// envelope ("cx"), its id, time, platform, application, namespace, tracker version and user.
// Every value is text, as the protocol has it.
class TrackerPayload {
public:
    struct Event {
        engine::Json selfDescribing;  // {"schema": ..., "data": ...}
        std::vector<engine::Json> contexts;
        std::string eventId;
        int64_t timestampMs = 0;
    };
    struct Source {
        std::string platform;
        std::string appId;
        std::string nameSpace;
        std::string trackerVersion;
    };

    static engine::Json Build(const Event& event, const Source& source, const std::string& userId);

    // Stamps the batch's bundle number into the payload's event context: "event_bundle_id", and
    // "is_online" true the first time, false when the event had been stamped before. False (and
    // the payload unchanged) when its contexts cannot be read.
    static bool StampBundle(engine::Json& payload, int32_t bundleId);

    // The JSON a base64 text holds; nullopt when it holds none.
    static std::optional<engine::Json> DecodeJson(const std::string& base64);
    static std::string EncodeJson(const engine::Json& json);
};

}  // namespace FHAnalytics
