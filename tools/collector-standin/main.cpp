// collector-standin: the event collector stand-in, run by hand.
//
//   collector-standin --port 9090
//   echo '{"collectorEndpoint": "http://127.0.0.1:9090"}' > <data folder>/analytics_settings.json
//
// Every batch is printed as it arrives, each event as its name and data.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CollectorStandIn.h"

namespace {

const char* kUsage =
    "usage: collector-standin [--port P] [--fault KIND[:TIMES]]... [--hold S] [--quiet]\n"
    "  --port P      port on 127.0.0.1 (default 9090; 0 picks a free one)\n"
    "  --fault F     the next batches get KIND: http-error or timeout, TIMES times\n"
    "                (default 1; -1 for ever)\n"
    "  --hold S      seconds a timeout fault holds its answer (default 30)\n"
    "  --quiet       one line a batch, not one an event\n";

// Accepts a whole decimal number from -1, the endless fault count, to 65535, the highest port.
// Empty text and trailing characters such as "80x" fail, and out is written only on success.
bool ParseInt(const std::string& text, int& out) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < -1 || value > 65535) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 9090;
    int holdSeconds = 30;
    bool quiet = false;
    std::vector<std::pair<collector::Fault, int>> faults;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Tested before each ++i, so an option at the end of the line never reads past the list. A
        // value that fails its check falls through to the last branch, where a still names the
        // option.
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--port" && hasValue && ParseInt(args[++i], port) && port >= 0) {
        } else if (a == "--hold" && hasValue && ParseInt(args[++i], holdSeconds) && holdSeconds >= 0) {
        } else if (a == "--quiet") {
            quiet = true;
        } else if (a == "--fault" && hasValue) {
            const std::string text = args[++i];
            const size_t colon = text.find(':');
            // "timeout:3" splits into the name and 3. With no colon the whole text is the name and
            // times stays 1; "timeout:" is refused because its count is empty.
            auto fault = collector::FaultFromName(text.substr(0, colon));
            int times = 1;
            if (!fault || (colon != std::string::npos && !ParseInt(text.substr(colon + 1), times))) {
                std::fprintf(stderr, "collector-standin: bad fault '%s'\n%s", text.c_str(), kUsage);
                return 2;
            }
            faults.emplace_back(*fault, times);
        } else {
            std::fprintf(stderr, "collector-standin: bad argument '%s'\n%s", a.c_str(), kUsage);
            return 2;
        }
    }

    // Blocked before Start so that the server's threads inherit the mask; the signals then stay
    // pending for sigwait below instead of killing the process.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    collector::CollectorStandIn server;
    server.SetHoldTime(std::chrono::seconds(holdSeconds));
    size_t shown = 0;
    server.SetLog([&](const std::string& line) {
        std::printf("%s\n", line.c_str());
        if (!quiet) {
            // Events() returns the full list each time, so shown marks where printing stopped: at
            // 2 with 5 kept, entries 2 to 4 are printed.
            auto events = server.Events();
            for (; shown < events.size(); ++shown)
                std::printf("  %s %s\n", events[shown].name.c_str(), events[shown].data.dump().c_str());
        }
        std::fflush(stdout);
    });
    // Queued before Start, so even the first batch meets them.
    for (const auto& [fault, times] : faults) server.InjectFault(fault, times);
    if (server.Start(port) < 0) {
        std::fprintf(stderr, "collector-standin: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("collector stand-in on http://%s%s\n", server.Host().c_str(), collector::CollectorStandIn::kPostPath);
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    // Joins the server's thread while shown, which the log sink holds by reference, still exists;
    // shown is destroyed before server.
    server.Stop();
    return 0;
}
