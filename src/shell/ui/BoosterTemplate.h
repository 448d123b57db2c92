#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The picture and the text of one booster entry in a layout.
class BoosterTemplate : public engine::Component {
public:
    engine::Handle<engine::Image> boosterImg;
    engine::Handle<engine::Text> boosterText;
};
