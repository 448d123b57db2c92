/*
 * Runs the popup that tells the player how many lives are left and offers ways to get more.
 * SetUpPopup picks one view from the player's state: full lives, lives waiting from friends, lives
 * waiting from the tribe, or a countdown with a refill for gold. The countdown is a coroutine that
 * checks the stored refill stamp each second, and Update redraws gold, lives and the advertisement
 * button each frame from KPlayer and the cached _currentLivesNum. Accepting, paying and watching
 * an advertisement all add lives through KPlayer and then lead out of the popup or back to the
 * countdown. Callbacks that may outlive the popup hold a handle to it and look it up again before
 * use.
 */
#include "social/lives/PopupMoreLives.h"

#include <algorithm>
#include <optional>

#include "analytics/KAnalyticsController.h"
#include "backend/api/KDBWebService.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/Extensions.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/KLocalization.h"
#include "foundation/KLocalizationElement.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "map/hud/LivesRefill.h"
#include "player/KPlayer.h"
#include "shell/KDebug.h"
#include "shell/popups/KTransformExtensions.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/startup/KSceneLoading.h"
#include "shop/AdPlacement.h"
#include "shop/AdsManager.h"
#include "shop/ContextualType.h"
#include "shop/ShopManager.h"
#include "shop/offers/LivesOffer.h"
#include "social/lives/MoreLivesDonor.h"
#include "social/network/KSingletoneFacebook.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using PopupType = KSingletonePopupController::PopupType;

constexpr Vector2 kPanel{480, 800};
const Color kPanelColour = Color::FromRGBA8(46, 52, 78);
const Color kBand = Color::FromRGBA8(30, 34, 54);
const Color kGoldColour = Color::FromRGBA8(255, 214, 90);

// Centred at `centre`, counted from the parent's top edge.
engine::RectTransform* Place(GameObject* object, Vector2 size, Vector2 centre) {
    return engine::PlaceWithPivot(object, {0.5f, 1}, {0.5f, 0.5f}, size, centre);
}

// An empty key makes a plain label whose text the popup sets itself, such as the gold or the
// clock. With a key, the localization element must get its label before RefreshTranslation, which
// has the text to write.
engine::Handle<engine::Text> Label(GameObject* parent, const std::string& name, const std::string& key, float fontSize,
                                   Vector2 size, Vector2 centre, Color colour = Color::White()) {
    GameObject* object = engine::DefaultControls::CreateText(parent, name, "", fontSize, colour);
    Place(object, size, centre);
    auto* text = object->GetComponent<engine::Text>();
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    if (!key.empty()) {
        auto* element = object->AddComponent<KLocalizationElement>();
        element->richTextLabel = text->handle<engine::Text>();
        element->RefreshTranslation(key);
    }
    return text->handle<engine::Text>();
}

engine::Handle<engine::Button> Button(GameObject* parent, const std::string& name, const std::string& key, Vector2 size,
                                      Vector2 centre, Color colour) {
    GameObject* object = engine::DefaultControls::CreateButton(parent, name, "", size);
    Place(object, size, centre);
    if (auto* image = object->GetComponent<engine::Image>()) image->SetColor(colour);
    if (auto* text = object->GetComponentInChildren<engine::Text>()) {
        text->SetFontSize(26);
        auto* element = text->gameObject().AddComponent<KLocalizationElement>();
        element->richTextLabel = text->handle<engine::Text>();
        element->RefreshTranslation(key);
    }
    return object->GetComponent<engine::Button>()->handle<engine::Button>();
}

GameObject* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 size, Vector2 centre) {
    GameObject* object = engine::DefaultControls::CreateImage(parent, name, size, Color::White());
    Place(object, size, centre);
    auto* image = object->GetComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Load(sprite));
    image->SetRaycastTarget(false);
    return object;
}

// An invisible layer as large as the panel and centred on it, so children placed in it use the
// same coordinates as children of the panel. Switching the layer switches a whole view at once.
GameObject* Root(GameObject* panel, const std::string& name) {
    GameObject* object = engine::CreatePlaced(panel, name, {0.5f, 0.5f}, kPanel, {0, 0});
    return object;
}

void BuildPopup(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<PopupMoreLives>(root);
    PlainPopupPanel look;
    look.size = kPanel;
    look.colour = kPanelColour;
    look.lines = {{"Title", 34, -48, 56}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    GameObject* panel = parts.panel;
    if (engine::Text* title = parts.lines[0].get()) {
        auto* element = title->gameObject().AddComponent<KLocalizationElement>();
        element->richTextLabel = parts.lines[0];
        element->RefreshTranslation("more_lives_title");
    }
    popup->closeButton = PopupText::CloseButton(*panel)->GetComponent<engine::Button>()->handle<engine::Button>();

    // The gold band: the player's gold and the way into the shop.
    GameObject* band = engine::DefaultControls::CreateImage(panel, "GoldBand", {260, 52}, kBand);
    Place(band, {260, 52}, {0, -106});
    // Offsets count from the band's own top edge, so -26 is the middle of its height of 52. The
    // gold label and the plus button use the same value to stay on one line.
    Picture(band, "GoldIcon", "Resources/Sprites/RewardIcons/gold", {40, 40}, {-96, -26});
    popup->gold = Label(band, "Gold", "", 28, {120, 44}, {-10, -26}, kGoldColour);
    popup->buyGoldButton = Button(band, "BuyGoldButton", "more_lives_plus", {44, 44}, {100, -26}, Color::FromRGBA8(80, 170, 90));

    // The heart with the count, and the most lives under it.
    GameObject* heart = Picture(panel, "Heart", "Resources/Sprites/RewardIcons/life", {128, 128}, {-110, -214});
    popup->lives = Label(heart, "Lives", "", 46, {100, 70}, {0, -60}, Color::FromRGBA8(120, 20, 40));
    // The two labels read as one line: this one ends at -140 + 75 = -65 and the amount starts at
    // -40 - 20 = -60. Right and left alignment keep the texts next to that gap of 5, whatever
    // their length.
    if (engine::Text* max = Label(panel, "MaxLabel", "more_lives_max", 20, {150, 30}, {-140, -298}).get())
        max->SetAlignment(engine::TextAnchor::MiddleRight);
    if (engine::Text* amount = (popup->livesAmount = Label(panel, "LivesAmount", "", 20, {40, 30}, {-40, -298})).get())
        amount->SetAlignment(engine::TextAnchor::MiddleLeft);

    // The refill view.
    GameObject* refill = Root(panel, "MoreLivesRoot");
    popup->moreLivesRoot = refill->handle();
    // The next-life caption and the clock share the space right of the heart with the full-lives
    // text below. They overlap, so the caption and clock must be hidden whenever the full-lives
    // text is shown, and the other way round.
    GameObject* next = Label(refill, "NextLifeText", "more_lives_next_life", 24, {220, 36}, {70, -180})->gameObject().handle().get();
    popup->nextLifeText = next->handle();
    GameObject* timer = engine::DefaultControls::CreateImage(refill, "TimerBackground", {200, 60}, kBand);
    Place(timer, {200, 60}, {70, -228});
    popup->timerBackground = timer->handle();
    popup->timeLives = Label(refill, "TimeLives", "", 34, {200, 60}, {70, -228});
    GameObject* full = Label(refill, "FullLives", "more_lives_full_text", 26, {230, 80}, {70, -214})->gameObject().handle().get();
    popup->fullLives = full->handle();

    popup->payButton = Button(refill, "PayButton", "more_lives_refill", {320, 76}, {0, -380}, Color::FromRGBA8(214, 120, 40));
    if (engine::Button* pay = popup->payButton.get()) {
        if (auto* text = pay->gameObject().GetComponentInChildren<engine::Text>()) {
            // The caption moves to the left part of the button, to make room for the gold icon and
            // the price on the right.
            engine::PlaceWithPivot(&text->gameObject(), {0, 0.5f}, {0, 0.5f}, {200, 60}, {20, 0});
            text->SetAlignment(engine::TextAnchor::MiddleLeft);
        }
        Picture(&pay->gameObject(), "PriceIcon", "Resources/Sprites/RewardIcons/gold", {36, 36}, {68, -38});
        popup->price = Label(&pay->gameObject(), "Price", "", 28, {60, 50}, {118, -38}, kGoldColour);
    }
    popup->watchAdButton = Button(refill, "WatchAdButton", "more_lives_watch_ad", {320, 76}, {0, -480}, Color::FromRGBA8(60, 130, 200));
    popup->okButton = Button(refill, "OkButton", "ok", {220, 70}, {0, -752}, Color::FromRGBA8(80, 170, 90));

    // The donors view.
    GameObject* donors = Root(panel, "AcceptLivesRoot");
    popup->acceptLivesRoot = donors->handle();
    Label(donors, "DonorsTitle", "more_lives_from_friends", 26, {440, 40}, {0, -340});
    // The height of 330 holds five donor rows of 66 with no spacing. The row height is set in
    // MoreLivesDonor, so a change there or in kMostDonors has to be matched here.
    GameObject* rows = engine::CreatePlaced(donors, "FriendBoxRoot", {0.5f, 1}, {420, 330}, {0, -366});
    auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 0;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    popup->friendBoxRoot = rows->handle();
    popup->acceptButton = Button(donors, "AcceptButton", "more_lives_accept", {240, 70}, {0, -752}, Color::FromRGBA8(80, 170, 90));
    donors->SetActive(false);

    PopupText::DefaultAnimator(root, "PopupDefault");
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}

void SetActive(const engine::Handle<engine::Button>& button, bool active) {
    if (engine::Button* b = button.get()) b->gameObject().SetActive(active);
}

void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->SetText(text);
}

KSingletonePopupController* Popups() { return KSingletonePopupController::Instance(); }

void OpenShop() {
    ShopManager::OpenShop({std::string(PopupMoreLives::kTemplate), ContextualType::Lives}, false, false, true);
}

}  // namespace

// The row's template is registered along with the popup's, so that it is there by the time
// ShowFriendDonors or ShowTribeDonors instantiates rows.
void PopupMoreLives::RegisterTemplate() {
    MoreLivesDonor::RegisterTemplate();
    engine::Templates::Register(kTemplate, BuildPopup);
}

void PopupMoreLives::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    int32_t level = 0;
    // The level is optional. Without it _lvlToOpen keeps its value, and FriendsAnimation takes 0
    // to mean the current level.
    if (Extensions::TryGetElementAtIndex(params, 0, level)) _lvlToOpen = level;
    // Read before the view is chosen, because with full lives the clock never starts and this
    // value is what Update goes on showing in the heart.
    _currentLivesNum = KPlayer::GetPlayerLives();
    SetUpPopup();
    BindButtons();
}

void PopupMoreLives::SetUpPopup() {
    SetText(price, std::to_string(kRefillPrice));
    SetText(livesAmount, std::to_string(KPlayer::maxLives));
    SetActive(acceptLivesRoot, false);
    SetActive(moreLivesRoot, true);
    // Full lives come first: donors are not offered, and the early return leaves the clock
    // unstarted, which is why its label is hidden too.
    if (KPlayer::GetPlayerLives() == KPlayer::maxLives) {
        SetActive(okButton, true);
        SetActive(payButton, false);
        SetActive(nextLifeText, false);
        SetActive(timerBackground, false);
        if (engine::Text* t = timeLives.get()) t->gameObject().SetActive(false);
        SetActive(fullLives, true);
        return;
    }
    // Friends' lives need the friends who play to show them; without one among the donors the
    // player gets what would show without friends' lives.
    if (!KPlayer::listFBLivesFromFriends.empty() && KSingletoneFacebook::Instance().IsFbLoggedIn() &&
        !FriendCandidates().empty()) {
        ShowFriendDonors();
        return;
    }
    // Both a null list and an empty one mean that no tribe lives wait. ShowTribeDonors
    // dereferences the pointer without a check of its own and relies on this one.
    if (KPlayer::TribesLives && !KPlayer::TribesLives->empty()) {
        ShowTribeDonors();
        return;
    }
    ShowCountingView();
}

void PopupMoreLives::ShowCountingView() {
    // Started before the buttons are chosen: the first TimeCheck runs at once and may refill the
    // lives when the stamp is unusable, and the check for zero lives below should see that count.
    StartTimer();
    SetActive(okButton, true);
    SetActive(payButton, false);
    SetActive(nextLifeText, true);
    SetActive(timerBackground, true);
    if (engine::Text* t = timeLives.get()) t->gameObject().SetActive(true);
    SetActive(fullLives, false);
    // Out of lives, the player gets the pay button in place of OK; with at least one life it is
    // the reverse.
    if (KPlayer::GetPlayerLives() <= 0) {
        SetActive(okButton, false);
        SetActive(payButton, true);
    }
}

// Keeps the waiting order and drops ids that are not in the friends map: with A, B and C waiting
// and B not in the map, the result is A and C. ShowFriendDonors calls at() on that map and depends
// on this filter.
std::vector<std::string> PopupMoreLives::FriendCandidates() const {
    std::vector<std::string> candidates;
    for (const std::string& id : KPlayer::listFBLivesFromFriends)
        if (KPlayer::listFBFriendsUsingApp.count(id)) candidates.push_back(id);
    return candidates;
}

void PopupMoreLives::ShowFriendDonors() {
    std::vector<std::string> candidates = FriendCandidates();
    // The donors beyond the limit stay in KPlayer's list, as AcceptLives counts and removes just
    // the ones stored here. With 7 candidates and a limit of 5, 5 lives are accepted and 2 friends
    // stay waiting.
    if (candidates.size() > kMostDonors) candidates.resize(kMostDonors);
    _firstFiveFriendLifeDonors = candidates;
    GameObject* rows = friendBoxRoot.get();
    for (const std::string& id : _firstFiveFriendLifeDonors) {
        GameObject* row = rows ? engine::Templates::Instantiate(friendBox, rows) : nullptr;
        auto* donor = row ? row->GetComponent<MoreLivesDonor>() : nullptr;
        if (!donor) continue;
        KTransformExtensions::SetTransformToLocalSpaceIdentity(*row);
        donor->FriendStart(KPlayer::listFBFriendsUsingApp.at(id));
        row->SetActive(true);
    }
    const bool any = !_firstFiveFriendLifeDonors.empty();
    SetActive(acceptLivesRoot, any);
    SetActive(moreLivesRoot, !any);
}

void PopupMoreLives::ShowTribeDonors() {
    const std::vector<std::string>& waiting = *KPlayer::TribesLives;
    // The smaller of the limit and the list's size keeps the end iterator inside a short list. The
    // ids are copied, so AcceptLives works from the donors shown here even if the waiting list
    // changes.
    _tribeDonors.assign(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(std::min(kMostDonors, waiting.size())));
    GameObject* rows = friendBoxRoot.get();
    for (const std::string& id : _tribeDonors) {
        GameObject* row = rows ? engine::Templates::Instantiate(friendBox, rows) : nullptr;
        auto* donor = row ? row->GetComponent<MoreLivesDonor>() : nullptr;
        if (!donor) continue;
        donor->Init(id);
        KTransformExtensions::SetTransformToLocalSpaceIdentity(*row);
    }
    const bool any = !waiting.empty();
    SetActive(acceptLivesRoot, any);
    SetActive(moreLivesRoot, !any);
}

void PopupMoreLives::BindButtons() {
    auto bind = [this](const engine::Handle<engine::Button>& button, void (PopupMoreLives::*action)()) {
        if (engine::Button* b = button.get())
            Extensions::SetListener(b->onClick, std::function<void()>(PlainPopupPanel::Call(*this, action)));
    };
    if (engine::Button* close = closeButton.get())
        Extensions::SetListener(close->onClick, std::function<void()>([self = handle<PopupMoreLives>()] {
                                    // Reports leaving by the close button, which OK does not do
                                    // although both then call Close. The report does not depend on
                                    // the popup still being there.
                                    if (auto* analytics = KAnalyticsController::Instance()) analytics->EvRefill("x", false);
                                    if (PopupMoreLives* popup = self.get()) popup->Close();
                                }));
    bind(okButton, &PopupMoreLives::Close);
    bind(payButton, &PopupMoreLives::PayForRefill);
    bind(watchAdButton, &PopupMoreLives::WatchAdForLife);
    bind(acceptButton, &PopupMoreLives::AcceptLives);
    bind(buyGoldButton, &PopupMoreLives::BuyGold);
}

void PopupMoreLives::Update() {
    SetText(gold, std::to_string(KPlayer::GetPlayerGold(true)));
    SetText(lives, std::to_string(_currentLivesNum));
    const AdsManager* ads = AdsManager::Instance();
    // A missing ads manager counts as no advertisement ready. The button sits in the refill view,
    // so it stays unseen while the donors are shown, even when it is switched on here.
    const bool adReady = ads && ads->IsAdReady<MapRefillAd>(true);
    SetActive(watchAdButton, KPlayer::GetPlayerLives() < KPlayer::maxLives && adReady);
}

// ---- The refill clock ----

void PopupMoreLives::StartTimer() {
    // A second call while the clock runs does nothing, so there are never two routines adding
    // lives. The flag has to be cleared before the start, as the routine reads it during its first
    // pass.
    if (_timerRoutine.IsRunning()) return;
    timerStopped_ = false;
    _timerRoutine = StartCoroutine(Timer());
}

void PopupMoreLives::StopTimer() {
    // The routine may be the caller, and runs to its first wait before its handle is known.
    timerStopped_ = true;
    // When TimeCheck finds full lives on the very first pass, _timerRoutine is not assigned yet
    // and there is nothing to stop here; the flag then makes Timer return before its wait.
    if (_timerRoutine.IsRunning()) StopCoroutine(_timerRoutine);
}

engine::Routine PopupMoreLives::Timer() {
    for (;;) {
        TimeCheck();
        if (timerStopped_) co_return;
        co_await engine::WaitForSeconds(1.0f);
    }
}

// One tick of the clock. The count read here is the one compared below, so a life added in this
// tick shows up at the next tick or when LivesRefresh reads the count again.
void PopupMoreLives::TimeCheck() {
    _currentLivesNum = KPlayer::GetPlayerLives();
    const engine::DateTime now = TimeProvider::Current().Now();
    const std::optional<engine::DateTime> stamp = TimeConverter::TryParseDateTime(KPlayer::last5LivesTime);
    // A missing stamp gives 0, so neither the life below nor its use of stamp can follow from it;
    // AddSeconds is reached just with a parsed stamp.
    double elapsed = stamp ? (now - *stamp).TotalSeconds() : 0.0;
    if (!stamp || elapsed < 0) {
        // A clock set back, or a stamp nobody can read: the lives are given and the count
        // starts again from now.
        KDebug::LogWarning("Lives: the refill stamp \"" + KPlayer::last5LivesTime + "\" is unusable; lives refilled");
        KPlayer::AddPlayerLives(KPlayer::maxLives, "MapTime", "MapTime");
        KPlayer::last5LivesTime = TimeConverter::ToStoredText(now);
    }
    if (elapsed > kSecondsPerLife) {
        // On the map its own lives timer adds them.
        if (!KSceneLoading::IsActiveScene("SceneMap")) {
            // The stamp moves on by one life's time, not to now, so time already waited is kept.
            // If a life took 1800 seconds and 4000 had passed, this tick adds one life and leaves
            // 2200; the next tick adds another and leaves about 400.
            KPlayer::last5LivesTime = TimeConverter::ToStoredText(stamp->AddSeconds(kSecondsPerLife));
            KPlayer::AddPlayerLives(1, "Time", "Time");
        }
        // Also needed on the map, where the life is added elsewhere and its moment is not known
        // here.
        RefreshLivesSoon();
    }
    if (_currentLivesNum >= KPlayer::maxLives) {
        SetText(timeLives, KLocalization::Get("lives_full"));
        StopTimer();
    } else if (elapsed < kSecondsPerLife) {
        // The cast drops the fraction: 1699.6 seconds left are shown as 1699. In a tick where more
        // than a life's time has passed, the label keeps its old text until the next tick has the
        // moved stamp.
        SetText(timeLives, LivesRefill::MinutesAndSeconds(static_cast<int64_t>(kSecondsPerLife - elapsed)));
    }
}

void PopupMoreLives::RefreshLivesSoon() { StartCoroutine(LivesRefresh()); }

engine::Routine PopupMoreLives::LivesRefresh() {
    float waited = 0;
    while (waited < kLivesRefreshSeconds) {
        co_await engine::NextFrame();
        waited += engine::Time::deltaTime();
    }
    _currentLivesNum = KPlayer::GetPlayerLives();
}

// ---- Gold, the advertisement and the shop ----

void PopupMoreLives::PayForRefill() {
    // Too little gold leads to the shop without a request. Otherwise the lives are added in the
    // callback, once the answer says that the gold was taken.
    if (KPlayer::GetPlayerGold(true) < kRefillPrice) {
        OpenShop();
        return;
    }
    KPlayer::RemovePlayerGold(kRefillPrice, "refill", [self = handle<PopupMoreLives>()](bool connected, bool synced) {
        if (PopupMoreLives* popup = self.get()) {
            popup->AfterPurchase(connected, synced);
            return;
        }
        // The popup went while the backend answered: the gold is spent, so the lives still come.
        KSingletonePopupController* popups = Popups();
        if (popups && popups->IsPopupOpened(PopupType::PopupLoading)) popups->ClosePopupByType(PopupType::PopupLoading);
        if (connected && synced) KPlayer::AddPlayerLives(KPlayer::maxLives, "Buy", "Buy");
    });
}

void PopupMoreLives::AfterPurchase(bool connected, bool synced) {
    // The loading popup that the gold change put up.
    if (KSingletonePopupController* popups = Popups(); popups && popups->IsPopupOpened(PopupType::PopupLoading))
        popups->ClosePopupByType(PopupType::PopupLoading);
    // Three outcomes: without a connection the popup stays open under the message, with a synced
    // answer the lives are added and the popup closes, and a connected but unsynced answer opens
    // the shop.
    if (!connected) {
        InfoPopupUtil::ShowConnectionProblem();
        return;
    }
    if (synced) {
        if (auto* analytics = KAnalyticsController::Instance()) analytics->EvRefill("gold", true);
        KPlayer::AddPlayerLives(KPlayer::maxLives, "Buy", "Buy");
        Close();
        return;
    }
    OpenShop();
}

void PopupMoreLives::WatchAdForLife() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    ads->PlayAd<MapRefillAd>(
        [self = handle<PopupMoreLives>()] {
            KSingletonePopupController* popups = Popups();
            if (popups && popups->IsPopupOpened(PopupType::PopupLoading)) popups->ClosePopupByType(PopupType::PopupLoading);
            if (auto* analytics = KAnalyticsController::Instance()) {
                analytics->EvAdWatched("refill", 0, "PopupMoreLivesRefill");
                analytics->EvRefill("gold", true);
            }
            // The life is added before the popup is looked up, so it is not lost if the popup has
            // closed meanwhile. The source text carries the number of level scores: with 12 of
            // them it is "Ad12".
            KPlayer::AddPlayerLives(1, "Ad" + std::to_string(KPlayer::GetLevelScoresCount()), "Ad_popup");
            if (PopupMoreLives* popup = self.get()) popup->Close();
        },
        true, "refill");
}

void PopupMoreLives::BuyGold() { OpenShop(); }

// ---- Donors ----

void PopupMoreLives::AcceptLives() {
    // SetUpPopup fills at most one of the two donor lists, and that list tells whose lives are
    // accepted.
    if (!_firstFiveFriendLifeDonors.empty()) {
        const auto count = static_cast<int32_t>(_firstFiveFriendLifeDonors.size());
        KPlayer::AddPlayerLives(count, "Friend", "Friend");
        if (auto* analytics = KAnalyticsController::Instance()) analytics->EvLivesAccepted(count, "fb");
        // Must come before the coroutine starts, because FriendsAnimation empties this list in its
        // first stretch, before any wait.
        KPlayer::FBLivesFromFriendsRemove(_firstFiveFriendLifeDonors);
        StartCoroutine(FriendsAnimation());
        return;
    }
    if (!_tribeDonors.empty()) {
        const auto count = static_cast<int32_t>(_tribeDonors.size());
        KPlayer::AddPlayerLives(count, "Tribe", "Tribe");
        if (auto* analytics = KAnalyticsController::Instance()) analytics->EvLivesAccepted(count, "tribes");
        if (KDBWebService* backend = KDBWebService::Instance()) backend->LivesUsedTribes(_tribeDonors);
        // Accepted once: a second press before the popup has gone must not count them again.
        _tribeDonors.clear();
        Hide();
    }
}

engine::Routine PopupMoreLives::FriendsAnimation() {
    if (engine::Button* accept = acceptButton.get()) accept->SetInteractable(false);
    // The ids are copied for the lives sent back at the end, and the member is emptied at once so
    // that another call of AcceptLives finds no donors to count.
    const std::vector<std::string> accepted = _firstFiveFriendLifeDonors;
    _firstFiveFriendLifeDonors.clear();
    // Handles, not pointers: the loop waits between rows, and a row may be destroyed during a
    // wait. The list is also fixed before the first wait, so children that change later do not
    // disturb it.
    std::vector<engine::Handle<GameObject>> rows;
    if (GameObject* root = friendBoxRoot.get())
        for (int i = 0; i < root->childCount(); ++i) rows.push_back(root->GetChild(i)->handle());
    // The rows vanish one after another, each followed by its own wait, so the view below changes
    // after the last row's wait has ended.
    for (const auto& row : rows) {
        if (GameObject* object = row.get())
            if (auto* donor = object->GetComponent<MoreLivesDonor>())
                if (engine::Animator* animator = donor->animator.get()) animator->Play(MoreLivesDonor::kDestroyState, -1, 0);
        co_await engine::WaitForSeconds(kRowDestroySeconds);
    }
    // The accepted lives are already in this count. If they did not fill it up, the popup turns to
    // the countdown for the rest.
    if (KPlayer::GetPlayerLives() >= KPlayer::maxLives) {
        Close();
    } else {
        SetActive(acceptLivesRoot, false);
        SetActive(moreLivesRoot, true);
        ShowCountingView();
    }
    // A life back to each friend. The send leaves the popups alone: this popup goes on its own,
    // and whatever lies beneath it stays.
    KSingletoneFacebook::Instance().SendLifeToFriendsKeepingPopups(accepted);
    KSingletonePopupController* popups = Popups();
    // Asked again because Close may already have taken the popup off, and the waits left time for
    // it to be closed in another way.
    if (popups && popups->IsPopupOpened(PopupType::PopupMoreLives))
        popups->ClosePopupByTypeReverse(PopupType::PopupMoreLives);
    if (popups && KPlayer::GetPlayerLives() >= 1 && !popups->IsPopupOpened(PopupType::PopupLevelPlay)) {
        // A level given to OnShow wins over the current one: with _lvlToOpen 37 level 37 is
        // offered, with 0 the current level.
        const int32_t level = _lvlToOpen != 0 ? _lvlToOpen : KMetaData::CurrentLevel();
        popups->ShowPopupNow(PopupType::PopupLevelPlay, {level, false, KMetaData::IsMasterLevel});
    }
}

// ---- Leaving ----

void PopupMoreLives::Hide() {
    KSingletonePopupController* popups = Popups();
    if (!popups) return;
    // This popup, not whatever was put over it meanwhile.
    if (popups->IsPopupOpened(PopupType::PopupMoreLives)) popups->ClosePopupByTypeReverse(PopupType::PopupMoreLives);
    // Outside the game scene, closing is all there is to do. In it the player needs somewhere to
    // go: the home screen without lives, or the current level's popup with at least one.
    if (!KSceneLoading::IsActiveScene("SceneGame")) return;
    if (KPlayer::GetPlayerLives() <= 0)
        KSceneLoading::LoadScene("HomescreenScene");
    else
        popups->ShowPopupNow(PopupType::PopupLevelPlay, {KMetaData::CurrentLevel(), false, KMetaData::IsMasterLevel});
}

void PopupMoreLives::OnEnable() {
    PopupBase::OnEnable();
    if (!LivesOffer::IsLivesRefilReady) return;
    // The flag is static and works once: it is cleared here so that the next opening of the popup
    // shows normally.
    LivesOffer::IsLivesRefilReady = false;
    auto* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject().AddComponent<engine::CanvasGroup>();
    // Transparent from the start, as the popup remains open until the end of the frame and would
    // otherwise be drawn for a moment.
    group->SetAlpha(0);
    StartCoroutine(HideUnseen());
}

engine::Routine PopupMoreLives::HideUnseen() {
    // Waits so that Hide does not close the popup from inside OnEnable, while it is still being
    // opened.
    co_await engine::EndOfFrame();
    Hide();
}
