// backend-standin: the backend stand-in, run by hand.
//
//   backend-standin --port 8080 --db players.sqlite
//   backend-standin --port 8080 --seed tools/backend-standin/players/web-level-1.json
//   marble --backend http://127.0.0.1:8080/ --economy http://127.0.0.1:8080/economy/
//
// Faults can be asked for at start (--fault SaveWebData:timeout:2) or while it runs:
//   curl -d '{"endpoint":"*","fault":"garbled","times":1}' http://127.0.0.1:8080/_standin/fault
// The ranking event's backend part is set the same way (docs/backend.md):
//   curl -d '{"EventType":0,"MapSegment":5,"Rows":[{"FbId":"p1","Name":"Ada","Score":120}]}' http://127.0.0.1:8080/_standin/ranking-leaderboard
//   curl -d '{"DeviceId":"<id>","Position":3,"League":2,"DbRankUps":1}' http://127.0.0.1:8080/_standin/ranking-reward-ready
// and a tribe member's reward for completing a cycle of helps (32: infinite lives):
//   curl -d '{"memberId":"p1","rewardType":32}' http://127.0.0.1:8080/_standin/tribe-reward
// The economy service's paths answer under http://127.0.0.1:8080/economy/; their faults are
// named by the path's first segment (--fault Inventory:timeout). The monthly pass store answers
// under http://127.0.0.1:8080/monthlypass/ (--fault MonthlyPassPlayerData:null-data).
//
// With --chat-port the chat stand-in runs beside it on the same store, its rooms the tribes
// (ws://127.0.0.1:8081/chathub, the game's debug chat host, reached with marble --debug):
//   backend-standin --port 8080 --chat-port 8081 --seed tools/backend-standin/players/tribes.json
//       --chat-seed tools/chat-standin/rooms.json
//   curl -d '{"fault":"drop"}' http://127.0.0.1:8080/_standin/chat-fault
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChatStandIn.h"
#include "LiveOpsEndpoints.h"
#include "MonthlyPassPaths.h"
#include "Seed.h"
#include "StandIn.h"

namespace {

const char* kUsage =
    "usage: backend-standin [--port P] [--db FILE] [--seed FILE]... [--fault ENDPOINT:KIND[:TIMES]]... [--hold S]\n"
    "  --port P      port on 127.0.0.1 (default 8080; 0 picks a free one)\n"
    "  --db FILE     SQLite file of the players' data (default: in memory)\n"
    "  --seed FILE   stores the players a JSON description names (tools/backend-standin/players/)\n"
    "  --monthly-pass-seed FILE  stores the pass records a JSON description names\n"
    "                (tools/backend-standin/monthlypass/); a broken one is reported and skipped\n"
    "  --fault F     ENDPOINT (or *) answers KIND: garbled, empty, no-request, request-false,\n"
    "                http-error, timeout, wrong-shape, no-data or null-data, TIMES times\n"
    "                (default 1; -1 for ever); the economy paths are named by their first\n"
    "                segment (Balance, Balances, Inventory), the pass store's by\n"
    "                MonthlyPassPlayerData\n"
    "  --hold S      seconds a timeout fault holds its answer (default 30)\n"
    "  --remote-config FILE  a JSON object of remote configurations (key -> object or text)\n"
    "                that \"GetRemoteConfig\" answers for the keys asked\n";

struct FaultArg {
    std::string endpoint;
    standin::Fault fault;
    int times = 1;
};

bool ParseInt(const std::string& text, int& out) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < -1 || value > 65535) return false;
    out = static_cast<int>(value);
    return true;
}

bool ParseFault(const std::string& text, FaultArg& out) {
    size_t first = text.find(':');
    if (first == std::string::npos || first == 0) return false;
    size_t second = text.find(':', first + 1);
    std::string kind =
        text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    auto fault = standin::FaultFromName(kind);
    if (!fault) return false;
    out.endpoint = text.substr(0, first);
    out.fault = *fault;
    return second == std::string::npos || ParseInt(text.substr(second + 1), out.times);
}

// Each member of the file's object, in the file's order; an object member is sent as its JSON
// text.
standin::RemoteConfigList ReadConfigs(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    const nlohmann::ordered_json file = nlohmann::ordered_json::parse(in);
    if (!file.is_object()) throw std::runtime_error(path + " is not a JSON object");
    standin::RemoteConfigList configs;
    for (auto it = file.begin(); it != file.end(); ++it)
        configs.emplace_back(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
    return configs;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8080;
    int holdSeconds = 30;
    std::string db = ":memory:";
    std::vector<FaultArg> faults;
    std::string remoteConfigFile;
    std::vector<std::string> seeds;
    std::vector<std::string> passSeeds;
    int chatPort = -1;
    std::vector<std::string> chatSeeds;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        FaultArg fault;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--port" && hasValue && ParseInt(args[++i], port) && port >= 0) {
        } else if (a == "--db" && hasValue && !args[i + 1].empty()) {
            db = args[++i];
        } else if (a == "--seed" && hasValue && !args[i + 1].empty()) {
            seeds.push_back(args[++i]);
        } else if (a == "--monthly-pass-seed" && hasValue && !args[i + 1].empty()) {
            passSeeds.push_back(args[++i]);
        } else if (a == "--hold" && hasValue && ParseInt(args[++i], holdSeconds) && holdSeconds >= 0) {
        } else if (a == "--fault" && hasValue && ParseFault(args[++i], fault)) {
            faults.push_back(fault);
        } else if (a == "--chat-port" && hasValue && ParseInt(args[++i], chatPort) && chatPort >= 0) {
        } else if (a == "--chat-seed" && hasValue && !args[i + 1].empty()) {
            chatSeeds.push_back(args[++i]);
        } else if (a == "--remote-config" && hasValue && !args[i + 1].empty()) {
            remoteConfigFile = args[++i];
        } else {
            std::fprintf(stderr, "backend-standin: bad argument '%s'\n%s", a.c_str(), kUsage);
            return 2;
        }
    }

    // The signals are taken by sigwait below, so every thread started from here blocks them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        standin::StandIn server(db);
        server.SetHoldTime(std::chrono::seconds(holdSeconds));
        server.SetLog([](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        });
        for (const std::string& seed : seeds) {
            if (auto error = standin::SeedPlayersFromFile(server.players(), seed)) {
                std::fprintf(stderr, "backend-standin: %s\n", error->c_str());
                return 2;
            }
        }
        // The pass records only dress up a run by hand, so a broken one must not stop the rest.
        for (const std::string& seed : passSeeds) {
            if (auto error = standin::MonthlyPassPaths::SeedFromFile(server.players(), seed))
                std::fprintf(stderr, "backend-standin: monthly pass seed skipped: %s\n", error->c_str());
        }
        for (const FaultArg& f : faults) server.InjectFault(f.endpoint, f.fault, f.times);
        if (!remoteConfigFile.empty()) server.AddEndpoint("GetRemoteConfig", standin::RemoteConfigsInOrder(ReadConfigs(remoteConfigFile)));
        std::unique_ptr<standin::ChatStandIn> chat;
        if (chatPort >= 0) {
            chat = std::make_unique<standin::ChatStandIn>(server.players());
            if (chat->Start(chatPort) < 0) {
                std::fprintf(stderr, "backend-standin: the chat cannot listen on 127.0.0.1:%d\n", chatPort);
                return 1;
            }
            for (const std::string& seed : chatSeeds)
                if (auto error = chat->SeedFromFile(seed)) {
                    std::fprintf(stderr, "backend-standin: %s\n", error->c_str());
                    return 2;
                }
            standin::ChatStandIn* hub = chat.get();
            server.AddEndpoint("_standin/chat-fault", [hub](const nlohmann::json& body, standin::PlayerStore&) {
                if (auto error = hub->ApplyFault(engine::Json::parse(body.dump())))
                    return standin::Reply::Status(400, *error);
                return standin::Reply::Bare(true);
            });
        } else if (!chatSeeds.empty()) {
            std::fprintf(stderr, "backend-standin: --chat-seed needs --chat-port\n");
            return 2;
        }
        if (server.Start(port) < 0) {
            std::fprintf(stderr, "backend-standin: cannot listen on 127.0.0.1:%d\n", port);
            return 1;
        }
        std::printf("backend stand-in on %s (players: %s)\n", server.BaseUrl().c_str(), db.c_str());
        if (chat) std::printf("chat stand-in on %s\n", chat->Url().c_str());
        std::fflush(stdout);
        int received = 0;
        sigwait(&signals, &received);
        if (chat) chat->Stop();
        server.Stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "backend-standin: %s\n", e.what());
        return 1;
    }
    return 0;
}
