/*
 * Switches a chest's open, closed and shine objects together, skipping those whose handles are
 * empty.
 */
#include "events/chests/TreasureChestItem.h"

#include "engine/GameObject.h"

void TreasureChestItem::OnEnable() {
    // Without an Animator on the object the handle keeps its former value, and Show copes with an
    // empty one.
    if (auto* a = gameObject().GetComponent<engine::Animator>()) animator = a->handle<engine::Animator>();
}

void TreasureChestItem::OpenChest() {
    Show(true);
}

void TreasureChestItem::CloseChest() {
    Show(false);
}

void TreasureChestItem::Show(bool opened) {
    // The idle animation would undo the look set here.
    if (auto* a = animator.get()) a->SetEnabled(false);
    if (auto* o = open.get()) o->SetActive(opened);
    if (auto* o = shine.get()) o->SetActive(opened);
    if (auto* o = closed.get()) o->SetActive(!opened);
}
