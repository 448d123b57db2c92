/*
 * Shows the arena's entry and ticks its remaining time. Start takes one copy of the stored record
 * and runs Countdown on it; SetMapEnd reaches the button through the open map and changes the end
 * in that copy, not in storage.
 */
#include "ranking/KArenaButton.h"

#include "engine/ui/RectTransform.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "ranking/KArena.h"

void KArenaButton::Start() {
    arenaData = KArenaData::GetArenaDataFromDevice();
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    // WIN and LOSS pass as well, so an arena whose end has gone by is hidden by the countdown's
    // first pass instead.
    if (KArena::GetArenaState(arenaData) != KArena::ArenaState::NOTACTIVE &&
        KPlayer::GetLevelScoresCount() >= KArena::GetArenaMinLevel()) {
        countdown_ = StartCoroutine(Countdown());
        return;
    }
    gameObject().SetActive(false);
}

void KArenaButton::SetEnd(engine::DateTime end) {
    if (arenaData) arenaData->end = end;
}

void KArenaButton::SetMapEnd(engine::DateTime end) {
    KSceneMap* map = KSceneMap::instance.get();
    if (!map) return;
    map->endTime = end;
    engine::Button* button = map->ArenaButton.get();
    engine::GameObject* icon = button ? button->gameObject().parent() : nullptr;
    if (auto* entry = icon ? icon->GetComponent<KArenaButton>() : nullptr) entry->SetEnd(end);
}

engine::Routine KArenaButton::Countdown() {
    for (;;) {
        // The end is read anew on each pass, so a value from SetEnd shows at the next refresh.
        const engine::DateTime end = arenaData ? arenaData->end : engine::DateTime::MinValue;
        const engine::TimeSpan left = end - TimeProvider::Current().Now();
        if (left <= engine::TimeSpan()) {
            gameObject().SetActive(false);
            co_return;
        }
        if (engine::Text* text = timeText.get()) text->SetText(TimeConverter::ToTimerString(left));
        co_await engine::WaitForSeconds(kRefreshSeconds);
    }
}
