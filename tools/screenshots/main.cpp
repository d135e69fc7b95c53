// Draws the pictures of the manual and of README: the main window over a sample database, the key
// editor, the options dialog and Qt's own open dialog, in one language, as PNG files.
//
//     tessaly-screenshots OUT-FOLDER en|ru|uk DATABASE
//
// scripts/screenshots runs it for every language under Xvfb (or Qt's offscreen platform).

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QPixmap>
#include <QTest>

#include <cstdio>
#include <optional>
#include <string>

#include "database/Settings.h"
#include "device/Device.h"
#include "device/DeviceBackend.h"
#include "device/DeviceLink.h"
#include "ui/grid/GridFont.h"
#include "ui/grid/KeyGrid.h"
#include "ui/keyeditor/KeyEditorDialog.h"
#include "ui/look/Commands.h"
#include "ui/seams/FileDialogs.h"
#include "ui/seams/Prompts.h"
#include "ui/window/MainWindow.h"

namespace {

using namespace tessaly;

class NoPrompts : public Prompts {
public:
    PromptAnswer ShowMessage(const QString&, const QString&, PromptIcon, PromptButtons buttons) override
    {
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
    }
};

class NoFileDialogs : public FileDialogBackend {
public:
    std::optional<QString> Run(const FileDialogRequest&) override { return std::nullopt; }
};

// No device: the pictures show the window as it is without one.
class NoDeviceBackend : public DeviceBackend {
public:
    bool FindDevicePath(std::string&) override { return false; }
    bool Open(const std::string&) override { return false; }
    void Close() override {}
    bool Write(const Report&, int) override { return false; }
    bool Read(Report&, int) override { return false; }
};

bool Save(QWidget& widget, const QString& file)
{
    QTest::qWait(150);
    const bool saved = widget.grab().save(file);
    if (!saved) {
        std::fprintf(stderr, "tessaly-screenshots: cannot write %s\n", qPrintable(file));
    }
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: tessaly-screenshots OUT-FOLDER en|ru|uk DATABASE\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const std::string language = argv[2];
    Settings config;
    config.SetUpdateFlag(0);
    config.SetSavePolicy(SaveDiscard);
    config.SetWindowWidth(900);
    config.SetWindowHeight(560);
    config.SetLanguageSetting(language == "ru"   ? LanguageSettingRussian
                              : language == "uk" ? LanguageSettingUkrainian
                                                 : LanguageSettingEnglish);
    NoPrompts prompts;
    NoFileDialogs dialogs;
    NoDeviceBackend backend;
    Device device(backend);
    DeviceLink link(device);
    MainWindowContext context{config, std::string(), prompts, dialogs, Language::English, link, false};
    context.StartFiles = {argv[3]};
    // The settings above are the pictures' own: not read from a file, none written, and no recent
    // files or window place left behind in the folder the tool runs in.
    context.SettingsRead = true;
    context.WriteMissingSettings = false;
    context.KeepEditorState = false;
    MainWindow form(context);
    form.StartUp();
    // The columns as a first start fits them to the key types and codes.
    FitColumnsToTexts(form.Grid());
    form.CreateDialogs();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "tessaly-screenshots: the window is not shown\n");
        return 1;
    }
    bool saved = Save(form, out + QStringLiteral("/main-window.png"));

    form.KeyEditor().OpenForRecord(1);
    saved = Save(form.KeyEditor(), out + QStringLiteral("/key-editor.png")) && saved;
    form.KeyEditor().reject();

    form.Action(Command::Options)->trigger();
    if (auto* options = form.findChild<QDialog*>(QStringLiteral("OptionsDialog"))) {
        saved = Save(*options, out + QStringLiteral("/options.png")) && saved;
        options->reject();
    }

    // Qt's own file dialog, as File > Open shows it.
    QFileDialog open(&form);
    open.setOption(QFileDialog::DontUseNativeDialog);
    open.setDirectory(QFileInfo(QString::fromLocal8Bit(argv[3])).absolutePath());
    open.resize(720, 440);
    open.show();
    saved = Save(open, out + QStringLiteral("/open-dialog.png")) && saved;
    open.reject();
    form.close();
    return saved ? 0 : 1;
}
