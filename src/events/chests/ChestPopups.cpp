/*
 * Registers the templates of the chest popups, along with those of the sticker popups, the garden
 * reward and the level-complete chest buttons, in one call. Each class keeps its own builder; this
 * is only the list that runs them, so a new popup of this group needs its include and a line here.
 */
#include "events/chests/ChestPopups.h"

#include "events/chests/KPopupCharmedChestFailed.h"
#include "events/chests/KPopupChestMap.h"
#include "events/chests/KPopupCharmedChestReward.h"
#include "events/chests/KPopupCharmedChestSplash.h"
#include "events/chests/KPopupStarCharmedChestSplashUserJourney.h"
#include "events/chests/KPopupStarChestFailed.h"
#include "events/chests/KPopupStarChestReward.h"
#include "events/chests/KPopupStarChestSplash.h"
#include "events/chests/KPopupTreasureChestUserJourney.h"
#include "events/chests/KPopupTreasureChestsSplash.h"
#include "events/chests/KPopupTresureChests.h"
#include "events/chests/KPopupTresureChestsReward.h"
#include "events/stickers/KPopupStickersCollecting.h"
#include "events/stickers/KPopupStickersHowToPlay.h"
#include "events/stickers/KPopupStickersOffer.h"
#include "events/stickers/KStickerHUD.h"
#include "events/chests/LevelCompleteChestButtons.h"
#include "garden/KPopupGardenReward.h"

// The calls run in turn with no handling of failures, so an exception from one would leave the
// ones after it unregistered.
void ChestPopups::RegisterTemplates() {
    KPopupCharmedChestSplash::RegisterTemplate();
    KPopupStarChestSplash::RegisterTemplate();
    KPopupCharmedChestFailed::RegisterTemplate();
    KPopupStarChestFailed::RegisterTemplate();
    KPopupCharmedChestReward::RegisterTemplate();
    KPopupStarChestReward::RegisterTemplate();
    KPopupStarCharmedChestSplashUserJourney::RegisterTemplate();
    KPopupStickersOffer::RegisterTemplate();
    KPopupStickersCollecting::RegisterTemplate();
    KPopupTreasureChestsSplash::RegisterTemplate();
    KPopupTresureChests::RegisterTemplates();
    KPopupTresureChestsReward::RegisterTemplate();
    KPopupTreasureChestUserJourney::RegisterTemplate();
    KPopupChestMap::RegisterTemplate();
    KPopupGardenReward::RegisterTemplate();
    // These are buttons for the level-complete screen and not popups, but they are registered in
    // the same pass.
    LevelCompleteChestButtons::RegisterTemplates();
    KPopupStickersHowToPlay::RegisterTemplate();
}
