#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"

// One chest of the treasure overview, shown open (with its shine) or closed.
class TreasureChestItem : public engine::Component {
public:
    engine::Handle<engine::GameObject> open, closed, shine;
    engine::Handle<engine::Animator> animator;

    void OnEnable() override;
    void OpenChest();
    void CloseChest();

private:
    void Show(bool opened);
};
