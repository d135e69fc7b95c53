#include "database/DatabaseCompare.h"

#include <algorithm>

#include "keys/Cp1251.h"
#include "keys/KeyCodes.h"

namespace tessaly {

std::vector<RowDifference> CompareRecords(const SlotRecords& a, const SlotRecords& b, int rows)
{
    std::vector<RowDifference> differences;
    const int count = std::clamp(rows, 0, MaxRecords);
    for (int row = 0; row < count; ++row) {
        const KeyRecord& left = a[static_cast<std::size_t>(row)];
        const KeyRecord& right = b[static_cast<std::size_t>(row)];
        unsigned fields = 0;
        if (left.Type != right.Type) {
            fields |= DiffersInType;
        }
        if ((left.Type != 0 || right.Type != 0) && left.Code != right.Code) {
            fields |= DiffersInCode;
        }
        if (CommentBytes(left) != CommentBytes(right)) {
            fields |= DiffersInComment;
        }
        if (fields != 0) {
            differences.push_back({row, fields});
        }
    }
    return differences;
}

ShownRow ShownRowTexts(const KeyRecord& record)
{
    ShownRow shown;
    if (IsUsedType(record.Type)) {
        shown.Type = std::string(KeyTypeName(record.Type));
        shown.Code = KeyCodeText(record.Type, record.Code);
    }
    shown.Comment = DecodeCp1251ToUtf8(CommentBytes(record));
    return shown;
}

} // namespace tessaly
