#include "ui/update/UpdateCommand.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "database/FileError.h"
#include "ui/look/Texts.h"
#include "ui/seams/AppFolders.h"
#include "ui/seams/NativePaths.h"
#include "ui/seams/Prompts.h"
#include "update/UpdateCheck.h"

namespace tessaly {

namespace {

constexpr SourceText SavedButNotOpened =
    TESSALY_TEXT("UpdateCommand", "The file is saved:\n%1\nNo program was found to open it.");
constexpr SourceText CancelCaption = TESSALY_TEXT("UpdateCommand", "Cancel");

// The step being waited for, with Cancel; closing it or Escape cancels as well.
QDialog* MakeProgress(QWidget* window, HttpFetcher& fetcher, Language language)
{
    auto* dialog = new QDialog(window);
    dialog->setObjectName(QStringLiteral("UpdateProgress"));
    dialog->setWindowTitle(Tr(UpdateTexts::QuestionCaption, language));
    dialog->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(dialog);
    auto* step = new QLabel(dialog);
    step->setObjectName(QStringLiteral("Step"));
    step->setMinimumWidth(320);
    layout->addWidget(step);
    auto* busy = new QProgressBar(dialog);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    layout->addWidget(busy);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(Tr(CancelCaption, language));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // The fetch's own event loop runs this: the reply is aborted and the fetch returns.
    QObject::connect(dialog, &QDialog::rejected, dialog, [&fetcher] { fetcher.Cancel(); });
    return dialog;
}

// A message box needs its window enabled to be answered; the box's own modality keeps the rest
// of the window out of reach meanwhile.
template <typename Show>
auto WithWindowEnabled(QWidget* window, Show show)
{
    const bool wasEnabled = window == nullptr || window->isEnabled();
    if (window != nullptr) {
        window->setEnabled(true);
    }
    auto answer = show();
    if (window != nullptr) {
        window->setEnabled(wasEnabled);
    }
    return answer;
}

class WindowHost : public UpdateHost {
public:
    WindowHost(const UpdateCommandContext& context, QDialog& progress) : Ctx(context), Progress(progress) {}

    void ShowStatus(const Message& text) override
    {
        LastStatus = Tr(text, Ctx.InterfaceLanguage());
        Ctx.ShowStatus(LastStatus);
        Progress.findChild<QLabel*>(QStringLiteral("Step"))->setText(LastStatus);
    }
    void PumpMessages() override { QCoreApplication::processEvents(); }
    void Waiting(bool waiting) override
    {
        if (!waiting) {
            Progress.hide();
            return;
        }
        // A window of the disabled main window is disabled with it unless told otherwise.
        Progress.setEnabled(true);
        Progress.show();
        Progress.raise();
    }
    void ShowFolderError(const Message& text) override
    {
        BoxShown = true;
        WithWindowEnabled(Ctx.Window, [&] {
            return Ctx.Messages.ShowMessage(Tr(text, Ctx.InterfaceLanguage()), QString::fromLatin1(AppCaption),
                                            PromptIcon::Error, PromptButtons::Ok);
        });
    }
    void ReportFileError(int code, const std::string& path) override
    {
        BoxShown = true;
        WithWindowEnabled(Ctx.Window, [&] {
            Ctx.Files.ReportFileError(code, path);
            return true;
        });
    }

    QString LastStatus;
    // An error box already told the user how the check ended.
    bool BoxShown = false;

private:
    const UpdateCommandContext& Ctx;
    QDialog& Progress;
};

} // namespace

UpdateCommand::UpdateCommand(UpdateCommandContext context) : Ctx(std::move(context))
{
    if (Ctx.Environment == nullptr) {
        Ctx.Environment = &Defaults;
    }
}

UpdateCommand::~UpdateCommand()
{
    delete Progress;
}

bool UpdateCommand::CheckForUpdate()
{
    const bool fromMenu = !AtStartUp;
    AtStartUp = false;
    const UpdateEnvironment& env = *Ctx.Environment;
    HttpFetcher* fetcher = env.Fetcher;
    if (fetcher == nullptr) {
        if (!OwnFetcher) {
            OwnFetcher = std::make_unique<QtHttpFetcher>();
        }
        fetcher = OwnFetcher.get();
    }
    fetcher->Resume();
    const Language language = Ctx.InterfaceLanguage();
    // Remade for each check: the fetcher and the language may differ from the last one's.
    delete Progress;
    Progress = MakeProgress(Ctx.Window, *fetcher, language);
    WindowHost host(Ctx, *Progress);
    IAccess access(*fetcher);
    // A key that cannot be read trusts nothing.
    UpdateSession session{access, env.Server, host, ReadMinisignPublicKey(env.PublicKey).value_or(MinisignPublicKey{})};
    // The user who asked sees the outcome even when the status bar had the same text before; one who
    // cancelled knows it.
    const auto tellOutcome = [&] {
        if (!fromMenu || host.BoxShown || fetcher->CancelRequested()) {
            return;
        }
        const QString text = host.LastStatus.isEmpty() ? Tr(UpdateTexts::ListError, language) : host.LastStatus;
        WithWindowEnabled(Ctx.Window, [&] {
            return Ctx.Messages.ShowMessage(text, Tr(UpdateTexts::QuestionCaption, language), PromptIcon::Information,
                                            PromptButtons::Ok);
        });
    };

    const ListCheck check = CheckUpdateList(session, Reader);
    if (check.Outcome != ListOutcome::Newer) {
        tellOutcome();
        return false;
    }
    const PromptAnswer answer = WithWindowEnabled(Ctx.Window, [&] {
        return Ctx.Messages.ShowMessage(Tr(InstallQuestion(), language), Tr(UpdateTexts::QuestionCaption, language),
                                        PromptIcon::Question, PromptButtons::YesNo);
    });
    if (answer != PromptAnswer::Yes) {
        host.ShowStatus(Message(UpdateTexts::Interrupted));
        return false;
    }

    const QString programFolder =
        env.ProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : env.ProgramFolder;
    // The user's data folder of the program, where the settings of an installed copy live too.
    const QString dataFolder =
        env.DataFolder.isEmpty()
            ? QDir::cleanPath(UserLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tessaly"))
            : env.DataFolder;
    const std::string programPath = ToNative(programFolder);
    const std::string dataPath = ToNative(dataFolder);
    // An installed program never writes into a system folder, not even when run as root.
    const std::string folder =
        IsSystemFolder(programPath) ? dataPath + "/software" : ChooseDownloadFolder(programPath, dataPath);
    // The user's data folder itself may not exist yet; "software" inside it is made as usual.
    if (folder != programPath + "/software") {
        QDir().mkpath(dataFolder);
    }
    const DownloadResult saved = DownloadUpdate(session, check.Entry.FileName, folder);
    if (!saved.Saved) {
        tellOutcome();
        return false;
    }
    // The desktop decides what opening it means and asks the user itself; it is never run here.
    const QString path = FromNative(saved.Path);
    const bool opened = env.OpenFile ? env.OpenFile(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (!opened) {
        // Closing now would leave the user with a file nobody told them where to find.
        const QString text = Tr(SavedButNotOpened, language);
        WithWindowEnabled(Ctx.Window, [&] {
            return Ctx.Messages.ShowMessage(text.arg(path), QString::fromLatin1(AppCaption), PromptIcon::Information,
                                            PromptButtons::Ok);
        });
    }
    return opened;
}

} // namespace tessaly
