#pragma once

// The single-purpose widgets of the tutorial overlay.
#include "levelflow/tutorials/TutorialBoosterUI.h"
#include "levelflow/tutorials/TutorialChakraChargeUI.h"
#include "levelflow/tutorials/TutorialChakraUI.h"
#include "levelflow/tutorials/TutorialHoleUI.h"
#include "levelflow/tutorials/TutorialMineUI.h"
#include "levelflow/tutorials/TutorialPlayButtonUI.h"
#include "levelflow/tutorials/TutorialRainbowRushUI.h"
#include "levelflow/tutorials/TutorialRainbowUI.h"
#include "levelflow/tutorials/TutorialScoreUI.h"
#include "levelflow/tutorials/TutorialSecondShooterPlatform.h"
#include "levelflow/tutorials/TutorialVizozudStandUI.h"
