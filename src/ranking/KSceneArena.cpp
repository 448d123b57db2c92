/*
 * Runs the arena map: it loads the stored arena record, dresses the pins and places or walks the
 * player's avatar to the next level. Create does this setup in a fixed order, since the chests and
 * the avatar need pins that are already set. Start then launches three routines that poll the
 * lives, the gold and the time left. Lives live in KArenaData and outlast the scene, while
 * arenaData is the scene's own copy and has to be written back after a change. The number of
 * beaten levels doubles as the index of the next pin, which assumes that levels are beaten in
 * order.
 */
#include "ranking/KSceneArena.h"

#include <algorithm>
#include <cstdio>

#include "analytics/KAnalyticsController.h"
#include "engine/Log.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "integrations/KSingletoneNotifications.h"
#include "map/scene/KPlayerAvatar.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArena.h"
#include "ranking/KArenaPins.h"
#include "ranking/KFogSlider.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"
#include "shop/AdPlacement.h"
#include "shop/AdsManager.h"
#include "shop/ShopManager.h"
#include "foundation/KGameSettings.h"

using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;
using State = KArena::ArenaState;

namespace {

void Click(const std::string& sound = "Click1") {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(sound, 1, 1);
}

void Wire(const engine::Handle<engine::Button>& handle, std::function<void()> action) {
    // An empty handle is skipped, so a scene layout that lacks one of the buttons still works.
    if (engine::Button* button = handle.get()) button->onClick.AddListener(std::move(action));
}

void Show(const engine::Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

std::string MinutesSeconds(int64_t seconds) {
    // Negative input reads as "00:00". Minutes do not roll over into hours: 3725 seconds give
    // "62:05".
    seconds = std::max<int64_t>(seconds, 0);
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

}  // namespace

void KSceneArena::Awake() {
    // The first scene alive keeps the place; a second one does not take it over.
    if (!instance.get()) instance = handle<KSceneArena>();
}

void KSceneArena::OnDestroy() {
    // The check keeps a scene that never held the place from clearing another's entry.
    if (instance.get() == this) instance = {};
    if (auto* notifications = KSingletoneNotifications::Instance()) notifications->arenaExit = true;
}

void KSceneArena::Create() {
    KArenaData::arenaPlaying = true;
    KMetaData::IsMasterLevel = false;
    KMain::isGamePaused.Clear();
    // Repeats the registration from Awake, so instance is also set when Create runs first.
    if (!instance.get()) instance = handle<KSceneArena>();
    auto* popups = KSingletonePopupController::Instance();
    // Open popups are hidden before the state switch below queues the intro or chest popups for
    // this visit.
    if (popups) popups->HideAllPopups();

    // Without a stored record arenaData keeps its defaults and hasArena_ is not set, which makes
    // ArenaTimerRoutine end at once.
    if (auto stored = KArenaData::GetArenaDataFromDevice()) {
        arenaData = *stored;
        hasArena_ = true;
    }
    // Has to come before the state switch and the avatar's placement: FirstArenaEnter reads the
    // chests of these pins and PinPosition reads their buttons.
    if (KArenaPins* p = pins.get()) p->SetPins(arenaData);

    const bool challenge = arenaData.IsMarbleChallenge();
    Wire(buyLivesButton, [] {
        if (auto* p = KSingletonePopupController::Instance()) p->ShowPopupNow(PopupType::PopupMoreLives);
        Click();
    });
    Wire(buyGoldButton, [] { ShopManager::OpenShop({std::string("ArenaMap")}, false, true, true); });
    Wire(settingsButton, [] {
        if (auto* p = KSingletonePopupController::Instance()) p->ShowPopupNow(PopupType::SettingsPopup);
        Click();
    });
    Wire(gotomapbutton, [] {
        Click();
        KSceneLoading::LoadScene("HomescreenScene");
    });
    Wire(arenaButton, [] {
        if (auto* p = KSingletonePopupController::Instance()) p->ShowPopupNow(PopupType::PopupArena);
        Click();
    });
    Wire(marbleChallengeButton, [] {
        if (auto* p = KSingletonePopupController::Instance()) p->ShowPopupNow(PopupType::PopupMarbleChallengeHowToPlay);
        Click();
    });
    // The parent group is switched, not the button alone. The two groups get opposite values, so
    // either the arena's or the marble challenge's is shown.
    if (engine::Button* b = arenaButton.get())
        if (GameObject* group = b->gameObject().parent()) group->SetActive(!challenge);
    if (engine::Button* b = marbleChallengeButton.get())
        if (GameObject* group = b->gameObject().parent()) group->SetActive(challenge);

    switch (KArena::GetArenaState(arenaData)) {
        case State::ACTIVEANDCOUNTING:
            if (engine::Animator* ground = groundAnimation.get(); ground && !challenge)
                ground->Play("VodeZatvorenikLoop", -1, 0);
            CheckArenaTC();
            break;
        case State::LOADEDFROMWEB:
            // The record is saved with the sign of its time turned before the intro popups are
            // queued, so the device already holds the new value when they appear.
            arenaData.time = -arenaData.time;
            KArenaData::SetArenaDataOnDevice(arenaData);
            FirstArenaEnter();
            break;
        case State::NOTACTIVE:
            // Entered after its end: the arena reads as lost.
            arenaData.start = engine::DateTime::MinValue;
            KArenaData::SetArenaDataOnDevice(arenaData);
            break;
        case State::WIN:
        case State::LOSS: break;
    }

    if (KFogSlider* fog = fogSlider.get()) {
        // Fog belongs to the special arena alone; in other arenas its object is switched off.
        fog->gameObject().SetActive(IsSpecialArena());
        fog->SetPostion();
    }
    // The avatar has to be found before SetPlayerToCurrentLevel, which without it places the box
    // on the pin and skips the walk.
    if (GameObject* box = playerBox.get())
        if (auto* avatar = box->GetComponent<KPlayerAvatar>()) playerAvatar = avatar->handle<KPlayerAvatar>();
    SetPlayerToCurrentLevel();
}

bool KSceneArena::IsSpecialArena() const {
    // The road must reach the last gate position. If that were 24, an arena with 24 levels would
    // count and one with 23 would not.
    return !arenaData.IsMarbleChallenge() &&
           static_cast<int32_t>(arenaData.arenaLevels.size()) >= KGameSettings::specialArenaGatePositions.back();
}

void KSceneArena::Start() {
    // The routines read what Create has set up. The timer in particular checks hasArena_ once at
    // its start, so the record has to be loaded by then.
    StartCoroutine(LivesAndGoldRoutine());
    StartCoroutine(LivesCheckRoutine());
    StartCoroutine(ArenaTimerRoutine());
    // SnapTo multiplies by the same 1.85, so the two values have to change together.
    if (GameObject* background = arenaBckg.get()) background->transform().SetLocalScale({1.85f, 1.85f, 1});
    if (engine::ScrollRect* scroll = scrollRect.get())
        scroll->SetHorizontalNormalizedPosition(std::clamp(scroll->horizontalNormalizedPosition(), 0.f, 1.f));
    EnableAdsButtons();
}

int32_t KSceneArena::levelsCompleted() const {
    // A score of 0 means not beaten. Callers use the count as an index: with 3 levels beaten, pin
    // 2 is the last beaten one and pin 3 is next.
    return static_cast<int32_t>(std::count_if(arenaData.arenaLevels.begin(), arenaData.arenaLevels.end(),
                                              [](const KArenaData::KArenaLevel& level) { return level.score > 0; }));
}

int32_t KSceneArena::GetNumberOfOpenedTreasureChests() const {
    return static_cast<int32_t>(std::count_if(
        arenaData.arenaLevels.begin(), arenaData.arenaLevels.end(), [](const KArenaData::KArenaLevel& level) {
            // A chest counts as opened when its level is beaten and its reward items are gone.
            // CheckArenaTC looks for the opposite, a chest that still has them.
            return level.score >= 1 && level.treasureChest && !level.treasureChest->rewardItems;
        }));
}

void KSceneArena::SnapTo(float x, bool /*animation*/) {
    engine::RectTransform* rect = backgroundRect.get();
    if (!rect) return;
    engine::Vector2 at = rect->anchoredPosition();
    // The background moves against the pin and by its scaled distance: a pin at x = 100 puts it at
    // -185. The height stays as it was.
    at.x = -1.85f * x;
    rect->SetAnchoredPosition(at);
}

void KSceneArena::FirstArenaEnter() {
    listOfTCInMap.clear();
    // Takes over the chests that SetPins has just made, so that they can be hidden while the intro
    // is pending.
    if (KArenaPins* p = pins.get()) listOfTCInMap = p->currentChests;
    for (const auto& chest : listOfTCInMap) Show(chest, false);
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    if (arenaData.IsMarbleChallenge()) {
        popups->ShowPopupLater(PopupType::PopupMarbleChallengeIntro);
        popups->ShowPopupLater(PopupType::PopupMarbleChallengeHowToPlay);
    } else {
        popups->ShowPopupLater(PopupType::PopupArenaIntro);
    }
}

void KSceneArena::CheckArenaTC() {
    auto* popups = KSingletonePopupController::Instance();
    for (size_t i = 0; i < arenaData.arenaLevels.size(); ++i) {
        const KArenaData::KArenaLevel& level = arenaData.arenaLevels[i];
        // Passes over levels that are not beaten, have no chest or whose chest is already empty.
        if (level.score < 1 || !level.treasureChest || !level.treasureChest->rewardItems) continue;
        if (!popups) return;
        // A gold chest outside the marble challenge leads to the outro. Any other chest opens the
        // chest popup, which gets the level's index to know whose chest it is.
        if (level.treasureChest->tcType == KArenaData::TCTtype::GOLD && !arenaData.IsMarbleChallenge())
            popups->ShowPopupLater(PopupType::PopupArenaOutro);
        else
            popups->ShowPopupLater(PopupType::PopupArenaChest, {static_cast<int32_t>(i)});
        // One chest per call: the first waiting one in level order is queued, and further ones are
        // left for a later check.
        return;
    }
}

GameObject* KSceneArena::Pin(int32_t index) const {
    KArenaPins* p = pins.get();
    // An index past the last pin gives null, which happens when the completed count is used after
    // the whole road is beaten.
    if (!p || index < 0 || static_cast<size_t>(index) >= p->buttons.size()) return nullptr;
    ArenaButton* button = p->buttons[static_cast<size_t>(index)].get();
    return button ? &button->gameObject() : nullptr;
}

// Where a pin's level button stands on the background.
engine::Vector2 KSceneArena::PinPosition(int32_t index) const {
    KArenaPins* p = pins.get();
    // A missing pin, button or rectangle gives the origin and no error, so a caller that must tell
    // the two apart has to check the index itself.
    if (!p || index < 0 || static_cast<size_t>(index) >= p->buttons.size()) return {};
    ArenaButton* button = p->buttons[static_cast<size_t>(index)].get();
    KMapButton* level = button ? button->levelButton.get() : nullptr;
    auto* rect = level ? level->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->anchoredPosition() : engine::Vector2{};
}

void KSceneArena::PutPlayerOn(int32_t index) {
    GameObject* box = playerBox.get();
    auto* rect = box ? box->GetComponent<engine::RectTransform>() : nullptr;
    // Uses the pin's position without avatarOffset, which is added to the target of a walk.
    if (rect) rect->SetAnchoredPosition(PinPosition(index));
}

void KSceneArena::SetPlayerToCurrentLevel() {
    const int32_t completed = levelsCompleted();
    const auto levels = static_cast<int32_t>(arenaData.arenaLevels.size());
    KPlayerAvatar* avatar = playerAvatar.get();
    // The walk needs a beaten pin to start from, a next pin to reach and an avatar. With 3 of 10
    // levels beaten it goes from pin 2 to pin 3.
    if (completed > 0 && KArenaData::arenaLevelJustPassed && completed < levels && avatar) {
        SnapTo(PinPosition(completed - 1).x);
        // The box has to stand on the old pin before startPositon is read from it below, or the
        // walk would start from wherever the box was.
        PutPlayerOn(completed - 1);
        const engine::Vector2 end = PinPosition(completed) + avatarOffset;
        avatar->endPosition = {end.x, end.y, 0};
        avatar->startPositon = avatar->gameObject().transform().localPosition();
        avatar->startObject = avatar->gameObject().handle();
        if (GameObject* pin = Pin(completed)) {
            avatar->endObject = pin->handle();
            currentLevelButton = pin->handle();
        }
        avatar->startDelayTime = 0;
        avatar->MoveLiora();
    } else if (levels > 0) {
        // With the whole road beaten there is no next pin, so the player stays on the last one: 10
        // of 10 gives index 9.
        const int32_t at = std::min(completed, levels - 1);
        if (GameObject* pin = Pin(at)) currentLevelButton = pin->handle();
        PutPlayerOn(at);
        SnapTo(PinPosition(at).x);
    }
    // Cleared on both paths, so the walk plays once for a passed level and not again on the next
    // entry.
    KArenaData::arenaLevelJustPassed = false;
}

void KSceneArena::CheckTimeOfLives() {
    // While unlimited lives run, the method ends inside this branch: the number and the buy button
    // are hidden and no lives are refilled.
    if (KArenaData::ArenaInfinityLivesPlayON()) {
        if (engine::Button* b = buyLivesButton.get()) b->gameObject().SetActive(false);
        SetText(livesTime, KArenaData::InfinityLivesArenaTimeLeftString());
        if (engine::Text* n = livesNumber.get()) n->gameObject().SetActive(false);
        Show(livesInfinity, true);
        if (engine::Image* mask = livesMask.get()) mask->SetFillAmount(1);
        return;
    }
    // Undoes what the unlimited branch has switched, for the pass after it runs out.
    if (engine::Text* n = livesNumber.get()) n->gameObject().SetActive(true);
    Show(livesInfinity, false);
    if (engine::Image* mask = livesMask.get())
        mask->SetFillAmount(static_cast<float>(KArenaData::arenaLives()) / KArenaData::kMaxLives);

    const engine::DateTime now = TimeProvider::Current().Now();
    double elapsed = (now - KArenaData::last5ArenaLivesTime()).TotalSeconds();
    // Gives back the lives earned since the stored time, including time away from the scene. After
    // 2.5 refill periods it adds two lives and moves the stored time on by two periods, so the
    // remaining half still counts towards the next. It stops at kMaxLives.
    while (elapsed > KArenaData::kSecondsPerLife && KArenaData::arenaLives() < KArenaData::kMaxLives) {
        KArenaData::last5ArenaLivesTime(KArenaData::last5ArenaLivesTime().AddSeconds(KArenaData::kSecondsPerLife));
        KArenaData::AddArenaLives(1);
        elapsed -= KArenaData::kSecondsPerLife;
    }
    if (KArenaData::arenaLives() < KArenaData::kMaxLives) {
        SetText(livesTime, MinutesSeconds(KArenaData::kSecondsPerLife - static_cast<int64_t>(elapsed)));
    } else {
        SetText(livesTime, KLocalization::Get("lives_full"));
        Show(freeLifeAdButton, false);
    }
    // Buying is offered when no life is left.
    if (engine::Button* b = buyLivesButton.get()) b->gameObject().SetActive(KArenaData::arenaLives() == 0);
}

void KSceneArena::RefreshLivesAndGold() {
    SetText(livesNumber, std::to_string(KArenaData::arenaLives()));
    SetText(goldCount, std::to_string(KPlayer::GetPlayerGold(true)));
}

engine::Routine KSceneArena::LivesAndGoldRoutine() {
    for (;;) {
        RefreshLivesAndGold();
        // Polls because lives and gold also change outside this scene's methods, for example in
        // the shop.
        co_await engine::WaitForSeconds(0.2f);
    }
}

engine::Routine KSceneArena::LivesCheckRoutine() {
    for (;;) {
        CheckTimeOfLives();
        co_await engine::WaitForSeconds(1.0f);
    }
}

engine::Routine KSceneArena::ArenaTimerRoutine() {
    // A scene without a created arena has no record to count down.
    if (!hasArena_) co_return;
    // The end is copied once, so a later change to arenaData.end does not move the running
    // countdown.
    const engine::DateTime end = arenaData.end;
    for (;;) {
        const engine::TimeSpan left = end - TimeProvider::Current().Now();
        if (left <= engine::TimeSpan()) {
            const std::string zero = TimeConverter::GetFormattedTime(engine::TimeSpan(), false);
            // Both labels are written without asking which kind of arena this is; SetText skips
            // one that is missing.
            SetText(arenaTimer, zero);
            SetText(challengeTimer, zero);
            // The arena reads as lost from now on; the scene stays open.
            arenaData.start = engine::DateTime::MinValue;
            // Saved so that the device's record agrees with the scene's copy after the time has
            // run out.
            KArenaData::SetArenaDataOnDevice(arenaData);
            co_return;
        }
        const std::string text = TimeConverter::GetFormattedTime(left, false);
        SetText(arenaTimer, text);
        SetText(challengeTimer, text);
        co_await engine::WaitForSeconds(0.2f);
    }
}

void KSceneArena::EnableAdsButtons() {
    const AdsManager* ads = AdsManager::Instance();
    // The life button needs a ready ad and at most 4 lives; the gold button needs a ready ad and
    // more than 2 level scores.
    const bool life = ads && ads->IsAdReady<ArenaRefillAd>(true) && KArenaData::arenaLives() <= 4;
    const bool gold = ads && ads->IsAdReady<DailyGoldAd>(true) && KPlayer::GetLevelScoresCount() > 2;
    engine::Animator* hud = hudAnimators.empty() ? nullptr : hudAnimators.front().get();
    auto update = [hud](const engine::Handle<GameObject>& handle, bool shown, const char* state, int layer) {
        GameObject* button = handle.get();
        if (!button) return;
        const bool wasShown = button->activeSelf();
        button->SetActive(shown);
        // The animation plays on the change from hidden to shown, so refreshing a visible button
        // does not restart it. Each button has its own layer in the shared animator.
        if (shown && !wasShown && hud) hud->Play(state, layer, 0);
    };
    update(freeLifeAdButton, life, "FreeLivesHudAnimation", 2);
    update(freeGoldAdButton, gold, "FreeGoldHudAnimation", 1);
}

void KSceneArena::PlayFreeAd(const std::string& type) {
    if (type == "gold") {
        ShopManager::OpenShop({std::string("ArenaFreeGold")}, false, true, true);
        return;
    }
    // Any type other than "gold" and "life" is ignored.
    if (type != "life") return;
    const int32_t lives = KArenaData::arenaLives();
    // With no life left the popup is shown in place of the ad.
    if (lives == 0) {
        if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupNow(PopupType::PopupMoreLives);
        return;
    }
    if (lives >= KArenaData::kMaxLives) return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // The ad may outlast the scene, so the callback holds a handle. The life is added even if the
    // scene is gone; the button refresh alone needs it.
    ads->CheckAndPlayAd<ArenaRefillAd>(
        [self = handle<KSceneArena>()] {
            KPlayerPrefs::SetArenaRefillWatchedCount(1);
            if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
            if (auto* hub = KAnalyticsController::Instance()) hub->EvAdWatched("ArenaLife", 0, "SceneArenaArenaLife");
            KArenaData::AddArenaLives(1);
            if (KSceneArena* scene = self.get()) scene->EnableAdsButtons();
        },
        true, "arenaRefill");
}

void KSceneArena::SetSpecialArenaPin(bool unlock) {
    const int32_t stage = KPlayer::SpecialArenaState();
    // The stage indexes the gates, so 0, 1 and 2 are usable and from 3 on there is no gate left to
    // handle.
    if (stage >= 3) return;
    const auto& gates = KGameSettings::specialArenaGatePositions;
    KArenaPins* p = pins.get();
    if (!p) return;
    auto at = [p](int32_t position) -> ArenaButton* {
        if (position < 0 || static_cast<size_t>(position) >= p->buttons.size()) return nullptr;
        return p->buttons[static_cast<size_t>(position)].get();
    };
    if (unlock) {
        // Unlocking expects the stage to have moved on already: at stage 1 it opens the pin at
        // gates[0]. Stage 0 has no gate behind it.
        if (stage >= 1)
            if (ArenaButton* b = at(gates[static_cast<size_t>(stage - 1)])) b->SetInteractable(true);
        return;
    }
    const int32_t gate = gates[static_cast<size_t>(stage)];
    // The pin is locked when it is the next to play. With a gate at 8, the 8 beaten levels are
    // pins 0 to 7 and pin 8 is blocked.
    if (levelsCompleted() == gate && gate <= 24)
        if (ArenaButton* b = at(gate)) b->SetInteractable(false);
}

void KSceneArena::SpecialArenaLioraJump() {
    if (KPlayer::SpecialArenaState() >= 3) return;
    const int32_t completed = levelsCompleted();
    KPlayerAvatar* avatar = playerAvatar.get();
    if (completed < 1 || !avatar) return;
    SnapTo(PinPosition(completed - 1).x);
    // As in SetPlayerToCurrentLevel, the box is placed on the last beaten pin first, because the
    // jump's start is read from its position.
    PutPlayerOn(completed - 1);
    // The jump ends at its own offset from the pin, not at avatarOffset as the ordinary walk does.
    const engine::Vector2 end = PinPosition(completed) + engine::Vector2{-4, 115};
    avatar->endPosition = {end.x, end.y, 0};
    avatar->startPositon = avatar->gameObject().transform().localPosition();
    if (GameObject* pin = Pin(completed)) {
        avatar->endObject = pin->handle();
        currentLevelButton = pin->handle();
    }
    avatar->MoveLiora();
    // The unlocked chest opens the next stretch of the road.
    if (KFogSlider* fog = fogSlider.get(); fog && fog->gameObject().activeInHierarchy()) fog->MoveFog();
}
