#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "shell/popups/PopupBase.h"

// Tells returning players about the redesigned map; the shooters' line only once they are open.
class PopupGameUpdateMap : public PopupBase {
public:
    static void RegisterTemplate();

    engine::Handle<engine::GameObject> gems;

    PopupType popupType() const override { return PopupType::PopupGameUpdateMap; }
    void OnShow(const Parameters& params) override;
};

// The notice about the redesigned level screen; nothing opens it.
class PopupGameUpdateGameHUD : public PopupBase {
public:
    PopupType popupType() const override { return PopupType::PopupGameUpdateGameHUD; }
};
