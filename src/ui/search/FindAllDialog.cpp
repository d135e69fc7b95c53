#include "ui/search/FindAllDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

#include "database/DatabaseCompare.h"
#include "database/DuplicateKeys.h"
#include "database/FolderSearch.h"
#include "database/RecordSearch.h"
#include "database/Workspace.h"
#include "keys/KeyCodes.h"
#include "ui/grid/KeyGrid.h"
#include "ui/look/Texts.h"
#include "ui/seams/FileDialogs.h"
#include "ui/seams/NativePaths.h"
#include "ui/search/FolderSearchRun.h"

namespace tessaly {

namespace {

constexpr SourceText WindowCaption = TESSALY_TEXT("FindAllDialog", "Find in all files");
constexpr SourceText TextCaption = TESSALY_TEXT("FindAllDialog", "Text:");
constexpr SourceText SearchCaption = TESSALY_TEXT("FindAllDialog", "Search");
constexpr SourceText CaseCaption = TESSALY_TEXT("FindAllDialog", "Case sensitive");
constexpr SourceText CommentsCaption = TESSALY_TEXT("FindAllDialog", "Text rows");
constexpr SourceText CodesCaption = TESSALY_TEXT("FindAllDialog", "Code rows");
constexpr SourceText FileHeader = TESSALY_TEXT("FindAllDialog", "File");
constexpr SourceText CloseCaption = TESSALY_TEXT("FindAllDialog", "Close");
constexpr SourceText NothingFound = TESSALY_TEXT("FindAllDialog", "Nothing found.");
constexpr SourceText FoundCount = TESSALY_TEXT("FindAllDialog", "Found: %1");
constexpr SourceText FolderWindowCaption = TESSALY_TEXT("FindAllDialog", "Find in Folder");
constexpr SourceText FolderCaption = TESSALY_TEXT("FindAllDialog", "Folder:");
constexpr SourceText BrowseCaption = TESSALY_TEXT("FindAllDialog", "Browse…");
constexpr SourceText CancelCaption = TESSALY_TEXT("FindAllDialog", "Cancel");
// The key read at the device that the folder search looks for.
constexpr SourceText KeyCaption = TESSALY_TEXT("FindAllDialog", "Key:");
// A key type's name, then the key's code.
constexpr SourceText KeyTypeAndCode = TESSALY_TEXT("FindAllDialog", "%1, code %2");

} // namespace

FindAllDialog::FindAllDialog(DialogContext context, QWidget* parent, FileDialogBackend* folderDialogs)
    : QDialog(parent), Ctx(std::move(context)), TextLabel(new QLabel(this)), EnterEdit(new QLineEdit(this)),
      SearchButton(new QPushButton(this)), CaseCheckBox(new QCheckBox(this)), TextCheckBox(new QCheckBox(this)),
      CodeCheckBox(new QCheckBox(this)), HitList(new QTreeWidget(this)), CountLabel(new QLabel(this)),
      CloseButton(new QPushButton(this)), FolderDialogs(folderDialogs)
{
    PrepareDialog(*this, "FindAllDialog");
    EnterEdit->setObjectName(QStringLiteral("EnterEdit"));
    HitList->setObjectName(QStringLiteral("HitList"));
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    TextLabel->setBuddy(EnterEdit);
    TextCheckBox->setChecked(true);
    CodeCheckBox->setChecked(true);
    // Enter belongs to the text box and to the list; no button takes it.
    for (QPushButton* button : {SearchButton, CloseButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    HitList->setColumnCount(ColumnCount);
    HitList->setRootIsDecorated(false);
    HitList->setUniformRowHeights(true);
    HitList->setAllColumnsShowFocus(true);
    HitList->setMinimumSize(680, 280);

    connect(EnterEdit, &QLineEdit::returnPressed, this, &FindAllDialog::RunSearch);
    connect(SearchButton, &QPushButton::clicked, this, &FindAllDialog::RunSearch);
    connect(CloseButton, &QPushButton::clicked, this, &FindAllDialog::reject);
    connect(HitList, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { ChooseHit(HitList->indexOfTopLevelItem(item)); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(TextLabel, 0, 0);
    layout->addWidget(EnterEdit, 0, 1);
    layout->addWidget(SearchButton, 0, 2);
    auto* options = new QHBoxLayout;
    options->addWidget(CaseCheckBox);
    options->addWidget(TextCheckBox);
    options->addWidget(CodeCheckBox);
    options->addStretch(1);
    layout->addLayout(options, 1, 1, 1, 2);
    layout->addWidget(HitList, 3, 0, 1, 3);
    layout->addWidget(CountLabel, 5, 0, 1, 2);
    layout->addWidget(CloseButton, 5, 2);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(1, 1);
    MakeDuplicateScope();
    MakeFolderControls();
    ShowControlsFor(ListKind::OpenFiles);
}

FindAllDialog::~FindAllDialog() = default;

void FindAllDialog::SetCaptions()
{
    const Language language = Ctx.InterfaceLanguage();
    const bool folder = Listing == ListKind::FolderText || Listing == ListKind::FolderKey;
    setWindowTitle(Tr(folder ? FolderWindowCaption : WindowCaption, language));
    TextLabel->setText(Tr(Listing == ListKind::FolderKey ? KeyCaption : TextCaption, language));
    FolderLabel->setText(Tr(FolderCaption, language));
    FolderBrowseButton->setText(Tr(BrowseCaption, language));
    CancelSearchButton->setText(Tr(CancelCaption, language));
    SearchButton->setText(Tr(SearchCaption, language));
    CaseCheckBox->setText(Tr(CaseCaption, language));
    TextCheckBox->setText(Tr(CommentsCaption, language));
    CodeCheckBox->setText(Tr(CodesCaption, language));
    CloseButton->setText(Tr(CloseCaption, language));
    HitList->setHeaderLabels({Tr(FileHeader, language), Tr(Texts::HeaderNumber, language),
                              Tr(Texts::HeaderType, language), Tr(Texts::HeaderCode, language),
                              Tr(Texts::HeaderComment, language)});
}

void FindAllDialog::ShowFindAll()
{
    ShowControlsFor(ListKind::OpenFiles);
    SetCaptions();
    ShowOverParent(*this);
    EnterEdit->selectAll();
    EnterEdit->setFocus(Qt::OtherFocusReason);
}

void FindAllDialog::RunSearch()
{
    if (Listing == ListKind::FolderText || Listing == ListKind::FolderKey) {
        RunFolderSearch();
        return;
    }
    HitList->clear();
    const QString typed = EnterEdit->text();
    const std::optional<RecordQuery> query = MakeRecordQuery(typed.toStdU16String(), TextCheckBox->isChecked(),
                                                             CodeCheckBox->isChecked(), CaseCheckBox->isChecked());
    const int records = std::clamp(Ctx.Ws.Capacity(), 0, MaxRecords);
    QList<QTreeWidgetItem*> hits;
    if (query && !query->Exact.empty()) {
        for (int slotIndex = 0; slotIndex < Ctx.Ws.OpenCount(); ++slotIndex) {
            const FileSlot& slot = Ctx.Ws.Slot(slotIndex);
            const QString file = FromUtf8(slot.DisplayName);
            for (int i = 0; i < records; ++i) {
                const KeyRecord& record = slot.Records[static_cast<std::size_t>(i)];
                if (!RecordMatches(record, *query)) {
                    continue;
                }
                const ShownRow shown = ShownRowTexts(record);
                auto* item = new QTreeWidgetItem({file, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')),
                                                  FromUtf8(shown.Type), FromUtf8(shown.Code), FromUtf8(shown.Comment)});
                item->setData(FileColumn, Qt::UserRole, slotIndex);
                item->setData(RowColumn, Qt::UserRole, i);
                hits.push_back(item);
            }
        }
    }
    HitList->addTopLevelItems(hits);
    const Language language = Ctx.InterfaceLanguage();
    CountLabel->setText(hits.isEmpty() ? Tr(NothingFound, language) : Tr(FoundCount, language).arg(hits.size()));
    if (!hits.isEmpty()) {
        for (int column = 0; column < ColumnCount - 1; ++column) {
            HitList->resizeColumnToContents(column);
        }
        HitList->setCurrentItem(hits.front());
        HitList->setFocus(Qt::OtherFocusReason);
    }
}

void FindAllDialog::ChooseHit(int listRow)
{
    const QTreeWidgetItem* item = HitList->topLevelItem(listRow);
    if (item == nullptr) {
        return;
    }
    const int record = item->data(RowColumn, Qt::UserRole).toInt();
    if (Listing == ListKind::FolderText || Listing == ListKind::FolderKey) {
        const std::string path = item->data(FileColumn, Qt::UserRole).toByteArray().toStdString();
        reject();
        emit FileHitChosen(path, record);
        return;
    }
    const int slot = item->data(FileColumn, Qt::UserRole).toInt();
    reject();
    emit HitChosen(slot, record);
}

void FindAllDialog::reject()
{
    // The search goes with the dialog; what it found stays listed for the next time.
    CancelFolderSearch();
    QDialog::reject();
    if (QWidget* main = parentWidget()) {
        main->activateWindow();
    }
    Ctx.Grid.setFocus(Qt::OtherFocusReason);
}

namespace {

constexpr SourceText DuplicatesCaption = TESSALY_TEXT("FindAllDialog", "Duplicate keys");
constexpr SourceText InCurrentFileCaption = TESSALY_TEXT("FindAllDialog", "In the &current file");
constexpr SourceText InAllFilesCaption = TESSALY_TEXT("FindAllDialog", "In &all open files");
constexpr SourceText NoDuplicates = TESSALY_TEXT("FindAllDialog", "No key is stored more than once.");
constexpr SourceText DuplicateCount = TESSALY_PLURAL("FindAllDialog", "%n keys are stored more than once.");

} // namespace

void FindAllDialog::MakeDuplicateScope()
{
    DuplicateScope = new QWidget(this);
    DuplicateScope->setObjectName(QStringLiteral("DuplicateScope"));
    InCurrentFile = new QRadioButton(DuplicateScope);
    InCurrentFile->setObjectName(QStringLiteral("InCurrentFile"));
    InAllFiles = new QRadioButton(DuplicateScope);
    InAllFiles->setObjectName(QStringLiteral("InAllFiles"));
    InCurrentFile->setChecked(true);
    auto* row = new QHBoxLayout(DuplicateScope);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(InCurrentFile);
    row->addWidget(InAllFiles);
    row->addStretch(1);
    static_cast<QGridLayout*>(layout())->addWidget(DuplicateScope, 0, 0, 2, 3);
    DuplicateScope->hide();
    connect(InAllFiles, &QRadioButton::toggled, this, [this] {
        if (DuplicateScope->isVisible()) {
            ListDuplicates();
        }
    });
}

void FindAllDialog::ShowControlsFor(ListKind kind)
{
    // A list of another kind holds what its hits point at in another way (slots or paths).
    if (kind != Listing) {
        CancelFolderSearch();
        HitList->clear();
        CountLabel->clear();
        SkippedLabel->hide();
    }
    Listing = kind;
    const bool text = kind == ListKind::OpenFiles || kind == ListKind::FolderText;
    const bool folder = kind == ListKind::FolderText || kind == ListKind::FolderKey;
    for (QWidget* control : std::initializer_list<QWidget*>{EnterEdit, CaseCheckBox, TextCheckBox, CodeCheckBox}) {
        control->setVisible(text);
    }
    TextLabel->setVisible(kind != ListKind::Duplicates);
    SearchButton->setVisible(kind != ListKind::Duplicates);
    KeyText->setVisible(kind == ListKind::FolderKey);
    TextLabel->setBuddy(kind == ListKind::FolderKey ? nullptr : EnterEdit);
    for (QWidget* control : std::initializer_list<QWidget*>{FolderLabel, FolderPathEdit, FolderBrowseButton}) {
        control->setVisible(folder);
    }
    ProgressRow->setVisible(folder && !SearchFinished);
    DuplicateScope->setVisible(kind == ListKind::Duplicates);
}

void FindAllDialog::ShowDuplicates()
{
    ShowControlsFor(ListKind::Duplicates);
    SetCaptions();
    const Language language = Ctx.InterfaceLanguage();
    setWindowTitle(Tr(DuplicatesCaption, language));
    InCurrentFile->setText(Tr(InCurrentFileCaption, language));
    InAllFiles->setText(Tr(InAllFilesCaption, language));
    ShowOverParent(*this);
    ListDuplicates();
    if (HitList->topLevelItemCount() == 0) {
        (InAllFiles->isChecked() ? InAllFiles : InCurrentFile)->setFocus(Qt::OtherFocusReason);
    }
}

void FindAllDialog::ListDuplicates()
{
    HitList->clear();
    const std::vector<std::vector<RecordPlace>> groups = FindDuplicateKeys(Ctx.Ws, InAllFiles->isChecked());
    QList<QTreeWidgetItem*> rows;
    for (const std::vector<RecordPlace>& group : groups) {
        for (const RecordPlace& place : group) {
            const FileSlot& slot = Ctx.Ws.Slot(place.Slot);
            const ShownRow shown = ShownRowTexts(slot.Records[static_cast<std::size_t>(place.Record)]);
            auto* item = new QTreeWidgetItem({FromUtf8(slot.DisplayName),
                                              QStringLiteral("%1").arg(place.Record, 3, 10, QLatin1Char('0')),
                                              FromUtf8(shown.Type), FromUtf8(shown.Code), FromUtf8(shown.Comment)});
            item->setData(FileColumn, Qt::UserRole, place.Slot);
            item->setData(RowColumn, Qt::UserRole, place.Record);
            rows.push_back(item);
        }
    }
    HitList->addTopLevelItems(rows);
    const Language language = Ctx.InterfaceLanguage();
    CountLabel->setText(groups.empty() ? Tr(NoDuplicates, language)
                                       : Tr(DuplicateCount, language, static_cast<long long>(groups.size())));
    if (!rows.isEmpty()) {
        for (int column = 0; column < ColumnCount - 1; ++column) {
            HitList->resizeColumnToContents(column);
        }
        HitList->setCurrentItem(rows.front());
        HitList->setFocus(Qt::OtherFocusReason);
    }
}

namespace {

constexpr SourceText NoFolder = TESSALY_TEXT("FindAllDialog", "Choose a folder to search.");
constexpr SourceText FolderUnreadableText = TESSALY_TEXT("FindAllDialog", "The folder %1 cannot be searched.");
constexpr SourceText SearchingCount = TESSALY_PLURAL("FindAllDialog", "%n files searched so far; found: %1.");
constexpr SourceText SearchedCount = TESSALY_PLURAL("FindAllDialog", "%n files searched; found: %1.");
constexpr SourceText NothingInFiles = TESSALY_PLURAL("FindAllDialog", "Nothing found in %n files searched.");
constexpr SourceText CancelledCount =
    TESSALY_PLURAL("FindAllDialog", "The search was cancelled after %n files; found: %1.");
constexpr SourceText FullCount =
    TESSALY_PLURAL("FindAllDialog", "The search stopped at %1 hits after %n files. Narrow it down to see the rest.");
constexpr SourceText SkippedCount =
    TESSALY_PLURAL("FindAllDialog", "%n files or folders were skipped: not databases, or not readable.");

// A folder as typed: a leading ~ stands for the home folder.
QString FolderFromText(const QString& typed)
{
    QString text = typed.trimmed();
    if (text == QLatin1String("~") || text.startsWith(QLatin1String("~/"))) {
        text = QDir::homePath() + text.mid(1);
    }
    if (text.isEmpty()) {
        return text;
    }
    return QDir::cleanPath(QFileInfo(text).absoluteFilePath());
}

} // namespace

void FindAllDialog::MakeFolderControls()
{
    FolderLabel = new QLabel(this);
    FolderPathEdit = new QLineEdit(this);
    FolderPathEdit->setObjectName(QStringLiteral("FolderEdit"));
    FolderLabel->setBuddy(FolderPathEdit);
    FolderBrowseButton = new QPushButton(this);
    FolderBrowseButton->setObjectName(QStringLiteral("BrowseButton"));
    KeyText = new QLabel(this);
    KeyText->setObjectName(QStringLiteral("KeyLine"));
    KeyText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ProgressRow = new QWidget(this);
    BusyBar = new QProgressBar(ProgressRow);
    BusyBar->setObjectName(QStringLiteral("SearchProgress"));
    // How many files there are is not known before the end: a busy bar, with the count below it.
    BusyBar->setRange(0, 0);
    BusyBar->setTextVisible(false);
    CancelSearchButton = new QPushButton(ProgressRow);
    CancelSearchButton->setObjectName(QStringLiteral("CancelSearchButton"));
    SkippedLabel = new QLabel(this);
    SkippedLabel->setObjectName(QStringLiteral("SkippedLabel"));
    SkippedLabel->setWordWrap(true);
    for (QPushButton* button : {FolderBrowseButton, CancelSearchButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    auto* progress = new QHBoxLayout(ProgressRow);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->addWidget(BusyBar, 1);
    progress->addWidget(CancelSearchButton);
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addWidget(KeyText, 0, 1);
    grid->addWidget(FolderLabel, 2, 0);
    grid->addWidget(FolderPathEdit, 2, 1);
    grid->addWidget(FolderBrowseButton, 2, 2);
    grid->addWidget(ProgressRow, 4, 0, 1, 3);
    grid->addWidget(SkippedLabel, 6, 0, 1, 3);
    SkippedLabel->hide();

    Run = new FolderSearchRun(this);
    connect(Run, &FolderSearchRun::Changed, this, &FindAllDialog::TakeFolderProgress);
    connect(FolderPathEdit, &QLineEdit::returnPressed, this, &FindAllDialog::RunFolderSearch);
    connect(FolderBrowseButton, &QPushButton::clicked, this, &FindAllDialog::ChooseFolder);
    connect(CancelSearchButton, &QPushButton::clicked, this, &FindAllDialog::CancelFolderSearch);
}

void FindAllDialog::ShowFindInFolder(const QString& folder)
{
    ShowControlsFor(ListKind::FolderText);
    if (FolderPathEdit->text().isEmpty()) {
        FolderPathEdit->setText(folder);
    }
    SetCaptions();
    ShowOverParent(*this);
    EnterEdit->selectAll();
    EnterEdit->setFocus(Qt::OtherFocusReason);
}

void FindAllDialog::ShowKeyInFolder(const QString& folder, std::uint8_t type,
                                    const std::array<std::uint8_t, CodeAreaSize>& code)
{
    ShowControlsFor(ListKind::FolderKey);
    SoughtType = type;
    SoughtCode = code;
    FolderPathEdit->setText(folder);
    SetCaptions();
    KeyText->setText(Tr(KeyTypeAndCode, Ctx.InterfaceLanguage())
                         .arg(FromUtf8(KeyTypeName(type)), FromUtf8(KeyCodeText(type, code)).trimmed()));
    ShowOverParent(*this);
    RunFolderSearch();
}

void FindAllDialog::ChooseFolder()
{
    if (FolderDialogs == nullptr) {
        return;
    }
    FileDialog dialog(*FolderDialogs, false);
    dialog.Options.Pick = FileDialogPick::Folder;
    dialog.Options.InitialDir = FolderFromText(FolderPathEdit->text());
    if (!dialog.Execute()) {
        return;
    }
    FolderPathEdit->setText(QDir::toNativeSeparators(dialog.Options.FileName));
    RunFolderSearch();
}

bool FindAllDialog::FolderSearchRunning() const
{
    return Run->Running() && !SearchFinished;
}

void FindAllDialog::CancelFolderSearch()
{
    if (Run != nullptr && Run->Running()) {
        Run->Cancel();
        CancelSearchButton->setEnabled(false);
    }
}

void FindAllDialog::RunFolderSearch()
{
    HitList->clear();
    SkippedLabel->hide();
    const Language language = Ctx.InterfaceLanguage();
    const QString folder = FolderFromText(FolderPathEdit->text());
    if (folder.isEmpty()) {
        CancelFolderSearch();
        CountLabel->setText(Tr(NoFolder, language));
        FolderPathEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    std::function<bool(const KeyRecord&)> matches;
    if (Listing == ListKind::FolderKey) {
        matches = [type = SoughtType, code = SoughtCode](const KeyRecord& record) {
            return RecordHoldsKey(record, type, code);
        };
    } else {
        const std::optional<RecordQuery> query =
            MakeRecordQuery(EnterEdit->text().toStdU16String(), TextCheckBox->isChecked(), CodeCheckBox->isChecked(),
                            CaseCheckBox->isChecked());
        // Text the comments' code page cannot hold is in no file: nothing to read them for.
        if (!query || query->Exact.empty()) {
            CancelFolderSearch();
            CountLabel->setText(Tr(NothingFound, language));
            return;
        }
        matches = RecordTextMatcher(*query);
    }
    SearchedFolder = ToNative(folder);
    FilesSearched = 0;
    FilesSkipped = 0;
    FolderUnreadable = false;
    SearchFinished = false;
    SearchCancelled = false;
    SearchFull = false;
    const int rows = Ctx.Ws.Capacity() > 0 ? std::clamp(Ctx.Ws.Capacity(), 0, MaxRecords) : MaxRecords;
    Run->Start({SearchedFolder}, rows, std::move(matches));
    ProgressRow->show();
    CancelSearchButton->setEnabled(true);
    ShowFolderCount();
}

void FindAllDialog::TakeFolderProgress()
{
    FolderSearchRun::Progress progress = Run->Take();
    if (SearchFinished) {
        return; // a notice of an earlier search, or one already shown
    }
    if (Listing != ListKind::FolderText && Listing != ListKind::FolderKey) {
        // The list shows something else now: what the cancelled search found last goes nowhere.
        SearchFinished = progress.Finished;
        return;
    }
    const bool first = HitList->topLevelItemCount() == 0;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(progress.NewHits.size()));
    for (const FolderSearchHit& hit : progress.NewHits) {
        // Shown by the path under the folder searched; the whole path is in the tool tip.
        std::string shownPath = hit.Path;
        if (shownPath.starts_with(SearchedFolder)) {
            shownPath.erase(0, SearchedFolder.size());
            while (shownPath.starts_with('/')) {
                shownPath.erase(0, 1);
            }
        }
        const ShownRow shown = ShownRowTexts(hit.Record);
        auto* item =
            new QTreeWidgetItem({FromNative(shownPath), QStringLiteral("%1").arg(hit.Row, 3, 10, QLatin1Char('0')),
                                 FromUtf8(shown.Type), FromUtf8(shown.Code), FromUtf8(shown.Comment)});
        item->setData(FileColumn, Qt::UserRole, QByteArray::fromStdString(hit.Path));
        item->setData(RowColumn, Qt::UserRole, hit.Row);
        item->setToolTip(FileColumn, FromNative(hit.Path));
        rows.push_back(item);
    }
    HitList->addTopLevelItems(rows);
    if (first && !rows.isEmpty()) {
        for (int column = 0; column < ColumnCount - 1; ++column) {
            HitList->resizeColumnToContents(column);
        }
        HitList->setCurrentItem(rows.front());
        HitList->setFocus(Qt::OtherFocusReason);
    }
    FilesSearched = progress.FilesSearched;
    FilesSkipped = progress.Skipped;
    FolderUnreadable = FolderUnreadable || !progress.NamedSkipped.empty();
    if (progress.Finished) {
        SearchFinished = true;
        SearchCancelled = progress.Cancelled;
        SearchFull = progress.Full;
        ProgressRow->hide();
        for (int column = 0; column < ColumnCount - 1; ++column) {
            HitList->resizeColumnToContents(column);
        }
        if (HitList->topLevelItemCount() == 0 && isVisible()) {
            FolderPathEdit->setFocus(Qt::OtherFocusReason);
        }
    }
    ShowFolderCount();
}

void FindAllDialog::ShowFolderCount()
{
    const Language language = Ctx.InterfaceLanguage();
    const int hits = HitList->topLevelItemCount();
    const auto files = static_cast<long long>(FilesSearched);
    QString text;
    if (!SearchFinished) {
        text = Tr(SearchingCount, language, files).arg(hits);
    } else if (FolderUnreadable) {
        text = Tr(FolderUnreadableText, language).arg(FromNative(SearchedFolder));
    } else if (SearchFull) {
        text = Tr(FullCount, language, files).arg(hits);
    } else if (SearchCancelled) {
        text = Tr(CancelledCount, language, files).arg(hits);
    } else if (hits == 0) {
        text = Tr(NothingInFiles, language, files);
    } else {
        text = Tr(SearchedCount, language, files).arg(hits);
    }
    CountLabel->setText(text);
    // The folder given is counted in the line above.
    const std::size_t skipped = FolderUnreadable ? 0 : FilesSkipped;
    SkippedLabel->setVisible(skipped > 0);
    if (skipped > 0) {
        SkippedLabel->setText(Tr(SkippedCount, language, static_cast<long long>(skipped)));
    }
}

} // namespace tessaly
