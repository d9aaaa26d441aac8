#pragma once
// The first dig of a board with "No guessing" on, made off the main thread. The board's own
// draw and the repair's seed are taken at the tap, on the main thread; the repair runs on a
// worker while the tapped cell already shows open; a fixed kDelay of game time after the tap
// the layout is laid and the dig is done as the controller would have done it (waiting for
// the worker only if it is not done by then, which keeps the outcome the same whatever the
// machine's speed). Touches on the board are ignored meanwhile. A new game before then drops
// the pending layout.
//
// A component beside MineGrid (same object). On a platform without threads the repair runs
// at the tap.

#include <future>

#include "engine/core/Component.h"
#include "game/grid/Matrix.h"

namespace Tessaro {

class MineGrid;

class NoGuessFirstDig : public engine::Component {
public:
    // Game time from the tap to the opening.
    static constexpr float kDelay = 0.12f;

    // Starts the first dig (or first long press) at (x, y) of the controller's unlaid board.
    // False when there is nothing to do here (no controller, or the board is laid).
    bool Begin(int x, int y, bool longPress);
    bool Pending() const { return m_pending; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void RegisterComponent();

private:
    void Finish();

    MineGrid* m_grid = nullptr;
    bool m_pending = false;
    bool m_longPress = false;
    int m_x = 0, m_y = 0;
    int m_width = 0, m_height = 0;
    int m_stepsAtBegin = 0;
    float m_elapsed = 0;
    std::future<Matrix> m_layout;
};

}  // namespace Tessaro
