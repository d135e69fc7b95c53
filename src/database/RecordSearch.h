#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "keys/KeyRecord.h"

namespace tessaly {

// A search over comments and key codes: the text in the comments' code page, ready for both
// comparisons. Comments compare with or without case; key codes always without.
struct RecordQuery {
    bool Comments = false;
    bool Codes = false;
    // Key type names, compared without case as the codes are.
    bool Types = false;
    bool CaseSensitive = false;
    std::string Exact;
    std::string Lower;
};

// Nothing for text that holds a character the code page lacks: such text is in no comment and in no
// code text.
std::optional<RecordQuery> MakeRecordQuery(std::u16string_view text, bool comments, bool codes, bool caseSensitive);

bool RecordMatches(const KeyRecord& record, const RecordQuery& query);

// The grid's filter: comments, key types and key codes, all without regard to case.
std::optional<RecordQuery> MakeFilterQuery(std::u16string_view text);

} // namespace tessaly
