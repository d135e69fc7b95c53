#include "ui/print/PrintCommands.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "database/AtomicFile.h"
#include "database/FileError.h"
#include "database/Settings.h"
#include "database/Workspace.h"
#include "ui/files/OpenFiles.h"
#include "ui/grid/KeyGrid.h"
#include "ui/look/Catalogues.h"
#include "ui/seams/NativePaths.h"

namespace tessaly {

namespace {

constexpr SourceText PreviewTitle = TESSALY_TEXT("PrintCommands", "Print Preview of %1");
constexpr SourceText ExportedPdf = TESSALY_PLURAL("PrintCommands", "Exported %n rows to %1.");

PrintTexts TextsIn(Language language)
{
    return {Tr(PrintTableText::Row, language), Tr(PrintTableText::KeyType, language),
            Tr(PrintTableText::KeyCode, language), Tr(PrintTableText::Comment, language),
            Tr(PrintTableText::Page, language)};
}

} // namespace

PrintCommands::PrintCommands(PrintCommandsContext context, QWidget& window)
    : QObject(&window), Ctx(std::move(context)), Window(window)
{
}

PrintCommands::~PrintCommands() = default;

std::optional<PrintJob> PrintCommands::CurrentJob() const
{
    const FileSlot* slot = Ctx.Ws.Current();
    if (slot == nullptr) {
        return std::nullopt;
    }
    const Language language = Ctx.InterfaceLanguage();
    int first = 0;
    int last = Ctx.Ws.Capacity() - 1;
    // One selected row is only where the cursor stands; a range the user picked is what to print.
    if (const std::optional<std::pair<int, int>> selected = Ctx.Grid.SelectedRecords();
        selected && selected->second > selected->first) {
        first = selected->first;
        last = std::min(selected->second, last);
    }
    PrintJob job;
    job.Title = QString::fromStdString(slot->DisplayName);
    job.Printed = DateTimeText(QDateTime::currentDateTime(), language);
    job.Font = Ctx.Grid.font();
    job.Texts = TextsIn(language);
    if (last >= first) {
        job.Rows =
            PrintedRows(std::span(slot->Records)
                            .subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1)),
                        first);
    }
    return job;
}

void PrintCommands::Print()
{
    std::optional<PrintJob> job = CurrentJob();
    if (!job || PreviewDialog != nullptr) {
        return;
    }
    Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    Printer->setDocName(job->Title);
    SetUpPage(*Printer, PaperSizeFor(QLocale::system()));

    auto* dialog = new QPrintPreviewDialog(Printer.get(), &Window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setWindowTitle(Tr(PreviewTitle, Ctx.InterfaceLanguage()).arg(job->Title));
    // The rows as they were when the command ran: the window waits while the preview is open.
    connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
            [rows = std::move(*job)](QPrinter* printer) { PaintKeyTable(*printer, rows); });
    PreviewDialog = dialog;
    dialog->show();
}

void PrintCommands::ExportPdf()
{
    const std::optional<PrintJob> job = CurrentJob();
    const FileSlot* slot = Ctx.Ws.Current();
    if (!job || slot == nullptr) {
        return;
    }
    FileDialog dialog(Ctx.Dialogs, true);
    dialog.Options.Filter = QStringLiteral("PDF (*.pdf)|*.pdf");
    dialog.Options.DefaultExtension = QStringLiteral(".pdf");
    dialog.Options.FileName = QString::fromStdString(slot->DisplayName) + QStringLiteral(".pdf");
    dialog.Options.InitialDir = Ctx.Tabs.StartFolder(Ctx.Config.ExportDirectory());
    dialog.Options.OverwritePrompt = true;
    if (!dialog.Execute()) {
        return;
    }
    const QString chosen = dialog.Options.FileName;
    Ctx.Config.SetExportDirectory(FolderOf(chosen));
    const std::string path = ToNative(chosen);

    const QByteArray pdf = KeyTablePdf(*job, PaperSizeFor(QLocale::system()));
    AtomicWriteHooks save;
    save.BackupFolder = Ctx.Ws.BackupFolder;
    const int code = pdf.isEmpty() ? FileWriteError
                                   : WriteFileAtomically(path,
                                                         {reinterpret_cast<const std::uint8_t*>(pdf.constData()),
                                                          static_cast<std::size_t>(pdf.size())},
                                                         save);
    const int reason = code != 0 && !pdf.isEmpty() ? errno : 0;
    if (code == FileBackupError) {
        Ctx.Files.ReportBackupRefused(path, save.BackupFolder, reason);
        return;
    }
    if (code != 0) {
        Ctx.Files.ReportFileFailure(code, path, reason);
        return;
    }
    const auto rows = static_cast<long long>(job->Rows.size());
    const QString name = QFileInfo(chosen).fileName();
    Ctx.ShowStatus([rows, name](Language language) { return Tr(ExportedPdf, language, rows).arg(name); });
}

} // namespace tessaly
