#include "device/DeviceBackup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

#include "database/AtomicFile.h"
#include "database/DatabaseFile.h"
#include "database/FileError.h"
#include "database/PrivateFolder.h"
#include "device/Protocol.h"

namespace tessaly {

namespace {

constexpr std::string_view LogSuffix = "-log";
constexpr std::string_view FileSuffix = ".db";
constexpr std::size_t StampLength = 19; // YYYY-MM-DD_HH-MM-SS
// Same-second copies before giving up on a name; far more than one device can produce.
constexpr int MaxSequence = 999;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int NumberAt(std::string_view text, std::size_t at, std::size_t digits)
{
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "YYYY-MM-DD_HH-MM-SS" naming a time that exists: a name with an impossible date is nobody's copy
// (and would otherwise sort before every real one and push it out).
bool IsStamp(std::string_view text)
{
    if (text.size() != StampLength) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char expected = i == 10 ? '_' : (i == 4 || i == 7 || i == 13 || i == 16) ? '-' : '0';
        if (expected == '0' ? !IsDigit(text[i]) : text[i] != expected) {
            return false;
        }
    }
    const int year = NumberAt(text, 0, 4);
    const int month = NumberAt(text, 5, 2);
    const int day = NumberAt(text, 8, 2);
    if (month < 1 || month > 12 || day < 1) {
        return false;
    }
    constexpr int MonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days = MonthDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= days && NumberAt(text, 11, 2) < 24 && NumberAt(text, 14, 2) < 60 && NumberAt(text, 17, 2) < 60;
}

std::string ModelWord(std::optional<WorkMode> workMode)
{
    std::string_view text = workMode ? ModelText(*workMode) : std::string_view();
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    return text.empty() ? std::string("Device") : std::string(text);
}

// One of the models whose names the copies carry.
bool IsModelWord(std::string_view word)
{
    for (const WorkMode mode : WorkModes) {
        if (word == ModelWord(mode)) {
            return true;
        }
    }
    return false;
}

// Takes a name nobody has, so a copy made in the same second as another does not replace it. The
// empty file is replaced by the copy, and removed when the copy cannot be written.
std::string ReserveName(const std::string& folder, std::time_t when, std::optional<WorkMode> workMode, BackupKind kind)
{
    for (int sequence = 1; sequence <= MaxSequence; ++sequence) {
        const std::string path = folder + "/" + DeviceBackupName(when, workMode, kind, sequence);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {};
}

bool DiskFull(const std::string& folder, std::size_t needed)
{
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0) {
        return false;
    }
    // Root may use the blocks kept back from other users.
    const unsigned long long blocks = ::geteuid() == 0 ? info.f_bfree : info.f_bavail;
    return blocks * info.f_frsize < needed + info.f_frsize;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// The download of the copy shows as a phase of its own. Its failure is told once, with what it
// means for the write, so the download's own error text is held back.
class CopyObserver : public TransferObserver {
public:
    CopyObserver(TransferObserver& inner, std::string caption) : Inner(inner), Caption(std::move(caption)) {}
    void Begin(const std::string&, int minimum, int maximum) override { Inner.Begin(Caption, minimum, maximum); }
    void Progress(int value) override { Inner.Progress(value); }
    bool Cancelled() override { return Inner.Cancelled(); }
    void Status(const std::string&) override {}
    void End() override { Inner.End(); }

private:
    TransferObserver& Inner;
    std::string Caption;
};

template <typename Write>
GuardedWriteResult GuardedWrite(DeviceLink& link, BackupKind kind, int capacity, const DeviceBackupOptions& options,
                                TransferObserver& observer, Write write)
{
    GuardedWriteResult result;
    result.Backup = BackUpDevice(link, kind, capacity, options, observer);
    if (!result.Backup.Made) {
        result.Result =
            result.Backup.Transfer == TransferResult::Cancelled ? TransferResult::Cancelled : TransferResult::Failed;
        if (!result.Backup.Error.empty()) {
            result.Message = result.Backup.Error + " " + link.Words(BackupFailedText(kind));
            observer.Status(result.Message);
        }
        return result;
    }
    result.WriteStarted = true;
    result.Result = write();
    const std::string& path = result.Backup.Path;
    result.Message = result.Result != TransferResult::Completed && kind == BackupKind::Database
                         ? link.Words(PartlyWrittenText(path))
                         : link.Words(BackupMadeText(kind, path));
    observer.Status(result.Message);
    return result;
}

} // namespace

std::string DeviceBackupFolder(const char* xdgDataHome, const char* home)
{
    return XdgAppFolder(xdgDataHome, home, "/.local/share", "device-backups");
}

std::string DeviceBackupName(std::time_t when, std::optional<WorkMode> workMode, BackupKind kind, int sequence)
{
    std::tm local{};
    ::localtime_r(&when, &local);
    char stamp[32];
    if (std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local) != StampLength) {
        std::snprintf(stamp, sizeof stamp, "0000-00-00_00-00-00");
    }
    std::string name = std::string(stamp) + "_" + ModelWord(workMode);
    if (kind == BackupKind::Log) {
        name += LogSuffix;
    }
    if (sequence > 1) {
        // Appended in two steps: GCC 12 misreads a "_" + std::string temporary in a Release build.
        name += '_';
        name += std::to_string(sequence);
    }
    return name + std::string(FileSuffix);
}

std::optional<BackupName> ParseDeviceBackupName(std::string_view name)
{
    if (name.size() <= StampLength + 1 + FileSuffix.size() || !name.ends_with(FileSuffix) ||
        !IsStamp(name.substr(0, StampLength)) || name[StampLength] != '_') {
        return std::nullopt;
    }
    BackupName parsed;
    parsed.Stamp = std::string(name.substr(0, StampLength));
    std::string_view rest = name.substr(StampLength + 1, name.size() - StampLength - 1 - FileSuffix.size());
    if (const std::size_t underscore = rest.rfind('_'); underscore != std::string_view::npos) {
        const std::string_view digits = rest.substr(underscore + 1);
        // "_2" up to "_999"; "_1" and leading zeros are no names this program makes.
        if (digits.empty() || digits.size() > 3 || digits[0] < '1' || digits[0] > '9' ||
            !std::all_of(digits.begin(), digits.end(), IsDigit)) {
            return std::nullopt;
        }
        parsed.Sequence = std::stoi(std::string(digits));
        if (parsed.Sequence < 2) {
            return std::nullopt;
        }
        rest = rest.substr(0, underscore);
    }
    if (rest.ends_with(LogSuffix)) {
        parsed.Kind = BackupKind::Log;
        rest.remove_suffix(LogSuffix.size());
    }
    if (!IsModelWord(rest)) {
        return std::nullopt;
    }
    parsed.Model = std::string(rest);
    return parsed;
}

std::vector<std::string> ListDeviceBackups(const std::string& folder)
{
    struct Entry {
        BackupName Name;
        std::string File;
    };
    std::vector<Entry> entries;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            std::optional<BackupName> name = ParseDeviceBackupName(entry->d_name);
            struct stat info {};
            if (name && ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(info.st_mode)) {
                entries.push_back({std::move(*name), entry->d_name});
            }
        }
        ::closedir(dir);
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.Name.Stamp != b.Name.Stamp) {
            return a.Name.Stamp > b.Name.Stamp;
        }
        if (a.Name.Sequence != b.Name.Sequence) {
            return a.Name.Sequence > b.Name.Sequence;
        }
        return a.File > b.File;
    });
    std::vector<std::string> paths;
    paths.reserve(entries.size());
    for (const Entry& entry : entries) {
        paths.push_back(folder + "/" + entry.File);
    }
    return paths;
}

void PruneDeviceBackups(const std::string& folder, std::size_t keep)
{
    const std::vector<std::string> copies = ListDeviceBackups(folder);
    for (std::size_t i = keep; i < copies.size(); ++i) {
        ::unlink(copies[i].c_str());
    }
}

DeviceBackupResult BackUpDevice(DeviceLink& link, BackupKind kind, int capacity, const DeviceBackupOptions& options,
                                TransferObserver& observer)
{
    DeviceBackupResult result;
    // Checked before the download, so a folder that cannot be had costs the device nothing.
    if (!MakePrivateFolder(options.Folder)) {
        result.Error = link.Words(BackupFolderErrorText(options.Folder));
        return result;
    }

    const auto slot = std::make_unique<FileSlot>();
    CopyObserver copyObserver(observer, link.Words(BackupCaption(kind)));
    result.Transfer = kind == BackupKind::Database ? DownloadDatabase(link, *slot, capacity, copyObserver)
                                                   : DownloadLog(link, *slot, capacity, copyObserver);
    if (result.Transfer != TransferResult::Completed) {
        if (result.Transfer == TransferResult::Failed) {
            result.Error = link.Words(TransferErrorText());
        }
        return result;
    }

    const std::time_t now = options.Now ? options.Now() : std::time(nullptr);
    const std::string path = ReserveName(options.Folder, now, link.IdentifiedMode, kind);
    if (path.empty()) {
        result.Error = link.Words(
            FileErrorMessage(FileCreateError, options.Folder + "/" + DeviceBackupName(now, link.IdentifiedMode, kind)));
        return result;
    }
    const auto rows = static_cast<std::size_t>(std::clamp(capacity, 1, MaxRecords));
    const std::vector<std::uint8_t> bytes = DatabaseImageBytes(slot->Records, rows);
    const int code = options.Write ? options.Write(path, bytes) : WriteFileAtomically(path, bytes);
    if (code != 0) {
        ::unlink(path.c_str());
        result.Error = DiskFull(FolderOf(path), bytes.size()) ? link.Words(BackupDiskFullText(path))
                                                              : link.Words(FileErrorMessage(code, path));
        return result;
    }
    result.Made = true;
    result.Path = path;
    PruneDeviceBackups(options.Folder, options.Keep);
    return result;
}

GuardedWriteResult UploadDatabaseWithBackup(DeviceLink& link, const FileSlot& slot, int capacity,
                                            const DeviceBackupOptions& options, TransferObserver& observer)
{
    return GuardedWrite(link, BackupKind::Database, capacity, options, observer,
                        [&] { return UploadDatabase(link, slot, capacity, observer); });
}

GuardedWriteResult ClearLogWithBackup(DeviceLink& link, int capacity, const DeviceBackupOptions& options,
                                      TransferObserver& observer)
{
    return GuardedWrite(link, BackupKind::Log, capacity, options, observer, [&] { return ClearLog(link, observer); });
}

Message BackupCaption(BackupKind kind)
{
    return Message(kind == BackupKind::Log ? TESSALY_TEXT("DeviceBackup", "Copying the device's log.")
                                           : TESSALY_TEXT("DeviceBackup", "Copying the device's database."));
}

Message BackupMadeText(BackupKind kind, const std::string& path)
{
    return Message(kind == BackupKind::Log ? TESSALY_TEXT("DeviceBackup", "The device's log was copied to %1.")
                                           : TESSALY_TEXT("DeviceBackup", "The device's database was copied to %1."))
        .Arg(path);
}

Message BackupFailedText(BackupKind kind)
{
    return Message(kind == BackupKind::Log
                       ? TESSALY_TEXT("DeviceBackup", "The device's log could not be copied, so it was not cleared.")
                       : TESSALY_TEXT("DeviceBackup", "The device's database could not be copied, so nothing was "
                                                      "written to the device."));
}

Message BackupFolderErrorText(const std::string& folder)
{
    return Message(TESSALY_TEXT("DeviceBackup", "The folder \"%1\" cannot be created.")).Arg(folder);
}

Message BackupDiskFullText(const std::string& path)
{
    return Message(TESSALY_TEXT("DeviceBackup", "Not enough disk space for \"%1\".")).Arg(path);
}

Message PartlyWrittenText(const std::string& path)
{
    return Message(TESSALY_TEXT("DeviceBackup", "The device now holds a partly written database. The device's "
                                                "previous database is kept in %1."))
        .Arg(path);
}

} // namespace tessaly
