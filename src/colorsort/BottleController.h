#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "colorsort/BottleAmountMask.h"
#include "colorsort/ColorSegment.h"
#include "colorsort/LineLiquid.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventInterfaces.h"

namespace ColorSort {

// One bottle on screen: its segments, its liquid drawing, its taps and its pour animation.
// Idle, raised, pouring (StartAnimation to EndAnimation) or finished (corked, no taps).
class BottleController : public engine::Component, public engine::IPointerClickHandler {
public:
    // Fill value per segment: a full bottle of capacity 4 is 0.75.
    static constexpr float kFillPerSegment = 0.25f * 3 * 0.25f;
    // Drawing orders added to the pictures of a pouring bottle, so it passes over the others.
    static constexpr int kPourLift = 100;

    std::vector<BottleAmountMask> bottleAmounts;
    // Bottom first, top last.
    std::vector<ColorSegmentPtr> bottleFill;
    std::vector<engine::Handle<engine::SpriteRenderer>> sprites;
    engine::Handle<engine::BoxCollider2D> col;
    engine::Handle<engine::GameObject> leftPourPosition, rightPourPosition;
    float timeToMove = 0.3f;
    float timeToPour = 0.7f;
    float timeToGoBack = 0.3f;
    engine::Handle<engine::SpriteRenderer> bottleLiquid;
    // Capacity in segments, shared by every bottle; set by Init.
    static int32_t maxFill;
    engine::Handle<engine::GameObject> root;
    std::function<void(BottleController&)> bottlePressed;
    engine::Vector3 startPosition{};
    bool isInitialized = false;
    std::optional<BottleAmountMask> BottleFillData;
    engine::Color transparent = engine::Color::Clear();
    engine::Handle<LineLiquid> lRenderer;
    engine::Handle<engine::GameObject> leftPour, rightPour;
    engine::Handle<engine::Animator> bottleAnimation;
    engine::Transform* rotationTransform = nullptr;
    float myFloat = -1;
    // Set for each pour; runs when the pour clip reaches its "StartPour" event.
    std::function<void()> StartPour;
    float oldFill = 0;

    void Awake() override;
    void Update() override;
    void OnPointerClick(engine::PointerEventData& data) override;

    // Takes `segments` (file order: top first) and the capacity. The first call chooses the
    // liquid set-up for the capacity; without one it logs "No config with <capacity>" and the
    // bottle is not set up (returns false).
    bool Init(const std::vector<ColorSegmentPtr>& segments, int32_t vialFill);
    // Colours the liquid's slots from `bottleFill`; slot 1 is the bottom.
    void Recolor();
    // The pour clip of the side for `fillAmount` segments left, pictures lifted, taps off.
    void StartAnimation(int32_t fillAmount, bool left, bool runAnimation);
    void EndAnimation(bool runAnimation);
    // The stream of this bottle, from `bottleOut`'s lip to `bottleIn`.
    void AddLine(BottleController& bottleIn, BottleController& bottleOut, const ColorSegment& segment,
                 bool left);
    void EnableLine();
    void DisableLine();
    // The receiver's fill rises from what it held to what it holds, over 0.3 s.
    void StartFill();
    // A bottle full of one colour takes no more taps.
    void FinishBottle();
    void FinishBottleAnimation();
    // Taps on again and the cork off: an undo took liquid out of a finished bottle.
    void ReopenBottle();

    bool IsEmpty() const { return bottleFill.empty(); }
    bool isFinished() const { return finished_; }
    bool isPouring() const { return pouring_; }
    // Exactly `capacity` segments, all of the bottom's colour.
    bool IsComplete(int32_t capacity) const;
    // The number of the pour clip for `fillAmount` segments left: 4 - fillAmount, kept to the
    // clips that exist (1 to 4).
    static int PourClipNumber(int32_t fillAmount);
    static std::string PourClipName(bool left, int32_t fillAmount);

    engine::Material* liquidMaterial();

private:
    void SetColliderOn(bool on);

    bool finished_ = false;
    bool pouring_ = false;
};

}  // namespace ColorSort
