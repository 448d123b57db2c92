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
#include "ranking/RankingLeaderboard.h"
#include "ranking/RuneRaceLevelViews.h"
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
    // The jewel carnival's leaderboard is the rune race's popup type; until the rune race brings
    // its own popup the general leaderboard stands in for it.
    const char* runeRaceBoard = "PopupRuneRaceLeaderboard";
    if (!engine::Templates::Has(runeRaceBoard))
        KPopupReLeaderboard::RegisterTemplate(runeRaceBoard, KSingletonePopupController::PopupType::PopupRuneRaceLeaderboard);
    PopupReJcDoubleBooster::RegisterTemplate();
    ReJcDoubleBoosterCard::RegisterTemplate();
    PopupRuneRaceLevelOnboarding::RegisterTemplate();
    RuneRaceLevelDescription::RegisterTemplate();
}
