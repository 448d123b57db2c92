#pragma once

#include <chrono>

namespace engine {

// Where the frame loop takes its time from: the real clock in a window, a manual one in tests
// and in repeatable runs.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Seconds() const = 0;
};

class RealClock : public Clock {
public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}
    double Seconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

class ManualClock : public Clock {
public:
    double Seconds() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

}  // namespace engine
