#pragma once

#include "engine/GameObject.h"

// The level HUD's view, made in code: a canvas whose short side is 720 units, its parts anchored
// to the screen's edges as HUDLayout places them for the screen's orientation (the pictures are
// MarbleArt's HUD icons). KHUD, Booster and LevelProgressBar find their parts by these names:
//
//   InGame/TopBar/{Level/Number, Stars/{Fill, Slot1..3, Star1..3}, Score, TimeBar/Fill,
//                  Goal/{Icon, Text}, Settings, EventHowTo}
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
