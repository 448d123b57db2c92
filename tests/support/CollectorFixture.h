#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CollectorStandIn.h"
#include "analytics/ClientTracker.h"
#include "support/ManualTimeProvider.h"
#include "support/PlayerPrefsFixture.h"

namespace testsupport {

// A test of the main tracker: the collector stand-in on a free port of 127.0.0.1, the tracker
// on a manual clock with its log on and short waits, its store and session file in the test's
// data folder. The tracker is reset before and after.
class CollectorTest : public PlayerPrefsTest {
public:
    static constexpr const char* kAppId = "vuduzuvozid";
    static constexpr std::chrono::milliseconds kRetryWait{300};

protected:
    CollectorTest();
    ~CollectorTest() override;

    // Init against the stand-in over plain HTTP.
    void InitTracker(bool sandbox = false);
    // A new run of the application on the same data folder: the tracker forgotten and started again.
    void Restart();
    // Waits until everything logged is stored; fails the test on a time-out.
    void Flush();
    // Flush, and then until the sender waits for a new event or a user id: what is stored by
    // then goes out in one round once a user id is set. Fails the test on a time-out.
    void SettleSender();
    // Waits for `count` events at the stand-in; fails the test on a time-out.
    std::vector<collector::ReceivedEvent> WaitForEvents(size_t count);
    static std::vector<std::string> Names(const std::vector<collector::ReceivedEvent>& events);
    // The stored events' names, in the order the sender would take them.
    std::vector<std::string> StoredNames() const;
    int64_t NowMs() const;

    std::shared_ptr<ManualTimeProvider> clock = std::make_shared<ManualTimeProvider>();
    collector::CollectorStandIn collector;
};

}  // namespace testsupport
