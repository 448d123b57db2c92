/*
 * Builds and runs the two popups in which a new season's door opens. Both templates use one scene
 * builder, and the after-video popup adds a group of clouds. The door's animator sets the pace:
 * its timeline raises an event that the door registers in Awake and answers by closing the popup.
 * Clouds are created under the door, then moved up to the popup's own object, so that the door's
 * animation no longer carries them.
 */
#include "monthlypass/MonthlyPassDoor.h"

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"

namespace MonthlyPass::View {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::RectTransform;
using PopupType = KSingletonePopupController::PopupType;

namespace {

constexpr const char* kArt = "Resources/Sprites/MonthlyPass/";

// Adds a picture from the pass's art folder, placed relative to its parent. It takes no raycasts,
// so it never catches a tap.
engine::Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, engine::Vector2 size,
                       engine::Vector2 at) {
    GameObject* o = DefaultControls::CreateImage(parent, name, size, Color::White());
    o->GetComponent<RectTransform>()->SetAnchoredPosition(at);
    auto* image = o->GetComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Load(kArt + sprite));
    image->SetRaycastTarget(false);
    return image;
}

// The night sky, the title and the door with its clouds; the door's timeline opens it and
// ends the popup.
MonthlyPassDoor* BuildDoorScene(GameObject& root) {
    // An alpha of 235 out of 255 lets about 8% of the screen behind show through.
    DefaultControls::CreatePanel(&root, "BlackFader", Color::FromRGBA8(22, 18, 52, 235));
    GameObject* title = DefaultControls::CreateText(&root, "Title", KLocalization::Get("monthly_pass_new_season"), 40,
                                                    Color::FromRGBA8(250, 220, 120));
    auto* titleRt = title->GetComponent<RectTransform>();
    titleRt->SetSizeDelta({600, 60});
    titleRt->SetAnchoredPosition({0, 330});
    title->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
    title->GetComponent<engine::Text>()->SetRaycastTarget(false);

    // The door is an object of its own with the animator on it; its picture and clouds are
    // children, so they move with it until detached.
    GameObject* doorObject = GameObject::Create("Door", &root);
    doorObject->AddComponent<RectTransform>()->SetSizeDelta({320, 440});
    auto* animator = doorObject->AddComponent<engine::Animator>();
    animator->LoadController("MonthlyPassDoor");
    auto* door = doorObject->AddComponent<MonthlyPassDoor>();
    Picture(doorObject, "DoorImage", "door", {320, 440}, {0, 0});
    // The clouds sit at the door's lower corners: the door reaches 160 to each side and 220 down,
    // and this one is centred at -170, -200. Both are listed for Start to detach.
    door->effectsToDetach.push_back(Picture(doorObject, "CloudLeft", "door_cloud", {200, 130}, {-170, -200})->gameObject().handle());
    door->effectsToDetach.push_back(Picture(doorObject, "CloudRight", "door_cloud", {220, 140}, {170, -190})->gameObject().handle());
    return door;
}

}  // namespace

// Climbs from the effect's parent to the nearest object with a KPopup, or to the topmost object if
// there is none, and hangs the effect there.
void DetachEffect(GameObject& effect) {
    // The popup's own object: effects go away with the popup instead of piling up in the scene.
    GameObject* root = effect.parent();
    while (root && !root->GetComponent<KPopup>() && root->parent()) root = root->parent();
    // Stops for an effect without a parent and for one already directly under that object, so a
    // second call changes nothing.
    if (!root || effect.parent() == root) return;
    effect.SetParent(root, false);
}

// The name has to match the event in the door's timeline. Without this registration the event
// would not reach CloseDoorPopup, and the popup has no close button.
void MonthlyPassDoor::Awake() {
    engine::AnimationEvents::Register(*this, "CloseDoorPopup", std::function<void()>([this] { CloseDoorPopup(); }));
}

void MonthlyPassDoor::Start() {
    engine::Log::Info("Monthly pass: the new season's door opens");
    // Effects are held by handle, so one that no longer exists is skipped.
    for (auto& effect : effectsToDetach)
        if (GameObject* o = effect.get()) DetachEffect(*o);
}

// The same door serves both popups and does not know which one it is in, so it asks for both kinds
// to be closed.
void MonthlyPassDoor::CloseDoorPopup() {
    if (auto* popups = KSingletonePopupController::Instance()) {
        popups->ClosePopupByType(PopupType::MonthlyPassOpenDoorPopup);
        popups->ClosePopupByType(PopupType::MonthlyPassOpenDoorAfterVideoPopup);
    }
}

void MonthlyPassOpenDoorPopup::RegisterTemplate() {
    engine::Templates::Register("MonthlyPassOpenDoorPopup", [](GameObject& root) {
        PlainPopupPanel::MakeRoot<MonthlyPassOpenDoorPopup>(root);
        BuildDoorScene(root);
    });
}

void MonthlyPassOpenDoorAfterVideoPopup::RegisterTemplate() {
    engine::Templates::Register("MonthlyPassOpenDoorAfterVideoPopup", [](GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<MonthlyPassOpenDoorAfterVideoPopup>(root);
        MonthlyPassDoor* door = BuildDoorScene(root);
        // Placed under the door like its own two clouds but not added to effectsToDetach; the
        // popup keeps the handle and detaches the group in OnShow.
        GameObject* clouds = GameObject::Create("CloudParticles", &door->gameObject());
        clouds->AddComponent<RectTransform>()->SetSizeDelta({600, 300});
        Picture(clouds, "Cloud0", "door_cloud", {160, 100}, {-220, 120});
        Picture(clouds, "Cloud1", "door_cloud", {140, 90}, {230, 60});
        Picture(clouds, "Cloud2", "door_cloud", {180, 110}, {0, -260});
        popup->cloudParticles = clouds->handle();
    });
}

// Moves the group as one object, so its three clouds keep their arrangement.
void MonthlyPassOpenDoorAfterVideoPopup::OnShow(const Parameters&) {
    // No close button: the door's timeline closes it.
    if (GameObject* clouds = cloudParticles.get()) DetachEffect(*clouds);
}

}  // namespace MonthlyPass::View
