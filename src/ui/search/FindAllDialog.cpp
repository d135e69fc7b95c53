#include "ui/search/FindAllDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

#include "database/DatabaseCompare.h"
#include "database/DuplicateKeys.h"
#include "database/RecordSearch.h"
#include "database/Workspace.h"
#include "ui/grid/KeyGrid.h"
#include "ui/look/Texts.h"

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

} // namespace

FindAllDialog::FindAllDialog(DialogContext context, QWidget* parent)
    : QDialog(parent), Ctx(std::move(context)), TextLabel(new QLabel(this)), EnterEdit(new QLineEdit(this)),
      SearchButton(new QPushButton(this)), CaseCheckBox(new QCheckBox(this)), TextCheckBox(new QCheckBox(this)),
      CodeCheckBox(new QCheckBox(this)), HitList(new QTreeWidget(this)), CountLabel(new QLabel(this)),
      CloseButton(new QPushButton(this))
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
    layout->addWidget(HitList, 2, 0, 1, 3);
    layout->addWidget(CountLabel, 3, 0, 1, 2);
    layout->addWidget(CloseButton, 3, 2);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(1, 1);
    MakeDuplicateScope();
}

void FindAllDialog::SetCaptions()
{
    const Language language = Ctx.InterfaceLanguage();
    setWindowTitle(Tr(WindowCaption, language));
    TextLabel->setText(Tr(TextCaption, language));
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
    ShowSearchControls(true);
    SetCaptions();
    ShowOverParent(*this);
    EnterEdit->selectAll();
    EnterEdit->setFocus(Qt::OtherFocusReason);
}

void FindAllDialog::RunSearch()
{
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
    const int slot = item->data(FileColumn, Qt::UserRole).toInt();
    const int record = item->data(RowColumn, Qt::UserRole).toInt();
    reject();
    emit HitChosen(slot, record);
}

void FindAllDialog::reject()
{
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

void FindAllDialog::ShowSearchControls(bool search)
{
    for (QWidget* control : std::initializer_list<QWidget*>{TextLabel, EnterEdit, SearchButton, CaseCheckBox,
                                                            TextCheckBox, CodeCheckBox}) {
        control->setVisible(search);
    }
    DuplicateScope->setVisible(!search);
}

void FindAllDialog::ShowDuplicates()
{
    ShowSearchControls(false);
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

} // namespace tessaly
