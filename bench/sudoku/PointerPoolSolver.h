#pragma once
// The benchmark's reference: DancingLinkSolver's search, unchanged, on pointer-linked nodes
// taken from a pool made once instead of the heap. It is the plain way to write the pooled
// solver, so it shows what the index layout of DancingLinkOptimizedSolver gains.

#include <vector>

#include "game/sudoku/model/DancingLinkSolver.h"

namespace bench {

class PointerPoolSolver : public Tessaro::DancingLinkSolver {
public:
    PointerPoolSolver() : pool_(kMaxNodes) {}
    ~PointerPoolSolver() override { Destroy(); }

protected:
    Tessaro::Node* MakeNode() override { return &pool_[used_++]; }
    void FreeNodes(std::vector<Tessaro::Node*>&) override { used_ = 0; }

private:
    std::vector<Tessaro::Node> pool_;
    int used_ = 0;
};

}  // namespace bench
