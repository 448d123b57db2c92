/*
 * Places lucky charms during a level and handles what happens when one is hit or runs out of time.
 * StartInit sizes the table of taken coordinates and draws the first delay; CheckFlowers then
 * waits for that time and tries one coordinate per attempt, accepting it when a stretch of marbles
 * lies between it and the shooter. A placed charm runs its own life routine, and either a hit or
 * the end of that life gives its coordinate back through FlowerDestroyed. The static state of
 * KFlowers ties both classes together, so StartInit has to run before the checks of a new level.
 */
#include "gameplay/specials/collectables/KFlowers.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/specials/KSpecialArenaItem.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KShooter.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/KSpecialArenaItem.h"
#include "gameplay/specials/ShotGapBonus.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "ranking/KReCore.h"
#include "shell/ui/KSkin.h"
#include "shell/ui/KSkinEvent.h"

using engine::Vector2;
using engine::Vector3;

namespace {

void PlaySound(const char* name) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(name);
}

// Closed segments a-b and c-d cross. The same test as KMaths::get_line_intersection, but a
// crossing at the origin counts: that one answers with the zero vector for "none".
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const Vector2 s1 = b - a;
    const Vector2 s2 = d - c;
    // Zero for parallel segments, which count as not crossing even when they overlap. Otherwise t
    // runs along a-b and s along c-d, and both must lie in 0 to 1. With a (0,0), b (2,0), c (1,-1)
    // and d (1,1) it is 4 and both come out as 0.5, a crossing at (1,0).
    const float denominator = -s2.x * s1.y + s1.x * s2.y;
    if (denominator == 0) return false;
    const Vector2 from = a - c;
    const float s = (-s1.y * from.x + s1.x * from.y) / denominator;
    const float t = (s2.x * from.y - s2.y * from.x) / denominator;
    return s >= 0 && s <= 1 && t >= 0 && t <= 1;
}

Vector2 PointOf(const KLevelPath::PathPoint& p) { return {p[0], p[1]}; }

std::string Where(Vector3 at) { return KLevelTrace::Number(at.x, 2) + " " + KLevelTrace::Number(at.y, 2); }

engine::Routine RemoveLater(engine::Handle<engine::GameObject> object, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (auto* o = object.get()) engine::GameObject::Destroy(o);
}

}  // namespace

// --- KFlowers ----------------------------------------------------------------------------------

float KFlowers::LevelTime() {
    KMain* main = KMain::Instance();
    KLevelTimer* timer = main ? main->TimerInstance() : nullptr;
    return timer ? timer->time : 0.f;
}

// Needs a running KMain and at least two times in the level. StartInit's early return keeps the
// other caller, CreateFlowerInLevel, from getting here without them.
float KFlowers::DrawDelay() {
    const KMain* main = KMain::Instance();
    const auto& times = main->currentLevel.flowerAppearanceTimeInLevel;
    return engine::Random::Global().Range(times[0], times[1]);
}

void KFlowers::StartInit() {
    hittedFlowersCounter = 0;
    flowersCreated = 0;
    creationFailed = 0;
    // Left empty by the early return below, which makes CheckFlowers stop at once, since zero
    // charms already fill zero coordinates.
    positionTaken.clear();
    RRcounter = 0;
    nextCreationTime = 0;
    const KMain* main = KMain::Instance();
    // Without the two delays and the lifetime no coordinate is usable, so no check attempts.
    if (!main || main->currentLevel.flowerAppearanceTimeInLevel.size() < 3) return;
    nextCreationTime = LevelTime() + DrawDelay();
    positionTaken.assign(KMetaData::flowerCordinates.size(), false);
    RRcounter = engine::Random::Global().Next(0, static_cast<int32_t>(positionTaken.size()));
}

void KFlowers::CheckFlowers() {
    // An unsuccessful attempt does not move nextCreationTime, so once the time has come the
    // following checks go on trying.
    if (!(nextCreationTime < LevelTime()) || flowersCreated >= static_cast<int32_t>(positionTaken.size())) return;
    if (creationFailed >= 0)
        CreateFlowerInLevel();
    else
        ++creationFailed;
}

void KFlowers::CreateFlowerInLevel() {
    const auto count = static_cast<int32_t>(positionTaken.size());
    if (count == 0 || count > static_cast<int32_t>(KMetaData::flowerCordinates.size())) return;
    // The search starts one past the last coordinate tried and wraps round. With 5 coordinates,
    // RRcounter at 3 and place 4 taken, it looks at 4, then settles on 0 if that is free.
    ++RRcounter;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t index = (RRcounter + i) % count;
        if (!positionTaken[static_cast<size_t>(index)]) {
            RRcounter = index;
            break;
        }
    }
    RRcounter %= count;
    if (positionTaken[static_cast<size_t>(RRcounter)]) return;
    if (!AreBallsBlockingFlower(RRcounter)) {
        // A full round of misses brings a pause. With 4 coordinates the fourth miss sets -12, the
        // next 12 checks count up to 0, and the one after that tries again.
        if (++creationFailed >= count) creationFailed = -3 * count;
        return;
    }
    positionTaken[static_cast<size_t>(RRcounter)] = true;
    creationFailed = 0;
    ++flowersCreated;

    // Not null here: AreBallsBlockingFlower returns true only when there is a KMain.
    const KMain* main = KMain::Instance();
    const Vector3 at = KMetaData::flowerCordinates[static_cast<size_t>(RRcounter)];
    const KTextureResources* textures = KTextureResources::Instance();
    // Both cases yield a temporary string, and binding it to the const reference keeps it alive to
    // the end of the function.
    const std::string& name = textures && !textures->flowerTemplate.empty() ? textures->flowerTemplate
                                                                            : std::string(kTemplateName);
    engine::GameObject* object = engine::Templates::Instantiate(name);
    if (!object) {
        object = engine::GameObject::Create(kTemplateName);
        object->AddComponent<KFlowerNew>();
    }
    auto* charm = object->GetOrAddComponent<KFlowerNew>();
    charm->positionIndexOnLevel = RRcounter;
    object->transform().SetPosition(at);

    engine::SpritePtr picture;
    if (textures && !textures->flowerSprites.empty())
        picture = textures->flowerSprites[static_cast<size_t>(
            engine::Random::Global().Next(0, static_cast<int32_t>(textures->flowerSprites.size())))];
    bool easter = false;
    // In the arena only the Easter skin changes the picture; outside it an event's skin can. If
    // picture ends up empty, the template's own one stays.
    if (KArenaData::arenaPlaying) {
        if (KGameSettings::Skin == KSpecialSkinEdition::SkinType::EASTER && textures) {
            picture = textures->easterFlowerSprite;
            easter = true;
        }
    } else if (const auto& event = KPlayer::RankingEvent; event && event->IsSkinEnabled) {
        if (auto skin = KPlayer::GetSkin(KSkinEvent::JewelCarnival))
            if (engine::SpritePtr image = skin->GetImage("Charm")) picture = std::move(image);
    }
    if (engine::SpriteRenderer* image = charm->charmImage.get()) {
        if (picture) image->SetSprite(picture);
        if (easter) image->transform().SetLocalScale({0.44f, 0.44f, 1});
    }
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("charm appears " + std::to_string(RRcounter) + " at " + Where(at) +
                          (easter ? " easter" : ""));
    charm->StartFlower(main->currentLevel.flowerAppearanceTimeInLevel[2]);
    nextCreationTime = LevelTime() + DrawDelay();
}

bool KFlowers::AreBallsBlockingFlower(int32_t tempRndFlowerPlace) {
    if (tempRndFlowerPlace < 0 || static_cast<size_t>(tempRndFlowerPlace) >= KMetaData::flowerCordinates.size())
        return false;
    const KShooter* shooter = KShooter::Instance();
    const KMain* main = KMain::Instance();
    if (!shooter || !main) return false;
    const Vector2 from = shooter->transform().position().xy();
    const Vector2 to = KMetaData::flowerCordinates[static_cast<size_t>(tempRndFlowerPlace)].xy();
    for (const auto& handle : main->levelPaths) {
        const KLevelPath* path = handle.get();
        if (!path || !path->chainOfAllBalls) continue;
        const auto& points = path->pathCordinatesArray;
        const auto lastPoint = static_cast<int32_t>(points.size()) - 1;
        for (auto* node = path->chainOfAllBalls->First(); node; node = node->Next()) {
            const KChain* chain = node->Value().get();
            if (!chain || chain->Count() < 2) continue;
            // Ball positions are used as indexes into the path's points, so the stretch is cut to
            // the valid range. An empty path gives lastPoint -1 and is skipped by the test that
            // follows.
            const int32_t first = std::max(0, chain->FirstBall()->positionInPath);
            const int32_t last = std::min(chain->LastBall()->positionInPath, lastPoint);
            if (first >= last) continue;
            for (int32_t start = first; start < last;) {
                // A stretch from 1000 to 8000 is tested as 1000-4000, 4000-7000 and 7000-8000; the
                // last piece is cut short so that it ends at the last ball.
                const int32_t end = std::min(last, start + flowerStep);
                if (SegmentsCross(PointOf(points[static_cast<size_t>(start)]),
                                  PointOf(points[static_cast<size_t>(end)]), from, to))
                    return true;
                start = end;
            }
        }
    }
    return false;
}

// Lowering the count lets CheckFlowers place another charm, so this must run once per charm, which
// FreePosition sees to.
void KFlowers::FlowerDestroyed(int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < positionTaken.size())
        positionTaken[static_cast<size_t>(index)] = false;
    --flowersCreated;
}

// --- KFlowerNew --------------------------------------------------------------------------------

void KFlowerNew::Start() { transform().SetLocalRotation(90); }

bool KFlowerNew::AlreadyDestroying() {
    if (_destroyingInProgress) return true;
    _destroyingInProgress = true;
    return false;
}

int32_t KFlowerNew::CalculateScoreForFlowerCollect() {
    // Gives 500 for the first charm, 750 for the second and 1500 for the fifth, where it stays.
    const int32_t h = KFlowers::hittedFlowersCounter;
    return h <= 4 ? 500 + 250 * h : 1500;
}

void KFlowerNew::ShowScore() {
    KHUD* hud = KHUD::Instance();
    if (!hud) return;
    const Vector3 at = transform().position();
    hud->IncreseScore(CalculateScoreForFlowerCollect(), {at.x - 0.5f, at.y, at.z},
                      KLocalization::Get("bonus_charm") + "<size=110>", engine::Color::White(), "", -4, false);
}

void KFlowerNew::DoExplodeEffect() {
    PlaySound("flowerHit");
    if (flowerBlow.empty() || !engine::Templates::Has(flowerBlow)) return;
    if (engine::GameObject* blow = engine::Templates::Instantiate(flowerBlow)) {
        blow->transform().SetPosition(transform().position());
        // Started on its own and not on the charm, which is destroyed in the same hit.
        engine::Routines::Start(RemoveLater(blow->handle(), 1.0f));
    }
}

void KFlowerNew::FreePosition() {
    // A charm hit during its fade has already freed its place in Life. Freeing again would lower
    // the count twice and could release a coordinate that a newer charm has taken.
    if (positionFreed_) return;
    positionFreed_ = true;
    KFlowers::FlowerDestroyed(positionIndexOnLevel);
}

void KFlowerNew::SendOrnament() const {
    if (KArenaData::arenaPlaying) return;
    const KMain* main = KMain::Instance();
    const auto& event = KPlayer::RankingEvent;
    if (!main || !event || event->Type == KReType::ScavangerHunt ||
        !event->AreOrnementsActiveForLevel(main->currentLevel.levelIndex))
        return;
    KSpecialArenaItem::SpawnFlyingItem(transform().position(), KGameSettings::ReFlowerValue, true);
}

void KFlowerNew::PlayerHitCollectable(KBall* shooterBall) {
    if (_destroyingInProgress) return;
    _destroyingInProgress = true;
    KMain* main = KMain::Instance();
    if (main && main->stats) ++main->stats->collectedFlowers;
    SendOrnament();
    // Taken before the counter goes up, and ShowScore reads the same counter, so the trace and the
    // HUD agree.
    const int32_t points = CalculateScoreForFlowerCollect();
    ShowScore();
    ++KFlowers::hittedFlowersCounter;
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("charm hit " + std::to_string(positionIndexOnLevel) + " +" + std::to_string(points));
    // These two types keep flying after the hit. Any other shot is used up: it bursts, goes back
    // to the pool, and main must drop its pointer so that it does not hold a pooled ball.
    const bool fliesOn = shooterBall && (shooterBall->Type() == KBallType::firechakra_ball ||
                                         shooterBall->Type() == KBallType::bounce_chakra);
    if (shooterBall && !fliesOn) {
        DoExplodeEffect();
        ShotGapBonus::Check();
        if (auto* pool = KBallPool::InstanceShooter()) pool->ReturnToBallPool(shooterBall);
        if (main && main->shooterFlyingBall == shooterBall) main->shooterFlyingBall = nullptr;
    }
    FreePosition();
    engine::GameObject::Destroy(&gameObject());
    if (main) ++main->LuckyCharmsHit;
}

void KFlowerNew::StartFlower(float timeOfLife) { StartCoroutine(Life(timeOfLife)); }

engine::Routine KFlowerNew::Life(float timeOfLife) {
    PlaySound("CharmAppear");
    co_await engine::WaitForSeconds(timeOfLife);
    // The place is free as soon as the fade begins, while the charm can still be hit until it is
    // destroyed.
    FreePosition();
    engine::Animator* clip = animator.get();
    if (clip) clip->Play(kExpireClip);
    if (KLevelTrace::enabled()) KLevelTrace::Emit("charm expires " + std::to_string(positionIndexOnLevel));
    co_await engine::WaitForSeconds(KTextureResources::AnimationClipLength(clip, kExpireClip));
    engine::GameObject::Destroy(&gameObject());
}
