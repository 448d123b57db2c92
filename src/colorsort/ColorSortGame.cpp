/*
 * Runs one level on screen, from building the bottles to the end of each pour. LoadGame stores the
 * static config and loads the scene, whose Awake makes the bottles and hands them to
 * ColorSortGameLogic. Taps arrive through bottlePressed: the first raises a bottle, the next asks
 * the logic to pour. The logic moves the segments at once, and the sequence then shows what has
 * already happened, so an undo or another tap can come in while a pour is still being drawn.
 */
#include "colorsort/ColorSortGame.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/render/Camera.h"

namespace ColorSort {

Config ColorSortGame::_config;

namespace {

void Call(const std::function<void()>& fn) {
    if (fn) fn();
}

}  // namespace

void ColorSortGame::LoadGame(Config config) {
    // Stored before the scene is loaded, because Awake reads it and dereferences InnerConfig.
    _config = std::move(config);
    engine::SceneManager::LoadScene(kSceneName);
}

void ColorSortGame::Awake() {
    // The config is static and can outlive this scene, so its callbacks hold a handle and do
    // nothing once the game object is gone.
    auto self = handle<ColorSortGame>();
    _config.InnerConfig->ActivateVial = [self] {
        if (auto* g = self.get()) g->AddVialInternal();
    };
    _config.InnerConfig->ActivateExtraMoves = [self] {
        if (auto* g = self.get()) g->AddMovesInternal();
    };
    _config.InnerConfig->ActivateUndo = [self] {
        if (auto* g = self.get()) g->AddUndoInternal();
    };
    // A callback supplied in the config replaces the built-in action entirely; the extra bottle
    // then appears only if someone calls InnerConfig->ActivateVial. The same holds for moves and
    // undo.
    activateVial_ = _config.OnActivateVial ? _config.OnActivateVial : _config.InnerConfig->ActivateVial;
    activateExtraMoves_ =
        _config.OnActivateExtraMoves ? _config.OnActivateExtraMoves : _config.InnerConfig->ActivateExtraMoves;
    activateUndo_ = _config.OnActivateUndo ? _config.OnActivateUndo : _config.InnerConfig->ActivateUndo;

    if (auto* settings = settingsButton.get()) {
        if (_config.OnSettings)
            settings->onClick.AddListener([] { Call(_config.OnSettings); });
        else
            settings->gameObject().SetActive(false);
    }

    level_ = _config.Lvl ? *_config.Lvl : ColorSortLevel::GetDefaultLevel();
    ColorSortGameLogic::Grid grid;
    for (const auto& row : level_.grid) {
        auto& bottles = grid.emplace_back();
        for (const auto& data : row)
            if (BottleController* b = MakeBottle(data.segments, level_.vialLevel)) bottles.push_back(b);
    }
    // colorSortLogic stays null from here on, which is what makes taps, extra moves, undo and
    // giving up do nothing on such a level.
    if (!playable_) {
        engine::Log::Error("ColorSortGame: the level cannot be played");
        ShowMoves(0, false);
        return;
    }

    colorSortLogic = std::make_unique<ColorSortGameLogic>(
        grid,
        [](ColorSortState state) {
            // Any state other than Win is reported as a failed level.
            Call(state == ColorSortState::Win ? _config.OnWinLevel : _config.OnFailLevel);
        },
        level_.moves,
        [self] {
            if (auto* g = self.get())
                if (auto* panel = g->noMoreMovesRoot.get()) panel->SetActive(true);
        });
    FrameCamera();
    ShowMoves(level_.moves, false);
    colorSortLogic->movesUpdate = [self](int32_t moves) {
        if (auto* g = self.get()) g->ShowMoves(moves, true);
    };
}

BottleController* ColorSortGame::MakeBottle(const std::vector<ColorSegmentPtr>& segments, int32_t vialLevel) {
    engine::GameObject* object = engine::Templates::Instantiate(bottleTemplate);
    auto* bottle = object ? object->GetComponent<BottleController>() : nullptr;
    if (!bottle) {
        engine::Log::Error("ColorSortGame: the bottle template '" + bottleTemplate + "' has no bottle");
        playable_ = false;
        return nullptr;
    }
    // The bottle is returned even when Init fails; the cleared flag is what makes Awake refuse the
    // level once the grid is built.
    if (!bottle->Init(segments, vialLevel)) playable_ = false;
    auto self = handle<ColorSortGame>();
    bottle->bottlePressed = [self](BottleController& b) {
        if (auto* g = self.get()) g->BottlePressed(b);
    };
    bottles_.push_back(bottle->handle<BottleController>());
    return bottle;
}

// The rows' middle, a little high so a raised bottle of the top row stays clear of the top bar.
void ColorSortGame::FrameCamera() {
    auto* camera = engine::Camera::main();
    if (!camera || !colorSortLogic) return;
    const int32_t rows = static_cast<int32_t>(colorSortLogic->bottles().size());
    const float top = ColorSortGameLogic::GetStartingHeight(rows);
    // Rows lie 1.5 apart, so three rows span 3 and the camera centre comes to top - 1.5 + 0.1.
    const float bottom = top - 1.5f * static_cast<float>(std::max(0, rows - 1));
    engine::Vector3 p = camera->transform().position();
    camera->transform().SetPosition({0, (top + bottom) * 0.5f + 0.1f, p.z});
}

void ColorSortGame::ShowMoves(int32_t moves, bool punch) {
    auto* text = movesLeft.get();
    if (!text) return;
    text->SetText(std::to_string(moves));
    if (!punch) return;
    if (engine::GameObject* parent = text->gameObject().parent()) {
        engine::Tween::Kill(&parent->transform(), true);
        engine::Tween::PunchScale(parent->transform(), {0.15f, 0.15f, 0.15f}, 0.5f, 1, 1);
    }
}

void ColorSortGame::AddMoves() {
    Call(activateExtraMoves_);
}

void ColorSortGame::AddVial() {
    if (auto* panel = noMoreMovesRoot.get()) panel->SetActive(false);
    Call(activateVial_);
}

void ColorSortGame::AddUndo() {
    Call(activateUndo_);
}

void ColorSortGame::GiveUp() {
    if (auto* panel = noMoreMovesRoot.get()) panel->SetActive(false);
    if (colorSortLogic) colorSortLogic->GiveUp();
}

void ColorSortGame::AddMovesInternal() {
    if (colorSortLogic) colorSortLogic->Moves(colorSortLogic->Moves() + kExtraMoves);
}

void ColorSortGame::AddVialInternal() {
    if (!colorSortLogic) return;
    BottleController* bottle = MakeBottle({}, level_.vialLevel);
    if (!bottle) return;
    colorSortLogic->AddBottle(*bottle);
    // Reached only when a bottle was really added, so a failed attempt leaves both offers on
    // screen.
    if (auto* button = addVialButton.get()) button->SetActive(false);
    if (auto* button = noMoreMovesVialButton.get()) button->SetActive(false);
}

void ColorSortGame::AddUndoInternal() {
    engine::Log::Info("Undo");
    if (!colorSortLogic) return;
    auto undone = colorSortLogic->UndoPours(kUndoPours);
    for (const auto& pour : undone) {
        // The logic has already put the segments back; both ends of each pour still show the old
        // colours.
        for (BottleController* b : {pour.out.get(), pour.in.get()}) {
            if (!b) continue;
            b->Recolor();
            // A corked bottle of capacity 4 that loses 2 segments is no longer complete and must
            // take taps again, while one that is still complete keeps its cork.
            if (b->isFinished() && !b->IsComplete(level_.vialLevel)) b->ReopenBottle();
        }
    }
    if (undone.empty()) return;
    // The raised bottle may have been changed by the undo, so the selection is dropped and the
    // player chooses again.
    ResetBottle();
    if (auto* panel = noMoreMovesRoot.get(); panel && colorSortLogic->EvaluateNoMoreMoves())
        panel->SetActive(false);
}

bool ColorSortGame::PourFromLeft(const BottleController& out, const BottleController& in) {
    const float dx = out.startPosition.x - in.startPosition.x;
    // Bottles in different columns pour from the side the pourer stands on. In one column the
    // pourer goes to the side nearer the middle: at x = 1.2 it pours from the left, at x = -1.2 or
    // 0 from the right.
    return (std::abs(dx) < 0.01f && in.startPosition.x > 0) || out.startPosition.x < in.startPosition.x;
}

void ColorSortGame::BottlePressed(BottleController& b) {
    if (!colorSortLogic) return;
    if (_config.ExternalBlocker && _config.ExternalBlocker()) return;
    if (BottleController* raised = _currentlyPressedBottle.get()) {
        if (raised != &b && !raised->IsEmpty()) {
            // Taken before the pour, which removes it from this bottle; the shared pointer still
            // gives the stream its colour afterwards.
            ColorSegmentPtr segment = raised->bottleFill.back();
            const bool left = PourFromLeft(*raised, b);
            if (colorSortLogic->TryPoorLiquid(*raised, b) > 0) {
                // The size is already the remainder: four segments with two poured pass 2, which
                // selects pour clip 2.
                SetSequenceForPouring(*raised, b, left, *segment,
                                      static_cast<int32_t>(raised->bottleFill.size()));
                return;
            }
        }
        // Reached by a second tap on the raised bottle or by a refused pour. The bottle only goes
        // down; the other one needs a tap of its own to rise.
        ResetBottle();
        return;
    }
    // An empty bottle can receive but has nothing to pour, so it is never raised.
    if (b.IsEmpty()) return;
    RaiseBottle(b);
}

void ColorSortGame::RaiseBottle(BottleController& b) {
    _currentlyPressedBottle = b.handle<BottleController>();
    Call(_config.OnRaiseBottle);
    engine::GameObject* root = b.root.get();
    if (!root) return;
    // A lowering still under way would pull against the new move.
    engine::Tween::Kill(&root->transform());
    engine::Tween::MoveY(root->transform(), root->root()->transform().position().y + kRaiseHeight,
                         kRaiseTime);
}

void ColorSortGame::ResetBottle() {
    BottleController* raised = _currentlyPressedBottle.get();
    _currentlyPressedBottle.reset();
    // The selection is cleared first in any case, but a pouring bottle is moved by its sequence,
    // and a second move would fight with it.
    if (!raised || raised->isPouring()) return;
    if (engine::GameObject* root = raised->root.get()) {
        engine::Tween::Kill(&root->transform());
        engine::Tween::Move(root->transform(), raised->startPosition, kRaiseTime);
    }
}

void ColorSortGame::SetSequenceForPouring(BottleController& out, BottleController& in, bool left,
                                          const ColorSegment& segment, int32_t fillAmount) {
    auto outH = out.handle<BottleController>();
    auto inH = in.handle<BottleController>();
    // Must be in place before StartAnimation, since an event of the clip sets it off. The receiver
    // is held by handle because it may be gone by then.
    out.StartPour = [inH] {
        Call(_config.OnPour);
        if (auto* receiver = inH.get()) receiver->StartFill();
    };
    out.AddLine(in, out, segment, left);
    const int32_t capacity = level_.vialLevel;
    const bool complete = in.IsComplete(capacity);
    // The segments are already in the receiver, so its taps go off now; the cork waits until the
    // sequence has shown the liquid arriving.
    if (complete) in.FinishBottle();
    Call(_config.OnMove);
    out.StartAnimation(fillAmount, left, true);
    // Frees the selection right away, so another bottle can be raised while this one pours.
    _currentlyPressedBottle.reset();

    engine::GameObject* root = out.root.get();
    engine::GameObject* place = (left ? in.leftPourPosition : in.rightPourPosition).get();
    if (!root) return;
    engine::Vector3 target = place ? place->transform().position() : in.startPosition;
    engine::Tween::Kill(&root->transform());
    // With the default times the pourer travels for 0.3 s, pours for 0.7 s and returns in 0.3 s,
    // 1.3 s in all.
    engine::Sequence::Create()
        .Append(
            engine::Tween::Move(root->transform(), target, out.timeToMove).SetEase(engine::Ease::OutCubic))
        .AppendInterval(out.timeToPour)
        .AppendCallback([outH, inH] {
            Call(_config.OnMove2);
            if (auto* receiver = inH.get()) receiver->Recolor();
            if (auto* pourer = outH.get()) pourer->DisableLine();
        })
        .Append(engine::Tween::Move(root->transform(), out.startPosition, out.timeToGoBack)
                    .SetEase(engine::Ease::InCubic))
        .AppendCallback([outH, inH, complete, capacity] {
            // The pourer is settled first, because the receiver's test below can leave the
            // callback early.
            if (auto* pourer = outH.get()) {
                pourer->EndAnimation(true);
                // The board may have been laid out again (an extra bottle) while it poured.
                if (auto* r = pourer->root.get()) r->transform().SetPosition(pourer->startPosition);
            }
            // An undo during the pour may have taken the receiver's last segment back out.
            auto* receiver = inH.get();
            // The captured flag ties the cork to the pour that filled the bottle. If two pours
            // into one bottle overlap, the earlier one may end with the bottle already full, yet
            // its flag is false and it does not report the completion a second time.
            if (!complete || !receiver || !receiver->IsComplete(capacity)) return;
            Call(_config.OnBottleCompleted);
            receiver->FinishBottleAnimation();
        });
}

}  // namespace ColorSort
