#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchMain.h"
#include "NoDevice.h"
#include "WindowFixture.h"
#include "database/DatabaseFile.h"
#include "ui/grid/KeyGrid.h"
#include "ui/options/OptionsDialog.h"
#include "ui/options/Skins.h"
#include "ui/window/MainWindow.h"

namespace tessaly::bench {

const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{
        {"SkinSwitch32Files", "SetPalette32Tabs"},
        {"OpenOptionsDialog", "OpenBareDialog"},
    };
    return ratios;
}

namespace {

// A settings file that reopens 32 full databases.
struct Fixture {
    Fixture()
    {
        Folder = std::filesystem::path(TESSALY_BENCH_SCRATCH) / ("tessaly-bench-options-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
        FileSlot slot;
        for (int i = 0; i < MaxRecords; ++i) {
            KeyRecord& record = slot.Records[static_cast<std::size_t>(i)];
            record.Type = i % 2 == 0 ? 1 : 128;
            for (std::size_t b = 0; b < CodeAreaSize; ++b) {
                record.Code[b] = static_cast<std::uint8_t>(i * 7 + static_cast<int>(b));
            }
            SetCommentBytes(record, "key " + std::to_string(i));
        }
        Settings config;
        NullReporter reporter;
        for (std::size_t f = 0; f < SettingsLayout::OpenFileCount; ++f) {
            const std::string path = (Folder / ("keys" + std::to_string(f) + ".db")).string();
            SaveDatabase(path, slot, MaxRecords, reporter);
            config.SetOpenFile(f, path);
        }
        config.SetSavePolicy(SaveDiscard);
        SettingsPath = (Folder / "Tessaly.cfg").string();
        SaveSettings(config, SettingsPath, reporter);
    }
    ~Fixture() { std::filesystem::remove_all(Folder); }

    std::filesystem::path Folder;
    std::string SettingsPath;
};

Fixture& Files()
{
    static Fixture fixture;
    return fixture;
}

struct Editor {
    Editor() : Form({Config, Files().SettingsPath, Messages, Dialogs, Language::English, Absent.Link(), false, &Skins})
    {
        ShowEditor(Form);
    }
    ~Editor() { Config.SetSavePolicy(SaveDiscard); }

    SkinEngine Skins{QStringList()};
    test::NoDevice Absent;
    Settings Config;
    SilentPrompts Messages;
    NoDialogs Dialogs;
    MainWindow Form;
};

// Each iteration changes the look of every window, as the skin list of the options does, and lets them paint.
void SkinSwitch32Files(benchmark::State& state)
{
    Editor editor;
    const QStringList names = editor.Skins.SkinNames();
    int next = 0;
    for (auto _ : state) {
        editor.Skins.SwitchOn(names[next]);
        QCoreApplication::processEvents();
        next = (next + 9) % static_cast<int>(names.size());
    }
}
BENCHMARK(SkinSwitch32Files)->Unit(benchmark::kMicrosecond);

// The floor: the same palettes, in the same order, set with QApplication::setPalette on a bare
// window of the editor's size with 32 tabs over a plain table of 500 x 4 texts.
void SetPalette32Tabs(benchmark::State& state)
{
    std::vector<QPalette> palettes;
    {
        const SkinEngine skins{QStringList()};
        for (const QString& name : skins.SkinNames()) {
            palettes.push_back(skins.SkinPalette(name).value_or(QApplication::palette()));
        }
    }
    const QPalette start = QApplication::palette();
    QStyle* const startStyle = QApplication::style();
    const QString startStyleName = startStyle != nullptr ? startStyle->name() : QString();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* tabs = new QTabBar(&window);
    for (int i = 0; i < 32; ++i) {
        tabs->addTab(QStringLiteral("keys%1").arg(i));
    }
    QStandardItemModel model(MaxRecords, 4);
    for (int row = 0; row < MaxRecords; ++row) {
        model.setItem(row, 0, new QStandardItem(QString::number(row).rightJustified(3, u'0')));
        model.setItem(
            row, 1,
            new QStandardItem(row % 2 == 0 ? QStringLiteral("DS1990A (Dallas)") : QStringLiteral("EM Marin 410x")));
        model.setItem(row, 2, new QStandardItem(QStringLiteral(" 01 - 0A0B0C0D0E0F - 5C ")));
        model.setItem(row, 3, new QStandardItem(QStringLiteral("key %1").arg(row)));
    }
    auto* table = new QTableView(&window);
    table->setModel(&model);
    layout->addWidget(tabs);
    layout->addWidget(table);
    {
        Editor editor; // only for its size
        window.resize(editor.Form.size());
    }
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);

    std::size_t next = 0;
    for (auto _ : state) {
        QApplication::setPalette(palettes[next]);
        QCoreApplication::processEvents();
        next = (next + 9) % palettes.size();
    }
    QApplication::setPalette(start);
    if (!startStyleName.isEmpty()) {
        QApplication::setStyle(startStyleName);
    }
}
BENCHMARK(SetPalette32Tabs)->Unit(benchmark::kMicrosecond);

// Each iteration shows the dialog and waits for its first paint; hiding it again is not timed.
template <typename Show>
void TimeShowing(benchmark::State& state, QWidget& dialog, Show show)
{
    for (auto _ : state) {
        show();
        (void)QTest::qWaitForWindowExposed(&dialog);
        state.PauseTiming();
        dialog.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The menu command: fill every list from the settings, the skins and the installed fonts, then show.
void OpenOptionsDialog(benchmark::State& state)
{
    Editor editor;
    OptionsDialog& dialog = editor.Form.Options();
    TimeShowing(state, dialog, [&] { dialog.ShowOptionsDialog(); });
}
BENCHMARK(OpenOptionsDialog)->Unit(benchmark::kMicrosecond);

// The floor: a bare QDialog over a bare window of the editor's size, with the options dialog's
// widgets (three pages, two lists to choose from, two groups of three choices, the font's three
// lists, a check box, four buttons), filled with the same entries each time and shown.
class BareOptions : public QDialog {
public:
    explicit BareOptions(QWidget* parent) : QDialog(parent)
    {
        auto* outer = new QVBoxLayout(this);
        auto* pages = new QTabWidget(this);
        outer->addWidget(pages);
        auto* page1 = new QWidget(pages);
        auto* grid = new QGridLayout(page1);
        const auto group = [](QWidget* page, const QString& title) {
            auto* box = new QGroupBox(title, page);
            new QVBoxLayout(box);
            return box;
        };
        QGroupBox* skinBox = group(page1, QStringLiteral("Skin"));
        skinBox->layout()->addWidget(SkinList = new QComboBox(skinBox));
        QGroupBox* languageBox = group(page1, QStringLiteral("Language"));
        languageBox->layout()->addWidget(LanguageList = new QComboBox(languageBox));
        QGroupBox* saveBox = group(page1, QStringLiteral("Saving"));
        QGroupBox* modeBox = group(page1, QStringLiteral("Work mode"));
        for (int i = 0; i < 3; ++i) {
            saveBox->layout()->addWidget(Save[i] = new QRadioButton(saveBox));
            modeBox->layout()->addWidget(Mode[i] = new QRadioButton(modeBox));
        }
        grid->addWidget(skinBox, 0, 0);
        grid->addWidget(languageBox, 0, 1);
        grid->addWidget(saveBox, 1, 0);
        grid->addWidget(modeBox, 1, 1);
        grid->setRowStretch(2, 1);
        pages->addTab(page1, QStringLiteral("Interface"));

        auto* page2 = new QWidget(pages);
        QGroupBox* fontBox = group(page2, QStringLiteral("Font"));
        delete fontBox->layout();
        auto* fonts = new QGridLayout(fontBox);
        fonts->addWidget(new QLabel(QStringLiteral("Name"), fontBox), 0, 0);
        fonts->addWidget(new QLabel(QStringLiteral("Style"), fontBox), 0, 1);
        fonts->addWidget(new QLabel(QStringLiteral("Size"), fontBox), 0, 2);
        fonts->addWidget(Names = new QListWidget(fontBox), 1, 0);
        fonts->addWidget(Styles = new QListWidget(fontBox), 1, 1);
        fonts->addWidget(Sizes = new QListWidget(fontBox), 1, 2);
        for (const char* size : {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28"}) {
            Sizes->addItem(QString::fromLatin1(size));
        }
        (new QVBoxLayout(page2))->addWidget(fontBox);
        pages->addTab(page2, QStringLiteral("Editor"));

        auto* page3 = new QWidget(pages);
        auto* page3Layout = new QVBoxLayout(page3);
        QGroupBox* updateBox = group(page3, QStringLiteral("Update"));
        updateBox->layout()->addWidget(Update = new QCheckBox(QStringLiteral("Search at start-up"), updateBox));
        page3Layout->addWidget(updateBox);
        page3Layout->addWidget(new QPushButton(QStringLiteral("Import"), page3));
        page3Layout->addWidget(new QPushButton(QStringLiteral("Export"), page3));
        page3Layout->addStretch(1);
        pages->addTab(page3, QStringLiteral("Options"));
        Pages = pages;

        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(new QPushButton(QStringLiteral("OK"), this));
        buttons->addWidget(new QPushButton(QStringLiteral("Cancel"), this));
        outer->addLayout(buttons);
        setWindowModality(Qt::ApplicationModal);
        resize(460, 360);
    }

    // What the editor's dialog fills in each time it opens.
    void Fill(const QStringList& skins)
    {
        SkinList->clear();
        SkinList->addItem(QStringLiteral("Disabled"));
        SkinList->addItems(skins);
        SkinList->setCurrentIndex(1);
        LanguageList->clear();
        LanguageList->addItems({QStringLiteral("Auto/Авто"), QStringLiteral("English"), QStringLiteral("Руский")});
        LanguageList->setCurrentIndex(0);
        for (int i = 0; i < 3; ++i) {
            Save[i]->setText(QStringLiteral("Policy %1").arg(i));
            Mode[i]->setText(QStringLiteral("Mode %1").arg(i));
        }
        Save[2]->setChecked(true);
        Mode[2]->setChecked(true);
        QStringList families;
        for (const QString& family : QFontDatabase::families()) {
            if (!QFontDatabase::isPrivateFamily(family)) {
                families.append(family);
            }
        }
        families.removeDuplicates();
        std::sort(families.begin(), families.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        Names->clear();
        Names->addItems(families);
        Names->setCurrentRow(0);
        Styles->clear();
        Styles->addItems({QStringLiteral("Regular"), QStringLiteral("Italic"), QStringLiteral("Bold"),
                          QStringLiteral("Bold Italic")});
        Styles->setCurrentRow(0);
        Sizes->setCurrentRow(2);
        Update->setChecked(true);
        Pages->setCurrentIndex(0);
    }

private:
    QTabWidget* Pages = nullptr;
    QComboBox* SkinList = nullptr;
    QComboBox* LanguageList = nullptr;
    QRadioButton* Save[3] = {};
    QRadioButton* Mode[3] = {};
    QListWidget* Names = nullptr;
    QListWidget* Styles = nullptr;
    QListWidget* Sizes = nullptr;
    QCheckBox* Update = nullptr;
};

void OpenBareDialog(benchmark::State& state)
{
    QStringList skins;
    QSize size;
    {
        Editor editor; // only for its skin names and size
        skins = editor.Skins.SkinNames();
        size = editor.Form.size();
    }
    QWidget window;
    window.resize(size);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    BareOptions dialog(&window);
    TimeShowing(state, dialog, [&] {
        dialog.Fill(skins);
        dialog.show();
    });
}
BENCHMARK(OpenBareDialog)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessaly::bench

int main(int argc, char** argv)
{
    return tessaly::bench::RunWindowBenchmarks(argc, argv);
}
