/*
 * Builds the row for a player who asks to join, and fills it with that player's name, level,
 * picture and an answer callback. The registered builder stores handles to the parts on the
 * component; Init writes through them and wires accept, refuse and a tap on the row itself. An
 * answer reaches the callback, with the member's id, only while there is a connection. The tap
 * goes to ShowMemberDetail, which tells the animator to show or hide the details.
 */
#include "social/tribes/TribeJoinRequest.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Extensions.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/TribeSelection.h"

void TribeJoinRequest::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        using TribeViews::PlainLabel;
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({480, 74});
        auto* background = root.AddComponent<engine::Image>();
        background->SetColor(Color::FromRGBA8(96, 84, 150));
        auto* row = root.AddComponent<TribeJoinRequest>();
        const Color light = Color::White(), soft = Color::FromRGBA8(220, 210, 245);
        engine::GameObject* picture = engine::DefaultControls::CreateImage(&root, "PlayerIcon", {56, 56},
                                                                           Color::FromRGBA8(150, 170, 210));
        engine::PlaceAt(picture, {0.5f, 0.5f}, {56, 56}, {-200, 0});
        row->playerIconImage = picture->GetComponent<engine::Image>()->handle<engine::Image>();
        row->playerName = PlainLabel(&root, "PlayerName", 22, {200, 30}, {-50, 14}, light);
        engine::GameObject* stats = engine::CreatePlaced(&root, "Stats", {0.5f, 0.5f}, {480, 74}, {0, 0});
        row->requestText = PlainLabel(stats, "RequestText", 15, {240, 24}, {-40, -18}, soft);
        engine::GameObject* details = engine::CreatePlaced(&root, "Details", {0.5f, 0.5f}, {480, 74}, {0, 0});
        // Zero width and height keep the details out of sight while the object itself stays
        // active; the level label is a child and shrinks with them.
        details->transform().SetLocalScale({0, 0, 1});
        row->levelTxt = PlainLabel(details, "Level", 18, {200, 24}, {-50, -18}, soft);
        // The button sits on the root, so the row as a whole takes the tap, with the background as
        // the graphic that shows the press.
        auto* tap = root.AddComponent<engine::Button>();
        tap->SetTargetGraphic(background);
        row->showInfo = tap->handle<engine::Button>();
        auto button = [&](const char* name, const std::string& label, float x) {
            engine::GameObject* object = engine::DefaultControls::CreateButton(&root, name, label, {70, 44});
            engine::PlaceAt(object, {0.5f, 0.5f}, {70, 44}, {x, 0});
            return object->GetComponent<engine::Button>()->handle<engine::Button>();
        };
        row->yesButton = button("YesButton", KLocalization::Get("tribe_accept"), 125);
        row->noButton = button("NoButton", KLocalization::Get("tribe_refuse"), 200);
        row->animator = PopupText::DefaultAnimator(root, "TribeMemberRow");
    });
}

void TribeJoinRequest::Init(const Member& member, engine::SpritePtr playerIcon,
                            std::function<void(bool, const std::string&)> callback) {
    if (auto* icon = tribeIcon.get()) icon->gameObject().SetActive(false);
    if (auto* t = requestText.get())
        t->SetText(KLocalization::Get("player_is_requesting_to_join_your_tribe"));
    if (auto* t = playerName.get()) t->SetText(member.name.value_or(""));
    if (auto* t = levelTxt.get())
        t->SetText(KLocalization::Get("level") + " " + std::to_string(member.levelsPassed));
    if (auto* tap = showInfo.get())
        Extensions::SetListener(tap->onClick, std::function<void()>([self = handle<TribeJoinRequest>()] {
                                    if (auto* row = self.get()) row->ShowMemberDetail();
                                }));
    // Without a picture the image keeps the plain colour the template gave it.
    if (playerIcon)
        if (auto* image = playerIconImage.get()) image->SetSprite(playerIcon);
    // The listeners get their own copy of the id, since the member reference need not outlive this
    // call.
    const std::string id = member.id.value_or("");
    for (const bool accept : {true, false}) {
        engine::Button* button = accept ? yesButton.get() : noButton.get();
        if (!button) continue;
        Extensions::SetListener(button->onClick, std::function<void()>([callback, accept, id] {
                                    // Connectivity is tested at the press, not when the row is
                                    // filled. Offline the player gets the alert, the callback does
                                    // not run, and the row stays as it is for another try.
                                    if (!InternetConnectivity::Check())
                                        return TribeViews::ShowNoInternetAlert();
                                    if (callback) callback(accept, id);
                                }));
    }
}

void TribeJoinRequest::ShowMemberDetail() {
    // The trigger is picked from the state before the flip: the first tap finds false and sends
    // ShowInfo, the second finds true and sends HideInfo. The flag flips even when the animator is
    // gone.
    if (auto* a = animator.get()) a->SetTrigger(activated ? "HideInfo" : "ShowInfo");
    activated = !activated;
}
