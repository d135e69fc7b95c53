#pragma once

#include <string>
#include <string_view>

#include "exchange/RecordTable.h"

namespace tessaly {

// Tab-separated UTF-8 text, one line per row, LF line ends. A cell that holds a tab, a line break
// or a double quote is quoted, its quotes doubled.
std::string WriteTextTable(const Table& table);

struct TextTableResult {
    ExchangeProblem Problem;
    Table Rows;
};

// Reads tab-, semicolon- or comma-separated text; the separator is the one the first line with text
// uses (tab before semicolon before comma). Quoted fields may hold separators, doubled quotes and
// line breaks. A UTF-8 byte order mark is skipped; text that is not UTF-8 is read as Windows-1251,
// as older spreadsheet programs save it. Lines end in LF or CR LF.
TextTableResult ParseTextTable(std::string_view bytes);

} // namespace tessaly
