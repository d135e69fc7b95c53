#include "ui/search/SearchDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "database/RecordSearch.h"
#include "database/Workspace.h"
#include "keys/Cp1251.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"
#include "ui/grid/KeyGrid.h"
#include "ui/look/Texts.h"
#include "ui/seams/Dialogs.h"
#include "ui/seams/Prompts.h"

namespace tessaly {

namespace {

constexpr SourceText WindowCaption = TESSALY_TEXT("SearchDialog", "Find");
constexpr SourceText TextLabel = TESSALY_TEXT("SearchDialog", "Text:");
constexpr SourceText SearchButtonCaption = TESSALY_TEXT("SearchDialog", "Search");
constexpr SourceText CaseCaption = TESSALY_TEXT("SearchDialog", "Case sensitive");
constexpr SourceText ScopeCaption = TESSALY_TEXT("SearchDialog", "Scope:");
constexpr SourceText CommentsCaption = TESSALY_TEXT("SearchDialog", "Text rows");
constexpr SourceText CodesCaption = TESSALY_TEXT("SearchDialog", "Code rows");
constexpr SourceText NotFound = TESSALY_TEXT("SearchDialog", "String \"%1\" not found.");
constexpr SourceText NotFoundCaption = TESSALY_TEXT("SearchDialog", "Search is completed.");

} // namespace

SearchDialog::SearchDialog(DialogContext context, Prompts& messages, bool& found, QWidget* parent)
    : QDialog(parent), Ctx(std::move(context)), Messages(messages), Found(found), FindLabel(new QLabel(this)),
      EnterEdit(new QLineEdit(this)), SearchNextButton(new QPushButton(this)), WordCaseCheckBox(new QCheckBox(this)),
      LookInFrame(new QGroupBox(this)), TextCheckBox(new QCheckBox(LookInFrame)),
      CodeCheckBox(new QCheckBox(LookInFrame))
{
    PrepareDialog(*this, "SearchDialog");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    FindLabel->setObjectName(QStringLiteral("FindLabel"));
    EnterEdit->setObjectName(QStringLiteral("EnterEdit"));
    SearchNextButton->setObjectName(QStringLiteral("SearchNextButton"));
    WordCaseCheckBox->setObjectName(QStringLiteral("WordCaseCheckBox"));
    LookInFrame->setObjectName(QStringLiteral("LookInFrame"));
    TextCheckBox->setObjectName(QStringLiteral("TextCheckBox"));
    CodeCheckBox->setObjectName(QStringLiteral("CodeCheckBox"));

    // Enter belongs to the text box alone; a default button would search a second time.
    SearchNextButton->setAutoDefault(false);
    SearchNextButton->setDefault(false);
    SearchNextButton->setEnabled(false);
    TextCheckBox->setChecked(true);

    auto* scope = new QVBoxLayout(LookInFrame);
    scope->addWidget(TextCheckBox);
    scope->addWidget(CodeCheckBox);
    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(FindLabel, 0, 0);
    layout->addWidget(EnterEdit, 0, 1);
    layout->addWidget(SearchNextButton, 0, 2);
    layout->addWidget(WordCaseCheckBox, 1, 1, 1, 2);
    layout->addWidget(LookInFrame, 2, 0, 1, 3);
    EnterEdit->setMinimumWidth(220);

    connect(EnterEdit, &QLineEdit::textChanged, this, &SearchDialog::EnterEditChange);
    connect(EnterEdit, &QLineEdit::returnPressed, this, &SearchDialog::EnterEditReturn);
    connect(SearchNextButton, &QPushButton::clicked, this, &SearchDialog::RunSearch);
    SetSearchCaptions();
}

void SearchDialog::Find()
{
    Continue = false;
    ShowOverWindow();
    ShowOverParent(*this);
    EnterEdit->setFocus(Qt::OtherFocusReason);
}

void SearchDialog::FindNext()
{
    Continue = true;
    RunSearch();
}

void SearchDialog::ShowOverWindow()
{
    SetSearchCaptions();
    EnterEditChange();
}

void SearchDialog::SetSearchCaptions()
{
    const Language language = Ctx.InterfaceLanguage();
    setWindowTitle(Tr(WindowCaption, language));
    FindLabel->setText(Tr(TextLabel, language));
    SearchNextButton->setText(Tr(SearchButtonCaption, language));
    WordCaseCheckBox->setText(Tr(CaseCaption, language));
    LookInFrame->setTitle(Tr(ScopeCaption, language));
    TextCheckBox->setText(Tr(CommentsCaption, language));
    CodeCheckBox->setText(Tr(CodesCaption, language));
}

void SearchDialog::EnterEditChange()
{
    SearchNextButton->setEnabled(!EnterEdit->text().isEmpty());
}

void SearchDialog::EnterEditReturn()
{
    if (!EnterEdit->text().isEmpty()) {
        RunSearch();
    }
}

void SearchDialog::RunSearch()
{
    Found = false;
    if (!Continue) {
        Hits = 0;
    }
    const QString typed = EnterEdit->text();
    // A character the code page lacks can be in no comment and in no code text.
    const std::optional<RecordQuery> query = MakeRecordQuery(typed.toStdU16String(), TextCheckBox->isChecked(),
                                                             CodeCheckBox->isChecked(), WordCaseCheckBox->isChecked());
    const FileSlot* slot = Ctx.Ws.Current();
    const int records =
        slot != nullptr && query && !query->Exact.empty() ? std::clamp(Ctx.Ws.Capacity(), 0, MaxRecords) : 0;

    // A second pass runs only after every match was passed over; it selects the first.
    for (int pass = 0; pass < 2; ++pass) {
        int matches = 0;
        for (int i = 0; i < records; ++i) {
            if (!RecordMatches(slot->Records[static_cast<std::size_t>(i)], *query)) {
                continue;
            }
            if (matches == Hits) {
                Found = true;
                ++Hits;
                SelectFoundRow(i + 1);
                emit RefreshNeeded();
                CloseWindow();
                Ctx.Grid.setFocus(Qt::OtherFocusReason);
                return;
            }
            ++matches;
        }
        Hits = 0;
        if (matches == 0) {
            break;
        }
    }

    emit RefreshNeeded();
    CloseWindow();
    const Language language = Ctx.InterfaceLanguage();
    Messages.ShowMessage(Tr(NotFound, language).arg(typed), Tr(NotFoundCaption, language), PromptIcon::Information,
                         PromptButtons::Ok);
}

void SearchDialog::SelectFoundRow(int gridRow)
{
    const int record = gridRow - 1;
    Ctx.Grid.SelectRecords(record, record);
    Ctx.Grid.scrollTo(Ctx.Grid.model()->index(record, 0));
    CloseWindow();
}

void SearchDialog::CloseWindow()
{
    if (isVisible()) {
        close();
    }
}

void SearchDialog::reject()
{
    QDialog::reject();
    if (QWidget* main = parentWidget()) {
        main->activateWindow();
    }
}

} // namespace tessaly
