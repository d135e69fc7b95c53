#include "ui/files/OpenFiles.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QStringList>
#include <QTabBar>

#include "database/Settings.h"
#include "ui/files/FileKinds.h"
#include "ui/look/Commands.h"
#include "ui/look/Icons.h"
#include "ui/look/Texts.h"
#include "ui/seams/NativePaths.h"
#include "ui/seams/Prompts.h"

namespace tessaly {

namespace {

// A file name is shown as it is: "&" would otherwise mark an accelerator on the tab.
QString TabCaption(QString name)
{
    return name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

constexpr SourceText AlreadyOpen = TESSALY_TEXT("OpenFiles", "File %1 is already opened. Open file again ?");
constexpr SourceText CannotLoad = TESSALY_TEXT("OpenFiles", "Can not load a file %1.");
// Open on a file that one of the imports reads: the quoted path, then which import reads it.
constexpr SourceText IsWorkbook =
    TESSALY_TEXT("OpenFiles", "File %1 is an Excel workbook: use File > Import... > Excel (.xlsx) to read it.");
constexpr SourceText IsTextTable =
    TESSALY_TEXT("OpenFiles", "File %1 is a text table: use File > Import... > Text (.txt) to read it.");
constexpr SourceText IsFlipperFile = TESSALY_TEXT(
    "OpenFiles", "File %1 is a Flipper key file: use File > Import... > Flipper Zero (.ibtn, .rfid) to read it.");
constexpr SourceText IsLarkDatabase = TESSALY_TEXT(
    "OpenFiles",
    "File %1 is a database of the older Lark editor: use File > Import... > Zorra Lark Tessaly to read it.");
constexpr SourceText SaveChanges = TESSALY_TEXT("OpenFiles", "Save changes in \"%1\" ?");

const SourceText* ForeignFileText(const std::string& path)
{
    switch (DetectFileKind(path)) {
    case FileKind::Workbook:
        return &IsWorkbook;
    case FileKind::Flipper:
        return &IsFlipperFile;
    case FileKind::TextTable:
        return &IsTextTable;
    case FileKind::LarkText:
        return &IsLarkDatabase;
    default:
        return nullptr;
    }
}

} // namespace

// Qt lays out every tab again as each one is added, asking each for its size: while many are added
// at once, they answer with none, and the bar is laid out once when they are all in.
class OpenFiles::FileTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

    void AddAtOnce(const QStringList& captions)
    {
        Adding = true;
        for (const QString& caption : captions) {
            addTab(caption);
        }
        Adding = false;
        if (!captions.isEmpty()) {
            setTabText(0, tabText(0)); // the layout is made again, with the sizes
        }
    }

protected:
    QSize tabSizeHint(int index) const override { return Adding ? QSize() : QTabBar::tabSizeHint(index); }

private:
    bool Adding = false;
};

OpenFiles::OpenFiles(OpenFilesContext context, QWidget& tabParent, QWidget& menuParent)
    : QObject(&menuParent), Ctx(std::move(context)), Ws(Ctx.Ws), OpenFileDialog(Ctx.Dialogs, false),
      SaveFileDialog(Ctx.Dialogs, true)
{
    SaveFileDialog.Options.Filter = QStringLiteral("DataBase|*.db");
    SaveFileDialog.Options.DefaultExtension = QStringLiteral(".db");
    SaveFileDialog.Options.OverwritePrompt = true;

    TabControl = new FileTabBar(&tabParent);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    TabControl->setUsesScrollButtons(true);
    TabControl->setExpanding(false);
    TabControl->setDocumentMode(true);
    TabControl->installEventFilter(this);
    connect(TabControl, &QTabBar::currentChanged, this, &OpenFiles::TabControlChange);

    PagePopupMenu = new QMenu(&menuParent);
    PagePopupMenu->setObjectName(QStringLiteral("PagePopupMenu"));
    QAction* item = PagePopupMenu->addAction(QString());
    item->setObjectName(QString::fromLatin1(TabPopupRow().Name));
    connect(item, &QAction::triggered, this, [this] { CloseCurrentFile(false); });
}

QTabBar& OpenFiles::Tabs()
{
    return *TabControl;
}

void OpenFiles::SetLanguage(Language language)
{
    PagePopupMenu->actions().constFirst()->setText(PopupCaption(TabPopupRow(), language));
}

void OpenFiles::AddCurrentTab()
{
    SyncingTabs = true;
    TabControl->addTab(TabCaption(QString::fromStdString(Ws.Current()->DisplayName)));
    SyncingTabs = false;
}

void OpenFiles::AddMissingTabs()
{
    QStringList captions;
    for (int slot = TabControl->count(); slot < Ws.OpenCount(); ++slot) {
        captions.append(TabCaption(QString::fromStdString(Ws.Slot(slot).DisplayName)));
    }
    SyncingTabs = true;
    TabControl->AddAtOnce(captions);
    SyncingTabs = false;
}

void OpenFiles::ShowAddedSlot()
{
    AddCurrentTab();
    SelectCurrentTab();
    emit CurrentChanged();
}

void OpenFiles::ShowSlot(int slot)
{
    Ws.SelectSlot(slot);
    SelectCurrentTab();
    emit CurrentChanged();
}

void OpenFiles::RemoveAllTabs()
{
    SyncingTabs = true;
    while (TabControl->count() > 0) {
        TabControl->removeTab(0);
    }
    SyncingTabs = false;
}

void OpenFiles::SelectCurrentTab()
{
    SyncingTabs = true;
    TabControl->setCurrentIndex(Ws.CurrentSlot());
    SyncingTabs = false;
}

void OpenFiles::ShowTabMarkers()
{
    const int tabs = std::min(TabControl->count(), Ws.OpenCount());
    for (int i = 0; i < tabs; ++i) {
        const bool modified = Ws.Slot(i).Modified;
        if (TabControl->tabIcon(i).isNull() == modified) {
            TabControl->setTabIcon(i, modified ? OwnIcon("modified") : QIcon());
        }
    }
}

void OpenFiles::SwitchTab(int step)
{
    const int count = Ws.OpenCount();
    if (count < 2) {
        return;
    }
    TabControlMouseDown((Ws.CurrentSlot() + step + count) % count);
}

void OpenFiles::TabControlChange(int index)
{
    if (SyncingTabs || index < 0 || index >= Ws.OpenCount()) {
        return;
    }
    Ws.SelectSlot(index);
    emit CurrentChanged();
    emit TabPicked();
}

void OpenFiles::TabControlMouseDown(int index)
{
    // A press beside every tab keeps the current file.
    if (index < 0 || index >= Ws.OpenCount()) {
        return;
    }
    SyncingTabs = true;
    TabControl->setCurrentIndex(index);
    SyncingTabs = false;
    Ws.SelectSlot(index);
    emit CurrentChanged();
}

bool OpenFiles::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TabControl && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        TabControlMouseDown(TabControl->tabAt(mouse->position().toPoint()));
        if (mouse->button() == Qt::RightButton) {
            PagePopupMenu->popup(mouse->globalPosition().toPoint());
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QString OpenFiles::CannotLoadText(const std::string& path) const
{
    const SourceText* foreign = ForeignFileText(path);
    return Tr(foreign != nullptr ? *foreign : CannotLoad, Lang()).arg(QuotedPath(path));
}

QString OpenFiles::StartFolder(const std::string& lastUsed) const
{
    if (const FileSlot* slot = Ws.Current()) {
        const std::string& own = !slot->FilePath.empty() ? slot->FilePath : slot->ImportedFrom;
        if (!own.empty()) {
            // A tab imported from a whole folder of key files starts in that folder.
            const QFileInfo file(FromNative(own));
            return file.isDir() ? file.absoluteFilePath() : file.absolutePath();
        }
    }
    return FromNative(lastUsed);
}

QString OpenFiles::QuotedPath(const std::string& path) const
{
    return QLatin1Char('"') + FromNative(path) + QLatin1Char('"');
}

bool OpenFiles::HasRoomForAnother()
{
    if (Ws.OpenCount() >= SlotCount) {
        Ctx.ReportError(Tr(Texts::FileLimit, Lang()));
        return false;
    }
    return true;
}

bool OpenFiles::OpenOrSwitch(const std::string& path, bool askAndReport)
{
    if (const std::optional<int> open = Ws.FindSlotByPath(path)) {
        ShowSlot(*open);
        TellUsed(path);
        if (!askAndReport) {
            return true;
        }
        const QString question = Tr(AlreadyOpen, Lang()).arg(QuotedPath(path));
        if (Ctx.Messages.ShowMessage(question, QString::fromLatin1(AppCaption), PromptIcon::Question,
                                     PromptButtons::OkCancel) != PromptAnswer::Ok) {
            return true;
        }
        std::optional<EditHistory::StepGuard> step;
        if (History != nullptr) {
            step.emplace(History->BeginStep(StepKind::Reload, {0, 1}));
        }
        const bool reloaded = Ws.ReloadSlot(Ws.CurrentSlot(), path, true, Ctx.Files);
        step.reset();
        if (reloaded) {
            MarkCurrentClean();
            emit CurrentChanged();
        }
        return reloaded;
    }
    if (askAndReport && OpenCheck && !OpenCheck(path)) {
        return true; // the user's answer, nothing to report
    }
    if (!Ws.OpenIntoNewSlot(path, askAndReport, Ctx.Files)) {
        return false;
    }
    ShowAddedSlot();
    TellUsed(path);
    return true;
}

void OpenFiles::TellUsed(const std::string& path)
{
    if (FileUsed) {
        FileUsed(path);
    }
}

void OpenFiles::NewFile()
{
    if (!HasRoomForAnother()) {
        return;
    }
    Ws.CreateUntitledSlot();
    ShowAddedSlot();
}

void OpenFiles::OpenFile()
{
    if (!HasRoomForAnother()) {
        return;
    }
    OpenFileDialog.Options.Filter =
        QStringLiteral("DataBase (*.db)|*.db|") + Tr(Texts::AllFiles, Lang()) + QStringLiteral("|*");
    OpenFileDialog.Options.DefaultExtension = QStringLiteral(".db");
    OpenFileDialog.Options.InitialDir = StartFolder(Ctx.Config.LastOpenDirectory());
    OpenFileDialog.Options.FileName.clear();
    if (!OpenFileDialog.Execute()) {
        return;
    }
    const QString chosen = OpenFileDialog.Options.FileName;
    Ctx.Config.SetLastOpenDirectory(FolderOf(chosen));
    const std::string path = ToNative(chosen);
    if (!OpenOrSwitch(path, true)) {
        Ctx.ReportError(CannotLoadText(path));
    }
}

void OpenFiles::SaveFile()
{
    const FileSlot* slot = Ws.Current();
    if (slot == nullptr) {
        return;
    }
    if (slot->FilePath.empty()) {
        SaveFileAs();
        return;
    }
    SaveCurrentToItsFile();
    ShowTabMarkers();
}

bool OpenFiles::SaveCurrentToItsFile()
{
    switch (SaveCheck ? SaveCheck(Ws.CurrentSlot()) : SaveOver::Overwrite) {
    case SaveOver::Cancel:
        return false;
    case SaveOver::SaveAs:
        if (!SaveCurrentAs()) {
            return false;
        }
        emit CurrentChanged();
        return true;
    case SaveOver::Overwrite:
        break;
    }
    if (!Ws.SaveCurrent(Ws.Current()->FilePath, Ctx.Files)) {
        return false;
    }
    MarkCurrentClean();
    TellUsed(Ws.Current()->FilePath);
    return true;
}

void OpenFiles::MarkCurrentClean()
{
    if (History != nullptr) {
        History->MarkClean(Ws.CurrentSlot());
    }
}

// The save dialog for the current slot; true when the file was saved under the chosen name.
bool OpenFiles::SaveCurrentAs()
{
    const FileSlot& slot = *Ws.Current();
    SaveFileDialog.Options.FileName =
        slot.FilePath.empty() ? QString::fromStdString(slot.DisplayName) : FromNative(slot.FilePath);
    SaveFileDialog.Options.InitialDir = StartFolder(Ctx.Config.LastSaveDirectory());
    if (!SaveFileDialog.Execute()) {
        return false;
    }
    const QString chosen = SaveFileDialog.Options.FileName;
    Ctx.Config.SetLastSaveDirectory(FolderOf(chosen));
    const std::string path = ToNative(chosen);
    if (!Ws.SaveCurrent(path, Ctx.Files)) {
        return false;
    }
    MarkCurrentClean();
    TabControl->setTabText(Ws.CurrentSlot(), TabCaption(QString::fromStdString(slot.DisplayName)));
    TellUsed(path);
    return true;
}

void OpenFiles::SaveFileAs()
{
    if (Ws.Current() == nullptr) {
        return;
    }
    SaveCurrentAs();
    SelectCurrentTab();
    emit CurrentChanged();
}

OpenFiles::CloseResult OpenFiles::CloseCurrentFile(bool saveWithoutAsking)
{
    if (!SettleCurrentFile(saveWithoutAsking)) {
        return {};
    }
    return RemoveCurrentFile();
}

bool OpenFiles::SettleCurrentFile(bool saveWithoutAsking)
{
    const FileSlot* slot = Ws.Current();
    if (slot == nullptr || !slot->Modified) {
        return true;
    }
    PromptAnswer answer = PromptAnswer::Yes;
    if (!saveWithoutAsking) {
        const QString question = Tr(SaveChanges, Lang()).arg(QString::fromStdString(slot->DisplayName));
        answer = Ctx.Messages.ShowMessage(question, QString::fromLatin1(AppCaption), PromptIcon::Question,
                                          PromptButtons::YesNoCancel);
    }
    if (answer == PromptAnswer::Cancel) {
        return false;
    }
    if (answer == PromptAnswer::Yes) {
        // A file whose save failed or was cancelled stays open, so no edit is lost.
        if (!slot->FilePath.empty()) {
            if (!SaveCurrentToItsFile()) {
                return false;
            }
        } else {
            if (!SaveCurrentAs()) {
                return false;
            }
            emit CurrentChanged();
        }
    }
    return true;
}

OpenFiles::CloseResult OpenFiles::RemoveCurrentFile()
{
    CloseResult result;
    result.Closed = true;
    const FileSlot* slot = Ws.Current();
    if (slot == nullptr) {
        return result;
    }
    result.Path = slot->FilePath;
    SyncingTabs = true;
    TabControl->removeTab(Ws.CurrentSlot());
    SyncingTabs = false;
    Ws.RemoveCurrentSlot();
    SelectCurrentTab();
    emit CurrentChanged();
    return result;
}

} // namespace tessaly
