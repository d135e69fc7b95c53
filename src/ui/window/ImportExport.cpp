// The Import and Export submenus of the main window: foreign databases, text and workbooks.

#include <QAction>
#include <QFile>
#include <QFileInfo>

#include "database/ForeignImport.h"
#include "exchange/Exchange.h"
#include "ui/window/MainForm.h"
#include "ui/desktop/NativePaths.h"
#include "ui/look/Texts.h"

namespace tessaly {

namespace {

constexpr BiText KeysLeftOutLead{"Не поместились в базу из ", "Keys that did not fit into the database of "};
constexpr BiText KeysLeftOutMiddle{" записей и не импортированы: ", " records and were left out: "};

struct ExportKind {
    ExchangeFormat Format;
    const char* FileName;
    const char* Filter;
    const char* Extension;
};

constexpr ExportKind TextExport{ExchangeFormat::Text, "export.txt", "Text (*.txt *.tsv)|*.txt *.tsv", ".txt"};
constexpr ExportKind WorkbookExport{ExchangeFormat::Workbook, "export.xlsx", "Excel (*.xlsx)|*.xlsx", ".xlsx"};

} // namespace

void TForm1::ConnectImportExport()
{
    connect(Action(Command::ImportText), &QAction::triggered, this, &TForm1::MainMenuInmoptTextClick);
    connect(Action(Command::ImportExcel), &QAction::triggered, this, &TForm1::MainMenuInmoptExelClick);
    connect(Action(Command::ImportZorraLark), &QAction::triggered, this, &TForm1::MainMenuImportZorraLarkClick);
    connect(Action(Command::ImportV103), &QAction::triggered, this, &TForm1::MainMenuImportV103Click);
    connect(Action(Command::ImportVizitDM), &QAction::triggered, this, &TForm1::MainMenuImportVizitDMClick);
    connect(Action(Command::ExportText), &QAction::triggered, this, &TForm1::MainMenuExportTextClickClick);
    connect(Action(Command::ExportExcel), &QAction::triggered, this, &TForm1::MainMenuExportExelClickClick);
}

bool TForm1::ImportIntoNewSlot(const QString& filter, const QString& defaultExtension, const ImportReader& reader)
{
    if (Workspace_->OpenCount() >= SlotCount) {
        ReportError(Tr(Texts::FileLimit, Lang));
        return false;
    }
    OpenFileDialog.Options.Filter = filter;
    OpenFileDialog.Options.DefaultExtension = defaultExtension;
    OpenFileDialog.Options.InitialDir = FromNative(Ctx.Config.ImportDirectory());
    OpenFileDialog.Options.FileName.clear();
    if (!OpenFileDialog.Execute()) {
        return false;
    }
    const QString chosen = OpenFileDialog.Options.FileName;
    Ctx.Config.SetImportDirectory(FolderOf(chosen));
    const std::string path = ToNative(chosen);

    // The same file imported again only brings its tab forward; edits made there stay.
    if (const std::optional<int> open = Workspace_->FindSlotBySource(path)) {
        Workspace_->SelectSlot(*open);
        SelectCurrentTab();
        RefreshView();
        return true;
    }
    // Read beside the workspace, so that a refused file leaves every tab as it was.
    auto records = std::make_unique<SlotRecords>();
    if (!reader(path, *records)) {
        return false;
    }
    Workspace_->OpenImportedSlot(*records, path);
    AddTab(QString::fromStdString(Workspace_->Current()->DisplayName));
    SelectCurrentTab();
    RefreshView();
    return true;
}

void TForm1::ImportForeign(ForeignKind kind, const QString& filter, const QString& defaultExtension)
{
    int leftOut = 0;
    const bool imported = ImportIntoNewSlot(
        filter, defaultExtension, [this, kind, &leftOut](const std::string& path, SlotRecords& records) {
            const ForeignReadResult result =
                ImportForeignFile(kind, path, Workspace_->Capacity(), records, FileErrors());
            leftOut = result.LeftOut;
            return result.Success;
        });
    if (imported && leftOut > 0) {
        Ctx.Messages.ShowMessage(Tr(KeysLeftOutLead, Lang) + QString::number(Workspace_->Capacity()) +
                                     Tr(KeysLeftOutMiddle, Lang) + QString::number(leftOut) + QLatin1Char('.'),
                                 QString::fromLatin1(AppCaption), PromptIcon::Information, PromptButtons::Ok);
    }
}

void TForm1::ImportExchange(ExchangeFormat format, const QString& filter, const QString& defaultExtension)
{
    ImportIntoNewSlot(filter, defaultExtension, [this, format](const std::string& path, SlotRecords& records) {
        const ImportOutcome outcome = ImportRecords(format, path, Workspace_->Capacity(), records, FileErrors());
        if (!outcome.Success && outcome.Problem.Error != ExchangeError::None) {
            ReportError(
                QString::fromStdString(ImportRefusedMessage(FromNative(path).toStdString(), outcome.Problem, Lang)));
        }
        return outcome.Success;
    });
}

void TForm1::MainMenuImportZorraLarkClick()
{
    ImportForeign(ForeignKind::LarkText, QStringLiteral("DataBase (*.db)|*.db"), QStringLiteral(".db"));
}

void TForm1::MainMenuImportV103Click()
{
    ImportForeign(ForeignKind::V103, QStringLiteral("DataBase (*.db)|*.db"), QStringLiteral(".db"));
}

void TForm1::MainMenuImportVizitDMClick()
{
    ImportForeign(ForeignKind::Vizit, QStringLiteral("DataBase (*.viz)|*.viz"), QStringLiteral(".viz"));
}

void TForm1::MainMenuInmoptTextClick()
{
    ImportExchange(ExchangeFormat::Text, QStringLiteral("Text (*.txt *.tsv *.csv)|*.txt *.tsv *.csv"),
                   QStringLiteral(".txt"));
}

void TForm1::MainMenuInmoptExelClick()
{
    ImportExchange(ExchangeFormat::Workbook, QStringLiteral("Excel (*.xlsx)|*.xlsx"), QStringLiteral(".xlsx"));
}

// The exports have a save dialog of their own: the shared one stays the database dialog of Save As.
void TForm1::ExportCurrent(ExchangeFormat format)
{
    const ExportKind& kind = format == ExchangeFormat::Text ? TextExport : WorkbookExport;
    const FileSlot* slot = Workspace_->Current();
    if (slot == nullptr) {
        return;
    }
    FileDialog dialog(Ctx.Dialogs, true);
    dialog.Options.Filter = QString::fromLatin1(kind.Filter);
    dialog.Options.DefaultExtension = QString::fromLatin1(kind.Extension);
    dialog.Options.FileName = QString::fromLatin1(kind.FileName);
    dialog.Options.InitialDir = FromNative(Ctx.Config.ExportDirectory());
    dialog.Options.OverwritePrompt = true;
    if (!dialog.Execute()) {
        return;
    }
    const QString chosen = dialog.Options.FileName;
    Ctx.Config.SetExportDirectory(FolderOf(chosen));
    ExportRecords(kind.Format, ToNative(chosen), slot->Records, Workspace_->Capacity(), Lang, FileErrors());
}

void TForm1::MainMenuExportTextClickClick()
{
    ExportCurrent(ExchangeFormat::Text);
}

void TForm1::MainMenuExportExelClickClick()
{
    ExportCurrent(ExchangeFormat::Workbook);
}

} // namespace tessaly
