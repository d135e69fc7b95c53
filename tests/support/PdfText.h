#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/RunProgram.h"

namespace tessaly::test {

// What poppler's tools (Debian: poppler-utils) read from a PDF: its page count, and the text of
// one page (0: all of them) laid out as on paper.
inline int PdfPageCount(const std::string& pdf)
{
    const ProgramRun run = RunProgram("pdfinfo '" + pdf + "' 2>&1");
    std::smatch pages;
    if (run.Status != 0 || !std::regex_search(run.Output, pages, std::regex("Pages:\\s+(\\d+)"))) {
        ADD_FAILURE() << "pdfinfo (poppler-utils) cannot read " << pdf << ": " << run.Output;
        return -1;
    }
    return std::stoi(pages[1]);
}

inline std::string PdfText(const std::string& pdf, int page = 0)
{
    const std::string range = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    const ProgramRun run = RunProgram("pdftotext -layout -enc UTF-8" + range + " '" + pdf + "' - 2>&1");
    if (run.Status != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils) cannot read " << pdf << ": " << run.Output;
    }
    return run.Output;
}

// The row numbers at the start of the page's lines, in their order.
inline std::vector<int> PdfRowNumbers(const std::string& text)
{
    std::vector<int> rows;
    const std::regex line("(^|\\n)\\s*(\\d{3})\\s");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
        rows.push_back(std::stoi((*it)[2]));
    }
    return rows;
}

} // namespace tessaly::test
