#include "ui/keyeditor/KeyEditorDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "database/Settings.h"
#include "database/Workspace.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"
#include "keys/KeyTypes.h"
#include "ui/grid/KeyGrid.h"
#include "ui/look/Texts.h"
#include "ui/seams/Dialogs.h"

namespace tessaly {

namespace {

constexpr SourceText EditCaption = TESSALY_TEXT("KeyEditorDialog", "Edit key.");
constexpr SourceText CreateCaption = TESSALY_TEXT("KeyEditorDialog", "Create key.");
constexpr SourceText KeyTypeCaption = TESSALY_TEXT("KeyEditorDialog", "Key type");
constexpr SourceText CancelCaption = TESSALY_TEXT("KeyEditorDialog", "Cancel");
constexpr SourceText SettingsCaption = TESSALY_TEXT("KeyEditorDialog", "Settings");
constexpr SourceText SpeedCaption = TESSALY_TEXT("KeyEditorDialog", "Speed:");
constexpr SourceText CrcCaption = TESSALY_TEXT("KeyEditorDialog", "     CRC - auto");
constexpr SourceText SizeCaption = TESSALY_TEXT("KeyEditorDialog", "Size:");
constexpr SourceText BlockCaption = TESSALY_TEXT("KeyEditorDialog", "Block %1:");

constexpr const char* SpeedItems[] = {"RF16", "RF32", "RF40", "RF50", "RF64", "RF100", "RF128"};
constexpr const char* SizeItems[] = {"32 bit", "64 bit", "96 bit", "128 bit", "160 bit", "192 bit", "224 bit"};
constexpr int SpeedRf64 = 4;
constexpr int SpeedRf32 = 1;
constexpr int Size32 = 0;
// A selector position p stands for data-rate code p + 2.
constexpr int SpeedCodeOffset = 2;

constexpr int DialogHeight = 338;
constexpr int MinDialogWidth = 410;
constexpr int GroupTop = 88;
constexpr int GroupHeight = 204;
constexpr int Margin = 8;
constexpr int Inset = 12;
constexpr int FieldX = 80;
constexpr int CaptionGap = 6;
constexpr int SelectorWidth = 90;
constexpr int RowHeight = 22;
constexpr int BankTop = 52;
constexpr int BankPitch = 21;
constexpr int BankWidth = 200;

// What the dialog shows for a type; nothing for the types it cannot lay out (no editor position).
const EditorFields* OptionsFor(std::uint8_t type)
{
    const KeyTypeRow* row = FindKeyType(type);
    return row != nullptr && row->EditorPosition >= 0 ? &row->Editor : nullptr;
}

// The data rate of these types sits in byte 6 of the contact code.
bool HasContactSpeed(std::uint8_t type)
{
    const EditorFields* options = OptionsFor(type);
    return options != nullptr && options->Speed == SpeedSelector::Contact;
}

// The template's 'X' positions take letters and digits in upper case and show 0 while blank; every
// other character is a fixed separator, escaped where it would mean something to the mask.
QString InputMaskFor(std::u16string_view entryTemplate)
{
    static const QString MetaCharacters = QStringLiteral("AaNnXx90DdHhBb#><![]{}\\");
    QString mask = QStringLiteral(">");
    for (const char16_t c : entryTemplate) {
        if (c == u'X') {
            mask += QLatin1Char('n');
            continue;
        }
        if (MetaCharacters.contains(QChar(c))) {
            mask += QLatin1Char('\\');
        }
        mask += QChar(c);
    }
    return mask + QStringLiteral(";0");
}

// A type's entry template as the code field shows it in the language.
std::u16string EntryTemplateIn(std::uint8_t type, Language language)
{
    return ShownEntryTemplate(type, Tr(EntryTemplate(type), language).toStdU16String());
}

std::u16string FieldText(const QLineEdit& edit)
{
    // text() leaves out the blank character, which is also the digit 0 here.
    return edit.displayText().toStdU16String();
}

void SetFieldText(QLineEdit& edit, const std::u16string& text)
{
    edit.setText(QString::fromStdU16String(text));
}

void ShowControl(QWidget& widget, bool shown)
{
    widget.setVisible(shown);
    widget.setEnabled(shown);
}

std::uint8_t SpeedCode(const QComboBox& box)
{
    return static_cast<std::uint8_t>(box.currentIndex() + SpeedCodeOffset);
}

std::uint8_t LengthFromSize(const QComboBox& box)
{
    return static_cast<std::uint8_t>(box.currentIndex() * 4 + 4);
}

bool IsDallas(std::uint8_t type)
{
    return LayoutOf(type) == CodeLayout::Dallas;
}

QComboBox* MakeList(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

KeyEditorDialog::KeyEditorDialog(DialogContext context, const Settings& config, QWidget* parent)
    : QDialog(parent), Ctx(std::move(context)), Config(config), KeyTypeFrame(new QGroupBox(this)),
      KeyTypeBox(MakeList(KeyTypeFrame, "KeyTypeBox")), EditorOkButton(new QPushButton(this)),
      EditorChancelButton(new QPushButton(this)), TMBox(new QGroupBox(this)),
      ModelComboBox(MakeList(TMBox, "ModelComboBox")), TMSpeedLabel(new QLabel(TMBox)),
      TMSpeedBox(MakeList(TMBox, "TMSpeedBox")), CodeEdit(new QLineEdit(TMBox)), TMCRCCheckBox(new QCheckBox(TMBox)),
      MBBox(new QGroupBox(this)), RFSpeedLabel(new QLabel(MBBox)), RFSpeedBox(MakeList(MBBox, "RFSpeedBox")),
      RFLenBoxLabel(new QLabel(MBBox)), RFLenBox(MakeList(MBBox, "RFLenBox"))
{
    PrepareDialog(*this, "KeyEditorDialog");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    KeyTypeFrame->setObjectName(QStringLiteral("KeyTypeFrame"));
    EditorOkButton->setObjectName(QStringLiteral("EditorOkButton"));
    EditorChancelButton->setObjectName(QStringLiteral("EditorChancelButton"));
    TMBox->setObjectName(QStringLiteral("TMBox"));
    TMSpeedLabel->setObjectName(QStringLiteral("TMSpeedLabel"));
    CodeEdit->setObjectName(QStringLiteral("CodeEdit"));
    TMCRCCheckBox->setObjectName(QStringLiteral("TMCRCCheckBox"));
    MBBox->setObjectName(QStringLiteral("MBBox"));
    RFSpeedLabel->setObjectName(QStringLiteral("RFSpeedLabel"));
    RFLenBoxLabel->setObjectName(QStringLiteral("RFLenBoxLabel"));

    // Enter presses OK wherever the focus is (QDialog's default button); Escape cancels.
    for (QPushButton* button : {EditorOkButton, EditorChancelButton}) {
        button->setAutoDefault(false);
    }
    EditorOkButton->setDefault(true);
    for (int i = 0; i < DallasModelOther + 1; ++i) {
        const std::string_view name = DallasModelName(i);
        ModelComboBox->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    for (const char* item : SpeedItems) {
        TMSpeedBox->addItem(QLatin1String(item));
        RFSpeedBox->addItem(QLatin1String(item));
    }
    for (const char* item : SizeItems) {
        RFLenBox->addItem(QLatin1String(item));
    }

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    CodeEdit->setFont(fixed);
    for (std::size_t k = 0; k < RFCodeEditBanks.size(); ++k) {
        auto* label = new QLabel(MBBox);
        label->setObjectName(QStringLiteral("Block%1Label").arg(k));
        auto* field = new QLineEdit(MBBox);
        field->setObjectName(QStringLiteral("RFCodeEditBank%1").arg(k));
        field->setFont(fixed);
        field->setInputMask(InputMaskFor(BankEntryTemplate(static_cast<int>(k))));
        BlockLabels[k] = label;
        RFCodeEditBanks[k] = field;
    }

    // The widest template decides the width, so no code field is ever cut off.
    int codeWidth = 350;
    for (const LanguageRow& language : LanguageRows) {
        codeWidth = std::max(codeWidth, NeededWidth(EntryTemplateIn(1, language.Id)));
    }
    // The captions before the fields, likewise: the column of the fields starts after the widest
    // caption of any language, and so does the size selector after its caption.
    int captionWidth = 0;
    int sizeCaptionWidth = 0;
    const QFontMetrics captions(TMSpeedLabel->font());
    const int lastBlock = static_cast<int>(RFCodeEditBanks.size()) - 1;
    for (const LanguageRow& language : LanguageRows) {
        captionWidth = std::max({captionWidth, captions.horizontalAdvance(Tr(SpeedCaption, language.Id)),
                                 captions.horizontalAdvance(Tr(BlockCaption, language.Id).arg(lastBlock))});
        sizeCaptionWidth = std::max(sizeCaptionWidth, captions.horizontalAdvance(Tr(SizeCaption, language.Id)));
    }
    const int fieldX = std::max(FieldX, Inset + captionWidth + CaptionGap);
    const int sizeLabelX = fieldX + SelectorWidth + 20;
    const int sizeBoxX = sizeLabelX + std::max(60, sizeCaptionWidth + CaptionGap);
    const int bankWidth = std::max(BankWidth, NeededWidth(BankEntryTemplate(0)));
    const int width = std::max({MinDialogWidth, codeWidth + 2 * (Margin + Inset),
                                std::max(sizeBoxX + SelectorWidth, fieldX + bankWidth) + Inset + 2 * Margin});
    const int groupWidth = width - 2 * Margin;
    setFixedSize(width, DialogHeight);
    KeyTypeFrame->setGeometry(Margin, Margin, groupWidth, 72);
    KeyTypeBox->setGeometry(Inset, 30, 230, RowHeight + 2);
    for (QGroupBox* group : {TMBox, MBBox}) {
        group->setGeometry(Margin, GroupTop, groupWidth, GroupHeight);
    }
    ModelComboBox->setGeometry(Inset, 30, 120, RowHeight + 2);
    TMSpeedLabel->setGeometry(Inset, 30, fieldX - Inset, RowHeight + 2);
    TMSpeedBox->setGeometry(fieldX, 30, SelectorWidth, RowHeight + 2);
    CodeEdit->setGeometry(Inset, 72, codeWidth, RowHeight + 2);
    TMCRCCheckBox->setGeometry(Inset, 112, 200, RowHeight);
    RFSpeedLabel->setGeometry(Inset, 22, fieldX - Inset, RowHeight);
    RFSpeedBox->setGeometry(fieldX, 22, SelectorWidth, RowHeight);
    RFLenBoxLabel->setGeometry(sizeLabelX, 22, sizeBoxX - sizeLabelX, RowHeight);
    RFLenBox->setGeometry(sizeBoxX, 22, SelectorWidth, RowHeight);
    for (std::size_t k = 0; k < RFCodeEditBanks.size(); ++k) {
        const int top = BankTop + BankPitch * static_cast<int>(k);
        BlockLabels[k]->setGeometry(Inset, top, fieldX - Inset, BankPitch - 1);
        RFCodeEditBanks[k]->setGeometry(fieldX, top, bankWidth, BankPitch - 1);
    }
    EditorOkButton->setGeometry(width - Margin - 2 * 88, DialogHeight - 36, 80, 26);
    EditorChancelButton->setGeometry(width - Margin - 84, DialogHeight - 36, 80, 26);

    for (const std::string_view name : FillEditorTypeList(Config.WorkMode())) {
        KeyTypeBox->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    KeyTypeBox->setCurrentIndex(0);
    ModelComboBox->setCurrentIndex(0);
    TMSpeedBox->setCurrentIndex(SpeedRf32);
    TMSpeedBox->setEnabled(false);
    RFSpeedBox->setCurrentIndex(SpeedRf64);
    RFLenBox->setCurrentIndex(Size32);
    TMCRCCheckBox->setChecked(true);
    TMBox->show();
    MBBox->hide();

    // Only what the user picks runs a handler; selections the program makes never do.
    connect(KeyTypeBox, &QComboBox::activated, this, &KeyEditorDialog::KeyTypeBoxChange);
    connect(ModelComboBox, &QComboBox::activated, this, &KeyEditorDialog::ModelComboBoxChange);
    connect(TMSpeedBox, &QComboBox::activated, this, &KeyEditorDialog::TMSpeedBoxChange);
    connect(RFLenBox, &QComboBox::activated, this, &KeyEditorDialog::RFLenBoxChange);
    connect(TMCRCCheckBox, &QCheckBox::clicked, this, &KeyEditorDialog::TMCRCCheckBoxClick);
    connect(CodeEdit, &QLineEdit::textChanged, this, &KeyEditorDialog::CodeEditChange);
    for (std::size_t k = 0; k < RFCodeEditBanks.size(); ++k) {
        connect(RFCodeEditBanks[k], &QLineEdit::textChanged, this, [this, k] { ReadBankField(static_cast<int>(k)); });
    }
    connect(EditorOkButton, &QPushButton::clicked, this, &KeyEditorDialog::EditorOkButtonClick);
    connect(EditorChancelButton, &QPushButton::clicked, this, &KeyEditorDialog::EditorChancelButtonClick);

    // Tab walks the fields top to bottom as laid out; the buttons, made early, come last.
    std::vector<QWidget*> order{KeyTypeBox, ModelComboBox, TMSpeedBox, CodeEdit, TMCRCCheckBox, RFSpeedBox, RFLenBox};
    order.insert(order.end(), RFCodeEditBanks.begin(), RFCodeEditBanks.end());
    order.push_back(EditorOkButton);
    order.push_back(EditorChancelButton);
    for (std::size_t k = 1; k < order.size(); ++k) {
        setTabOrder(order[k - 1], order[k]);
    }
    ShowOverWindow();
}

int KeyEditorDialog::NeededWidth(std::u16string_view entryTemplate) const
{
    const QFontMetrics metrics(CodeEdit->font());
    return metrics.horizontalAdvance(QString(static_cast<qsizetype>(entryTemplate.size()), QLatin1Char('0'))) + 14;
}

void KeyEditorDialog::OpenForRecord(int record)
{
    const FileSlot* slot = Ctx.Ws.Current();
    if (slot == nullptr || record < 0 || record >= std::clamp(Ctx.Ws.Capacity(), 0, MaxRecords)) {
        return;
    }
    const KeyRecord& key = slot->Records[static_cast<std::size_t>(record)];
    Creating = !IsUsedType(key.Type);
    CodeFromDialog = Creating;
    if (!Creating) {
        Working.EditorType = key.Type;
        if (IsMultiBankType(key.Type)) {
            Working.MultiBankCode = key.Code;
        } else {
            std::copy_n(key.Code.begin(), Working.ContactCode.size(), Working.ContactCode.begin());
        }
        Working.ResetAllowed = false;
    } else {
        Working.ResetAllowed = true;
    }
    OpenKeyEditor();
}

void KeyEditorDialog::OpenKeyEditor()
{
    EditorOkButton->setEnabled(true);
    Working.ChangeHandling = false;
    KeyTypeBox->clear();
    for (const std::string_view name : FillEditorTypeList(Config.WorkMode())) {
        KeyTypeBox->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    KeyTypeBox->setCurrentIndex(-1);
    // A position outside a list leaves it without a selection.
    if (IsMultiBankType(Working.EditorType)) {
        RFSpeedBox->setCurrentIndex(Working.MultiBankCode[0] - SpeedCodeOffset);
        RFLenBox->setCurrentIndex(Working.MultiBankCode[1] / 4 - 1);
    } else {
        KeyTypeBox->setCurrentIndex(TypeToEditorIndex(Working.EditorType).value_or(-1));
        ModelComboBox->setCurrentIndex(FamilyToModelIndex(Working.ContactCode[0]));
        TMSpeedBox->setCurrentIndex(Working.ContactCode[6] - SpeedCodeOffset);
    }
    LayoutForType();
    Working.MultiBankCode[1] = LengthFromSize(*RFLenBox);
    ApplyBankSettings();
    ShowEntryTexts();
    Working.ChangeHandling = true;

    ShowOverWindow();
    ShowOverParent(*this);
    // The code is what one opens the editor for; a type with no code to show leaves the type list.
    QWidget* first = KeyTypeBox;
    for (QWidget* field : {static_cast<QWidget*>(CodeEdit), static_cast<QWidget*>(RFCodeEditBanks[0])}) {
        if (field->isVisibleTo(this) && field->isEnabled()) {
            first = field;
            break;
        }
    }
    first->setFocus(Qt::OtherFocusReason);
}

void KeyEditorDialog::ShowOverWindow()
{
    const Language language = Ctx.InterfaceLanguage();
    setWindowTitle(Tr(Creating ? CreateCaption : EditCaption, language));
    KeyTypeFrame->setTitle(Tr(KeyTypeCaption, language));
    // "OK" reads the same in every language.
    EditorOkButton->setText(QStringLiteral("OK"));
    EditorChancelButton->setText(Tr(CancelCaption, language));
    TMBox->setTitle(Tr(SettingsCaption, language));
    MBBox->setTitle(Tr(SettingsCaption, language));
    TMSpeedLabel->setText(Tr(SpeedCaption, language));
    RFSpeedLabel->setText(Tr(SpeedCaption, language));
    TMCRCCheckBox->setText(Tr(CrcCaption, language));
    RFLenBoxLabel->setText(Tr(SizeCaption, language));
    for (std::size_t k = 0; k < BlockLabels.size(); ++k) {
        BlockLabels[k]->setText(Tr(BlockCaption, language).arg(k));
    }
}

void KeyEditorDialog::KeyTypeBoxChange()
{
    Working.EditorType = EditorIndexToType(KeyTypeBox->currentIndex());
    CodeFromDialog = true;
    Working.ChangeHandling = false;
    LayoutForType();
    Working.ChangeHandling = true;
}

void KeyEditorDialog::LayoutForType()
{
    const std::uint8_t type = Working.EditorType;
    if (Working.ResetAllowed) {
        if (type != Working.TemplateType) {
            Working.ContactCode = {};
            if (IsDallas(type)) {
                Working.ContactCode[0] = 1;
            }
            Working.MultiBankCode = {};
            Working.MultiBankCode[0] = SpeedRf64 + SpeedCodeOffset;
            Working.MultiBankCode[1] = 4;
            RFSpeedBox->setCurrentIndex(SpeedRf64);
            RFLenBox->setCurrentIndex(Size32);
        }
        Working.TemplateType = type;
    }
    Working.ResetAllowed = true;
    const Language language = Ctx.InterfaceLanguage();
    const std::u16string shown = EntryTemplateIn(type, language);
    Positions = EntryFieldPositionsOf(type, shown);

    if (OptionsFor(type) == nullptr) {
        return;
    }
    const bool multiBank = IsMultiBankType(type);
    KeyTypeBox->setCurrentIndex(TypeToEditorIndex(type).value_or(-1));
    TMBox->setVisible(!multiBank);
    MBBox->setVisible(multiBank);
    CodeEdit->setInputMask(InputMaskFor(shown));
    SetCodeFieldOptions(type);
}

void KeyEditorDialog::SetCodeFieldOptions(std::uint8_t type)
{
    const EditorFields* row = OptionsFor(type);
    if (row == nullptr) {
        return;
    }
    const EditorFields& options = *row;
    CodeEdit->setFixedWidth(std::max(options.CodeWidth, NeededWidth(EntryTemplateIn(type, Ctx.InterfaceLanguage()))));
    CodeEdit->clear();
    const bool contactSpeed = options.Speed == SpeedSelector::Contact;
    const bool bankSpeed = options.Speed == SpeedSelector::MultiBank;
    ShowControl(*TMSpeedBox, contactSpeed);
    ShowControl(*TMSpeedLabel, contactSpeed);
    ShowControl(*RFSpeedBox, bankSpeed);
    ShowControl(*RFSpeedLabel, bankSpeed);
    ShowControl(*ModelComboBox, options.Model);
    ShowControl(*TMCRCCheckBox, options.Crc);
    ShowControl(*RFLenBox, options.Size);
    ShowControl(*RFLenBoxLabel, options.Size);
    ApplyBankSettings();
    ShowEntryTexts();
}

void KeyEditorDialog::ApplyBankSettings()
{
    if (const EditorFields* options = OptionsFor(Working.EditorType); options && options->PresetRate != 0) {
        RFSpeedBox->setCurrentIndex(options->PresetRate - SpeedCodeOffset);
        RFLenBox->setCurrentIndex(options->PresetSize);
    }
    // Kept as the data-rate code, not the selector position, so that reopening after Cancel
    // selects the same rate again.
    Working.MultiBankCode[0] = SpeedCode(*RFSpeedBox);
    Working.MultiBankCode[1] = LengthFromSize(*RFLenBox);
    if (IsMultiBankType(Working.EditorType)) {
        for (std::size_t k = 0; k < RFCodeEditBanks.size(); ++k) {
            const bool shown = Working.MultiBankCode[1] > 4 * static_cast<int>(k);
            ShowControl(*RFCodeEditBanks[k], shown);
            ShowControl(*BlockLabels[k], shown);
        }
    }
}

void KeyEditorDialog::ShowEntryTexts()
{
    const std::uint8_t type = Working.EditorType;
    if (IsMultiBankType(type)) {
        for (std::size_t k = 0; k < RFCodeEditBanks.size(); ++k) {
            const std::span<const std::uint8_t> bank(Working.MultiBankCode.data() + 4 + 4 * k, 4);
            SetFieldText(*RFCodeEditBanks[k],
                         KeyCodeToEntryText(Positions, type, bank, FieldText(*RFCodeEditBanks[k])));
        }
        return;
    }
    SetFieldText(*CodeEdit, KeyCodeToEntryText(Positions, type, Working.ContactCode, FieldText(*CodeEdit)));
}

void KeyEditorDialog::CodeEditChange()
{
    if (!Working.ChangeHandling) {
        return;
    }
    const std::uint8_t type = Working.EditorType;
    const std::u16string text = FieldText(*CodeEdit);
    const EntryCode read = EntryTextToKeyCode(Positions, type, text, !TMCRCCheckBox->isChecked());
    if (!read.Accepted) {
        EditorOkButton->setEnabled(false);
        return;
    }
    bool checked = true;
    if (LayoutOf(type) == CodeLayout::Metakom) {
        checked = MetakomParityOk(read.Code);
    } else if (LayoutOf(type) == CodeLayout::Indala) {
        checked = IndalaCodeOk(read.Code);
    }
    EditorOkButton->setEnabled(checked);
    Working.ContactCode = read.Code;
    if (HasContactSpeed(type)) {
        Working.ContactCode[6] = SpeedCode(*TMSpeedBox);
    }
    if (IsDallas(type) && TMCRCCheckBox->isChecked()) {
        Working.ChangeHandling = false;
        WriteCrcDigits();
        ModelComboBox->setCurrentIndex(ModelIndexFromText(FieldText(*CodeEdit), Positions.DallasModel));
        Working.ChangeHandling = true;
    }
}

// Byte 7 becomes the CRC of bytes 0..6; only the Dallas template has a field that shows it.
void KeyEditorDialog::WriteCrcDigits()
{
    static constexpr char16_t Hex[] = u"0123456789ABCDEF";
    const std::uint8_t crc = DallasCrc8(Working.ContactCode, 7);
    Working.ContactCode[7] = crc;
    std::u16string text = FieldText(*CodeEdit);
    const std::size_t at = Positions.DallasCrc;
    if (!IsDallas(Working.EditorType) || at == 0 || text.size() < at + 1) {
        return;
    }
    text[at - 1] = Hex[crc >> 4];
    text[at] = Hex[crc & 0x0F];
    const int caret = CodeEdit->cursorPosition();
    SetFieldText(*CodeEdit, text);
    CodeEdit->setCursorPosition(caret);
}

void KeyEditorDialog::ModelComboBoxChange()
{
    std::u16string text = FieldText(*CodeEdit);
    ModelIndexToFamilyText(ModelComboBox->currentIndex(), text, Positions.DallasModel);
    if (text == FieldText(*CodeEdit)) {
        // An unchanged text emits no change, yet the field is still read back, so that the
        // selector shows the model of the family code again.
        CodeEditChange();
        return;
    }
    SetFieldText(*CodeEdit, text);
}

void KeyEditorDialog::TMSpeedBoxChange()
{
    Working.ContactCode[6] = SpeedCode(*TMSpeedBox);
}

void KeyEditorDialog::TMCRCCheckBoxClick()
{
    if (!TMCRCCheckBox->isChecked()) {
        return;
    }
    const bool handling = std::exchange(Working.ChangeHandling, false);
    WriteCrcDigits();
    Working.ChangeHandling = handling;
}

void KeyEditorDialog::RFLenBoxChange()
{
    Working.MultiBankCode[1] = LengthFromSize(*RFLenBox);
    ApplyBankSettings();
    ShowEntryTexts();
}

void KeyEditorDialog::ReadBankField(int bank)
{
    if (!Working.ChangeHandling || bank < 0 || bank >= BankCount) {
        return;
    }
    const std::size_t k = static_cast<std::size_t>(bank);
    const EntryCode read = EntryTextToKeyCode(Positions, Working.EditorType, FieldText(*RFCodeEditBanks[k]), false);
    if (!read.Accepted) {
        EditorOkButton->setEnabled(false);
        return;
    }
    std::copy_n(read.Code.begin(), 4, Working.MultiBankCode.begin() + static_cast<std::ptrdiff_t>(4 + 4 * k));
    EditorOkButton->setEnabled(true);
}

void KeyEditorDialog::EditorOkButtonClick()
{
    const std::uint8_t type = Working.EditorType;
    const bool multiBank = IsMultiBankType(type);
    // A code of these types is all zeros only until its field is read: a fresh one is not yet their
    // layout (fixed bytes, CRC, frame), so the shown text is read once more; a record's own code,
    // left as it was, is stored as it was.
    const bool allZero =
        std::all_of(Working.ContactCode.begin(), Working.ContactCode.end(), [](std::uint8_t b) { return b == 0; });
    const CodeLayout layout = LayoutOf(type);
    if (allZero && (layout == CodeLayout::Metakom || layout == CodeLayout::Cyfral || layout == CodeLayout::HidH10301)) {
        if (!CodeFromDialog) {
            close();
            emit RefreshNeeded();
            return;
        }
        CodeEditChange();
        if (!EditorOkButton->isEnabled()) {
            return;
        }
    }
    if (multiBank) {
        Working.MultiBankCode[0] = SpeedCode(*RFSpeedBox);
        Working.MultiBankCode[1] = LengthFromSize(*RFLenBox);
    }
    if (HasContactSpeed(type)) {
        Working.ContactCode[6] = SpeedCode(*TMSpeedBox);
    }
    const FileSlot* slot = Ctx.Ws.Current();
    const std::optional<std::pair<int, int>> selected = Ctx.Grid.SelectedRecords();
    if (slot != nullptr && selected && selected->first >= 0 &&
        selected->first < std::clamp(Ctx.Ws.Capacity(), 0, MaxRecords)) {
        KeyRecord key = slot->Records[static_cast<std::size_t>(selected->first)];
        key.Type = type;
        // A type the dialog cannot lay out never showed its code, so its code stays as it was.
        if (OptionsFor(type) != nullptr) {
            key.Code = {};
            if (multiBank) {
                key.Code = Working.MultiBankCode;
            } else {
                std::copy(Working.ContactCode.begin(), Working.ContactCode.end(), key.Code.begin());
            }
        }
        auto step = Ctx.Grid.BeginStep(StepKind::KeyEditor);
        Ctx.Grid.Model().SetRecord(selected->first, key);
    }
    close();
    emit RefreshNeeded();
}

void KeyEditorDialog::EditorChancelButtonClick()
{
    close();
}

void KeyEditorDialog::reject()
{
    QDialog::reject();
    if (QWidget* main = parentWidget()) {
        main->activateWindow();
    }
}

} // namespace tessaly
