#pragma once

#include "engine/Component.h"

// The base of the scene-root components: what marks an object as the root of its scene.
class KScene : public engine::Component {};
