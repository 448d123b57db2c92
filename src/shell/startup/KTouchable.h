#pragma once

#include "engine/ui/Text.h"

// A text element used only as an area that receives touches.
class KTouchable : public engine::Text {};
