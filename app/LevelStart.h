#pragma once

// How the game reaches a level until the start-up and home screens exist: the level scene, the
// result popups, and a screen that says so when no life is left.
void RegisterLevelScenes();
// The level scene for the current level, or the no-lives screen.
void StartLevelScene();
