/*
 * Builds a timeline as a list of items, each a start time with either a child tween or a callback,
 * on a core that is itself registered as a tween. Tweens pass through Adopt, which claims them,
 * before Place or Prepend stores them. The timeline's length lives in the shared core, but the
 * start that Join uses lives in the handle, so copies of a Sequence track it separately.
 */
#include "engine/anim/Sequence.h"

#include "engine/Log.h"

namespace engine {

Sequence Sequence::Create() {
    auto core = std::make_shared<TweenCore>();
    core->isSequence = true;
    core->ease = Ease::Linear;
    detail::Register(core);
    return Sequence(core);
}

// Also guards the callers against an empty handle: they touch core_ only after this returned true.
// A refused tween leaves the timeline as it was.
bool Sequence::Adopt(const Tween& tween) {
    auto child = tween.core();
    if (!core_ || !child || child == core_ || child->killed) return false;
    if (child->inSequence || child->started) {
        Log::Warning("A tween that already runs or sits in a sequence cannot join another");
        return false;
    }
    if (child->loops < 0) Log::Warning("A tween with endless loops in a sequence plays its loop once");
    child->inSequence = true;
    return true;
}

// The child's delay and length are read here, so set them before adding it. A 0.5 s tween with a
// 0.25 s delay placed at 1 ends at 1.75.
void Sequence::Place(float at, const Tween& tween) {
    auto child = tween.core();
    core_->items.push_back({at, child, nullptr, false});
    core_->sequenceDuration = std::max(core_->sequenceDuration, at + child->delay + child->FullLength());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (!Adopt(tween)) return *this;
    lastStart_ = core_->sequenceDuration;
    Place(lastStart_, tween);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (!Adopt(tween)) return *this;
    Place(lastStart_, tween);
    return *this;
}

// Leaves lastStart_ alone, so a later Join still pairs with the last appended tween.
Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (!Adopt(tween)) return *this;
    Place(std::max(0.f, at), tween);
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (!Adopt(tween)) return *this;
    float length = tween.core()->delay + tween.core()->FullLength();
    for (auto& item : core_->items) item.start += length;
    core_->sequenceDuration += length;
    lastStart_ = 0;
    core_->items.insert(core_->items.begin(), {0, tween.core(), nullptr, false});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (core_) core_->sequenceDuration += std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!core_) return *this;
    seconds = std::max(0.f, seconds);
    for (auto& item : core_->items) item.start += seconds;
    core_->sequenceDuration += seconds;
    return *this;
}

// Takes no time: a tween appended next starts at the same moment.
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (core_) core_->items.push_back({core_->sequenceDuration, nullptr, std::move(fn), false});
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (!core_) return *this;
    core_->items.push_back({std::max(0.f, at), nullptr, std::move(fn), false});
    // Stretches the timeline when needed, so that playback reaches the callback.
    core_->sequenceDuration = std::max(core_->sequenceDuration, at);
    return *this;
}

}  // namespace engine
