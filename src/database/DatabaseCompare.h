#pragma once

#include <string>
#include <vector>

#include "database/Workspace.h"

namespace tessaly {

// Which parts of a row's record differ between two databases.
enum DifferingField : unsigned {
    DiffersInType = 1u << 0,
    DiffersInCode = 1u << 1,
    DiffersInComment = 1u << 2,
};

struct RowDifference {
    int Row = 0;
    unsigned Fields = 0; // DifferingField bits, never 0
};

// The rows 0..rows-1 (clamped to 0..500) whose records differ, in row order. A row differs in its
// type when the type codes do, in its code when the code areas do and either row holds a type (a
// row of type 0 keeps no key: the grid shows no code and an upload sends zeros), and in its comment
// when the comment characters do; bytes past a comment's length count for nothing.
std::vector<RowDifference> CompareRecords(const SlotRecords& a, const SlotRecords& b, int rows);

// A row as the grid shows it, UTF-8: the type name and code text only for a used type.
struct ShownRow {
    std::string Type;
    std::string Code;
    std::string Comment;
};
ShownRow ShownRowTexts(const KeyRecord& record);

} // namespace tessaly
