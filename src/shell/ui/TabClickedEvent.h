#pragma once

#include <string>

#include "engine/ui/UIEvent.h"

// Raised by a tab button with its object name.
class TabClickedEvent : public engine::UIEvent<std::string> {};
