/*
 * Moves the heroine from one pin to the next, on the map or in the arena, and opens what follows
 * her arrival. MoveLiora starts a routine that waits, brings the view into place, gives the end
 * points to the lerper and plays the jump clip. From there the clip's events take over: one starts
 * the flight, one announces the landing to the particles and one reports the arrival to the
 * avatar. The start and end objects and positions have to be set before MoveLiora is called. The
 * active scene's name decides which avatar receives the events.
 */
#include "map/scene/KPlayerAvatar.h"

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Scene.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KSingletoneAudioController.h"
#include "garden/GardenUnlocker.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/UserJourneyConfig.h"
#include "map/hud/KMapButton.h"
#include "map/scene/KAnimationClipRandomizer.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "ranking/KArenaPins.h"
#include "ranking/KSceneArena.h"
#include "shell/popups/KSingletonePopupController.h"

using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;

namespace {

KPlayerAvatar* MapAvatar() {
    KSceneMap* map = KSceneMap::instance.get();
    GameObject* box = map ? map->playerBox.get() : nullptr;
    return box ? box->GetComponent<KPlayerAvatar>() : nullptr;
}

KPlayerAvatar* ArenaAvatar() {
    KSceneArena* arena = KSceneArena::instance.get();
    GameObject* box = arena ? arena->playerBox.get() : nullptr;
    return box ? box->GetComponent<KPlayerAvatar>() : nullptr;
}

bool InArena() { return engine::SceneManager::ActiveSceneName() == "SceneArena"; }

// An address can be used again once its object is gone, so Refresh also checks the stored handle
// before it trusts a key.
uint64_t KeyOf(const GameObject* object) { return reinterpret_cast<uintptr_t>(object); }

}  // namespace

// ---- KPlayerAvatar -------------------------------------------------------------------------

void KPlayerAvatar::Awake() {
    // The pin's anchor may still be scrolling into place when the flight starts.
    if (KItemLerper* l = Lerper()) l->endIsMoving = true;
}

// Looks the component up on first use and keeps the handle; the result is null if the box has no
// lerper.
KItemLerper* KPlayerAvatar::Lerper() {
    if (!lerper.get())
        if (auto* own = gameObject().GetComponent<KItemLerper>()) lerper = own->handle<KItemLerper>();
    return lerper.get();
}

// Stopping the earlier run first keeps two moves from overlapping; a repeated call starts the
// delay over.
void KPlayerAvatar::MoveLiora() {
    StopCoroutine(moveRoutine_);
    moveRoutine_ = StartCoroutine(MoveRoutine());
}

engine::Routine KPlayerAvatar::MoveRoutine() {
    // Has to be true before SnapToLioraArena starts, as its loop ends as soon as this is false.
    // The arena arrival clears it.
    lioraJumping = true;
    if (startDelayTime > 0) co_await engine::WaitForSeconds(startDelayTime);

    const std::string scene = engine::SceneManager::ActiveSceneName();
    if (scene == KSceneMap::kSceneName) {
        if (KSceneMap* map = KSceneMap::instance.get())
            if (GameObject* anchor = map->currentLevel.get())
                if (auto* rect = anchor->GetComponent<engine::RectTransform>()) {
                    const engine::Vector2 at = rect->anchoredPosition();
                    map->SnapTo(at.x, at.y, true, 0);
                }
    } else if (InArena()) {
        while (KSceneArena::instance.get() && KSceneArena::instance->waitForClaimReward) co_await engine::NextFrame();
        // A follow loop left from an earlier jump would otherwise keep snapping the view beside
        // the new one.
        StopCoroutine(snapRoutine_);
        snapRoutine_ = StartCoroutine(SnapToLioraArena());
    }

    // Squared lengths are compared, so 1e-10 stands for an offset of 0.00001: a box that is 0.001
    // off gives 1e-6 and skips the jump.
    const engine::Vector3 d = gameObject().transform().localPosition() - startPositon;
    if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) {
        // Something moved the box meanwhile: no jump, but the arrival still has to close the
        // move's blocker and open the next level, or the map stays covered.
        if (InArena())
            WaitForAvatarAnimationArena();
        else
            WaitForAvatarAnimation();
        co_return;
    }
    // This only prepares the flight, which begins when the clip fires LerpToNextPin, so the values
    // have to be in place before Play.
    if (KItemLerper* l = Lerper()) {
        l->startPosition = startObject;
        l->endPosition = endObject;
        l->_time = translationTime;
    }
    if (KSceneMap::secondGardenTutorialOver) {
        if (KSceneMap* map = KSceneMap::instance.get()) map->SetSnapToAvatar();
        KSceneMap::secondGardenTutorialOver = false;
    }
    if (engine::Animator* animator = lioraAnimator.get()) animator->Play(kJumpState, -1, 0);
    // A target further left, such as from x 300 to x 120, mirrors the figure through a negative x
    // scale.
    if (startPositon.x > endPosition.x)
        if (GameObject* root = lioraRoot.get()) root->transform().SetLocalScale({-10, 10, 1});
}

void KPlayerAvatar::WaitForAvatarAnimation() {
    KSceneMap* map = KSceneMap::instance.get();
    auto* popups = KSingletonePopupController::Instance();
    // The blocker stays up if the map has firstTime15Stars set; without a map it is closed.
    if (popups && !(map && map->firstTime15Stars)) popups->HidePopup();
    KFlags::playMovingPlayerAnimation = false;

    const int32_t scored = KPlayer::GetLevelScoresCount();
    // The next level is one past the scored ones, capped at the last: of 40 levels, 12 scored
    // gives 13 and 40 scored gives 40.
    const int32_t level = scored == KMetaData::GetNumberOfAllLevels() ? scored : scored + 1;
    KMetaData::CurrentLevel(level);

    // The question mark opening goes before the rating popup, and each request is cleared once
    // served. With neither set, the arrival opens nothing.
    if (skipOpenPopup) {
        if (KSceneMap::questionMarkMapOpening) {
            if (popups) popups->ShowPopupOver(PopupType::PopupBlocker);
            if (map) map->PlayVaduFly();
            if (popups) popups->ShowPopupLater(PopupType::PopupVaduNotification, {std::string("Notification"), true});
            const UserJourneyConfig* journey = UserJourneyConfig::Instance();
            // The unlock indices are one below the level number, so an index of 19 matches level
            // 20. On a garden or quest level the start popup is left out.
            const bool gardenLevel = level == GardenUnlocker::GardenUnlockLevelIndex() + 1;
            const bool questLevel = journey && level == journey->QuestLevelUnlockIndex() + 1;
            if (popups && !gardenLevel && !questLevel) popups->ShowPopupLater(PopupType::PopupLevelPlay, {level}, true);
            KSceneMap::questionMarkMapOpening = false;
        } else if (KSceneMap::showRatePopup) {
            if (popups) popups->ShowPopupLater(PopupType::PopupRate, {}, true);
            KSceneMap::showRatePopup = false;
        }
        skipOpenPopup = false;
    } else if (popups) {
        popups->ShowPopupLater(PopupType::PopupLevelPlay, {level}, true);
    }
    KSceneMap::playGardenAvailableAnimation = false;
}

// The arena and the box are looked up anew each frame, so the loop carries on without snapping if
// either is missing.
engine::Routine KPlayerAvatar::SnapToLioraArena() {
    while (lioraJumping) {
        KSceneArena* arena = KSceneArena::instance.get();
        auto* rect = gameObject().GetComponent<engine::RectTransform>();
        if (arena && rect) arena->SnapTo(rect->anchoredPosition().x, true);
        co_await engine::NextFrame();
    }
}

void KPlayerAvatar::WaitForAvatarAnimationArena() {
    // Cleared before the data check, so the follow loop ends even when no arena data is stored.
    lioraJumping = false;
    const std::optional<KArenaData> data = KArenaData::GetArenaDataFromDevice();
    if (!data) return;
    for (size_t i = 0; i < data->arenaLevels.size(); ++i) {
        // The first entry scored below 1 is taken. The entry at position 2 sets arenaLevelIndex to
        // 2 and passes 3 to LoadLevel, while the level number comes from the entry itself. If all
        // are scored, nothing is loaded.
        if (data->arenaLevels[i].score >= 1) continue;
        KArenaData::arenaLevelNumber = data->arenaLevels[i].levelIndex;
        KArenaData::arenaLevelIndex = static_cast<int32_t>(i);
        KArenaPins::LoadLevel(KArenaData::arenaLevelNumber, static_cast<int32_t>(i) + 1);
        return;
    }
}

// ---- KLioraMapAnimationEvents ----------------------------------------------------------------

void KLioraMapAnimationEvents::Awake() {
    using engine::AnimationEvents;
    // These strings are the names the clip's events are matched by, so a change in spelling here
    // has to be made in the clip too.
    AnimationEvents::Register(*this, "LerpToNextPin", [this] { LerpToNextPin(); });
    AnimationEvents::Register(*this, "LioraLanded", [this] { LioraLanded(); });
    AnimationEvents::Register(*this, "WaitForavatarAnimation", [this] { WaitForavatarAnimation(); });
    AnimationEvents::Register(*this, "Refresh", [this] { Refresh(); });
    AnimationEvents::Register(*this, "PlaySound", AnimationEvents::Handler([this](const engine::AnimationEvent& e) {
                                  PlaySound(e);
                              }));
}

void KLioraMapAnimationEvents::LerpToNextPin() {
    if (KPlayerAvatar* avatar = InArena() ? ArenaAvatar() : MapAvatar())
        if (KItemLerper* l = avatar->Lerper()) l->ItemLerp();
}

void KLioraMapAnimationEvents::PlaySound(const engine::AnimationEvent& event) {
    if (event.stringParameter.empty()) return;
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(event.stringParameter);
}

void KLioraMapAnimationEvents::LioraLanded() { OnLioraBeginLandLvlPin.Invoke(); }

void KLioraMapAnimationEvents::WaitForavatarAnimation() {
    if (InArena()) {
        if (KPlayerAvatar* avatar = ArenaAvatar()) avatar->WaitForAvatarAnimationArena();
        return;
    }
    KPlayerAvatar* avatar = MapAvatar();
    if (!avatar) return;
    GameObject* end = avatar->endObject.get();
    KMapButton* pin = end ? end->GetComponentInChildren<KMapButton>(true) : nullptr;
    // Without a pin under the end object the handle is emptied, so it does not keep the pin of an
    // earlier jump.
    mapButton = pin ? pin->handle<KMapButton>() : engine::Handle<KMapButton>{};
    if (pin && pin->bossLevel) {
        // The boss plays out her landing first; its end runs this again without the boss look.
        KSceneMap* map = KSceneMap::instance.get();
        GameObject* boss = map ? map->vizozud_mapPin.get() : nullptr;
        if (auto* figure = boss ? boss->GetComponent<KAnimationClipRandomizer>() : nullptr) {
            figure->PlayLeaveForLiora();
            return;
        }
        // With no boss figure to play her leaving, the mark is dropped here and the arrival goes
        // straight on.
        pin->bossLevel = false;
    }
    avatar->WaitForAvatarAnimation();
}

void KLioraMapAnimationEvents::Refresh() {
    spriteRenderers = gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true);
    for (engine::SpriteRenderer* renderer : spriteRenderers) {
        GameObject* object = &renderer->gameObject();
        auto it = appliedGameobjects.find(KeyOf(object));
        // Skips sprites already raised: an order of 3 becomes 13 once, where a second pass would
        // make it 23. A dead handle under a reused address does not match, so the new object is
        // still raised.
        if (it != appliedGameobjects.end() && it->second.get() == object) continue;
        appliedGameobjects[KeyOf(object)] = object->handle();
        renderer->SetSortingOrder(renderer->sortingOrder() + 10);
    }
    // Entries of destroyed objects are dropped, or the map would grow with each replaced sprite.
    std::erase_if(appliedGameobjects, [](const auto& entry) { return !entry.second.get(); });
}

// ---- MCLioraJumpPlayParticle ----------------------------------------------------------------

void MCLioraJumpPlayParticle::Start() {
    // A particle system assigned beforehand is kept; the one on this object is the fallback.
    if (!particle.get())
        if (auto* own = gameObject().GetComponent<engine::ParticleSystem>()) particle = own->handle<engine::ParticleSystem>();
}

void MCLioraJumpPlayParticle::OnEnable() {
    landToken_ = KLioraMapAnimationEvents::OnLioraBeginLandLvlPin.AddListener([this] { OnLanded(); });
}

void MCLioraJumpPlayParticle::OnDisable() {
    // The listener list is static and outlives this component, and the callback holds a bare
    // pointer to it, so it has to be removed here.
    KLioraMapAnimationEvents::OnLioraBeginLandLvlPin.RemoveListener(landToken_);
    landToken_ = 0;
}

void MCLioraJumpPlayParticle::OnLanded() {
    KSceneArena* arena = KSceneArena::instance.get();
    if (!KArenaData::arenaPlaying || !arena || !arena->arenaData.IsMarbleChallenge()) return;
    // Every enabled pin hears the same landing, and the completed count picks which one bursts:
    // with 3 levels completed, those with OnLevel 3 play.
    if (arena->levelsCompleted() != OnLevel) return;
    if (engine::ParticleSystem* p = particle.get()) p->Play();
}
