/*
 * Turns the hub's operations into named events with text parameters for the platform's mobile
 * analytics. Event looks up a rule in the operation table; counted events first gain a counter and
 * the reachability, then join the plain ones in the LogEvent that sends or queues. User properties
 * are filtered and cut, then queued or compared with what was last sent. The queues, the cache and
 * the readiness flag are shared by all instances. DependencyCheckCompleted sets the flag and
 * drains both queues, events before properties.
 */
#include "analytics/KAnalyticsFirebase.h"

#include <algorithm>
#include <exception>

#include "analytics/AnalyticsOperationTable.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGameSettings.h"
#include "foundation/PlatformInfo.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"

namespace {

// What the class shares across its instances for the life of the process.
struct SharedState {
    std::vector<std::pair<std::string, AnalyticsParameters>> eventQueue;
    // Cut names in the order each was first queued; a later value replaces the earlier one.
    std::vector<std::pair<std::string, std::string>> propertiesQueue;
    // The text SetUserProperties last sent under a cut name; draining the queue does not write
    // here.
    std::vector<std::pair<std::string, std::string>> propertiesCache;
    bool dependencyChecked = false;
};

SharedState& Shared() {
    static SharedState state;
    return state;
}

// Replaces in place: putting a=3 into [a=1, b=2] gives [a=3, b=2], so the order of first arrival
// survives.
void Put(std::vector<std::pair<std::string, std::string>>& entries, const std::string& name, std::string text) {
    auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == name; });
    if (found != entries.end())
        found->second = std::move(text);
    else
        entries.emplace_back(name, std::move(text));
}

// The pointer leads into the vector, so use it before the next Put, which may move the entries.
// Null means the name is absent.
const std::string* Get(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& name) {
    auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == name; });
    return found == entries.end() ? nullptr : &found->second;
}

// Length in 16-bit units of the UTF-8 sequence that starts with this byte.
size_t SequenceLength(unsigned char lead) {
    // The result is a count of bytes: 0xE2 & 0xF0 is 0xE0, so that lead gives 3. A continuation
    // byte such as 0x80 fits none of the tests and ends at 1.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // a stray byte counts as one unit of its own
}

}  // namespace

// Names are compared whole and by case: "campaign" is left out, "Campaign" is not.
KAnalyticsFirebase::KAnalyticsFirebase()
    : propertiesToRemove_{"NewShopPopup", "ad_id", "adgroup", "adgroup_id", "adset", "adset_id", "af_ad",
                          "af_ad_type", "af_adset", "af_adset_id", "af_c_id", "af_channel", "af_click_lookback",
                          "af_ip", "af_keywords", "af_message", "af_siteid", "af_web_dp", "campaign",
                          "click_time", "clickid", "cost_cents_USD", "finish_ts", "http_referrer", "idfa",
                          "install_time", "is_fb", "is_first_launch", "is_mobile_data_terms_sig", "is_paid",
                          "iscache", "lastDateOpen", "lastSessionFirstLevel", "lastSessionLastLevel",
                          "lastSessionTotalLevelsPa", "orig_cost", "retentionDayServer", "shortlink", "store"} {}

void KAnalyticsFirebase::ResetForTests() {
    Shared() = SharedState{};
}

void KAnalyticsFirebase::Event(KIAnalyticsOperation operation, const AnalyticsParameters& dictionary) {
    using Rule = AnalyticsOperations::Firebase;
    // A row with either counted rule must have an event, since the result of EventOf is
    // dereferenced directly. The extra impression carries the hub's map as it came, without
    // counter or reachability.
    switch (AnalyticsOperations::RowOf(operation).firebase) {
        case Rule::Counted: LogEvent(*AnalyticsOperations::EventOf(operation), &dictionary); break;
        case Rule::CountedThenHybridImpression:
            LogEvent(*AnalyticsOperations::EventOf(operation), &dictionary);
            LogHybridImpression(GetFirebaseParameters(dictionary));
            break;
        case Rule::Plain: LogEvent(std::string(AnalyticsOperations::EventNameOf(operation)), &dictionary); break;
        case Rule::Nothing:
        case Rule::Other: break;
    }
}

bool KAnalyticsFirebase::CheckDependencyComplete() {
    // Only the phones wait for the start-up's signal; elsewhere this is true from the beginning,
    // so nothing is queued there.
    if (PlatformInfo::IsAndroid() || PlatformInfo::IsIOS()) return Shared().dependencyChecked;
    return true;
}

void KAnalyticsFirebase::LogEvent(Events eventType, const AnalyticsParameters* dictionary) {
    // Works on a copy, so the caller's map does not gain the two entries. A stored counter of 7
    // sends 8 and is then saved as 8.
    AnalyticsParameters counted = dictionary ? *dictionary : AnalyticsParameters{};
    const int32_t counter = KPlayerPrefs::GetFirebaseEventCounter() + 1;
    counted.Set("eventCounter", counter);
    counted.Set("internetReach", InternetConnectivity::Check());
    LogEvent(std::string(EventsName(eventType)), &counted);
    // Queued or sent, every counted event advances the counter.
    KPlayerPrefs::SetFirebaseEventCounter(counter);
}

void KAnalyticsFirebase::LogEvent(const std::string& eventType, const AnalyticsParameters* dictionary) {
    const AnalyticsParameters none;
    const AnalyticsParameters& parameters = dictionary ? *dictionary : none;
    if (CheckDependencyComplete())
        LogEventNow(eventType, GetFirebaseParameters(parameters));
    else
        // Kept unconverted: its values become texts when it is finally sent.
        Shared().eventQueue.emplace_back(eventType, parameters);
}

platform::MobileAnalyticsParameters KAnalyticsFirebase::GetFirebaseParameters(const AnalyticsParameters& parameters) {
    platform::MobileAnalyticsParameters converted;
    converted.reserve(parameters.size());
    for (const auto& [key, value] : parameters.Entries())
        converted.push_back({key, AnalyticsParameters::TextForm(value)});
    return converted;
}

void KAnalyticsFirebase::LogEventNow(const std::string& eventType, const platform::MobileAnalyticsParameters& parameters) {
    platform::MobileAnalytics().LogEvent(eventType, parameters);
}

void KAnalyticsFirebase::LogHybridImpression(const platform::MobileAnalyticsParameters& adParameters) {
    LogEventNow("custom_ad_impression", adParameters);
}

void KAnalyticsFirebase::LogAdImpression(const platform::MobileAnalyticsParameters& adParameters) {
    LogEventNow("ad_impression", adParameters);
    LogHybridImpression(adParameters);
}

void KAnalyticsFirebase::SetUserID(const std::string& userID) {
    platform::MobileAnalytics().SetUserId(userID);
}

std::string KAnalyticsFirebase::CutToUnits(const std::string& text, size_t maxUnits) {
    size_t units = 0;
    size_t at = 0;
    while (at < text.size()) {
        // A sequence broken off at the end of the text is limited to the bytes left, so the
        // position never passes the size.
        const size_t bytes = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        const size_t width = bytes == 4 ? 2 : 1;  // outside the basic plane: a surrogate pair
        // With a limit of 36 and 35 units used, a four-byte character would make 37, so the cut
        // comes before it and the result has 35 units.
        if (units + width > maxUnits) break;
        units += width;
        at += bytes;
    }
    return text.substr(0, at);
}

AnalyticsParameters KAnalyticsFirebase::ValidateUserProperties(const AnalyticsParameters& dictionary) const {
    AnalyticsParameters valid;
    for (const auto& [name, value] : dictionary.Entries()) {
        // The uncut name is tested, so only a listed name itself is left out.
        if (propertiesToRemove_.contains(name)) continue;
        // A property without a value would blank what the service holds; it keeps that instead.
        if (std::holds_alternative<AnalyticsParameters::None>(value)) continue;
        // Only texts are shortened; a value of another kind keeps its type and becomes text in
        // SetUserProperties.
        AnalyticsParameters::Value kept = value;
        if (const auto* text = std::get_if<std::string>(&value)) kept = CutToUnits(*text, kMaxPropertyValue);
        valid.Set(CutToUnits(name, kMaxPropertyName), std::move(kept));
    }
    return valid;
}

void KAnalyticsFirebase::SetUserProperties(const AnalyticsParameters& dictionary) {
    const AnalyticsParameters properties = ValidateUserProperties(dictionary);
    SharedState& shared = Shared();
    // Unlike events, properties wait as finished texts, and a repeated name overwrites the waiting
    // value, so the latest one goes out.
    if (!CheckDependencyComplete()) {
        for (const auto& [name, value] : properties.Entries())
            Put(shared.propertiesQueue, name, AnalyticsParameters::TextForm(value));
        return;
    }
    for (const auto& [name, value] : properties.Entries()) {
        std::string text = AnalyticsParameters::TextForm(value);
        // With this setting off, a property whose text equals the last one sent is skipped; with
        // it on, the cache is still written but not consulted.
        if (!KGameSettings::firebaseUserPropertiesLogControl) {
            const std::string* sent = Get(shared.propertiesCache, name);
            if (sent && *sent == text) continue;
        }
        platform::MobileAnalytics().SetUserProperty(name, text);
        // Comes after the send because it moves the text away, and because a send that throws must
        // not be remembered as done.
        Put(shared.propertiesCache, name, std::move(text));
    }
}

void KAnalyticsFirebase::DependencyCheckCompleted() {
    platform::MobileAnalytics().SetAnalyticsCollectionEnabled(true);
    // Has to precede SendQueued, which goes through LogEvent: on a phone with the flag still
    // false, the events would land in the queue again.
    Shared().dependencyChecked = true;
    SendQueued();
}

void KAnalyticsFirebase::SendQueued() {
    SharedState& shared = Shared();
    // Taken out first: the queues are drained this one time, whatever happens.
    auto events = std::move(shared.eventQueue);
    auto properties = std::move(shared.propertiesQueue);
    shared.eventQueue.clear();
    shared.propertiesQueue.clear();
    try {
        // An exception ends the whole drain: if the third of five events throws, the last two and
        // the waiting properties are dropped.
        for (const auto& [name, parameters] : events) LogEvent(name, &parameters);
        for (const auto& [name, text] : properties) platform::MobileAnalytics().SetUserProperty(name, text);
    } catch (const std::exception& e) {
        KDebug::LogError(std::string("Sending the queued mobile analytics failed: ") + e.what());
    }
}
