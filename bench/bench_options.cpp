#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BenchMain.h"
#include "NoDevice.h"
#include "WindowFixture.h"
#include "database/DatabaseFile.h"
#include "ui/KeyGrid.h"
#include "ui/MainForm.h"
#include "ui/OptionForm.h"
#include "ui/Skins.h"

namespace tessaly::bench {

const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{
        {"SkinSwitch32Files", "RefreshView32Files"},
        {"OpenOptionsDialog", "ShowEmptyDialog"},
        // How much of the opening is ours: the same dialog shown again without filling anything.
        {"OpenOptionsDialog", "ShowFilledOptionsDialog"},
    };
    return ratios;
}

namespace {

// A settings file that reopens 32 full databases.
struct Fixture {
    Fixture()
    {
        Folder = std::filesystem::temp_directory_path() / ("tessaly-bench-options-" + std::to_string(::getpid()));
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
    Editor() : Form({Config, Files().SettingsPath, Messages, Dialogs, false, Absent.Link(), false, &Skins})
    {
        ShowEditor(Form);
    }
    ~Editor() { Config.SetSavePolicy(SaveDiscard); }

    SkinEngine Skins{QStringList()};
    test::NoDevice Absent;
    Settings Config;
    SilentPrompts Messages;
    NoDialogs Dialogs;
    TForm1 Form;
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

// The same window brought up to date and painted.
void RefreshView32Files(benchmark::State& state)
{
    Editor editor;
    for (auto _ : state) {
        editor.Form.RefreshView();
        editor.Form.update();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(RefreshView32Files)->Unit(benchmark::kMicrosecond);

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
    TOptionForm& dialog = editor.Form.OptionsDialog();
    TimeShowing(state, dialog, [&] { dialog.ShowOptionsDialog(); });
}
BENCHMARK(OpenOptionsDialog)->Unit(benchmark::kMicrosecond);

void ShowFilledOptionsDialog(benchmark::State& state)
{
    Editor editor;
    TOptionForm& dialog = editor.Form.OptionsDialog();
    dialog.ShowOptionsDialog();
    dialog.hide();
    TimeShowing(state, dialog, [&] { dialog.show(); });
}
BENCHMARK(ShowFilledOptionsDialog)->Unit(benchmark::kMicrosecond);

void ShowEmptyDialog(benchmark::State& state)
{
    Editor editor;
    QDialog dialog(&editor.Form);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.resize(460, 360);
    TimeShowing(state, dialog, [&] { dialog.show(); });
}
BENCHMARK(ShowEmptyDialog)->Unit(benchmark::kMicrosecond);

// The offscreen platform warns about window features it lacks.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support"))) {
        qt_message_output(type, context, message);
    }
}

} // namespace
} // namespace tessaly::bench

int main(int argc, char** argv)
{
    tessaly::bench::DefaultToOffscreen();
    qInstallMessageHandler(tessaly::bench::FilterMessages);
    QApplication app(argc, argv);
    return tessaly::bench::RunBenchmarks(argc, argv);
}
