#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "DeviceSimulator.h"
#include "SimulatorBackend.h"
#include "database/DatabaseFile.h"
#include "device/Device.h"
#include "device/DeviceBackup.h"
#include "device/DeviceLink.h"
#include "device/Protocol.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The simulator behind a backend that lets a test look at the disk as a command goes out.
class WatchedBackend : public SimulatorBackend {
public:
    using SimulatorBackend::SimulatorBackend;
    std::function<void(std::uint8_t command)> OnCommand;

    bool Write(const Report& report, int timeoutMs) override
    {
        if (OnCommand) {
            OnCommand(report[1]);
        }
        return SimulatorBackend::Write(report, timeoutMs);
    }
};

class Observer : public TransferObserver {
public:
    std::vector<std::string> Captions;
    std::vector<std::string> Texts;
    std::function<bool(const std::string& caption, int value)> CancelAt; // closes the dialog when true
    bool Closed = false;

    void Begin(const std::string& caption, int, int) override { Captions.push_back(caption); }
    void Progress(int value) override
    {
        if (CancelAt && CancelAt(Captions.back(), value)) {
            Closed = true;
        }
    }
    bool Cancelled() override { return Closed; }
    void Status(const std::string& text) override { Texts.push_back(text); }
};

// A Heron holding a database and a log of mixed keys, Indala codes among them (which a download
// turns), connected.
struct Heron {
    Heron()
    {
        for (std::size_t i = 0; i < DeviceRecordCount; ++i) {
            static constexpr std::uint8_t Types[] = {1, 2, 131, 128, 0, 139, 5};
            for (auto* records : {&Sim.Database, &Sim.Log}) {
                DeviceRecord& record = (*records)[i];
                record[0] = Types[(i + (records == &Sim.Log ? 3 : 0)) % std::size(Types)];
                for (std::size_t b = 1; b < DeviceRecordSize; ++b) {
                    record[b] = static_cast<std::uint8_t>(b < 26 && b > 10 ? 0 : 'A' + (i * 7 + b) % 26);
                }
            }
        }
        Transport.ProbeDevice();
        Link.ConnectDevice();
        EXPECT_TRUE(Link.DeviceOnline);
        Sim.Commands.clear();
    }

    DeviceLinkHooks Hooks()
    {
        DeviceLinkHooks hooks;
        hooks.Sleep = [](unsigned) {};
        return hooks;
    }

    // What Download DB (or the log download) followed by Save would have put in a file.
    Bytes PlainDownload(BackupKind kind, const std::string& path)
    {
        FileSlot slot;
        TransferObserver quiet;
        const TransferResult result = kind == BackupKind::Database ? DownloadDatabase(Link, slot, MaxRecords, quiet)
                                                                   : DownloadLog(Link, slot, MaxRecords, quiet);
        EXPECT_EQ(result, TransferResult::Completed);
        NullReporter reporter;
        EXPECT_TRUE(SaveDatabase(path, slot, MaxRecords, reporter));
        Sim.Commands.clear();
        return test::ReadBytes(path);
    }

    GuardedWriteResult Write(BackupKind kind, const FileSlot& slot, const DeviceBackupOptions& options,
                             TransferObserver& observer)
    {
        return kind == BackupKind::Database ? UploadDatabaseWithBackup(Link, slot, MaxRecords, options, observer)
                                            : ClearLogWithBackup(Link, MaxRecords, options, observer);
    }

    struct NullReporter : FileErrorReporter {
        void ReportFileError(int, const std::string&) override {}
    };

    DeviceSimulator Sim;
    WatchedBackend Backend{Sim};
    Device Transport{Backend};
    DeviceLink Link{Transport, Hooks()};
};

std::uint8_t WriteCommand(BackupKind kind)
{
    return kind == BackupKind::Database ? CommandWriteRecord : CommandClearLog;
}

FileSlot NewDatabase()
{
    FileSlot slot;
    for (std::size_t i = 0; i < 50; ++i) {
        slot.Records[i].Type = 1;
        slot.Records[i].Code[0] = static_cast<std::uint8_t>(i);
    }
    return slot;
}

unsigned Mode(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(DeviceBackupTest, CopyEqualsAPlainDownloadAndIsOnDiskBeforeTheFirstWrite)
{
    for (const BackupKind kind : {BackupKind::Database, BackupKind::Log}) {
        SCOPED_TRACE(kind == BackupKind::Database ? "upload" : "log clear");
        test::TempDir dir;
        Heron device;
        const Bytes plain = device.PlainDownload(kind, dir.File("plain.db"));
        const std::vector<DeviceRecord> oldLog = device.Sim.Log;

        DeviceBackupOptions options;
        options.Folder = dir.File("data/tessaly/device-backups"); // none of it there yet
        Bytes copyAtWrite;
        device.Backend.OnCommand = [&](std::uint8_t command) {
            if (command == WriteCommand(kind) && copyAtWrite.empty()) {
                const std::vector<std::string> copies = ListDeviceBackups(options.Folder);
                copyAtWrite = copies.size() == 1 ? test::ReadBytes(copies[0]) : Bytes{1};
            }
        };
        const FileSlot slot = NewDatabase();
        Observer observer;
        const GuardedWriteResult result = device.Write(kind, slot, options, observer);

        EXPECT_EQ(result.Result, TransferResult::Completed);
        ASSERT_TRUE(result.Backup.Made);
        EXPECT_EQ(copyAtWrite, plain);
        EXPECT_EQ(test::ReadBytes(result.Backup.Path), plain);
        EXPECT_EQ(result.Message, BackupMadeText(kind, result.Backup.Path).English());
        EXPECT_EQ(observer.Texts, std::vector<std::string>{result.Message});
        EXPECT_EQ(observer.Captions.front(), BackupCaption(kind).English());

        const std::string name = std::filesystem::path(result.Backup.Path).filename();
        const std::optional<BackupName> parsed = ParseDeviceBackupName(name);
        ASSERT_TRUE(parsed) << name;
        EXPECT_EQ(parsed->Model, "Heron");
        EXPECT_EQ(parsed->Kind, kind);
        EXPECT_EQ(Mode(options.Folder), 0700u);
        EXPECT_EQ(Mode(dir.File("data/tessaly")), 0700u);
        EXPECT_EQ(Mode(result.Backup.Path), 0600u);

        // Every read of the copy went out before the first write.
        const auto& commands = device.Sim.Commands;
        const auto firstWrite = std::find(commands.begin(), commands.end(), WriteCommand(kind));
        ASSERT_NE(firstWrite, commands.end());
        const std::uint8_t read = kind == BackupKind::Database ? CommandReadRecord : CommandReadLogRecord;
        EXPECT_EQ(std::count(commands.begin(), firstWrite, read), static_cast<long>(DeviceRecordCount));
        EXPECT_EQ(std::find(firstWrite, commands.end(), read), commands.end());
        if (kind == BackupKind::Database) {
            EXPECT_EQ(device.Sim.Database[49][26], 49);
        } else {
            EXPECT_NE(device.Sim.Log, oldLog);
        }
    }
}

TEST(DeviceBackupTest, CopyThatCannotBeMadeStopsTheWrite)
{
    const std::string databaseStop =
        " The device's database could not be copied, so nothing was written to the device.";
    const struct {
        const char* Name;
        BackupKind Kind;
        std::function<void(Heron&, DeviceBackupOptions&, Observer&)> Setup;
        TransferResult Result;
        std::function<std::string(const DeviceBackupOptions&)> Message;
    } cases[] = {
        {"reads rejected", BackupKind::Database,
         [](Heron& device, DeviceBackupOptions&, Observer&) {
             device.Sim.Faults.RejectAt = {7, CommandAttempts};
         },
         TransferResult::Failed, [&](const DeviceBackupOptions&) { return "Data transfer error." + databaseStop; }},
        {"log reads rejected", BackupKind::Log,
         [](Heron& device, DeviceBackupOptions&, Observer&) {
             device.Sim.Faults.RejectAt = {0, CommandAttempts};
         },
         TransferResult::Failed,
         [](const DeviceBackupOptions&) {
             return std::string("Data transfer error. The device's log could not be copied, so it was not cleared.");
         }},
        {"a file where the folder goes", BackupKind::Database,
         [](Heron&, DeviceBackupOptions& options, Observer&) {
             test::WriteBytes(options.Folder, {1});
             options.Folder += "/device-backups";
         },
         TransferResult::Failed,
         [&](const DeviceBackupOptions& options) {
             return "The folder \"" + options.Folder + "\" cannot be created." + databaseStop;
         }},
        {"the copy cannot be written", BackupKind::Database,
         [](Heron&, DeviceBackupOptions& options, Observer&) {
             options.Write = [](const std::string&, std::span<const std::uint8_t>) { return int{FileWriteError}; };
         },
         TransferResult::Failed,
         [&](const DeviceBackupOptions& options) {
             return "File write error:\"" + options.Folder + "/" +
                    DeviceBackupName(1, WorkMode::Heron, BackupKind::Database) + "\"" + databaseStop;
         }},
        {"cancelled during the copy", BackupKind::Database,
         [](Heron&, DeviceBackupOptions&, Observer& observer) {
             observer.CancelAt = [](const std::string&, int value) { return value == 10; };
         },
         TransferResult::Cancelled, [](const DeviceBackupOptions&) { return std::string(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TempDir dir;
        Heron device;
        const std::vector<DeviceRecord> database = device.Sim.Database;
        const std::vector<DeviceRecord> log = device.Sim.Log;
        DeviceBackupOptions options;
        options.Folder = dir.File("backups");
        options.Now = [] { return std::time_t{1}; };
        Observer observer;
        c.Setup(device, options, observer);

        const GuardedWriteResult result = device.Write(c.Kind, NewDatabase(), options, observer);
        EXPECT_EQ(result.Result, c.Result);
        EXPECT_FALSE(result.WriteStarted);
        EXPECT_FALSE(result.Backup.Made);
        EXPECT_EQ(result.Message, c.Message(options));
        EXPECT_EQ(observer.Texts,
                  result.Message.empty() ? std::vector<std::string>{} : std::vector<std::string>{result.Message});
        EXPECT_EQ(std::count(device.Sim.Commands.begin(), device.Sim.Commands.end(), WriteCommand(c.Kind)), 0);
        EXPECT_EQ(device.Sim.Database, database);
        EXPECT_EQ(device.Sim.Log, log);
        // Not even the name of the copy is left behind.
        EXPECT_TRUE(!std::filesystem::is_directory(options.Folder) || std::filesystem::is_empty(options.Folder));
    }
}

TEST(DeviceBackupTest, FailedOrCancelledUploadSaysWhereThePreviousDatabaseIs)
{
    const struct {
        const char* Name;
        bool Unplug;
        TransferResult Result;
    } cases[] = {
        {"unplugged at record 6", true, TransferResult::Failed},
        {"cancelled at record 6", false, TransferResult::Cancelled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TempDir dir;
        Heron device;
        const Bytes plain = device.PlainDownload(BackupKind::Database, dir.File("plain.db"));
        DeviceBackupOptions options;
        options.Folder = dir.File("backups");
        Observer observer;
        const std::string uploading = TransferCaption(TransferKind::UploadDatabase).English();
        if (c.Unplug) {
            // Probe and identify are behind us; then Stop, 500 reads, Stop and the writes of records 0 to 5.
            device.Sim.Faults.UnplugAt = device.Sim.CommandCount + 1 + 500 + 1 + 7;
        } else {
            observer.CancelAt = [&](const std::string& caption, int value) {
                return caption == uploading && value == 6;
            };
        }

        const GuardedWriteResult result = device.Write(BackupKind::Database, NewDatabase(), options, observer);
        EXPECT_EQ(result.Result, c.Result);
        EXPECT_TRUE(result.WriteStarted);
        ASSERT_TRUE(result.Backup.Made);
        EXPECT_EQ(test::ReadBytes(result.Backup.Path), plain);
        EXPECT_EQ(result.Message, "The device now holds a partly written database. The device's previous database is "
                                  "kept in " +
                                      result.Backup.Path + ".");
        EXPECT_EQ(observer.Texts.back(), result.Message);
        EXPECT_EQ(std::count(device.Sim.Commands.begin(), device.Sim.Commands.end(), CommandWriteRecord), 6 + c.Unplug);
    }
}

TEST(DeviceBackupTest, KeepsTheHundredNewestCopiesAndReplacesNone)
{
    test::TempDir dir;
    const std::string folder = dir.File("backups");
    std::filesystem::create_directory(folder);
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 11;
    noon.tm_mday = 25;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const std::time_t now = std::mktime(&noon);
    // 101 older copies a minute apart, the older half logs, and files that only look alike.
    for (int age = 1; age <= 101; ++age) {
        const BackupKind kind = age > 50 ? BackupKind::Log : BackupKind::Database;
        test::WriteBytes(folder + "/" + DeviceBackupName(now - 60 * age, static_cast<WorkMode>(age % 3), kind),
                         {static_cast<std::uint8_t>(age)});
    }
    // Among them names that would sort first, were they taken for copies, and push real ones out.
    const std::vector<std::string> others = {"notes.txt",
                                             "2020-01-01_00-00-00_Heron.db.bak",
                                             ".2020-01-01_00-00-00_Heron.db~0~1.tmp",
                                             "2020-01-01_00-00-00_Heron_1.db",
                                             "2030-01-01_00-00-00_Other.db",
                                             "2099-13-01_00-00-00_Heron.db",
                                             "2098-02-30_00-00-00_Wren-log.db"};
    for (const std::string& other : others) {
        test::WriteBytes(folder + "/" + other, {0});
    }
    std::filesystem::create_directory(folder + "/2019-01-01_00-00-00_Wren.db");
    std::filesystem::create_symlink(folder + "/notes.txt", folder + "/2018-01-01_00-00-00_Lark.db");

    Heron device;
    DeviceBackupOptions options;
    options.Folder = folder;
    options.Now = [now] { return now; };
    TransferObserver quiet;
    const DeviceBackupResult first = BackUpDevice(device.Link, BackupKind::Database, MaxRecords, options, quiet);
    device.Sim.Database[0][0] = 2;
    const DeviceBackupResult second = BackUpDevice(device.Link, BackupKind::Database, MaxRecords, options, quiet);
    ASSERT_TRUE(first.Made && second.Made);
    EXPECT_EQ(first.Path, folder + "/2026-12-25_12-00-00_Heron.db");
    EXPECT_EQ(second.Path, folder + "/2026-12-25_12-00-00_Heron_2.db");
    EXPECT_NE(test::ReadBytes(first.Path), test::ReadBytes(second.Path));

    const std::vector<std::string> kept = ListDeviceBackups(folder);
    ASSERT_EQ(kept.size(), DeviceBackupsKept);
    EXPECT_EQ(kept[0], second.Path);
    EXPECT_EQ(kept[1], first.Path);
    for (int age = 1; age <= 101; ++age) {
        const BackupKind kind = age > 50 ? BackupKind::Log : BackupKind::Database;
        EXPECT_EQ(std::filesystem::exists(folder + "/" +
                                          DeviceBackupName(now - 60 * age, static_cast<WorkMode>(age % 3), kind)),
                  age <= 98)
            << age;
    }
    for (const std::string& other : others) {
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + other)) << other;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/2019-01-01_00-00-00_Wren.db"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/2018-01-01_00-00-00_Lark.db"));
}

TEST(DeviceBackupTest, NamesAndFolder)
{
    const struct {
        const char* Name;
        bool Copy;
        const char* Model; // for a copy's name
        BackupKind Kind;
        int Sequence;
    } names[] = {
        {"2026-12-25_10-30-00_Heron.db", true, "Heron", BackupKind::Database, 1},
        {"2026-12-25_10-30-00_Lark-log.db", true, "Lark", BackupKind::Log, 1},
        {"2026-12-25_10-30-00_Wren_2.db", true, "Wren", BackupKind::Database, 2},
        {"2026-12-25_10-30-00_Heron-log_999.db", true, "Heron", BackupKind::Log, 999},
        {"2024-02-29_23-59-59_Wren.db", true, "Wren", BackupKind::Database, 1},
        {"2000-02-29_00-00-00_Lark-log_2.db", true, "Lark", BackupKind::Log, 2},
        {"2026-12-25_10-30-00_Heron_1.db", false, "", BackupKind::Database, 0},
        {"2026-12-25_10-30-00_Heron_02.db", false, "", BackupKind::Database, 0},
        {"2026-12-25_10-30-00_Heron_1000.db", false, "", BackupKind::Database, 0},
        {"2026-12-25_10-30-00_.db", false, "", BackupKind::Database, 0},
        {"2026-12-25_10-30-00_-log.db", false, "", BackupKind::Database, 0},
        {"2026-12-25_10-30-0_Heron.db", false, "", BackupKind::Database, 0},
        {"2026-12-25 10-30-00_Heron.db", false, "", BackupKind::Database, 0},
        {"2026-12-25_10-30-00_He ron.db", false, "", BackupKind::Database, 0},
        {"2026-12-25_10-30-00_Heron.DB", false, "", BackupKind::Database, 0},
        {"2026-12-25_10-30-00_Heron.db~", false, "", BackupKind::Database, 0},
        {"x2026-12-25_10-30-00_Heron.db", false, "", BackupKind::Database, 0},
        // Only the models' names, and only times that exist.
        {"2026-12-25_10-30-00_Other.db", false, "", BackupKind::Database, 0},
        {"2026-12-25_10-30-00_Device.db", false, "", BackupKind::Database, 0},
        {"2026-12-25_10-30-00_heron.db", false, "", BackupKind::Database, 0},
        {"2026-00-25_10-30-00_Heron.db", false, "", BackupKind::Database, 0},
        {"2026-13-25_10-30-00_Heron.db", false, "", BackupKind::Database, 0},
        {"2026-12-00_10-30-00_Heron.db", false, "", BackupKind::Database, 0},
        {"2026-04-31_10-30-00_Heron.db", false, "", BackupKind::Database, 0},
        {"2026-02-29_10-30-00_Heron.db", false, "", BackupKind::Database, 0},
        {"2100-02-29_10-30-00_Heron.db", false, "", BackupKind::Database, 0},
        {"2026-12-25_24-30-00_Heron.db", false, "", BackupKind::Database, 0},
        {"2026-12-25_10-60-00_Heron.db", false, "", BackupKind::Database, 0},
        {"2026-12-25_10-30-60_Heron.db", false, "", BackupKind::Database, 0},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.Name);
        const std::optional<BackupName> parsed = ParseDeviceBackupName(n.Name);
        ASSERT_EQ(parsed.has_value(), n.Copy);
        if (parsed) {
            EXPECT_EQ(parsed->Stamp, std::string_view(n.Name).substr(0, 19));
            EXPECT_EQ(parsed->Model, n.Model);
            EXPECT_EQ(parsed->Kind, n.Kind);
            EXPECT_EQ(parsed->Sequence, n.Sequence);
        }
    }
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 2;
    local.tm_hour = 3;
    local.tm_min = 4;
    local.tm_sec = 5;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    EXPECT_EQ(DeviceBackupName(when, WorkMode::Lark, BackupKind::Database), "2026-01-02_03-04-05_Lark.db");
    EXPECT_EQ(DeviceBackupName(when, WorkMode::Heron, BackupKind::Log, 3), "2026-01-02_03-04-05_Heron-log_3.db");

    EXPECT_EQ(DeviceBackupFolder("/data", "/home/u"), "/data/tessaly/device-backups");
    EXPECT_EQ(DeviceBackupFolder("relative", "/home/u"), "/home/u/.local/share/tessaly/device-backups");
    EXPECT_EQ(DeviceBackupFolder(nullptr, "/home/u"), "/home/u/.local/share/tessaly/device-backups");
    EXPECT_EQ(DeviceBackupFolder("", nullptr), "");
}

} // namespace
} // namespace tessaly
