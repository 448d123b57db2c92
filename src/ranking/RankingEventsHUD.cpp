/*
 * Drives the in-level counter. ShowForLevel picks between the rune race setup in Init and a plain
 * zeroed display. In a rune race the component listens to two global events while enabled: one
 * adds a collected rune's score, the other queues the onboarding popup, whose callback leads to
 * ShowCrown. From there a countdown in _timer and a description panel take turns, SpawnCrownInfo
 * starting the next countdown.
 */
#include "ranking/RankingEventsHUD.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/KHUD.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "ranking/RuneRace.h"
#include "ranking/RuneRaceCollector.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

bool IsRuneRace() {
    const auto& event = KPlayer::RankingEvent;
    return event && event->Type == KReType::MedalRace;
}

}  // namespace

engine::Image* RankingEventsHUD::CurrentCrownImage() const { return currentCrownImage.get(); }
engine::Text* RankingEventsHUD::ScoreText() const { return scoreText.get(); }

// An arena level counts before any event is looked at. Otherwise a carnival event must be active
// and still have ornaments on this level; a missing KMain or event gives false.
bool RankingEventsHUD::LevelHasItems() {
    if (KArenaData::arenaPlaying) return true;
    const KMain* main = KMain::Instance();
    const auto& event = KPlayer::RankingEvent;
    return main && event && event->IsActive() && event->Type == KReType::JewelCarnival &&
           event->AreOrnementsActiveForLevel(main->currentLevel.levelIndex);
}

void RankingEventsHUD::ShowForLevel() {
    const KMain* main = KMain::Instance();
    // The arena check comes first, so an arena level played during a rune race takes the plain
    // path below.
    if (!KArenaData::arenaPlaying && main && RuneRace::CanScoreOnLevel(main->currentLevel.levelIndex)) {
        Init();
        return;
    }
    if (engine::Text* score = scoreText.get()) score->SetText("0");
    gameObject().SetActive(LevelHasItems());
}

void RankingEventsHUD::Init() {
    if (IsRuneRace()) {
        // A master level still spawns and counts runes, without the counter.
        if (KMetaData::IsMasterLevel) {
            gameObject().SetActive(false);
            return;
        }
        _timer = 30;
        engine::SpritePtr* runes[] = {&rune1, &rune2, &rune3, &rune4};
        // Sprites already set are kept. The skin names count from 1, so rune1 takes \"Crown1\" and
        // rune4 takes \"Crown4\".
        for (int i = 0; i < 4; ++i)
            if (!*runes[i]) *runes[i] = RuneRace::GetFromSkin("Crown" + std::to_string(i + 1));
        // The crown stays hidden until ShowCrown, which runs once the onboarding calls back.
        if (auto* crown = currentCrownImage.get()) crown->gameObject().SetActive(false);
    } else if (auto* crown = currentCrownImage.get()) {
        crown->gameObject().SetActive(true);
        if (jewel) crown->SetSprite(jewel);
    }
    _score = 0;
    ShowScore();
    gameObject().SetActive(true);
    // Needed when the object was already active, since switching it on then brings no OnEnable. If
    // OnEnable has just subscribed, the check in Subscribe makes this a no-op.
    Subscribe();
}

void RankingEventsHUD::ShowScore() {
    if (engine::Text* score = scoreText.get()) score->SetText(std::to_string(_score));
}

void RankingEventsHUD::OnEnable() { Subscribe(); }
void RankingEventsHUD::OnDisable() { Unsubscribe(); }

void RankingEventsHUD::Subscribe() {
    // collected_ stands for both subscriptions, as they are added and removed together; a second
    // set would count each rune twice.
    if (!IsRuneRace() || collected_) return;
    collected_ = RuneRace::OnCollectableDestroyed.AddListener([this](const RuneRaceCollectableData& rune) {
        // A rune can also be destroyed without having been collected, and then it scores nothing.
        if (!rune.collected) return;
        _score += rune.score;
        ShowScore();
    });
    announced_ = RuneRaceCollector::OnCollectorInitialized.AddListener(
        [this](const RuneRaceCollectableData& rune) { StartCoroutine(AnnounceAtEndOfFrame(rune)); });
}

void RankingEventsHUD::Unsubscribe() {
    // The listeners hold a raw this pointer, so they must be gone before the component is.
    RuneRace::OnCollectableDestroyed.RemoveListener(collected_);
    RuneRaceCollector::OnCollectorInitialized.RemoveListener(announced_);
    collected_ = announced_ = 0;
}

// The rune is taken by value because the routine outlives the event call, and a reference could
// dangle after the first wait.
engine::Routine RankingEventsHUD::AnnounceAtEndOfFrame(RuneRaceCollectableData rune) {
    co_await engine::EndOfFrame();
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) co_return;
    engine::Handle<RankingEventsHUD> self = handle<RankingEventsHUD>();
    // The popup may call back after this HUD is destroyed; the handle then resolves to null and
    // nothing happens.
    std::function<void()> callback = [self] {
        if (auto* hud = self.get()) hud->ShowCrown();
    };
    engine::Handle<engine::GameObject> target =
        currentCrownImage.get() ? currentCrownImage->gameObject().handle() : engine::Handle<engine::GameObject>{};
    popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupRuneRaceLevelOnboarding,
                           {rune, callback, target});
}

// Maps a crown to its sprite one step up: Bronze is rune2, Silver rune3 and Gold rune4. Whatever
// else comes in gets rune1.
engine::SpritePtr RankingEventsHUD::CurrentCrownImg(RuneRaceCrownType crownType) const {
    switch (crownType) {
        case RuneRaceCrownType::Bronze: return rune2;
        case RuneRaceCrownType::Silver: return rune3;
        case RuneRaceCrownType::Gold: return rune4;
        default: return rune1;
    }
}

void RankingEventsHUD::ShowCrown() {
    const KReCore* event = KPlayer::RankingEvent.get();
    const int32_t rank = event ? event->GetCrown(KMetaData::CurrentLevel(), 4) : 1;
    if (auto* crown = currentCrownImage.get()) {
        crown->SetSprite(CurrentCrownImg(RuneRace::RankToCrown(rank)));
        crown->gameObject().SetActive(true);
    }
    // Two countdowns running at once would both subtract from _timer and bring the description too
    // early.
    StopCoroutine(info_);
    info_ = StartCoroutine(ShowRuneInfo());
}

// Counts _timer down frame by frame, then shows the description. The first wait is the 30 seconds
// set in Init, measured from ShowCrown because nothing else runs the timer down.
engine::Routine RankingEventsHUD::ShowRuneInfo() {
    while (true) {
        _timer -= engine::Time::deltaTime();
        if (_timer <= 0) break;
        co_await engine::NextFrame();
    }
    SpawnCrownInfo();
}

void RankingEventsHUD::RandomizeTimer() {
    _timer = static_cast<float>(InGameCollectableSpawnSystem::randomGenerator().Range(30, 40));
}

void RankingEventsHUD::SpawnCrownInfo() {
    if (!_infoPanel.get()) {
        KMain* main = KMain::Instance();
        KHUD* hud = KHUD::Instance();
        // The description's template name comes from KMain. If it is empty or not registered no
        // panel appears, but the next countdown still starts.
        const std::string name = main ? main->VizuvArOzudozLvlDescription : "";
        if (hud && !name.empty() && engine::Templates::Has(name)) {
            if (engine::GameObject* panel = engine::Templates::Instantiate(name, &hud->gameObject())) {
                if (auto* rect = panel->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
                _infoPanel = panel->handle();
                // The panel is removed after 4 seconds. Its handle is passed as a parameter, which
                // is copied into the coroutine's frame; a capture would die with the temporary
                // lambda at the first wait.
                engine::Routines::Start([](engine::Handle<engine::GameObject> p) -> engine::Routine {
                    co_await engine::WaitForSeconds(4);
                    if (auto* o = p.get()) engine::GameObject::Destroy(o);
                }(_infoPanel));
            }
        }
        RandomizeTimer();
        info_ = StartCoroutine(ShowRuneInfo());
        return;
    }
    RandomizeTimer();
}

void RankingEventsHUD::DestroyInfo() {
    if (auto* panel = _infoPanel.get()) engine::GameObject::Destroy(panel);
    _infoPanel = {};
}
