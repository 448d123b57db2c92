/*
 * Turns pointer input into steps of a ring of shooters and shows five neighbouring entries of it.
 * Awake builds the ring, Start picks the position, and from then on _listPos alone says which
 * shooter stands in which slot. A tap or swipe ends in ScrollIt, which moves _listPos at once and
 * starts a timeline; the timeline's events call UpdateImages and UpdateText to redraw and store
 * the choice. _can_scroll is closed for the length of a turn and opened again by UpdateImages.
 */
#include "gameplay/specials/shooters/CustomScroll.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/Log.h"

#include "backend/economy/EconomyWrapper.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "foundation/VibrationManager.h"
#include "foundation/messages/ShooterSelectedMessage.h"
#include "gameplay/specials/shooters/ShooterArt.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "player/KPlayerPrefs.h"

namespace {

// The lists hold copies of ShooterData, so the name serves as identity; two shooters with one name
// would count as the same.
bool Contains(const std::vector<ShooterData>& list, const ShooterData& shooter) {
    return std::any_of(list.begin(), list.end(), [&](const ShooterData& s) { return s.name == shooter.name; });
}

}  // namespace

// The distances are set for a width of 1080 and scale with the screen: at 720 pixels the middle
// band's 120 becomes 80 and the swipe range's 200 about 133. _listPos is left alone, so a rebuild
// that reorders the ring can put another shooter in the middle until CheckSetListPosToLastShooter
// runs again.
void CustomScroll::BuildLists(float screenWidth) {
    _clickBlockerMidDistance = screenWidth / RefResolution * ClickBlockerMidDistance;
    _swipeDetectionMinimumRange = screenWidth / RefResolution * SwipeDetectionMinimumRange;
    _allExistingShooters.clear();
    _shootersInPossession.clear();
    _shootersInTrial.clear();
    for (const auto& [name, data] : ShooterManager::Instance().shooters) _allExistingShooters.push_back(data);

    // Without an item list only the shooters available at startup are playable, since a trial
    // needs an item too.
    const auto items = EconomyWrapper::Instance().ListOfPlayerItems().value_or(std::vector<PlayerInventoryItem>{});
    const engine::DateTime now = engine::DateTime::UtcNow();
    for (const ShooterData& shooter : _allExistingShooters) {
        if (shooter.availableAtStartup) _shootersInPossession.push_back(shooter);
        // The first item of the shooter's name alone decides.
        auto item = std::find_if(items.begin(), items.end(),
                                 [&](const PlayerInventoryItem& i) { return i.ItemGUID == shooter.name; });
        if (item == items.end()) continue;
        if (item->Unlimited) {
            // A shooter available at startup is already in the list; the check keeps an unlimited
            // item from adding it twice.
            if (!IsInPossession(shooter)) _shootersInPossession.push_back(shooter);
        } else if (shooter.GetUnlimitedExpireTime() > now || shooter.GetTutorialExpireTime() > now) {
            // One end time still ahead is enough. A shooter available at startup can land here as
            // well and is then in both lists.
            _shootersInTrial.push_back(shooter);
        }
    }
    // The unplayable ones first and the playable ones last, each by name.
    _allExistingShootersInOrder = _allExistingShooters;
    // IsPlayable reads the two lists filled above, so the sort has to come after them. With A and
    // D playable and B and C not, the order is B, C, A, D: the playable ones form one run, and a
    // step off either end of it (D to B, or A to C) is refused by CheckCanScroll.
    std::stable_sort(_allExistingShootersInOrder.begin(), _allExistingShootersInOrder.end(),
                     [&](const ShooterData& a, const ShooterData& b) {
                         const bool pa = IsPlayable(a), pb = IsPlayable(b);
                         if (pa != pb) return !pa;
                         return a.name < b.name;
                     });
}

int32_t CustomScroll::ToScrollIndex(int32_t i, int32_t listPos) const {
    const auto n = static_cast<int32_t>(_allExistingShootersInOrder.size());
    // Avoids a division by zero; 0 is no valid index into an empty ring, so callers check for that
    // first.
    if (n == 0) return 0;
    // In C++ the remainder of a negative number is negative, hence the added n. With four
    // shooters, slot 2 at position 3 gives 5 % 4 = 1, and slot 0 at position -1 gives -1, then 3.
    return ((i + listPos) % n + n) % n;
}

bool CustomScroll::IsInPossession(const ShooterData& shooter) const {
    return Contains(_shootersInPossession, shooter);
}

bool CustomScroll::IsInTrial(const ShooterData& shooter) const {
    return Contains(_shootersInTrial, shooter);
}

// The pointer leads into the ring's vector and is good only until BuildLists fills it again.
const ShooterData* CustomScroll::SlotShooter(int32_t i) const {
    if (_allExistingShootersInOrder.empty()) return nullptr;
    return &_allExistingShootersInOrder[static_cast<size_t>(ToScrollIndex(i, _listPos))];
}

void CustomScroll::CheckSetListPosToLastShooter() {
    const std::string last = KPlayerPrefs::GetLastUsedShooter();
    auto known = std::find_if(_allExistingShootersInOrder.begin(), _allExistingShootersInOrder.end(),
                              [&](const ShooterData& s) { return s.name == last; });
    const std::string wanted =
        known != _allExistingShootersInOrder.end() && IsPlayable(*known) ? last : ShooterManager::NameDefaultShooter;
    const auto n = static_cast<int32_t>(_allExistingShootersInOrder.size());
    // Tries each position but the last and stops when the wanted name is in the middle.
    for (_listPos = 0; _listPos < n - 1; ++_listPos)
        if (MiddleShooter()->name == wanted) return;
    // The last position needs no test. With six shooters and the wanted one at ring index 1,
    // position 5 is right, as (2 + 5) % 6 = 1. A name the ring lacks ends here too, and an empty
    // ring gives 0.
    _listPos = std::max(n - 1, 0);
}

bool CustomScroll::CheckCanScroll(int32_t dir) const {
    if (_allExistingShootersInOrder.empty()) return false;
    // _listPos + dir may be -1 or n here; ToScrollIndex wraps it, so nothing has to be moved for
    // the test.
    return IsPlayable(_allExistingShootersInOrder[static_cast<size_t>(ToScrollIndex(MainSelection, _listPos + dir))]);
}

// Does not ask whether the new middle is playable; ScrollIt checks that first. The wrap suits
// steps of one: a larger step past an end lands on the opposite end, not the remainder beyond it.
void CustomScroll::Turn(int32_t dir) {
    const auto n = static_cast<int32_t>(_allExistingShootersInOrder.size());
    _listPos += dir;
    if (_listPos > n - 1) _listPos = 0;
    if (_listPos < 0) _listPos = std::max(n - 1, 0);
}

engine::DateTime CustomScroll::TrialExpiration(const ShooterData& shooter) {
    const engine::DateTime end = std::max(shooter.GetUnlimitedExpireTime(), shooter.GetTutorialExpireTime());
    // MinValue is passed on unconverted, so it still compares equal to MinValue in any time zone.
    return end == engine::DateTime::MinValue ? end : end.ToLocalTime();
}

// Both times must be local, as TrialExpiration returns them; a UTC `localNow` would shift the
// result by the zone's offset.
engine::TimeSpan CustomScroll::Remaining(engine::DateTime expiration, engine::DateTime localNow) {
    const engine::TimeSpan left = expiration - localNow;
    return left < engine::TimeSpan::Zero ? engine::TimeSpan::Zero : left;
}

// With a range of 200, a drag from 700 to 400 gives 300 and so Next, while one from 400 to 600 is
// exactly 200 and counts as no swipe. EndDragEvent makes the same comparison itself, so the two
// have to change together.
int32_t CustomScroll::SwipeDirection(float startX, float endX) const {
    const float d = startX - endX;
    if (std::fabs(d) <= _swipeDetectionMinimumRange) return 0;
    return d > 0 ? Next : Previous;
}

// On a 1080 pixel screen the centre is 540 and the dead band runs from 420 to 660, both included:
// a tap at 661 is Next, one at 419 Previous.
int32_t CustomScroll::TapDirection(float x, float screenWidth, bool overInputArea) const {
    if (!overInputArea) return 0;
    const auto centre = static_cast<float>(static_cast<int32_t>(screenWidth / 2));
    if (std::fabs(centre - x) <= _clickBlockerMidDistance) return 0;
    return x > centre ? Next : Previous;
}

void CustomScroll::Awake() {
    BuildLists(static_cast<float>(engine::Screen::width()));
    // The timelines call back by these names; an event under another name would not reach the
    // carousel.
    engine::AnimationEvents::Register(*this, "UpdateImages", std::function<void()>([this] { UpdateImages(); }));
    engine::AnimationEvents::Register(*this, "UpdateText", std::function<void()>([this] { UpdateText(); }));
    if (engine::GameObject* area = inputDetection.get()) {
        auto* trigger = area->GetComponent<engine::EventTrigger>();
        if (!trigger) trigger = area->AddComponent<engine::EventTrigger>();
        auto self = handle<CustomScroll>();
        auto bind = [&](engine::EventTriggerType type, void (CustomScroll::*member)(engine::PointerEventData&)) {
            // Handle and member pointer are copied into the listener, which outlives this
            // function; a carousel that is gone is skipped.
            trigger->AddListener(type, [self, member](engine::PointerEventData& d) {
                if (CustomScroll* scroll = self.get()) (scroll->*member)(d);
            });
        };
        bind(engine::EventTriggerType::BeginDrag, &CustomScroll::BeginDragEvent);
        bind(engine::EventTriggerType::Drag, &CustomScroll::DragEvent);
        bind(engine::EventTriggerType::EndDrag, &CustomScroll::EndDragEvent);
        bind(engine::EventTriggerType::PointerClick, &CustomScroll::ClickEnd);
    }
}

void CustomScroll::Start() {
    // The position comes first, because both updates read the middle shooter from it.
    CheckSetListPosToLastShooter();
    UpdateImages();
    UpdateText();
}

void CustomScroll::UpdateImages() {
    // Starts out false, so no turn is possible before Start has come through here.
    _can_scroll = true;
    for (int32_t i = 0; i < SlotCount && i < static_cast<int32_t>(shooterIcons.size()); ++i) {
        CustomScrollSelectionIcon* slot = shooterIcons[static_cast<size_t>(i)].get();
        const ShooterData* shooter = SlotShooter(i);
        if (!slot) continue;
        if (!shooter) {
            slot->Hide();
            continue;
        }
        // A shooter both owned and in trial shows its countdown.
        if (IsInTrial(*shooter))
            slot->UpdateImage(ShooterArt::SelectionIcon(*shooter, true), TrialExpiration(*shooter));
        else
            slot->UpdateImage(ShooterArt::SelectionIcon(*shooter, IsInPossession(*shooter)));
    }
    // Sent even with an empty roster, then as not premium.
    ShooterSelectedEvent();
}

void CustomScroll::UpdateText() {
    const ShooterData* middle = MiddleShooter();
    if (!middle) return;
    if (auto* text = shooterText.get()) text->SetText(middle->ShooterNameLocalized());
    // Runs even without a label, so the choice is stored either way. As Start comes through here
    // too, a last used shooter that is no longer playable is overwritten by the one now in the
    // middle.
    ShooterManager::Instance().ShooterName = middle->name;
    KPlayerPrefs::SetLastUsedShooter(middle->name);
}

void CustomScroll::ShooterSelectedEvent() const {
    const ShooterData* middle = MiddleShooter();
    const bool premium = middle && middle->name != ShooterManager::NameDefaultShooter;
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::ShooterSelectedMessage(premium));
}

void CustomScroll::ScrollIt(int32_t dir) {
    engine::Animator* anim = animator.get();
    // Tested before _can_scroll, so a refusal shakes its arrow even during a turn. _listPos has
    // already moved by then, so the test looks one step past the turn's target.
    if (!CheckCanScroll(dir)) {
        if (auto* vibration = VibrationManager::Instance()) vibration->PopScoreVibration();
        if (anim) anim->Play(dir < 0 ? "ShakeLeftArrow" : "ShakeRightArrow", 1, 0);
        return;
    }
    if (!_can_scroll) return;
    // Only UpdateImages opens this again; a turn timeline that lacks its event would leave the
    // carousel locked.
    _can_scroll = false;
    // The slots keep their old pictures until the timeline's event calls UpdateImages.
    Turn(dir);
    if (anim) {
        anim->Play(dir > 0 ? "ScrollRight" : "ScrollLeft", 0, 0);
        return;
    }
    // Without the timelines nothing would end the turn.
    UpdateImages();
    UpdateText();
}

void CustomScroll::BeginDragEvent(engine::PointerEventData& data) {
    _dragInProgress = false;
    _input_start_pos = data.position;
}

void CustomScroll::DragEvent(engine::PointerEventData&) { _dragInProgress = true; }

void CustomScroll::EndDragEvent(engine::PointerEventData& data) {
    // Start minus end, so a finger moving left gives a positive x, which EmulateSwipe takes as
    // Next.
    const engine::Vector2 d{_input_start_pos.x - data.position.x, _input_start_pos.y - data.position.y};
    // A click arriving after this reset would pass ClickEnd's check and count as a further tap.
    _dragInProgress = false;
    // Only the sideways distance matters: a short or purely vertical drag becomes a tap at the
    // point of release.
    if (std::fabs(d.x) > _swipeDetectionMinimumRange)
        EmulateSwipe(d);
    else
        EmulateClick(data);
}

void CustomScroll::ClickEnd(engine::PointerEventData& data) {
    // The release of a drag is also a click of the area; the drag's end decides that one.
    if (!_dragInProgress) EmulateClick(data);
}

void CustomScroll::EmulateSwipe(engine::Vector2 dir) { ScrollIt(dir.x > 0 ? Next : Previous); }

void CustomScroll::EmulateClick(engine::PointerEventData& data) {
    bool over = false;
    engine::GameObject* area = inputDetection.get();
    // Climbs from the object under the pointer to its ancestors, so a hit on a child of the area
    // counts too. With no area or no hit, `over` stays false and TapDirection returns 0.
    for (engine::GameObject* o = data.pointerCurrentRaycast.get(); o && area && !over; o = o->parent()) over = o == area;
    if (const int32_t dir = TapDirection(data.position.x, static_cast<float>(engine::Screen::width()), over)) ScrollIt(dir);
}

namespace {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr float kSlotSpacing = 100;

engine::Text* Label(GameObject* parent, const std::string& name, float size, Vector2 box, Vector2 position) {
    GameObject* object = DefaultControls::CreateText(parent, name, "", size, Color::White());
    engine::Resize(object, box, position);
    auto* text = object->GetComponent<engine::Text>();
    // Labels let the pointer through to the band behind them. The arrows are labels too: a tap on
    // one turns the carousel because of the side it lies on.
    text->SetRaycastTarget(false);
    return text;
}

CustomScrollSelectionIcon* BuildSlot(GameObject* slots, int32_t i) {
    GameObject* slot = GameObject::Create("Slot" + std::to_string(i), slots);
    const bool middle = i == CustomScroll::MainSelection;
    // Offsets count from the middle slot: slot 0 sits at -200, slot 2 at 0 and slot 4 at 200.
    engine::Resize(slot, {90, 90}, {(static_cast<float>(i) - CustomScroll::MainSelection) * kSlotSpacing, 0});
    if (middle) slot->transform().SetLocalScale({1.35f, 1.35f, 1});
    auto* icon = slot->AddComponent<CustomScrollSelectionIcon>();
    icon->root = slot->handle();
    GameObject* picture = DefaultControls::CreateImage(slot, "Icon", {80, 80}, Color::White());
    picture->GetComponent<engine::Image>()->SetRaycastTarget(false);
    icon->icon = picture->GetComponent<engine::Image>()->handle<engine::Image>();

    GameObject* remaining = GameObject::Create("Remaining", slot);
    engine::Resize(remaining, {90, 24}, {0, -52});
    icon->remainingTxt = Label(remaining, "RemainingTxt", 16, {90, 24}, {0, 0})->handle<engine::Text>();
    // Both countdown parts start hidden, so a slot shows neither until something switches it on.
    remaining->SetActive(false);

    GameObject* countdown = DefaultControls::CreateImage(slot, "Expiration", {96, 24}, Color::FromRGBA8(20, 24, 40, 210));
    engine::Resize(countdown, {96, 24}, {0, -50});
    countdown->GetComponent<engine::Image>()->SetRaycastTarget(false);
    icon->dateTimeExpiration = Label(countdown, "DateTimeExpiration", 15, {96, 24}, {0, 0})->handle<engine::Text>();
    countdown->SetActive(false);
    return icon;
}

void BuildCarousel(GameObject& root) {
    // Woken once its parts are known.
    root.SetActive(false);
    engine::Resize(&root, {520, 230}, {0, 0});
    // A faint band under the slots, so that it takes every tap and drag over the carousel.
    GameObject* area = DefaultControls::CreateImage(&root, "InputDetection", {520, 230}, Color::FromRGBA8(10, 16, 40, 90));
    engine::Resize(area, {520, 230}, {0, 0});

    GameObject* slots = GameObject::Create("Slots", &root);
    engine::Resize(slots, {500, 130}, {0, 20});
    std::vector<engine::Handle<CustomScrollSelectionIcon>> icons;
    // The order matters: UpdateImages uses the place in this vector as the slot number, and
    // MainSelection has to meet the enlarged slot.
    for (int32_t i = 0; i < CustomScroll::SlotCount; ++i)
        icons.push_back(BuildSlot(slots, i)->handle<CustomScrollSelectionIcon>());

    for (const auto& [name, glyph, x] : {std::tuple{"LeftArrow", "\u25C0", -245.f}, std::tuple{"RightArrow", "\u25B6", 245.f}}) {
        engine::Text* arrow = Label(&root, name, 34, {40, 60}, {x, 20});
        arrow->SetText(glyph);
        arrow->SetColor(Color::FromRGBA8(250, 220, 90));
    }
    engine::Text* name = Label(&root, "ShooterText", 30, {400, 44}, {0, -85});

    // Components last: the carousel reads its parts when it wakes.
    auto* scroll = root.AddComponent<CustomScroll>();
    scroll->shooterIcons = std::move(icons);
    scroll->shooterText = name->handle<engine::Text>();
    scroll->inputDetection = area->handle();
    auto* anim = root.AddComponent<engine::Animator>();
    // The handle is set only when the timelines load. Otherwise it stays empty and ScrollIt
    // finishes each turn at once, without animation.
    if (anim->LoadController("CustomScroll")) {
        scroll->animator = anim->handle<engine::Animator>();
    } else {
        engine::Log::Error("Carousel timelines CustomScroll are missing");
        GameObject::Destroy(anim);
    }
    // Awake looks at inputDetection once and hooks up the pointer handlers only if it is set, so
    // this must follow the assignments above.
    root.SetActive(true);
}

}  // namespace

void CustomScroll::RegisterTemplate() { engine::Templates::Register(TemplateName, BuildCarousel); }
