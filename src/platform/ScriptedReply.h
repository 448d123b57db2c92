#pragma once

#include <memory>
#include <type_traits>

#include "engine/Routine.h"
#include "engine/Task.h"

namespace platform {

// How a scripted vendor fake answers a call.
enum class FakeAnswer {
    AtOnce,  // succeeds before the call returns
    Late,    // succeeds after `lateSeconds` on the frame loop
    Fails,   // fails before the call returns
    Never,   // stays pending until the test calls Answer
};

// The pending reply of a scripted fake; each call replaces the one before. A success carries
// `value` (for the replies that have one).
template <class T = void>
class ScriptedReply {
    struct Empty {};
    using Stored = std::conditional_t<std::is_void_v<T>, Empty, T>;
    using Source = engine::TaskCompletionSource<T>;

public:
    FakeAnswer answer = FakeAnswer::AtOnce;
    float lateSeconds = 1.0f;
    int calls = 0;
    Stored value{};

    engine::Task<T> Start() {
        ++calls;
        pending_ = std::make_shared<Source>();
        engine::Task<T> task = pending_->task();
        switch (answer) {
            case FakeAnswer::AtOnce: Answer(true); break;
            case FakeAnswer::Fails: Answer(false); break;
            case FakeAnswer::Late: engine::Routines::Start(AnswerLater(pending_, value, lateSeconds)); break;
            case FakeAnswer::Never: break;
        }
        return task;
    }
    // Ends the pending call now; false when none is pending.
    bool Answer(bool success) {
        if (!pending_ || pending_->task().IsDone()) return false;
        auto source = std::move(pending_);
        Complete(*source, success, value);
        return true;
    }

private:
    static void Complete(Source& source, bool success, const Stored& result) {
        if (!success) {
            source.SetError("the vendor service failed (scripted)");
        } else if constexpr (std::is_void_v<T>) {
            (void)result;
            source.SetResult();
        } else {
            source.SetResult(result);
        }
    }
    static engine::Routine AnswerLater(std::shared_ptr<Source> source, Stored result, float seconds) {
        co_await engine::WaitForSeconds(seconds);
        if (!source->task().IsDone()) Complete(*source, true, result);
    }

    std::shared_ptr<Source> pending_;
};

}  // namespace platform
