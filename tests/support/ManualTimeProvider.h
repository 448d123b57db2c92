#pragma once

#include <memory>

#include "foundation/ITimeProvider.h"
#include "foundation/TimeProvider.h"

namespace testsupport {

// A clock the test moves by hand. Now is UtcNow shifted by a fixed offset (zero unless set).
class ManualTimeProvider : public ITimeProvider {
public:
    ManualTimeProvider() = default;
    explicit ManualTimeProvider(engine::DateTime utcNow) : utc_(utcNow) {}

    engine::DateTime Now() const override {
        return engine::DateTime::SpecifyKind(utc_ + localOffset_, engine::DateTimeKind::Local);
    }
    engine::DateTime UtcNow() const override {
        return engine::DateTime::SpecifyKind(utc_, engine::DateTimeKind::Utc);
    }
    float SecondsSinceStartup() const override { return static_cast<float>(seconds_); }

    // Moves every reading forward.
    void Advance(double seconds) {
        seconds_ += seconds;
        utc_ = utc_.AddSeconds(seconds);
    }
    void SetUtcNow(engine::DateTime utc) { utc_ = utc; }
    void SetLocalOffset(engine::TimeSpan offset) { localOffset_ = offset; }
    void SetSecondsSinceStartup(double seconds) { seconds_ = seconds; }

private:
    engine::DateTime utc_ = engine::DateTime(2024, 1, 15, 12, 0, 0);
    engine::TimeSpan localOffset_;
    double seconds_ = 0;
};

// Makes a manual clock the one game code reads (TimeProvider::Current) for one scope.
class InstalledClock {
public:
    InstalledClock() : clock(std::make_shared<ManualTimeProvider>()) { TimeProvider::Install(clock); }
    ~InstalledClock() { TimeProvider::Install(nullptr); }
    InstalledClock(const InstalledClock&) = delete;
    InstalledClock& operator=(const InstalledClock&) = delete;
    std::shared_ptr<ManualTimeProvider> clock;
};

}  // namespace testsupport
