#include "exchange/TextTable.h"

#include <algorithm>
#include <optional>

#include "keys/Cp1251.h"

namespace tessaly {

namespace {

bool NeedsQuotes(std::string_view cell)
{
    return std::any_of(cell.begin(), cell.end(),
                       [](char ch) { return ch == '\t' || ch == '\r' || ch == '\n' || ch == '"'; });
}

void AppendCell(std::string& text, std::string_view cell)
{
    if (!NeedsQuotes(cell)) {
        text += cell;
        return;
    }
    text += '"';
    for (const char ch : cell) {
        if (ch == '"') {
            text += '"';
        }
        text += ch;
    }
    text += '"';
}

char ChooseSeparator(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        if (line.find_first_not_of(" \t\r") != std::string_view::npos) {
            for (const char candidate : {'\t', ';', ','}) {
                if (line.find(candidate) != std::string_view::npos) {
                    return candidate;
                }
            }
            return '\t';
        }
        start = end + 1;
    }
    return '\t';
}

} // namespace

std::string WriteTextTable(const Table& table)
{
    std::string text;
    for (const TableRow& row : table) {
        for (std::size_t i = 0; i < row.Cells.size(); ++i) {
            if (i > 0) {
                text += '\t';
            }
            AppendCell(text, EscapeCellText(row.Cells[i]));
        }
        text += '\n';
    }
    return text;
}

TextTableResult ParseTextTable(std::string_view bytes)
{
    TextTableResult result;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    std::string decoded;
    if (!IsUtf8(bytes)) {
        decoded = DecodeCp1251ToUtf8(bytes);
        bytes = decoded;
    }
    const char separator = ChooseSeparator(bytes);

    int line = 1;
    TableRow row;
    row.Line = line;
    std::string cell;
    std::size_t i = 0;
    const auto endCell = [&] {
        row.Cells.push_back(std::move(cell));
        cell.clear();
    };
    const auto endRow = [&] {
        endCell();
        result.Rows.push_back(std::move(row));
        row = TableRow{};
        row.Line = line;
    };
    while (i < bytes.size()) {
        const char ch = bytes[i];
        if (ch == '"' && cell.empty()) {
            // A quoted field, up to the quote that is not doubled.
            const int quoteLine = line;
            ++i;
            bool closed = false;
            while (i < bytes.size()) {
                if (bytes[i] == '"') {
                    if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (bytes[i] == '\n') {
                    ++line;
                }
                cell += bytes[i++];
            }
            if (!closed) {
                result.Problem = {ExchangeError::UnclosedQuote, quoteLine};
                result.Rows.clear();
                return result;
            }
            // Whatever follows the closing quote up to the separator belongs to the cell.
            continue;
        }
        if (ch == separator) {
            endCell();
            ++i;
            continue;
        }
        if (ch == '\n' || (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) {
            i += ch == '\r' ? 2 : 1;
            ++line;
            endRow();
            continue;
        }
        // A run of plain characters at once.
        std::size_t end = i + 1;
        while (end < bytes.size() && bytes[end] != separator && bytes[end] != '\n' && bytes[end] != '\r') {
            ++end;
        }
        cell.append(bytes.substr(i, end - i));
        i = end;
    }
    if (!cell.empty() || !row.Cells.empty()) {
        endRow();
    }
    for (TableRow& parsed : result.Rows) {
        for (std::string& text : parsed.Cells) {
            text = UnescapeCellText(text);
        }
    }
    return result;
}

} // namespace tessaly
