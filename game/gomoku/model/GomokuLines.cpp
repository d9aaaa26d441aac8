/*
 * Lists the lines of a board once per size and searches boards along them. The constructor first
 * writes the rows of all four families into one flat array through AddRow, then cuts them into
 * runs of on-board points and notes for each point where it lies on them. The searches take a
 * board of the same size: WriteRow turns a row into text for PatternExists and FindPattern, while
 * HasRun compares the cells directly. The geometry is not changed after construction, so ForSize
 * can hand the same object to many callers.
 */
#include "game/gomoku/model/GomokuLines.h"

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>
#include <string>

namespace Tessaro {

GomokuLines::GomokuLines(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    const int w = width_;
    const int h = height_;
    const int m = std::max(w, h);
    auto index = [w](int x, int y) { return y * w + x; };
    std::vector<int> row;

    // Each row is added with the step from one point to the next in padded indices.
    std::vector<int> strides;
    // The order of the four blocks is fixed: it sets the order of search results and the family
    // numbers worked out below. `strides` must gain one value for each AddRow, as it is read by
    // row number.
    for (int y = 0; y < h; ++y) {
        row.clear();
        for (int x = 0; x < w; ++x)
            row.push_back(index(x, y));
        AddRow(row);
        strides.push_back(1);
    }
    for (int x = 0; x < w; ++x) {
        row.clear();
        for (int y = h - 1; y >= 0; --y)
            row.push_back(index(x, y));
        AddRow(row);
        // Columns are read upwards, so each step goes back one padded row.
        strides.push_back(-PaddedWidth());
    }
    // Row r of CopyLeanLeft45 holds source (j + W - 1 - r, j) at position j.
    if (w > 0 && h > 0) {
        // On a 15 x 15 board row 0 holds just the corner (14, 0) followed by filler, and row 14 is
        // the main diagonal, where i = j.
        for (int r = 0; r < w + h - 1; ++r) {
            row.clear();
            for (int j = 0; j < m; ++j) {
                const int i = j + w - 1 - r;
                row.push_back(j < h && i >= 0 && i < w ? index(i, j) : kFiller);
            }
            AddRow(row);
            strides.push_back(PaddedWidth() + 1);
        }
        // Row r of CopyLeanRight45 holds source (r - j, j) at position m - 1 - j.
        for (int r = 0; r < w + h - 1; ++r) {
            row.clear();
            for (int p = 0; p < m; ++p) {
                const int j = m - 1 - p;
                const int i = r - j;
                row.push_back(j < h && i >= 0 && i < w ? index(i, j) : kFiller);
            }
            AddRow(row);
            // One point right and one row up.
            strides.push_back(1 - PaddedWidth());
        }
    }

    // Rows, columns, diagonals and anti-diagonals hold every point once each.
    places_.assign(static_cast<std::size_t>(4) * w * h, Place{-1, -1});
    // The row number at which each family ends: 15, 30, 59 and 88 for a 15 x 15 board.
    const int families[4] = {h, h + w, h + w + (w + h - 1), RowCount()};
    int family = 0;
    for (int r = 0; r < RowCount(); ++r) {
        while (r >= families[family])
            ++family;
        const std::span<const int> pts = Row(r);
        std::size_t k = 0;
        // Filler is skipped and each unbroken stretch of board points becomes one run. Its start
        // is converted to a padded index, while places_ is addressed by the plain board index,
        // four slots to a point.
        while (k < pts.size()) {
            if (pts[k] == kFiller) {
                ++k;
                continue;
            }
            const int run = static_cast<int>(runs_.size());
            const int first = pts[k];
            int length = 0;
            for (; k < pts.size() && pts[k] != kFiller; ++k)
                places_[4 * pts[k] + family] = {run, length++};
            runs_.push_back({PaddedIndex(first % w, first / w), strides[r], length});
        }
    }
}

void GomokuLines::AddRow(const std::vector<int>& points) {
    points_.insert(points_.end(), points.begin(), points.end());
    // Stores the end of this row, which is also the start of the next; with the leading 0 there is
    // one more value than there are rows.
    rowStart_.push_back(static_cast<int>(points_.size()));
    maxRowLength_ = std::max(maxRowLength_, static_cast<int>(points.size()));
}

std::shared_ptr<const GomokuLines> GomokuLines::ForSize(int width, int height) {
    static std::mutex mutex;
    static std::map<std::pair<int, int>, std::shared_ptr<const GomokuLines>> cache;
    // The lock covers both the lookup and the construction, so two threads asking for a new size
    // get the same object. Entries stay in the cache until the program ends.
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = cache[{width, height}];
    if (!slot)
        slot = std::make_shared<const GomokuLines>(width, height);
    return slot;
}

void GomokuLines::WriteRow(const IntArray2D& board, int r, char filler, char* out) const {
    const std::vector<std::int32_t>& cells = board.RowMajor();
    for (const int p : Row(r))
        *out++ = p == kFiller ? filler : Digit(cells[p]);
}

bool GomokuLines::HasRun(const IntArray2D& board, std::int32_t value, int count) const {
    // A run of no points is present on any board, even an empty one.
    if (count <= 0)
        return true;
    const std::int32_t* v = board.RowMajor().data();
    const int w = width_;
    // Room left from (x, y) along each direction, including the point itself.
    auto room = [&](int x, int y, int dx, int dy) {
        // A step to the left has x + 1 points to use, counting x itself. INT_MAX stands for a
        // direction that does not move along that axis.
        const int across = dx > 0 ? w - x : dx < 0 ? x + 1 : INT_MAX;
        const int down = dy > 0 ? height_ - y : INT_MAX;
        return std::min(across, down);
    };
    // Four directions are enough: a run read the opposite way is found from its other end.
    static constexpr int kSteps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < w; ++x) {
            if (v[y * w + x] != value)
                continue;
            for (const auto& step : kSteps) {
                const int dx = step[0];
                const int dy = step[1];
                // Plain board indices have no frame, so a step past the edge would land on the
                // next row. With width 15, x = 12 and count 5 there is room for 3 points, and the
                // direction is skipped.
                if (room(x, y, dx, dy) < count)
                    continue;
                const int stride = dy * w + dx;
                int n = 1;
                // Testing n < count before the cell keeps the reads within the room just checked.
                for (int p = y * w + x + stride; n < count && v[p] == value; p += stride)
                    ++n;
                if (n >= count)
                    return true;
            }
        }
    }
    return false;
}

bool GomokuLines::PatternExists(const IntArray2D& board, std::string_view text) const {
    // Without this an empty text would be found in the first row. The shortcut below leaves out
    // runs of 0, because off-board filler also reads as 0 and can complete such a match.
    if (text.empty())
        return false;
    // A run of one digit other than 0 (the filler's) needs no texts: five in a row.
    if (text[0] >= '1' && text[0] <= '9' &&
        text.find_first_not_of(text[0]) == std::string_view::npos)
        return HasRun(board, text[0] - '0', static_cast<int>(text.size()));
    std::string buffer(static_cast<std::size_t>(maxRowLength_), '0');
    for (int r = 0; r < RowCount(); ++r) {
        WriteRow(board, r, '0', buffer.data());
        const std::string_view row(buffer.data(), Row(r).size());
        if (row.find(text) != std::string_view::npos)
            return true;
    }
    return false;
}

std::vector<std::vector<int>> GomokuLines::FindPattern(const IntArray2D& board,
                                                       std::string_view text) const {
    std::vector<std::vector<int>> found;
    if (text.empty())
        return found;
    std::string buffer(static_cast<std::size_t>(maxRowLength_), '0');
    for (int r = 0; r < RowCount(); ++r) {
        const std::span<const int> pts = Row(r);
        WriteRow(board, r, '0', buffer.data());
        const std::string_view row(buffer.data(), pts.size());
        for (std::size_t a = row.find(text); a != std::string_view::npos;
             a = row.find(text, a + 1)) {
            std::vector<int> positions;
            // Takes five points whatever the length of `text`, and stops early at the end of the
            // row.
            for (std::size_t k = a; k < a + 5 && k < pts.size(); ++k) {
                const int p = pts[k];
                // On a board 15 wide, index 127 is the point (7, 8) and packs to 7 + 65536 * 8 =
                // 524295.
                positions.push_back(p == kFiller ? 0 : (p % width_) + 65536 * (p / width_));
            }
            found.push_back(std::move(positions));
        }
    }
    return found;
}

}  // namespace Tessaro
