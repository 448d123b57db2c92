/*
 * Reads the level's gem count from the spawner once, in Start, and either writes it into the label
 * or hides the line. Build makes two nested objects: a holder that carries the component and stays
 * active, and a child with the gem and the number, which is the part Start switches. Gems counted
 * after Start has run do not change the text.
 */
#include "gameplay/specials/collectables/ShooterCurrencyLevelCompleteScore.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "gameplay/KMain.h"
#include "gameplay/MarbleArt.h"
#include "gameplay/specials/collectables/ShooterCollectableSpawnSystem.h"

void ShooterCurrencyLevelCompleteScore::Start() {
    const KMain* main = KMain::Instance();
    const ShooterCollectableSpawnSystem* spawner = main ? main->shooterCollectableSpawnSystem.get() : nullptr;
    engine::GameObject* line = root.get();
    // A missing KMain, a missing spawner and a count of zero all end here, so the popup never
    // shows a "0".
    if (!spawner || spawner->CollectedThisLevel() <= 0) {
        if (line) line->SetActive(false);
        return;
    }
    // Set explicitly, so the line shows even if it was inactive before.
    if (line) line->SetActive(true);
    if (auto* text = scoreAmount.get()) text->SetText(std::to_string(spawner->CollectedThisLevel()));
}

ShooterCurrencyLevelCompleteScore* ShooterCurrencyLevelCompleteScore::Build(engine::GameObject& parent,
                                                                           engine::Vector2 centre) {
    // The component stays on an object that is never hidden, so it starts whatever it decides.
    engine::GameObject* holder = engine::CreatePlaced(&parent, "ShooterCurrencyLine", {0.5f, 1}, {200, 56}, centre);
    engine::GameObject* line = engine::CreatePlaced(holder, "Root", {0.5f, 0.5f}, {200, 56}, {0, 0});
    engine::GameObject* icon = engine::CreatePlaced(line, "Gem", {0.5f, 0.5f}, {48, 48}, {-40, 0});
    auto* image = icon->AddComponent<engine::Image>();
    image->SetSprite(MarbleArt::HudIcon("gem"));
    image->SetPreserveAspect(true);
    engine::GameObject* label = engine::DefaultControls::CreateText(line, "Amount", "0", 34, engine::Color::White());
    engine::PlaceAt(label, {0.5f, 0.5f}, {90, 50}, {30, 0});
    auto* text = label->GetComponent<engine::Text>();
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->SetFontStyle(engine::FontStyle::Bold);
    auto* score = holder->AddComponent<ShooterCurrencyLevelCompleteScore>();
    // Start reaches the line and the label only through these two handles; an empty one is
    // skipped.
    score->root = line->handle();
    score->scoreAmount = text->handle<engine::Text>();
    return score;
}
