#pragma once
// What the source files of the Sudoku play page (SudokuPage*.cpp) share: the names they use
// unqualified and a few small helpers. Not for use elsewhere.

#include "engine/core/Color.h"
#include "game/board/GameState.h"
#include "game/content/enLanguage.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/grid/Matrix.h"
#include "game/sudoku/model/SudokuMatrix.h"

namespace sudoku_page {

inline constexpr float kFloatHeight = 200.0f;
inline const engine::Color kGreen{0, 1, 0, 1};
inline const engine::Color kWhite{1, 1, 1, 1};

inline Tessaro::LocalSettings* Settings() {
    return Tessaro::LocalSettings::Instance();
}

// A 9 x 9 mask of ones.
inline Tessaro::Matrix Ones() {
    return Tessaro::Matrix(Tessaro::SudokuMatrix::kSize, Tessaro::SudokuMatrix::kSize, 1);
}

inline bool MaskEmpty(const Tessaro::Matrix& m) {
    return m.Count(0) == m.Area();
}

inline int Key(Tessaro::enLanguage k) {
    return static_cast<int>(k);
}

}  // namespace sudoku_page

using Tessaro::enLanguage;
using Tessaro::EventBus;
using Tessaro::GameState;
using Tessaro::LocalSettings;
using Tessaro::Matrix;
using Tessaro::SudokuMatrix;
using namespace sudoku_page;
