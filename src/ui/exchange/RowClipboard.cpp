#include "ui/exchange/RowClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <memory>
#include <span>

#include "database/Workspace.h"
#include "exchange/Exchange.h"
#include "exchange/TextTable.h"
#include "ui/look/Texts.h"

namespace tessaly {

namespace {

// Far more than the 500 rows of a database take; a larger text is refused before it is read.
constexpr qsizetype ClipboardTextLimit = qsizetype{1} << 20;

constexpr SourceText NoText = TESSALY_TEXT("RowClipboard", "Nothing pasted from the clipboard: it holds no text.");
constexpr SourceText TooLarge =
    TESSALY_TEXT("RowClipboard", "Nothing pasted from the clipboard: its text is larger than 1 MiB.");
constexpr SourceText NoRows =
    TESSALY_TEXT("RowClipboard", "Nothing pasted from the clipboard: its table has no rows of keys.");
// %1 is why the table could not be read, as "line 2: ...".
constexpr SourceText Unreadable = TESSALY_TEXT("RowClipboard", "Nothing pasted from the clipboard: %1");

QClipboard* DesktopClipboard()
{
    return QGuiApplication::clipboard();
}

} // namespace

RowClipboard::RowClipboard(Workspace& workspace, QObject* parent) : QObject(parent), Ws(workspace)
{
    if (QClipboard* clipboard = DesktopClipboard()) {
        connect(clipboard, &QClipboard::dataChanged, this, &RowClipboard::ClipboardChanged);
    }
}

void RowClipboard::LookAtDesktop()
{
    const QMimeData* data = DesktopClipboard() != nullptr ? DesktopClipboard()->mimeData() : nullptr;
    DesktopText = data != nullptr && data->hasText();
    emit Changed();
}

void RowClipboard::ClipboardChanged()
{
    QClipboard* clipboard = DesktopClipboard();
    if (Putting || clipboard->ownsClipboard()) {
        return;
    }
    const QMimeData* data = clipboard->mimeData();
    DesktopNewer = true;
    DesktopText = data != nullptr && data->hasText();
    emit Changed();
}

void RowClipboard::PutRows(int first, Language language)
{
    const int count = Ws.ClipCount();
    // The rows keep their numbers, so the text reads as the grid shows them.
    auto placed = std::make_unique<SlotRecords>();
    for (int i = 0; i < count && first + i < MaxRecords; ++i) {
        (*placed)[static_cast<std::size_t>(first + i)] = Ws.Clipboard()[static_cast<std::size_t>(i)];
    }
    const std::string text = WriteTextTable(RecordsToTable(*placed, MaxRecords, language));
    PutText = QString::fromStdString(text);
    auto* data = new QMimeData;
    data->setText(PutText);
    Putting = true;
    DesktopClipboard()->setMimeData(data);
    Putting = false;
    DesktopNewer = false;
    FromText = false;
    emit Changed();
}

bool RowClipboard::CanPaste() const
{
    return Ws.ClipCount() > 0 || (DesktopNewer && DesktopText);
}

bool RowClipboard::TakeNewerText(StatusLine& refusal)
{
    if (!DesktopNewer && Ws.ClipCount() > 0) {
        return true;
    }
    const QMimeData* data = DesktopClipboard()->mimeData();
    const QString text = data != nullptr && data->hasText() ? data->text() : QString();
    const auto because = [&](SourceText reason) {
        refusal = [reason](Language language) { return Tr(reason, language); };
        return false;
    };
    if (Ws.ClipCount() > 0 && (text.isEmpty() || text == PutText)) {
        DesktopNewer = false; // a clipboard keeper took our text over, or the text went away
        return true;
    }
    if (text.isEmpty()) {
        return because(NoText);
    }
    if (text.size() > ClipboardTextLimit) {
        return because(TooLarge);
    }
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > ClipboardTextLimit) {
        return because(TooLarge);
    }
    // Read as a whole database would be; the rows then go to the selection, from the first one read.
    auto records = std::make_unique<SlotRecords>();
    const ExchangeProblem problem = ImportRecordBytes(
        ExchangeFormat::Text,
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())}, MaxRecords,
        *records);
    if (problem.Error != ExchangeError::None) {
        refusal = [problem](Language language) {
            return Tr(Unreadable, language).arg(Tr(ExchangeProblemText(problem), language));
        };
        return false;
    }
    const auto used = [](const KeyRecord& record) { return !(record == KeyRecord{}); };
    const auto firstRow = std::find_if(records->begin(), records->end(), used);
    if (firstRow == records->end()) {
        return because(NoRows);
    }
    const auto lastRow = std::find_if(records->rbegin(), records->rend(), used).base();
    Ws.SetClipboard(std::span<const KeyRecord>(firstRow, lastRow));
    PutText = text;
    DesktopNewer = false;
    FromText = true;
    return true;
}

} // namespace tessaly
