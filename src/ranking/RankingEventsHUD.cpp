#include "ranking/RankingEventsHUD.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "gameplay/KMain.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"

bool RankingEventsHUD::LevelHasItems() {
    if (KArenaData::arenaPlaying) return true;
    const KMain* main = KMain::Instance();
    const auto& event = KPlayer::RankingEvent;
    return main && event && event->IsActive() && event->Type == KReType::JewelCarnival &&
           event->AreOrnementsActiveForLevel(main->currentLevel.levelIndex);
}

void RankingEventsHUD::ShowForLevel() {
    if (engine::Text* score = scoreText.get()) score->SetText("0");
    gameObject().SetActive(LevelHasItems());
}
