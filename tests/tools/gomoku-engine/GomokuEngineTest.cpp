// The Gomocup engine driven through its standard input and output, as a tournament manager
// drives it.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/gomoku/model/GomokuMatrix.h"
#include "game/gomoku/model/GomokuPlayer.h"

namespace {

using Tessaro::GoColor;
using Tessaro::GomokuMatrix;

class Engine {
public:
    explicit Engine(std::vector<std::string> args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            std::vector<char*> argv;
            std::string path = GOMOKU_ENGINE;
            argv.push_back(path.data());
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(path.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~Engine() {
        if (to_)
            std::fclose(to_);
        if (from_)
            std::fclose(from_);
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return to_ && from_ && pid_ > 0; }
    void Send(const std::string& line) {
        std::fputs((line + "\n").c_str(), to_);
        std::fflush(to_);
    }
    std::string Line() {
        char buf[512];
        if (!std::fgets(buf, sizeof buf, from_))
            return "<closed>";
        std::string s(buf);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        return s;
    }
    std::string Ask(const std::string& line) {
        Send(line);
        return Line();
    }
    // Sends END and answers the exit status.
    int End() {
        Send("END");
        int status = -1;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

bool ParseMove(const std::string& s, int& x, int& y) {
    return std::sscanf(s.c_str(), "%d,%d", &x, &y) == 2;
}

// The engine (the strongest level, black) against the weakest table player run by the test:
// every answer is a free point, and the game ends with a five.
TEST(GomokuEngineTest, PlaysAWholeGameAgainstAManager) {
    Engine engine({"--level", "9"});
    ASSERT_TRUE(engine.Started());
    ASSERT_EQ(engine.Ask("START 15"), "OK");
    engine.Send("INFO timeout_turn 1000");  // no answer
    EXPECT_NE(engine.Ask("ABOUT").find("name=\"Tessaro\""), std::string::npos);
    GomokuMatrix board(15);
    Tessaro::GomokuPlayer manager(Tessaro::GomokuStrength::FromSkill(0), Tessaro::GomokuRule::FiveOrMore);
    std::string reply = engine.Ask("BEGIN");
    GoColor winner = GoColor::NONE;
    for (int turn = 0; turn < 120 && winner == GoColor::NONE; ++turn) {
        int x = -1, y = -1;
        ASSERT_TRUE(ParseMove(reply, x, y)) << reply;
        ASSERT_TRUE(board.Go(x, y, GoColor::BLACK)) << "engine played a taken or off-board point " << reply;
        if (board.CheckWin(GoColor::BLACK)) {
            winner = GoColor::BLACK;
            break;
        }
        const auto answer = manager.Choose(board, GoColor::WHITE, 5);
        ASSERT_TRUE(answer.has_value());
        ASSERT_TRUE(board.Go(answer->x, answer->y, GoColor::WHITE));
        if (board.CheckWin(GoColor::WHITE))
            winner = GoColor::WHITE;
        else
            reply = engine.Ask("TURN " + std::to_string(answer->x) + "," + std::to_string(answer->y));
    }
    EXPECT_EQ(winner, GoColor::BLACK);
    // A new game on the same process, then a clean exit.
    EXPECT_EQ(engine.Ask("RESTART"), "OK");
    int x = -1, y = -1;
    EXPECT_TRUE(ParseMove(engine.Ask("TURN 7,7"), x, y));
    EXPECT_FALSE(x == 7 && y == 7);
    EXPECT_EQ(engine.End(), 0);
}

// Every bad line gets one ERROR (or UNKNOWN) line, and the engine keeps answering.
TEST(GomokuEngineTest, BadInputIsAnsweredAndTheEngineReadsOn) {
    Engine engine({});
    ASSERT_TRUE(engine.Started());
    struct Case {
        std::vector<std::string> lines;
        std::string answerStart;
    };
    const std::vector<Case> cases = {
        {{"TURN 3,3"}, "ERROR"},  // before START
        {{"START 99"}, "ERROR"},
        {{"START x"}, "ERROR"},
        {{"RECTSTART 15,20"}, "ERROR"},
        {{"START 15"}, "OK"},
        {{"TURN 1"}, "ERROR"},
        {{"TURN -1,4"}, "ERROR"},
        {{"TURN 15,0"}, "ERROR"},
        {{"TURN a,b"}, "ERROR"},
        {{"TAKEBACK 0,0"}, "ERROR"},
        {{"BOARD", "7,7,2", "7,7,1", "DONE"}, "ERROR"},  // a point given twice
        {{"BOARD", "7,7,2", "8,8,5", "DONE"}, "ERROR"},
        {{"BOARD", "garbage", "DONE"}, "ERROR"},
        {{"FLY 1,2"}, "UNKNOWN"},
        {{"INFO rule x"}, "ERROR"},
        {{"TURN 7,7"}, ""},  // a move: the engine still plays
        {{"TURN 7,7"}, "ERROR"},  // taken
        {{"BEGIN"}, "ERROR"},  // not an empty board
        {{"TAKEBACK 7,7"}, "OK"},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i + 1 < c.lines.size(); ++i)
            engine.Send(c.lines[i]);
        const std::string answer = engine.Ask(c.lines.back());
        if (c.answerStart.empty()) {
            int x, y;
            EXPECT_TRUE(ParseMove(answer, x, y)) << c.lines.back() << " -> " << answer;
        } else {
            EXPECT_EQ(answer.rfind(c.answerStart, 0), 0u) << c.lines.front() << " -> " << answer;
        }
    }
    EXPECT_EQ(engine.End(), 0);
}

// Own stones X X X X . X on the top row and the opponent's four on row 5: the gap makes six,
// which wins only under five-or-more; under exactly-five the engine must block the four.
TEST(GomokuEngineTest, PlaysByTheRuleInForce) {
    struct Case {
        std::vector<std::string> args;
        std::string info;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{}, "", "4,0"},
        {{"--rule", "exactly-five"}, "", "4,5"},
        {{}, "INFO rule 1", "4,5"},
        {{"--rule", "exactly-five"}, "INFO rule 0", "4,0"},
    };
    for (const Case& c : cases) {
        Engine engine(c.args);
        ASSERT_TRUE(engine.Started());
        ASSERT_EQ(engine.Ask("START 15"), "OK");
        if (!c.info.empty())
            engine.Send(c.info);
        for (const char* line : {"BOARD", "0,0,1", "1,0,1", "2,0,1", "3,0,1", "5,0,1", "0,5,2",
                                 "1,5,2", "2,5,2", "3,5,2", "10,10,2"})
            engine.Send(line);
        EXPECT_EQ(engine.Ask("DONE"), c.expected) << c.info;
        EXPECT_EQ(engine.End(), 0);
    }
}

}  // namespace
