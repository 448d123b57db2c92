/*
 * Records which players claimed a deep link, which asked about its reward, and how often a link
 * was opened. The three handlers share one book, held in memory for as long as they exist, and
 * lock it for each change. Claims and reward checks answer with a result number: 1 for a first
 * time, 2 for a repeat, 3 for a link that is full and 4 for unusable input.
 */
#include "DeepLinkEndpoints.h"

#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "Identity.h"

namespace standin {

namespace {

struct Book {
    std::mutex mutex;
    // Link id -> the players who claimed it.
    std::map<std::string, std::set<int64_t>> claims;
    std::map<std::string, std::set<int64_t>> rewardChecks;
    std::map<std::string, int> visits;
};

// A member that is not a string comes back as its JSON text, so 5 and "5" read the same. A missing
// one reads as empty.
std::string Text(const nlohmann::json& body, const char* member) {
    auto found = body.find(member);
    if (found == body.end()) return "";
    return found->is_string() ? found->get<std::string>() : found->dump();
}

std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "5x" is refused, as is a number too large for an int.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

Reply Result(int number) {
    return Reply::Envelope({{"Request", true}, {"resultNumber", number}});
}

Reply NoPlayer() {
    return Reply::Envelope({{"Request", false}, {"Error", "no player named"}});
}

Reply InsertDeepLink(Book& book, const nlohmann::json& body, PlayerStore& players) {
    const std::string id = Text(body, "DeepLinkID");
    const std::optional<int> reach = WholeNumber(Text(body, "ReachNo"));
    if (id.empty() || !reach || *reach < 1) return Result(4);
    std::optional<int64_t> player = players.FindOrCreate(Identity::FromBody(body));
    if (!player) return NoPlayer();
    // Held from the look-up to the insert, so two players cannot both take the last place.
    std::lock_guard lock(book.mutex);
    std::set<int64_t>& claimed = book.claims[id];
    // Comes before the limit, so a player who already has a place hears 2 even when the link is
    // full.
    if (claimed.contains(*player)) return Result(2);
    // The limit comes with each request. With a ReachNo of 2, the first two players get in and the
    // third gets 3.
    if (static_cast<int>(claimed.size()) >= *reach) return Result(3);
    claimed.insert(*player);
    return Result(1);
}

Reply InsertDeepLinkForReward(Book& book, const nlohmann::json& body, PlayerStore& players) {
    const std::string id = Text(body, "DeepLinkID");
    if (id.empty()) return Result(4);
    std::optional<int64_t> player = players.FindOrCreate(Identity::FromBody(body));
    if (!player) return NoPlayer();
    std::lock_guard lock(book.mutex);
    // Kept apart from the claims and without a limit; insert itself tells whether the player is
    // new.
    return Result(book.rewardChecks[id].insert(*player).second ? 1 : 2);
}

Reply RecordDeepLink(Book& book, const nlohmann::json& body, PlayerStore&) {
    const std::string link = Text(body, "deepLink");
    if (link.empty()) return Reply::Envelope({{"Request", false}, {"Error", "deepLink missing"}});
    std::lock_guard lock(book.mutex);
    ++book.visits[link];
    return Reply::Envelope({{"Request", true}});
}

}  // namespace

void AddDeepLinkEndpoints(Endpoints& endpoints) {
    // Each handler holds its own reference, so the book outlives this function.
    auto book = std::make_shared<Book>();
    endpoints.Add("InsertDeepLink2", [book](const nlohmann::json& body, PlayerStore& players) {
        return InsertDeepLink(*book, body, players);
    });
    endpoints.Add("InsertDeepLinkForReward", [book](const nlohmann::json& body, PlayerStore& players) {
        return InsertDeepLinkForReward(*book, body, players);
    });
    endpoints.Add("RecirdDeepLink", [book](const nlohmann::json& body, PlayerStore& players) {
        return RecordDeepLink(*book, body, players);
    });
}

}  // namespace standin
