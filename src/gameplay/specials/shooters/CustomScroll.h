#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/anim/Animator.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "gameplay/specials/shooters/CustomScrollSelectionIcon.h"
#include "gameplay/specials/shooters/ShooterData.h"

// The five-slot carousel in which the player picks the shooter for the next level: the middle
// slot holds the selection, and only shooters owned or in trial can be turned into it. Every
// refresh announces the selection (ShooterSelectedMessage) and stores it as the last used one.
class CustomScroll : public engine::Component {
public:
    static constexpr const char* TemplateName = "CustomScroll";
    // The carousel's template: the five slots, the arrows, the name and the input area, with
    // the turn and shake timelines (assets/Animations/CustomScroll.json).
    static void RegisterTemplate();

    static constexpr int32_t MainSelection = 2;
    static constexpr int32_t Next = 1;
    static constexpr int32_t Previous = -1;
    static constexpr int32_t SlotCount = 5;
    static constexpr float ClickBlockerMidDistance = 120.0f;
    static constexpr float SwipeDetectionMinimumRange = 200.0f;
    static constexpr float RefResolution = 1080.0f;

    // The roster and the player's items as they are now: the playable lists and the ring,
    // and the distances scaled to a screen `screenWidth` pixels wide.
    void BuildLists(float screenWidth);

    // The ring index shown in slot `i`. Wraps by modulo, so that a roster of fewer than five
    // shooters still fills every slot.
    int32_t ToScrollIndex(int32_t i, int32_t listPos) const;
    bool IsInPossession(const ShooterData& shooter) const;
    bool IsInTrial(const ShooterData& shooter) const;
    bool IsPlayable(const ShooterData& shooter) const { return IsInPossession(shooter) || IsInTrial(shooter); }
    // The last used shooter when the ring holds it and it is playable, else "Default".
    void CheckSetListPosToLastShooter();
    // Whether a turn by `dir` brings a playable shooter into the middle.
    bool CheckCanScroll(int32_t dir) const;
    // Moves the ring by one step; the position wraps within the ring.
    void Turn(int32_t dir);

    // The shooter in slot `i`; nullptr with an empty roster.
    const ShooterData* SlotShooter(int32_t i) const;
    const ShooterData* MiddleShooter() const { return SlotShooter(MainSelection); }
    // A trial slot's end: the later of the rental's and the try-out period's end, local time.
    static engine::DateTime TrialExpiration(const ShooterData& shooter);
    // What a trial slot's countdown shows: the time left, never below zero.
    static engine::TimeSpan Remaining(engine::DateTime expiration, engine::DateTime localNow);

    // A drag from `startX` to `endX`: +1 or -1 for a swipe (the finger moved left: +1), 0 when
    // it is short enough to count as a tap.
    int32_t SwipeDirection(float startX, float endX) const;
    // A tap at `x` on a screen `screenWidth` pixels wide: +1 right of the middle band, -1 left
    // of it, 0 inside it or when the pointer is not over the input area.
    int32_t TapDirection(float x, float screenWidth, bool overInputArea) const;

    // The lists from the roster and the items, on a screen as wide as the game's.
    void Awake() override;
    // The last used shooter in the middle, the slots filled and the selection stored.
    void Start() override;

    // Fills the slots and announces the selection; turning is possible again.
    void UpdateImages();
    // Shows the middle shooter's name and makes it the selected and last used shooter.
    void UpdateText();
    // One step toward `dir`: refused with a vibration and an arrow shake when it would bring an
    // unplayable shooter into the middle, ignored while a turn is still playing.
    void ScrollIt(int32_t dir);
    void ShooterSelectedEvent() const;

    // The input area's pointer handlers.
    void BeginDragEvent(engine::PointerEventData& data);
    void DragEvent(engine::PointerEventData& data);
    void EndDragEvent(engine::PointerEventData& data);
    void ClickEnd(engine::PointerEventData& data);
    void EmulateSwipe(engine::Vector2 dir);
    void EmulateClick(engine::PointerEventData& data);

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Text> shooterText;
    std::vector<engine::Handle<CustomScrollSelectionIcon>> shooterIcons;
    // The screen area whose taps count as carousel taps.
    engine::Handle<engine::GameObject> inputDetection;
    engine::Vector2 _input_start_pos{};
    bool _dragInProgress = false;

    std::vector<ShooterData> _allExistingShooters;
    std::vector<ShooterData> _shootersInPossession;
    std::vector<ShooterData> _shootersInTrial;
    std::vector<ShooterData> _allExistingShootersInOrder;
    int32_t _listPos = 0;
    bool _can_scroll = false;
    float _clickBlockerMidDistance = ClickBlockerMidDistance;
    float _swipeDetectionMinimumRange = SwipeDetectionMinimumRange;
};
