#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "foundation/Subscription.h"

struct OpenBubbleMessage;

// A bubble of a popup or widget that opens and closes through two animator states. At most one
// is open at a time across all screens: opening one posts OpenBubbleMessage, which closes the
// others, and a message naming no bubble closes every one.
class InfoBubble {
public:
    InfoBubble(engine::Handle<engine::Animator> bubbleAnimator, std::string openBubbleStateName,
               std::string closeBubbleStateName);
    ~InfoBubble();
    InfoBubble(const InfoBubble&) = delete;
    InfoBubble& operator=(const InfoBubble&) = delete;

    bool IsOpen() const { return isOpen_; }
    void ToggleBubble();
    void CloseBubble();
    void Dispose();

private:
    void OnOpenBubble(const OpenBubbleMessage& message);

    engine::Handle<engine::Animator> bubbleAnimator_;
    std::string openBubbleStateName_;
    std::string closeBubbleStateName_;
    bool isOpen_ = false;
    CustomEventSystem::Subscription openBubble_;
};
