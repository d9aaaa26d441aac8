/*
 * Splits the opening move in two. Begin draws a layout, starts its repair behind a future and
 * blocks the controller through m_ready; Update counts game time until Finish collects the layout,
 * lays it and performs the dig or mark. While m_pending is true, m_layout holds a result still to
 * be collected.
 */
#include "game/minesweeper/play/NoGuessFirstDig.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/minesweeper/model/NoGuessLayout.h"
#include "game/minesweeper/play/MineGrid.h"

namespace Tessaro {

void NoGuessFirstDig::Awake() {
    m_grid = GetComponent<MineGrid>();
}

bool NoGuessFirstDig::Begin(int x, int y, bool longPress) {
    if (!m_grid || m_pending || m_grid->m_minefield.GameStarted)
        return false;
    const MineMatrix& board = m_grid->m_minefield;
    if (!board.Contains(x, y))
        return false;
    m_x = x;
    m_y = y;
    m_longPress = longPress;
    m_width = board.Width();
    m_height = board.Height();
    // With the size, this lets Finish recognise that the board is still the one that was tapped.
    m_stepsAtBegin = m_grid->m_steps;
    m_elapsed = 0;
    // The draws from the shared source happen here, on the main thread.
    Matrix mines = NoGuessLayout::Draw(m_width, m_height, board.m_MinePercent);
    // The first draw lands above the low 20 bits and the second fills them: draws 3 and 5 give 3 *
    // 1048576 + 5 = 3145733.
    NoGuessLayout::Rng rng{(static_cast<std::uint64_t>(engine::Random::Range(0, 1 << 30)) << 20) ^
                           static_cast<std::uint64_t>(engine::Random::Range(0, 1 << 20))};
    // Captures by value, so the worker touches neither the component nor the live board.
    auto repair = [mines = std::move(mines), x, y, rng]() mutable {
        NoGuessLayout::Repair(mines, x, y, rng);
        return mines;
    };
#if defined(__EMSCRIPTEN__)
    std::promise<Matrix> done;
    done.set_value(repair());
    m_layout = done.get_future();
#else
    m_layout = std::async(std::launch::async, std::move(repair));
#endif
    m_pending = true;
    m_grid->m_ready = false;
    // The tapped cell is blank whatever the layout (its block holds no mine): it opens now.
    if (MineCell* view = m_grid->CellView(x, y))
        view->ShowContent(0);
    return true;
}

void NoGuessFirstDig::Update() {
    if (!m_pending)
        return;
    m_elapsed += engine::Time::deltaTime();
    if (m_elapsed >= kDelay)
        Finish();
}

void NoGuessFirstDig::Finish() {
    // Cleared before get(), which empties the future and may be called only once.
    m_pending = false;
    Matrix mines = m_layout.get();
    MineMatrix& board = m_grid->m_minefield;
    if (board.GameStarted || board.Width() != m_width || board.Height() != m_height ||
        m_grid->m_steps != m_stepsAtBegin) {
        // Another game began meanwhile; this layout belongs to none.
        return;
    }
    board.LayMines(mines);
    if (m_longPress)
        board.Mark(m_x, m_y);
    else
        board.Dig(m_x, m_y);
    m_grid->RefreshStatus(m_x, m_y);
    // Saved after the dig, so the backup includes the opened cells.
    m_grid->BackupMineState();
    m_grid->m_ready = true;
}

void NoGuessFirstDig::OnDestroy() {
    if (m_pending) {
        m_pending = false;
        m_layout.wait();
    }
}

void NoGuessFirstDig::RegisterComponent() {
    engine::ComponentRegistry::Register<NoGuessFirstDig>("NoGuessFirstDig");
}

}  // namespace Tessaro
