#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/RectTransform.h"

// Trims an image from the right, as a share of its parent's width (progress bars whose picture
// must not be squeezed).
class KCustomImageFill : public engine::Component {
public:
    // 1: the parent's full width; 0: nothing. Without a parent nothing changes.
    void fillAmmount(float value);

private:
    engine::Handle<engine::RectTransform> _thisTransform;
    engine::Handle<engine::RectTransform> _parentTransform;
};
