/*
 * Lays masks and buttons over marbles of a level for a tutorial step, reusing them from two pools.
 * SetData stores the index ranges and options; UpdateUI reads them, finds the marbles by counting
 * from a chain's end and places a mask, and for the first range a button too, over each. Reset
 * switches the pooled objects off, which is what marks them free; UpdateUI does not do this
 * itself, so objects of an earlier step stay shown until Reset. PlaceOver and LastChainBalls also
 * serve other tutorial widgets.
 */
#include "levelflow/tutorials/TutorialPooledUI.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "gameplay/KBall.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelPath.h"
#include "levelflow/tutorials/TutorialSpecialBall.h"

void TutorialPooledUI::SetData(const BallsWithButtonsTutorialData& withButtons,
                               const BallsWithoutButtonsTutorialData& withoutButtons, bool changeColor,
                               bool addFrozenBall, bool addFireflyBall, bool addGummyBall) {
    _ballsWithButtons = withButtons;
    _ballsWithoutButtonsTutorialDataIndexes = withoutButtons;
    _changeColor = changeColor;
    _addFrozenBall = addFrozenBall;
    _addFireflyBall = addFireflyBall;
    _addGummyBall = addGummyBall;
}

// Goes from level to screen through the main camera, then from screen to a point in the parent's
// rectangle and on to world space on the canvas. Without a camera or a parent rectangle, or when
// the conversion fails, the world x and y are used as they are; z is the caller's in either case.
void TutorialPooledUI::PlaceOver(engine::GameObject& object, engine::Vector3 world, float z) {
    engine::Vector3 at = world;
    // The level is seen through its camera; the overlay lies on its own canvas.
    engine::Camera* camera = engine::Camera::main();
    const engine::GameObject* parent = object.parent();
    const engine::RectTransform* area = parent ? engine::RectTransformOf(*parent) : nullptr;
    if (camera && area) {
        // A popup made this frame is not laid out yet; placed before, it would move with it.
        engine::Canvas::ForceUpdateCanvases();
        const engine::Vector3 screen = camera->WorldToScreenPoint(world);
        engine::Vector2 local;
        if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, {screen.x, screen.y}, local)) {
            const engine::Vector2 p = area->LocalToWorldMap().Apply(local);
            at = {p.x, p.y, z};
        }
    }
    object.transform().SetPosition({at.x, at.y, z});
}

// Yields an empty list at any missing link, so callers need only handle an index that is out of
// range.
std::vector<KBall*> TutorialPooledUI::LastChainBalls(const KLevelPath* path) {
    if (!path || !path->chainOfAllBalls) return {};
    auto* last = path->chainOfAllBalls->Last();
    if (!last || !last->Value()) return {};
    return last->Value()->ToList();
}

void TutorialPooledUI::UpdateUI(const std::vector<engine::Handle<KLevelPath>>& paths) {
    const KLevelPath* first = paths.empty() ? nullptr : paths[0].get();
    const std::vector<KBall*> balls = LastChainBalls(first);
    _position = transform().position();
    _specialBall = nullptr;

    // Index e counts from the chain's end: 0 is its last marble.
    auto at = [](const std::vector<KBall*>& list, int32_t e) -> KBall* {
        // With 10 marbles, e = 0 gives 9 and e = 9 gives 0, while e = 10 gives -1 and so no
        // marble.
        const int64_t i = static_cast<int64_t>(list.size()) - 1 - e;
        return e >= 0 && i >= 0 ? list[static_cast<size_t>(i)] : nullptr;
    };
    auto place = [this](engine::GameObject& object, const KBall& ball) {
        PlaceOver(object, ball.transform().position(), _position.z);
    };
    // ToIndex is excluded: a range of 2 to 5 covers 2, 3 and 4. Indexes beyond the chain are
    // skipped.
    for (int32_t e = _ballsWithButtons.FromIndex; e < _ballsWithButtons.ToIndex; ++e) {
        KBall* ball = at(balls, e);
        if (!ball) continue;
        if (engine::GameObject* mask = GetMask()) place(*mask, *ball);
        if (engine::Button* button = GetButton()) place(button->gameObject(), *ball);
        // One marble becomes the special one: the range's first, and none if that index is off the
        // chain.
        if (e == _ballsWithButtons.FromIndex && (_addFrozenBall || _addGummyBall || _addFireflyBall)) {
            _specialBall = ball;
            for (KFlyingProjectile* flying : TutorialSpecialBall::Apply(
                     *ball, LevelPointOfWidget(), {_addFrozenBall, _addGummyBall, _addFireflyBall}))
                if (engine::GameObject* container = maskContainer.get())
                    TutorialFlyingHole::Follow(*container, *flying);
        }
    }
    // Handles, because the marbles may be destroyed while the swap animation repeats.
    std::vector<engine::Handle<KBall>> swapping;
    auto maskRange = [&](const std::vector<KBall*>& list, bool changeColor) {
        for (int32_t e = _ballsWithoutButtonsTutorialDataIndexes.FromIndex;
             e < _ballsWithoutButtonsTutorialDataIndexes.ToIndex; ++e)
            if (KBall* ball = at(list, e)) {
                if (engine::GameObject* mask = GetMask()) place(*mask, *ball);
                if (changeColor && TutorialSpecialBall::PlaySwap(*ball)) swapping.push_back(ball->handle<KBall>());
            }
    };
    maskRange(balls, _changeColor);
    // The second path gets masks for the same range but no colour swap.
    if (paths.size() > 1) maskRange(LastChainBalls(paths[1].get()), false);
    // Stopped on each call, so an earlier step's swap does not run beside the new one.
    _changeColorAnimator.Stop();
    if (!swapping.empty()) _changeColorAnimator = StartCoroutine(TutorialSpecialBall::RepeatSwap(std::move(swapping)));
}

// The opposite way to PlaceOver: from the widget's centre to the screen to the level. Without a
// camera or rectangle it gives the origin.
engine::Vector3 TutorialPooledUI::LevelPointOfWidget() const {
    const engine::Camera* camera = engine::Camera::main();
    const engine::RectTransform* rect = engine::RectTransformOf(gameObject());
    if (!camera || !rect) return {};
    const engine::Vector2 screen = engine::RectTransformUtility::CenterOnScreen(*rect);
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {world.x, world.y, 0};
}

engine::GameObject* TutorialPooledUI::GetMask() {
    // Inactive means free. A mask is switched on before it is returned, so the next call cannot
    // hand out the same one; handles to destroyed masks read as null and are passed over.
    for (const auto& pooled : _maskPool)
        if (engine::GameObject* mask = pooled.get(); mask && !mask->activeSelf()) {
            mask->SetActive(true);
            return mask;
        }
    engine::GameObject* parent = maskContainer.get();
    engine::GameObject* mask = parent ? engine::Templates::Instantiate(ballMask, parent) : nullptr;
    if (!mask) return nullptr;
    _maskPool.push_back(mask->handle());
    mask->SetActive(true);
    mask->transform().SetLocalScale({1, 1, 1});
    return mask;
}

engine::Button* TutorialPooledUI::GetButton() {
    engine::Button* button = nullptr;
    for (const auto& pooled : _buttonPool)
        if (engine::Button* b = pooled.get(); b && !b->gameObject().activeSelf()) {
            button = b;
            b->gameObject().SetActive(true);
            break;
        }
    if (!button) {
        engine::GameObject* parent = buttonContainer.get();
        engine::GameObject* copy = parent ? engine::Templates::Instantiate(actionButton, parent) : nullptr;
        button = copy ? copy->GetComponent<engine::Button>() : nullptr;
        if (!button) return nullptr;
        _buttonPool.push_back(button->handle<engine::Button>());
        copy->SetActive(true);
        copy->transform().SetLocalScale({1, 1, 1});
    }
    // A reused button may still carry its last listener; without this, one click could call
    // ButtonClick twice.
    button->onClick.RemoveAllListeners();
    // The listener holds handles, so a click after the widget or button is gone does nothing.
    button->onClick.AddListener([this, self = button->handle<engine::Button>(), me = handle<TutorialPooledUI>()] {
        if (me.get() && self.get()) ButtonClick(self.get());
    });
    return button;
}

void TutorialPooledUI::ResetMaskPool() {
    for (const auto& pooled : _maskPool)
        if (engine::GameObject* mask = pooled.get()) mask->SetActive(false);
}

void TutorialPooledUI::ResetButtonPool() {
    for (const auto& pooled : _buttonPool)
        if (engine::Button* button = pooled.get()) {
            button->onClick.RemoveAllListeners();
            button->gameObject().SetActive(false);
        }
}

void TutorialPooledUI::Reset() {
    ResetMaskPool();
    ResetButtonPool();
}
