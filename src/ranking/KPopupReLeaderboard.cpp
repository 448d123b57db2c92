/*
 * Shows the event's ranking as a hand-placed scroll list and animates the player's move from the
 * last seen place. OnShow works out the old and new place, BuildRows fills the list and puts a
 * copy of the player's row over it, and PositionAnimation then moves list, rows and copy together.
 * Afterwards LateUpdate keeps the copy on its slot or at the viewport's edge. The flags
 * scrollLeaderboard and scrollEngage decide which of the two places the copy, so they must change
 * in step with the animation.
 */
#include "ranking/KPopupReLeaderboard.h"

#include <algorithm>
#include <cmath>

#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "ranking/KReCore.h"
#include "ranking/KReLeagueViews.h"
#include "ranking/RankingLeaderboard.h"
#include "ranking/RePopupKit.h"
#include "shell/popups/PopupText.h"

namespace {

constexpr float kStep = 0.02222f;
constexpr float kShift = 0.06666f;

float Raw(int32_t order) { return 1 - (static_cast<float>(order) * kStep - kShift); }

engine::RectTransform* RectOf(const engine::Handle<KLeaderboardPLayerItemJC>& row) {
    KLeaderboardPLayerItemJC* r = row.get();
    return r ? r->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

// Takes a 0-based index and gives the row's centre, negative downwards: index 0 sits half a row
// below the content's top.
float RowY(int32_t index) { return -(static_cast<float>(index) * KPopupReLeaderboard::RowHeight + KPopupReLeaderboard::RowHeight / 2); }

}  // namespace

// The first five places show the top and the last five the end. With 50 rows, place 45 still uses
// Raw, while 46 has only 4 rows after it and gives -1, which SetScroll turns into 0.
float KPopupReLeaderboard::FocusPosition(int32_t order, int32_t rowCount) {
    if (order > 5 && rowCount - order > 4) return Raw(order);
    return order <= 5 ? 1.f : -1.f;
}

// From the middle, a move of more than two places only scrolls: 20 to 10 runs from about 0.62 to
// 0.84 in 2 seconds. Near an end, or for a short move, the rows make way in 0.85 seconds. The list
// scrolls along just when the player leaves that end: 46 to 30 starts at 0, 3 to 12 starts at 1,
// while 20 to 19 doesn't scroll.
KPopupReLeaderboard::Motion KPopupReLeaderboard::PlanMotion(int32_t oldOrder, int32_t newPos, int32_t rowCount) {
    Motion m;
    (void)rowCount;
    m.scrollFrom = Raw(oldOrder);
    m.scrollTo = Raw(newPos);
    m.rowsMove = oldOrder < 6 || oldOrder > 44 || std::abs(newPos - oldOrder) <= 2;
    if (!m.rowsMove) {
        m.scrolls = true;
        m.duration = 2;
        return m;
    }
    m.duration = 0.85f;
    if (newPos < oldOrder && oldOrder > 44) {
        m.scrolls = true;
        m.scrollFrom = 0;
    } else if (newPos > oldOrder && oldOrder <= 5) {
        m.scrolls = true;
        m.scrollFrom = 1;
    }
    return m;
}

// Smoothstep: slow at both ends, so a quarter of the time covers about 0.16 of the way. Input past
// 1 stays at 1, which lets the last frame overshoot the duration.
float KPopupReLeaderboard::Ease(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return std::clamp(t * t * (3 - 2 * t), 0.f, 1.f);
}

// Pinning keeps the whole row visible by holding its centre half a row inside both edges. With a
// viewport of 680 and a row height of 80, a slot at -900 gives -640. The viewport must be at least
// one row high, or the clamp's bounds would cross.
float KPopupReLeaderboard::FloatingY(float slotY, float viewportHeight, bool pinned) {
    if (!pinned) return slotY;
    const float half = RowHeight / 2;
    return std::clamp(slotY, -(viewportHeight - half), -half);
}

void KPopupReLeaderboard::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    const std::shared_ptr<KReCore> event = KPlayer::RankingEvent;
    if (!event) return;
    list = event->GetLeaderboard();
    const auto me = std::find_if(list.begin(), list.end(), [](const KReLeaderboardEntry& row) { return row.IsMe; });
    // LastPlayerPosition is a 0-based index. When the player has no row in the list, the old index
    // is reused, so the change is 0 and nothing travels.
    const int32_t index = me == list.end() ? event->LastPlayerPosition : static_cast<int32_t>(me - list.begin());
    // Negative means the player climbed: from index 11 to 7 the change is -4, newPosition is 8 and
    // playerOrder becomes 12. The change must be taken before LastPlayerPosition is overwritten,
    // and the overwrite keeps the same move from playing at the next show.
    positionChange = index - event->LastPlayerPosition;
    event->LastPlayerPosition = index;
    newPosition = index + 1;

    // Once the reward is ready, the flag and name show the league the player moves to, held within
    // the existing leagues. Skin keys count from 1, so league 0 reads "Rank1".
    int32_t league = event->League;
    if (event->State == KReCore::KReState::RewardReady)
        league = std::clamp(event->League + event->RankUp, 0, kReLeagueCount - 1);
    if (event->HasLeagues()) {
        const std::string key = "Rank" + std::to_string(league + 1);
        if (engine::Image* flag = leagueFlag.get()) {
            flag->gameObject().SetActive(true);
            if (engine::SpritePtr picture = RePopupKit::SkinImage(key)) flag->SetSprite(picture);
        }
        RePopupKit::SetText(leagueName, RePopupKit::SkinText(key));
    } else if (engine::Image* flag = leagueFlag.get()) {
        flag->gameObject().SetActive(false);
    }
    // The rows come first, because the scroll position and the animation rely on the content's
    // height and on the rows built here.
    BuildRows();
    if (RankingLeaderboard* pooled = rankingLeaderboard.get()) pooled->InitLeaderboard();
    playerOrder = newPosition - positionChange;
    SetScroll(FocusPosition(playerOrder, static_cast<int32_t>(list.size())));
    StartCoroutine(TimeLeft());
    if (engine::Animator* a = BaseAnimator()) a->Play("JewelCarnivalLeaderboard_in", -1, 0);
    if (event->State == KReCore::KReState::RewardReady)
        for (const auto& object : afterResultsHidden)
            if (engine::GameObject* o = object.get()) o->SetActive(false);
    if (positionChange != 0) KSaveLoad::SaveData("ReLeaderboardAnimation", std::nullopt);
    event->Save();
    SetupLeaderboard();
}

// Rebuilds the list from scratch. Rows are appended in list order because PositionAnimation reads
// rows[p - 1] as place p.
void KPopupReLeaderboard::BuildRows() {
    engine::ScrollRect* view = scroll.get();
    engine::RectTransform* content = view ? view->content() : nullptr;
    if (!content) return;
    // Iterates over a copy of the child list, so that destroying a child can't disturb the loop.
    for (const auto& child : std::vector(content->gameObject().children())) engine::GameObject::Destroy(child.get());
    rows.clear();
    const auto& event = KPlayer::RankingEvent;
    const engine::Color flagColour = ReLeagueColour(event ? event->League : 0);
    content->SetSizeDelta({0, static_cast<float>(list.size()) * RowHeight});
    for (size_t i = 0; i < list.size(); ++i) {
        engine::GameObject* object = engine::Templates::Instantiate(KLeaderboardPLayerItemJC::TemplateName, &content->gameObject());
        auto* row = object ? object->GetComponent<KLeaderboardPLayerItemJC>() : nullptr;
        if (!row) continue;
        row->entry = list[i];
        row->position = static_cast<int32_t>(i) + 1;
        row->me = list[i].IsMe;
        row->leagueColour = flagColour;
        object->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, RowY(static_cast<int32_t>(i))});
        rows.push_back(row->handle<KLeaderboardPLayerItemJC>());
        // The player's own row isn't initialised: it only holds the slot, and the copy carries the
        // content.
        if (!row->me) {
            row->PlayerItemInit();
            continue;
        }
        playerRow = row->handle<KLeaderboardPLayerItemJC>();
        // The copy over the list is the one the player sees; the slot beneath stays empty.
        if (engine::GameObject* old = floatingRow ? &floatingRow->gameObject() : nullptr) engine::GameObject::Destroy(old);
        // The copy is a child of the view, not of the content, so it doesn't scroll with the list.
        // For the same reason the clearing loop above doesn't reach a copy from an earlier build,
        // and it is destroyed separately.
        engine::GameObject* copy = engine::Templates::Instantiate(KLeaderboardPLayerItemJC::TemplateName, &view->gameObject());
        if (auto* floating = copy ? copy->GetComponent<KLeaderboardPLayerItemJC>() : nullptr) {
            floating->entry = list[i];
            floating->position = row->position;
            floating->me = true;
            floating->leagueColour = flagColour;
            floating->PlayerItemInit();
            floatingRow = floating->handle<KLeaderboardPLayerItemJC>();
        }
        for (const auto& child : object->children()) child->SetActive(false);
    }
    if (auto* rt = view->gameObject().GetComponent<engine::RectTransform>()) viewportHeight_ = rt->rect().height;
}

// Adds the content's scroll offset to the row's place in the content, so the result is valid just
// until the list moves. With rows 80 high and the content scrolled by 400, place 10 is at 400 -
// 760 = -360.
float KPopupReLeaderboard::SlotY(int32_t order) const {
    const engine::ScrollRect* view = scroll.get();
    const engine::RectTransform* content = view ? view->content() : nullptr;
    const float offset = content ? content->anchoredPosition().y : 0;
    return offset + RowY(order - 1);
}

void KPopupReLeaderboard::PlaceFloatingRow(float y) {
    if (engine::RectTransform* rt = RectOf(floatingRow)) rt->SetAnchoredPosition({0, y});
}

void KPopupReLeaderboard::SetScroll(float normalized) {
    if (engine::ScrollRect* view = scroll.get()) {
        view->SetVerticalNormalizedPosition(std::clamp(normalized, 0.f, 1.f));
        // Drops leftover speed, so that a fling can't carry the list away from the position just
        // set.
        view->StopMovement();
    }
}

// Switches off dragging, inertia and the elastic pull together, so nothing but the animation's own
// SetScroll calls should move the list while it plays.
void KPopupReLeaderboard::LockScrolling(bool locked) {
    engine::ScrollRect* view = scroll.get();
    if (!view) return;
    view->movementType = locked ? engine::ScrollRect::MovementType::Unrestricted : engine::ScrollRect::MovementType::Elastic;
    view->inertia = !locked;
    view->SetEnabled(!locked);
}

// Stays out of the way while PositionAnimation has scrollLeaderboard off; otherwise both would
// place the copy in the same frame.
void KPopupReLeaderboard::LateUpdate() {
    if (!floatingRow || !scrollLeaderboard) return;
    PlaceFloatingRow(FloatingY(SlotY(newPosition), viewportHeight_, scrollEngage));
}

engine::RoutineHandle KPopupReLeaderboard::SetupLeaderboard() { return StartCoroutine(PositionAnimation()); }

engine::Routine KPopupReLeaderboard::PositionAnimation() {
    finished = false;
    scrollEngage = false;
    co_await engine::NextFrame();
    LockScrolling(true);
    const int32_t count = static_cast<int32_t>(rows.size());
    // No change of place: focus the list, put the copy on its slot and turn pinning on at once.
    if (positionChange == 0) {
        LockScrolling(false);
        SetScroll(FocusPosition(newPosition, count));
        PlaceFloatingRow(SlotY(newPosition));
        scrollEngage = true;
        if (KLeaderboardPLayerItemJC* f = floatingRow.get())
            if (engine::Animator* a = f->animator.get()) a->Play("MeItem_zoomIdle", -1, 0);
        finished = true;
        co_return;
    }
    const int32_t oldOrder = playerOrder;
    const Motion motion = PlanMotion(oldOrder, newPosition, count);
    movePlayers = motion.rowsMove;
    scrollLeaderboard = false;
    // BuildRows initialised the copy for the new place, so it is given the old one before it sets
    // off.
    if (KLeaderboardPLayerItemJC* f = floatingRow.get()) f->SetRibbonAndPresent(oldOrder);
    // Without a scroll the list holds still where it was focused while the rows make way.
    if (motion.scrolls) SetScroll(motion.scrollFrom);
    // Has to follow the SetScroll above, because SlotY reads the content's current offset.
    PlaceFloatingRow(SlotY(oldOrder));
    rowsToMove.clear();
    if (motion.rowsMove) {
        // The rows between the two places start one slot off, where they stood before the move.
        // Climbing from 5 to 2 shifts places 3 to 5 up by one row, and they then slide down;
        // dropping from 3 to 5 shifts places 3 and 4 down, and they slide up.
        const bool up = newPosition < oldOrder;
        const int32_t first = up ? newPosition + 1 : oldOrder;
        const int32_t last = up ? oldOrder : newPosition - 1;
        rowsStartOffset = up ? RowHeight : -RowHeight;
        for (int32_t p = first; p <= last && p <= count; ++p) {
            rowsToMove.push_back(rows[static_cast<size_t>(p - 1)]);
            if (engine::RectTransform* rt = RectOf(rows[static_cast<size_t>(p - 1)]))
                rt->SetAnchoredPosition({0, RowY(p - 1) + rowsStartOffset});
        }
    }
    co_await engine::WaitForSeconds(0.4f);
    // The start is fixed once, in viewport terms, while the target is read again each frame
    // because the list may be scrolling beneath the copy.
    const float floatFrom = SlotY(oldOrder);
    bool zoomed = false;
    bool counting = false;
    float elapsed = 0;
    for (;;) {
        // The exit test comes after the drawing, so the last pass runs with t at 1 and the list,
        // rows and copy land exactly on their final places.
        const float t = Ease(motion.duration > 0 ? elapsed / motion.duration : 1);
        if (motion.scrolls) SetScroll(motion.scrollFrom + (motion.scrollTo - motion.scrollFrom) * t);
        for (const auto& row : rowsToMove)
            if (engine::RectTransform* rt = RectOf(row); rt && row)
                rt->SetAnchoredPosition({0, RowY(row->position - 1) + rowsStartOffset * (1 - t)});
        // The copy glides from where the old slot was on screen to the new slot.
        const float target = SlotY(newPosition);
        PlaceFloatingRow(floatFrom + (target - floatFrom) * t);
        // The flags make each cue fire once. Both times lie below the shorter duration of 0.85
        // seconds, so even one long frame can't skip them.
        if (!zoomed && elapsed >= 0.3f) {
            zoomed = true;
            if (KLeaderboardPLayerItemJC* f = floatingRow.get())
                if (engine::Animator* a = f->animator.get()) a->Play("MeItem_zoomIn", -1, 0);
        }
        if (!counting && elapsed >= 0.2f) {
            counting = true;
            if (KLeaderboardPLayerItemJC* f = floatingRow.get()) f->LerpPlayerPosition(oldOrder, newPosition, motion.duration);
        }
        if (elapsed >= motion.duration) break;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // Fills the copy again for its final place, whatever the running count shows by now.
    if (KLeaderboardPLayerItemJC* f = floatingRow.get()) {
        f->position = newPosition;
        f->PlayerItemInit();
        if (engine::Animator* a = f->animator.get()) a->Play("MeItem_zoomOut", -1, 0);
    }
    // LateUpdate takes over here with pinning still off, so the copy sits right on its slot;
    // pinning begins once the player can scroll again.
    scrollLeaderboard = true;
    co_await engine::WaitForSeconds(0.3f);
    LockScrolling(false);
    scrollEngage = true;
    // With the change used up, a further SetupLeaderboard call takes the still branch instead of
    // replaying the move.
    positionChange = 0;
    movePlayers = false;
    finished = true;
}

// Has no exit of its own and looks up the event on each round, so a replaced or cleared event is
// picked up within a second.
engine::Routine KPopupReLeaderboard::TimeLeft() {
    for (;;) {
        if (const auto& event = KPlayer::RankingEvent)
            RePopupKit::SetText(timeText, TimeConverter::ToTimerString(event->RemainingTime()));
        co_await engine::WaitForSeconds(1);
    }
}

void KPopupReLeaderboard::Hide() {
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    if (const auto& event = KPlayer::RankingEvent; event && event->ShowLeaguesPopupLater) {
        // Cleared before the league popup is queued, so a second Hide doesn't queue it again.
        event->ShowLeaguesPopupLater = false;
        popups->ShowPopupNext(PopupType::PopupReLeague);
    }
    // Closes by the instance's own type, since one class serves templates registered under
    // different types.
    popups->ClosePopupByType(type);
}

void KPopupReLeaderboard::ShowLeaguePopup(bool showOver) {
    if (auto* popups = KSingletonePopupController::Instance()) {
        if (showOver)
            popups->ShowPopupOver(PopupType::PopupReLeague);
        else
            popups->ShowPopupNext(PopupType::PopupReLeague);
    }
}

void KPopupReLeaderboard::ShowHowToPlayPop() {
    const auto& event = KPlayer::RankingEvent;
    if (auto* popups = KSingletonePopupController::Instance(); popups && event) popups->ShowPopupOver(event->InfoPopup());
}

void KPopupReLeaderboard::RegisterTemplate(const std::string& name, PopupType popupType) {
    // The type is captured by value because the builder may run long after this call has returned.
    engine::Templates::Register(name, [popupType](engine::GameObject& root) {
        BuildLook(root, *PlainPopupPanel::MakeRoot<KPopupReLeaderboard>(root), popupType);
    });
}

PlainPopupPanel::Parts KPopupReLeaderboard::BuildLook(engine::GameObject& root, KPopupReLeaderboard& popup,
                                                      PopupType popupType) {
    popup.type = popupType;
    PlainPopupPanel look;
    look.size = {500, 880};
    look.colour = engine::Color::FromRGBA8(46, 36, 96);
    look.lines = {{"LeagueName", 32, -50, 0}, {"Time", 22, -100, 0}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    popup.leagueName = parts.lines[0];
    popup.timeText = parts.lines[1];
    // The countdown is in the group that OnShow hides once the reward is ready.
    popup.afterResultsHidden.push_back(parts.lines[1]->gameObject().handle());
    engine::GameObject* flag = RePopupKit::Box(*parts.panel, "LeagueFlag", {46, 62}, {-190, 390}, engine::Color::White());
    popup.leagueFlag = flag->GetComponent<engine::Image>()->handle<engine::Image>();
    // A scroll view of our own: the rows are placed by hand so they can travel.
    engine::GameObject* view = RePopupKit::Box(*parts.panel, "ScrollView", {470, 680}, {0, -30},
                                               engine::Color{0, 0, 0, 0.25f});
    engine::ScrollRect* scrollRect = RePopupKit::VerticalScroll(*view);
    popup.scroll = scrollRect->handle<engine::ScrollRect>();
    engine::GameObject* close = PopupText::CloseButton(*parts.panel);
    popup.closeButton = close->GetComponent<engine::Button>()->handle<engine::Button>();
    popup.animator = PopupText::DefaultAnimator(root, RePopupKit::AnimatorName);
    return parts;
}
