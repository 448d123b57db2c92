/*
 * Answers the economy's REST calls from JSON texts kept in the player store. Segments cuts a
 * request path into parts, and Answer picks a handler by the first part, with the currency and the
 * user in the parts after it. A handler turns the user into a store player and loads one whole
 * record, "EconomyBalances" or "EconomyInventory". A change is made on that copy and takes effect
 * when the whole record is written back. The static setters and getters reach the same two records
 * without a request.
 */
#include "EconomyPaths.h"

#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>

#include "Identity.h"

namespace standin {

namespace {

// Members keep the records' order: the service's replies list them as the client declares them.
using json = nlohmann::ordered_json;

Reply Body(const json& value) {
    return Reply::Status(200, value.dump());
}

// The economy's players live beside the backend's under an identity of their own.
std::optional<int64_t> EconomyPlayer(PlayerStore& players, const std::string& user) {
    // User "42" becomes device id "economy-user:42", which keeps it apart from a backend player
    // whose device id is plain "42". The prefix also means that an empty user still gives a
    // non-empty identity.
    Identity identity;
    identity.deviceId = "economy-user:" + user;
    return players.FindOrCreate(identity);
}

// The fallback stands in both for a record that was not kept and for text that does not parse;
// parsing with exceptions off gives a discarded value instead of throwing. JSON of another kind
// than the fallback is handed back as it is.
json Load(PlayerStore& players, int64_t player, const char* name, json fallback) {
    std::optional<std::string> text = players.Get(player, name);
    if (!text) return fallback;
    json value = json::parse(*text, nullptr, false);
    return value.is_discarded() ? fallback : value;
}

std::string UtcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    // The "Z" in the format is true because gmtime_r gives UTC. The text takes 20 characters and a
    // terminator, so it fits the 32 bytes.
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// One clock reading serves both stamps, so a fresh entry has equal "Modified" and "Created". The
// entry is not stored here: a GET of an untouched currency answers it without writing it.
json NewBalance(const std::string& currency) {
    const std::string now = UtcNow();
    return {{"ID", currency}, {"Balance", 0}, {"Modified", now}, {"Created", now}};
}

Reply BalancesPath(const std::string& method, const std::vector<std::string>& s, const std::string& body,
               PlayerStore& players) {
    if (method == "GET" && s.size() == 2) {
        auto player = EconomyPlayer(players, s[1]);
        if (!player) return Reply::Status(400, "no user");
        return Body(Load(players, *player, "EconomyBalances", json::object()));
    }
    if (method == "DELETE" && s.size() == 3) {
        auto player = EconomyPlayer(players, s[2]);
        if (!player) return Reply::Status(400, "no user");
        json all = Load(players, *player, "EconomyBalances", json::object());
        // Erasing a currency that is not there does nothing, so a repeated DELETE still answers
        // true.
        all.erase(s[1]);
        players.Set(*player, "EconomyBalances", all.dump());
        return Reply::Bare(true);
    }
    (void)body;
    return Reply::Status(404, "no such economy path");
}

Reply BalancePath(const std::string& method, const std::vector<std::string>& s, const std::string& body,
              PlayerStore& players) {
    if (s.size() != 3) return Reply::Status(404, "Balance/{currency}/{user}");
    auto player = EconomyPlayer(players, s[2]);
    if (!player) return Reply::Status(400, "no user");
    const std::string& currency = s[1];
    json all = Load(players, *player, "EconomyBalances", json::object());
    json balance = all.contains(currency) ? all[currency] : NewBalance(currency);
    if (method == "GET") return Body(balance);
    if (method != "POST") return Reply::Status(405, "GET or POST");
    json transaction = json::parse(body, nullptr, false);
    // A missing member reads as null and fails the same type test as a wrong one. The object test
    // has to come first, because value() throws on anything else. A number such as 5.0 is no
    // integer here and is refused.
    if (!transaction.is_object() || !transaction.value("Debit", json()).is_number_integer() ||
        !transaction.value("Credit", json()).is_number_integer() || !transaction.value("GUID", json()).is_string())
        return Reply::Status(400, "expected a transaction {GUID, Date, Debit, Credit}");
    // Debit adds and Credit takes away: a balance of 100 with Debit 50 and Credit 30 becomes 120.
    // The sum is made in 64 bits so that a result past the 32-bit limit can be seen below.
    const int64_t next = balance.value("Balance", int64_t{0}) + transaction["Debit"].get<int64_t>() -
                         transaction["Credit"].get<int64_t>();
    // Both refusals return before the write, so the stored balance stays as it was. Exactly 0 and
    // exactly INT32_MAX are accepted.
    if (next < 0) return Reply::Status(409, "the balance would go below zero");
    if (next > INT32_MAX) return Reply::Status(409, "the balance would overflow");
    balance["Balance"] = next;
    balance["Modified"] = UtcNow();
    // The entry is a copy, so it must go back into the record before the record is stored.
    all[currency] = balance;
    players.Set(*player, "EconomyBalances", all.dump());
    return Body(balance);
}

Reply InventoryPath(const std::string& method, const std::vector<std::string>& s, const std::string& body,
                PlayerStore& players) {
    if (s.size() != 2) return Reply::Status(404, "Inventory/{user}");
    auto player = EconomyPlayer(players, s[1]);
    if (!player) return Reply::Status(400, "no user");
    json items = Load(players, *player, "EconomyInventory", json::array());
    if (method == "GET") return Body(items);
    if (method == "DELETE") {
        players.Set(*player, "EconomyInventory", json::array().dump());
        return Reply::Bare(true);
    }
    if (method != "POST") return Reply::Status(405, "GET, POST or DELETE");
    json item = json::parse(body, nullptr, false);
    if (!item.is_object() || !item.value("ItemGUID", json()).is_string())
        return Reply::Status(400, "expected an inventory item with its ItemGUID");
    // An item without an instance id counts as having an empty one. A posted item A without an
    // instance thus replaces a stored A without one, but leaves an A with instance "1" alone.
    const std::string instance = item.value("InstanceGUID", json()).is_string() ? item["InstanceGUID"].get<std::string>() : "";
    // The other items keep their order, and the posted item goes to the end even when it replaces
    // an earlier one.
    json kept = json::array();
    for (const json& old : items) {
        const bool same = old.value("ItemGUID", std::string()) == item["ItemGUID"].get<std::string>() &&
                          old.value("InstanceGUID", std::string()) == instance;
        if (!same) kept.push_back(old);
    }
    kept.push_back(item);
    players.Set(*player, "EconomyInventory", kept.dump());
    return Body(kept);
}

}  // namespace

// "/base/economy/Balance/gold/7" gives "Balance", "gold", "7". Empty parts are dropped, so doubled
// or trailing slashes do not change the count that the handlers test. A path without the prefix
// gives an empty list.
std::vector<std::string> EconomyPaths::Segments(const std::string& path) {
    std::vector<std::string> segments;
    size_t start = path.find(kPrefix);
    if (start == std::string::npos) return segments;
    start += std::char_traits<char>::length(kPrefix);
    // After a trailing slash, start equals the path's size; substr accepts that position and gives
    // an empty part, which is dropped.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) segments.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return segments;
}

// Writes the number as given, without the range checks of a posted transaction, and leaves the
// stamps of an existing entry alone.
void EconomyPaths::SetBalance(PlayerStore& players, const std::string& user, const std::string& currency,
                              int32_t balance) {
    auto player = EconomyPlayer(players, user);
    if (!player) return;
    json all = Load(players, *player, "EconomyBalances", json::object());
    json entry = all.contains(currency) ? all[currency] : NewBalance(currency);
    entry["Balance"] = balance;
    all[currency] = entry;
    players.Set(*player, "EconomyBalances", all.dump());
}

void EconomyPaths::SetInventory(PlayerStore& players, const std::string& user, const nlohmann::json& items) {
    if (auto player = EconomyPlayer(players, user)) players.Set(*player, "EconomyInventory", items.dump());
}

nlohmann::json EconomyPaths::Inventory(PlayerStore& players, const std::string& user) {
    auto player = EconomyPlayer(players, user);
    // Going through text turns the ordered JSON into the plain kind. The items keep their order,
    // but the members inside each one come out sorted by name.
    return nlohmann::json::parse(player ? Load(players, *player, "EconomyInventory", json::array()).dump() : "[]");
}

int32_t EconomyPaths::BalanceOf(PlayerStore& players, const std::string& user, const std::string& currency) {
    auto player = EconomyPlayer(players, user);
    if (!player) return 0;
    json all = Load(players, *player, "EconomyBalances", json::object());
    return all.contains(currency) ? all[currency].value("Balance", 0) : 0;
}

// The handlers let JSON type errors escape, for instance from a stored record of an unexpected
// kind; here they become a 500 with the error's text.
Reply EconomyPaths::Answer(const std::string& method, const std::vector<std::string>& segments,
                           const std::string& body, PlayerStore& players) {
    if (segments.empty()) return Reply::Status(404, "no economy path");
    try {
        if (segments[0] == "Balances") return BalancesPath(method, segments, body, players);
        if (segments[0] == "Balance") return BalancePath(method, segments, body, players);
        if (segments[0] == "Inventory") return InventoryPath(method, segments, body, players);
    } catch (const std::exception& e) {
        return Reply::Status(500, std::string("Stand-in failure: ") + e.what());
    }
    return Reply::Status(404, "no economy path " + segments[0]);
}

}  // namespace standin
