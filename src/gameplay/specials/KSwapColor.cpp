/*
 * Makes some colour marbles swap to a partner colour, all at the same times. New marbles are
 * picked by SetSwapThisNewBall and given a graphic by AttachGraphic; SwapColor then waits for
 * nextTime, starts the swap on each graphic and sets the next time. The colour itself changes in
 * KSwapColorFromAnimation, at the animation's event or directly when there is no animation. The
 * pairs in swapMatrix serve both the choice of marbles and the change.
 */
#include "gameplay/specials/KSwapColor.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KBall.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevel.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/SpecialCarrier.h"

namespace {

// Without a level timer the time reads 0.
float LevelTime() {
    KMain* main = KMain::Instance();
    const KLevelTimer* timer = main ? main->timerInstance.get() : nullptr;
    return timer ? timer->Time() : 0;
}

// Maps the generator's fraction onto the range: a draw of 0.25 between 0 and 8 gives 2.
float Between(float low, float high) {
    return low + (high - low) * static_cast<float>(KSwapColor::randomGenerator().NextDouble());
}

bool Contains(const std::vector<KBallType>& types, KBallType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The partner's plain colour is among the level's kinds.
bool PartnerInLevel(KBallType code, const std::vector<KBallType>& kinds) {
    KBallType partner;
    return KSwapColor::Partner(code, partner) && Contains(kinds, KBall::UnspecialType(partner));
}

}  // namespace

const std::map<KBallType, KBallType>& KSwapColor::swapMatrix() {
    // Each pair is entered both ways, so two swaps restore the first colour. Family 10, for
    // example, gives 11 and 12, 13 and 15, 14 and 16. The map is built once, on first use.
    static const std::map<KBallType, KBallType> matrix = [] {
        std::map<KBallType, KBallType> m;
        for (int family : {0, 10, 100, 120, 140, 180})
            for (auto [a, b] : {std::pair{1, 2}, std::pair{3, 5}, std::pair{4, 6}}) {
                m[static_cast<KBallType>(family + a)] = static_cast<KBallType>(family + b);
                m[static_cast<KBallType>(family + b)] = static_cast<KBallType>(family + a);
            }
        return m;
    }();
    return matrix;
}

engine::Random& KSwapColor::randomGenerator() {
    static engine::Random generator;
    return generator;
}

// On false `partner` is left as it was, which may be uninitialised in the callers, so the result
// must be tested first.
bool KSwapColor::Partner(KBallType code, KBallType& partner) {
    const auto& matrix = swapMatrix();
    auto it = matrix.find(code);
    if (it == matrix.end()) return false;
    partner = it->second;
    return true;
}

bool KSwapColor::IsSwapColorLevel(const KLevel& level) {
    return level.SwapColorAverageChange != 0 && level.SwapColorBallPercentage != 0;
}

void KSwapColor::InitSwapColor() {
    const KMain* main = KMain::Instance();
    const float mean = main ? main->currentLevel.SwapColorAverageChange : 0;
    // An even draw from 0 to twice the mean averages the mean; a mean of 6 puts the first swap 0
    // to 12 after the current level time.
    nextTime = LevelTime() + Between(0, 2 * mean);
}

void KSwapColor::SwapColor() {
    KMain* main = KMain::Instance();
    if (!main) return;
    const float now = LevelTime();
    // The swap runs on the first step at or after nextTime, then sets a new time, so a long step
    // causes one swap and not several.
    if (nextTime > now) return;
    int32_t swapped = 0;
    for (const auto& handle : main->levelPaths) {
        KLevelPath* path = handle.get();
        if (!path || !path->chainOfAllBalls) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next())
            for (auto* bn = cn->Value()->First(); bn; bn = bn->Next()) {
                KBall* ball = bn->Value();
                // A marble without the flag, or whose graphic has no swap component, is passed
                // over and not counted.
                if (!ball->isSwapColor) continue;
                engine::GameObject* graphic = ball->swapColorRoot.get();
                auto* swap = graphic ? graphic->GetComponent<KSwapColorFromAnimation>() : nullptr;
                if (!swap) continue;
                // The graphic is pointed at the marble that holds it now, since the animation's
                // event later changes whatever marble this handle names.
                swap->ball = ball->handle<KBall>();
                swap->PlaySwap();
                ++swapped;
            }
    }
    if (KLevelTrace::enabled()) KLevelTrace::Emit("swap " + std::to_string(swapped) + " marbles");
    const float mean = main->currentLevel.SwapColorAverageChange;
    // Levels past the limit swap at an even pace. Up to it the wait is drawn from 1 to twice the
    // mean plus 1: a mean of 5 gives 1 to 11, so two swaps are at least 1 apart.
    if (main->currentLevel.levelIndex > KGameSettings::lastLevelForRandomSwapColor)
        nextTime = now + mean;
    else
        nextTime = now + Between(1, 2 * mean + 1);
}

bool KSwapColor::SwapColor(const KBall& ball) {
    return ball.isSwapColor;
}

bool KSwapColor::SetSwapThisNewBall(KBall& ball) {
    // A marble already marked is confirmed without a new draw.
    if (ball.isSwapColor) return true;
    const KMain* main = KMain::Instance();
    if (!main || !IsSwapColorLevel(main->currentLevel)) return false;
    KBallType partner;
    if (ToCode(ball.Type()) > 200 || !Partner(ball.Type(), partner)) return false;
    // The draw comes before the colour test, so a marble refused below has still used up a random
    // number; changing the order would change later choices of a seeded run. With a percentage of
    // 30, draws below 0.3 pass.
    if (100.0 * randomGenerator().NextDouble() >= main->currentLevel.SwapColorBallPercentage) return false;
    // Without both colours in the level a swap would bring a colour the shooter never gives.
    const auto& kinds = main->currentLevel.typeOfballs;
    // The marble's own code must be listed as it stands, while the partner is first reduced to its
    // plain colour.
    if (!Contains(kinds, ball.Type()) || !PartnerInLevel(ball.Type(), kinds)) return false;
    ball.isSwapColor = true;
    return true;
}

void KSwapColor::SetSwapColorBallTypeForTutorial(KBall& ball) {
    const KMain* main = KMain::Instance();
    if (!main) return;
    const auto& kinds = main->currentLevel.typeOfballs;
    // When no listed colour has its partner in the level, the marble keeps its look.
    for (KBallType kind : kinds)
        if (PartnerInLevel(kind, kinds)) {
            ball.SetBallTexture(kind);
            return;
        }
}

void KSwapColor::AttachGraphic(KBall& ball) {
    // A graphic from an earlier use of the marble goes first, as only one handle is kept.
    if (auto* old = ball.swapColorRoot.get()) engine::GameObject::Destroy(old);
    const KTextureResources* textures = KTextureResources::Instance();
    const SpecialCarrier carrier =
        SpecialCarrier::Attach(ball, textures ? textures->swapBallGraphic : std::string(), "swapBallGraphic");
    auto* swap = carrier.object->GetOrAddComponent<KSwapColorFromAnimation>();
    swap->ball = ball.handle<KBall>();
    ball.swapColorRoot = carrier.object->handle();
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("made swapping " + ToString(ball.Type()) + " at " + std::to_string(ball.positionInPath));
}

// ---- The graphic ------------------------------------------------------------------------------

void KSwapColorFromAnimation::Awake() {
    // The name must match the event inside the animation, which is how the colour change is
    // reached from there.
    engine::AnimationEvents::Register(*this, "SwapColorFromAnim", [this]() { SwapColorFromAnim(); });
    if (auto* sprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true))
        swapColorOverlay = sprite->handle<engine::SpriteRenderer>();
}

void KSwapColorFromAnimation::LateUpdate() {
    // Undoes the marble's rolling each frame, then tints again, because the marble's colour can
    // also change by other ways than a swap.
    transform().SetRotation(0);
    Tint();
}

void KSwapColorFromAnimation::PlaySwap() {
    auto* animator = gameObject().GetComponent<engine::Animator>();
    // A missing or zero-length state would not bring the event, so the colour is changed directly
    // instead.
    if (animator && animator->GetStateLength("SwapBall") > 0)
        animator->Play("SwapBall", -1, 0);
    else
        SwapColorFromAnim();
}

void KSwapColorFromAnimation::SwapColorFromAnim() {
    KBall* marble = ball.get();
    // The marble can be gone by the time the event comes; the swap is then dropped.
    if (!marble) return;
    KBallType partner;
    if (!KSwapColor::Partner(marble->Type(), partner)) return;
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("swap " + ToString(marble->Type()) + " to " + ToString(partner) + " at " +
                          std::to_string(marble->positionInPath));
    marble->SetBallTexture(partner);
    // The overlay shows the colour after this one, so it is refreshed as soon as the marble's type
    // has changed.
    Tint();
}

void KSwapColorFromAnimation::Tint() {
    KBall* marble = ball.get();
    auto* sprite = swapColorOverlay.get();
    if (!marble || !sprite) return;
    KBallType partner;
    // A marble of a colour without a partner leaves the overlay with its last tint.
    if (KSwapColor::Partner(marble->Type(), partner))
        sprite->SetColor(KTextureResources::GetColorByBallType(partner).ToColor());
}
