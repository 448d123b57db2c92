/*
 * Overwrites an object's local placement, so it takes its parent's position, turn and scale.
 */
#include "shell/popups/KTransformExtensions.h"

void KTransformExtensions::SetTransformToLocalSpaceIdentity(engine::GameObject& object) {
    engine::Transform& t = object.transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(0);
    t.SetLocalScale({1, 1, 1});
}
