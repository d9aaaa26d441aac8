/*
 * Runs a Minesweeper board: it lays the mines, turns them into clue numbers, and opens or flags
 * cells for the player. The base Matrix holds the answer, a clue or kMine for a cell, while
 * Status, Tips and LastChanges are layers of the same size. Dig and Mark share one path:
 * BeginAction checks the cell, lays the mines on a first action and resets the last report,
 * digCell or markCell does the work, and EndAction looks for a win. Outcomes are left in
 * LastResult, LastChanges and the two flood fields for the caller to read.
 */
#include "game/minesweeper/model/MineMatrix.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"

namespace Tessaro {
namespace {

// Dividing by four leaves room to add squared column numbers without overflow. The value means "no
// distance", so the code below tests for it before squaring or building a parabola.
constexpr long long kFar = std::numeric_limits<long long>::max() / 4;

// Squared Euclidean distance from every cell to the nearest DIG cell of `status` (kFar when
// there is none), row-major. Exact, in time linear in the area: the vertical distance per
// column first, then per row the lower envelope of the parabolas (x - x')^2 + g(x').
std::vector<long long> SquaredDistanceToOpen(const Matrix& status) {
    const int w = status.Width();
    const int h = status.Height();
    const auto& s = status.Data();
    const int dig = static_cast<int>(CellState::DIG);
    std::vector<long long> g(static_cast<std::size_t>(w) * h, kFar);
    auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };

    for (int x = 0; x < w; ++x) {
        long long last = -1;
        for (int y = 0; y < h; ++y) {
            if (s.At(x, y) == dig)
                last = y;
            // A negative last means this column has had no open cell so far, and g keeps kFar.
            if (last >= 0)
                g[at(x, y)] = y - last;
        }
        // The upward sweep finds the nearest open cell below, and the minimum keeps the closer of
        // the two.
        long long next = -1;
        for (int y = h - 1; y >= 0; --y) {
            if (s.At(x, y) == dig)
                next = y;
            if (next >= 0)
                g[at(x, y)] = std::min(g[at(x, y)], next - y);
        }
        // Only real distances are squared; kFar times itself would overflow.
        for (int y = 0; y < h; ++y)
            if (g[at(x, y)] < kFar)
                g[at(x, y)] *= g[at(x, y)];
    }

    std::vector<long long> out(g.size(), kFar);
    std::vector<int> v(static_cast<std::size_t>(w));
    // One boundary more than there can be parabolas, because the last one also writes its right
    // end at z[k + 1].
    std::vector<double> z(static_cast<std::size_t>(w) + 1);
    const double inf = std::numeric_limits<double>::infinity();
    for (int y = 0; y < h; ++y) {
        int k = -1;
        for (int q = 0; q < w; ++q) {
            const long long fq = g[at(q, y)];
            if (fq >= kFar)
                continue;
            if (k < 0) {
                k = 0;
                v[0] = q;
                z[0] = -inf;
                z[1] = inf;
                continue;
            }
            double cut;
            for (;;) {
                const int p = v[k];
                const long long fp = g[at(p, y)];
                // The column from which the parabola of q lies below that of p. With g = 0 at
                // column 0 and g = 4 at column 4 the cut is (4 + 16 - 0) / 8 = 2.5, so columns 0
                // to 2 read the first and columns from 3 on the second. Columns in v rise
                // strictly, so q - p is never 0.
                cut = (static_cast<double>(fq + 1LL * q * q) -
                       static_cast<double>(fp + 1LL * p * p)) /
                      (2.0 * (q - p));
                // A cut at or before the start of the top parabola means that one is nowhere the
                // lowest, so it is dropped and q is compared with the one beneath it.
                if (cut > z[k])
                    break;
                --k;  // z[0] is -inf, so k stays >= 0
            }
            ++k;
            v[k] = q;
            z[k] = cut;
            z[k + 1] = inf;
        }
        // Happens only when the whole board has no open cell, since a single one gives its column
        // a distance in every row. The row then stays at kFar.
        if (k < 0)
            continue;
        k = 0;
        for (int q = 0; q < w; ++q) {
            // k only moves forward as q grows, which keeps the pass over a row linear. On an exact
            // tie the left parabola is kept; both give the same distance there.
            while (z[k + 1] < q)
                ++k;
            const long long d = q - v[k];
            out[at(q, y)] = d * d + g[at(v[k], y)];
        }
    }
    return out;
}

}  // namespace

MineMatrix::MineMatrix(int width, int height, float percent)
    : Matrix(width, height, 0), m_MinePercent(percent) {}

MineMatrix::MineMatrix(const MineMatrix& other)
    : Matrix(other),
      Status(other.Status),
      Tips(other.Tips),
      LastResult(other.LastResult),
      LastChanges(other.LastChanges),
      FloodBlankCells(other.FloodBlankCells),
      FloodBlankCorner(other.FloodBlankCorner),
      AutoMarkEasyMine(other.AutoMarkEasyMine),
      _explosionX(other._explosionX),
      _explosionY(other._explosionY),
      m_MinePercent(other.m_MinePercent),
      GameStarted(other.GameStarted) {
    // The counts are taken afresh from the copied cells and flags, so they agree with the layers
    // of the new board.
    CountOfMines = Count(kMine);
    CountToDig = Area() - CountOfMines;
    CountOfMarks = Status.Count(static_cast<int>(CellState::MARK));
}

MineMatrix& MineMatrix::operator=(const MineMatrix& other) {
    // The copy is complete before this board changes, so a failed copy leaves it as it was. The
    // temporary must reach the move assignment: if that were removed, this operator would call
    // itself without end.
    if (this != &other)
        *this = MineMatrix(other);
    return *this;
}

// ---- actions ----

bool MineMatrix::BeginAction(const char* op, int x, int y) {
    if (!Contains(x, y)) {
        engine::Log::Error(fmt::format("MineMatrix.{}: ({}, {}) is outside the {} x {} board", op,
                                       x, y, Width(), Height()));
        return false;
    }
    // The first action lays the mines, so that the acted-on cell can be kept free of them. Mines
    // near it are removed, not moved elsewhere, so the board may end up with fewer than
    // m_MinePercent asks for. A board filled by LayMines is already started and keeps its layout.
    if (!GameStarted) {
        InitMine(Width(), Height(), m_MinePercent);
        removeMineByRect(RectInt::MinMax(x - 1, y - 1, x + 1, y + 1));
        GameStarted = true;
    } else if (!LayersFit()) {
        engine::Log::Error(fmt::format(
            "MineMatrix.{}: the status layers do not fit the {} x {} board; action refused", op,
            Width(), Height()));
        return false;
    }
    // Reset only after the checks, so a refused action leaves the previous result and changes
    // readable.
    LastResult = ActionResult::NOTHING;
    LastChanges.Fill(0);
    FloodBlankCells = 0;
    FloodBlankCorner = false;
    return true;
}

void MineMatrix::EndAction() {
    // A win replaces the DIG, FLOOD or other result of the step. On a board already cleared, later
    // actions end here too: a flag just lifted from a mine is put back and the result is CLEAR
    // again.
    if (IsCleared()) {
        MarkAllMines();
        LastResult = ActionResult::CLEAR;
    }
}

void MineMatrix::Dig(int x, int y) {
    if (!BeginAction("Dig", x, y))
        return;
    digCell(x, y);
    EndAction();
}

void MineMatrix::Mark(int x, int y) {
    if (!BeginAction("Mark", x, y))
        return;
    // With every cell still covered there is nothing to reason from, so a first Mark opens the
    // cell instead of flagging it.
    if (CountStatus(CellState::COVER) == Area())
        digCell(x, y);
    else
        markCell(x, y);
    EndAction();
}

// ---- queries ----

bool MineMatrix::LayersFit() const {
    // Before the start the layers need not have the board's size; InitMine or LayMines creates
    // them.
    if (!GameStarted)
        return true;
    auto fits = [this](const Matrix& m) { return m.Width() == Width() && m.Height() == Height(); };
    return fits(Status) && fits(Tips) && fits(LastChanges);
}

int MineMatrix::CountStatus(CellState s) const {
    return Status.Count(static_cast<int>(s));
}

bool MineMatrix::IsCleared() const {
    // An opened mine is held as TRIGGER, not DIG, so only safe cells count towards the win.
    return GameStarted && LayersFit() && CountStatus(CellState::DIG) >= CountToDig;
}

bool MineMatrix::GetExplosionXY(int& x, int& y) const {
    // Without an explosion x and y are left untouched, so the caller must check the return value.
    if (!IsExploded())
        return false;
    x = _explosionX;
    y = _explosionY;
    return true;
}

void MineMatrix::MarkAllMines() {
    if (!GameStarted || !LayersFit())
        return;
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            if (At(x, y) == kMine) {
                // Applies to each mine whatever its status, a triggered one included, and reports
                // it as changed even if it was flagged before.
                SetStatus(x, y, CellState::MARK);
                SetChanged(x, y);
            }
}

std::optional<Matrix::Cell> MineMatrix::GetMineCellTips() const {
    if (!GameStarted || !LayersFit())
        return std::nullopt;
    std::vector<long long> dist;
    std::optional<Cell> best;
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x) {
            if (At(x, y) != kMine || StatusAt(x, y) != CellState::COVER)
                continue;
            // Computed at most once, and only when some mine is still covered and unflagged.
            if (dist.empty())
                dist = SquaredDistanceToOpen(Status);
            // With no open cell the distance is kFar, which the cap brings down to kNoDistance
            // before the cast to int.
            const long long d =
                std::min<long long>(kNoDistance, dist[static_cast<std::size_t>(y) * Width() + x]);
            // Strictly nearer only: among equal distances the first in row-major order wins.
            if (!best || d < best->value)
                best = Cell(x, y, static_cast<int>(d));
        }
    return best;
}

void MineMatrix::Revive() {
    if (!IsExploded() || !Contains(_explosionX, _explosionY) || !GameStarted || !LayersFit())
        return;
    // The exploded mine becomes an ordinary flag and play can go on. The coordinates are cleared
    // last, as both calls still read them.
    SetStatus(_explosionX, _explosionY, CellState::MARK);
    SetChanged(_explosionX, _explosionY);
    _explosionX = -1;
    _explosionY = -1;
}

int MineMatrix::CountUnknownMines() const {
    // Counts flags, right or wrong. Revive and the automatic flags are not held to the limit in
    // markCell, so with wrong flags on the board the result can fall below zero.
    return CountOfMines - CountStatus(CellState::MARK);
}

float MineMatrix::GetProgress() const {
    if (CountToDig <= 0)
        return 0.0f;
    return static_cast<float>(CountStatus(CellState::DIG)) / static_cast<float>(CountToDig);
}

// ---- laying the mines ----

Matrix MineMatrix::ClueOfMines(const Matrix& mines) {
    // The same as adding the eight copies of `mines` shifted by every (dx, dy) other than
    // (0, 0) without wrapping, in one pass: each cell sums its neighbours inside the grid.
    const int w = mines.Width();
    const int h = mines.Height();
    const auto& m = mines.Data();
    Matrix out(w, h, 0);
    auto& o = out.Data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t sum = 0;  // wraps like the shifted sum would
            for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx)
                    if (nx != x || ny != y)
                        sum += static_cast<std::uint32_t>(m.At(nx, ny));
            o.At(x, y) = static_cast<int>(sum);
        }
    // Mines are written over the sums last. One mine at (0, 0) gives 1 to (1, 0), (0, 1) and (1,
    // 1), and its own cell then takes kMine in place of its sum of 0.
    out.SetValueByFilter(mines, kMine);
    return out;
}

void MineMatrix::InitMine(int width, int height, float percent) {
    m_MinePercent = percent;
    Matrix mines(width, height, 0);
    mines.PartialFill(percent, 1);
    mines.Shuffle();
    // Assigns only the base part, cells and size, and leaves the other members alone. It must come
    // before the layers are made, because Width() and Height() then report the new size.
    static_cast<Matrix&>(*this) = ClueOfMines(mines);
    Status = Matrix(Width(), Height(), 0);
    Tips = Matrix(Width(), Height(), 0);
    LastChanges = Matrix(Width(), Height(), 0);
    CountOfMines = Count(kMine);
    _explosionX = -1;
    _explosionY = -1;
    CountToDig = Area() - CountOfMines;
}

bool MineMatrix::LayMines(const Matrix& mines) {
    if (GameStarted || mines.Width() != Width() || mines.Height() != Height()) {
        engine::Log::Error(
            fmt::format("MineMatrix.LayMines: a {} x {} layout does not fit this {} board",
                        mines.Width(), mines.Height(), GameStarted ? "started" : "unlaid"));
        return false;
    }
    Matrix ones(Width(), Height(), 0);
    // Any positive value becomes 1, because ClueOfMines adds the values up: a 3 left in the layout
    // would count as three mines.
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            ones.SetValue(x, y, mines.GetValue(x, y) > 0 ? 1 : 0);
    static_cast<Matrix&>(*this) = ClueOfMines(ones);
    Status = Matrix(Width(), Height(), 0);
    Tips = Matrix(Width(), Height(), 0);
    LastChanges = Matrix(Width(), Height(), 0);
    CountOfMines = Count(kMine);
    _explosionX = -1;
    _explosionY = -1;
    CountToDig = Area() - CountOfMines;
    GameStarted = true;
    return true;
}

void MineMatrix::removeMineByRect(const RectInt& rect) {
    // Taking mines away changes the numbers around them, so all clues are rebuilt from the mines
    // that remain, and both counts follow.
    Matrix mines = FindAll(kMine);
    mines.SetValueByRect(rect, 0);
    static_cast<Matrix&>(*this) = ClueOfMines(mines);
    CountOfMines = Count(kMine);
    CountToDig = Area() - CountOfMines;
}

// ---- steps of an action ----

int MineMatrix::digCell(int x, int y) {
    switch (StatusAt(x, y)) {
        case CellState::DIG:
            // Digging an open number is a chord. The chord calls back into digCell for covered
            // cells only, so the two never nest deeper than that.
            if (At(x, y) != 0)
                return digCellAround(x, y);
            return 0;
        case CellState::COVER:
            break;
        // A flag protects its cell: it has to be removed before the cell can be dug.
        default:  // MARK, TRIGGER
            return 0;
    }
    // The cell is opened before the flood starts, so the flood does not count or visit it again.
    SetStatus(x, y, CellState::DIG);
    SetChanged(x, y);
    LastResult = ActionResult::DIG;
    const int answer = At(x, y);
    if (answer == kMine) {
        SetStatus(x, y, CellState::TRIGGER);
        _explosionX = x;
        _explosionY = y;
        LastResult = ActionResult::EXPLODE;
        // -1 is returned only for an opened mine; digCellAround relies on it to stop.
        return -1;
    }
    if (answer == 0) {
        floodBlankCells(x, y);
        LastResult = ActionResult::FLOOD;
    }
    return 0;
}

int MineMatrix::markCell(int x, int y) {
    switch (StatusAt(x, y)) {
        case CellState::MARK:
            SetStatus(x, y, CellState::COVER);
            SetChanged(x, y);
            LastResult = ActionResult::UNMARK;
            return 0;
        case CellState::DIG:
            // Unlike Dig, this also acts on an open blank cell. Its clue of 0 is met without
            // flags, so a neighbour left covered, such as one whose flag was removed, is dug.
            return digCellAround(x, y);
        case CellState::COVER:
            // No more flags than mines.
            if (CountStatus(CellState::MARK) >= CountOfMines)
                return 0;
            SetStatus(x, y, CellState::MARK);
            SetChanged(x, y);
            LastResult = ActionResult::MARK;
            return 0;
        default:  // TRIGGER
            return 0;
    }
}

int MineMatrix::digCellAround(int x, int y) {
    const int clue = At(x, y);
    const int x0 = std::max(0, x - 1), x1 = std::min(Width() - 1, x + 1);
    const int y0 = std::max(0, y - 1), y1 = std::min(Height() - 1, y + 1);
    int covered = 0;
    int flagged = 0;
    for (int i = x0; i <= x1; ++i)
        for (int j = y0; j <= y1; ++j) {
            const CellState s = StatusAt(i, j);
            if (s == CellState::COVER)
                ++covered;
            // A triggered mine is as well known as a flagged one, so it counts towards the clue.
            if (s == CellState::MARK || s == CellState::TRIGGER)
                ++flagged;
        }

    // One covered cell left and one flag missing: that cell is a mine; flag it.
    if (covered == 1 && flagged == clue - 1 && AutoMarkEasyMine) {
        // With clue 3, two flags and one covered cell, only three cells can hold the three mines,
        // so the covered one must be a mine. Raising flagged then lets the chord go on below.
        for (int i = x0; i <= x1; ++i)
            for (int j = y0; j <= y1; ++j)
                if (StatusAt(i, j) == CellState::COVER && At(i, j) == kMine) {
                    SetStatus(i, j, CellState::MARK);
                    SetChanged(i, j);
                    ++flagged;
                }
    }
    // Too few flags: the neighbours stay closed. Only the number of flags is checked, so a wrong
    // flag can let the chord open a mine.
    if (flagged < clue)
        return 0;

    for (int i = x - 1; i <= x + 1; ++i)
        for (int j = y - 1; j <= y + 1; ++j) {
            if ((i == x && j == y) || !Contains(i, j))
                continue;
            // Read again for each neighbour, because a flood started by an earlier one may have
            // opened or flagged this cell.
            if (StatusAt(i, j) != CellState::COVER)
                continue;
            // The chord ends at the first mine; the remaining neighbours stay covered and
            // LastResult keeps EXPLODE.
            if (digCell(i, j) == -1)
                return -1;
        }
    LastResult = ActionResult::DIG_AROUND;
    return 0;
}

void MineMatrix::floodBlankCells(int x, int y) {
    // Depth first, in the order a call per blank cell would take: for each opened blank cell
    // its neighbours are visited column by column (x - 1 first, within a column y - 1, y,
    // y + 1), a blank neighbour is flooded at once, and the cell's corner check runs after all
    // of its neighbours are done.
    //
    // Instead of a call per blank cell, which overflows the stack on a large blank region,
    // the chain of cells being flooded is kept as one byte per cell: the neighbour number
    // (0 to 8, dx = k / 3 - 1, dy = k % 3 - 1) by which it was reached from the cell before.
    // Walking back subtracts that step and resumes the earlier cell at the next neighbour.
    const int w = Width();
    const int h = Height();
    std::vector<std::uint8_t> chain;

    // Counts the starting cell, which digCell has already opened; the loop adds the other blank
    // cells.
    FloodBlankCells += 1;
    int cx = x;
    int cy = y;
    int next = 0;  // neighbour of (cx, cy) to visit next
    for (;;) {
        bool descended = false;
        for (; next < 9; ++next) {
            const int nx = cx + next / 3 - 1;
            const int ny = cy + next % 3 - 1;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                continue;
            if (StatusAt(nx, ny) != CellState::COVER)
                continue;  // opened already, or a flag: flags stop the flood
            // Opened before any descent, so no cell is entered twice and the walk ends. No test
            // for a mine is needed, since the neighbours of a blank cell hold none.
            SetStatus(nx, ny, CellState::DIG);
            SetChanged(nx, ny);
            if (At(nx, ny) == 0) {
                FloodBlankCells += 1;
                chain.push_back(static_cast<std::uint8_t>(next));
                cx = nx;
                cy = ny;
                next = 0;
                descended = true;
                break;
            }
        }
        if (descended)
            continue;

        CheckBlankCorner(cx, cy);
        if (chain.empty())
            break;
        // For k = 5 the step was dx = 5 / 3 - 1 = 0 and dy = 5 % 3 - 1 = 1, so going back
        // subtracts one row and the earlier cell resumes at neighbour 6.
        const int k = chain.back();
        chain.pop_back();
        cx -= k / 3 - 1;
        cy -= k % 3 - 1;
        next = k + 1;
    }
}

void MineMatrix::CheckBlankCorner(int x, int y) {
    // The four 2 x 2 blocks holding (x, y), by their top-left cell.
    static constexpr int kCorners[4][2] = {{-1, -1}, {-1, 0}, {0, -1}, {0, 0}};
    for (const auto& c : kCorners) {
        const int bx = x + c[0];
        const int by = y + c[1];
        if (bx < 0 || by < 0 || bx + 1 >= Width() || by + 1 >= Height())
            continue;
        // The blank cell touches the other three, so none of them is a mine and a sum of 1 means
        // three blanks and a single 1. With blanks at (0, 0), (1, 0) and (0, 1) and the 1 at (1,
        // 1), the blanks rule out each neighbour of the 1 except (2, 2), which must hold the mine.
        const int sum = At(bx, by) + At(bx + 1, by) + At(bx, by + 1) + At(bx + 1, by + 1);
        if (sum != 1)
            continue;
        // Recorded even when automatic flags are off; the setting decides only about placing them.
        FloodBlankCorner = true;
        if (!AutoMarkEasyMine)
            continue;
        for (int i = bx; i <= bx + 1; ++i)
            for (int j = by; j <= by + 1; ++j)
                if (At(i, j) == 1)
                    MarkCornerMine(i, j);
    }
}

void MineMatrix::MarkCornerMine(int x, int y) {
    // Automatic flags ignore the limit of markCell.
    for (int i = std::max(0, x - 1); i <= std::min(Width() - 1, x + 1); ++i)
        for (int j = std::max(0, y - 1); j <= std::min(Height() - 1, y + 1); ++j)
            if (At(i, j) == kMine && StatusAt(i, j) == CellState::COVER) {
                // Mines already flagged are skipped, so they are not reported as changed again.
                SetStatus(i, j, CellState::MARK);
                SetChanged(i, j);
            }
}

}  // namespace Tessaro
