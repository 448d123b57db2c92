/*
 * Copies position, z rotation and scale onto the object's transform, skipping those whose flag is
 * off.
 */
#include "ranking/RectChange.h"

#include "engine/GameObject.h"

void RectChange::Apply() {
    auto& transform = gameObject().transform();
    if (changePos) transform.SetLocalPosition(localPos);
    if (changeRot) transform.SetLocalRotation(localRot.z);
    if (changeScale) transform.SetLocalScale(localScale);
}
