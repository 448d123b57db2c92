/*
 * Runs the bubble as a small state machine whose coroutines play a clip, wait for its length and
 * then move the state on. Toggle starts them according to the state, and running_ holds the
 * current one so it can be stopped.
 */
#include "ranking/ReJcDoubleBoosterCardBubble.h"

#include "engine/GameObject.h"

// Without an animator the length is 0, so the states still advance.
float ReJcDoubleBoosterCardBubble::Length(const std::string& clip) const {
    const engine::Animator* a = bubbleAnimator.get();
    return a ? a->GetClipLength(clip) : 0.f;
}

void ReJcDoubleBoosterCardBubble::OnEnable() {
    // A coroutine cut off midway would leave the state at Opening or Closing, where Toggle ignores
    // taps; enabling resets both.
    running_.Stop();
    if (engine::Animator* a = bubbleAnimator.get()) a->Play("Start", -1, 0);
    state = BubbleState::Closed;
}

void ReJcDoubleBoosterCardBubble::Toggle() {
    switch (state) {
        case BubbleState::Closed:
            running_ = StartCoroutine(OpenAndClose());
            return;
        case BubbleState::Opening:
        case BubbleState::Closing:
            return;
        case BubbleState::Open:
            // Otherwise OpenAndClose would wake from its wait and close the bubble a second time.
            running_.Stop();
            running_ = StartCoroutine(CloseNow());
            return;
    }
}

engine::Routine ReJcDoubleBoosterCardBubble::OpenAndClose() {
    state = BubbleState::Opening;
    if (engine::Animator* a = bubbleAnimator.get()) a->Play("ItemPreviewIn", -1, 0);
    co_await engine::WaitForSeconds(Length(inAnim));
    state = BubbleState::Open;
    co_await engine::WaitForSeconds(time);
    state = BubbleState::Closing;
    if (engine::Animator* a = bubbleAnimator.get()) a->Play("ItemPreviewOut", -1, 0);
    co_await engine::WaitForSeconds(Length(outAnim));
    state = BubbleState::Closed;
}

engine::Routine ReJcDoubleBoosterCardBubble::CloseNow() {
    state = BubbleState::Closing;
    if (engine::Animator* a = bubbleAnimator.get()) a->Play("ItemPreviewOut", -1, 0);
    co_await engine::WaitForSeconds(Length(outAnim));
    state = BubbleState::Closed;
}
