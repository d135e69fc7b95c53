#pragma once

#include <QByteArray>
#include <QFont>
#include <QLocale>
#include <QPageSize>
#include <QString>

#include <span>
#include <vector>

#include "keys/KeyRecord.h"
#include "keys/Text.h"

class QPagedPaintDevice;

namespace tessaly {

// A database's rows on paper: one table of row, key type, key code and comment, with the file's
// name, the date and the page number on every page. The editor prints and previews it through
// Qt Print Support and writes it as a PDF; tessaly-cli-pdf writes the same PDF offscreen.

// One printed row, as the grid shows it.
struct PrintedRow {
    QString Row;
    QString Type;
    QString Code;
    QString Comment;
};

// The rows that hold a key or a comment, numbered from `firstRow` as the grid numbers them.
std::vector<PrintedRow> PrintedRows(std::span<const KeyRecord> records, int firstRow = 0);

namespace PrintTableText {
inline constexpr SourceText Row = TESSALY_TEXT("PrintTable", "Row");
inline constexpr SourceText KeyType = TESSALY_TEXT("PrintTable", "Key type");
inline constexpr SourceText KeyCode = TESSALY_TEXT("PrintTable", "Key code");
inline constexpr SourceText Comment = TESSALY_TEXT("PrintTable", "Comment");
inline constexpr SourceText Page = TESSALY_TEXT("PrintTable", "Page %1 of %2");
} // namespace PrintTableText

// The words on the pages, in the language they are printed in.
struct PrintTexts {
    QString Row;
    QString KeyType;
    QString KeyCode;
    QString Comment;
    QString Page; // %1 the page, %2 the page count
};
PrintTexts EnglishPrintTexts();

struct PrintJob {
    QString Title;   // the file's name, at the top of every page
    QString Printed; // the date and time, at the top right
    QFont Font;      // the table's font; the title and the column headers are its bold
    PrintTexts Texts;
    std::vector<PrintedRow> Rows;
};

// A4, or Letter where the locale measures in US units.
QPageSize::PageSizeId PaperSizeFor(const QLocale& locale);

// Puts the paper size and the page margins on a printer or a PDF writer before it is painted.
void SetUpPage(QPagedPaintDevice& device, QPageSize::PageSizeId paper);

// How many pages the job takes on the device as it is set up: at least one, which an empty table
// fills with its header.
int PageCount(QPagedPaintDevice& device, const PrintJob& job);

// Paints every page of the job; false when the device cannot be painted on (a printer that cannot
// be opened, say). Returns the page count through `pages` when given.
bool PaintKeyTable(QPagedPaintDevice& device, const PrintJob& job, int* pages = nullptr);

// The job as the bytes of a PDF document on `paper`; empty when it could not be made.
QByteArray KeyTablePdf(const PrintJob& job, QPageSize::PageSizeId paper);

} // namespace tessaly
