/*
 * Makes a platform react to taps: each frame Update tests the released pointer's world point
 * against a box around the platform and, when the level's state allows, passes the platform to the
 * shooter's ReplaceShooter. The isActive flag gates both the hit test and the jump, and is only
 * read here.
 */
#include "gameplay/KShooterReplaceArea.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/KShooterInput.h"
#include "levelflow/tutorials/TutorialManager.h"

void KShooterReplaceArea::BuildTemplate(engine::GameObject& root) {
    root.AddComponent<KShooterReplaceArea>();
}

// The copy sits at the platform's centre but keeps the base's local z. A base scale of 0.8 with
// `scale` 0.5 gives 0.4. A base without a sprite renderer leaves the copy without a picture.
void KShooterReplaceArea::CopyBase(const engine::GameObject& base, engine::GameObject& platform,
                                   float scale) {
    auto* copy = engine::GameObject::Create("Postolje", &platform);
    const engine::Vector3 s = base.transform().localScale();
    copy->transform().SetLocalPosition({0, 0, base.transform().localPosition().z});
    copy->transform().SetLocalScale({s.x * scale, s.y * scale, 1});
    if (const auto* picture = base.GetComponent<engine::SpriteRenderer>()) {
        auto* renderer = copy->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(picture->sprite());
        renderer->SetColor(picture->color());
        renderer->SetSortingLayerName("Shooter");
    }
}

// `size` is the full width and height: 1.4 reaches 0.7 to each side of the centre, edges included.
bool KShooterReplaceArea::Takes(engine::Vector3 world) const {
    if (!isActive || !gameObject().activeInHierarchy()) return false;
    const engine::Vector3 centre = transform().position();
    return std::fabs(world.x - centre.x) <= size.x / 2 && std::fabs(world.y - centre.y) <= size.y / 2;
}

void KShooterReplaceArea::MouseUp() {
    const KMain* main = KMain::Instance();
    KShooter* shooter = KShooter::Instance();
    if (!isActive || !main || !main->gameIsStarted || KMain::isGamePaused || !shooter) return;
    // The platform tutorial shows the jump itself.
    if (const TutorialManager* tutorials = TutorialManager::Instance(); tutorials && tutorials->TutorialIsOn) return;
    shooter->ReplaceShooter(*this);
}

void KShooterReplaceArea::Update() {
    if (auto tap = KShooterInput::TapThisFrame(); tap && Takes(*tap)) MouseUp();
}
