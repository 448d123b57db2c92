/*
 * Lets the player pick friends to send lives to, ask for lives or answer. OnShow reads the
 * purpose, wires the buttons and starts FillList, which waits for the friends list, draws a random
 * selection and fills a fixed set of rows. Row toggles and the select-all toggle drive each other;
 * checkedFriends holds the number of picks and clicked tells a select-all change by the player
 * from one made by the code. Send collects the ids from the visible rows and hands them to the
 * social service.
 */
#include "social/lives/KPopupFacebookFriends.h"

#include <algorithm>
#include <any>
#include <functional>
#include <utility>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "foundation/KLocalization.h"
#include "map/quests/KQuests.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "social/lives/KFBFriend.h"
#include "social/lives/KFriendBox.h"
#include "social/lives/KFriendHighScore.h"
#include "social/network/KAFacebook.h"
#include "social/network/KSingletoneFacebook.h"

namespace {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;
using State = KPopupFacebookFriends::State;

// Localisation keys for the title and the send button under one purpose of the popup.
struct StateTexts {
    State state;
    const char* title;
    const char* button;
};
// OnShow searches this table by state; a state without an entry leaves both labels unchanged.
constexpr StateTexts kTexts[] = {
    {State::SendLivesToLiorasFriends, "send_lives", "send"},
    {State::AskForLives, "ask_for_lives", "ask"},
    {State::AnswerAsks, "friends_asks", "send"},
};

void BuildPopup(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupFacebookFriends>(root);
    PlainPopupPanel look;
    look.size = {500, 800};
    look.colour = Color::FromRGBA8(46, 52, 78);
    look.lines = {{"Title", 34, -52, 56}};
    look.buttons = {{"SendButton", "", 0, 220, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    popup->title = parts.lines[0];
    popup->SendBtn = parts.buttons[0];
    // The button is built with an empty label, which OnShow fills once the purpose is known.
    if (engine::Button* send = parts.buttons[0].get())
        if (auto* label = send->gameObject().GetComponentInChildren<engine::Text>())
            popup->buttonText = label->handle<engine::Text>();
    popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();

    GameObject* selectAll = DefaultControls::CreateToggle(parts.panel, "SelectAll", KLocalization::Get("select_all"));
    engine::PlaceAtKeepingPivot(selectAll, {0.5f, 1}, {220, 40}, {-20, -112});
    selectAll->GetComponent<engine::Toggle>()->SetIsOnWithoutNotify(false);
    if (GameObject* box = selectAll->childCount() > 0 ? selectAll->GetChild(0) : nullptr)
        if (auto* boxImage = box->GetComponent<engine::Image>()) boxImage->SetColor(Color::FromRGBA8(200, 186, 160));
    popup->SelectAllBtn = selectAll->GetComponent<engine::Toggle>()->handle<engine::Toggle>();

    GameObject* list = DefaultControls::CreateScrollView(parts.panel, "FriendsList", {456, 540});
    engine::PlaceAtKeepingPivot(list, {0.5f, 1}, {456, 540}, {0, -410});
    // The content sits two levels down in the scroll view, and the rows have to become its direct
    // children because Rows lists exactly those.
    GameObject* content = list->GetChild(0)->GetChild(0);
    popup->allFriensRootList = content->handle();
    auto self = popup->handle<KPopupFacebookFriends>();
    // The rows are created once, hidden, and reused by FillRows at each showing. Friends beyond
    // kRows get no row.
    for (int32_t i = 0; i < KPopupFacebookFriends::kRows; ++i) {
        GameObject* row = engine::Templates::Instantiate(KFBFriend::kTemplate, content);
        if (!row) break;
        row->SetName("Friend" + std::to_string(i + 1));
        row->SetActive(false);
        if (auto* toggle = row->GetComponent<KFBFriend>()->toggleCheck.get()) {
            auto toggleHandle = toggle->handle<engine::Toggle>();
            // The listener ignores the passed value and hands over the toggle itself, whose state
            // ToggleStateChange reads. Handles are used so that a late call finds nothing instead
            // of a destroyed object.
            toggle->onValueChanged.AddListener([self, toggleHandle](bool) {
                KPopupFacebookFriends* p = self.get();
                engine::Toggle* t = toggleHandle.get();
                if (p && t) p->ToggleStateChange(*t);
            });
        }
    }

    GameObject* none = DefaultControls::CreateText(parts.panel, "NoFriends", KLocalization::Get("no_friends_playing"), 26);
    engine::PlaceAtKeepingPivot(none, {0.5f, 1}, {420, 120}, {0, -400});
    none->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
    none->SetActive(false);
    popup->noFriends = none->handle();
    popup->animator = PopupText::DefaultAnimator(root, "SendLivesPopup");
}

}  // namespace

void KPopupFacebookFriends::RegisterTemplate() {
    // BuildPopup creates its rows from this template, so it has to be registered before a popup is
    // built.
    KFBFriend::RegisterTemplate();
    KFriendBox::RegisterTemplate();
    KFriendHighScore::RegisterTemplate();
    engine::Templates::Register(kTemplate, BuildPopup);
}

std::vector<KFBUser> KPopupFacebookFriends::Candidates(State state) {
    std::vector<KFBUser> candidates;
    for (const auto& [id, user] : KPlayer::listFBFriendsUsingApp) {
        // Stays false for a state outside the enumeration, which can come from the integer
        // parameter in OnShow; the list is then empty.
        bool offered = false;
        switch (state) {
            case State::SendLivesToLiorasFriends: offered = !KPlayer::IsFriendBannedSendLives(id); break;
            case State::AskForLives: offered = !KPlayer::IsFriendBannedAskForLives(id); break;
            case State::AnswerAsks: offered = KPlayer::IsFriendAskingForLife(id); break;
        }
        if (offered) candidates.push_back(user);
    }
    return candidates;
}

std::vector<KFBUser> KPopupFacebookFriends::GetRndFriends(State state, int32_t maxFriends) {
    // Takes a single number from the global generator as a seed; the other overload gives
    // repeatable picks from a known generator.
    engine::Random random(engine::Random::Global().NextUInt64());
    return GetRndFriends(state, maxFriends, random);
}

std::vector<KFBUser> KPopupFacebookFriends::GetRndFriends(State state, int32_t maxFriends, engine::Random& random) {
    std::vector<KFBUser> candidates = Candidates(state);
    // A negative limit means no limit. When everyone fits, the candidates come back in their
    // original order, without a shuffle.
    if (maxFriends < 0 || static_cast<int32_t>(candidates.size()) <= maxFriends) return candidates;
    std::vector<std::pair<int32_t, size_t>> keys;
    for (size_t i = 0; i < candidates.size(); ++i) keys.emplace_back(random.Next(), i);
    // Sorting by random keys shuffles the candidates: keys 70, 20 and 50 for A, B and C with a
    // limit of two choose B and C. The stable sort settles equal keys by candidate order, so the
    // same random numbers give the same choice.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<KFBUser> chosen;
    // Each index occurs once in keys, so no candidate is moved from twice.
    for (int32_t i = 0; i < maxFriends; ++i) chosen.push_back(std::move(candidates[keys[static_cast<size_t>(i)].second]));
    return chosen;
}

int32_t KPopupFacebookFriends::HowManyFBFriends(State state) { return static_cast<int32_t>(Candidates(state).size()); }

bool KPopupFacebookFriends::AreThereFBFriends(State state) { return HowManyFBFriends(state) > 0; }

void KPopupFacebookFriends::CheckedFriends(int32_t value) {
    // The count is changed through this method so that the send button is usable exactly while
    // something is picked.
    checkedFriends = value;
    if (engine::Button* send = SendBtn.get()) send->SetInteractable(checkedFriends != 0);
}

void KPopupFacebookFriends::Awake() {
    // PlayClose relies on this name: it only starts the closing animation and leaves the hiding to
    // the event.
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupFacebookFriends::OnShow(const Parameters& params) {
    auto self = handle<KPopupFacebookFriends>();
    // Wraps a method in a listener that holds a handle and does nothing once the popup is gone.
    auto call = [self](void (KPopupFacebookFriends::*member)()) {
        return [self, member] {
            if (KPopupFacebookFriends* p = self.get()) (p->*member)();
        };
    };
    if (engine::Button* close = closeButton.get()) {
        // Listeners from an earlier showing are dropped first; otherwise one click would run the
        // action several times.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener(call(&KPopupFacebookFriends::PlayClose));
    }
    if (engine::Button* send = SendBtn.get()) {
        send->onClick.RemoveAllListeners();
        send->onClick.AddListener(call(&KPopupFacebookFriends::Send));
    }
    if (engine::Toggle* all = SelectAllBtn.get()) {
        all->onValueChanged.RemoveAllListeners();
        all->onValueChanged.AddListener([self](bool value) {
            if (KPopupFacebookFriends* p = self.get()) p->SelectAllChanged(value);
        });
    }

    // A missing or mistyped parameter leaves the default purpose.
    if (!params.empty()) {
        // The pointer form of any_cast returns null on another type instead of throwing, so the
        // integer can be tried next.
        if (const auto* s = std::any_cast<State>(&params[0])) {
            state = *s;
        } else if (const auto* n = std::any_cast<int32_t>(&params[0])) {
            state = static_cast<State>(*n);
        }
    }
    for (const StateTexts& texts : kTexts) {
        if (texts.state != state) continue;
        if (engine::Text* t = title.get()) t->SetText(KLocalization::Get(texts.title));
        if (engine::Text* t = buttonText.get()) t->SetText(KLocalization::Get(texts.button));
    }
    StartCoroutine(FillList());
}

engine::Routine KPopupFacebookFriends::FillList() {
    // Nothing can be sent while the list is still loading.
    if (engine::Button* send = SendBtn.get()) send->SetInteractable(false);
    // Without a signed-in friends list this waits for as long as the popup is open.
    while (!KAFacebook::kumbaFriendsLoaded) co_await engine::WaitForSeconds(kFriendsPollSeconds);
    // This selection stays fixed until the list is filled again, and its size is what
    // ToggleStateChange takes as "all picked".
    initialfriendsList = GetRndFriends(state, kMaxFriends);
    if (engine::GameObject* none = noFriends.get()) none->SetActive(initialfriendsList.empty());
    CheckedFriends(0);
    co_await engine::WaitForSeconds(0.1f);
    FillRows();
    clicked = true;
    // If select-all is still on from before, switching it off with clicked set also clears the row
    // toggles. Their listeners find a count of zero and leave it there.
    if (engine::Toggle* all = SelectAllBtn.get()) all->SetIsOn(false);
}

std::vector<engine::GameObject*> KPopupFacebookFriends::Rows() const {
    std::vector<engine::GameObject*> rows;
    if (engine::GameObject* list = allFriensRootList.get())
        for (int i = 0; i < list->childCount(); ++i) rows.push_back(list->GetChild(i));
    return rows;
}

void KPopupFacebookFriends::FillRows() {
    const std::vector<engine::GameObject*> rows = Rows();
    // Rows left over from a longer list must not stay visible.
    for (engine::GameObject* row : rows) row->SetActive(false);
    for (size_t i = 0; i < initialfriendsList.size() && i < rows.size(); ++i) {
        engine::GameObject* row = rows[i];
        const KFBUser& user = initialfriendsList[i];
        row->SetName(user.fbName);
        auto* view = row->GetComponent<KFBFriend>();
        if (!view) continue;
        // The friend has to be set before Start is called, as Start returns early on an empty id
        // or on a friend it has already handled.
        view->SetFriend(user);
        row->SetActive(true);
        // Called by hand because a reused row may have been started by the engine long ago; a
        // second call for the same friend has no effect.
        view->Start();
    }
}

void KPopupFacebookFriends::ToggleStateChange(engine::Toggle& toggle) {
    const auto candidates = static_cast<int32_t>(initialfriendsList.size());
    engine::Toggle* all = SelectAllBtn.get();
    if (toggle.isOn()) {
        // Together with the test for zero below, this keeps the count between zero and the number
        // of friends, even when toggles report changes after a reset.
        if (checkedFriends == candidates) return;
        CheckedFriends(checkedFriends + 1);
        if (checkedFriends == candidates && all) {
            // With three friends, the third tick brings the count to 3 and turns select-all on.
            // Clearing clicked first tells SelectAllChanged to leave the rows alone.
            clicked = false;
            all->SetIsOn(true);
        }
    } else {
        if (checkedFriends == 0) return;
        // Read before the count drops. Unticking one of three ticked friends turns select-all off,
        // and with clicked cleared the other two stay ticked.
        const bool allWereChecked = checkedFriends == candidates;
        CheckedFriends(checkedFriends - 1);
        if (allWereChecked && all) {
            clicked = false;
            all->SetIsOn(false);
        }
    }
}

void KPopupFacebookFriends::SelectAllChanged(bool value) {
    // Tested once before the loop, because the row listeners called inside it can clear the flag
    // through ToggleStateChange.
    if (clicked) {
        for (engine::GameObject* row : Rows()) {
            if (!row->activeSelf()) continue;
            auto* view = row->GetComponent<KFBFriend>();
            if (engine::Toggle* toggle = view ? view->toggleCheck.get() : nullptr) toggle->SetIsOn(value);
        }
    }
    // Set again in either case, so that the player's next click on select-all reaches the rows.
    clicked = true;
}

void KPopupFacebookFriends::Send() {
    std::vector<std::string> ids;
    for (engine::GameObject* row : Rows()) {
        auto* view = row->GetComponent<KFBFriend>();
        engine::Toggle* toggle = view ? view->toggleCheck.get() : nullptr;
        // Hidden rows are left out, as they can still carry a friend and a tick from an earlier
        // list.
        if (toggle && toggle->isOn() && row->activeInHierarchy()) ids.push_back(view->friend_.fbID);
    }
    // With nothing picked the popup stays open and no loading popup appears.
    if (ids.empty()) return;
    KSingletonePopupController* popups = KSingletonePopupController::Instance();
    if (popups) popups->ShowPopupNow(PopupType::PopupLoading);
    KSingletoneFacebook& social = KSingletoneFacebook::Instance();
    switch (state) {
        // Answers and gifts both send a life; the flag is true only for an answer.
        case State::AnswerAsks: social.SendLifeToFriends(ids, true); break;
        case State::AskForLives: social.SendAskForLifeToFriends(ids); break;
        case State::SendLivesToLiorasFriends:
            // Only lives given unasked are reported to KQuests, with the number of friends picked.
            KQuests::AddFacebookData(false, static_cast<int32_t>(ids.size()));
            social.SendLifeToFriends(ids, false);
            break;
    }
    // The sends take the loading popup and this one off the stack themselves; popping once more
    // would close whatever popup lies beneath.
    if (popups && popups->IsPopupOpened(PopupType::PopupFacebookFriends))
        popups->ClosePopupByTypeReverse(PopupType::PopupFacebookFriends);
}

void KPopupFacebookFriends::PlayClose() {
    if (engine::Animator* a = animator.get()) {
        // The popup is still open after this call; it goes away when the animation raises the
        // "Hide" event registered in Awake. Without an animator it is hidden directly.
        a->Play(kCloseState, -1, 0);
        return;
    }
    Hide();
}

void KPopupFacebookFriends::Hide() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}
