/*
 * Fills in a sudoku by choosing candidate rows until every open constraint is covered exactly
 * once. Solve(data81) builds headers and entries for what the givens leave open, runs the
 * recursive Solve() and then releases all nodes through Reset(). The search covers columns on the
 * way down and uncovers them in exact reverse order on the way back, so each level finds the links
 * as it left them. The board is written only once a full cover is found.
 */
#include "game/sudoku/model/DancingLinkSolver.h"

#include <array>

#include "engine/core/Log.h"

namespace Tessaro {

DancingLinkSolver::DancingLinkSolver() : columns_(kMaxColumns, nullptr) {}

DancingLinkSolver::~DancingLinkSolver() {
    Destroy();
}

bool DancingLinkSolver::Solve(std::span<int> data81) {
    if (!CanHaveCompletion(data81))
        return false;
    // Destroy() empties the table, so it is rebuilt here and the solver can be used again.
    if (columns_.size() != kMaxColumns)
        columns_.assign(kMaxColumns, nullptr);
    InitData(data81.data());
    bool solved = Solve();
    Reset();
    return solved;
}

void DancingLinkSolver::Destroy() {
    Reset();
    nodes_.clear();
    nodes_.shrink_to_fit();
    stack_.clear();
    stack_.shrink_to_fit();
    columns_.clear();
    columns_.shrink_to_fit();
}

Node* DancingLinkSolver::NewColumn(int n) {
    Node* node = MakeNode();
    node->InitColumn(n);
    nodes_.push_back(node);
    return node;
}

Node* DancingLinkSolver::NewRow(int col) {
    Node* header = columns_[col];
    Node* node = MakeNode();
    node->InitRow(col, header);
    nodes_.push_back(node);
    return node;
}

void DancingLinkSolver::AppendColumn(int n) {
    Node* c = NewColumn(n);
    root_->PutLeft(c);
    columns_[n] = c;
}

void DancingLinkSolver::InitData(int* inout) {
    inout_ = inout;
    root_ = NewColumn(0);

    std::array<std::array<bool, 10>, 9> rows{}, cols{}, boxes{};
    for (int i = 0; i < N; ++i) {
        int v = inout[i];
        if (v >= 1 && v <= 9) {
            rows[i / 9][v] = true;
            cols[i % 9][v] = true;
            boxes[3 * (i / 27) + (i % 9) / 3][v] = true;
        }
    }
    for (int i = 0; i < N; ++i)
        if (inout[i] == 0)
            AppendColumn(i);
    // Constraints the givens already meet get no header, since a header without entries would make
    // the search fail.
    for (int k = 0; k < 9; ++k) {
        for (int v = 1; v <= 9; ++v) {
            if (!rows[k][v])
                AppendColumn(GetRowCol(k, v));
            if (!cols[k][v])
                AppendColumn(GetColCol(k, v));
            if (!boxes[k][v])
                AppendColumn(GetBoxCol(k, v));
        }
    }
    // Headers must exist before this step, because NewRow links into them; the candidate test
    // skips each number whose header was left out. Cell 50 has r = 5, c = 5 and b = 3 * 1 + 1 = 4.
    for (int i = 0; i < N; ++i) {
        if (inout[i] != 0)
            continue;
        int r = i / 9, c = i % 9, b = 3 * (i / 27) + c / 3;
        for (int v = 1; v <= 9; ++v) {
            if (rows[r][v] || cols[c][v] || boxes[b][v])
                continue;
            Node* cell = NewRow(i);
            cell->PutLeft(NewRow(GetRowCol(r, v)));
            cell->PutLeft(NewRow(GetColCol(c, v)));
            cell->PutLeft(NewRow(GetBoxCol(b, v)));
        }
    }
}

Node* DancingLinkSolver::GetMinColumn() {
    Node* best = root_->right;
    if (best->size <= 1)
        return best;
    for (Node* c = best->right; c != root_; c = c->right) {
        if (c->size < best->size) {
            best = c;
            if (best->size <= 1)
                break;
        }
    }
    return best;
}

void DancingLinkSolver::Cover(Node* c) {
    c->right->left = c->left;
    c->left->right = c->right;
    // Entries taken out keep their own up and down links, which is what lets Uncover put them
    // back.
    for (Node* i = c->down; i != c; i = i->down) {
        for (Node* j = i->right; j != i; j = j->right) {
            j->down->up = j->up;
            j->up->down = j->down;
            --j->col->size;
        }
    }
}

void DancingLinkSolver::Uncover(Node* c) {
    for (Node* i = c->up; i != c; i = i->up) {
        for (Node* j = i->left; j != i; j = j->left) {
            ++j->col->size;
            j->down->up = j;
            j->up->down = j;
        }
    }
    c->right->left = c;
    c->left->right = c;
}

bool DancingLinkSolver::Solve() {
    if (root_->left == root_) {
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
            int index = -1, value = 0;
            Node* n = *it;
            // The stacked entry may be any of the row's four, so walk the ring until both parts
            // are known. Names below kRow are cell indices, and the others end in the value: row 4
            // with value 7 is 147, and 147 % 10 = 7.
            do {
                if (n->name < kRow)
                    index = n->name;
                else
                    value = n->name % 10;
                n = n->right;
            } while (index < 0 || value == 0);
            inout_[index] = value;
        }
        return true;
    }
    Node* c = GetMinColumn();
    Cover(c);
    // An empty column skips this loop, so the branch fails at once.
    for (Node* r = c->down; r != c; r = r->down) {
        stack_.push_back(r);
        for (Node* j = r->right; j != r; j = j->right)
            Cover(j->col);
        if (Solve())
            return true;
        stack_.pop_back();
        for (Node* j = r->left; j != r; j = j->left)
            Uncover(j->col);
    }
    Uncover(c);
    return false;
}

void DancingLinkSolver::Reset() {
    root_ = nullptr;
    for (Node*& c : columns_)
        c = nullptr;
    // Nodes are cleared before FreeNodes, which a subclass may override to keep them.
    for (Node* n : nodes_) n->Reset();
    FreeNodes(nodes_);
    nodes_.clear();
    stack_.clear();
    inout_ = nullptr;
}

}  // namespace Tessaro
