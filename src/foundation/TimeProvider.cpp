/*
 * Reads the device and engine clocks and keeps one process-wide replacement slot that Current
 * consults on each call, so Install takes effect at the next read.
 */
#include "foundation/TimeProvider.h"

#include "engine/Time.h"

namespace {
std::shared_ptr<ITimeProvider>& Installed() {
    static std::shared_ptr<ITimeProvider> clock;
    return clock;
}
}  // namespace

engine::DateTime TimeProvider::Now() const {
    return engine::DateTime::Now();
}
engine::DateTime TimeProvider::UtcNow() const {
    return engine::DateTime::UtcNow();
}
float TimeProvider::SecondsSinceStartup() const {
    return engine::Time::realtimeSinceStartup();
}

ITimeProvider& TimeProvider::Current() {
    static TimeProvider device;
    auto& installed = Installed();
    // Do not store the reference: a later Install releases the slot's share of the clock behind
    // it.
    return installed ? *installed : device;
}

void TimeProvider::Install(std::shared_ptr<ITimeProvider> clock) {
    Installed() = std::move(clock);
}
