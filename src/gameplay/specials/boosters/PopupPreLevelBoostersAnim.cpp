/*
 * Shows the chosen pre-level boosters as icons and sends two of them into the HUD. OnShow settles
 * the three flags, switches on the matching icons and starts Closing, which waits, frees the icons
 * from whatever else positions them, moves them and hides the popup. The flags also decide which
 * HUD effects fire in MoveAndScaleBoosters, so they must be set before that routine gets there.
 * The two waits add up to 3 s.
 */
#include "gameplay/specials/boosters/PopupPreLevelBoostersAnim.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "foundation/ObjectExtensions.h"
#include "foundation/messages/ChakraFillUpToMessage.h"
#include "foundation/messages/ChakraGiveChargeEffectMessage.h"
#include "gameplay/KHUD.h"
#include "gameplay/KMain.h"
#include "gameplay/MarbleArt.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/ui/TransformToTarget.h"

namespace {

engine::GameObject* BoosterIcon(engine::GameObject* parent, const char* name, const char* icon) {
    engine::GameObject* object = engine::DefaultControls::CreateImage(parent, name, {180, 180}, engine::Color::White());
    auto* image = object->GetComponent<engine::Image>();
    image->SetSprite(MarbleArt::HudIcon(icon));
    image->SetPreserveAspect(true);
    // Starts switched off; OnShow turns on the icons whose flag is set.
    object->SetActive(false);
    return object;
}

// Finds the object's mover or adds one, so the move and scale calls drive the same component and a
// HUD button that already has a mover does not gather a second.
TransformToTarget& Mover(engine::GameObject& object) {
    auto* mover = object.GetComponent<TransformToTarget>();
    return mover ? *mover : *object.AddComponent<TransformToTarget>();
}

}  // namespace

void PopupPreLevelBoostersAnim::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupPreLevelBoostersAnim>(root);
        // Nothing to close by hand: the popup goes by itself.
        popup->canBeClosed = false;
        // The fade runs the image's alpha from 1 to 0; the group holds the dimming, so the fade
        // starts from the dimmed screen instead of first darkening it.
        engine::GameObject* fader = engine::DefaultControls::CreatePanel(&root, "BlackFader", engine::Color::Black());
        fader->AddComponent<engine::CanvasGroup>()->SetAlpha(FaderAlpha);
        popup->blackFader = fader->handle();

        engine::GameObject* boosters = engine::DefaultControls::CreateImage(&root, "Boosters", {200, 600},
                                                                            engine::Color(0, 0, 0, 0));
        auto* grid = boosters->AddComponent<engine::GridLayoutGroup>();
        // Three cells fit the 600 high box, since 3 * 180 + 2 * 20 = 580, and the 200 width leaves
        // room for one column.
        grid->cellSize = {180, 180};
        grid->spacing = {0, 20};
        popup->grid = grid->handle<engine::GridLayoutGroup>();
        popup->chakraCharge = BoosterIcon(boosters, "ChakraCharge", "bolt")->handle();
        popup->rainbowRush = BoosterIcon(boosters, "RainbowRush", "rainbow")->handle();
        popup->mineField = BoosterIcon(boosters, "MineField", "bomb")->handle();
    });
}

void PopupPreLevelBoostersAnim::OnShow(const Parameters& params) {
    // Exactly three values are taken, in the order mines, rainbow, chakra. With any other number
    // the flags come from KMain, and without KMain they keep their current values.
    if (params.size() == 3) {
        Extensions::TryGetElementAtIndex(params, 0, hasMinesFieldPowerUp);
        Extensions::TryGetElementAtIndex(params, 1, hasRainbowRushPowerUpPowerUp);
        Extensions::TryGetElementAtIndex(params, 2, hasChakraChargePowerUp);
    } else if (KMain* main = KMain::Instance()) {
        hasMinesFieldPowerUp = main->hasMinesFieldPowerUp;
        hasRainbowRushPowerUpPowerUp = main->hasRainbowRushPowerUpPowerUp;
        hasChakraChargePowerUp = main->hasChakraChargePowerUp;
    }
    // Without a HUD the handle is left as it was; while it is empty, MoveAndScaleBoosters skips
    // the chakra icon's flight.
    if (KHUD* hud = KHUD::Instance()) chakraHudLocation = hud->chakraLocation;
    if (auto* o = mineField.get()) o->SetActive(hasMinesFieldPowerUp);
    if (auto* o = rainbowRush.get()) o->SetActive(hasRainbowRushPowerUpPowerUp);
    if (auto* o = chakraCharge.get()) o->SetActive(hasChakraChargePowerUp);
    if (auto* g = grid.get()) g->startAxis = engine::GridLayoutGroup::Axis::Vertical;
    StartCoroutine(Closing());
}

engine::Routine PopupPreLevelBoostersAnim::Closing() {
    co_await engine::WaitForSeconds(WaitBeforeMove);
    // An animator still running could overwrite the positions and scales the movers set.
    // RegisterTemplate fills neither handle, so both may be empty.
    if (auto* a = animator.get()) a->SetEnabled(false);
    if (auto* a = boosterAnimator.get()) a->SetEnabled(false);
    // The icons leave their cells: the layout must not pull them back.
    if (auto* g = grid.get()) g->SetEnabled(false);
    // Started as a routine of its own, so the fade runs alongside the move instead of delaying it.
    if (auto* fader = blackFader.get()) StartCoroutine(ObjectExtensions::ColorFade(*fader, FaderSpeed, false, false));
    MoveAndScaleBoosters(MoveSpeed);
    co_await engine::WaitForSeconds(WaitAfterMove);
    Hide();
}

void PopupPreLevelBoostersAnim::MoveAndScaleBoosters(float speed) {
    KHUD* hud = KHUD::Instance();
    // The mine field has no branch here: its icon stays in place until the popup hides.
    if (hasRainbowRushPowerUpPowerUp) {
        engine::GameObject* button = hud ? hud->PreLevelBooster.get() : nullptr;
        if (auto* icon = rainbowRush.get(); icon && button) {
            Mover(*icon).MoveToTarget(button->transform(), speed);
            Mover(*icon).ScaleToTarget(0, speed, false);
        }
        // Needs the button alone, so it grows even when there is no icon to fly to it.
        if (button) Mover(*button).ScaleToTarget(RainbowButtonScale, 1, true);
    }
    if (hasChakraChargePowerUp) {
        engine::GameObject* target = chakraHudLocation.get();
        if (auto* icon = chakraCharge.get(); icon && target) {
            Mover(*icon).MoveToTarget(target->transform(), speed);
            Mover(*icon).ScaleToTarget(0, speed, false);
        }
        // Both messages go out whether or not the icon could fly, so the meter's half charge does
        // not depend on the picture.
        auto& bus = CustomEventSystem::Notifier::Instance();
        bus.Notify(CustomEventSystem::ChakraFillUpToMessage(0.5f, true));
        bus.Notify(CustomEventSystem::ChakraGiveChargeEffectMessage(true));
    }
}

void PopupPreLevelBoostersAnim::Hide() {
    // Closing is left to the popup controller; without one this call does nothing.
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}
