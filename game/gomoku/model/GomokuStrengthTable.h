#pragma once
// The strengths of the opponent table read from its CSV text (the columns mName, mSkill and
// the look-ahead columns mDepth ... mSpread), for the tools that play without the game's
// content loader. A row without mWidth plays by GomokuStrength::FromSkill(mSkill).

#include <string>
#include <string_view>
#include <vector>

#include "game/gomoku/model/GomokuPlayer.h"

namespace Tessaro {

struct GomokuTableEntry {
    std::string name;
    int skill = 0;
    GomokuStrength strength;
};

// The rows in file order; empty (with a log line) when the text has no mName column.
std::vector<GomokuTableEntry> ParseGomokuStrengthTable(std::string_view csv);

}  // namespace Tessaro
