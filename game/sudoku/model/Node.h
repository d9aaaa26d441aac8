#pragma once
// One element of the dancing-links structure: a column header or a matrix entry. Links are
// circular; a header's `col` points to itself.

namespace Tessaro {

class Node {
public:
    Node* left = nullptr;
    Node* right = nullptr;
    Node* up = nullptr;
    Node* down = nullptr;
    Node* col = nullptr;
    int name = 0;  // number of the column, for headers and entries alike
    int size = 0;  // for a header: entries currently linked in its column

    Node() = default;
    // A header named `n`.
    explicit Node(int n) { InitColumn(n); }
    // An entry of column `nodeCol` (named `nCol`), put at the bottom of that column.
    Node(int nCol, Node* nodeCol) { InitRow(nCol, nodeCol); }

    void InitColumn(int n);
    void InitRow(int nCol, Node* nodeCol);
    // Inserts `other` directly above this node (at the bottom when this is a header).
    void PutUp(Node* other);
    // Inserts `other` directly to the left of this node (at the end of a row it starts).
    void PutLeft(Node* other);
    void Reset();
};

}  // namespace Tessaro
