/*
 * Runs the boss of a boss level: it teleports between stands, loses a stand's health to each
 * marble that hits it and ends with no stands left. LoadData fills vizozudData and then creates
 * the boss, whose Awake builds one stand object per entry. Update switches between STANDING, where
 * hits and departures are tested, and FLYING, which lasts until the character is at
 * flyToPosition_. The stand data, the stand objects and the health increments are parallel lists
 * under one index, so a fallen stand must leave all three together.
 */
#include "gameplay/specials/KVizozud.h"

#include <numeric>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "foundation/ABTestingController.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/messages/VizozudMovedMessage.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KShooter.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/LevelData.h"
#include "gameplay/LevelProgressBarVizozudState.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/KVizozudStand.h"
#include "gameplay/specials/ShotGapBonus.h"
#include "gameplay/specials/VizozudTarget.h"
#include "shell/KDebug.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// The boss tutorial's level.
constexpr int32_t kTutorialLevel = 10;
// A squared distance, compared without a root; it amounts to 0.00001 in length.
constexpr float kLandedEpsilon = 1e-10f;
constexpr float kStandTurn = 90;
constexpr float kLabelAbove = 1;

float SquaredDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

KVizozud::VizozudData KVizozud::vizozudData;

engine::Random& KVizozud::randomGenerator() {
    // Made without a draw of the shared sequence; every boss reseeds it.
    static engine::Random generator(uint64_t{1});
    return generator;
}

bool KVizozud::LoadData(const std::vector<Vector2>& cooridnates, const std::vector<bool>& vizozudPositionUsed,
                        const std::vector<int32_t>& vizozudHealth, int32_t vizozudJumpTime, bool vizozudJumpOnEveryHit,
                        bool isSplinePath) {
    // Old data is dropped first, so a level of another type reports no stands and no health.
    vizozudData = {};
    if (KMetaData::GetCurrentLevelType() != LevelType::VIZOZUD) return true;
    // On a boss level an empty array means failure, as does a set of stands none of which is
    // usable.
    if (cooridnates.empty() || vizozudPositionUsed.empty() || vizozudHealth.empty()) return false;
    vizozudData.randomJumpTime = static_cast<float>(vizozudJumpTime);
    vizozudData.vizozudJumpOnEveryHit = vizozudJumpOnEveryHit;
    // A stand whose entries are missing from a shorter array makes no stand.
    for (size_t i = 0; i < cooridnates.size() && i < vizozudPositionUsed.size() && i < vizozudHealth.size(); ++i) {
        // Skipping a health of 0 or less also protects Awake, which divides 1 by each stand's
        // health.
        if (!vizozudPositionUsed[i] || vizozudHealth[i] <= 0) continue;
        const Vector3 at = KMetaData::SetCoordinates({cooridnates[i]}, isSplinePath).front();
        vizozudData.instances.push_back({vizozudHealth[i], at.xy()});
    }
    if (vizozudData.instances.empty()) return false;
    // The stands must be stored before this call, because Awake builds its objects from them.
    LoadVizozudAddons();
    return true;
}

void KVizozud::LoadVizozudAddons() {
    // An earlier boss is removed and `instance` cleared before the new one registers itself in
    // Awake.
    if (instance) engine::GameObject::Destroy(&instance->gameObject());
    instance = nullptr;
    // A fresh generator for every boss, drawn from a seeded run's sequence, so that each seeded
    // play replays whatever was played before it in the process.
    randomGenerator() = engine::Random();
    const KTextureResources* textures = KTextureResources::Instance();
    // The textures' template name wins; TemplateName is the fallback when it is empty or there are
    // no textures.
    const std::string name = textures && !textures->VizozudTemplate.empty() ? textures->VizozudTemplate : TemplateName;
    engine::GameObject* boss = engine::Templates::Instantiate(name);
    if (!boss) {
        KDebug::LogError("KVizozud: the boss template " + name + " cannot be made");
        return;
    }
    boss->transform().SetLocalPosition({0, 0, 0});
    boss->GetOrAddComponent<KVizozud>();
}

int32_t KVizozud::GetNumerOfStandsLeft() {
    return static_cast<int32_t>(vizozudData.instances.size());
}

int32_t KVizozud::GetHealthLeft() {
    int32_t left = 0;
    // Fallen stands have left the list, so the sum covers the standing ones.
    for (const VizozudInstance& stand : vizozudData.instances) left += stand.health;
    return left;
}

void KVizozud::Awake() {
    instance = this;
    // The progress bar reads the health through this static callback, which OnDestroy clears
    // again.
    LevelProgressBarVizozudState::HitsLeft = [] { return GetHealthLeft(); };
    vizozudHitCounter = 0;
    InstancesStandInGame.clear();
    InstancesRemovedStandInGame.clear();
    initialHealthIncrement.clear();
    for (const VizozudInstance& data : vizozudData.instances) {
        engine::GameObject* stand = engine::Templates::Instantiate(instanceStand, &gameObject());
        // A bare object stands in for a missing template, so the stand list keeps one entry for
        // each data entry.
        if (!stand) stand = engine::GameObject::Create(StandTemplateName, &gameObject());
        stand->transform().SetLocalPosition({data.position.x, data.position.y, 0});
        // The number is taken before the stand is added, so names start at 1; StandName later
        // reads it back from the name.
        stand->SetName(std::string(StandTemplateName) + std::to_string(InstancesStandInGame.size() + 1));
        InstancesStandInGame.push_back(stand);
        // The share of the health bar one hit removes: a health of 4 gives 0.25.
        initialHealthIncrement.push_back(1.0f / static_cast<float>(data.health));
        if (auto* look = stand->GetComponent<KVizozudStand>()) look->SetHealthFill(1);
    }
    currentVizozudInstanceIndex = 0;

    Vector3 start{0, 0, 0};
    // The character begins at the first path's position, or at the origin without one, and not on
    // a stand.
    if (KMain* main = KMain::Instance(); main && !main->levelPaths.empty())
        if (KLevelPath* first = main->levelPaths.front().get()) start = first->transform().position();
    VizozudCharactedInGame = engine::Templates::Instantiate(instanceVizozudCharacter, &gameObject());
    if (!VizozudCharactedInGame) VizozudCharactedInGame = engine::GameObject::Create(CharacterTemplateName, &gameObject());
    VizozudCharactedInGame->transform().SetLocalPosition({start.x, start.y, 0});
    VizozudCahracterAnimator = VizozudCharactedInGame->GetComponent<engine::Animator>();

    // Starting as FLYING towards stand 0 sends the boss through the same teleport and landing as
    // later moves.
    currentState_ = VizozudStates::FLYING;
    SetFlyToPosition();

    if (ABTestingController::GetBoolValue(ABTestingVariable::UxUiAll)) {
        engine::GameObject* marker = engine::Templates::Instantiate(targetTemplate, &gameObject());
        if (marker) {
            // Parked far from the stands; Landed passes the marker the boss's position.
            marker->transform().SetLocalPosition({99999, 99999, 0});
            vizozudTarget = marker->GetOrAddComponent<VizozudTarget>();
        }
    }
}

void KVizozud::Start() {
    const int32_t total = GetHealthLeft();
    // Total health divides the score threshold below, so a boss without health skips this whole
    // part.
    if (total != 0) {
        int32_t threshold = 0;
        LevelData entry;
        if (KMetaData::TryGetLevel(KMetaData::CurrentLevel(), entry) && !entry.scoreStars.empty())
            threshold = entry.scoreStars[0];
        // Integer division rounds down to whole thousands before 1000 is added: a threshold of
        // 50000 over 12 health gives 4166, then 4000, then 5000 a hit. Without a threshold each
        // hit is worth 1000.
        bonusPointForHittedStand_ = threshold / total / 1000 * 1000 + 1000;
        // Until this is set, a hit shows the health bar full instead of lowering it.
        startCalculatingHealth = true;
        if (VizozudCharactedInGame) VizozudCharactedInGame->transform().SetLocalRotation(kStandTurn);
        for (engine::GameObject* stand : InstancesStandInGame) stand->transform().SetLocalRotation(kStandTurn);
        for (engine::GameObject* stand : InstancesRemovedStandInGame) stand->transform().SetLocalRotation(kStandTurn);
    }
    StartCoroutine(TutorialSignal());
}

void KVizozud::OnDestroy() {
    // A boss already replaced must not clear the pointer and callback of its successor if its end
    // comes late.
    if (instance != this) return;
    instance = nullptr;
    LevelProgressBarVizozudState::HitsLeft = nullptr;
}

void KVizozud::Update() {
    if (KMain::isGamePaused || !VizozudCharactedInGame) return;
    if (currentState_ == VizozudStates::STANDING) {
        // A departure takes the place of the hit test in this frame, so a marble arriving now is
        // not counted against the stand being left.
        if (vizozudData.instances.size() >= 2 && ShouldFlyToNextStand()) {
            if (vizozudTarget) vizozudTarget->VizozudStartedMove();
            SetNextRandomStand(false);
            FlyTo();
        } else {
            CheckIfHit();
        }
    }
    // A separate test, not an else, so a flight begun just above, by the timer or a hit, starts in
    // the same frame.
    if (currentState_ == VizozudStates::FLYING) {
        // Landed already when the teleport's moment came in the animator's last pass.
        if (SquaredDistance(VizozudCharactedInGame->transform().localPosition(), flyToPosition_) < kLandedEpsilon)
            Landed();
        else if (VizozudCahracterAnimator)
            VizozudCahracterAnimator->Play("VizozudBossLevel_Teleport_out");
    }
    IdleJump();
}

std::string KVizozud::StandName(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= InstancesStandInGame.size()) return "no stand";
    // The stands keep the numbers of the level's order as others fall.
    const std::string& name = InstancesStandInGame[static_cast<size_t>(index)]->name();
    // Cuts the template name off the front, leaving the number given in Awake. The index shifts
    // when a stand falls, but this number does not.
    return "stand " + name.substr(std::string(StandTemplateName).size());
}

void KVizozud::Landed() {
    currentState_ = VizozudStates::STANDING;
    // The wait is counted from the landing, so the teleport's own length does not shorten the
    // stay.
    SetNextFlyingTime();
    if (KLevelTrace::enabled()) KLevelTrace::Emit("boss lands on " + StandName(currentVizozudInstanceIndex));
    if (vizozudTarget) vizozudTarget->VizozudMoved(VizozudCharactedInGame->transform().position());
}

void KVizozud::IdleJump() {
    // Time also adds up during a flight, so a jump that falls due then is played after the
    // landing.
    time += engine::Time::deltaTime();
    if (time < vizozudJumpInterval || currentState_ == VizozudStates::FLYING) return;
    if (VizozudCahracterAnimator) {
        // The defeat animation is not interrupted; the interval stays elapsed meanwhile.
        if (VizozudCahracterAnimator->GetCurrentAnimatorStateInfo().IsName("VizozudBossLevel_vizozudLose")) return;
        VizozudCahracterAnimator->Play("VizozudBossLevel_jump", -1, 0);
    }
    vizozudJumpInterval = randomGenerator().Range(5.0f, 10.0f);
    time = 0;
}

float KVizozud::ForwardTime() {
    KMain* main = KMain::Instance();
    const KLevelTimer* timer = main ? main->timerInstance.get() : nullptr;
    return timer ? timer->TimeFORWARD() : 0;
}

void KVizozud::SetNextFlyingTime() {
    // Zero stands for no timed departure, and ShouldFlyToNextStand tests for it.
    if (vizozudData.randomJumpTime == 0) {
        nextTimeToFly = 0;
        return;
    }
    // The share runs from 0.5 to 1.5, so a jump time of 10 makes the boss leave 5 to 15 after
    // landing.
    const float share = 0.5f + static_cast<float>(randomGenerator().NextDouble());
    nextTimeToFly = ForwardTime() + share * vizozudData.randomJumpTime;
}

bool KVizozud::ShouldFlyToNextStand() const {
    return InstancesStandInGame.size() >= 2 && nextTimeToFly != 0 && ForwardTime() > nextTimeToFly;
}

void KVizozud::SetFlyToPosition() {
    // With an index outside the list the old target is kept.
    if (currentVizozudInstanceIndex < 0 ||
        static_cast<size_t>(currentVizozudInstanceIndex) >= InstancesStandInGame.size()) {
        KDebug::LogError("KVizozud: no stand " + std::to_string(currentVizozudInstanceIndex) + " to land on");
        return;
    }
    const Vector3 at = InstancesStandInGame[static_cast<size_t>(currentVizozudInstanceIndex)]->transform().localPosition();
    // Update compares depth too, so the character must be placed at exactly this point for the
    // landing to register.
    flyToPosition_ = {at.x, at.y, LandingDepth};
}

void KVizozud::SetNextRandomStand(bool afterRemoval) {
    const auto count = static_cast<int32_t>(vizozudData.instances.size());
    // After a removal the index no longer names the stand the boss was on, so every remaining
    // stand may be drawn.
    if (afterRemoval) {
        currentVizozudInstanceIndex = randomGenerator().Next(0, count);
        return;
    }
    // Draws from one stand fewer and steps over the current one. With four stands and the boss on
    // 1, draws of 0, 1 and 2 become 0, 2 and 3. At least two stands are needed, which the callers
    // check.
    int32_t index = randomGenerator().Next(0, count - 1);
    if (index >= currentVizozudInstanceIndex) ++index;
    currentVizozudInstanceIndex = index;
}

void KVizozud::FlyTo() {
    // Only the state and target change here; the character stays put until FlyTowardsNextStand
    // moves it.
    currentState_ = VizozudStates::FLYING;
    SetFlyToPosition();
    if (KLevelTrace::enabled()) KLevelTrace::Emit("boss teleports to " + StandName(currentVizozudInstanceIndex));
}

void KVizozud::FlyTowardsNextStand() {
    if (!VizozudCharactedInGame) return;
    // The jump is immediate, and it is what lets Update's distance test end the flight.
    VizozudCharactedInGame->transform().SetLocalPosition(flyToPosition_);
    if (VizozudCahracterAnimator) VizozudCahracterAnimator->Play("VizozudBossLevel_Teleport_in", -1, 0);
}

void KVizozud::PlayDefeat() {
    if (VizozudCahracterAnimator) VizozudCahracterAnimator->Play("VizozudBossLevel_vizozudLose", -1, 0);
}

void KVizozud::CheckIfHit() {
    KMain* main = KMain::Instance();
    KBall* flying = main ? main->shooterFlyingBall : nullptr;
    // A marble already fitting into a chain belongs to the chain.
    if (!flying || flying->ballState != KBall::BallState::FLYING || vizozudData.instances.empty()) return;
    const Vector2 at = flying->transform().position().xy();
    const Vector2 boss = VizozudCharactedInGame->transform().position().xy();
    // The marble and the stand are treated as circles, so a hit is when they touch or overlap.
    if (Vector2::Distance(at, boss) > MarbleRadius + StandRadius) return;
    const auto left = static_cast<int32_t>(vizozudData.instances.size());
    // An index past the list sends the boss to an existing stand; the marble flies on and no
    // health is lost.
    if (currentVizozudInstanceIndex >= left) {
        SetNextRandomStand(true);
        FlyTo();
        return;
    }
    // The marble leaves play here, so its fuse loop has to be stopped as well.
    if (flying->Type() == KBallType::colorBomb_ball)
        if (auto* audio = KSingletoneAudioController::Instance()) audio->StopSoundLoop("ColorBombFuse");
    ShotGapBonus::Check();

    const auto index = static_cast<size_t>(currentVizozudInstanceIndex);
    // A reference into the list: it must not be used after the erase below, whereas the object
    // pointer stays usable.
    VizozudInstance& stand = vizozudData.instances[index];
    engine::GameObject* standObject = InstancesStandInGame[index];
    --stand.health;
    ++vizozudHitCounter;
    if (KShooter* shooter = KShooter::Instance()) shooter->ballsShooted = 0;
    if (VizozudCahracterAnimator) VizozudCahracterAnimator->Play("VizozudBossLevel_hit", -1, 0);
    if (auto* look = standObject->GetComponent<KVizozudStand>()) {
        // With a health of 4 the bar goes from 1 to 0.75 on the first hit.
        look->EmmitHitParticles(0);
        look->SetHealthFill(startCalculatingHealth ? look->healthFill() - initialHealthIncrement[index] : 1);
    }
    if (auto* pool = KBallPool::InstanceShooter()) pool->ReturnToBallPool(flying);
    // Cleared along with the return to the pool; otherwise the next frame could test the pooled
    // marble as if it were still flying.
    main->shooterFlyingBall = nullptr;

    if (KHUD* hud = KHUD::Instance())
        hud->IncreseScore(bonusPointForHittedStand_, standObject->transform().position() + Vector3{0, kLabelAbove, 0},
                          std::string(), engine::Color{0, 1, 0, 1}, "vizozud", -1, false);
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("boss hit on " + StandName(currentVizozudInstanceIndex) + ", health " +
                          std::to_string(stand.health));

    if (stand.health > 0) {
        // With one stand left there is no other stand to jump to.
        if (vizozudData.vizozudJumpOnEveryHit && left >= 2) {
            SetNextRandomStand(false);
            FlyTo();
        }
    } else {
        if (main->stats) ++main->stats->vizozudStandsDestroyed;
        // Traced before the erase, while the index still names the stand that fell.
        if (KLevelTrace::enabled()) KLevelTrace::Emit("boss " + StandName(currentVizozudInstanceIndex) + " destroyed");
        // This list, the objects and the increments are erased at the same index; missing one
        // would give later stands another's health share or object.
        vizozudData.instances.erase(vizozudData.instances.begin() + static_cast<std::ptrdiff_t>(index));
        if (auto* animator = standObject->GetComponent<engine::Animator>()) animator->Play("StandDestroy", -1, 0);
        InstancesStandInGame.erase(InstancesStandInGame.begin() + static_cast<std::ptrdiff_t>(index));
        // The object is kept, not destroyed, so its falling animation can play.
        InstancesRemovedStandInGame.push_back(standObject);
        initialHealthIncrement.erase(initialHealthIncrement.begin() + static_cast<std::ptrdiff_t>(index));
        if (!vizozudData.instances.empty()) {
            // Drawn after the erase, because the range comes from the shortened list. With nothing
            // left the boss stays STANDING, and CheckIfHit returns early on the empty list.
            SetNextRandomStand(true);
            FlyTo();
        }
    }
    // The flag is true once the last stand has fallen.
    if (vizozudTarget) vizozudTarget->VizozudGotHit(vizozudData.instances.empty());
}

engine::Routine KVizozud::TutorialSignal() {
    // Waits until at most one stand is left and the boss has settled on its target. The state
    // alone is not enough, so the position is compared as well.
    while (vizozudData.instances.size() > 1 || currentState_ != VizozudStates::STANDING ||
           !VizozudCharactedInGame ||
           SquaredDistance(VizozudCharactedInGame->transform().localPosition(), flyToPosition_) >= kLandedEpsilon)
        co_await engine::NextFrame();
    co_await engine::WaitForSeconds(SecondsToWaitForVizozudAnimationToFinish);
    // The wait runs on every boss level; only the tutorial's level sends the message.
    if (KMetaData::CurrentLevel() == kTutorialLevel)
        CustomEventSystem::Notifier::Instance().Notify(VizozudMovedMessage{});
}
