#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <ostream>

#include "DeviceSimulator.h"
#include "SimulatorBackend.h"
#include "support/Child.h"
#include "support/RecordingReporter.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/WorkspaceEdits.h"
#include "ui/grid/KeyGrid.h"
#include "ui/options/OptionsDialog.h"
#include "ui/options/Skins.h"
#include "ui/window/MainWindow.h"

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly {
namespace {

using test::Child;

void Pick(QComboBox& box, int index)
{
    box.showPopup();
    box.view()->setCurrentIndex(box.model()->index(index, 0));
    QTest::keyClick(box.view(), Qt::Key_Return);
}

void ClickEntry(QListWidget& list, const QString& text)
{
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    list.scrollToItem(found.front());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.front()).center());
}

QStringList Entries(QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) {
        texts.append(list.item(i)->text());
    }
    return texts;
}

QStringList Entries(QGroupBox& group)
{
    QStringList texts;
    for (const QRadioButton* button : group.findChildren<QRadioButton*>()) {
        texts.append(button->text());
    }
    return texts;
}

int Checked(QGroupBox& group)
{
    const QList<QRadioButton*> buttons = group.findChildren<QRadioButton*>();
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The editor over the in-process simulator, which starts unplugged; skins only from a test folder.
class OptionsDialogTest : public ::testing::Test {
protected:
    OptionsDialogTest()
    {
        Link.Hooks().Sleep = [](unsigned) {};
        Sim.Unplug();
    }
    ~OptionsDialogTest() override
    {
        if (Form) {
            Form->Options().hide();
            Config.SetSavePolicy(SaveDiscard);
            Form->close();
        }
    }

    MainWindow& Start(Language desktop = Language::English)
    {
        Form = std::make_unique<MainWindow>(
            MainWindowContext{Config, SettingsPath(), Messages, Dialogs, desktop, Link, false, &Skins});
        Form->StartUp();
        Form->CreateDialogs();
        Form->show();
        return *Form;
    }
    // Starts from a settings file written beforehand.
    MainWindow& StartWith(const Settings& stored, Language desktop = Language::English)
    {
        test::RecordingReporter reporter;
        EXPECT_TRUE(SaveSettings(stored, SettingsPath(), reporter));
        return Start(desktop);
    }

    OptionsDialog& Open()
    {
        Form->Action(Command::Options)->trigger();
        OptionsDialog& dialog = Form->Options();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        return dialog;
    }
    void Press(const char* button)
    {
        QTest::mouseClick(&Child<QPushButton>(Dialog(), button), Qt::LeftButton);
        EXPECT_FALSE(Dialog().isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    void Choose(const char* group, int entry)
    {
        // On the indicator: a radio button takes clicks only there and on its text.
        QRadioButton& button = Child<QRadioButton>(Dialog(), QString::fromLatin1(group) + QString::number(entry));
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(8, button.height() / 2));
    }

    OptionsDialog& Dialog() { return Form->Options(); }
    QComboBox& Combo(const char* name) { return Child<QComboBox>(Dialog(), name); }
    QListWidget& List(const char* name) { return Child<QListWidget>(Dialog(), name); }
    QGroupBox& Group(const char* name) { return Child<QGroupBox>(Dialog(), name); }
    QString MenuText(const char* name) { return Form->findChild<QAction*>(QString::fromLatin1(name))->text(); }
    std::string SettingsPath() const { return SettingsFile.empty() ? Dir.File("Tessaly.cfg") : SettingsFile; }
    Settings Stored() const
    {
        Settings stored;
        EXPECT_TRUE(stored.FromBytes(test::ReadBytes(SettingsPath())));
        return stored;
    }
    QColor AppWindowColour() const { return QApplication::palette().color(QPalette::Window); }
    QColor SkinWindowColour(const char* name) { return Skins.SkinPalette(name)->color(QPalette::Window); }

    test::TempDir Dir;
    std::string SettingsFile; // when not the default in Dir
    SkinEngine Skins{{QString::fromStdString(Dir.File("skins"))}};
    Settings Config;
    test::ScriptedPrompts Messages;
    test::ScriptedFileDialogs Dialogs;
    DeviceSimulator Sim;
    SimulatorBackend Backend{Sim};
    Device Transport{Backend};
    DeviceLink Link{Transport};
    std::unique_ptr<MainWindow> Form;
};

TEST_F(OptionsDialogTest, OpensCentredWithEveryControlInTheInterfaceLanguage)
{
    MainWindow& form = Start();
    form.setGeometry(50, 40, 800, 600);
    OptionsDialog& dialog = Open();
    const QRect outer = form.frameGeometry();
    const QRect own = dialog.frameGeometry();
    EXPECT_EQ(own.left(), outer.left() + outer.width() / 2 - own.width() / 2);
    EXPECT_EQ(own.top(), outer.top() + outer.height() / 2 - own.height() / 2);

    EXPECT_EQ(dialog.windowTitle(), "Options");
    const QTabWidget& tabs = Child<QTabWidget>(dialog, "OptionPageControl");
    EXPECT_EQ(tabs.tabText(0), "Interface");
    EXPECT_EQ(tabs.tabText(1), "Editor");
    EXPECT_EQ(tabs.tabText(2), "Options");
    EXPECT_EQ(Group("SkinFrame").title(), "Skin:");
    EXPECT_EQ(Group("LanguageFrame").title(), "Language:");
    EXPECT_EQ(Group("SaveGroup").title(), "Saving of the changed files:");
    EXPECT_EQ(Entries(Group("SaveGroup")), QStringList({"Save automatically", "Request operation", "Disabled"}));
    EXPECT_EQ(Checked(Group("SaveGroup")), 1);
    EXPECT_EQ(Group("WrokGroup").title(), "Work mode:");
    EXPECT_EQ(Entries(Group("WrokGroup")), QStringList({"Tarvo Lark", "Tarvo Wren", "Tarvo Heron"}));
    EXPECT_EQ(Checked(Group("WrokGroup")), 2);
    EXPECT_TRUE(Group("WrokGroup").isEnabled()); // no device
    EXPECT_EQ(Group("FontGroupBox").title(), "Font properties");
    EXPECT_EQ(Child<QLabel>(dialog, "FontNameLabel").text(), "Name:");
    EXPECT_EQ(Child<QLabel>(dialog, "FontStyleLabel").text(), "Style:");
    EXPECT_EQ(Child<QLabel>(dialog, "FontSizeLabel").text(), "Size:");
    EXPECT_EQ(Entries(List("TypeFontListBox")), QStringList({"classic", "italic", "bold", "bold italic"}));
    EXPECT_EQ(List("TypeFontListBox").currentRow(), 0);
    EXPECT_EQ(Entries(List("SizeFontsListBox")),
              QStringList({"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28"}));
    EXPECT_EQ(List("SizeFontsListBox").currentItem()->text(), "8");
    EXPECT_GT(List("NameFontListBox").count(), 0);
    EXPECT_EQ(Child<QCheckBox>(dialog, "ProgUpdateCheckBox").text(), "Search for updates on startup");
    EXPECT_TRUE(Child<QCheckBox>(dialog, "ProgUpdateCheckBox").isChecked());
    EXPECT_EQ(Child<QPushButton>(dialog, "ImportOptionsButton").text(), "Импорт");
    EXPECT_EQ(Child<QPushButton>(dialog, "ExportOptionsButton").text(), "Экспорт");
    EXPECT_EQ(Child<QPushButton>(dialog, "OkButton").text(), "OK");
    EXPECT_EQ(Child<QPushButton>(dialog, "CancelButton").text(), "Cancel");

    QComboBox& skins = Combo("SkinComboBox");
    ASSERT_EQ(skins.count(), InternalSkinCount + 1);
    EXPECT_EQ(skins.itemText(0), "Disabled");
    EXPECT_EQ(skins.itemText(1), "Acryl ");
    EXPECT_EQ(skins.findText("BluePlastic "), 6); // cut before "(", the blank kept
    EXPECT_EQ(skins.currentIndex(), 1);
    QComboBox& languages = Combo("LangComboBox");
    ASSERT_EQ(languages.count(), 4);
    EXPECT_EQ(languages.itemText(0), "Auto/Авто");
    EXPECT_EQ(languages.itemText(1), "English");
    EXPECT_EQ(languages.itemText(2), "Русский");
    EXPECT_EQ(languages.itemText(3), "Українська");
    EXPECT_EQ(languages.currentIndex(), 0); // a first start takes the desktop's language

    // The option buttons do nothing.
    QTest::mouseClick(&Child<QPushButton>(dialog, "ImportOptionsButton"), Qt::LeftButton);
    QTest::mouseClick(&Child<QPushButton>(dialog, "ExportOptionsButton"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(Messages.History.empty());
    Press("CancelButton");
}

TEST_F(OptionsDialogTest, LanguageChoiceRelabelsTheDialogAtOnceAndTheMainWindowOnlyAfterOk)
{
    MainWindow& form = Start();
    Open();
    Choose("SaveGroup", 0);
    Pick(Combo("LangComboBox"), 2);
    EXPECT_EQ(Dialog().windowTitle(), "Настройки");
    EXPECT_EQ(Child<QPushButton>(Dialog(), "CancelButton").text(), "Отмена");
    EXPECT_EQ(Child<QTabWidget>(Dialog(), "OptionPageControl").tabText(1), "Редактор");
    EXPECT_EQ(Group("WrokGroup").title(), "Режим работы:");
    EXPECT_EQ(Entries(Group("SaveGroup")),
              QStringList({"Автоматически сохранять", "Запрашивать действие", "Не сохранять"}));
    EXPECT_EQ(Checked(Group("SaveGroup")), 0); // the choice made before survives the new entries
    EXPECT_EQ(Checked(Group("WrokGroup")), 2);
    EXPECT_EQ(Entries(List("TypeFontListBox")), QStringList({"обычный", "курсив", "жирный", "жирный курсив"}));
    EXPECT_TRUE(List("TypeFontListBox").selectedItems().isEmpty());
    EXPECT_EQ(Combo("SkinComboBox").itemText(0), "Disabled"); // fixed at opening
    EXPECT_EQ(MenuText("MainMenuNewFile"), "Create");

    Press("CancelButton");
    EXPECT_EQ(MenuText("MainMenuNewFile"), "Create");
    EXPECT_EQ(form.InterfaceLanguage(), Language::English);
    EXPECT_EQ(Config.LanguageSetting(), LanguageAutomatic);
    EXPECT_EQ(Config.SavePolicy(), SaveAsk);
    Open();
    EXPECT_EQ(Dialog().windowTitle(), "Options"); // the edited copy went with Cancel
    EXPECT_EQ(Checked(Group("SaveGroup")), 1);

    Pick(Combo("LangComboBox"), 2);
    Press("OkButton");
    EXPECT_EQ(form.InterfaceLanguage(), Language::Russian);
    EXPECT_EQ(MenuText("MainMenuNewFile"), "Создать");
    EXPECT_EQ(form.StatusPanel(4).text(), "Режим работы: Tarvo Heron (Отключен)");
    EXPECT_EQ(Stored().LanguageSetting(), LanguageSettingRussian);
    Open();
    EXPECT_EQ(Combo("SkinComboBox").itemText(0), "Отключен");
    Press("CancelButton");
}

// Every text of the dialog, with the interface started in the language, so that the skin list's
// first entry speaks it too.
TEST_F(OptionsDialogTest, EveryControlTextInEachLanguage)
{
    struct Texts {
        std::int32_t Setting;
        const char* Title;
        QStringList Tabs;
        QStringList Frames; // skin, language, saving, work mode, font
        QStringList SaveEntries;
        QStringList Labels; // name, style, size
        QStringList Styles;
        const char* Update;
        QStringList Buttons; // import, export, OK, cancel
        const char* NoSkin;
    };
    const Texts languages[] = {
        {LanguageSettingEnglish,
         "Options",
         {"Interface", "Editor", "Options"},
         {"Skin:", "Language:", "Saving of the changed files:", "Work mode:", "Font properties"},
         {"Save automatically", "Request operation", "Disabled"},
         {"Name:", "Style:", "Size:"},
         {"classic", "italic", "bold", "bold italic"},
         "Search for updates on startup",
         {"Импорт", "Экспорт", "OK", "Cancel"},
         "Disabled"},
        {LanguageSettingRussian,
         "Настройки",
         {"Интерфейс", "Редактор", "Настройки"},
         {"Скин программы:", "Язык программы:", "Сохранение измененных файлов:", "Режим работы:", "Настройки шрифта"},
         {"Автоматически сохранять", "Запрашивать действие", "Не сохранять"},
         {"Название:", "Начертание:", "Размер:"},
         {"обычный", "курсив", "жирный", "жирный курсив"},
         "Поиск обновления при старте программы",
         {"Импорт", "Экспорт", "OK", "Отмена"},
         "Отключен"},
        {LanguageSettingUkrainian,
         "Налаштування",
         {"Інтерфейс", "Редактор", "Налаштування"},
         {"Скін програми:", "Мова програми:", "Збереження змінених файлів:", "Режим роботи:", "Налаштування шрифту"},
         {"Автоматично зберігати", "Запитувати дію", "Не зберігати"},
         {"Назва:", "Накреслення:", "Розмір:"},
         {"звичайний", "курсив", "жирний", "жирний курсив"},
         "Пошук оновлення під час запуску програми",
         {"Імпорт", "Експорт", "OK", "Скасувати"},
         "Вимкнено"},
    };
    for (const Texts& want : languages) {
        SCOPED_TRACE(want.Title);
        Settings stored;
        stored.SetLanguageSetting(want.Setting);
        Form.reset();
        Config = Settings();
        StartWith(stored);
        OptionsDialog& dialog = Open();
        EXPECT_EQ(dialog.windowTitle(), want.Title);
        const QTabWidget& tabs = Child<QTabWidget>(dialog, "OptionPageControl");
        EXPECT_EQ(QStringList({tabs.tabText(0), tabs.tabText(1), tabs.tabText(2)}), want.Tabs);
        EXPECT_EQ(QStringList({Group("SkinFrame").title(), Group("LanguageFrame").title(), Group("SaveGroup").title(),
                               Group("WrokGroup").title(), Group("FontGroupBox").title()}),
                  want.Frames);
        EXPECT_EQ(Entries(Group("SaveGroup")), want.SaveEntries);
        EXPECT_EQ(Entries(Group("WrokGroup")), QStringList({"Tarvo Lark", "Tarvo Wren", "Tarvo Heron"}));
        EXPECT_EQ(
            QStringList({Child<QLabel>(dialog, "FontNameLabel").text(), Child<QLabel>(dialog, "FontStyleLabel").text(),
                         Child<QLabel>(dialog, "FontSizeLabel").text()}),
            want.Labels);
        EXPECT_EQ(Entries(List("TypeFontListBox")), want.Styles);
        EXPECT_EQ(Child<QCheckBox>(dialog, "ProgUpdateCheckBox").text(), want.Update);
        EXPECT_EQ(QStringList({Child<QPushButton>(dialog, "ImportOptionsButton").text(),
                               Child<QPushButton>(dialog, "ExportOptionsButton").text(),
                               Child<QPushButton>(dialog, "OkButton").text(),
                               Child<QPushButton>(dialog, "CancelButton").text()}),
                  want.Buttons);
        EXPECT_EQ(Combo("SkinComboBox").itemText(0), want.NoSkin);
        EXPECT_EQ(Combo("LangComboBox").currentIndex(), want.Setting);
        Press("CancelButton");
    }
}

TEST_F(OptionsDialogTest, AutomaticLanguageFollowsTheSystem)
{
    for (const bool russian : {false, true}) {
        SCOPED_TRACE(russian);
        Settings stored;
        stored.SetLanguageSetting(LanguageAutomatic);
        Form.reset();
        Config = Settings();
        StartWith(stored, russian ? Language::Russian : Language::English);
        Open();
        EXPECT_EQ(Dialog().windowTitle(), russian ? "Настройки" : "Options");
        EXPECT_EQ(Combo("SkinComboBox").itemText(0), russian ? "Отключен" : "Disabled");
        EXPECT_EQ(Combo("LangComboBox").currentIndex(), 0);
        // English chosen on a Russian system, and back to automatic.
        Pick(Combo("LangComboBox"), 1);
        EXPECT_EQ(Dialog().windowTitle(), "Options");
        Pick(Combo("LangComboBox"), 0);
        EXPECT_EQ(Dialog().windowTitle(), russian ? "Настройки" : "Options");
        Press("CancelButton");
    }
}

TEST_F(OptionsDialogTest, OkWithAnUnchangedLanguageLeavesTheMainWindowTexts)
{
    MainWindow& form = Start();
    form.Action(Command::NewFile)->setText("marker");
    Open();
    Pick(Combo("LangComboBox"), 2);
    Pick(Combo("LangComboBox"), 0); // back to what it was
    Press("OkButton");
    EXPECT_EQ(MenuText("MainMenuNewFile"), "marker");
}

TEST_F(OptionsDialogTest, SkinPreviewCancelAndOk)
{
    Start();
    EXPECT_EQ(Skins.ActiveName(), "Acryl (internal)"); // index 1 at first start
    Open();
    const int dark = Combo("SkinComboBox").findText("DarkGlass ");
    ASSERT_EQ(dark, 10);
    Pick(Combo("SkinComboBox"), dark);
    EXPECT_EQ(AppWindowColour(), SkinWindowColour("DarkGlass (internal)"));
    EXPECT_EQ(Config.SkinIndex(), 1); // previewed, not yet stored
    Press("CancelButton");
    EXPECT_EQ(Skins.ActiveName(), "Acryl (internal)");
    EXPECT_EQ(AppWindowColour(), SkinWindowColour("Acryl (internal)"));

    Open();
    Pick(Combo("SkinComboBox"), dark);
    Press("OkButton");
    EXPECT_EQ(Skins.ActiveName(), "DarkGlass (internal)");
    EXPECT_EQ(Config.SkinIndex(), dark);
    EXPECT_EQ(Stored().SkinIndex(), dark);

    // Escape is Cancel.
    Open();
    Pick(Combo("SkinComboBox"), 1);
    QTest::keyClick(&Dialog(), Qt::Key_Escape);
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_EQ(Skins.ActiveName(), "DarkGlass (internal)");

    Open();
    Pick(Combo("SkinComboBox"), 0);
    EXPECT_FALSE(Skins.Active());
    Press("OkButton");
    EXPECT_EQ(Stored().SkinIndex(), 0);

    // The next start comes up in the stored skin.
    Form.reset();
    Config = Settings();
    Settings stored;
    stored.SetSkinIndex(dark);
    StartWith(stored);
    EXPECT_EQ(Skins.ActiveName(), "DarkGlass (internal)");
}

TEST_F(OptionsDialogTest, FontPreviewGoesWithCancelAndStaysWithTheCloseBoxUntilExit)
{
    MainWindow& form = Start();
    ASSERT_EQ(form.Grid().font().pointSize(), 8);
    std::vector<int> widths;
    for (int column = 0; column < 4; ++column) {
        widths.push_back(form.Grid().columnWidth(column));
    }
    Open();
    ClickEntry(List("SizeFontsListBox"), "14");
    EXPECT_EQ(form.Grid().font().pointSize(), 14);
    ClickEntry(List("TypeFontListBox"), "bold italic");
    EXPECT_TRUE(form.Grid().font().bold());
    EXPECT_TRUE(form.Grid().font().italic());
    EXPECT_GT(form.Grid().columnWidth(1) + form.Grid().columnWidth(2), widths[1] + widths[2]); // widened to fit
    const QString family = List("NameFontListBox").item(0)->text();
    ClickEntry(List("NameFontListBox"), family);
    EXPECT_EQ(QString::fromStdString(Config.GridFontName()), family);
    Press("CancelButton");
    EXPECT_EQ(form.Grid().font().pointSize(), 8);
    EXPECT_FALSE(form.Grid().font().bold());
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(form.Grid().columnWidth(column), widths[static_cast<std::size_t>(column)]) << column;
    }
    EXPECT_EQ(Config.GridFontName(), "Tahoma");

    Open();
    ClickEntry(List("SizeFontsListBox"), "14");
    Dialog().close(); // the close box: neither OK nor Cancel
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(form.Grid().font().pointSize(), 14);
    EXPECT_EQ(Stored().GridFontSize(), 8); // nothing saved yet
    Form->close();
    ASSERT_TRUE(Form->CloseAccepted());
    EXPECT_EQ(Stored().GridFontSize(), 14);
    Form.reset();
}

TEST_F(OptionsDialogTest, OkStoresOnlyTheFieldsTheDialogEdits)
{
    Start();
    Open();
    Choose("SaveGroup", 0);
    QTest::mouseClick(&Child<QCheckBox>(Dialog(), "ProgUpdateCheckBox"), Qt::LeftButton);
    // Meanwhile the program itself changes the live record.
    Config.SetLastOpenDirectory("/srv/keys");
    Config.SetWorkMode(WorkMode::Wren);
    Settings expected = Config;
    expected.SetSavePolicy(SaveAutomatically);
    expected.SetUpdateFlag(0);
    Press("OkButton");
    const std::vector<std::uint8_t> saved = test::ReadBytes(SettingsPath());
    EXPECT_EQ(saved, std::vector<std::uint8_t>(expected.Bytes().begin(), expected.Bytes().end()));
    EXPECT_EQ(Config.WorkMode(), WorkMode::Wren);
    EXPECT_EQ(Config.LastOpenDirectory(), "/srv/keys");
}

TEST_F(OptionsDialogTest, AFailedSaveAtOkIsReportedAndTheChoicesStayInForce)
{
    // A file where the settings folder should be: neither the folder nor the file can be made.
    test::WriteBytes(Dir.File("blocker"), {1});
    SettingsFile = Dir.File("blocker/Tessaly.cfg");
    Start();
    Open();
    Choose("SaveGroup", 0);
    Messages.Answers = {PromptAnswer::Ok};
    Press("OkButton");
    ASSERT_EQ(Messages.History.size(), 1u);
    EXPECT_EQ(Messages.History[0].Text,
              QString::fromStdString("Create file error: \"" + SettingsFile + "\"\nNot a directory"));
    EXPECT_EQ(Messages.History[0].Icon, PromptIcon::Error);
    EXPECT_EQ(Config.SavePolicy(), SaveAutomatically);
    Config.SetSavePolicy(SaveDiscard);
    Messages.Answers = {PromptAnswer::Ok}; // the exit's save fails alike
    Form->close();
    Form.reset();
}

TEST_F(OptionsDialogTest, UntouchedWorkModeSurvivesADeviceThatSetsAnotherWhileTheDialogIsOpen)
{
    MainWindow& form = Start();
    Open();
    EXPECT_TRUE(Group("WrokGroup").isEnabled());
    Choose("WrokGroup", 1); // a choice the device's arrival overrules
    Sim.ModelLetter = 'B';
    Sim.FirmwareText = "3.86";
    Sim.Plug();
    form.WMDeviceChange();
    ASSERT_TRUE(Link.DeviceOnline);
    EXPECT_EQ(Config.WorkMode(), WorkMode::Lark);
    EXPECT_FALSE(Group("WrokGroup").isEnabled());
    EXPECT_EQ(Checked(Group("WrokGroup")), 0);
    Press("OkButton");
    EXPECT_EQ(Config.WorkMode(), WorkMode::Lark);
    EXPECT_EQ(Stored().WorkMode(), WorkMode::Lark);
    EXPECT_EQ(form.Ws().Capacity(), 100);

    // Unplugged, the mode can be chosen again.
    Open();
    Sim.Unplug();
    form.WMDeviceChange();
    EXPECT_TRUE(Group("WrokGroup").isEnabled());
    Press("CancelButton");
}

TEST_F(OptionsDialogTest, AChosenWorkModeIsAppliedAndTheRecordsKept)
{
    MainWindow& form = Start();
    const FileSlot& slot = *form.Ws().Current();
    test::PutType(form.Ws(), 0, 3, 1);
    test::PutType(form.Ws(), 0, 250, 128);
    form.RefreshView();
    Open();
    Choose("WrokGroup", 0);
    Press("OkButton");
    EXPECT_EQ(Config.WorkMode(), WorkMode::Lark);
    EXPECT_EQ(Stored().WorkMode(), WorkMode::Lark);
    EXPECT_EQ(form.Ws().Capacity(), 100);
    EXPECT_EQ(form.Grid().model()->rowCount(), 100);
    EXPECT_EQ(form.StatusPanel(4).text(), "Work mode: Tarvo Lark (OffLine)");
    EXPECT_EQ(form.StatusPanel(1).text(), "Used cells: 1");

    Open();
    EXPECT_EQ(Checked(Group("WrokGroup")), 0);
    Choose("WrokGroup", 2);
    Press("OkButton");
    EXPECT_EQ(form.Ws().Capacity(), 500);
    EXPECT_EQ(slot.Records[250].Type, 128);
    EXPECT_EQ(form.StatusPanel(1).text(), "Used cells: 2");
}

TEST_F(OptionsDialogTest, WorkModeGroupIsDisabledWhileADeviceIsIdentified)
{
    Sim.Plug();
    MainWindow& form = Start();
    ASSERT_TRUE(Link.DeviceOnline);
    Sim.Unplug();
    form.WMDeviceChange(); // with the dialog closed
    Open();
    EXPECT_TRUE(Group("WrokGroup").isEnabled());
    Press("CancelButton");
    Sim.Plug();
    form.WMDeviceChange();
    Open();
    EXPECT_FALSE(Group("WrokGroup").isEnabled());
    EXPECT_EQ(Checked(Group("WrokGroup")), 2);
    Press("CancelButton");
}

TEST_F(OptionsDialogTest, StoredValuesOutsideTheirRangeOpenTheDialogAndOkKeepsOnlyValidChoices)
{
    const struct {
        std::int32_t Skin, Language, Save, Style, Size, WorkMode;
        const char* FontName;
    } cases[] = {
        {999, 7, 9, 7, 13, 5, "No such font \xC0\x98"},
        {-5, -1, -3, -2, 0, -1, ""},
        {2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647, "\xFF\xFF\xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Skin);
        Form.reset();
        Config = Settings();
        Settings stored;
        stored.SetSkinIndex(c.Skin);
        stored.SetLanguageSetting(c.Language);
        stored.SetSavePolicy(c.Save);
        stored.SetGridFontStyle(c.Style);
        stored.SetGridFontSize(c.Size);
        stored.SetWorkMode(static_cast<WorkMode>(c.WorkMode));
        // The name as raw bytes: it need not be valid Windows-1251 text (0x98 is no character).
        std::vector<std::uint8_t> bytes(stored.Bytes().begin(), stored.Bytes().end());
        const std::string name = c.FontName;
        bytes[SettingsLayout::GridFontName] = static_cast<std::uint8_t>(name.size());
        std::copy(name.begin(), name.end(), bytes.begin() + SettingsLayout::GridFontName + 1);
        ASSERT_TRUE(stored.FromBytes(bytes));
        StartWith(stored);
        EXPECT_FALSE(Skins.Active());
        Open();
        EXPECT_EQ(Combo("SkinComboBox").currentIndex(), -1);
        EXPECT_EQ(Combo("LangComboBox").currentIndex(), -1);
        EXPECT_EQ(Checked(Group("SaveGroup")), -1);
        EXPECT_EQ(Checked(Group("WrokGroup")), -1);
        EXPECT_TRUE(List("NameFontListBox").selectedItems().isEmpty());
        EXPECT_EQ(Dialog().windowTitle(), "Options");
        // Untouched fields keep what they held; touched ones get what was chosen.
        Press("OkButton");
        EXPECT_EQ(Config.Bytes()[SettingsLayout::GridFontName + 1], stored.Bytes()[SettingsLayout::GridFontName + 1]);
        EXPECT_EQ(Config.SkinIndex(), c.Skin);
        EXPECT_EQ(Config.LanguageSetting(), c.Language);
        EXPECT_EQ(Config.SavePolicy(), c.Save);
        EXPECT_EQ(ModeNumber(Config.WorkMode()), c.WorkMode);
        // A previewed name goes with Cancel, and the stored bytes come back exactly.
        Open();
        ClickEntry(List("NameFontListBox"), List("NameFontListBox").item(0)->text());
        Press("CancelButton");
        const auto field = [](const Settings& settings) {
            const auto span = settings.Bytes().subspan(SettingsLayout::GridFontName, 256);
            return std::vector<std::uint8_t>(span.begin(), span.end());
        };
        EXPECT_EQ(field(Config), field(stored));
        Open();
        Pick(Combo("LangComboBox"), 2);
        Choose("SaveGroup", 1);
        ClickEntry(List("SizeFontsListBox"), "10");
        Press("OkButton");
        const Settings saved = Stored();
        EXPECT_EQ(saved.LanguageSetting(), LanguageSettingRussian);
        EXPECT_EQ(saved.SavePolicy(), SaveAsk);
        EXPECT_EQ(saved.GridFontSize(), 10);
        EXPECT_EQ(saved.SkinIndex(), c.Skin);
        EXPECT_EQ(Form->Grid().font().pointSize(), 10);
    }
}

} // namespace
} // namespace tessaly
