/*
 * Gathers the template registration of the ranking popups, rows and cards into one call. Register
 * has to run before any of these templates is instantiated by name, and a class added to the set
 * needs its own line in it.
 */
#include "ranking/RankingPopupTemplates.h"

#include "engine/Templates.h"
#include "liveops/KDPRewardItem.h"
#include "ranking/KLeaderboardPLayerItemJC.h"
#include "ranking/KPopupReDone.h"
#include "ranking/KPopupReLeaderboard.h"
#include "ranking/KPopupReLeaderboardLoading.h"
#include "ranking/KPopupReHowTo.h"
#include "ranking/KPopupReMoreLevels.h"
#include "ranking/KPopupReNotice.h"
#include "ranking/KPopupReQualify.h"
#include "ranking/KPopupReReward.h"
#include "ranking/KPopupReStart.h"
#include "ranking/KReLeagueViews.h"
#include "ranking/PopupReJcDoubleBooster.h"
#include "ranking/PopupRuneRaceInitial.h"
#include "ranking/PopupRuneRaceLeaderboard.h"
#include "ranking/PopupRuneRaceTutorial.h"
#include "ranking/RankingLeaderboard.h"
#include "ranking/ReJcDoubleBoosterCard.h"

void RankingPopupTemplates::Register() {
    KDPRewardItem::RegisterTemplate();
    KLeaderboardPLayerItemJC::RegisterTemplate();
    KPopupReStart::RegisterTemplate();
    KPopupReQualify::RegisterTemplate();
    KPopupReNotice::RegisterTemplate();
    KPopupReMoreLevels::RegisterTemplate();
    KPopupReHowTo::RegisterTemplate();
    KPopupReLeague::RegisterTemplate();
    KPopupReDone::RegisterTemplate();
    KPopupReReward::RegisterTemplate();
    KPopupReLeaderboardLoading::RegisterTemplate();
    KPopupReLeaderboard::RegisterTemplate();
    RankingLeaderboard::RegisterTemplate();
    // The rune race's own popups; its leaderboard is the jewel carnival's too.
    PopupRuneRaceInitial::RegisterTemplate();
    PopupRuneRaceTutorial::RegisterTemplate();
    PopupRuneRaceLeaderboard::RegisterTemplate();
    PopupReJcDoubleBooster::RegisterTemplate();
    // ReJCdoubleBoosterCardSkinController makes its card from whatever template name the skin
    // gives, so a skin that names this card relies on this registration.
    ReJcDoubleBoosterCard::RegisterTemplate();
}
