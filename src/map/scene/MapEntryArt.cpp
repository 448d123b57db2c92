/*
 * Registers four builders under the header's template names; each fills the root it is given with
 * coloured shapes and the components that go with them. The three chests share one builder and
 * differ only in their two colours, while the ticket pin is put together on its own. Registering
 * builds nothing yet: the shapes appear when a builder is run on a root.
 */
#include "map/scene/MapEntryArt.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "events/seasonticket/SeasonalTicketPin.h"

using namespace engine;

namespace {

constexpr auto Block = &DefaultControls::CreateShape;

// A chest standing on the pin's right: body, lid and lock in the chest's own colours.
void BuildChest(GameObject& root, Color body, Color band) {
    engine::PlaceAtKeepingPivot(&root, {0.5f, 0.5f}, {56, 48}, {46, 34});
    // The body spans -23 to 7 in height and the lid 6 to 22, so they overlap by one unit and show
    // no gap.
    Block(&root, "Body", {52, 30}, {0, -8}, body);
    Block(&root, "Lid", {56, 16}, {0, 14}, band);
    Block(&root, "Lock", {10, 12}, {0, 2}, Color::FromRGBA8(250, 220, 90));
    root.AddComponent<Animator>()->LoadController("TreasureChestOnPin");
}

}  // namespace

void MapEntryArt::RegisterTemplates() {
    Templates::Register(kWoodChest, [](GameObject& root) {
        BuildChest(root, Color::FromRGBA8(140, 85, 40), Color::FromRGBA8(100, 60, 25));
    });
    Templates::Register(kMetalChest, [](GameObject& root) {
        BuildChest(root, Color::FromRGBA8(150, 160, 175), Color::FromRGBA8(95, 105, 120));
    });
    Templates::Register(kGoldChest, [](GameObject& root) {
        BuildChest(root, Color::FromRGBA8(235, 185, 40), Color::FromRGBA8(190, 130, 20));
    });
    Templates::Register(kSeasonalTicketPin, [](GameObject& root) {
        engine::PlaceAtKeepingPivot(&root, {0.5f, 0.5f}, {34, 22}, {-40, 40});
        GameObject* top = Block(&root, "Top", {34, 22}, {0, 0}, Color::FromRGBA8(230, 70, 90));
        Block(top, "Stripe", {6, 22}, {-9, 0}, Color::FromRGBA8(255, 235, 240));
        // The stripe is a child of `top`, so moving or hiding `top` takes the stripe along.
        root.AddComponent<SeasonalTicketPin>()->top = top->handle();
    });
}
