/*
 * Builds a path's end hole with three alternative looks and shows one of them. BuildTemplate makes
 * the looks as children of one root and puts the two throwing components, disabled, on the root
 * itself. At Start the hole finds its path on the parent object, places itself at the path's end,
 * then picks the look from the running level's record. ShowLook keeps the visible child and the
 * enabled thrower in step.
 */
#include "gameplay/KPathHole.h"

#include "engine/render/SpriteRenderer.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/KHazardHole.h"

namespace {

// The mouth is drawn a little wider than a marble, so a marble disappears into it.
constexpr float kMouthScale = 0.95f;

engine::GameObject* MakeLook(const char* name, engine::GameObject& root, engine::SpritePtr sprite) {
    auto* look = engine::GameObject::Create(name, &root);
    auto* renderer = look->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingLayerName("Hole");
    look->transform().SetLocalScale({kMouthScale, kMouthScale, 1});
    return look;
}

}  // namespace

// Ice is tested first, so a level with both kinds of hole shows ice. Ice needs both snowball
// values non-zero: with an average of 3 and a level of 0 the test falls through to gummy, then
// stone.
KPathHole::Look KPathHole::LookFor(const KLevel& level) {
    if (level.SnowBallHoleAverage != 0 && level.SnowBallHoleLevel != 0) return Look::Ice;
    if (level.GummyHoleAverage != 0) return Look::Gummy;
    return Look::Stone;
}

void KPathHole::BuildTemplate(engine::GameObject& root) {
    auto* resources = KTextureResources::Instance();
    // Without the resources object the looks are still built, with an empty sprite, so the handles
    // below are set either way.
    auto sprite = [&](engine::SpritePtr KTextureResources::*field) {
        return resources ? resources->*field : engine::SpritePtr();
    };
    auto* hole = root.AddComponent<KPathHole>();
    hole->_stone = MakeLook("Stone", root, sprite(&KTextureResources::pathHoleMouth1))->handle();
    hole->_ice = MakeLook("Ice", root, sprite(&KTextureResources::pathHoleMouth2))->handle();
    hole->_gummy = MakeLook("Gummy", root, sprite(&KTextureResources::pathHoleMouth3))->handle();
    // The throwing holes wait, disabled, for the look that enables them; their faces play "Shoot".
    auto face = [](engine::GameObject& look) {
        auto* animator = look.AddComponent<engine::Animator>();
        animator->LoadController("HoleFace");
        return animator->handle<engine::Animator>();
    };
    // The faces go on the look objects, so _ice and _gummy must be assigned before this point.
    auto* snow = root.AddComponent<KSnowBallHole>();
    snow->head = face(*hole->_ice.get());
    snow->SetEnabled(false);
    auto* gum = root.AddComponent<KGummyHole>();
    gum->head = face(*hole->_gummy.get());
    gum->SetEnabled(false);
}

void KPathHole::Start() {
    if (auto* parent = gameObject().parent())
        if (auto* path = parent->GetComponent<KLevelPath>()) myLevelPath = path->handle<KLevelPath>();
    SetHolePositionAndRotation();
    KMain* main = KMain::Instance();
    ShowLook(main ? LookFor(main->currentLevel) : Look::Stone);
}

// Does nothing when there is no path or it has no points, leaving the transform as it was.
void KPathHole::SetHolePositionAndRotation() {
    KLevelPath* path = myLevelPath.get();
    if (!path || path->pathCordinatesArray.empty()) return;
    const auto& points = path->pathCordinatesArray;
    const auto& last = points.back();
    // With a single point this is the last point itself, which avoids an index below zero.
    const auto& beforeLast = points[points.size() >= 2 ? points.size() - 2 : 0];
    transform().SetPosition({last[0], last[1], 0});
    // The third value of a point is its angle; 90 there gives a rotation of 0, and 180 gives 90.
    transform().SetRotation(beforeLast[2] - 90.f);
}

// Can be called again to switch looks, since every child and thrower is set on or off each time.
void KPathHole::ShowLook(Look chosen) {
    look = chosen;
    if (auto* o = _stone.get()) o->SetActive(chosen == Look::Stone);
    if (auto* o = _ice.get()) o->SetActive(chosen == Look::Ice);
    if (auto* o = _gummy.get()) o->SetActive(chosen == Look::Gummy);
    if (auto* snow = gameObject().GetComponent<KSnowBallHole>()) snow->SetEnabled(chosen == Look::Ice);
    if (auto* gum = gameObject().GetComponent<KGummyHole>()) gum->SetEnabled(chosen == Look::Gummy);
}
