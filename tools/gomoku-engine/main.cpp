// tessaro-gomoku-engine: the Gomoku computer player at any strength of the opponent table as
// an engine of the Gomocup (piskvork) protocol, on standard input and output.
//
//   tessaro-gomoku-engine [--level N] [--rule five-or-more|exactly-five] [--seed S]
//
// N is the row of the opponent table, 1 (the weakest) ... 9 (the strongest, the default).
// Commands, one a line: START size, RESTART, BEGIN, TURN x,y, BOARD (then x,y,who lines and
// DONE), TAKEBACK x,y, INFO key value, ABOUT, END. Points are x,y from 0,0 at the top left.
// A move is answered "x,y"; START, RESTART and TAKEBACK "OK". A command this engine does not
// know is answered "UNKNOWN ..."; a known command with bad arguments or one that cannot be
// played "ERROR ...", and the engine reads on. "INFO rule 1" (exactly five) and "INFO rule 0"
// switch the rule for the next moves. Log lines go to standard error.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GomokuTable.h"
#include "game/gomoku/model/GomokuMatrix.h"
#include "game/gomoku/model/GomokuPlayer.h"
#include "game/gomoku/model/GomokuStrengthTable.h"

namespace {

using Tessaro::GoColor;
using Tessaro::GomokuMatrix;
using Tessaro::GomokuPlayer;
using Tessaro::GomokuRule;

constexpr int kMinSize = 5;
constexpr int kMaxSize = 32;

// Cuts white space from both ends. This also drops the '\r' that getline leaves when a line ends
// in "\r\n". A string of only white space comes back empty, since b stops at a.
std::string Trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    // The cast matters: isspace is undefined for a negative char, which a non-ASCII byte can be.
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return std::string(s.substr(a, b - a));
}

std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The whole text must be one decimal int. "12x" fails because end stops before the 'x', a value
// too large for int fails through ec, and "+5" fails because from_chars takes no plus sign. Spaces
// around the number are allowed.
std::optional<int> ToInt(std::string_view s) {
    const std::string t = Trim(s);
    int v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    return v;
}

// "a,b" or "a,b,c" as numbers.
std::optional<std::vector<int>> Numbers(std::string_view s, std::size_t count) {
    std::vector<int> out;
    std::size_t start = 0;
    for (;;) {
        // Each piece between commas must be a number, so "3,,4" and "3,4," both fail on an empty
        // piece, while "3, 4" passes because ToInt trims. The last piece is the one with no comma
        // after it.
        const std::size_t comma = s.find(',', start);
        const auto v = ToInt(s.substr(start, comma == std::string_view::npos ? s.npos : comma - start));
        if (!v)
            return std::nullopt;
        out.push_back(*v);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    if (out.size() != count)
        return std::nullopt;
    return out;
}

// Holds the state of one session between input lines. moves_ is the only record of the position:
// commands edit that list, and Answer builds a fresh board from it for each move. START must
// succeed before any command that touches the board.
class Engine {
public:
    Engine(Tessaro::GomokuStrength strength, GomokuRule rule, std::uint64_t seed)
        : strength_(strength), rule_(rule), seed_(seed) {}

    // False after END.
    bool Command(const std::string& line) {
        const std::string text = Trim(line);
        // Between BOARD and DONE every line is board data, so even a command word is not looked up
        // here.
        if (inBoard_)
            return BoardLine(text), true;
        if (text.empty())
            return true;
        // Without a space, substr(0, npos) takes the whole text as the word. The arguments need
        // their own test, because npos + 1 wraps to 0 and would return the word itself.
        const std::size_t space = text.find(' ');
        const std::string word = Upper(text.substr(0, space));
        const std::string args = space == std::string::npos ? "" : Trim(text.substr(space + 1));
        if (word == "END")
            return false;
        if (word == "START")
            Start(args);
        else if (word == "RESTART")
            Restart();
        else if (word == "BEGIN")
            Begin();
        else if (word == "TURN")
            Turn(args);
        else if (word == "BOARD")
            BoardStart();
        else if (word == "TAKEBACK")
            Takeback(args);
        else if (word == "INFO")
            Info(args);
        else if (word == "ABOUT")
            Say("name=\"Tessaro\", version=\"1.0\", author=\"Tessaro\", country=\"-\"");
        else if (word == "RECTSTART")
            Say("ERROR rectangular boards are not supported");
        else
            Say("UNKNOWN command " + word);
        return true;
    }

private:
    // The flush is needed because stdout is usually buffered in blocks when it is a pipe: the
    // program at the other end would wait for a reply still held here.
    static void Say(const std::string& s) {
        std::fputs(s.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }

    // Prints the error itself, so a caller only has to return when this is false.
    bool Ready() {
        if (size_ == 0)
            Say("ERROR no board: START comes first");
        return size_ != 0;
    }

    bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < size_ && y < size_; }

    // A refused size changes nothing: the board and stones of the game in progress stay.
    void Start(const std::string& args) {
        const auto n = ToInt(args);
        if (!n || *n < kMinSize || *n > kMaxSize) {
            Say("ERROR board size must be a number from " + std::to_string(kMinSize) + " to " +
                std::to_string(kMaxSize));
            return;
        }
        size_ = *n;
        Clear();
        Say("OK");
    }

    void Restart() {
        if (!Ready())
            return;
        Clear();
        Say("OK");
    }

    // Raising game_ gives the next game another seed for Choose. BOARD empties moves_ directly and
    // so keeps the number.
    void Clear() {
        moves_.clear();
        ++game_;
    }

    bool Occupied(int x, int y) const {
        for (const auto& m : moves_)
            if (m.x == x && m.y == y)
                return true;
        return false;
    }

    void Begin() {
        if (!Ready())
            return;
        if (!moves_.empty()) {
            Say("ERROR BEGIN needs an empty board");
            return;
        }
        Answer();
    }

    // Both checks come before the push, so a refused TURN leaves the position as it was.
    void Turn(const std::string& args) {
        if (!Ready())
            return;
        const auto xy = Numbers(args, 2);
        if (!xy || !OnBoard((*xy)[0], (*xy)[1])) {
            Say("ERROR TURN needs x,y on the board");
            return;
        }
        if (Occupied((*xy)[0], (*xy)[1])) {
            Say("ERROR point " + args + " is taken");
            return;
        }
        moves_.push_back({(*xy)[0], (*xy)[1], false});
        Answer();
    }

    // Sends no reply. Errors in the lines that follow are kept in boardError_ and reported once,
    // at DONE.
    void BoardStart() {
        if (!Ready())
            return;
        moves_.clear();
        boardError_.clear();
        inBoard_ = true;
    }

    void BoardLine(const std::string& text) {
        if (Upper(text) == "DONE") {
            inBoard_ = false;
            // After any bad line no stone of the list is kept, so a half-read position is never
            // played. The board size stays.
            if (!boardError_.empty()) {
                Say("ERROR " + boardError_);
                moves_.clear();
                return;
            }
            Answer();
            return;
        }
        const auto v = Numbers(text, 3);
        // The order of the tests matters: v is read only once it is known to hold three numbers.
        if (!v || !OnBoard((*v)[0], (*v)[1]) || (*v)[2] < 1 || (*v)[2] > 2) {
            // Only the first error is kept. Reading goes on to DONE so the remaining lines are not
            // taken for commands.
            if (boardError_.empty())
                boardError_ = "bad BOARD line \"" + text + "\" (x,y,1 own or 2 opponent)";
            return;
        }
        if (Occupied((*v)[0], (*v)[1])) {
            if (boardError_.empty())
                boardError_ = "point " + std::to_string((*v)[0]) + "," + std::to_string((*v)[1]) +
                              " given twice";
            return;
        }
        moves_.push_back({(*v)[0], (*v)[1], (*v)[2] == 1});
    }

    // Removes the stone of either side, not just the latest one. A point off the board needs no
    // check of its own, as no stone is found there.
    void Takeback(const std::string& args) {
        if (!Ready())
            return;
        const auto xy = Numbers(args, 2);
        if (!xy) {
            Say("ERROR TAKEBACK needs x,y");
            return;
        }
        const auto at = std::find_if(moves_.begin(), moves_.end(), [&](const Stone& s) {
            return s.x == (*xy)[0] && s.y == (*xy)[1];
        });
        if (at == moves_.end()) {
            Say("ERROR no stone at " + args);
            return;
        }
        moves_.erase(at);
        Say("OK");
    }

    // Works before START too. A rule that is accepted and a key that is not known both get no
    // reply.
    void Info(const std::string& args) {
        const std::size_t space = args.find(' ');
        const std::string key = Upper(args.substr(0, space));
        const std::string value = space == std::string::npos ? "" : Trim(args.substr(space + 1));
        if (key == "RULE") {
            const auto bits = ToInt(value);
            if (!bits || *bits < 0) {
                Say("ERROR INFO rule needs a number");
                return;
            }
            // True when any bit above the lowest is set: 5 (binary 101) is logged, then played as
            // exactly five because its lowest bit is 1. The note goes to stderr to keep stdout for
            // replies.
            if (*bits & ~1)
                std::fprintf(stderr, "tessaro-gomoku-engine: rule %d: only bit 1 (exactly five) is played\n", *bits);
            rule_ = (*bits & 1) ? GomokuRule::ExactlyFive : GomokuRule::FiveOrMore;
        }
        // Time and memory limits need nothing: every move is bounded by the strength's budget.
    }

    // Plays the engine's move and prints it.
    void Answer() {
        // Example: 3 own and 3 other stones make the engine black; 3 own and 4 other make it
        // white. An empty board, as after BEGIN, gives black.
        int ownCount = 0, otherCount = 0;
        for (const Stone& s : moves_)
            (s.own ? ownCount : otherCount) += 1;
        // Black moved first: the engine is black when it has as many stones as the other side.
        const GoColor me = ownCount == otherCount ? GoColor::BLACK : GoColor::WHITE;
        const GoColor them = me == GoColor::BLACK ? GoColor::WHITE : GoColor::BLACK;
        GomokuMatrix board(size_);
        for (const Stone& s : moves_)
            board.Go(s.x, s.y, s.own ? me : them);
        GomokuPlayer player(strength_, rule_);
        // The seed is the same for every move of a game: with seed_ 1 the first game uses 7919 + 1
        // = 7920 and the second 7921.
        const auto move = player.Choose(board, me, seed_ * 7919u + game_);
        if (!move) {
            Say("ERROR the board is full");
            return;
        }
        // The engine's own move must be recorded too, since the next TURN brings only the
        // opponent's stone and the colour depends on both counts.
        moves_.push_back({move->x, move->y, true});
        Say(std::to_string(move->x) + "," + std::to_string(move->y));
    }

    // Stores whose stone it is, not its colour; Answer derives the colours from the counts.
    struct Stone {
        int x, y;
        bool own;
    };

    Tessaro::GomokuStrength strength_;
    GomokuRule rule_;
    std::uint64_t seed_;
    std::uint64_t game_ = 0;
    // 0 until a START is accepted; Ready tests this.
    int size_ = 0;
    std::vector<Stone> moves_;
    bool inBoard_ = false;
    std::string boardError_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Tessaro::GomokuTableEntry> table = Tessaro::ParseGomokuStrengthTable(kGomokuTableCsv);
    int level = static_cast<int>(table.size());
    GomokuRule rule = GomokuRule::FiveOrMore;
    std::uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        // Each option is checked through argv[i + 1], and ++i consumes the value only after it
        // passes. A missing or bad value therefore falls through to the usage text and status 2.
        if (a == "--level" && more && ToInt(argv[i + 1]) && *ToInt(argv[i + 1]) >= 1 &&
            *ToInt(argv[i + 1]) <= static_cast<int>(table.size())) {
            level = *ToInt(argv[++i]);
        } else if (a == "--rule" && more && Tessaro::ParseGomokuRule(argv[i + 1])) {
            rule = *Tessaro::ParseGomokuRule(argv[++i]);
        } else if (a == "--seed" && more && ToInt(argv[i + 1])) {
            seed = static_cast<std::uint64_t>(*ToInt(argv[++i]));
        } else {
            std::fprintf(stderr,
                         "usage: tessaro-gomoku-engine [--level 1...%zu] "
                         "[--rule five-or-more|exactly-five] [--seed S]\n",
                         table.size());
            return 2;
        }
    }
    // Must come before the table is indexed: with no rows level is 0, and level - 1 would be out
    // of range.
    if (table.empty()) {
        std::fprintf(stderr, "tessaro-gomoku-engine: the built-in opponent table is empty\n");
        return 2;
    }
    Engine engine(table[static_cast<std::size_t>(level - 1)].strength, rule, seed);
    std::string line;
    // The end of input stops the engine just as END does, with status 0.
    while (std::getline(std::cin, line))
        if (!engine.Command(line))
            break;
    return 0;
}
