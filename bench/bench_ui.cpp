#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "BareRecordReads.h"
#include "BenchMain.h"
#include "DeviceSimulator.h"
#include "PtyServer.h"
#include "SimulatorBackend.h"
#include "database/DatabaseFile.h"
#include "device/DeviceLink.h"
#include "device/DeviceRecord.h"
#include "device/HidrawBackend.h"
#include "device/Protocol.h"
#include "keys/KeyCodes.h"
#include "ui/KeyGrid.h"
#include "ui/MainForm.h"
#include "ui/SearchForm.h"

namespace tessaly::bench {

const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{
        {"RefreshView500", "GridRepaint"},
        {"RefreshViewAndRepaint500", "GridRepaint"},
        {"StartupWith32Files", "BareWindowStartup"},
        {"RunSearch500", "RefreshView500"},
        // The share of the transport's speed that a download from the menu keeps.
        {"BareRecordReadsOverPty/real_time", "EditorDownloadOverPty/real_time"},
    };
    return ratios;
}

namespace {

class SilentPrompts : public Prompts {
public:
    PromptAnswer ShowMessage(const QString&, const QString&, PromptIcon, PromptButtons buttons) override
    {
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
    }
};

class NoDialogs : public FileDialogBackend {
public:
    std::optional<QString> Run(const FileDialogRequest&) override { return std::nullopt; }
};

class NullReporter : public FileErrorReporter {
public:
    void ReportFileError(int, const std::string&) override {}
};

// A folder with a settings file that remembers 32 full databases of mixed keys.
struct Fixture {
    Fixture()
    {
        Folder = std::filesystem::temp_directory_path() / ("tessaly-bench-ui-" + std::to_string(::getpid()));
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

// No device is plugged in: the figures are the editor's own.
struct UnpluggedDevice {
    UnpluggedDevice() { Sim.Unplug(); }
    DeviceSimulator Sim;
    SimulatorBackend Backend{Sim};
    Device Transport{Backend};
    DeviceLink Link{Transport};
};

struct Editor {
    Editor() : Form({Config, Files().SettingsPath, Messages, Dialogs, false, Absent.Link, false})
    {
        Form.FormCreate();
        Form.CreateDialogs();
        Form.show();
        (void)QTest::qWaitForWindowExposed(&Form);
    }
    Settings Config;
    SilentPrompts Messages;
    NoDialogs Dialogs;
    UnpluggedDevice Absent;
    TForm1 Form;
};

void GridRepaint(benchmark::State& state)
{
    Editor editor;
    QWidget* viewport = editor.Form.Grid().viewport();
    for (auto _ : state) {
        viewport->repaint();
    }
}
BENCHMARK(GridRepaint)->Unit(benchmark::kMicrosecond);

void RefreshView500(benchmark::State& state)
{
    Editor editor;
    for (auto _ : state) {
        editor.Form.RefreshView();
    }
    QCoreApplication::processEvents();
}
BENCHMARK(RefreshView500)->Unit(benchmark::kMicrosecond);

void RefreshViewAndRepaint500(benchmark::State& state)
{
    Editor editor;
    QWidget* viewport = editor.Form.Grid().viewport();
    for (auto _ : state) {
        editor.Form.RefreshView();
        viewport->repaint();
    }
}
BENCHMARK(RefreshViewAndRepaint500)->Unit(benchmark::kMicrosecond);

// A text found nowhere, so every comment and every code text of the slot is compared.
void RunSearch500(benchmark::State& state)
{
    Editor editor;
    auto* search = dynamic_cast<TForm4*>(editor.Form.findChild<QDialog*>(QStringLiteral("Form4")));
    search->findChild<QLineEdit*>(QStringLiteral("EnterEdit"))->setText(QStringLiteral("zz9"));
    search->findChild<QCheckBox*>(QStringLiteral("TextCheckBox"))->setChecked(true);
    search->findChild<QCheckBox*>(QStringLiteral("CodeCheckBox"))->setChecked(true);
    for (auto _ : state) {
        search->RunSearch();
    }
    QCoreApplication::processEvents();
}
BENCHMARK(RunSearch500)->Unit(benchmark::kMicrosecond);

void StartupWith32Files(benchmark::State& state)
{
    Files();
    for (auto _ : state) {
        auto editor = std::make_unique<Editor>();
        benchmark::DoNotOptimize(editor.get());
        state.PauseTiming();
        editor.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(StartupWith32Files)->Unit(benchmark::kMillisecond);

void BareWindowStartup(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<QMainWindow>();
        auto* view = new QTableView(window.get());
        auto* model = new QStandardItemModel(window.get());
        view->setModel(model);
        window->setCentralWidget(view);
        window->resize(830, 560);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BareWindowStartup)->Unit(benchmark::kMillisecond);

// A Heron whose 500 records are all used, served on a pseudo-terminal.
struct ServedDevice {
    ServedDevice()
    {
        for (std::size_t i = 0; i < DeviceRecordCount; ++i) {
            Sim.Database[i][0] = 131;
            Sim.Database[i][1] = 'k';
            Sim.Database[i][26] = static_cast<std::uint8_t>(i);
        }
        if (Server.Open()) {
            Serving = std::make_unique<PtyServerThread>(Server);
        }
    }
    bool Ready() const { return Serving != nullptr; }

    DeviceSimulator Sim;
    PtyServer Server{Sim};
    std::unique_ptr<PtyServerThread> Serving;
};

// The floor: the reports of 500 record reads through the hidraw backend and nothing else.
void BareRecordReadsOverPty(benchmark::State& state)
{
    ServedDevice device;
    HidrawBackend backend;
    if (!device.Ready() || !backend.Open(device.Server.SlavePath())) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    Report reply{};
    for (auto _ : state) {
        if (!BareRecordReads(backend, reply)) {
            state.SkipWithError("exchange failed");
            return;
        }
        benchmark::DoNotOptimize(reply.data());
    }
}
BENCHMARK(BareRecordReadsOverPty)->UseRealTime()->Unit(benchmark::kMillisecond);

// Download DB from the menu over the same transport: the operation dialog with its gauge, events
// processed between records, the grid refreshed at the end.
void EditorDownloadOverPty(benchmark::State& state)
{
    ServedDevice device;
    HidrawBackend backend;
    backend.SetFixedPath(device.Server.SlavePath());
    Device transport(backend);
    DeviceLink link(transport);
    link.Hooks().Sleep = [](unsigned) {};
    Settings config;
    SilentPrompts messages;
    NoDialogs dialogs;
    TForm1 form({config, std::string(), messages, dialogs, false, link, false});
    form.FormCreate();
    form.CreateDialogs();
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
    QAction* download = form.Action(Command::DataBaseRead);
    if (!device.Ready() || !download->isEnabled()) {
        state.SkipWithError("the device is not online");
        return;
    }
    for (auto _ : state) {
        download->trigger();
    }
    if (form.Ws().Current()->Records[499].Type != 131) {
        state.SkipWithError("download failed");
    }
}
BENCHMARK(EditorDownloadOverPty)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessaly::bench

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    return tessaly::bench::RunBenchmarks(argc, argv);
}
