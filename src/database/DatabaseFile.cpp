#include "database/DatabaseFile.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "database/AtomicFile.h"

namespace tessaly {

namespace {

// What `size` bytes of a database file hold for a work mode of `capacity` records.
DatabaseImageResult ImageOfSize(std::size_t size, int capacity)
{
    const std::size_t whole = std::min(size / KeyRecordSize, static_cast<std::size_t>(MaxRecords));
    DatabaseImageResult result;
    result.WholeRecords = static_cast<int>(whole);
    result.Complete = whole >= static_cast<std::size_t>(std::clamp(capacity, 0, MaxRecords));
    result.Success = result.Complete || whole >= static_cast<std::size_t>(MinLoadRecords);
    return result;
}

// The records as the bytes of a file: a record is its 61 bytes in file order.
std::span<std::uint8_t> RecordBytes(SlotRecords& records)
{
    static_assert(sizeof(SlotRecords) == MaxRecords * KeyRecordSize);
    return {reinterpret_cast<std::uint8_t*>(records.data()), sizeof(SlotRecords)};
}

} // namespace

DatabaseImageResult ReadDatabaseImage(std::span<const std::uint8_t> bytes, int capacity, SlotRecords& records)
{
    // A trailing incomplete record lands in the row after the last whole one, as its bytes fall.
    const std::span<std::uint8_t> into = RecordBytes(records);
    const std::size_t taken = std::min(bytes.size(), into.size());
    std::copy_n(bytes.begin(), taken, into.begin());
    std::fill(into.begin() + static_cast<std::ptrdiff_t>(taken), into.end(), std::uint8_t{0});
    return ImageOfSize(bytes.size(), capacity);
}

bool LoadDatabase(const std::string& path, FileSlot& slot, int capacity, bool reportOpenFailure,
                  FileErrorReporter& reporter)
{
    slot.FileRecords = 0;
    // Read straight into the rows; what the file does not reach is zeroed.
    const std::span<std::uint8_t> into = RecordBytes(slot.Records);
    const FileHeadRead file = ReadFileHeadInto(path, into);
    std::fill(into.begin() + static_cast<std::ptrdiff_t>(file.Size), into.end(), std::uint8_t{0});
    if (!file.Opened) {
        if (reportOpenFailure) {
            reporter.ReportFileFailure(FileOpenError, path, file.SystemError);
        }
        return false;
    }
    const DatabaseImageResult image = ImageOfSize(file.Size, capacity);
    slot.FileRecords = image.WholeRecords;
    if (image.Complete) {
        slot.Modified = false;
    }
    return image.Success;
}

std::vector<std::uint8_t> DatabaseImageBytes(const SlotRecords& records, std::size_t rows)
{
    std::vector<std::uint8_t> bytes(rows * KeyRecordSize);
    for (std::size_t i = 0; i < rows; ++i) {
        KeyRecordToBytes(records[i], std::span(bytes).subspan(i * KeyRecordSize).first<KeyRecordSize>());
    }
    return bytes;
}

bool SaveDatabase(const std::string& path, FileSlot& slot, int capacity, FileErrorReporter& reporter,
                  const std::string& backupFolder)
{
    auto rows = static_cast<std::size_t>(std::clamp(std::max(capacity, slot.FileRecords), 0, MaxRecords));
    // Rows that a smaller work mode hides but that hold something (written under a larger one)
    // are saved too, in a file of the full size.
    if (std::any_of(slot.Records.begin() + static_cast<std::ptrdiff_t>(rows), slot.Records.end(),
                    [](const KeyRecord& record) { return record != KeyRecord{}; })) {
        rows = slot.Records.size();
    }
    const std::vector<std::uint8_t> bytes = DatabaseImageBytes(slot.Records, rows);
    AtomicWriteHooks save;
    save.BackupFolder = backupFolder;
    if (const int code = WriteFileAtomically(path, bytes, save); code == FileBackupError) {
        reporter.ReportBackupRefused(path, backupFolder, errno);
        return false;
    } else if (code != 0) {
        reporter.ReportFileFailure(code, path, errno);
        return false;
    }
    slot.Modified = false;
    slot.FileRecords = static_cast<int>(rows);
    return true;
}

} // namespace tessaly
