#pragma once

#include "engine/GameObject.h"

// The level HUD's view, made in code: a canvas scaled from 720 x 1280 whose parts are anchored to
// the screen's edges, so it reads the same in portrait and in landscape. KHUD, Booster and
// LevelProgressBar find their parts by these names:
//
//   InGame/TopBar/{LevelNumber, Stars/{Fill, Star1..3}, Score, TimeBar/Fill, Goal/{Icon, Text},
//                  Settings, EventHowTo}
//   InGame/Boosters/{BoosterBlue, BoosterGreen, BoosterRed}
//       each: Icon, Lock, Indicators/{Amount/Text, Add, Free}, Cancel, Glow, GlowBlast
//   InGame/PreLevelBooster/Cancel, InGame/ChakraLocation, InGame/GoalBar, InGame/Debug/{PassLevel, FailLevel}
class KHUDView {
public:
    // The templates "HUD" (the canvas with KHUD and the goal bar), "ScoreLabel" and "ThunderBall".
    static void RegisterTemplates();
    // Builds the view under `root` and makes it a canvas.
    static void Build(engine::GameObject& root);
};
