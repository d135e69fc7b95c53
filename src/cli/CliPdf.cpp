#include "cli/CliPdf.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>

#include "cli/CliCommon.h"
#include "database/AtomicFile.h"
#include "database/DatabaseFile.h"
#include "database/Workspace.h"
#include "print/KeyTablePrint.h"

namespace tessaly {

namespace {

constexpr std::string_view PdfUsage = "Usage: tessaly-cli export pdf [--mode 0|1|2] IN.db OUT.pdf\n";

} // namespace

int RunExportPdf(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() == 3 && (args[2] == "--help" || args[2] == "-h")) {
        out << PdfUsage;
        return ExitSuccess;
    }
    const std::optional<ModeAndPaths> given = ParseModeAndPaths(args, 1);
    if (!given || given->Paths.size() != 3 || given->Paths[0] != "pdf") {
        err << PdfUsage;
        return ExitUsage;
    }
    const std::string& in = given->Paths[1];
    const std::string& target = given->Paths[2];
    const int capacity = *CapacityForMode(given->Mode);
    FileSlot slot;
    if (!LoadCommandDatabase(in, slot, capacity, err)) {
        return ExitFailure;
    }

    PrintJob job;
    job.Title = QFileInfo(QString::fromLocal8Bit(in.data(), static_cast<qsizetype>(in.size()))).fileName();
    job.Printed = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    job.Font = QGuiApplication::font();
    job.Texts = EnglishPrintTexts();
    job.Rows = PrintedRows(std::span(slot.Records).first(static_cast<std::size_t>(capacity)));
    const QByteArray pdf = KeyTablePdf(job, PaperSizeFor(QLocale::system()));
    if (pdf.isEmpty()) {
        err << "tessaly-cli: the PDF of " << in << " could not be drawn\n";
        return ExitFailure;
    }

    AtomicWriteHooks save;
    save.BackupFolder = InPlaceBackupFolder();
    const int code = WriteFileAtomically(
        target, {reinterpret_cast<const std::uint8_t*>(pdf.constData()), static_cast<std::size_t>(pdf.size())}, save);
    if (code != 0) {
        const int reason = errno;
        StderrReporter reporter(err);
        if (code == FileBackupError) {
            reporter.ReportBackupRefused(target, save.BackupFolder, reason);
        } else {
            reporter.ReportFileFailure(code, target, reason);
        }
        return ExitFailure;
    }
    return ExitSuccess;
}

} // namespace tessaly
