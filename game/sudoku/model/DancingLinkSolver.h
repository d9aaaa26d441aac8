#pragma once
// Sudoku as an exact-cover problem, searched with dancing links. This solver allocates a new
// node for every header and entry while it builds the structure, and frees them on Reset.

#include <span>
#include <vector>

#include "game/sudoku/model/Node.h"
#include "game/sudoku/model/SudokuSolver.h"

namespace Tessaro {

class DancingLinkSolver : public SudokuSolver {
public:
    static constexpr int ROW = 9;
    static constexpr int COL = 9;
    static constexpr int N = 81;
    static constexpr int NEIGHBOR = 20;
    static constexpr int NUM = 9;
    static constexpr int kMaxNodes = 3241;
    static constexpr int kMaxColumns = 400;
    static constexpr int kRow = 100;
    static constexpr int kCol = 200;
    static constexpr int kBox = 300;

    DancingLinkSolver();
    ~DancingLinkSolver() override;
    DancingLinkSolver(const DancingLinkSolver&) = delete;
    DancingLinkSolver& operator=(const DancingLinkSolver&) = delete;

    bool Solve(std::span<int> data81) override;
    void Destroy() override;

    static int GetRowCol(int row, int val) { return kRow + row * 10 + val; }
    static int GetColCol(int col, int val) { return kCol + col * 10 + val; }
    static int GetBoxCol(int box, int val) { return kBox + box * 10 + val; }

protected:
    // Where nodes come from and go to: the heap. A subclass that takes them from elsewhere
    // calls Destroy() in its own destructor.
    virtual Node* MakeNode() { return new Node(); }
    virtual void FreeNodes(std::vector<Node*>& nodes) {
        for (Node* n : nodes) delete n;
    }

private:
    void InitData(int* inout);
    bool Solve();
    Node* GetMinColumn();
    void Cover(Node* c);
    void Uncover(Node* c);
    Node* NewColumn(int n);
    Node* NewRow(int col);
    void AppendColumn(int n);
    void Reset();

    int* inout_ = nullptr;        // the board being solved, during Solve only
    Node* root_ = nullptr;        // root header, name 0, not in columns_
    std::vector<Node*> columns_;  // headers by column number
    std::vector<Node*> nodes_;    // every node created since the last Reset (owned)
    std::vector<Node*> stack_;    // entries of the rows chosen so far
};

}  // namespace Tessaro
