// Reading the links that the social network's app-link answers hand over.
#include <stdexcept>

#include "backend/api/KDBWebService.h"
#include "integrations/KDeepLinksController.h"
#include "engine/Log.h"
#include "shell/KDebug.h"

namespace {

using engine::Json;

// Texts come without quotes, so an id given as 12 or as "12" reads the same.
std::string ValueText(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// Empty pieces are kept, and QueryPairs counts on it: "a=" splits at '=' into two parts and is a
// pair with an empty value, while "a=b=c" gives three parts and is dropped.
std::vector<std::string> Split(const std::string& text, const std::string& separators) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (separators.find(c) != std::string::npos)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

// key=value pairs split at '&', '/' and '\'; a piece without exactly one '=' is dropped. A
// repeated key fails the link unless it is a plain reward key, which is then dropped.
std::map<std::string, std::string> QueryPairs(const std::string& query) {
    std::vector<std::pair<std::string, std::string>> pairs;
    // Since '/' separates too, a value ends at the first slash: "url=a/b" gives url the value "a",
    // and the piece "b" is dropped.
    for (const std::string& piece : Split(query, "&/\\")) {
        std::vector<std::string> parts = Split(piece, "=");
        if (parts.size() == 2) pairs.emplace_back(parts[0], parts[1]);
    }
    std::map<std::string, std::string> map;
    bool repeated = false;
    for (const auto& [key, value] : pairs)
        if (!map.emplace(key, value).second) repeated = true;
    if (!repeated) return map;
    map.clear();
    for (const auto& [key, value] : pairs) {
        // The first occurrence goes as well: "rewardtype=gold&rewardtype=potions&id=1" leaves only
        // id.
        if (key == "rewardtype" || key == "rewardamount") continue;
        // Numbered keys such as rewardtype1 are not exempt. The throw leaves
        // DeserializeDeepLinkParametersFromURL before it has changed any state, and the two entry
        // points catch and log it.
        if (!map.emplace(key, value).second) throw std::runtime_error("the key " + key + " is repeated");
    }
    return map;
}

void FromUrlText(const Json& value) {
    const std::string text = ValueText(value);
    if (text.find('?') != std::string::npos) KDeepLinksController::DeserializeDeepLinkParametersFromURL(text);
}

}  // namespace

void KDeepLinksController::DeserializeDeepLink(const std::string& deepLinkString) {
    try {
        // The last argument turns parse exceptions off: text that is not JSON comes back as
        // discarded and is then tried as a plain address.
        Json link = Json::parse(deepLinkString, nullptr, false);
        if (link.is_discarded()) {
            if (deepLinkString.rfind("http", 0) == 0 && deepLinkString.find('?') != std::string::npos)
                DeserializeDeepLinkParametersFromURL(deepLinkString);
            return;
        }
        if (!link.is_object()) throw std::runtime_error("the link is not a JSON object");
        // The order of the branches is the precedence. The first key present decides, and later
        // ones are not tried even if it leads to nothing: with both "url" and "target_url", only
        // "url" is read.
        if (link.contains("deeplinkid")) {
            DeserializeDeepLinkParametersFromJSON(link);
        } else if (link.contains("url")) {
            FromUrlText(link["url"]);
        } else if (link.contains("target_url")) {
            FromUrlText(link["target_url"]);
        } else if (link.contains("userdata") || link.contains("data")) {
            const Json& data = link.contains("userdata") ? link["userdata"] : link["data"];
            if (!data.is_object()) throw std::runtime_error("its data is not a JSON object");
            DeserializeDeepLinkParametersFromJSON(data);
        } else if (link.contains("l")) {
            // Needs no check for '?', because the URL reader returns by itself when there is none.
            DeserializeDeepLinkParametersFromURL(ValueText(link["l"]));
        }
    } catch (const std::exception& failure) {
        engine::Log::Error("DeepLinks deserialization failed: [" + deepLinkString + "] because of: " + failure.what());
    }
}

void KDeepLinksController::DeserializeUniversalDeepLink(const std::string& deepLinkString) {
    try {
        DeserializeDeepLinkParametersFromURL(deepLinkString);
    } catch (const std::exception& failure) {
        engine::Log::Error("DeepLinks deserialization failed: [" + deepLinkString + "] because of: " + failure.what());
    }
}

void KDeepLinksController::DeserializeDeepLinkParametersFromURL(const std::string& urlString) {
    const size_t mark = urlString.find('?');
    // A '?' at the very end counts as no query.
    if (mark == std::string::npos || mark + 1 >= urlString.size()) return;
    const std::string query = urlString.substr(mark + 1);
    std::map<std::string, std::string> map = QueryPairs(query);
    // Held for SetFlags, which reads dataURL instead of taking the map as an argument.
    dataURL = map;
    // Read from the raw query, not from the map, because QueryPairs may have dropped repeated
    // rewardtype and rewardamount keys.
    std::vector<Reward> rewards = Reward::GetRewardsFromDeepLinkString(query);
    if (!map.contains("deeplinkid") || !map.contains("deeplinktype")) return;
    const std::string id = map["deeplinkid"];
    const std::string type = map["deeplinktype"];
    deepLinksType = type;
    if (type == "reward") {
        if (map.contains("deeplinkreachhowmany"))
            if (KDBWebService* backend = KDBWebService::Instance())
                backend->InsertDeepLink(id, "reward", map["deeplinkreachhowmany"]);
        return;
    }
    std::optional<std::string> openAfter;
    if (map.contains("openafterparam")) openAfter = map["openafterparam"];
    if (type == "giverewardtype") {
        DeepLinkData link;
        link.DeepLinkID = id;
        link.OpenAfter = openAfter;
        link.Rewards = rewards;
        link.UrlDataPart = query;
        bool known = false;
        for (const DeepLinkData& stored : StoredLinks())
            if (stored.DeepLinkID == id) known = true;
        // A stored id is not sent again, whatever its status, and no link is sent while another
        // check runs. In both cases the new link is not stored either.
        if (KDBrewardSyncInProgress || known) return;
        if (KDBWebService* backend = KDBWebService::Instance()) {
            // Set ahead of the request for the same reason as in TrySyncNextNonSynced.
            KDBrewardSyncInProgress = true;
            backend->CheckDeepLinkDataForRewardType(link);
        }
    } else if (type == "openaftertype" && openAfter && !openAfter->empty()) {
        DeepLinkData link;
        link.DeepLinkID = id;
        link.OpenAfter = openAfter;
        // Saving replaces a link with the same id by one that is not consumed, so opening the
        // address again runs it again.
        SaveUpdateLinkData(link, false);
        // Takes the first usable link in the list, which may be an older one. Away from the map it
        // does nothing, and the new link waits in the list.
        CheckNextSavedDeepLink();
    } else {
        SetFlags(type, false);
    }
}

void KDeepLinksController::DeserializeDeepLinkParametersFromJSON(const Json& dataJSONloc) {
    if (!dataJSONloc.is_object() || !dataJSONloc.contains("deeplinkid") || !dataJSONloc.contains("deeplinktype"))
        return;
    const std::string id = ValueText(dataJSONloc["deeplinkid"]);
    const std::string type = ValueText(dataJSONloc["deeplinktype"]);
    deepLinksType = type;
    if (id.empty() || type.empty()) return;
    // SetFlags reads this copy through HeldData, so it must be in place before the call below.
    dataJSON = dataJSONloc;
    if (type == "reward") {
        if (dataJSONloc.contains("deeplinkreachhowmany")) {
            const std::string reach = ValueText(dataJSONloc["deeplinkreachhowmany"]);
            if (!reach.empty())
                if (KDBWebService* backend = KDBWebService::Instance()) backend->InsertDeepLink(id, type, reach);
        }
        return;
    }
    // For a type that SetFlags does not know, the only effect is that the held data is dropped.
    SetFlags(type, true);
}
