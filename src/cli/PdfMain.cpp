#include <QGuiApplication>
#include <QtGlobal>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/CliPdf.h"

namespace {

// Qt's notes about the session (no runtime folder, fonts it falls back from) are not the tool's
// to print: it reports its own failures. Only Qt's errors get through.
void QtErrorsOnly(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << "tessaly-cli: " << message.toStdString() << '\n';
    }
}

} // namespace

// tessaly-cli-pdf export pdf [--mode 0|1|2] IN.db OUT.pdf: what tessaly-cli runs for export pdf.
int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2 || args[0] != "export" || args[1] != "pdf") {
        std::cerr << "Usage: tessaly-cli export pdf [--mode 0|1|2] IN.db OUT.pdf\n";
        return tessaly::ExitUsage;
    }
    // Fonts and the PDF writer need a Gui application, but no screen: a tool draws offscreen
    // wherever it runs, whatever platform the desktop names.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QtErrorsOnly);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    const int status = tessaly::RunExportPdf(args, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
