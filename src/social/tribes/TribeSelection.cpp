/*
 * Draws a tribe as a card and runs its buttons, and holds the text and stepping helpers that the
 * cards share with the tribe forms. Init fills the card through UpdateScreen, then wires either
 * the join button or the edit and leave buttons, depending on whether the player has a tribe. A
 * press on join goes through JoinTribe to the shared Tribes instance, with a detour through the
 * name popup when the player has no valid name. Cards are reused between lists, so Init has to
 * undo what the previous tribe left on the buttons.
 */
#include "social/tribes/TribeSelection.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <iterator>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "analytics/CrashlyticsWrapper.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "player/KPlayer.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/PopupText.h"
#include "foundation/Extensions.h"
#include "shell/popups/KSingletonePopupController.h"
#include "social/tribes/Tribes.h"
#include "social/tribes/TribesReferences.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;
// A tick is 100 nanoseconds: 86,400 seconds times 10,000,000.
constexpr int64_t kTicksPerDay = 864'000'000'000;

// Replaces the first match and stops there, unlike TribePopupLayout::Replace, which goes through
// the whole text.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    if (size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

namespace TribeViews {

engine::Handle<engine::Text> PlainLabel(engine::GameObject* parent, const std::string& name, float size, engine::Vector2 box,
                                        engine::Vector2 at, engine::Color colour) {
    engine::GameObject* object = engine::DefaultControls::CreateText(parent, name, "", size, colour);
    engine::PlaceAt(object, {0.5f, 0.5f}, box, at);
    auto* text = object->GetComponent<engine::Text>();
    text->SetSupportRichText(false);
    // The label lets touches through to whatever lies under it.
    text->SetRaycastTarget(false);
    return text->handle<engine::Text>();
}

// The parts are not padded with zeros: 7 March 2024 gives "3/7/2024".
std::string ShortDate(int64_t ticks) {
    const engine::DateTime date(ticks);
    return std::to_string(date.Month()) + "/" + std::to_string(date.Day()) + "/" + std::to_string(date.Year());
}

// Counts from the UTF-8 bytes without decoding them. Continuation bytes (10xxxxxx) are skipped,
// and a lead byte of 0xF0 or more starts a character that needs a surrogate pair, so it counts
// two. "é" is two bytes and one unit; an emoji of four bytes is two units.
int Utf16Length(const std::string& text) {
    int units = 0;
    for (const unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::string MinimumNameText() {
    std::string alert = KLocalization::Get("tribes_name_minimum_characters");
    // The 4 is literal text here, not read from a setting. A translation without the {0} marker is
    // shown unchanged.
    if (size_t at = alert.find("{0}"); at != std::string::npos) alert.replace(at, 3, "4");
    return alert;
}

// Touches the form's fields and nothing else, so a record copied from an existing tribe keeps its
// id, members and weekly helps.
void WriteForm(Team& tribe, const std::string& name, const std::string& description, TribeType type, int32_t requiredLevel,
               int32_t iconId) {
    tribe.name = name;
    tribe.description = description;
    tribe.type = type;
    tribe.requiredLevel = requiredLevel;
    tribe.iconId = iconId;
}

std::string TrimBlanks(const std::string& text) {
    // The parameter is unsigned because std::isspace is undefined for negative values, which the
    // bytes of non-ASCII text can be where char is signed.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), blank);
    // The backward search stops at begin, so a text of blanks alone gives an empty range instead
    // of running past the front.
    auto end = std::find_if_not(text.rbegin(), std::make_reverse_iterator(begin), blank).base();
    return std::string(begin, end);
}

std::string MembersText(const Team& team) {
    return " " + std::to_string(team.membersIDs.size()) + "/" + std::to_string(KGameSettings::tribeMaxCount);
}

std::string TypeText(TribeType type) { return KLocalization::Get(type == TribeType::Closed ? "closed" : "open"); }

// Counts in spans of 24 hours back from now, not in calendar days: 23 hours ago is "today" even
// across midnight, and a date ahead of the clock is "today" as well. Exactly two days ago fails
// both tests and gives 2; three and a half days ago is cut down to 3.
std::string LastActiveText(int64_t dateTicks, int64_t nowTicks) {
    if (dateTicks > nowTicks - kTicksPerDay) return KLocalization::Get("today");
    if (dateTicks > nowTicks - 2 * kTicksPerDay) return KLocalization::Get("yesterday");
    return Replace(KLocalization::Get("days_ago"), "[number]", std::to_string((nowTicks - dateTicks) / kTicksPerDay));
}

// Going up, 75 gives 100 and 100 gives 150. Going down from 100 the step is already 50, so the
// result is 50 and not 75: the way down doesn't retrace the way up. At the ends, 25 going down
// reaches 0 and wraps to 1000, and 1000 going up reaches 1100 and wraps to 25.
int32_t SteppedLevel(int32_t level, int direction) {
    const int32_t step = level < 100 ? 25 : level < 500 ? 50 : 100;
    const int32_t next = level - direction * step;
    if (next < 25) return 1000;
    if (next > 1000) return 25;
    return next;
}

// The wrap counts on Open being the lowest value and Closed the one just before Max. A kind added
// to the enum has to keep that order or change the two ends here.
TribeType SteppedType(TribeType type, int direction) {
    const int next = static_cast<int>(type) + direction;
    if (next < 0) return TribeType::Closed;
    if (next >= static_cast<int>(TribeType::Max)) return TribeType::Open;
    return static_cast<TribeType>(next);
}

void ShowNoInternetAlert() {
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupOver(PopupType::PopupInfo,
                              {KLocalization::Get("internet_issue"), KLocalization::Get("internet_sync"),
                               KPopupInfo::InfoType::NETWORK},
                              true);
}

}  // namespace TribeViews

// Registers a builder that makes the card's objects and stores their handles in the component.
// Name and description use plain labels because players write those texts.
void TribeSelection::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        using TribeViews::PlainLabel;
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({500, 120});
        root.AddComponent<engine::Image>()->SetColor(Color::FromRGBA8(58, 92, 150));
        auto* card = root.AddComponent<TribeSelection>();
        const Color light = Color::White(), soft = Color::FromRGBA8(200, 215, 240);
        engine::GameObject* emblem = engine::DefaultControls::CreateImage(&root, "TribeImage", {70, 70}, Color::White());
        engine::PlaceAt(emblem, {0.5f, 0.5f}, {70, 70}, {-205, 10});
        card->tribeImage = emblem->GetComponent<engine::Image>()->handle<engine::Image>();
        card->nameText = PlainLabel(&root, "Name", 22, {270, 30}, {-35, 34}, light);
        // The numbers fold away while the details are open.
        engine::GameObject* stats = engine::CreatePlaced(&root, "Stats", {0.5f, 0.5f}, {500, 120}, {0, 0});
        card->teamDescriptionText = PlainLabel(stats, "Description", 16, {250, 24}, {-40, 6}, soft);
        card->teamMembersText = PlainLabel(stats, "Members", 20, {70, 26}, {-130, -30}, light);
        card->teamTypeText = PlainLabel(stats, "Type", 20, {80, 26}, {-55, -30}, light);
        card->requiredLevelText = PlainLabel(stats, "RequiredLevel", 20, {60, 26}, {15, -30}, light);
        card->weeklyHelpsText = PlainLabel(stats, "WeeklyHelps", 20, {60, 26}, {75, -30}, light);
        card->lastActiveText = PlainLabel(stats, "LastActive", 16, {150, 22}, {-40, -52}, soft);
        engine::GameObject* details = engine::CreatePlaced(&root, "Details", {0.5f, 0.5f}, {300, 76}, {-30, -18});
        // Folded by scale while the object stays active, which matches _opened starting as false.
        // The details label exists from the start, so UpdateScreen can fill it before the card is
        // first opened.
        details->transform().SetLocalScale({0, 0, 1});
        card->detailsText = PlainLabel(details, "DetailsText", 16, {300, 76}, {0, 0}, light);
        if (auto* t = card->detailsText.get()) t->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
        auto button = [&](const char* name, const std::string& label, engine::Vector2 size, engine::Vector2 at) {
            engine::GameObject* object = engine::DefaultControls::CreateButton(&root, name, label, size);
            engine::PlaceAt(object, {0.5f, 0.5f}, size, at);
            return object->GetComponent<engine::Button>()->handle<engine::Button>();
        };
        card->btnMoreInfo = button("MoreInfoButton", "...", {44, 30}, {-205, -42});
        // Join shares its column with edit and leave and overlaps both: those two sit 52 apart at
        // a height of 46, which leaves a gap of 6 between them. The card therefore shows either
        // join or the other two, as the Init methods arrange.
        card->joinButton = button("JoinButton", KLocalization::Get("tribe_join"), {120, 46}, {175, 0});
        card->editButton = button("EditButton", KLocalization::Get("tribe_edit"), {120, 46}, {175, 26});
        card->leaveButton = button("LeaveButton", KLocalization::Get("tribe_leave"), {120, 46}, {175, -26});
        card->anim = PopupText::DefaultAnimator(root, "TribeSelection");
    });
}

void TribeSelection::UpdateScreen(const Team& team) {
    // The card keeps its own copy, which the join button and the lookup of a sent request read
    // later. The caller's record need not outlive the call.
    tribe = team;
    // A missing name or description is written as an empty text, so a reused card doesn't go on
    // showing the previous tribe's.
    if (auto* t = nameText.get()) t->SetText(team.name.value_or(""));
    if (auto* t = teamDescriptionText.get()) t->SetText(team.description.value_or(""));
    if (auto* t = detailsText.get()) t->SetText(team.description.value_or(""));
    if (auto* t = teamMembersText.get()) t->SetText(TribeViews::MembersText(team));
    if (auto* t = teamTypeText.get()) t->SetText(TribeViews::TypeText(team.type));
    if (auto* t = requiredLevelText.get()) t->SetText(std::to_string(team.requiredLevel));
    if (auto* t = weeklyHelpsText.get()) t->SetText(std::to_string(team.weeklyHelp));
    if (auto* image = tribeImage.get()) {
        engine::SpritePtr emblem = Tribes::References().GetTribeIconWithBackground(team.iconId);
        image->SetSprite(emblem);
        // Without an emblem the whole object is hidden, since an image with no sprite would show
        // as a plain white box. A later tribe that has one turns it on again.
        image->gameObject().SetActive(emblem != nullptr);
    }
    if (auto* t = lastActiveText.get())
        t->SetText(TribeViews::LastActiveText(team.lastTimeActive, engine::DateTime::UtcNow().Ticks()));
}

void TribeSelection::Init(const Team& team, std::function<void()> onMoreClick) {
    // Comes first because InitWhileNotInTribe looks the tribe up by the id stored here.
    UpdateScreen(team);
    // The Init methods below add listeners without removing older ones. If a reused card kept its
    // old ones, a single press would run the action twice.
    for (engine::Button* b : {joinButton.get(), editButton.get(), leaveButton.get()})
        if (b) b->onClick.RemoveAllListeners();
    // What counts is whether the player has a tribe, not whether this card shows that tribe.
    if (Tribes::Instance().MyTribe)
        InitWhileInTribe();
    else
        InitWhileNotInTribe();
    // The default toggle holds a handle instead of a bare pointer, so a press that comes after the
    // card is gone does nothing.
    if (engine::Button* more = btnMoreInfo.get()) {
        if (onMoreClick)
            Extensions::SetListener(more->onClick, std::move(onMoreClick));
        else
            Extensions::SetListener(more->onClick, std::function<void()>([self = handle<TribeSelection>()] {
                                        if (TribeSelection* card = self.get()) card->ViewInfoToggle();
                                    }));
    }
}

void TribeSelection::ViewInfoToggle() {
    // _opened still holds the state before the press here, so an open card plays the hiding clip.
    // The flag turns over even when the card has no animator.
    if (engine::Animator* animator = anim.get()) animator->Play(_opened ? "HideTribeInfo" : "ShowTribeInfo", -1, 0);
    _opened = !_opened;
}

void TribeSelection::InitWhileNotInTribe() {
    Tribes& tribes = Tribes::Instance();
    if (auto* edit = editButton.get()) edit->gameObject().SetActive(false);
    if (auto* leave = leaveButton.get()) leave->gameObject().SetActive(false);
    engine::Button* join = joinButton.get();
    if (!join) return;
    join->gameObject().SetActive(true);
    // The request mark is read from the shared list, not from the card's copy, because
    // Tribes::JointTribe sets it there. A tribe without an id, or one no longer listed, counts as
    // not requested.
    auto listed = tribe.id ? tribes.Teams.find(*tribe.id) : tribes.Teams.end();
    if (listed != tribes.Teams.end() && listed->second.isRequestSent) {
        if (auto* label = join->gameObject().GetComponentInChildren<engine::Text>())
            label->SetText(KLocalization::Get("requested"));
        // The button also gets no listener on this path, so a second request can't start from this
        // card until Init runs again.
        join->SetInteractable(false);
        return;
    }
    // A pooled row may have shown a requested tribe before.
    if (auto* label = join->gameObject().GetComponentInChildren<engine::Text>()) label->SetText(KLocalization::Get("tribe_join"));
    // A player expects a card's join button to work: it stays pressable.
    join->SetInteractable(true);
    join->onClick.AddListener([self = handle<TribeSelection>()] {
        if (TribeSelection* card = self.get()) card->JoinTribe();
    });
}

void TribeSelection::InitWhileInTribe() {
    Tribes& tribes = Tribes::Instance();
    if (auto* join = joinButton.get()) join->gameObject().SetActive(false);
    if (!tribes.Player) {
        engine::Log::Error("TribeSelection.InitWhileInTribe Player == null");
        CrashlyticsWrapper::Log("TribeSelection.InitWhileInTribe Player == null");
        return;
    }
    if (auto* edit = editButton.get()) {
        // Editing is offered to the captain alone; leaving, below, is offered to any member.
        edit->gameObject().SetActive(tribes.Player->isCaptain);
        edit->onClick.AddListener([] {
            if (!InternetConnectivity::Check()) return TribeViews::ShowNoInternetAlert();
            // The tribe is read at the press, not at Init: the record may have changed since, or
            // the player may have left, and then no form opens.
            Tribes& mine = Tribes::Instance();
            if (!mine.MyTribe) return;
            if (auto* popups = KSingletonePopupController::Instance())
                popups->ShowPopupOver(PopupType::PopupTribesCreate, {*mine.MyTribe}, true);
        });
    }
    if (auto* leave = leaveButton.get()) {
        leave->gameObject().SetActive(true);
        leave->onClick.AddListener([] {
            // The network is checked at the press because it may have dropped since the card was
            // filled.
            if (!InternetConnectivity::Check()) return TribeViews::ShowNoInternetAlert();
            if (auto* popups = KSingletonePopupController::Instance())
                popups->ShowPopupOver(PopupType::PopupLeaveTribe, {}, true);
        });
    }
}

// Runs in up to two passes. Without a valid name the first pass opens the name popup, starts
// JoinAfterName and ends; that coroutine calls this method again, which then goes on to the
// request.
void TribeSelection::JoinTribe() {
    if (!InternetConnectivity::Check()) return TribeViews::ShowNoInternetAlert();
    Tribes& tribes = Tribes::Instance();
    if (!KPlayer::IsPlayerNameValid()) {
        if (auto* popups = KSingletonePopupController::Instance())
            popups->ShowPopupOver(PopupType::PopupEnterName, {std::any()}, true);
        if (auto* join = joinButton.get()) join->SetInteractable(true);
        StartCoroutine(JoinAfterName());
        return;
    }
    tribes.JointTribe(tribe);
    // Repeats the conditions under which JointTribe sends a direct join. With a cap of 30, a tribe
    // of 29 closes the search popup and one of 30 leaves it open, as does a closed tribe, so the
    // player can pick another. The popup closes at once, without waiting for the backend's reply.
    if (tribe.type == TribeType::Open && tribe.membersIDs.size() < static_cast<size_t>(KGameSettings::tribeMaxCount))
        if (auto* popups = KSingletonePopupController::Instance())
            if (popups->popupStack.Contains(PopupType::PopupTribeSearch)) popups->ClosePopupByType(PopupType::PopupTribeSearch);
}

engine::Routine TribeSelection::JoinAfterName() {
    auto* popups = KSingletonePopupController::Instance();
    // Nothing could report the popup as closed, so the join is dropped.
    if (!popups) co_return;
    auto closed = popups->WaitUntilPopupIsClosed(PopupType::PopupEnterName);
    co_await closed;
    // A player who closed the popup without a name is not asked again.
    if (KPlayer::IsPlayerNameValid()) JoinTribe();
}
