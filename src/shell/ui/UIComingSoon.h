#pragma once

#include "engine/Component.h"

// Marks an element of a feature that is not available yet.
class UIComingSoon : public engine::Component {};
