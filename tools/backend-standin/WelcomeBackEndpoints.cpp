#include "WelcomeBackEndpoints.h"

#include <chrono>
#include <optional>
#include <string>

#include "Identity.h"

namespace standin {

namespace {

constexpr const char* kLastTimePlayed = "WelcomeBackLastTimePlayed";

int64_t NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::optional<int64_t> StoredSeconds(PlayerStore& players, int64_t player) {
    std::optional<std::string> text = players.Get(player, kLastTimePlayed);
    if (!text || text->empty() || text->find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoll(*text);
}

// Stamps the moment the player was last seen playing, by the server's clock.
Reply SetWelcomeBackData(const nlohmann::json& body, PlayerStore& players) {
    std::optional<int64_t> player = players.FindOrCreate(Identity::FromBody(body));
    if (!player) return Reply::Envelope({{"Request", false}, {"Error", "no player named"}});
    players.Set(*player, kLastTimePlayed, std::to_string(NowSeconds()));
    return Reply::Envelope({{"Request", true}});
}

// "message" is "True" once "daysPassed" whole days have gone by since the last stamp; a player
// never stamped has not been away.
Reply GetWelcomeBackData(const nlohmann::json& body, PlayerStore& players) {
    auto days = body.find("daysPassed");
    if (days == body.end() || !days->is_number_integer())
        return Reply::Envelope({{"Request", false}, {"Error", "daysPassed missing"}});
    std::optional<int64_t> player = players.Find(Identity::FromBody(body));
    std::optional<int64_t> last = player ? StoredSeconds(players, *player) : std::nullopt;
    const bool away = last && NowSeconds() - *last >= days->get<int64_t>() * 86400;
    return Reply::Envelope({{"Request", true}, {"message", away ? "True" : "False"}});
}

}  // namespace

void AddWelcomeBackEndpoints(Endpoints& endpoints) {
    endpoints.Add("SetWelcomeBackData", SetWelcomeBackData);
    endpoints.Add("GetWelcomeBackData", GetWelcomeBackData);
}

}  // namespace standin
