#pragma once

#include <QApplication>
#include <QTest>

#include <cstdlib>
#include <optional>
#include <string>

#include "BenchMain.h"
#include "database/FileError.h"
#include "ui/seams/FileDialogs.h"
#include "ui/seams/Prompts.h"
#include "ui/window/MainWindow.h"

namespace tessaly::bench {

// Every box is answered at once: OK where it is the only button, otherwise Cancel.
class SilentPrompts : public Prompts {
public:
    PromptAnswer ShowMessage(const QString&, const QString&, PromptIcon, PromptButtons buttons) override
    {
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
    }
};

// Every file dialog is cancelled.
class NoDialogs : public FileDialogBackend {
public:
    std::optional<QString> Run(const FileDialogRequest&) override { return std::nullopt; }
};

class NullReporter : public FileErrorReporter {
public:
    void ReportFileError(int, const std::string&) override {}
};

// The main window created as the editor creates it, shown and painted once.
inline void ShowEditor(MainWindow& form)
{
    form.StartUp();
    form.CreateDialogs();
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
}

// The window benchmarks run on the offscreen platform unless told otherwise.
inline void DefaultToOffscreen()
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
}

// The offscreen platform warns about window features it lacks; the rest goes out as Qt sends it.
inline void QuietOffscreenMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support"))) {
        qt_message_output(type, context, message);
    }
}

// The main() of a benchmark program that shows windows.
inline int RunWindowBenchmarks(int argc, char** argv)
{
    DefaultToOffscreen();
    qInstallMessageHandler(QuietOffscreenMessages);
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}

} // namespace tessaly::bench
