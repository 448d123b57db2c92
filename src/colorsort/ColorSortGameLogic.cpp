/*
 * Keeps the board as rows of bottle handles and edits the bottles' bottleFill lists directly, with
 * the back of each list as the pouring end. A pour passes AnyValidMoves, moves its segments,
 * enters the history, costs one move and is then judged as won, out of moves or stuck. UndoPours
 * walks the same history backwards. Once _finished is set, pours, undos and giving up are refused.
 * The layout is redone on construction and whenever a bottle is added.
 */
#include "colorsort/ColorSortGameLogic.h"

#include <algorithm>

namespace ColorSort {

namespace {

bool HasRoom(const BottleController& b) {
    return static_cast<int32_t>(b.bottleFill.size()) < BottleController::maxFill;
}

}  // namespace

// Null entries are dropped but their row stays, so an empty row still takes up height in the
// layout.
ColorSortGameLogic::ColorSortGameLogic(const Grid& bottles, std::function<void(ColorSortState)> onFinished,
                                       int32_t moves, std::function<void()> onNoMoreMoves)
    : _onFinished(std::move(onFinished)), _onNoMoreMoves(std::move(onNoMoreMoves)) {
    for (const auto& row : bottles) {
        auto& out = _bottles.emplace_back();
        for (BottleController* b : row)
            if (b) out.push_back(b->handle<BottleController>());
    }
    Moves(moves);
    if (auto* camera = engine::Camera::main()) _camera = camera->handle<engine::Camera>();
    OrderBottles();
}

// Stores and reports the number without judging it; running out is decided in TryPoorLiquid, after
// a pour.
void ColorSortGameLogic::Moves(int32_t value) {
    _moves = value;
    if (movesUpdate) movesUpdate(_moves);
}

ColorSortGameLogic::Grid ColorSortGameLogic::bottles() const {
    Grid grid;
    for (const auto& row : _bottles) {
        auto& out = grid.emplace_back();
        for (const auto& h : row)
            if (auto* b = h.get()) out.push_back(b);
    }
    return grid;
}

bool ColorSortGameLogic::AnyValidMoves(const BottleController& out, const BottleController& in) const {
    if (_finished) return false;
    if (out.bottleFill.empty()) return false;
    if (!HasRoom(in)) return false;
    if (in.bottleFill.empty()) return true;
    return SameColor(in.bottleFill.back(), out.bottleFill.back());
}

int32_t ColorSortGameLogic::TryPoorLiquid(BottleController& out, BottleController& in) {
    if (!AnyValidMoves(out, in)) return 0;
    int32_t count = 0;
    // The first segment to land in an empty receiver sets the colour for the rest. With maxFill 4,
    // pouring [2, 3, 4, 4] into [5, 4, 4] moves one 4, then stops at the full receiver and leaves
    // [2, 3, 4].
    while (!out.bottleFill.empty()) {
        if (!in.bottleFill.empty() &&
            (!HasRoom(in) || !SameColor(out.bottleFill.back(), in.bottleFill.back())))
            break;
        in.bottleFill.push_back(out.bottleFill.back());
        out.bottleFill.pop_back();
        ++count;
    }
    // Recorded before any callback runs, so an undo started from _onNoMoreMoves already finds this
    // pour.
    _history.push_back({out.handle<BottleController>(), in.handle<BottleController>(), count});
    Moves(_moves - 1);
    // The win is tested before the counter, so a last move that completes the board still wins.
    // _finished is set ahead of the callback, so calling back into this object cannot end the game
    // twice.
    if (IsWon()) {
        _finished = true;
        if (_onFinished) _onFinished(ColorSortState::Win);
        return count;
    }
    if (_moves < 1) {
        _finished = true;
        if (_onFinished) _onFinished(ColorSortState::NoMoves);
    } else if (!EvaluateNoMoreMoves()) {
        // A dead end leaves _finished false, so an undo or an extra bottle can still carry the
        // game on.
        if (_onNoMoreMoves) _onNoMoreMoves();
    }
    return count;
}

bool ColorSortGameLogic::IsWon() const {
    for (const auto& row : _bottles)
        for (const auto& h : row) {
            const BottleController* b = h.get();
            if (!b || b->bottleFill.empty()) continue;
            if (!b->IsComplete(BottleController::maxFill)) return false;
        }
    return true;
}

bool ColorSortGameLogic::EvaluateNoMoreMoves() const {
    std::vector<const BottleController*> list;
    for (const auto& row : _bottles)
        for (const auto& h : row)
            if (auto* b = h.get()) list.push_back(b);
    // Pairs are tried in both directions. A filled bottle with room would match itself, hence the
    // i != j test.
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = 0; j < list.size(); ++j)
            if (i != j && AnyValidMoves(*list[i], *list[j])) return true;
    return false;
}

void ColorSortGameLogic::AddBottle(BottleController& bottle) {
    if (_bottles.empty()) _bottles.emplace_back();
    _bottles.back().push_back(bottle.handle<BottleController>());
    OrderBottles();
}

std::vector<ColorSortGameLogic::Pour> ColorSortGameLogic::UndoPours(int32_t count) {
    std::vector<Pour> undone;
    if (_finished) return undone;
    while (count-- > 0 && !_history.empty()) {
        Pour pour = _history.back();
        _history.pop_back();
        BottleController* out = pour.out.get();
        BottleController* in = pour.in.get();
        // Such a pour is dropped from the history and uses up one of `count`, but gives no move
        // back.
        if (!out || !in || static_cast<int32_t>(in->bottleFill.size()) < pour.count) continue;
        for (int32_t k = 0; k < pour.count; ++k) {
            out->bottleFill.push_back(in->bottleFill.back());
            in->bottleFill.pop_back();
        }
        undone.push_back(pour);
    }
    if (!undone.empty()) Moves(_moves + static_cast<int32_t>(undone.size()));
    return undone;
}

void ColorSortGameLogic::GiveUp() {
    if (_finished) return;
    _finished = true;
    if (_onFinished) _onFinished(ColorSortState::NoMoves);
}

// Rows lie 1.5 apart: one row sits at 0, two at 1.25 and -0.25, three at 1, -0.5 and -2.
float ColorSortGameLogic::GetStartingHeight(int32_t rows) {
    return rows % 2 == 1 ? static_cast<float>(rows - 1) * 0.5f : static_cast<float>(rows) * 0.5f + 0.25f;
}

float ColorSortGameLogic::GetStartingWidth(int32_t columns) {
    return static_cast<float>(1 - columns) * 0.25f;
}

void ColorSortGameLogic::OrderBottles() {
    const int32_t rows = static_cast<int32_t>(_bottles.size());
    const float y0 = GetStartingHeight(rows);
    int32_t longest = 0;
    for (int32_t i = 0; i < rows; ++i) {
        const auto& row = _bottles[static_cast<size_t>(i)];
        const int32_t n = static_cast<int32_t>(row.size());
        longest = std::max(longest, n);
        const float y = y0 - 1.5f * static_cast<float>(i);
        for (int32_t j = 0; j < n; ++j) {
            BottleController* b = row[static_cast<size_t>(j)].get();
            if (!b) continue;
            // Each row is centred by its own length: three bottles stand at x -0.5, 0 and 0.5. A
            // bottle that is gone leaves its slot open.
            engine::Vector3 place{GetStartingWidth(n) + static_cast<float>(j) * 0.5f, y, 0};
            if (auto* r = b->root.get()) r->transform().SetPosition(place);
            b->startPosition = place;
        }
    }
    SetCamera({rows, longest});
}

void ColorSortGameLogic::SetCamera(std::pair<int32_t, int32_t> gridSize) {
    auto* camera = _camera.get();
    if (!camera) return;
    // The view is at least 2.5 wide, room for five columns. At an aspect of 0.5 that gives a
    // height of 5 and a size of 2.5.
    const float width = std::max(static_cast<float>(gridSize.second) * 0.5f, 2.5f);
    camera->SetOrthographicSize(width / camera->aspect() * 0.5f);
}

}  // namespace ColorSort
