#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "NoDevice.h"
#include "WindowFixture.h"
#include "database/DatabaseFile.h"
#include "keys/KeyCodes.h"
#include "ui/filter/FilterBar.h"
#include "ui/grid/KeyGrid.h"
#include "ui/look/Commands.h"
#include "ui/window/MainWindow.h"

namespace tessaly::bench {

const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{{"FilterKeystroke500Rows", "ProxyKeystroke500Rows"}};
    return ratios;
}

namespace {

// What is typed, one key per iteration, and taken back again: the field never empties.
const std::array<QString, 10> Keystrokes{"k", "ke", "key", "key ", "key 1", "key 12", "key 1", "key ", "key", "ke"};

FileSlot Rows()
{
    FileSlot slot;
    for (int i = 0; i < MaxRecords; ++i) {
        KeyRecord& record = slot.Records[static_cast<std::size_t>(i)];
        record.Type = i % 2 == 0 ? 1 : 128;
        for (std::size_t b = 0; b < CodeAreaSize; ++b) {
            record.Code[b] = static_cast<std::uint8_t>(i * 7 + static_cast<int>(b));
        }
        SetCommentBytes(record, (i % 3 == 0 ? "key " : "door ") + std::to_string(i));
    }
    return slot;
}

// A settings file that reopens one full database.
struct Fixture {
    Fixture()
    {
        Folder = std::filesystem::path(TESSALY_BENCH_SCRATCH) / ("tessaly-bench-filter-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
        NullReporter reporter;
        const std::string path = (Folder / "keys.db").string();
        FileSlot slot = Rows();
        SaveDatabase(path, slot, MaxRecords, reporter);
        Settings config;
        config.SetOpenFile(0, path);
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
    Editor() : Form({Config, Files().SettingsPath, Messages, Dialogs, Language::English, Absent.Link(), false})
    {
        ShowEditor(Form);
    }
    ~Editor() { Config.SetSavePolicy(SaveDiscard); }

    test::NoDevice Absent;
    Settings Config;
    SilentPrompts Messages;
    NoDialogs Dialogs;
    MainWindow Form;
};

// Each iteration is one key typed into Edit > Filter: the rows are filtered, the count and the
// commands follow, and the window paints.
void FilterKeystroke500Rows(benchmark::State& state)
{
    Editor editor;
    editor.Form.Action(Command::EditFilter)->trigger();
    QLineEdit& field = editor.Form.RowFilter().Field();
    std::size_t next = 0;
    for (auto _ : state) {
        field.setText(Keystrokes[next]);
        QCoreApplication::processEvents();
        next = (next + 1) % Keystrokes.size();
    }
    benchmark::DoNotOptimize(editor.Form.Grid().ShownRowCount());
}
BENCHMARK(FilterKeystroke500Rows)->Unit(benchmark::kMicrosecond);

// The floor: a bare window of the editor's size with a line edit over a QTableView of a
// QSortFilterProxyModel over a QStandardItemModel of the same 500 rows' four texts, filtering every
// column without case as the text changes.
void ProxyKeystroke500Rows(benchmark::State& state)
{
    const FileSlot slot = Rows();
    QStandardItemModel model(MaxRecords, 4);
    for (int row = 0; row < MaxRecords; ++row) {
        const KeyRecord& record = slot.Records[static_cast<std::size_t>(row)];
        model.setItem(row, 0, new QStandardItem(QString::number(row).rightJustified(3, u'0')));
        model.setItem(row, 1, new QStandardItem(QString::fromUtf8(KeyTypeName(record.Type))));
        model.setItem(row, 2, new QStandardItem(QString::fromStdString(KeyCodeText(record.Type, record.Code))));
        model.setItem(row, 3, new QStandardItem(QString::fromLatin1(CommentBytes(record))));
    }
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterKeyColumn(-1);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* table = new QTableView(&window);
    table->setModel(&proxy);
    layout->addWidget(field);
    layout->addWidget(table);
    QObject::connect(field, &QLineEdit::textChanged, &proxy, &QSortFilterProxyModel::setFilterFixedString);
    {
        Editor editor; // only for its size
        window.resize(editor.Form.size());
    }
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);

    std::size_t next = 0;
    for (auto _ : state) {
        field->setText(Keystrokes[next]);
        QCoreApplication::processEvents();
        next = (next + 1) % Keystrokes.size();
    }
    benchmark::DoNotOptimize(proxy.rowCount());
}
BENCHMARK(ProxyKeystroke500Rows)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessaly::bench

int main(int argc, char** argv)
{
    return tessaly::bench::RunWindowBenchmarks(argc, argv);
}
