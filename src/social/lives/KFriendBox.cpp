/*
 * Builds and runs a friend box in a scrolled list, with the picture loaded on demand. Start shows
 * what the friend's record already holds and remembers the parent, whose position moves with
 * scrolling. Update works out from both positions whether the box is in view, requests the picture
 * the first time it is, and polls until the record is filled. CheckPicture then puts the sprite on
 * the box and ends the polling.
 */
#include "social/lives/KFriendBox.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/DefaultControls.h"
#include "player/KPlayer.h"
#include "social/network/KSingletoneFacebook.h"

void KFriendBox::RegisterTemplate() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({120, 150});
        auto* box = root.AddComponent<KFriendBox>();
        // The picture sits on the first child of the first child.
        engine::GameObject* frame =
            engine::DefaultControls::CreateImage(&root, "Frame", {96, 96}, engine::Color::FromRGBA8(210, 198, 180));
        frame->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 20});
        frame->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
        engine::GameObject* picture =
            engine::DefaultControls::CreateImage(frame, "Picture", {88, 88}, engine::Color::White());
        box->image = picture->GetComponent<engine::Image>()->handle<engine::Image>();
        engine::GameObject* name = engine::DefaultControls::CreateText(&root, "Name", "", 20);
        name->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -52});
        name->GetComponent<engine::RectTransform>()->SetSizeDelta({120, 30});
        box->friendName = name->GetComponent<engine::Text>()->handle<engine::Text>();
    });
}

KFBUser& KFriendBox::Record() {
    // Prefers the shared record, which the download fills, and falls back to the box's own copy
    // when the id is not listed.
    auto it = KPlayer::listFBFriendsUsingApp.find(friend_.fbID);
    return it != KPlayer::listFBFriendsUsingApp.end() ? it->second : friend_;
}

void KFriendBox::Start() {
    KFBUser& user = Record();
    if (engine::Text* name = friendName.get()) name->SetText(user.fbName);
    if (engine::Image* picture = image.get(); picture && user.isImageLoaded)
        picture->SetSprite(user.profilePictureSprite);
    timer = 0;
    // A picture that is already loaded is taken over at once, so that Update has nothing left to
    // poll for.
    CheckPicture();
    if (engine::GameObject* parent = gameObject().parent())
        if (auto* rt = parent->GetComponent<engine::RectTransform>())
            parentRectTransform = rt->handle<engine::RectTransform>();
}

void KFriendBox::Update() {
    const engine::RectTransform* parent = parentRectTransform.get();
    // A list scrolled to 300 with a box at -450 gives -150, which lies within 220 either way and
    // counts as in view. Without a parent only the box's own height counts.
    const float y =
        (parent ? parent->gameObject().transform().localPosition().y : 0) + gameObject().transform().localPosition().y;
    isVisible = y >= -kVisibleRange && y <= kVisibleRange;
    if (isVisible && gameObject().activeInHierarchy() && !alreadyBeenHere) {
        // The request goes out once for as long as alreadyBeenHere stays set. If that flag is
        // cleared from outside, the next sight of the box requests again, and this line restarts
        // the polling.
        if (alreadyBeenHereEver) isImgForThisBoxLoaded = false;
        alreadyBeenHere = true;
        alreadyBeenHereEver = true;
        KFBUser& user = Record();
        KSingletoneFacebook::Instance().StartLoading1FriendImage(&user);
    }
    if (isImgForThisBoxLoaded) return;
    timer += engine::Time::deltaTime();
    // The frame is added before the test, so frames of 0.25 seconds lead to a check on every
    // fourth one.
    if (timer >= 1.0f) {
        timer = 0;
        CheckPicture();
    }
}

void KFriendBox::CheckPicture() {
    KFBUser& user = Record();
    if (!user.isImageLoaded) return;
    // Set before the box is switched off and on, so the polling is already over when it becomes
    // active again.
    isImgForThisBoxLoaded = true;
    // Toggled off and on so that the layout takes the new picture.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
    // Walks the frame and picture order that the template creates; a box without those children is
    // left without a new sprite.
    engine::GameObject* first = gameObject().childCount() > 0 ? gameObject().GetChild(0) : nullptr;
    engine::GameObject* inner = first && first->childCount() > 0 ? first->GetChild(0) : nullptr;
    if (auto* picture = inner ? inner->GetComponent<engine::Image>() : nullptr) picture->SetSprite(user.profilePictureSprite);
}
