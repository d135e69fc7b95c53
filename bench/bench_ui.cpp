#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPaintEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BenchMain.h"
#include "DeviceSimulator.h"
#include "EchoPeer.h"
#include "PlainDevice.h"
#include "SimulatorBackend.h"
#include "WindowFixture.h"
#include "database/DatabaseCompare.h"
#include "database/DatabaseFile.h"
#include "database/Recovery.h"
#include "database/Settings.h"
#include "device/Device.h"
#include "device/DeviceLink.h"
#include "device/DeviceRecord.h"
#include "device/HidrawBackend.h"
#include "device/Protocol.h"
#include "keys/KeyCodes.h"
#include "ui/compare/CompareCommands.h"
#include "ui/compare/CompareDialog.h"
#include "ui/history/RecoveryFiles.h"
#include "ui/search/FindAllCommand.h"
#include "ui/search/FindAllDialog.h"
#include "ui/window/MainWindow.h"

extern char** environ;

namespace tessaly::bench {

const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{
        {"GridRepaint500", "PlainTableRepaint500"},
        // The compare dialog and the search in all files against bare Qt lists filled with the same
        // cells; the comparison's share of its dialog.
        {"CompareDialog500", "BareCompareTable500"},
        {"CompareDatabases500", "CompareDialog500", Ratio::ShareOfWhole},
        {"FindInAll32Files", "BareHitTree32Files"},
        // Their counter OverBare is the figure to read: these two are timed apart from each other.
        {"StartupEditor0Files/manual_time", "StartupBareTable/manual_time"},
        {"StartupEditor32Files/manual_time", "StartupBareTable/manual_time"},
        {"EditorDownloadOverPty/real_time", "PlainDownloadOverPty/real_time"},
        // An undo and a redo of a whole download, each with its repaint, against a plain table whose
        // cells are set to the other texts and painted, twice.
        {"UndoRedoDownload500", "PlainTableUndoRedo500"},
        // A tab's recovery file against the same bytes written atomically by hand; and the time from an
        // edit to its file through the window's timer (by design up to a second), against that write.
        {"RecoveryWrite500", "PlainAtomicWrite500"},
        {"EditToRecoveryFile/iterations:8/real_time", "PlainAtomicWrite500"},
    };
    return ratios;
}

namespace {

// Settings that start no update check and ask nothing.
Settings QuietSettings()
{
    Settings config;
    config.SetUpdateFlag(0);
    config.SetSavePolicy(SaveDiscard);
    return config;
}

// A folder of 32 full databases of mixed keys, and beside copies of the editor: one whose settings
// remember none of them, one whose settings remember all 32.
struct Fixture {
    Fixture()
    {
        Folder = std::filesystem::path(TESSALY_BENCH_SCRATCH) / ("tessaly-bench-ui-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
        FileSlot slot;
        for (int i = 0; i < MaxRecords; ++i) {
            KeyRecord& record = slot.Records[static_cast<std::size_t>(i)];
            static constexpr std::uint8_t Types[] = {1, 2, 3, 128, 129, 130, 131, 135, 136, 139, 140};
            record.Type = Types[static_cast<std::size_t>(i) % std::size(Types)];
            for (std::size_t b = 0; b < CodeAreaSize; ++b) {
                record.Code[b] = static_cast<std::uint8_t>(i * 13 + static_cast<int>(b));
            }
            record.Code[1] = 28;
            SetCommentBytes(record, "\xCA\xE2\xE0\xF0\xF2\xE8\xF0\xE0 " + std::to_string(i));
        }
        Settings none = QuietSettings();
        Settings all = QuietSettings();
        NullReporter reporter;
        for (std::size_t f = 0; f < SettingsLayout::OpenFileCount; ++f) {
            const std::string path = (Folder / ("keys" + std::to_string(f) + ".db")).string();
            SaveDatabase(path, slot, MaxRecords, reporter);
            all.SetOpenFile(f, path);
        }
        SettingsPath = (Folder / SettingsFileName).string();
        SaveSettings(all, SettingsPath, reporter);
        // The editor keeps its settings beside its executable.
        for (const auto& [name, config] : {std::pair{"none", &none}, std::pair{"all", &all}}) {
            const std::filesystem::path home = Folder / name;
            std::filesystem::create_directories(home);
            std::filesystem::copy_file(TESSALY_EDITOR_EXE, home / "tessaly");
            SaveSettings(*config, (home / SettingsFileName).string(), reporter);
        }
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

// No device is plugged in: the figures are the editor's own.
struct UnpluggedDevice {
    UnpluggedDevice() { Sim.Unplug(); }
    DeviceSimulator Sim;
    SimulatorBackend Backend{Sim};
    Device Transport{Backend};
    DeviceLink Link{Transport};
};

// The editor in this process with the 32 files open, the last one's grid showing.
struct Editor {
    Editor() : Form({Config, Files().SettingsPath, Messages, Dialogs, Language::English, Absent.Link, false})
    {
        ShowEditor(Form);
    }
    QTableView& Grid() { return *Form.findChild<QTableView*>(QStringLiteral("KeyGrid")); }

    Settings Config;
    SilentPrompts Messages;
    NoDialogs Dialogs;
    UnpluggedDevice Absent;
    MainWindow Form;
};

void GridRepaint500(benchmark::State& state)
{
    Editor editor;
    QWidget* viewport = editor.Grid().viewport();
    for (auto _ : state) {
        viewport->repaint();
    }
}
BENCHMARK(GridRepaint500)->Unit(benchmark::kMicrosecond);

// A plain table of the texts a grid shows, in its font, column widths and size.
struct PlainTable {
    explicit PlainTable(const QTableView& grid) : Model(grid.model()->rowCount(), grid.model()->columnCount())
    {
        const QAbstractItemModel& texts = *grid.model();
        for (int row = 0; row < texts.rowCount(); ++row) {
            for (int column = 0; column < texts.columnCount(); ++column) {
                Model.setItem(row, column, new QStandardItem(texts.index(row, column).data().toString()));
            }
        }
        View.setFont(grid.font());
        View.setModel(&Model);
        View.verticalHeader()->setVisible(grid.verticalHeader()->isVisible());
        View.horizontalHeader()->setVisible(grid.horizontalHeader()->isVisible());
        View.verticalHeader()->setDefaultSectionSize(grid.verticalHeader()->defaultSectionSize());
        for (int column = 0; column < texts.columnCount(); ++column) {
            View.setColumnWidth(column, grid.columnWidth(column));
        }
        View.resize(grid.size());
        View.show();
        (void)QTest::qWaitForWindowExposed(&View);
    }

    QStandardItemModel Model;
    QTableView View;
};

// The texts of every cell of a grid, row by row.
std::vector<QString> CellTexts(const QTableView& grid)
{
    const QAbstractItemModel& texts = *grid.model();
    std::vector<QString> cells;
    for (int row = 0; row < texts.rowCount(); ++row) {
        for (int column = 0; column < texts.columnCount(); ++column) {
            cells.push_back(texts.index(row, column).data().toString());
        }
    }
    return cells;
}

// The floor: a plain table of the grid's 500 x 4 texts, in its font, column widths and size.
void PlainTableRepaint500(benchmark::State& state)
{
    Editor editor;
    PlainTable plain(editor.Grid());
    editor.Form.hide();
    for (auto _ : state) {
        plain.View.viewport()->repaint();
    }
}
BENCHMARK(PlainTableRepaint500)->Unit(benchmark::kMicrosecond);

// Two 500-record databases differing in every row, compared as the compare dialog does: the
// differing rows and their texts on both sides.
void CompareDatabases500(benchmark::State& state)
{
    FileSlot a;
    NullReporter reporter;
    LoadDatabase((Files().Folder / "keys0.db").string(), a, MaxRecords, false, reporter);
    FileSlot b = a;
    for (KeyRecord& record : b.Records) {
        record.Code[3] ^= 0x5A;
    }
    for (auto _ : state) {
        const std::vector<RowDifference> rows = CompareRecords(a.Records, b.Records, MaxRecords);
        for (const RowDifference& row : rows) {
            const auto index = static_cast<std::size_t>(row.Row);
            benchmark::DoNotOptimize(ShownRowTexts(a.Records[index]));
            benchmark::DoNotOptimize(ShownRowTexts(b.Records[index]));
        }
        if (rows.size() != MaxRecords) {
            state.SkipWithError("the databases do not differ in every row");
            break;
        }
    }
}
BENCHMARK(CompareDatabases500)->Unit(benchmark::kMicrosecond);

// The same two databases as the compare dialog shows them: its 500 rows filled and painted, the
// dialog staying open (a window the platform has not exposed yet paints nothing).
void CompareDialog500(benchmark::State& state)
{
    Editor editor;
    const SlotRecords a = editor.Form.Ws().Current()->Records;
    SlotRecords b = a;
    for (KeyRecord& record : b) {
        record.Code[3] ^= 0x5A;
    }
    CompareDialog& dialog = editor.Form.Comparisons().Dialog();
    dialog.ShowDifferences(a, b, MaxRecords, QStringLiteral("a"), QStringLiteral("b"));
    (void)QTest::qWaitForWindowExposed(&dialog);
    for (auto _ : state) {
        dialog.ShowDifferences(a, b, MaxRecords, QStringLiteral("a"), QStringLiteral("b"));
        dialog.repaint();
        if (dialog.List().rowCount() != MaxRecords) {
            state.SkipWithError("the dialog does not list every row");
            break;
        }
    }
    dialog.hide();
}
BENCHMARK(CompareDialog500)->Unit(benchmark::kMicrosecond);

// The floor of the compare dialog: a bare QTableWidget of the size, font and settings of the
// dialog's list, filled with the same cells (taken from the dialog once; the differing ones bold in the link colour),
// its columns fitted to them, shown and painted.
void BareCompareTable500(benchmark::State& state)
{
    Editor editor;
    const SlotRecords a = editor.Form.Ws().Current()->Records;
    SlotRecords b = a;
    for (KeyRecord& record : b) {
        record.Code[3] ^= 0x5A;
    }
    CompareDialog& dialog = editor.Form.Comparisons().Dialog();
    dialog.ShowDifferences(a, b, MaxRecords, QStringLiteral("a"), QStringLiteral("b"));
    const QTableWidget& list = dialog.List();
    struct Cell {
        QString Text;
        bool Marked;
    };
    const int rows = list.rowCount();
    const int columns = list.columnCount();
    std::vector<Cell> cells;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QTableWidgetItem* item = list.item(row, column);
            cells.push_back({item->text(), item->font().bold()});
        }
    }
    QStringList headers;
    for (int column = 0; column < columns; ++column) {
        headers << list.horizontalHeaderItem(column)->text();
    }
    const QSize size = list.size();
    const QFont font = list.font();
    const bool rowNumbers = list.verticalHeader()->isVisible();
    dialog.hide();
    editor.Form.hide();

    // Set up as the dialog sets up its list: these settings decide what a repaint does.
    QTableWidget table(0, columns);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.horizontalHeader()->setStretchLastSection(true);
    table.setWordWrap(false);
    table.setFont(font);
    table.setHorizontalHeaderLabels(headers);
    table.verticalHeader()->setVisible(rowNumbers);
    table.resize(size);
    QFont marked = font;
    marked.setBold(true);
    const QBrush markedText = table.palette().brush(QPalette::Link);
    table.show();
    (void)QTest::qWaitForWindowExposed(&table);
    for (auto _ : state) {
        table.setUpdatesEnabled(false);
        table.clearContents();
        table.setRowCount(rows);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const Cell& cell = cells[static_cast<std::size_t>(row * columns + column)];
                auto* item = new QTableWidgetItem(cell.Text);
                if (cell.Marked) {
                    item->setFont(marked);
                    item->setForeground(markedText);
                }
                table.setItem(row, column, item);
            }
        }
        table.resizeColumnsToContents();
        table.setUpdatesEnabled(true);
        table.setCurrentCell(0, 0);
        table.repaint();
    }
    if (rows != MaxRecords) {
        state.SkipWithError("the dialog does not list every row");
    }
}
BENCHMARK(BareCompareTable500)->Unit(benchmark::kMicrosecond);

// The search over the comments of the 32 open files of 500 records, its hits listed and painted:
// every file holds the text in 15 rows (49, 149, 249, 349, 449 and 490 to 499).
void FindInAll32Files(benchmark::State& state)
{
    Editor editor;
    FindAllDialog& dialog = editor.Form.FindAll().Dialog();
    dialog.ShowFindAll();
    // A window the platform has not exposed yet paints nothing.
    (void)QTest::qWaitForWindowExposed(&dialog);
    dialog.TextEdit().setText(QStringLiteral("49"));
    dialog.CodesBox().setChecked(false);
    for (auto _ : state) {
        dialog.RunSearch();
        dialog.repaint();
        if (dialog.Hits().topLevelItemCount() != 32 * 15) {
            state.SkipWithError("the search does not find the 480 rows");
            break;
        }
    }
    dialog.hide();
}
BENCHMARK(FindInAll32Files)->Unit(benchmark::kMicrosecond);

// Lower case of a Windows-1251 byte: the Latin and Cyrillic capitals and the few letters outside the
// main run (Ё, Є, І, Ї, Ў, Ґ, the Serbian and Macedonian ones).
std::array<char, 256> Cp1251LowerTable()
{
    std::array<char, 256> lower{};
    for (int byte = 0; byte < 256; ++byte) {
        int to = byte;
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDF)) {
            to = byte + 0x20;
        }
        static constexpr std::pair<int, int> Others[] = {{0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C},
                                                         {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2},
                                                         {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA},
                                                         {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
        for (const auto& [upper, small] : Others) {
            if (byte == upper) {
                to = small;
            }
        }
        lower[static_cast<std::size_t>(byte)] = static_cast<char>(to);
    }
    return lower;
}

// The floor of the search in all files: the same 32 x 500 comments searched for the text without
// regard to case by a plain loop over their bytes, and a bare QTreeWidget of the size, font and
// settings of the dialog's list, filled with the same cells for each hit (taken from the dialog once), its first
// columns fitted, the first hit made current, painted.
void BareHitTree32Files(benchmark::State& state)
{
    Editor editor;
    FindAllDialog& dialog = editor.Form.FindAll().Dialog();
    dialog.ShowFindAll();
    dialog.TextEdit().setText(QStringLiteral("49"));
    dialog.CodesBox().setChecked(false);
    dialog.RunSearch();
    const QTreeWidget& hits = dialog.Hits();
    const int columns = hits.columnCount();
    std::vector<QStringList> hitCells;
    for (int hit = 0; hit < hits.topLevelItemCount(); ++hit) {
        QStringList cells;
        for (int column = 0; column < columns; ++column) {
            cells << hits.topLevelItem(hit)->text(column);
        }
        hitCells.push_back(cells);
    }
    QStringList headers;
    for (int column = 0; column < columns; ++column) {
        headers << hits.headerItem()->text(column);
    }
    const QSize size = hits.size();
    const QFont font = hits.font();
    std::vector<std::string> comments;
    const Workspace& ws = editor.Form.Ws();
    for (int slot = 0; slot < ws.OpenCount(); ++slot) {
        for (const KeyRecord& record : ws.Slot(slot).Records) {
            comments.emplace_back(reinterpret_cast<const char*>(record.CommentChars.data()),
                                  std::min<std::size_t>(record.CommentLength, CommentCapacity));
        }
    }
    dialog.hide();
    editor.Form.hide();

    const std::array<char, 256> lower = Cp1251LowerTable();
    const std::string wanted = "49";
    // Set up as the dialog sets up its list: these settings decide what fitting and painting do.
    QTreeWidget tree;
    tree.setRootIsDecorated(false);
    tree.setUniformRowHeights(true);
    tree.setAllColumnsShowFocus(true);
    tree.setFont(font);
    tree.setColumnCount(columns);
    tree.setHeaderLabels(headers);
    tree.resize(size);
    tree.show();
    tree.activateWindow();
    (void)QTest::qWaitForWindowExposed(&tree);
    std::string folded;
    for (auto _ : state) {
        tree.clear();
        QList<QTreeWidgetItem*> items;
        for (const std::string& comment : comments) {
            folded.resize(comment.size());
            for (std::size_t i = 0; i < comment.size(); ++i) {
                folded[i] = lower[static_cast<unsigned char>(comment[i])];
            }
            if (folded.find(wanted) != std::string::npos && items.size() < static_cast<qsizetype>(hitCells.size())) {
                items.push_back(new QTreeWidgetItem(hitCells[static_cast<std::size_t>(items.size())]));
            }
        }
        tree.addTopLevelItems(items);
        for (int column = 0; column < columns - 1; ++column) {
            tree.resizeColumnToContents(column);
        }
        if (!items.isEmpty()) {
            tree.setCurrentItem(items.front());
        }
        tree.repaint();
        if (items.size() != 32 * 15) {
            state.SkipWithError("the search does not find the 480 rows");
            break;
        }
    }
}
BENCHMARK(BareHitTree32Files)->Unit(benchmark::kMicrosecond);

// Starts a program on the offscreen platform (or the one TESSALY_BENCH_PLATFORM names, xcb under
// Xvfb say), built to end after its first paint; false unless it ended so.
bool RunToFirstPaint(const std::string& program, const std::vector<std::string>& arguments)
{
    const char* platform = std::getenv("TESSALY_BENCH_PLATFORM");
    std::vector<std::string> environment{std::string("QT_QPA_PLATFORM=") +
                                         (platform != nullptr && *platform != '\0' ? platform : "offscreen")};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view variable(*entry);
        if (!variable.starts_with("QT_QPA_PLATFORM=")) {
            environment.emplace_back(variable);
        }
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    // Qt's own warnings (no runtime folder, size hints) would fill the report.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The peak memory of a program run to its first paint, in MiB: the median of a few runs outside the
// timed ones, reported beside the time (the editor's against the bare table's).
void ReportPeakMemory(benchmark::State& state, const std::string& program, const std::vector<std::string>& arguments)
{
    const std::string out = (Files().Folder / "peak.txt").string();
    std::vector<std::string> wrapped{out, program};
    wrapped.insert(wrapped.end(), arguments.begin(), arguments.end());
    std::vector<long> peaks;
    for (int run = 0; run < 5; ++run) {
        long peak = 0;
        if (!RunToFirstPaint(TESSALY_PEAK_MEMORY_EXE, wrapped) || !(std::ifstream(out) >> peak)) {
            return;
        }
        peaks.push_back(peak);
    }
    std::sort(peaks.begin(), peaks.end());
    state.counters["PeakMiB"] = static_cast<double>(peaks[peaks.size() / 2]) / 1024.0;
}

// The floor's arguments: a bare Qt program showing a table of the texts the editor's grid shows with
// the 32 files open, in its font, row height and column widths (the texts written once).
const std::vector<std::string>& BareTableArguments()
{
    static const std::vector<std::string> arguments = [] {
        const std::filesystem::path textsPath = Files().Folder / "grid-texts.txt";
        Editor editor;
        const QAbstractItemModel& texts = *editor.Grid().model();
        std::ofstream out(textsPath);
        for (int row = 0; row < texts.rowCount(); ++row) {
            for (int column = 0; column < texts.columnCount(); ++column) {
                out << (column > 0 ? "\t" : "") << texts.index(row, column).data().toString().toStdString();
            }
            out << '\n';
        }
        const QTableView& grid = editor.Grid();
        std::vector<std::string> floor{textsPath.string(), grid.font().family().toStdString(),
                                       std::to_string(grid.font().pointSize()),
                                       std::to_string(grid.verticalHeader()->defaultSectionSize())};
        for (int column = 0; column + 1 < texts.columnCount(); ++column) {
            floor.push_back(std::to_string(grid.columnWidth(column)));
        }
        return floor;
    }();
    return arguments;
}

double Seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The time a program takes from its start to its first paint; nothing when it did not paint. Each
// start comes after a pause: what the system still does for a program that has just ended (freeing
// its memory) would otherwise fall into the next one's time. Measured on one machine, the floor
// started straight after the editor made the ratio look about 8 % better than with the pause.
std::optional<double> TimeToFirstPaint(const std::string& program, const std::vector<std::string>& arguments)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto start = std::chrono::steady_clock::now();
    if (!RunToFirstPaint(program, arguments)) {
        return std::nullopt;
    }
    return Seconds(std::chrono::steady_clock::now() - start);
}

// Each start of the editor is followed by one of the floor, so that both meet the machine in the same
// state: "OverBare" is the median of the one over the median of the other, immune to the machine
// slowing down or speeding up over the run (as a shared one does).
void StartupEditor(benchmark::State& state, const char* home)
{
    const std::string program = (Files().Folder / home / "tessaly").string();
    const std::vector<std::string>& bare = BareTableArguments();
    std::vector<double> editorRuns;
    std::vector<double> bareRuns;
    for (auto _ : state) {
        const std::optional<double> editor = TimeToFirstPaint(program, {});
        const std::optional<double> floor = TimeToFirstPaint(TESSALY_BARE_TABLE_EXE, bare);
        if (!editor || !floor) {
            state.SkipWithError(editor ? "the bare table did not paint its window"
                                       : "the editor did not paint its window");
            return;
        }
        editorRuns.push_back(*editor);
        bareRuns.push_back(*floor);
        state.SetIterationTime(*editor);
    }
    state.counters["OverBare"] = Median(editorRuns) / Median(bareRuns);
    ReportPeakMemory(state, program, {});
}

void StartupEditor0Files(benchmark::State& state)
{
    StartupEditor(state, "none");
}
BENCHMARK(StartupEditor0Files)->UseManualTime()->Unit(benchmark::kMillisecond);

void StartupEditor32Files(benchmark::State& state)
{
    StartupEditor(state, "all");
}
BENCHMARK(StartupEditor32Files)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor on its own, for its time and memory.
void StartupBareTable(benchmark::State& state)
{
    const std::vector<std::string>& arguments = BareTableArguments();
    for (auto _ : state) {
        const std::optional<double> floor = TimeToFirstPaint(TESSALY_BARE_TABLE_EXE, arguments);
        if (!floor) {
            state.SkipWithError("the bare table did not paint its window");
            return;
        }
        state.SetIterationTime(*floor);
    }
    ReportPeakMemory(state, TESSALY_BARE_TABLE_EXE, arguments);
}
BENCHMARK(StartupBareTable)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor of a download: the same exchange with plain system calls, as the link's own figure has it:
// Stop, then the 500 records read, each checked against its index and put in file form.
void PlainDownloadOverPty(benchmark::State& state)
{
    EchoPeer peer;
    RawTerminal terminal(peer.SlavePath());
    if (!peer.Ready() || !terminal.IsOpen()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    std::vector<std::uint8_t> image(PlainRecordCount * KeyRecordSize);
    for (auto _ : state) {
        if (!PlainDownload(terminal.Descriptor(), image)) {
            state.SkipWithError("download failed");
            return;
        }
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(PlainDownloadOverPty)->UseRealTime()->Unit(benchmark::kMillisecond);

// Counts the paints of a widget and the pixels they cover.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    long Count = 0;
    double Pixels = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++Count;
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
                Pixels += static_cast<double>(rect.width()) * rect.height();
            }
        }
        return false;
    }
};

// The editor shown, its device link on an echoing peer: Download DB from the menu is `Download`.
struct EditorOverPeer {
    EditorOverPeer() { ShowEditor(Form); }
    bool Online() { return Peer.Ready() && Download->isEnabled(); }

    EchoPeer Peer;
    HidrawBackend Backend;
    // Set before the link and the window are made, as the program sets them up.
    bool PathSet = (Backend.SetFixedPath(Peer.SlavePath()), true);
    Device Transport{Backend};
    DeviceLink Link{Transport};
    bool Quiet = (
        Link.Hooks().Sleep = [](unsigned) {}, true);
    Settings Config = QuietSettings();
    SilentPrompts Messages;
    NoDialogs Dialogs;
    MainWindow Form{{Config, std::string(), Messages, Dialogs, Language::English, Link, false}};
    QAction* Download = Form.Action(Command::DataBaseRead);
};

// Download DB from the menu over the same peer: the transfer dialog with its gauge, events
// processed between records, the grid refreshed at the end.
void EditorDownloadOverPty(benchmark::State& state)
{
    EditorOverPeer editor;
    MainWindow& form = editor.Form;
    QAction* download = editor.Download;
    if (!editor.Online()) {
        state.SkipWithError("the device is not online");
        return;
    }
    // The grid's paints per download, whole or in part, and the share of its area they cover.
    PaintCount gridPaints(*form.findChild<QTableView*>(QStringLiteral("KeyGrid"))->viewport());
    for (auto _ : state) {
        download->trigger();
    }
    state.counters["GridPaints"] =
        benchmark::Counter(static_cast<double>(gridPaints.Count), benchmark::Counter::kAvgIterations);
    const QSize gridArea = form.findChild<QTableView*>(QStringLiteral("KeyGrid"))->viewport()->size();
    state.counters["GridAreasPainted"] =
        benchmark::Counter(gridPaints.Pixels / (static_cast<double>(gridArea.width()) * gridArea.height()),
                           benchmark::Counter::kAvgIterations);
    if (form.Ws().Current()->Records[499].Type != 131) {
        state.SkipWithError("download failed");
    }
}
BENCHMARK(EditorDownloadOverPty)->UseRealTime()->Unit(benchmark::kMillisecond);

// The two above timed in pairs, a download from the menu straight after the floor's plain download
// over a peer of its own, so that both meet the machine in the same state: "OverPlain" is the median
// of the one over the median of the other.
void EditorDownloadAfterPlainDownload(benchmark::State& state)
{
    EchoPeer plainPeer;
    RawTerminal terminal(plainPeer.SlavePath());
    EditorOverPeer editor;
    MainWindow& form = editor.Form;
    QAction* download = editor.Download;
    if (!plainPeer.Ready() || !terminal.IsOpen() || !editor.Online()) {
        state.SkipWithError("no pseudo-terminal, or the device is not online");
        return;
    }
    std::vector<std::uint8_t> image(PlainRecordCount * KeyRecordSize);
    std::vector<double> editorRuns;
    std::vector<double> plainRuns;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!PlainDownload(terminal.Descriptor(), image)) {
            state.SkipWithError("download failed");
            return;
        }
        benchmark::DoNotOptimize(image.data());
        const auto middle = std::chrono::steady_clock::now();
        download->trigger();
        const auto end = std::chrono::steady_clock::now();
        plainRuns.push_back(Seconds(middle - start));
        editorRuns.push_back(Seconds(end - middle));
        state.SetIterationTime(editorRuns.back());
    }
    if (form.Ws().Current()->Records[499].Type != 131) {
        state.SkipWithError("download failed");
        return;
    }
    state.counters["OverPlain"] = Median(editorRuns) / Median(plainRuns);
}
BENCHMARK(EditorDownloadAfterPlainDownload)->UseManualTime()->Unit(benchmark::kMillisecond);

void UndoRedoDownload500(benchmark::State& state)
{
    Editor editor;
    MainWindow& form = editor.Form;
    Workspace& ws = form.Ws();
    SlotRecords downloaded = ws.Current()->Records;
    std::reverse(downloaded.begin(), downloaded.end()); // every row differs
    {
        auto step = form.Steps().History().BeginStep(StepKind::DatabaseDownload, {0, MaxRecords});
        ws.SetRecords(downloaded);
    }
    QWidget* viewport = editor.Grid().viewport();
    QAction* undo = form.Action(Command::EditUndo);
    QAction* redo = form.Action(Command::EditRedo);
    for (auto _ : state) {
        undo->trigger();
        viewport->repaint();
        redo->trigger();
        viewport->repaint();
    }
    if (ws.Current()->Records != downloaded) {
        state.SkipWithError("undo and redo did not give the download back");
    }
}
BENCHMARK(UndoRedoDownload500)->Unit(benchmark::kMicrosecond);

// The floor: a plain table of the grid's texts before the download, its cells set to the texts after
// it and painted, then set back and painted.
void PlainTableUndoRedo500(benchmark::State& state)
{
    Editor editor;
    Workspace& ws = editor.Form.Ws();
    const std::vector<QString> before = CellTexts(editor.Grid());
    SlotRecords downloaded = ws.Current()->Records;
    std::reverse(downloaded.begin(), downloaded.end());
    ws.SetRecords(downloaded);
    const std::vector<QString> after = CellTexts(editor.Grid());
    PlainTable plain(editor.Grid());
    editor.Form.hide();
    const int columns = plain.Model.columnCount();
    const auto show = [&plain, columns](const std::vector<QString>& texts) {
        for (std::size_t cell = 0; cell < texts.size(); ++cell) {
            plain.Model.item(static_cast<int>(cell) / columns, static_cast<int>(cell) % columns)->setText(texts[cell]);
        }
        plain.View.viewport()->repaint();
    };
    for (auto _ : state) {
        show(before);
        show(after);
    }
}
BENCHMARK(PlainTableUndoRedo500)->Unit(benchmark::kMicrosecond);

std::string RecoveryBenchFolder()
{
    return (Files().Folder / "recovery").string();
}

void RecoveryWrite500(benchmark::State& state)
{
    std::unique_ptr<RecoverySession> session = RecoverySession::Start(RecoveryBenchFolder());
    FileSlot slot;
    slot.Records = Editor().Form.Ws().Current()->Records;
    slot.DisplayName = "bench";
    const RecoveryContents contents = RecoveryOf(slot, 0);
    for (auto _ : state) {
        if (session->Write(1, contents) != 0) {
            state.SkipWithError("write failed");
        }
    }
    session->RemoveAll();
}
BENCHMARK(RecoveryWrite500)->Unit(benchmark::kMicrosecond);

// The floor: the same bytes into a scratch file beside the target, flushed and renamed over it, and
// the folder flushed as an atomic write of ours does.
void PlainAtomicWrite500(benchmark::State& state)
{
    FileSlot slot;
    slot.Records = Editor().Form.Ws().Current()->Records;
    slot.DisplayName = "bench";
    const std::vector<std::uint8_t> bytes = RecoveryBytes(RecoveryOf(slot, 0));
    const std::string folder = RecoveryBenchFolder();
    std::filesystem::create_directories(folder);
    const std::string target = folder + "/plain.rec";
    const std::string scratch = target + ".tmp";
    for (auto _ : state) {
        const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(scratch.c_str(), target.c_str()) != 0) {
            state.SkipWithError("plain write failed");
        }
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || ::fsync(dir) != 0) {
            state.SkipWithError("plain folder flush failed");
        }
        if (dir >= 0) {
            ::close(dir);
        }
    }
    std::filesystem::remove(target);
}
BENCHMARK(PlainAtomicWrite500)->Unit(benchmark::kMicrosecond);

// An edit in the window, then the wait until its tab's recovery file has been replaced on disk.
void EditToRecoveryFile(benchmark::State& state)
{
    Settings config = QuietSettings();
    SilentPrompts messages;
    NoDialogs dialogs;
    UnpluggedDevice absent;
    MainWindowContext context{config, Files().SettingsPath, messages, dialogs, Language::English, absent.Link, false};
    context.RecoveryFolder = RecoveryBenchFolder();
    MainWindow form(context);
    ShowEditor(form);
    Workspace& ws = form.Ws();
    const std::string path = form.Recovery().Session()->PathOf(form.Steps().History().SlotId(ws.CurrentSlot()));
    const auto inode = [&path] {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    KeyRecord record = ws.Current()->Records[0];
    for (auto _ : state) {
        const ino_t before = inode();
        record.Code[5] = static_cast<std::uint8_t>(record.Code[5] + 1);
        ws.SetRecord(ws.CurrentSlot(), 0, record);
        while (inode() == before) {
            QTest::qWait(1);
        }
    }
    form.Recovery().EndRecovery();
}
BENCHMARK(EditToRecoveryFile)->UseRealTime()->Iterations(8)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessaly::bench

int main(int argc, char** argv)
{
    return tessaly::bench::RunWindowBenchmarks(argc, argv);
}
