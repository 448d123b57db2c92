#pragma once

#include <optional>

// Opens the colour-sort scene the way a host would: `level` loads that level file, none plays
// the default level with no host at all. False when the level file cannot be played.
bool StartColorSort(std::optional<int> level);
