/*
 * Answers the start-up's configuration requests and turns relative dates in configuration texts
 * into fixed ones. A text is parsed, each string in it is tried as an offset from now, and the
 * text is written out again only if one matched. Times are handled throughout as local wall-clock
 * time counted in seconds as though it were UTC.
 */
#include "ConfigEndpoints.h"

#include <cctype>
#include <ctime>
#include <optional>

#include "Identity.h"

namespace standin {

namespace {

Reply GetRemoteConfig(const nlohmann::json& body, PlayerStore&) {
    auto keys = body.find("remoteKeys");
    if (keys == body.end() || !keys->is_array()) return Reply::Status(400, "remoteKeys missing");
    return Reply::Envelope(nlohmann::json::object());
}

// Every placement keeps the client's built-in limits.
Reply GetAdSegmentation(const nlohmann::json&, PlayerStore&) {
    return Reply::Envelope({{"Request", true}, {"Segmentation", nlohmann::json::object()}});
}

// Seconds from now for "now", "now+2d" and the like; none for any other text.
std::optional<int64_t> RelativeOffset(const std::string& text) {
    if (text.rfind("now", 0) != 0) return std::nullopt;
    if (text.size() == 3) return 0;
    const char sign = text[3];
    // Six characters is the shortest form with an offset, as in "now+2d".
    if ((sign != '+' && sign != '-') || text.size() < 6) return std::nullopt;
    int64_t amount = 0;
    size_t i = 4;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        amount = amount * 10 + (text[i] - '0');
        // Checked after each digit, so the amount cannot overflow however long the text is, and
        // the later product with 86400 still fits.
        if (amount > 100000000) return std::nullopt;
    }
    // Needs at least one digit and exactly one character after the digits, so "now+2dd" and
    // "now+123" give none.
    if (i == 4 || i + 1 != text.size()) return std::nullopt;
    int64_t unit = 0;
    switch (text[i]) {
        case 'd':
            unit = 86400;
            break;
        case 'h':
            unit = 3600;
            break;
        case 'm':
            unit = 60;
            break;
        case 's':
            unit = 1;
            break;
        default:
            return std::nullopt;
    }
    // For "now-3h" this is -3 * 3600, or -10800.
    return (sign == '-' ? -amount : amount) * unit;
}

std::string WallClockText(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // The seconds already carry the local offset, so a local conversion here would add it twice.
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}

bool Resolve(nlohmann::ordered_json& value, int64_t now) {
    if (value.is_string()) {
        auto offset = RelativeOffset(value.get<std::string>());
        if (!offset) return false;
        value = WallClockText(now + *offset);
        return true;
    }
    // Each member is resolved before changed is looked at; the other way round, the first hit
    // would stop the rest from being resolved.
    bool changed = false;
    if (value.is_structured())
        for (auto& member : value) changed = Resolve(member, now) || changed;
    return changed;
}

}  // namespace

int64_t MachineWallClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Reads the local fields back as if they were UTC. At 09:30 in a zone two hours ahead, the
    // result stands for 09:30, not 07:30.
    return static_cast<int64_t>(timegm(&local));
}

std::string ResolveRelativeDates(const std::string& configText, int64_t wallClockSeconds) {
    // The ordered type keeps the members in their written order when the text is dumped again.
    auto parsed = nlohmann::ordered_json::parse(configText, nullptr, false);
    // Untouched unless a date was resolved, so every other text goes out as it was given.
    if (parsed.is_discarded() || !Resolve(parsed, wallClockSeconds)) return configText;
    return parsed.dump();
}

Endpoints::Handler RemoteConfigsInOrder(RemoteConfigList configs, WallClock clock) {
    return
        [configs = std::move(configs), clock = std::move(clock)](const nlohmann::json& body, PlayerStore&) {
            auto keys = body.find("remoteKeys");
            if (keys == body.end() || !keys->is_array()) return Reply::Status(400, "remoteKeys missing");
            nlohmann::ordered_json reply = nlohmann::ordered_json::object();
            // The configurations form the outer loop, which gives the reply their order. The break
            // keeps a key that was asked for twice from being resolved twice.
            for (const auto& [key, text] : configs)
                for (const auto& asked : *keys)
                    if (asked.is_string() && asked.get<std::string>() == key) {
                        // Without a clock, the text goes out with its relative dates as written.
                        reply[key] = clock ? ResolveRelativeDates(text, clock()) : text;
                        break;
                    }
            // Dumped twice: the object becomes text, and that text becomes a JSON string, which
            // the client has to parse again.
            return Reply::Status(200, nlohmann::json(reply.dump()).dump());
        };
}

Endpoints::Handler RemoteConfigs(std::map<std::string, std::string> configs) {
    return RemoteConfigsInOrder(RemoteConfigList(configs.begin(), configs.end()));
}

void AddConfigEndpoints(Endpoints& endpoints) {
    endpoints.Add("GetRemoteConfig", GetRemoteConfig);
    endpoints.Add("GetAdSegmentation", GetAdSegmentation);
}

}  // namespace standin
