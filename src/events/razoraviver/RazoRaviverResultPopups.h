#pragma once

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "shell/popups/KPopup.h"

// The event's intro, opened at its start and from the collection's info control.
class PopupRazoRaviverStart : public KPopup {
public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> landscapeRoot, portraitRoot;

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void ClosePopup();
    void Hide() override;
};

// The egg did not grow up in time.
class KPopupRazoRaviverFailed : public KPopup {
public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> defaultBranch, halloweenBranch;

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void ClosePopup();
    void Hide() override;
};

// The beast grew up: it joins the collection and flies to the map's events sidebar.
class KPopupRazoRaviverSuccess : public KPopup {
public:
    static constexpr float closeAfterSeconds = 3;

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> beastRoot;
    // The sidebar entry the beast flew to; none away from the map.
    engine::Handle<engine::GameObject> flightTarget;

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void ClosePopup();
    void Hide() override;

private:
    void UnparentAnimalAndSendToSidebar();
    engine::Routine Closing();
    bool closing_ = false;
};
