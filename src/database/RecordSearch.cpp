#include "database/RecordSearch.h"

#include <algorithm>
#include <array>

#include "keys/Cp1251.h"
#include "keys/KeyCodes.h"

namespace tessaly {

namespace {

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

} // namespace

std::optional<RecordQuery> MakeRecordQuery(std::u16string_view text, bool comments, bool codes, bool caseSensitive)
{
    const std::optional<std::string> encoded = EncodeCp1251(text);
    if (!encoded) {
        return std::nullopt;
    }
    RecordQuery query;
    query.Comments = comments;
    query.Codes = codes;
    query.CaseSensitive = caseSensitive;
    query.Exact = *encoded;
    query.Lower = Cp1251Lowercase(*encoded);
    return query;
}

bool RecordMatches(const KeyRecord& record, const RecordQuery& query)
{
    if (query.Comments) {
        const std::size_t length = std::min<std::size_t>(record.CommentLength, CommentCapacity);
        std::array<char, CommentCapacity> comment{};
        for (std::size_t i = 0; i < length; ++i) {
            const std::uint8_t byte = record.CommentChars[i];
            comment[i] = static_cast<char>(query.CaseSensitive ? byte : Cp1251ToLower(byte));
        }
        if (Contains(std::string_view(comment.data(), length), query.CaseSensitive ? query.Exact : query.Lower)) {
            return true;
        }
    }
    if (!IsUsedType(record.Type)) {
        return false;
    }
    if (query.Types && Contains(Cp1251Lowercase(std::string(KeyTypeName(record.Type))), query.Lower)) {
        return true;
    }
    return query.Codes && Contains(Cp1251Lowercase(KeyCodeText(record.Type, record.Code)), query.Lower);
}

std::optional<RecordQuery> MakeFilterQuery(std::u16string_view text)
{
    std::optional<RecordQuery> query = MakeRecordQuery(text, true, true, false);
    if (query) {
        query->Types = true;
    }
    return query;
}

} // namespace tessaly
