/*
 * Gives the tutorial's special marble its frozen, gummy or firefly treatment and replays colour
 * swaps on highlighted marbles. Apply launches the snowball or the gum from a given point and
 * returns what is in flight, so that a TutorialFlyingHole can follow each projectile across the
 * screen. The hole re-places itself every LateUpdate and switches off once its projectile has hit
 * or is gone.
 */
#include "levelflow/tutorials/TutorialSpecialBall.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/InverseMask.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/KBall.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/KFirefly.h"
#include "gameplay/specials/KFlyingProjectile.h"
#include "gameplay/specials/KSwapColor.h"
#include "levelflow/tutorials/TutorialPooledUI.h"

namespace {

// Falls back to a bare named object when the template name is empty or unknown, so the caller
// always has something to add its component to.
engine::GameObject* Projectile(const std::string& templateName, const char* name, engine::Vector3 from) {
    engine::GameObject* object = nullptr;
    if (!templateName.empty() && engine::Templates::Has(templateName))
        object = engine::Templates::Instantiate(templateName);
    if (!object) object = engine::GameObject::Create(name);
    // Drops the z of the starting point, so the projectile starts at depth 0 whatever depth the
    // widget has.
    object->transform().SetPosition({from.x, from.y, 0});
    return object;
}

}  // namespace

std::vector<KFlyingProjectile*> TutorialSpecialBall::Apply(KBall& ball, engine::Vector3 from, Kinds kinds) {
    const KTextureResources* textures = KTextureResources::Instance();
    std::vector<KFlyingProjectile*> flying;
    if (kinds.frozen) {
        // Already showing its first layer of ice: the step shows it as it is.
        if (ball.frozen == 1) return flying;
        auto* snow = Projectile(textures ? textures->flyingSnow : std::string(), "flyingSnow", from)
                         ->GetOrAddComponent<KFlyingSnow>();
        snow->levelToAdd = 1;
        snow->snowHIT = textures ? textures->IceShatterFX : std::string();
        snow->SetTarget(&ball);
        flying.push_back(snow);
    }
    if (kinds.gummy) {
        // A marble that is already gummy gets no second projectile. The flag is set at launch
        // below, so a repeated call also stops here while the gum is still flying.
        if (ball.gummy) return flying;
        auto* gum = Projectile(textures ? textures->flyingGummy : std::string(), "flyingGummy", from)
                        ->GetOrAddComponent<KFlyingGummy>();
        gum->SetTarget(&ball);
        flying.push_back(gum);
        // A shot fired before the gum lands still meets a gummy marble.
        ball.gummy = true;
    }
    // The firefly is attached at once and has no flight, so it adds nothing to the returned list.
    if (kinds.firefly) KFirefly::AttachGraphic(ball, FireflyBallPosition);
    return flying;
}

// Returns false, with nothing played, for a marble that has no swap graphic or whose graphic lacks
// the animation component.
bool TutorialSpecialBall::PlaySwap(KBall& ball) {
    engine::GameObject* graphic = ball.swapColorRoot.get();
    auto* swap = graphic ? graphic->GetComponent<KSwapColorFromAnimation>() : nullptr;
    if (!swap) return false;
    swap->ball = ball.handle<KBall>();
    swap->PlaySwap();
    return true;
}

// Takes the list by value, so the coroutine's frame owns it across suspensions. The loop has no
// end of its own, so whoever starts the routine must stop it.
engine::Routine TutorialSpecialBall::RepeatSwap(std::vector<engine::Handle<KBall>> balls) {
    while (true) {
        // Waits before the first pass too, so the first replay comes one full interval after the
        // start.
        co_await engine::WaitForSeconds(SwapBallInterval);
        // Handles are resolved anew on each pass, so marbles destroyed or off the path since the
        // last one are skipped.
        for (const auto& handle : balls)
            if (KBall* ball = handle.get(); ball && ball->IsOnPath()) PlaySwap(*ball);
    }
}

TutorialFlyingHole* TutorialFlyingHole::Follow(engine::GameObject& parent, KFlyingProjectile& projectile) {
    engine::GameObject* object = engine::GameObject::Create("TutorialFlyingMask", &parent);
    object->AddComponent<engine::RectTransform>()->SetSizeDelta({Size, Size});
    object->AddComponent<engine::MaskCutout>();
    auto* hole = object->AddComponent<TutorialFlyingHole>();
    hole->target = projectile.handle<KFlyingProjectile>();
    // Places the hole at once; otherwise it would sit at its default position until the next
    // LateUpdate.
    hole->LateUpdate();
    return hole;
}

void TutorialFlyingHole::LateUpdate() {
    KFlyingProjectile* projectile = target.get();
    // The target is held by handle, so a projectile destroyed before its hit is noticed also ends
    // the hole.
    if (!projectile || projectile->HasHit()) {
        gameObject().SetActive(false);
        return;
    }
    TutorialPooledUI::PlaceOver(gameObject(), projectile->transform().position(), transform().position().z);
}
