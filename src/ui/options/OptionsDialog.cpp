#include "ui/options/OptionsDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <vector>

#include "device/DeviceLink.h"
#include "keys/Cp1251.h"
#include "ui/grid/KeyGrid.h"
#include "ui/look/Catalogues.h"
#include "ui/look/QtTranslations.h"
#include "ui/look/Texts.h"
#include "ui/options/Skins.h"

namespace tessaly {

namespace OptionTexts {
inline constexpr SourceText Title = TESSALY_TEXT("OptionsDialog", "Options");
inline constexpr SourceText Cancel = TESSALY_TEXT("OptionsDialog", "Cancel");
inline constexpr SourceText Interface = TESSALY_TEXT("OptionsDialog", "Interface");
inline constexpr SourceText Editor = TESSALY_TEXT("OptionsDialog", "Editor");
inline constexpr SourceText Options = TESSALY_TEXT("OptionsDialog", "Options");
inline constexpr SourceText Skin = TESSALY_TEXT("OptionsDialog", "Skin:");
inline constexpr SourceText LanguageBox = TESSALY_TEXT("OptionsDialog", "Language:");
inline constexpr SourceText Saving = TESSALY_TEXT("OptionsDialog", "Saving of the changed files:");
inline constexpr SourceText SaveEntries[] = {
    TESSALY_TEXT("OptionsDialog", "Save automatically"),
    TESSALY_TEXT("OptionsDialog", "Request operation"),
    TESSALY_TEXT_AS("OptionsDialog", "Disabled", "save policy"),
};
inline constexpr SourceText WorkMode = TESSALY_TEXT("OptionsDialog", "Work mode:");
inline constexpr SourceText UpdateSearch = TESSALY_TEXT("OptionsDialog", "Search for updates on startup");
inline constexpr SourceText Font = TESSALY_TEXT("OptionsDialog", "Font properties");
inline constexpr SourceText FontName = TESSALY_TEXT("OptionsDialog", "Name:");
inline constexpr SourceText FontStyle = TESSALY_TEXT("OptionsDialog", "Style:");
inline constexpr SourceText FontSize = TESSALY_TEXT("OptionsDialog", "Size:");
inline constexpr SourceText StyleEntries[] = {
    TESSALY_TEXT("OptionsDialog", "classic"),
    TESSALY_TEXT("OptionsDialog", "italic"),
    TESSALY_TEXT("OptionsDialog", "bold"),
    TESSALY_TEXT("OptionsDialog", "bold italic"),
};
inline constexpr SourceText SkinOff = TESSALY_TEXT_AS("OptionsDialog", "Disabled", "no skin");
// The two buttons without a function have always been captioned in Russian, in the English
// interface as well; other languages word them as their translators do.
inline constexpr SourceText ImportOptions = TESSALY_TEXT("OptionsDialog", "Import");
inline constexpr SourceText ExportOptions = TESSALY_TEXT("OptionsDialog", "Export");
} // namespace OptionTexts

namespace {

// The language list's first entry, in both of the first two languages; the others are the
// languages by their own names (LanguageRows), each at the index of its setting number.
constexpr const char* AutomaticEntry = "Auto/Авто";
constexpr const char* SizeEntries[] = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28"};
constexpr const char* WorkModeEntries[] = {"Tarvo Lark", "Tarvo Wren", "Tarvo Heron"};
constexpr int LanguageEntryCount = 1 + static_cast<int>(std::size(LanguageRows));
constexpr int StyleEntryCount = 4;

// The skin list's entry for a name: cut before its first "(", the blank before it kept.
QString SkinEntryText(const QString& name)
{
    const qsizetype bracket = name.indexOf(QLatin1Char('('));
    return bracket < 0 ? name : name.left(bracket);
}

// Only a name the settings can hold whole (255 Windows-1251 characters) can be kept.
bool FitsSettings(const QString& text)
{
    const std::optional<std::string> bytes = EncodeCp1251(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
    return bytes && bytes->size() <= 255;
}

// The stored name byte for byte: a name that does not decode cleanly still comes back as it was.
void CopyFontName(const Settings& from, Settings& to)
{
    std::vector<std::uint8_t> bytes(to.Bytes().begin(), to.Bytes().end());
    const auto field = from.Bytes().subspan(SettingsLayout::GridFontName,
                                            SettingsLayout::GridFontStyle - SettingsLayout::GridFontName);
    std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(SettingsLayout::GridFontName));
    to.FromBytes(bytes);
}

void SelectRow(QListWidget& list, int row)
{
    list.clearSelection();
    list.setCurrentRow(row, row < 0 ? QItemSelectionModel::Clear : QItemSelectionModel::ClearAndSelect);
}

} // namespace

// Entries are rebuilt with each language; an index outside the entries selects none.
class RadioGroup : public QGroupBox {
public:
    RadioGroup(const char* name, QWidget* parent) : QGroupBox(parent), Buttons(new QButtonGroup(this))
    {
        setObjectName(QString::fromLatin1(name));
        new QVBoxLayout(this);
    }

    void SetEntries(const QStringList& texts)
    {
        for (QAbstractButton* button : Buttons->buttons()) {
            Buttons->removeButton(button);
            delete button;
        }
        for (qsizetype i = 0; i < texts.size(); ++i) {
            auto* button = new QRadioButton(texts[i], this);
            button->setObjectName(objectName() + QString::number(i));
            Buttons->addButton(button, static_cast<int>(i));
            layout()->addWidget(button);
        }
    }

    int ItemIndex() const { return Buttons->checkedId(); }
    void SetItemIndex(int index)
    {
        if (QAbstractButton* button = Buttons->button(index)) {
            button->setChecked(true);
            return;
        }
        Buttons->setExclusive(false);
        for (QAbstractButton* entry : Buttons->buttons()) {
            entry->setChecked(false);
        }
        Buttons->setExclusive(true);
    }
    QButtonGroup& Group() { return *Buttons; }

private:
    QButtonGroup* Buttons;
};

OptionsDialog::OptionsDialog(DialogContext context, Settings& config, SkinEngine& skins, const DeviceLink& link,
                             Language desktop, QWidget* parent)
    : QDialog(parent), Ctx(std::move(context)), Config(config), Skins(skins), Link(link), Desktop(desktop)
{
    PrepareDialog(*this, "OptionsDialog");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* outer = new QVBoxLayout(this);
    OptionPageControl = new QTabWidget(this);
    OptionPageControl->setObjectName(QStringLiteral("OptionPageControl"));
    outer->addWidget(OptionPageControl);

    auto* page1 = new QWidget(OptionPageControl);
    page1->setObjectName(QStringLiteral("OptionTabSheet1"));
    auto* page1Layout = new QGridLayout(page1);
    SkinFrame = new QGroupBox(page1);
    SkinFrame->setObjectName(QStringLiteral("SkinFrame"));
    SkinComboBox = new QComboBox(SkinFrame);
    SkinComboBox->setObjectName(QStringLiteral("SkinComboBox"));
    SkinComboBox->setMaxVisibleItems(20);
    (new QVBoxLayout(SkinFrame))->addWidget(SkinComboBox);
    LanguageFrame = new QGroupBox(page1);
    LanguageFrame->setObjectName(QStringLiteral("LanguageFrame"));
    LangComboBox = new QComboBox(LanguageFrame);
    LangComboBox->setObjectName(QStringLiteral("LangComboBox"));
    (new QVBoxLayout(LanguageFrame))->addWidget(LangComboBox);
    SaveGroup = new RadioGroup("SaveGroup", page1);
    WrokGroup = new RadioGroup("WrokGroup", page1);
    page1Layout->addWidget(SkinFrame, 0, 0);
    page1Layout->addWidget(LanguageFrame, 0, 1);
    page1Layout->addWidget(SaveGroup, 1, 0);
    page1Layout->addWidget(WrokGroup, 1, 1);
    page1Layout->setRowStretch(2, 1);
    OptionPageControl->addTab(page1, QString());

    auto* page2 = new QWidget(OptionPageControl);
    page2->setObjectName(QStringLiteral("OptionTabSheet2"));
    FontGroupBox = new QGroupBox(page2);
    FontGroupBox->setObjectName(QStringLiteral("FontGroupBox"));
    auto* fontLayout = new QGridLayout(FontGroupBox);
    const auto makeLabel = [this](const char* name) {
        auto* label = new QLabel(FontGroupBox);
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };
    const auto makeList = [this](const char* name) {
        auto* list = new QListWidget(FontGroupBox);
        list->setObjectName(QString::fromLatin1(name));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        return list;
    };
    FontNameLabel = makeLabel("FontNameLabel");
    FontStyleLabel = makeLabel("FontStyleLabel");
    FontSizeLabel = makeLabel("FontSizeLabel");
    NameFontListBox = makeList("NameFontListBox");
    TypeFontListBox = makeList("TypeFontListBox");
    SizeFontsListBox = makeList("SizeFontsListBox");
    for (const char* size : SizeEntries) {
        SizeFontsListBox->addItem(QString::fromLatin1(size));
    }
    fontLayout->addWidget(FontNameLabel, 0, 0);
    fontLayout->addWidget(FontStyleLabel, 0, 1);
    fontLayout->addWidget(FontSizeLabel, 0, 2);
    fontLayout->addWidget(NameFontListBox, 1, 0);
    fontLayout->addWidget(TypeFontListBox, 1, 1);
    fontLayout->addWidget(SizeFontsListBox, 1, 2);
    fontLayout->setColumnStretch(0, 3);
    fontLayout->setColumnStretch(1, 2);
    fontLayout->setColumnStretch(2, 1);
    (new QVBoxLayout(page2))->addWidget(FontGroupBox);
    OptionPageControl->addTab(page2, QString());

    auto* page3 = new QWidget(OptionPageControl);
    page3->setObjectName(QStringLiteral("OptionTabSheet3"));
    auto* page3Layout = new QVBoxLayout(page3);
    UpdateFrame = new QGroupBox(page3);
    UpdateFrame->setObjectName(QStringLiteral("UpdateFrame"));
    ProgUpdateCheckBox = new QCheckBox(UpdateFrame);
    ProgUpdateCheckBox->setObjectName(QStringLiteral("ProgUpdateCheckBox"));
    (new QVBoxLayout(UpdateFrame))->addWidget(ProgUpdateCheckBox);
    page3Layout->addWidget(UpdateFrame);
    auto* importExport = new QHBoxLayout;
    ImportOptionsButton = new QPushButton(page3);
    ImportOptionsButton->setObjectName(QStringLiteral("ImportOptionsButton"));
    ExportOptionsButton = new QPushButton(page3);
    ExportOptionsButton->setObjectName(QStringLiteral("ExportOptionsButton"));
    importExport->addWidget(ImportOptionsButton);
    importExport->addWidget(ExportOptionsButton);
    importExport->addStretch(1);
    page3Layout->addLayout(importExport);
    page3Layout->addStretch(1);
    OptionPageControl->addTab(page3, QString());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OkButton = new QPushButton(QStringLiteral("OK"), this); // the same word in every language
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    ImportOptionsButton->setAutoDefault(false);
    ExportOptionsButton->setAutoDefault(false);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    outer->addLayout(buttons);
    resize(460, 360);

    connect(SkinComboBox, &QComboBox::activated, this, &OptionsDialog::SkinComboBoxChange);
    connect(LangComboBox, &QComboBox::activated, this, &OptionsDialog::LangComboBoxChange);
    // Selection, not the current row: a list that gets the focus by Tab takes a current row by itself.
    connect(NameFontListBox, &QListWidget::itemSelectionChanged, this, [this] {
        if (!Filling) {
            NameFontListBoxClick();
        }
    });
    connect(TypeFontListBox, &QListWidget::itemSelectionChanged, this, [this] {
        if (!Filling) {
            TypeFontListBoxClick();
        }
    });
    connect(SizeFontsListBox, &QListWidget::itemSelectionChanged, this, [this] {
        if (!Filling) {
            SizeFontsListBoxClick();
        }
    });
    // A choice is kept in the edited copy at once, so a language change shows it again.
    connect(&SaveGroup->Group(), &QButtonGroup::idClicked, this, [this](int id) { Edited.SetSavePolicy(id); });
    connect(&WrokGroup->Group(), &QButtonGroup::idClicked, this,
            [this](int id) { ChosenWorkMode = static_cast<WorkMode>(id); });
    connect(ImportOptionsButton, &QPushButton::clicked, this, &OptionsDialog::ImportOptionsButtonClick);
    connect(ExportOptionsButton, &QPushButton::clicked, this, &OptionsDialog::ExportOptionsButtonClick);
    connect(OkButton, &QPushButton::clicked, this, &OptionsDialog::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &OptionsDialog::CancelButtonClick);
}

OptionsDialog::~OptionsDialog() = default;

Language OptionsDialog::DialogLanguage() const
{
    return ChooseInterfaceLanguage(Edited.LanguageSetting(), Desktop);
}

void OptionsDialog::ApplyOptionsCaptions()
{
    QStringList modes;
    for (const char* mode : WorkModeEntries) {
        modes.append(QString::fromLatin1(mode));
    }
    WrokGroup->SetEntries(modes);
    UpdateModeGroupState();

    const Language lang = DialogLanguage();
    setWindowTitle(Tr(OptionTexts::Title, lang));
    CancelButton->setText(Tr(OptionTexts::Cancel, lang));
    OptionPageControl->setTabText(0, Tr(OptionTexts::Interface, lang));
    OptionPageControl->setTabText(1, Tr(OptionTexts::Editor, lang));
    OptionPageControl->setTabText(2, Tr(OptionTexts::Options, lang));
    SkinFrame->setTitle(Tr(OptionTexts::Skin, lang));
    LanguageFrame->setTitle(Tr(OptionTexts::LanguageBox, lang));
    SaveGroup->setTitle(Tr(OptionTexts::Saving, lang));
    QStringList saveEntries;
    for (const SourceText& entry : OptionTexts::SaveEntries) {
        saveEntries.append(Tr(entry, lang));
    }
    SaveGroup->SetEntries(saveEntries);
    WrokGroup->setTitle(Tr(OptionTexts::WorkMode, lang));
    ProgUpdateCheckBox->setText(Tr(OptionTexts::UpdateSearch, lang));
    FontGroupBox->setTitle(Tr(OptionTexts::Font, lang));
    FontNameLabel->setText(Tr(OptionTexts::FontName, lang));
    FontStyleLabel->setText(Tr(OptionTexts::FontStyle, lang));
    FontSizeLabel->setText(Tr(OptionTexts::FontSize, lang));
    const Language buttons = lang == Language::English ? Language::Russian : lang;
    ImportOptionsButton->setText(Tr(OptionTexts::ImportOptions, buttons));
    ExportOptionsButton->setText(Tr(OptionTexts::ExportOptions, buttons));
    Filling = true;
    TypeFontListBox->clear();
    for (const SourceText& entry : OptionTexts::StyleEntries) {
        TypeFontListBox->addItem(Tr(entry, lang));
    }
    Filling = false;
}

void OptionsDialog::UpdateModeGroupState()
{
    const bool identified = Link.DeviceOnline;
    // An identified device has set the mode; a choice made before no longer applies.
    if (identified) {
        ChosenWorkMode.reset();
    }
    WrokGroup->setEnabled(!identified);
    WrokGroup->SetItemIndex(ModeNumber(ChosenWorkMode.value_or(Config.WorkMode())));
}

void OptionsDialog::FillFontNames()
{
    Filling = true;
    NameFontListBox->clear();
    QStringList families;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family) && FitsSettings(family)) {
            families.append(family);
        }
    }
    families.removeDuplicates();
    std::sort(families.begin(), families.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    NameFontListBox->addItems(families);
    Filling = false;
}

void OptionsDialog::SelectFontEntries()
{
    Filling = true;
    const QFont font = Ctx.Grid.font();
    int nameRow = -1;
    for (int row = 0; row < NameFontListBox->count(); ++row) {
        if (NameFontListBox->item(row)->text().compare(font.family(), Qt::CaseInsensitive) == 0) {
            nameRow = row;
            break;
        }
    }
    SelectRow(*NameFontListBox, nameRow);
    int styleRow = -1;
    const bool bold = font.weight() == QFont::Bold;
    const bool normal = font.weight() == QFont::Normal;
    if (bold || normal) {
        styleRow = (font.italic() ? 1 : 0) + (bold ? 2 : 0);
    }
    SelectRow(*TypeFontListBox, styleRow);
    const QString size = QString::number(font.pointSize());
    int sizeRow = -1;
    for (int row = 0; row < SizeFontsListBox->count(); ++row) {
        if (SizeFontsListBox->item(row)->text() == size) {
            sizeRow = row;
        }
    }
    SelectRow(*SizeFontsListBox, sizeRow);
    Filling = false;
}

void OptionsDialog::SelectGroups()
{
    const std::int32_t policy = Edited.SavePolicy();
    // A stored value outside the entries shows no entry rather than a policy that is not in force.
    SaveGroup->SetItemIndex(policy >= 0 && policy <= 2 ? policy : -1);
    WrokGroup->SetItemIndex(ModeNumber(ChosenWorkMode.value_or(Config.WorkMode())));
}

void OptionsDialog::ShowOptionsDialog()
{
    Edited = Config;
    Snapshot = Config;
    ChosenWorkMode.reset();
    FoundColumnWidths.clear();
    for (int column = 0; column < Ctx.Grid.horizontalHeader()->count(); ++column) {
        FoundColumnWidths.push_back(Ctx.Grid.columnWidth(column));
    }
    ApplyOptionsCaptions();

    SkinList = Skins.SkinNames();
    SkinComboBox->clear();
    const Language lang = Ctx.InterfaceLanguage ? Ctx.InterfaceLanguage() : Language::English;
    SkinComboBox->addItem(Tr(OptionTexts::SkinOff, lang));
    for (const QString& name : SkinList) {
        SkinComboBox->addItem(SkinEntryText(name));
    }
    const std::int32_t skin = Edited.SkinIndex();
    SkinComboBox->setCurrentIndex(skin >= 0 && skin <= SkinList.size() ? skin : -1);

    LangComboBox->clear();
    LangComboBox->addItem(QString::fromUtf8(AutomaticEntry));
    for (const LanguageRow& row : LanguageRows) {
        LangComboBox->addItem(QString::fromUtf8(row.OwnName));
    }
    const std::int32_t language = Edited.LanguageSetting();
    LangComboBox->setCurrentIndex(language >= 0 && language < LanguageEntryCount ? language : -1);

    FillFontNames();
    SelectFontEntries();

    SelectGroups();
    ProgUpdateCheckBox->setChecked(Edited.UpdateAtStart());
    OptionPageControl->setCurrentIndex(0);

    ShowOverParent(*this);
}

void OptionsDialog::SkinComboBoxChange(int index)
{
    if (index < 0 || index > SkinList.size()) {
        return;
    }
    Edited.SetSkinIndex(index);
    if (index == 0) {
        Skins.SwitchOff();
    } else {
        Skins.SwitchOn(SkinList[index - 1]);
    }
    // Every widget repaints itself on the new palette; nothing more is needed to show it.
}

void OptionsDialog::LangComboBoxChange(int index)
{
    if (index < 0 || index >= LanguageEntryCount) {
        return;
    }
    Edited.SetLanguageSetting(index);
    ApplyOptionsCaptions();
    SelectGroups();
}

void OptionsDialog::NameFontListBoxClick()
{
    const QList<QListWidgetItem*> selected = NameFontListBox->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    const std::string name = selected.constFirst()->text().toStdString();
    if (!Config.SetGridFontName(name)) {
        return;
    }
    Edited.SetGridFontName(name);
    emit RefreshNeeded();
}

void OptionsDialog::TypeFontListBoxClick()
{
    const int row = TypeFontListBox->currentRow();
    if (TypeFontListBox->selectedItems().isEmpty() || row < 0 || row >= StyleEntryCount) {
        return;
    }
    Config.SetGridFontStyle(row);
    Edited.SetGridFontStyle(row);
    emit RefreshNeeded();
}

void OptionsDialog::SizeFontsListBoxClick()
{
    const QList<QListWidgetItem*> selected = SizeFontsListBox->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    bool converted = false;
    const int size = selected.constFirst()->text().toInt(&converted);
    if (converted) {
        Config.SetGridFontSize(size);
    }
    Edited.SetGridFontSize(Config.GridFontSize());
    emit RefreshNeeded();
}

void OptionsDialog::OkButtonClick()
{
    // Only what the dialog edits: a device identified meanwhile may have changed the live record.
    Settings& live = Config;
    live.SetUpdateFlag(ProgUpdateCheckBox->isChecked() ? 1 : 0);
    if (SaveGroup->ItemIndex() >= 0) {
        live.SetSavePolicy(SaveGroup->ItemIndex());
    }
    if (ChosenWorkMode && WrokGroup->isEnabled() && *ChosenWorkMode != live.WorkMode()) {
        live.SetWorkMode(*ChosenWorkMode);
    }
    live.SetLanguageSetting(Edited.LanguageSetting());
    live.SetSkinIndex(Edited.SkinIndex());
    hide();
    emit Confirmed(live.LanguageSetting() != Snapshot.LanguageSetting());
}

void OptionsDialog::CancelButtonClick()
{
    if (Edited.SkinIndex() != Snapshot.SkinIndex()) {
        ApplySkinIndex(Skins, Snapshot.SkinIndex());
    }
    CopyFontName(Snapshot, Config);
    Config.SetGridFontStyle(Snapshot.GridFontStyle());
    Config.SetGridFontSize(Snapshot.GridFontSize());
    hide();
    emit RefreshNeeded();
    // After the refresh, which puts the old font back and may have widened the columns for it.
    for (std::size_t column = 0; column < FoundColumnWidths.size(); ++column) {
        Ctx.Grid.setColumnWidth(static_cast<int>(column), FoundColumnWidths[column]);
    }
}

void OptionsDialog::reject()
{
    hide();
}

void OptionsDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelButtonClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tessaly
