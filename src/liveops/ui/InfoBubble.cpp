/*
 * Keeps one bubble's open flag, plays the matching animator state on each change and uses
 * OpenBubbleMessage to make other open bubbles close.
 */
#include "liveops/ui/InfoBubble.h"

#include "foundation/Notifier.h"
#include "foundation/messages/OpenBubbleMessage.h"

InfoBubble::InfoBubble(engine::Handle<engine::Animator> bubbleAnimator, std::string openBubbleStateName,
                       std::string closeBubbleStateName)
    : bubbleAnimator_(std::move(bubbleAnimator)),
      openBubbleStateName_(std::move(openBubbleStateName)),
      closeBubbleStateName_(std::move(closeBubbleStateName)) {
    openBubble_ = CustomEventSystem::Notifier::Instance().Subscribe<OpenBubbleMessage>(
        [this](const OpenBubbleMessage& message) { OnOpenBubble(message); });
}

InfoBubble::~InfoBubble() {
    Dispose();
}

void InfoBubble::ToggleBubble() {
    const bool wasOpen = isOpen_;
    isOpen_ = !isOpen_;
    if (engine::Animator* animator = bubbleAnimator_.get())
        animator->Play(wasOpen ? closeBubbleStateName_ : openBubbleStateName_, -1, 0);
    // The flag is flipped first and only opening is announced: if A is open when B opens, B posts,
    // A closes without posting and B skips its own message, so the exchange ends there.
    if (isOpen_) CustomEventSystem::Notifier::Instance().Notify(OpenBubbleMessage(this));
}

void InfoBubble::CloseBubble() {
    if (isOpen_) ToggleBubble();
}

void InfoBubble::OnOpenBubble(const OpenBubbleMessage& message) {
    if (message.infoBubble != this && isOpen_) ToggleBubble();
}

void InfoBubble::Dispose() {
    // The callback holds a bare this, so the subscription must not outlive the object.
    openBubble_.Reset();
}
