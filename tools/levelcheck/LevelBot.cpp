#include "LevelBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "gameplay/KBall.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/KShooterScript.h"
#include "gameplay/specials/KVizozud.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A marble on the board as a shot sees it.
struct Marble {
    const KBall* ball = nullptr;
    const KChain::Node* node = nullptr;
    Vector2 aim;       // where it will be when a shot aimed now arrives
    bool hittable = false;  // outside the entrance, hole and crossing zones a shot flies over
    float progress = 0;     // share of its path covered: nearer the hole is more urgent
};

// Shot flight in world units per second, the way a flying marble moves each fixed step.
float ShotSpeed(const KMain& main) { return static_cast<float>(main.currentLevel.speedOfBallShot) * 1.8f; }

std::vector<Marble> Board(Vector2 shooter, float shotSpeed) {
    std::vector<Marble> board;
    const KMain* main = KMain::Instance();
    const int32_t size = KMain::GetBallSizeInPath();
    const float stepsPerSecond = 1.0f / std::max(engine::Time::fixedDeltaTime(), 1e-4f);
    for (const auto& handle : main->levelPaths) {
        const KLevelPath* path = handle.get();
        if (!path || !path->chainOfAllBalls) continue;
        const auto& points = path->pathCordinatesArray;
        const int32_t count = static_cast<int32_t>(points.size());
        if (count == 0) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
            const KChain& chain = *cn->Value();
            for (const auto* bn = chain.First(); bn; bn = bn->Next()) {
                const KBall* ball = bn->Value();
                if (ball->ballState != KBall::BallState::INPATH || ball->positionInPath < 0 ||
                    ball->positionInPath >= count)
                    continue;
                Marble m;
                m.ball = ball;
                m.node = bn;
                const Vector2 at = ball->transform().position().xy();
                const float seconds = Vector2::Distance(at, shooter) / std::max(shotSpeed, 0.1f);
                const int32_t ahead = static_cast<int32_t>(std::lround(
                    static_cast<float>(chain.RawSpeed()) * seconds * stepsPerSecond));
                const int32_t from = ball->positionInPath;
                const int32_t to = std::clamp(from + ahead, 0, count - 1);
                m.aim = at + Vector2{points[to][0] - points[from][0], points[to][1] - points[from][1]};
                m.hittable = from >= KChainOfChains::NoHitFromStart && from < count - size &&
                             KChainOfChains::PathCrossOK(from, path->pathCrosses);
                m.progress = static_cast<float>(from) / static_cast<float>(count);
                board.push_back(m);
            }
        }
    }
    return board;
}

// The first hittable marble on the line from the shooter through `target`.
const Marble* FirstOnLine(const std::vector<Marble>& board, Vector2 shooter, Vector2 target) {
    const Vector2 line = target - shooter;
    const float length = line.Magnitude();
    if (length < 1e-4f) return nullptr;
    const Vector2 direction = line / length;
    const float reach = KMain::GetBallSizeInPath() * 0.001f;  // two radii: the marbles touch
    const Marble* first = nullptr;
    float nearest = 0;
    for (const Marble& m : board) {
        if (!m.hittable) continue;
        const Vector2 offset = m.aim - shooter;
        const float along = Vector2::Dot(offset, direction);
        if (along <= 0) continue;
        const float across = std::abs(offset.x * direction.y - offset.y * direction.x);
        if (across > reach) continue;
        // Where the shot's centre first comes within reach of this marble.
        const float touch = along - std::sqrt(reach * reach - across * across);
        if (!first || touch < nearest) {
            first = &m;
            nearest = touch;
        }
    }
    return first;
}

// Marbles of the colour in an unbroken row with the hit one, itself included.
int32_t RunLength(const Marble& hit, KBallType colour) {
    // Ice and gum only wear off in a match: such a marble is no partner.
    auto fits = [colour](const KBall* ball) {
        return ball->ballState == KBall::BallState::INPATH && KBall::AreCompatibleTypes(ball->Type(), colour) &&
               ball->frozen == 0 && !ball->gummy;
    };
    if (!fits(hit.ball)) return 0;
    int32_t run = 1;
    for (auto* n = hit.node->Previous(); n && fits(n->Value()); n = n->Previous()) ++run;
    for (auto* n = hit.node->Next(); n && fits(n->Value()); n = n->Next()) ++run;
    return run;
}

float Degrees(Vector2 shooter, Vector2 target) {
    const engine::Camera* camera = engine::Camera::main();
    Vector3 from{shooter.x, shooter.y, 0}, to{target.x, target.y, 0};
    if (camera) {
        from = camera->WorldToScreenPoint(from);
        to = camera->WorldToScreenPoint(to);
    }
    return std::atan2(to.y - from.y, to.x - from.x) * engine::Mathf::Rad2Deg;
}

}  // namespace

std::optional<Vector2> LevelBot::ClearDirection(const std::vector<Vector2>& marbles, Vector2 shooter, float reach) {
    std::optional<Vector2> best;
    float bestRoom = reach;
    for (int degrees = 0; degrees < 360; degrees += 3) {
        const float a = static_cast<float>(degrees) * engine::Mathf::Deg2Rad;
        const Vector2 direction{std::cos(a), std::sin(a)};
        float room = std::numeric_limits<float>::max();
        for (const Vector2 at : marbles) {
            const Vector2 offset = at - shooter;
            if (Vector2::Dot(offset, direction) <= 0) continue;
            room = std::min(room, std::abs(offset.x * direction.y - offset.y * direction.x));
        }
        if (room > bestRoom) {
            bestRoom = room;
            best = direction;
        }
    }
    return best;
}

namespace {

// The best shot for a marble of this colour on a board seen from `origin`.
std::optional<LevelBot::Shot> Best(const std::vector<Marble>& board, Vector2 origin, KBallType colour) {
    using Tier = LevelBot::Tier;
    // Special shots (bombs, fire, chakras) have no colour to match: they go where it is most urgent.
    const bool plain = !KBall::IsSpecial(colour) || KBall::IsPowerup(colour);

    std::optional<LevelBot::Shot> best;
    float bestValue = -1;
    for (const Marble& target : board) {
        if (!target.hittable) continue;
        const Marble* hit = FirstOnLine(board, origin, target.aim);
        if (hit != &target) continue;  // aiming at it hits another first: that one is its own candidate
        const int32_t run = plain ? RunLength(target, colour) : 0;
        Tier tier = run >= 2 ? Tier::Run : run == 1 ? Tier::Pair : Tier::Mismatch;
        // A plain shot sets a mine off with its neighbours, and one beside a skull bursts it.
        if (plain && target.ball->Type() == KBallType::mine_ball) tier = Tier::Run;
        if (plain && target.ball->Type() == KBallType::skull_ball) tier = std::max(tier, Tier::Pair);
        // A shot into a frozen marble of its colour takes a layer off.
        if (plain && target.ball->frozen > 0 && KBall::AreCompatibleTypes(target.ball->Type(), colour))
            tier = std::max(tier, Tier::Pair);
        // A poor shot lengthens the chain least near the entrance; a good one helps most near the hole.
        const float urgency = tier == Tier::Mismatch && plain ? 1 - target.progress : target.progress;
        const float value = static_cast<float>(tier) * 2 + urgency;
        if (value > bestValue) {
            bestValue = value;
            best = LevelBot::Shot{Degrees(origin, target.aim), tier, target.ball};
        }
    }
    return best;
}

// A shot at the boss while he stands and no marble is in the way; any marble hits him.
std::optional<LevelBot::Shot> BossShot(const std::vector<Marble>& board, Vector2 origin) {
    const KVizozud* boss = KVizozud::instance;
    if (!boss || !boss->character() || KVizozud::GetNumerOfStandsLeft() == 0 ||
        boss->currentState() != KVizozud::VizozudStates::STANDING)
        return std::nullopt;
    const Vector2 at = boss->character()->transform().position().xy();
    const float reach = KVizozud::MarbleRadius + KVizozud::StandRadius;
    if (const Marble* first = FirstOnLine(board, origin, at)) {
        const Vector2 line = at - origin;
        const float along = Vector2::Dot(first->aim - origin, line / std::max(line.Magnitude(), 1e-4f));
        if (along < line.Magnitude() - reach + KMain::GetBallSizeInPath() * 0.0005f) return std::nullopt;
    }
    return LevelBot::Shot{Degrees(origin, at), LevelBot::Tier::Run, nullptr};
}

}  // namespace

std::optional<LevelBot::Shot> LevelBot::BestShot(KBallType colour) {
    const KMain* main = KMain::Instance();
    const KShooter* shooter = KShooter::Instance();
    if (!main || !shooter) return std::nullopt;
    const Vector2 origin = shooter->transform().position().xy();
    return Best(Board(origin, ShotSpeed(*main)), origin, colour);
}

bool LevelBot::Act() {
    KShooter* shooter = KShooter::Instance();
    const KMain* main = KMain::Instance();
    if (!main || !shooter || !shooter->CanShoot() || !shooter->currentBall()) return false;
    // One look at the board serves every choice below.
    const Vector2 origin = shooter->transform().position().xy();
    const std::vector<Marble> board = Board(origin, ShotSpeed(*main));
    std::optional<Shot> shot = Best(board, origin, shooter->currentBall()->Type());
    if (std::optional<Shot> boss = BossShot(board, origin)) shot = boss;
    if (!swappedSinceShot_ && (!shot || shot->tier != Tier::Run)) {
        if (const KBall* next = shooter->nextBall(); next && ToCode(next->Type()) != 0) {
            std::optional<Shot> other = Best(board, origin, next->Type());
            if (other && (!shot || other->tier > shot->tier)) {
                using Kind = KShooterScript::Action::Kind;
                KShooterScript::Apply({Kind::Swap, 0, 0});
                swappedSinceShot_ = true;
                ++swaps_;
                // The swap takes a moment; the next look fires the marble now in front.
                return false;
            }
        }
    }
    if (shot && shot->tier == Tier::Mismatch && !KBall::IsSpecial(shooter->currentBall()->Type())) {
        // A marble that matches nothing is better thrown past every chain than added to one.
        std::vector<Vector2> marbles;
        for (const Marble& m : board) {
            marbles.push_back(m.ball->transform().position().xy());
            marbles.push_back(m.aim);
        }
        const float reach = KMain::GetBallSizeInPath() * 0.001f * 1.5f;  // a marble's width and a half
        if (auto away = ClearDirection(marbles, origin, reach))
            shot = Shot{Degrees(origin, origin + *away * 10.0f), Tier::Mismatch, nullptr};
    }
    if (!shot) return false;
    using Kind = KShooterScript::Action::Kind;
    KShooterScript::Apply({Kind::Aim, shot->degrees, 0});
    const KBall* loaded = shooter->currentBall();
    KShooterScript::Apply({Kind::Fire, 0, 0});
    // A refused fire leaves the marble in the shooter.
    if (main->shooterFlyingBall != loaded) return false;
    ++shots_;
    swappedSinceShot_ = false;
    return true;
}
