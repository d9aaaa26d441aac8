/*
 * Turns CSV text into table entries: the text is cut at newlines, the first line gives the column
 * names, and each later non-empty line gives one entry. Cells are found by column name, so the
 * order of columns is free. A missing, empty or non-numeric cell falls back to a default and does
 * not drop its row. The width cell then decides whether the strength is read from the row's own
 * columns or derived from its skill.
 */
#include "game/gomoku/model/GomokuStrengthTable.h"

#include <charconv>
#include <optional>

#include "engine/core/Log.h"

namespace Tessaro {

namespace {

// Quotes only switch a state and are not copied, so a comma between them stays in the cell:
// "a,b",3 gives the two cells a,b and 3. An empty line gives one empty cell.
std::vector<std::string> SplitCsv(std::string_view line) {
    std::vector<std::string> out;
    std::string cell;
    bool quoted = false;
    for (char ch : line) {
        if (ch == '"')
            quoted = !quoted;
        else if (ch == ',' && !quoted) {
            out.push_back(cell);
            cell.clear();
        } else if (ch != '\r')
            cell += ch;
    }
    // No comma follows the last cell, so it is stored here.
    out.push_back(cell);
    return out;
}

std::optional<int> ToInt(const std::string& text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character that is no digit, so the end is checked too: "12a"
    // would otherwise pass as 12.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

}  // namespace

std::vector<GomokuTableEntry> ParseGomokuStrengthTable(std::string_view csv) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < csv.size();) {
        std::size_t end = csv.find('\n', start);
        if (end == std::string_view::npos)
            end = csv.size();
        lines.push_back(csv.substr(start, end - start));
        // Text that ends in a newline adds no empty last line, because start then equals the size
        // and the loop stops.
        start = end + 1;
    }
    std::vector<GomokuTableEntry> out;
    if (lines.empty())
        return out;
    const std::vector<std::string> head = SplitCsv(lines[0]);
    auto column = [&](std::string_view name) {
        for (std::size_t i = 0; i < head.size(); ++i)
            if (head[i] == name)
                return static_cast<int>(i);
        return -1;
    };
    const int nameCol = column("mName");
    if (nameCol < 0) {
        engine::Log::Warning("Gomoku strength table: no mName column");
        return out;
    }
    const int skillCol = column("mSkill");
    const int widthCol = column("mWidth");
    for (std::size_t r = 1; r < lines.size(); ++r) {
        if (lines[r].empty())
            continue;
        const std::vector<std::string> row = SplitCsv(lines[r]);
        // Warns only about a cell that holds text but no number; an absent column, a short row or
        // an empty cell takes the fallback silently. Row numbers count from the header as 0.
        auto get = [&](int col, const char* what, int fallback) {
            if (col < 0 || col >= static_cast<int>(row.size()) || row[static_cast<std::size_t>(col)].empty())
                return fallback;
            if (const auto v = ToInt(row[static_cast<std::size_t>(col)]))
                return *v;
            engine::Log::Warning(std::string("Gomoku strength table: row ") + std::to_string(r) +
                                 " has no number in " + what + "; " + std::to_string(fallback) +
                                 " is used");
            return fallback;
        };
        GomokuTableEntry e;
        if (nameCol < static_cast<int>(row.size()))
            e.name = row[static_cast<std::size_t>(nameCol)];
        e.skill = get(skillCol, "mSkill", 0);
        const int width = get(widthCol, "mWidth", 0);
        if (width <= 0) {
            e.strength = GomokuStrength::FromSkill(e.skill);
        } else {
            GomokuStrength& s = e.strength;
            s.width = width;
            s.depth = get(column("mDepth"), "mDepth", 0);
            s.nodes = get(column("mNodes"), "mNodes", 0);
            s.vcfNodes = get(column("mVcfNodes"), "mVcfNodes", 0);
            s.vctNodes = get(column("mVctNodes"), "mVctNodes", 0);
            s.missFour = get(column("mMissFour"), "mMissFour", 0);
            s.missThree = get(column("mMissThree"), "mMissThree", 0);
            s.attack = get(column("mAttack"), "mAttack", 100);
            s.spread = get(column("mSpread"), "mSpread", 0);
        }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace Tessaro
