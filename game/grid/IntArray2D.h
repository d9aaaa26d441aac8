#pragma once
// The storage of a Matrix: a two-dimensional array of 32-bit signed integers with the shape of
// a .NET int[,] whose first dimension (length 0) is the width and whose second (length 1) is
// the height. Element (i0, i1) is cell (x, y).
//
// Internally the elements are kept row by row (index i1 * length0 + i0), which is the order
// every whole-grid walk uses. A writer of the .NET int[,] form takes NetOrder() (or walks i0
// outer and i1 inner with At); a reader rebuilds the array with FromNetOrder().

#include <cstdint>
#include <optional>
#include <vector>

namespace Tessaro {

class IntArray2D {
public:
    IntArray2D() = default;
    // Both lengths must be >= 0 and their product must fit an int; the caller checks.
    IntArray2D(int length0, int length1, std::int32_t value = 0)
        : length0_(length0),
          length1_(length1),
          values_(static_cast<std::size_t>(length0) * static_cast<std::size_t>(length1), value) {}

    // Length of dimension 0 (the width) or 1 (the height); 0 for any other dimension.
    int GetLength(int dimension) const {
        return dimension == 0 ? length0_ : dimension == 1 ? length1_ : 0;
    }
    // Number of elements.
    int Length() const { return static_cast<int>(values_.size()); }

    // Unchecked element access; 0 <= i0 < length 0 and 0 <= i1 < length 1.
    std::int32_t& At(int i0, int i1) {
        return values_[static_cast<std::size_t>(i1) * length0_ + i0];
    }
    std::int32_t At(int i0, int i1) const {
        return values_[static_cast<std::size_t>(i1) * length0_ + i0];
    }

    // The elements in .NET int[,] order: element i0 * length1 + i1 is (i0, i1).
    std::vector<std::int32_t> NetOrder() const {
        std::vector<std::int32_t> out;
        out.reserve(values_.size());
        for (int i0 = 0; i0 < length0_; ++i0)
            for (int i1 = 0; i1 < length1_; ++i1)
                out.push_back(At(i0, i1));
        return out;
    }
    // Rebuilds an array from elements in .NET int[,] order. None when a length is negative,
    // the element count overflows an int or does not match the lengths.
    static std::optional<IntArray2D> FromNetOrder(int length0, int length1,
                                                  const std::vector<std::int32_t>& values) {
        if (length0 < 0 || length1 < 0) {
            return std::nullopt;
        }
        const long long count = static_cast<long long>(length0) * length1;
        if (count > INT32_MAX || count != static_cast<long long>(values.size())) {
            return std::nullopt;
        }
        IntArray2D a(length0, length1);
        std::size_t k = 0;
        for (int i0 = 0; i0 < length0; ++i0)
            for (int i1 = 0; i1 < length1; ++i1)
                a.At(i0, i1) = values[k++];
        return a;
    }

    // Row-major storage (index y * width + x), for whole-grid walks.
    std::vector<std::int32_t>& RowMajor() { return values_; }
    const std::vector<std::int32_t>& RowMajor() const { return values_; }

    friend bool operator==(const IntArray2D&, const IntArray2D&) = default;

private:
    int length0_ = 0;
    int length1_ = 0;
    std::vector<std::int32_t> values_;
};

}  // namespace Tessaro
