/*
 * Supplies the parts of the codecs that need no templates: the sizes .NET collections reach by
 * growing, the zeroing of unused struct slots, and the conversion of two-dimensional int grids.
 * Grids pass through a flat vector of cells, and WriteGrid and ReadGrid translate between its
 * order and the array's, where y changes fastest. The column codec at the end builds on these two.
 */
#include "engine/serial/Record.h"

namespace engine::nrbf {
namespace {

// HashHelpers.primes of .NET: the bucket counts a growing Dictionary goes through.
constexpr std::int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,
    71,      89,      107,     131,     163,     197,     239,     293,     353,
    431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
    62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
    324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
    1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool IsPrime(std::int64_t n) {
    if (n < 2)
        return false;
    if (n % 2 == 0)
        return n == 2;
    for (std::int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0)
            return false;
    return true;
}

// Takes the first table entry that is large enough. Beyond the table it tries odd numbers, `min |
// 1` being the first, and skips primes that are one more than a multiple of 101. If none is found
// below INT32_MAX, `min` itself comes back.
std::int64_t GetPrime(std::int64_t min) {
    for (auto p : kPrimes)
        if (p >= min)
            return p;
    for (std::int64_t i = min | 1; i < INT32_MAX; i += 2)
        if (IsPrime(i) && (i - 1) % 101 != 0)
            return i;
    return min;
}

}  // namespace

// Replays the growth step by step, because the result depends on the path: 8 entries go 0, 3, 7,
// 17, while the smallest listed prime that holds 8 would be 11. No entries give 0.
std::int32_t DictionaryHashSize(std::size_t count) {
    std::int64_t size = 0;
    while (static_cast<std::int64_t>(count) > size)
        size = size == 0 ? 3 : GetPrime(2 * size);
    return static_cast<std::int32_t>(size);
}

std::int32_t CollectionCapacity(std::size_t count) {
    if (count == 0)
        return 0;
    std::int64_t capacity = 4;
    while (capacity < static_cast<std::int64_t>(count))
        capacity *= 2;
    return static_cast<std::int32_t>(capacity);
}

// Changes the node in place, so it must not be shared with a value still in use. Primitives keep
// their type and lose only their bits, nested value types keep their node, since a struct cannot
// be null, and everything else becomes null.
void ZeroValueType(Node& n) {
    for (auto& m : n.members) {
        if (m.type.kind == BinaryType::Primitive) {
            m.value.bits = 0;
        } else if (m.value.kind == Value::Kind::Node && m.value.node->kind == Node::Kind::Object &&
                   m.value.node->valueType) {
            ZeroValueType(*m.value.node);
        } else {
            m.value = Value::Null();
        }
    }
}

Value WriteGrid(GraphBuilder& b, std::int32_t width, std::int32_t height,
                const std::vector<std::int32_t>& cells, bool rowMajor) {
    // Cells that do not fit the size give a 0 by 0 grid, not an error. Negative sizes are tested
    // first because the casts would turn them into huge numbers.
    if (width < 0 || height < 0 ||
        cells.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        width = height = 0;
    }
    Node* a = b.graph.NewArray(ArrayKind::Rectangular, TypeRef::Of(PrimitiveType::Int32),
                               {width, height});
    a->items.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    Value* item = a->items.data();
    for (std::int32_t x = 0; x < width; ++x) {
        for (std::int32_t y = 0; y < height; ++y) {
            // With width 3 and height 2, the cell x = 1, y = 1 is at 1 * 3 + 1 = 4 in row order
            // and at 1 * 2 + 1 = 3 in column order.
            std::size_t i = rowMajor ? static_cast<std::size_t>(y) * width + x
                                     : static_cast<std::size_t>(x) * height + y;
            *item++ = Value::Int32(cells[i]);
        }
    }
    return Value::Ref(a);
}

bool ReadGrid(GraphBinder& b, const Value& v, std::int32_t& width, std::int32_t& height,
              std::vector<std::int32_t>& cells, bool rowMajor) {
    // The outputs are emptied first and the size is set last, so a null array or a failure leaves
    // an empty 0 by 0 grid.
    cells.clear();
    width = height = 0;
    if (v.IsNull())
        return true;
    if (v.kind != Value::Kind::Node || v.node->kind != Node::Kind::Array ||
        v.node->lengths.size() != 2 || v.node->element.kind != BinaryType::Primitive ||
        v.node->element.primitive != PrimitiveType::Int32)
        return b.Fail("expected an int[,]");
    const Node& a = *v.node;
    std::int32_t w = a.lengths[0], h = a.lengths[1];
    if (w < 0 || h < 0 ||
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) != a.items.size())
        return b.Fail("an int[,] whose cells do not match its lengths");
    cells.resize(a.items.size());
    for (std::int32_t x = 0; x < w; ++x) {
        for (std::int32_t y = 0; y < h; ++y) {
            std::size_t from = static_cast<std::size_t>(x) * h + y;
            std::size_t to = rowMajor ? static_cast<std::size_t>(y) * w + x : from;
            cells[to] = a.items[from].AsInt32();
        }
    }
    width = w;
    height = h;
    return true;
}

Value Codec<ColumnsGridRef>::Write(GraphBuilder& b, const ColumnsGridRef& g) {
    std::int32_t w = static_cast<std::int32_t>(g.byX.size());
    std::int32_t h = w ? static_cast<std::int32_t>(g.byX[0].size()) : 0;
    std::vector<std::int32_t> cells;
    cells.reserve(static_cast<std::size_t>(w) * h);
    for (const auto& column : g.byX) {
        // The first column sets the height. Columns of unequal length form no rectangle, so the
        // whole grid is written as 0 by 0.
        if (static_cast<std::int32_t>(column.size()) != h)
            return WriteGrid(b, 0, 0, {}, false);
        cells.insert(cells.end(), column.begin(), column.end());
    }
    return WriteGrid(b, w, h, cells, false);
}

bool Codec<ColumnsGridRef>::Read(GraphBinder& b, const Value& v, const ColumnsGridRef& g) {
    std::int32_t w, h;
    std::vector<std::int32_t> cells;
    if (!ReadGrid(b, v, w, h, cells, false))
        return false;
    // Replaces the columns only after a successful read; a failed one leaves byX as it was. A null
    // array gives no columns.
    g.byX.assign(static_cast<std::size_t>(w),
                 std::vector<std::int32_t>(static_cast<std::size_t>(h)));
    for (std::int32_t x = 0; x < w; ++x)
        for (std::int32_t y = 0; y < h; ++y)
            g.byX[x][y] = cells[static_cast<std::size_t>(x) * h + y];
    return true;
}

}  // namespace engine::nrbf
