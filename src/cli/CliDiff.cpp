#include "cli/CliDiff.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>

#include "cli/CliCommon.h"
#include "database/DatabaseCompare.h"
#include "database/DatabaseFile.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"

namespace tessaly {

namespace {

constexpr std::string_view DiffUsage = "Usage: tessaly-cli diff [--mode 0|1|2] A.db B.db\n";
constexpr int ExitDiffer = 1;
constexpr int ExitTrouble = 2;

// A row's fields as the line prints them.
ShownRow PrintedRow(const KeyRecord& record)
{
    ShownRow shown = ShownRowTexts(record);
    shown.Comment = EscapedField(shown.Comment);
    return shown;
}

void PrintSide(std::ostream& out, int row, char side, const ShownRow& shown)
{
    out << RowNumberText(row) << '\t' << side << '\t' << shown.Type << '\t' << shown.Code << '\t' << shown.Comment
        << '\n';
}

// "code bytes 1-3, 8": the positions, counted from 0, at which `a` and `b` differ; a position only
// one of them has counts as differing.
std::string DifferingBytes(std::string_view what, std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    const std::size_t size = std::max(a.size(), b.size());
    const auto differs = [&](std::size_t i) { return i >= a.size() || i >= b.size() || a[i] != b[i]; };
    std::string ranges;
    int count = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (!differs(i)) {
            continue;
        }
        std::size_t last = i;
        while (last + 1 < size && differs(last + 1)) {
            ++last;
        }
        ranges += (ranges.empty() ? "" : ", ") + std::to_string(i);
        if (last > i) {
            ranges += '-' + std::to_string(last);
        }
        count += static_cast<int>(last - i + 1);
        i = last;
    }
    return std::string(what) + (count == 1 ? " byte " : " bytes ") + ranges;
}

std::span<const std::uint8_t> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What differs in the parts of a row whose printed texts are the same on both sides: bytes the
// grid does not show (a code area beyond the type's bytes, a frame that fails its checks, the code
// of a row without a key type) or types that share a name. Empty when the lines tell it all.
std::string HiddenDifference(const RowDifference& difference, const KeyRecord& a, const KeyRecord& b,
                             const ShownRow& shownA, const ShownRow& shownB)
{
    std::vector<std::string> parts;
    if ((difference.Fields & DiffersInType) != 0 && shownA.Type == shownB.Type) {
        parts.push_back("type code " + std::to_string(a.Type) + " / " + std::to_string(b.Type));
    }
    if ((difference.Fields & DiffersInCode) != 0 && shownA.Code == shownB.Code) {
        parts.push_back(DifferingBytes("code", a.Code, b.Code));
    }
    if ((difference.Fields & DiffersInComment) != 0 && shownA.Comment == shownB.Comment) {
        const std::string commentA = CommentBytes(a);
        const std::string commentB = CommentBytes(b);
        parts.push_back(DifferingBytes("comment", AsBytes(commentA), AsBytes(commentB)));
    }
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : "; ") + part;
    }
    return text;
}

} // namespace

int RunDiff(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() == 2 && args[1] == "--help") {
        out << DiffUsage;
        return ExitSuccess;
    }
    const std::optional<ModeAndPaths> parsed = ParseModeAndPaths(args, 1);
    if (!parsed || parsed->Paths.size() != 2) {
        err << DiffUsage;
        return ExitTrouble;
    }
    const std::vector<std::string>& files = parsed->Paths;

    const int capacity = *CapacityForMode(parsed->Mode);
    FileSlot sides[2];
    for (std::size_t i = 0; i < 2; ++i) {
        if (!LoadCommandDatabase(files[i], sides[i], capacity, err)) {
            return ExitTrouble;
        }
    }
    const std::vector<RowDifference> differences = CompareRecords(sides[0].Records, sides[1].Records, capacity);
    for (const RowDifference& difference : differences) {
        const auto row = static_cast<std::size_t>(difference.Row);
        const KeyRecord& a = sides[0].Records[row];
        const KeyRecord& b = sides[1].Records[row];
        const ShownRow shown[2] = {PrintedRow(a), PrintedRow(b)};
        PrintSide(out, difference.Row, '-', shown[0]);
        PrintSide(out, difference.Row, '+', shown[1]);
        if (const std::string hidden = HiddenDifference(difference, a, b, shown[0], shown[1]); !hidden.empty()) {
            out << RowNumberText(difference.Row) << "\t!\t" << hidden << '\n';
        }
    }
    out.flush();
    if (!out) {
        return ExitTrouble;
    }
    return differences.empty() ? ExitSuccess : ExitDiffer;
}

} // namespace tessaly
