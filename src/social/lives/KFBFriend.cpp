/*
 * Builds and runs one row of the friends popup. The popup calls SetFriend and then Start, which
 * shows the name and a placeholder and asks for the picture if it is not there yet. Update then
 * looks about once a second whether the download has filled the friend's record, and stops once
 * the picture is shown. A click anywhere on the row flips its toggle, and the popup listens to
 * that toggle to count the picked friends.
 */
#include "social/lives/KFBFriend.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "player/KPlayer.h"
#include "social/network/KSingletoneFacebook.h"

namespace {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;

}  // namespace

void KFBFriend::RegisterTemplate() {
    engine::Templates::Register(kTemplate, [](GameObject& root) {
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({420, 72});
        auto* row = root.AddComponent<KFBFriend>();
        // The row's click area is its background.
        auto* background = root.AddComponent<engine::Image>();
        background->SetSprite(engine::Sprite::RoundedBox(16));
        background->SetType(engine::Image::Type::Sliced);
        background->SetColor(Color::FromRGBA8(250, 244, 228));
        auto* click = root.AddComponent<engine::Button>();
        // The background is what the button reacts through, which is why the avatar images and the
        // name below have their raycast target switched off: clicks on them have to reach the row.
        click->SetTargetGraphic(background);
        auto self = row->handle<KFBFriend>();
        click->onClick.AddListener([self] {
            if (KFBFriend* r = self.get()) r->FriendBoxClicked();
        });

        GameObject* frame = DefaultControls::CreateImage(&root, "Avatar", {58, 58}, Color::FromRGBA8(210, 198, 180));
        auto* frt = frame->GetComponent<engine::RectTransform>();
        frt->SetAnchors({0, 0.5f}, {0, 0.5f});
        frt->SetAnchoredPosition({42, 0});
        frame->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
        frame->GetComponent<engine::Image>()->SetRaycastTarget(false);
        GameObject* picture = DefaultControls::CreateImage(frame, "Picture", {52, 52}, Color::White());
        picture->GetComponent<engine::Image>()->SetRaycastTarget(false);
        row->image = picture->GetComponent<engine::Image>()->handle<engine::Image>();

        GameObject* name = DefaultControls::CreateText(&root, "Name", "", 24, Color::FromRGBA8(70, 52, 44));
        auto* nrt = name->GetComponent<engine::RectTransform>();
        nrt->SetAnchors({0, 0.5f}, {0, 0.5f});
        // With anchor and pivot at the left, 84 is where the name begins, and a change of width
        // leaves that edge in place.
        nrt->SetPivot({0, 0.5f});
        nrt->SetSizeDelta({250, 40});
        nrt->SetAnchoredPosition({84, 0});
        auto* text = name->GetComponent<engine::Text>();
        text->SetAlignment(engine::TextAnchor::MiddleLeft);
        text->SetRaycastTarget(false);
        row->friendName = text->handle<engine::Text>();

        // The third child.
        GameObject* toggle = DefaultControls::CreateToggle(&root, "Toggle", "");
        auto* trt = toggle->GetComponent<engine::RectTransform>();
        trt->SetAnchors({1, 0.5f}, {1, 0.5f});
        trt->SetSizeDelta({44, 44});
        trt->SetAnchoredPosition({-40, 0});
        // A friend starts unpicked.
        toggle->GetComponent<engine::Toggle>()->SetIsOnWithoutNotify(false);
        // A tan box, so that an empty check stands out on the light row.
        if (GameObject* box = toggle->childCount() > 0 ? toggle->GetChild(0) : nullptr) {
            box->GetComponent<engine::RectTransform>()->SetSizeDelta({34, 34});
            if (auto* boxImage = box->GetComponent<engine::Image>()) boxImage->SetColor(Color::FromRGBA8(200, 186, 160));
        }
        row->toggleCheck = toggle->GetComponent<engine::Toggle>()->handle<engine::Toggle>();
    });
}

void KFBFriend::SetFriend(const KFBUser& user) {
    friend_ = user;
    // Forgetting the last started id lets Start run again, even when the row is given the same
    // friend as before.
    startedFor_.clear();
}

KFBUser& KFBFriend::Record() {
    // Looked up anew on each call, so that the caller sees what the download wrote into the shared
    // record. A friend missing there falls back to the row's own copy, which is returned by
    // reference as well.
    auto it = KPlayer::listFBFriendsUsingApp.find(friend_.fbID);
    return it != KPlayer::listFBFriendsUsingApp.end() ? it->second : friend_;
}

void KFBFriend::Start() {
    // Runs when the popup fills the row and again when the engine starts the component; once
    // for each friend is enough.
    if (friend_.fbID.empty() || startedFor_ == friend_.fbID) return;
    startedFor_ = friend_.fbID;
    // Restarts the polling in Update, which a previous friend's picture may have ended.
    imageLoaded = false;
    KFBUser& user = Record();
    if (engine::Text* name = friendName.get()) name->SetText(user.fbName);
    if (engine::Image* picture = image.get()) {
        // A placeholder avatar until the picture is downloaded.
        picture->SetSprite(user.profilePictureSprite);
        // With no sprite at all the image is switched off; CheckPicture enables it again when one
        // arrives.
        picture->SetEnabled(user.profilePictureSprite != nullptr);
    }
    timer = 0;
    if (!user.isImageLoaded) {
        // The download receives the address of the record that CheckPicture reads later, not of a
        // temporary copy.
        KSingletoneFacebook::Instance().StartLoading1FriendImage(&user);
    }
}

void KFBFriend::Update() {
    if (imageLoaded) return;
    // The time is tested before the frame is added: with frames of 0.4 seconds the timer reaches
    // 1.2 in the third and the check runs in the fourth.
    if (timer > 1.0f) {
        CheckPicture();
        timer = 0;
    }
    timer += engine::Time::deltaTime();
}

void KFBFriend::CheckPicture() {
    KFBUser& user = Record();
    // Both the flag and the sprite are needed; with only one of them the row keeps polling.
    if (!user.isImageLoaded || !user.profilePictureSprite) return;
    if (engine::Image* picture = image.get()) {
        picture->SetSprite(user.profilePictureSprite);
        picture->SetEnabled(true);
    }
    imageLoaded = true;
}

void KFBFriend::FriendBoxClicked() {
    // Goes through the notifying setter, since the popup counts picks in the toggle's listener.
    if (engine::Toggle* toggle = toggleCheck.get()) toggle->SetIsOn(!toggle->isOn());
}
