#pragma once

// How the game reaches a level and leaves it: the level scene, the result popups, the home screen
// where the ways out of a level arrive, and the level start popup that leads into the next.
void RegisterLevelScenes();
#include <cstdint>
#include <optional>
#include <string>

// The level scene for `level` (default: the current level), which then becomes the current
// level, or the home screen when no life is left. A level that cannot be played is never started nor made
// current: a screen names it and its file, with the way on to the player's next playable level.
void StartLevelScene(std::optional<int32_t> level = std::nullopt);
// Why the last level asked for could not start; empty once one did.
const std::string& LevelUnavailableReason();

// Seeds every random draw of the level about to start: the same seed gives the same level in
// `marble` and in `marble sim`, whatever ran before.
void SeedLevelRun(uint64_t seed);
// The popup manager lives for the whole run, above every scene; made once.
void EnsurePopupManager();
// The templates of the shell's widgets (counters, toggles, tooltips, bubbles, rewards, chests).
void RegisterWidgetTemplates();
