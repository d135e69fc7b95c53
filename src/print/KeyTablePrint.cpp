#include "print/KeyTablePrint.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <array>

#include "keys/Cp1251.h"
#include "keys/KeyCodes.h"

namespace tessaly {

namespace {

constexpr double MarginMillimetres = 15.0;
// The PDF's resolution: fine enough that text placed in whole units keeps its look.
constexpr int PdfResolution = 1200;

QString RowNumber(int row)
{
    return QStringLiteral("%1").arg(row, 3, 10, QLatin1Char('0'));
}

QString CommentOf(const KeyRecord& record)
{
    const std::size_t length = std::min<std::size_t>(record.CommentLength, CommentCapacity);
    QString text(static_cast<qsizetype>(length), QChar());
    for (std::size_t i = 0; i < length; ++i) {
        text[static_cast<qsizetype>(i)] = QChar(Cp1251ToUnicode(record.CommentChars[i]));
    }
    return text;
}

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Where everything on a page goes, in the device's units.
struct PageLayout {
    int Width = 0;
    int Height = 0;
    int Line = 0;      // the height of one table row
    int Padding = 0;   // between a cell's edge and its text
    int TableTop = 0;  // below the page header and the column headers
    int FooterTop = 0; // the page number's line
    int RowsPerPage = 1;
    std::array<int, 4> Columns{}; // left edges of row, type, code, comment
    // Every row's text of the column fits it: its cells need no measuring.
    std::array<bool, 4> Fits{};
};

// The width a cell's text has in the column.
int Room(const PageLayout& layout, std::size_t column)
{
    const int right = column + 1 < layout.Columns.size() ? layout.Columns[column + 1] : layout.Width;
    return std::max(0, right - layout.Columns[column] - 2 * layout.Padding);
}

PageLayout LayOut(QPaintDevice& device, const PrintJob& job)
{
    PageLayout layout;
    layout.Width = device.width();
    layout.Height = device.height();
    const QFont plain(job.Font, &device);
    QFont bold(plain);
    bold.setBold(true);
    const QFontMetrics text(plain, &device);
    const QFontMetrics heading(bold, &device);
    layout.Line = std::max(text.lineSpacing(), heading.lineSpacing()) * 5 / 4;
    layout.Padding = std::max(1, text.averageCharWidth() / 2);
    // The title line, a gap, the column headers and the rule under them.
    layout.TableTop = layout.Line * 3;
    layout.FooterTop = layout.Height - layout.Line;
    layout.RowsPerPage = std::max(1, (layout.FooterTop - layout.Line / 2 - layout.TableTop) / layout.Line);

    // The widest text of each column, the rows' and the header's.
    std::array<int, 4> widest{text.horizontalAdvance(QStringLiteral("000")), 0, 0, 0};
    for (const PrintedRow& row : job.Rows) {
        widest[1] = std::max(widest[1], text.horizontalAdvance(row.Type));
        widest[2] = std::max(widest[2], text.horizontalAdvance(row.Code));
        widest[3] = std::max(widest[3], text.horizontalAdvance(row.Comment));
    }
    int rowWidth = std::max(widest[0], heading.horizontalAdvance(job.Texts.Row));
    int typeWidth = std::max(widest[1], heading.horizontalAdvance(job.Texts.KeyType));
    int commentWidth = std::max(widest[3], heading.horizontalAdvance(job.Texts.Comment));
    // Both sides' padding, and some room between a text and the next column.
    const int gap = 4 * layout.Padding;
    rowWidth += gap;
    typeWidth += gap;
    commentWidth += gap;
    // The code takes what is left, and at least a third of the width: a long code is elided rather
    // than the comments.
    const int fixed = rowWidth + typeWidth + commentWidth;
    const int roomForFixed = layout.Width - layout.Width / 3;
    if (fixed > roomForFixed) {
        typeWidth = typeWidth * roomForFixed / fixed;
        commentWidth = commentWidth * roomForFixed / fixed;
    }
    layout.Columns = {0, rowWidth, rowWidth + typeWidth, layout.Width - commentWidth};
    for (std::size_t column = 0; column < widest.size(); ++column) {
        layout.Fits[column] = widest[column] <= Room(layout, column);
    }
    return layout;
}

void DrawRow(QPainter& painter, const PageLayout& layout, int top, const std::array<QString, 4>& cells, bool measure)
{
    const QFontMetrics metrics = painter.fontMetrics();
    // Each text on its baseline, centred in the row.
    const int baseline = top + (layout.Line + metrics.ascent() - metrics.descent()) / 2;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        const QString& text = cells[column];
        if (text.isEmpty()) {
            continue;
        }
        const int room = Room(layout, column);
        const bool elide = (measure || !layout.Fits[column]) && metrics.horizontalAdvance(text) > room;
        painter.drawText(QPoint(layout.Columns[column] + layout.Padding, baseline),
                         elide ? metrics.elidedText(text, Qt::ElideRight, room) : text);
    }
}

void DrawPage(QPainter& painter, const PageLayout& layout, const PrintJob& job, int page, int pages)
{
    QFont plain(job.Font, painter.device());
    QFont bold(plain);
    bold.setBold(true);
    const int rule = std::max(1, layout.Line / 20);

    const QRect titleLine(0, 0, layout.Width, layout.Line);
    painter.setFont(plain);
    const int dateWidth = painter.fontMetrics().horizontalAdvance(job.Printed) + layout.Padding;
    painter.drawText(titleLine, Qt::AlignRight | Qt::AlignVCenter, job.Printed);
    painter.setFont(bold);
    const QRect titleRoom(0, 0, std::max(0, layout.Width - dateWidth - layout.Padding * 4), layout.Line);
    painter.drawText(titleRoom, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(job.Title, Qt::ElideMiddle, titleRoom.width()));

    const int headerTop = layout.TableTop - layout.Line - layout.Line / 4;
    DrawRow(painter, layout, headerTop, {job.Texts.Row, job.Texts.KeyType, job.Texts.KeyCode, job.Texts.Comment}, true);
    painter.fillRect(QRect(0, layout.TableTop - rule - layout.Line / 8, layout.Width, rule), Qt::black);

    painter.setFont(plain);
    const std::size_t first = static_cast<std::size_t>(page) * static_cast<std::size_t>(layout.RowsPerPage);
    const std::size_t last = std::min(job.Rows.size(), first + static_cast<std::size_t>(layout.RowsPerPage));
    for (std::size_t i = first; i < last; ++i) {
        const int top = layout.TableTop + static_cast<int>(i - first) * layout.Line;
        // Every other row shaded, so that a row can be followed across the page.
        if ((i - first) % 2 == 1) {
            painter.fillRect(QRect(0, top, layout.Width, layout.Line), QColor(0xee, 0xee, 0xee));
        }
        const PrintedRow& row = job.Rows[i];
        DrawRow(painter, layout, top, {row.Row, row.Type, row.Code, row.Comment}, false);
    }

    painter.fillRect(QRect(0, layout.FooterTop - rule, layout.Width, rule), Qt::black);
    painter.drawText(QRect(0, layout.FooterTop, layout.Width, layout.Line), Qt::AlignHCenter | Qt::AlignBottom,
                     job.Texts.Page.arg(page + 1).arg(pages));
}

int PagesFor(const PageLayout& layout, const PrintJob& job)
{
    const auto rows = static_cast<int>(job.Rows.size());
    return std::max(1, (rows + layout.RowsPerPage - 1) / layout.RowsPerPage);
}

} // namespace

std::vector<PrintedRow> PrintedRows(std::span<const KeyRecord> records, int firstRow)
{
    std::vector<PrintedRow> rows;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const KeyRecord& record = records[i];
        const bool used = IsUsedType(record.Type);
        QString comment = CommentOf(record);
        if (!used && comment.trimmed().isEmpty()) {
            continue;
        }
        PrintedRow row;
        row.Row = RowNumber(firstRow + static_cast<int>(i));
        if (used) {
            row.Type = FromUtf8(KeyTypeName(record.Type));
            row.Code = FromUtf8(KeyCodeText(record.Type, record.Code)).trimmed();
        }
        row.Comment = std::move(comment);
        rows.push_back(std::move(row));
    }
    return rows;
}

PrintTexts EnglishPrintTexts()
{
    return {QString::fromUtf8(PrintTableText::Row.Source), QString::fromUtf8(PrintTableText::KeyType.Source),
            QString::fromUtf8(PrintTableText::KeyCode.Source), QString::fromUtf8(PrintTableText::Comment.Source),
            QString::fromUtf8(PrintTableText::Page.Source)};
}

QPageSize::PageSizeId PaperSizeFor(const QLocale& locale)
{
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

void SetUpPage(QPagedPaintDevice& device, QPageSize::PageSizeId paper)
{
    device.setPageLayout(
        QPageLayout(QPageSize(paper), QPageLayout::Portrait,
                    QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
                    QPageLayout::Millimeter));
}

int PageCount(QPagedPaintDevice& device, const PrintJob& job)
{
    return PagesFor(LayOut(device, job), job);
}

bool PaintKeyTable(QPagedPaintDevice& device, const PrintJob& job, int* pages)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const PageLayout layout = LayOut(device, job);
    const int count = PagesFor(layout, job);
    for (int page = 0; page < count; ++page) {
        if (page > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        DrawPage(painter, layout, job, page, count);
    }
    if (pages != nullptr) {
        *pages = count;
    }
    return painter.end();
}

QByteArray KeyTablePdf(const PrintJob& job, QPageSize::PageSizeId paper)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly)) {
            return {};
        }
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfResolution);
        writer.setTitle(job.Title);
        writer.setCreator(QStringLiteral("Tessaly"));
        SetUpPage(writer, paper);
        if (!PaintKeyTable(writer, job)) {
            return {};
        }
    }
    return bytes;
}

} // namespace tessaly
