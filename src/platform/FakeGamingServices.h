#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/GamingServices.h"

namespace platform {

// Scriptable gaming services for tests: answer at once (or when the test says), succeed or fail,
// or throw when asked to start.
class FakeGamingServices : public IGamingServices {
public:
    bool holdReply = false;
    bool fails = false;
    std::optional<std::string> throwOnStart;
    int starts = 0;

    engine::Task<void> Initialize() override {
        ++starts;
        if (throwOnStart) throw std::runtime_error(*throwOnStart);
        pending_.emplace();
        auto task = pending_->task();
        if (!holdReply) Answer();
        return task;
    }
    // Ends the started initialisation with the scripted outcome; false when none is pending.
    bool Answer() {
        if (!pending_) return false;
        if (fails) {
            pending_->SetError("gaming services failed");
        } else {
            pending_->SetResult();
        }
        pending_.reset();
        return true;
    }

private:
    std::optional<engine::TaskCompletionSource<void>> pending_;
};

}  // namespace platform
