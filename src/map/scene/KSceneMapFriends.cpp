// Friends on the map, the social sign-in poll, the send-lives button and the tribes entry.
#include <algorithm>
#include <string>

#include "backend/api/KDBWebService.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGameSettings.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/PlatformInfo.h"
#include "gameplay/KMetaData.h"
#include "map/hud/KMapButton.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"
#include "social/lives/KPopupFacebookFriends.h"
#include "social/network/KSingletoneFacebook.h"
#include "social/tribes/Tribes.h"

using engine::GameObject;
using engine::Vector2;
using PopupType = KSingletonePopupController::PopupType;

namespace {

// Friends stand above the pin, clear of its stars.
constexpr Vector2 kAboveThePin{0, 120};
// More than this many scored levels open the tribes.
constexpr int32_t kTribesAfterLevels = 24;

// Without an audio controller the call does nothing, so callers need no check of their own.
void PlaySound(const char* sound) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(sound);
}

// Asked afresh at each use and never cached, so a sign-in or sign-out shows at the next call.
bool SignedIn() { return KSingletoneFacebook::Instance().IsFbLoggedIn(); }

// Building, refreshing and subscribing all ask this one question, so where it is false the tribes
// entry is hidden, its button is left unwired and no tribe event is listened to.
bool TribesOnThisBuild() { return KGameSettings::tribesEnabled && !PlatformInfo::IsWebGLPlatform(); }

// The pin a friend stands on: the level after the friend's last, or the last level itself.
int32_t FriendPin(int32_t maxLevel) {
    // With 100 levels in all, a friend at 40 stands on pin 41 and a friend at 100 stays on 100; a
    // friend at 0 stands on pin 1.
    return maxLevel < KMetaData::GetNumberOfAllLevels() ? maxLevel + 1 : maxLevel;
}

void RegisterFriendBox() {
    // The template is shared by name, so building the map's art again finds it registered and
    // leaves it as it is.
    if (engine::Templates::Has(KSceneMap::kFriendBoxTemplate)) return;
    engine::Templates::Register(KSceneMap::kFriendBoxTemplate, [](GameObject& root) {
        engine::PlaceAt(&root, {0, 0}, {64, 64}, {0, 0});
        // PlaceFriendBox reaches the picture as the first child of the box's first child. Keep the
        // frame first in the root and the picture first in the frame, or the friend's photo is not
        // set.
        auto* frame = engine::DefaultControls::CreateImage(&root, "Frame", {64, 64}, engine::Color::FromRGBA8(250, 240, 220));
        frame->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
        // Neither disc takes pointer hits, so a friend's box does not swallow a tap meant for what
        // lies under it.
        frame->GetComponent<engine::Image>()->SetRaycastTarget(false);
        auto* picture = engine::DefaultControls::CreateImage(frame, "Picture", {56, 56}, engine::Color::White());
        picture->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
        picture->GetComponent<engine::Image>()->SetRaycastTarget(false);
    });
}

}  // namespace

// Fills the handles and the template name that the other methods here read: friendBox for
// PlaceFriendBox, tribesButton for the tribes methods, sendLivesMiniButton for its polling loop
// and connectButton for FbLoginPoll. Until it has run they find nothing and skip their work.
void KSceneMap::BuildSocialArt(GameObject* hud, KSceneMap& map) {
    RegisterFriendBox();
    map.friendBox = kFriendBoxTemplate;
    // Without a header the buttons hang on the map's own object.
    GameObject* parent = hud ? hud : &map.gameObject();
    GameObject* tribes = engine::CreatePlaced(parent, "TribesEntry", {0, 0}, {130, 64}, {12, 110});
    GameObject* tribesButton = engine::DefaultControls::CreateButton(tribes, "TribesButton", "Tribes", {130, 56});
    engine::PlaceAt(tribesButton, {0.5f, 0.5f}, {130, 56}, {0, 0});
    tribesButton->GetComponent<engine::Image>()->SetColor(engine::Color::FromRGBA8(200, 120, 40));
    // A handle is kept rather than a pointer: each later use asks get() and skips its step when
    // the button is gone.
    map.tribesButton = tribesButton->GetComponent<engine::Button>()->handle<engine::Button>();
    // The surrounding entry is switched, not the button, so visibility stays apart from the
    // interactable state that RefreshTribes sets by progress.
    tribes->SetActive(TribesOnThisBuild());

    GameObject* send = engine::DefaultControls::CreateButton(parent, "SendLivesMiniButton", "Send lives", {130, 48});
    engine::PlaceAt(send, {0, 0}, {130, 48}, {12, 40});
    send->GetComponent<engine::Image>()->SetColor(engine::Color::FromRGBA8(200, 60, 90));
    map.sendLivesMiniButton = send->GetComponent<engine::Button>()->handle<engine::Button>();
    // Off until the first check has found someone to send lives to.
    map.sendLivesMiniButton->SetInteractable(false);

    GameObject* connect = engine::DefaultControls::CreateButton(parent, "ConnectButton", "Connect", {130, 48});
    // Above the tribes entry: the bottom right is the master level's.
    engine::PlaceAt(connect, {0, 0}, {130, 48}, {12, 184});
    connect->GetComponent<engine::Image>()->SetColor(engine::Color::FromRGBA8(60, 90, 180));
    auto* button = connect->GetComponent<engine::Button>();
    // The listener holds a handle to the map, not a reference, so a click that comes when the map
    // is gone does nothing.
    button->onClick.AddListener([self = map.handle<KSceneMap>()] {
        if (KSceneMap* scene = self.get()) scene->ConnectToFacebook();
    });
    map.connectButton = button->handle<engine::Button>();
    // Shown just to a signed-out player off WebGL. FbLoginPoll hides it later, when the sign-in
    // comes through.
    connect->SetActive(!SignedIn() && !PlatformInfo::IsWebGLPlatform());
}

// ---- Friends' scores and avatars ----------------------------------------------------------------

void KSceneMap::LoadFBFriendLevels() {
    if (!SignedIn()) return;
    const auto& loaded = KPlayer::loadedSegmentsForFriendsLevels;
    // A map part already in the list is not requested again, so coming back to a part costs no
    // further call.
    if (std::find(loaded.begin(), loaded.end(), currentMapPart) != loaded.end()) return;
    if (KDBWebService* backend = KDBWebService::Instance()) backend->KGetFriendsLevels(currentMapPart);
}

GameObject* KSceneMap::PlaceFriendBox(const std::string& id, const engine::SpritePtr& picture, Vector2 at) {
    // Boxes hang on the map's background. With no background or no template name there is nothing
    // to place, and the null result tells the callers not to record the pin as taken.
    engine::RectTransform* parent = backgroundRect.get();
    if (!parent || friendBox.empty()) return nullptr;
    GameObject* box = engine::Templates::Instantiate(friendBox, &parent->gameObject());
    if (!box) {
        engine::Log::Warning("SceneMap: the friend box template '" + friendBox + "' is missing");
        return nullptr;
    }
    box->SetName("FriendBox_" + id);
    // Walks box, frame, picture, as RegisterFriendBox nested them. A friend without a photo keeps
    // the template's plain white disc.
    if (GameObject* frame = box->GetChild(0))
        if (GameObject* holder = frame->GetChild(0))
            if (auto* image = holder->GetComponent<engine::Image>())
                if (picture) image->SetSprite(picture);
    box->transform().SetLocalScale({1, 1, 1});
    // The offset is added to the pin anchor's position: an anchor at (395, 600) puts the box at
    // (395, 720).
    if (auto* rect = box->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at + kAboveThePin);
    return box;
}

void KSceneMap::SetFriendsToLevels() {
    // A player who has not scored any level yet sees no friends on the pins, real or fake.
    if (KPlayer::GetLevelScoresCount() == 0) return;
    // The editor shows the fake friends and returns before the connection and sign-in checks, so
    // the layout can be seen without an account.
    if (PlatformInfo::IsEditor()) {
        SetFakeFriendsToLevels();
        return;
    }
    if (!InternetConnectivity::Check() || !SignedIn()) return;
    for (const auto& [id, user] : KPlayer::listFBFriendsUsingApp) {
        const int32_t key = FriendPin(user.maxLevel);
        auto pin = buttonsMap.find(key);
        // Skips a friend whose level has no pin here, whose pin is gone, or whose pin is taken.
        // One friend stands on a pin: two friends at 12 both map to 13, and the first in the
        // container's order gets it. The same test keeps a repeated call from stacking a second
        // box.
        if (pin == buttonsMap.end() || !pin->second.get() || friendsOnPins.count(key)) continue;
        GameObject* anchor = pin->second->gameObject().parent();
        auto* anchorRect = anchor ? anchor->GetComponent<engine::RectTransform>() : nullptr;
        if (!anchorRect) continue;
        // Recorded only when a box was really made, so a failed placement leaves the pin free for
        // the next friend or the next call.
        if (GameObject* box = PlaceFriendBox(id, user.profilePictureSprite, anchorRect->anchoredPosition()))
            friendsOnPins[key] = box->handle();
    }
}

// Follows the same pin rules as SetFriendsToLevels and fills the same friendsOnPins, but needs no
// connection or sign-in and takes the id from the user record instead of a map key.
void KSceneMap::SetFakeFriendsToLevels() {
    for (const KFBUser& user : KPlayer::fakeFriends) {
        const int32_t key = FriendPin(user.maxLevel);
        auto pin = buttonsMap.find(key);
        if (pin == buttonsMap.end() || !pin->second.get() || friendsOnPins.count(key)) continue;
        // At the pin's anchor like a real friend: the pin itself sits at its anchor's origin.
        GameObject* anchor = pin->second->gameObject().parent();
        auto* anchorRect = anchor ? anchor->GetComponent<engine::RectTransform>() : nullptr;
        if (!anchorRect) continue;
        if (GameObject* box = PlaceFriendBox(user.fbID, user.profilePictureSprite, anchorRect->anchoredPosition()))
            friendsOnPins[key] = box->handle();
    }
}

// ---- The sign-in poll and the send-lives button ---------------------------------------------------

bool KSceneMap::CheckFbLogin() {
    // False means "ask again later" to FbLoginPoll. WebGL passes without a sign-in, so the poll
    // does not run on there.
    if (!SignedIn() && !PlatformInfo::IsWebGLPlatform()) return false;
    // Once per map: a second poll of the same visit must not ask again.
    if (!socialDataRequested_) {
        socialDataRequested_ = true;
        if (KDBWebService* backend = KDBWebService::Instance()) backend->KGetFBPlayerData();
    }
    return true;
}

// Checks before it waits, so a player who is already signed in loses the connect button without a
// second's delay. After the first success the routine hides the button and ends.
engine::Routine KSceneMap::FbLoginPoll() {
    while (!CheckFbLogin()) co_await engine::WaitForSeconds(1.0f);
    if (engine::Button* connect = connectButton.get()) connect->gameObject().SetActive(false);
}

engine::Routine KSceneMap::SendLivesButtonEverySecond() {
    if (engine::Button* button = sendLivesMiniButton.get()) {
        button->SetInteractable(false);
        // Both SetButtons and CheckFBButtonEverySecond start this routine. Clearing first leaves
        // one listener however often it starts; otherwise one tap would open the popup several
        // times.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self = handle<KSceneMap>()] {
            if (KSceneMap* map = self.get()) map->BtnSendLivesPopup();
            PlaySound("Click1");
        });
    }
    for (;;) {
        // The wait comes before the first check, so the button stays off for at least the first
        // second.
        co_await engine::WaitForSeconds(1.0f);
        engine::Button* button = sendLivesMiniButton.get();
        // A missing button skips this pass but does not end the loop. The wait stands at the top,
        // so this still yields each time round.
        if (!button) continue;
        // Being offline turns the button off. Turning it on takes a connection, a sign-in and
        // someone to send lives to or ask.
        if (!InternetConnectivity::Check())
            button->SetInteractable(false);
        else if (SignedIn() && KPlayer::IsThereFirendsForSendingOrAsking())
            button->SetInteractable(true);
    }
}

void KSceneMap::CheckFBButtonEverySecond() { StartCoroutine(SendLivesButtonEverySecond()); }

void KSceneMap::BtnSendLivesPopup() {
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(PopupType::PopupFacebookFriends,
                             {KPopupFacebookFriends::State::SendLivesToLiorasFriends}, true);
}

void KSceneMap::ConnectToFacebook() {
    if (InternetConnectivity::Check()) {
        KSingletoneFacebook::Instance().CallFBLogIn();
        // Follows the log-in call directly, without asking for its result. The game goes to
        // ScenePlay just from the map and the arena; in another scene the player stays where they
        // are.
        if (KSceneLoading::IsActiveScene("SceneMap") || KSceneLoading::IsActiveScene("SceneArena"))
            KSceneLoading::LoadScene("ScenePlay");
    } else {
        InfoPopupUtil::ShowConnectionProblem();
    }
    // Plays on both paths, so the tap is heard even when the connection popup comes up.
    PlaySound("Click0");
}

// The bare log-in: no connection check, no scene change and no sound, unlike ConnectToFacebook
// behind the map's button.
void KSceneMap::LoginToFacebook() { KSingletoneFacebook::Instance().CallFBLogIn(); }

void KSceneMap::LogoutFromFacebook() { KSingletoneFacebook::Instance().CallFBLogOut(); }

// ---- Tribes -------------------------------------------------------------------------------------

void KSceneMap::RefreshTribes() {
    engine::Button* button = tribesButton.get();
    if (!button || !TribesOnThisBuild()) return;
    // Runs again on each tribe event, so the old listener has to go first. SetTribesButtonFromHud
    // wires the same button with another action: whichever of the two ran last decides what a tap
    // does.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([] {
        // Asked at the tap, not when the button is wired, so a connection lost in between is
        // noticed.
        if (!InternetConnectivity::Check()) {
            InfoPopupUtil::ShowConnectionProblem();
            return;
        }
        if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupLater(PopupType::PopupTribes, {std::any{}});
    });
    // The limit itself is not enough: 24 scored levels leave the button off, 25 turn it on.
    button->SetInteractable(KPlayer::GetLevelScoresCount() > kTribesAfterLevels);
}

void KSceneMap::SetTribesButtonFromHud() {
    if (!TribesOnThisBuild()) return;
    // Must come before the wiring below: run afterwards, it would replace the header's listener
    // with its own, which checks the connection and queues the popup with ShowPopupLater.
    RefreshTribes();
    engine::Button* button = tribesButton.get();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([] {
        if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupNext(PopupType::PopupTribes, {std::any{}});
    });
    button->SetInteractable(KPlayer::GetLevelScoresCount() > kTribesAfterLevels);
}

void KSceneMap::SubscribeTribeEvents() {
    // Held tokens mean the map is already subscribed, so a second call adds no second set of
    // listeners.
    if (!TribesOnThisBuild() || !tribeTokens_.empty()) return;
    Tribes& tribes = Tribes::Instance();
    // One listener serves all four events. It ignores the team it is handed, because RefreshTribes
    // works from the player's own progress, and its handle makes it harmless once the map is gone.
    auto refresh = [self = handle<KSceneMap>()](const std::optional<Team>&) {
        if (KSceneMap* map = self.get()) map->RefreshTribes();
    };
    // The order here is a contract: tokens are stored by position, and UnsubscribeTribeEvents
    // pairs token 0 with OnTribeJoined, token 1 with OnTribeLeft and so on. Change both lists
    // together.
    for (ListenerList<const std::optional<Team>&>* event :
         {&tribes.OnTribeJoined, &tribes.OnTribeLeft, &tribes.OnTribeUpdated, &tribes.OnTribeChanged})
        tribeTokens_.push_back(event->AddListener(refresh));
}

void KSceneMap::UnsubscribeTribeEvents() {
    // Tested before Tribes is touched, so a map that never subscribed does not ask for the
    // instance.
    if (tribeTokens_.empty()) return;
    Tribes& tribes = Tribes::Instance();
    ListenerList<const std::optional<Team>&>* events[] = {&tribes.OnTribeJoined, &tribes.OnTribeLeft, &tribes.OnTribeUpdated,
                                           &tribes.OnTribeChanged};
    // Each token was taken from the event at the same place.
    for (size_t i = 0; i < tribeTokens_.size() && i < std::size(events); ++i) events[i]->RemoveListener(tribeTokens_[i]);
    // An empty list is what lets SubscribeTribeEvents subscribe again.
    tribeTokens_.clear();
}
