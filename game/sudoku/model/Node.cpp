/*
 * Splices nodes into circular lists; a new node links to itself, so inserting needs no empty-list
 * case.
 */
#include "game/sudoku/model/Node.h"

namespace Tessaro {

void Node::InitColumn(int n) {
    left = right = up = down = col = this;
    name = n;
    size = 0;
}

void Node::InitRow(int nCol, Node* nodeCol) {
    left = right = up = down = this;
    col = nodeCol;
    name = nCol;
    size = 0;
    nodeCol->PutUp(this);
}

void Node::PutUp(Node* other) {
    other->down = this;
    other->up = up;
    up->down = other;
    up = other;
    // Counting here and setting col suit a header, which is how InitRow calls it.
    ++size;
    other->col = this;
}

void Node::PutLeft(Node* other) {
    other->right = this;
    other->left = left;
    left->right = other;
    left = other;
}

void Node::Reset() {
    left = right = up = down = col = nullptr;
    name = 0;
    size = 0;
}

}  // namespace Tessaro
