#pragma once

#include "foundation/ITimeProvider.h"

namespace testsupport {

// A clock the test moves by hand.
class ManualTimeProvider : public ITimeProvider {
public:
    float SecondsSinceStartup() const override { return static_cast<float>(seconds_); }
    void Advance(double seconds) { seconds_ += seconds; }
    void SetSecondsSinceStartup(double seconds) { seconds_ = seconds; }

private:
    double seconds_ = 0;
};

}  // namespace testsupport
