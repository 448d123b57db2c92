#pragma once

#include "engine/Component.h"

// Marks the object of a tribe-joining quest's view; it carries no state of its own.
class TribesQuestData : public engine::Component {};
