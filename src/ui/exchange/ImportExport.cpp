// The Import and Export submenus of the main window: foreign databases, text and workbooks.

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <span>
#include <vector>

#include "database/ForeignImport.h"
#include "database/Settings.h"
#include "exchange/Exchange.h"
#include "exchange/RecordTable.h"
#include "ui/files/FileKinds.h"
#include "ui/files/OpenFiles.h"
#include "ui/look/Texts.h"
#include "ui/seams/NativePaths.h"
#include "ui/seams/Prompts.h"

namespace tessaly {

namespace {

// %1 is the database's capacity, %2 the number of keys left out.
constexpr SourceText KeysLeftOut =
    TESSALY_TEXT("ImportExport", "Keys that did not fit into the database of %1 records and were left out: %2.");

// %1 is the file's name.
constexpr SourceText Exported = TESSALY_PLURAL("ImportExport", "Exported %n rows to %1.");

struct ExportKind {
    ExchangeFormat Format;
    const char* Filter;
    const char* Extension;
};

constexpr ExportKind TextExport{ExchangeFormat::Text, "Text (*.txt *.tsv)|*.txt *.tsv", ".txt"};
constexpr ExportKind WorkbookExport{ExchangeFormat::Workbook, "Excel (*.xlsx)|*.xlsx", ".xlsx"};

} // namespace

bool OpenFiles::ImportIntoNewSlot(const QString& filter, const QString& defaultExtension, const ImportReader& reader)
{
    if (!HasRoomForAnother()) {
        return false;
    }
    OpenFileDialog.Options.Filter = filter;
    OpenFileDialog.Options.DefaultExtension = defaultExtension;
    OpenFileDialog.Options.InitialDir = StartFolder(Ctx.Config.ImportDirectory());
    OpenFileDialog.Options.FileName.clear();
    if (!OpenFileDialog.Execute()) {
        return false;
    }
    const QString chosen = OpenFileDialog.Options.FileName;
    Ctx.Config.SetImportDirectory(FolderOf(chosen));
    return ImportFileIntoNewSlot(ToNative(chosen), reader);
}

bool OpenFiles::ImportFileIntoNewSlot(const std::string& path, const ImportReader& reader)
{
    // The same file imported again only brings its tab forward; edits made there stay.
    if (const std::optional<int> open = Ws.FindSlotBySource(path)) {
        ShowSlot(*open);
        return true;
    }
    if (!HasRoomForAnother()) {
        return false;
    }
    // Read beside the workspace, so that a refused file leaves every tab as it was.
    auto records = std::make_unique<SlotRecords>();
    if (!reader(path, *records)) {
        return false;
    }
    Ws.OpenImportedSlot(*records, path);
    ShowAddedSlot();
    return true;
}

OpenFiles::ImportReader OpenFiles::ForeignReader(ForeignKind kind, int& leftOut)
{
    return [this, kind, &leftOut](const std::string& path, SlotRecords& records) {
        const ForeignReadResult result = ImportForeignFile(kind, path, Ws.Capacity(), records, Ctx.Files);
        leftOut = result.LeftOut;
        return result.Success;
    };
}

void OpenFiles::ShowKeysLeftOut(int leftOut)
{
    if (leftOut > 0) {
        Ctx.Messages.ShowMessage(Tr(KeysLeftOut, Lang()).arg(Ws.Capacity()).arg(leftOut),
                                 QString::fromLatin1(AppCaption), PromptIcon::Information, PromptButtons::Ok);
    }
}

OpenFiles::ImportReader OpenFiles::ExchangeReader(ExchangeFormat format, std::vector<int>& crcMismatches)
{
    return [this, format, &crcMismatches](const std::string& path, SlotRecords& records) {
        const ImportOutcome outcome = ImportRecords(format, path, Ws.Capacity(), records, Ctx.Files);
        if (!outcome.Success && outcome.Problem.Error != ExchangeError::None) {
            Ctx.ReportError(Tr(ImportRefusedMessage(FromNative(path).toStdString(), outcome.Problem), Lang()));
        }
        if (outcome.Success) {
            crcMismatches =
                DallasCrcMismatches(std::span(records).first(static_cast<std::size_t>(std::max(Ws.Capacity(), 0))));
        }
        return outcome.Success;
    };
}

void OpenFiles::ShowCrcMismatches(const std::vector<int>& rows)
{
    if (!rows.empty()) {
        Ctx.Messages.ShowMessage(Tr(DallasCrcWarning(rows), Lang()), QString::fromLatin1(AppCaption),
                                 PromptIcon::Warning, PromptButtons::Ok);
    }
}

void OpenFiles::ImportForeign(ForeignKind kind, const QString& filter, const QString& defaultExtension)
{
    int leftOut = 0;
    if (ImportIntoNewSlot(filter, defaultExtension, ForeignReader(kind, leftOut))) {
        ShowKeysLeftOut(leftOut);
    }
}

void OpenFiles::ImportExchange(ExchangeFormat format, const QString& filter, const QString& defaultExtension)
{
    std::vector<int> crcMismatches;
    if (ImportIntoNewSlot(filter, defaultExtension, ExchangeReader(format, crcMismatches))) {
        ShowCrcMismatches(crcMismatches);
    }
}

void OpenFiles::ImportLark()
{
    ImportForeign(ForeignKind::LarkText, QStringLiteral("DataBase (*.db)|*.db"), QStringLiteral(".db"));
}

void OpenFiles::ImportV103()
{
    ImportForeign(ForeignKind::V103, QStringLiteral("DataBase (*.db)|*.db"), QStringLiteral(".db"));
}

void OpenFiles::ImportVizit()
{
    ImportForeign(ForeignKind::Vizit, QStringLiteral("DataBase (*.viz)|*.viz"), QStringLiteral(".viz"));
}

void OpenFiles::ImportText()
{
    ImportExchange(ExchangeFormat::Text, QStringLiteral("Text (*.txt *.tsv *.csv)|*.txt *.tsv *.csv"),
                   QStringLiteral(".txt"));
}

void OpenFiles::ImportWorkbook()
{
    ImportExchange(ExchangeFormat::Workbook, QStringLiteral("Excel (*.xlsx)|*.xlsx"), QStringLiteral(".xlsx"));
}

// The exports have a save dialog of their own: the shared one stays the database dialog of Save As.
void OpenFiles::ExportCurrent(ExchangeFormat format)
{
    const ExportKind& kind = format == ExchangeFormat::Text ? TextExport : WorkbookExport;
    const FileSlot* slot = Ws.Current();
    if (slot == nullptr) {
        return;
    }
    FileDialog dialog(Ctx.Dialogs, true);
    dialog.Options.Filter = QString::fromLatin1(kind.Filter);
    dialog.Options.DefaultExtension = QString::fromLatin1(kind.Extension);
    // The database's own name: building.db is proposed as building.txt.
    dialog.Options.FileName = QString::fromStdString(slot->DisplayName) + QString::fromLatin1(kind.Extension);
    dialog.Options.InitialDir = StartFolder(Ctx.Config.ExportDirectory());
    dialog.Options.OverwritePrompt = true;
    if (!dialog.Execute()) {
        return;
    }
    const QString chosen = dialog.Options.FileName;
    Ctx.Config.SetExportDirectory(FolderOf(chosen));
    if (!ExportRecords(kind.Format, ToNative(chosen), slot->Records, Ws.Capacity(), Lang(), Ctx.Files,
                       Ws.BackupFolder)) {
        return;
    }
    // The rows the file holds: every row that is not wholly empty, after the header.
    const auto rows = static_cast<qsizetype>(RecordsToTable(slot->Records, Ws.Capacity(), Lang()).size()) - 1;
    const QString name = QFileInfo(chosen).fileName();
    emit Done([rows, name](Language language) { return Tr(Exported, language, rows).arg(name); });
}

void OpenFiles::ExportText()
{
    ExportCurrent(ExchangeFormat::Text);
}

void OpenFiles::ExportWorkbook()
{
    ExportCurrent(ExchangeFormat::Workbook);
}

void OpenFiles::OpenPath(const std::string& path)
{
    if (!Ws.FindSlotByPath(path) && !HasRoomForAnother()) {
        return;
    }
    if (!OpenOrSwitch(path, true)) {
        Ctx.ReportError(CannotLoadText(path));
    }
}

void OpenFiles::ImportPath(FileKind kind, const std::string& path)
{
    const auto foreign = [this, &path](ForeignKind foreignKind) {
        int leftOut = 0;
        if (ImportFileIntoNewSlot(path, ForeignReader(foreignKind, leftOut))) {
            ShowKeysLeftOut(leftOut);
        }
    };
    switch (kind) {
    case FileKind::LarkText:
        foreign(ForeignKind::LarkText);
        break;
    case FileKind::V103:
        foreign(ForeignKind::V103);
        break;
    case FileKind::Vizit:
        foreign(ForeignKind::Vizit);
        break;
    case FileKind::TextTable:
    case FileKind::Workbook: {
        std::vector<int> crcMismatches;
        const ExchangeFormat format = kind == FileKind::TextTable ? ExchangeFormat::Text : ExchangeFormat::Workbook;
        if (ImportFileIntoNewSlot(path, ExchangeReader(format, crcMismatches))) {
            ShowCrcMismatches(crcMismatches);
        }
        break;
    }
    case FileKind::Flipper:
    case FileKind::Folder:
        ImportFlipperPaths({path});
        break;
    case FileKind::Database:
    case FileKind::Unknown:
        OpenPath(path);
        break;
    }
}

} // namespace tessaly
