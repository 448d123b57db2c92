#pragma once

#include <string>

// Opens a quiet backdrop scene and plays one story dialogue over it, as the map, the garden or
// the arena would. `which` is the type's file word and the index, "start:1" or "garden:3".
// False (with a message on stderr) when `which` names no dialogue type.
bool StartDialogueShowcase(const std::string& which);
