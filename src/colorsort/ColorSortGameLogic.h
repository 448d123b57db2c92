#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "colorsort/BottleController.h"
#include "colorsort/ColorSortState.h"
#include "engine/Handle.h"
#include "engine/render/Camera.h"

namespace ColorSort {

// The rules of one colour-sort level: which pours are allowed, the pour itself, the moves
// counter, the end of the game and the dead end, the extra bottle, the undo, and the layout of
// the bottles with the camera sized to the grid.
class ColorSortGameLogic {
public:
    using Grid = std::vector<std::vector<BottleController*>>;
    // One pour as it happened, for the undo.
    struct Pour {
        engine::Handle<BottleController> out, in;
        int32_t count = 0;
    };

    // Stores the bottles and callbacks, sets the moves (nobody listens yet), takes the main
    // camera and lays the board out.
    ColorSortGameLogic(const Grid& bottles, std::function<void(ColorSortState)> onFinished, int32_t moves,
                       std::function<void()> onNoMoreMoves);

    // Told the new number of moves after every change.
    std::function<void(int32_t)> movesUpdate;

    int32_t Moves() const { return _moves; }
    void Moves(int32_t value);
    bool finished() const { return _finished; }

    bool AnyValidMoves(const BottleController& bottleOut, const BottleController& bottleIn) const;
    // Pours the run of one colour on top of `bottleOut` into `bottleIn` as far as there is room;
    // the number of segments moved, 0 when refused (then nothing changed and nothing was
    // called). The end and dead-end callbacks run in here, before any animation.
    int32_t TryPoorLiquid(BottleController& bottleOut, BottleController& bottleIn);
    // Whether at least one allowed pour exists on the board.
    bool EvaluateNoMoreMoves() const;
    // At the end of the last row; the board is laid out again.
    void AddBottle(BottleController& bottle);
    // Takes back up to `count` of the last pours, newest first, each giving its move back.
    // Refused once the game has ended. Returns the pours taken back.
    std::vector<Pour> UndoPours(int32_t count);
    // Ends an unfinished game as lost (the player gave up at a dead end).
    void GiveUp();
    int32_t historySize() const { return static_cast<int32_t>(_history.size()); }

    void OrderBottles();
    void SetCamera(std::pair<int32_t, int32_t> gridSize);
    static float GetStartingHeight(int32_t rows);
    static float GetStartingWidth(int32_t columns);

    // Rows of bottles, row 0 on top.
    Grid bottles() const;

private:
    bool IsWon() const;

    std::vector<std::vector<engine::Handle<BottleController>>> _bottles;
    std::function<void(ColorSortState)> _onFinished;
    std::function<void()> _onNoMoreMoves;
    int32_t _moves = 0;
    bool _finished = false;
    engine::Handle<engine::Camera> _camera;
    std::vector<Pour> _history;
};

}  // namespace ColorSort
