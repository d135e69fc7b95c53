#include "database/DatabaseFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "database/AtomicFile.h"

namespace tessaly {

DatabaseImageResult ReadDatabaseImage(std::span<const std::uint8_t> bytes, int capacity, SlotRecords& records)
{
    records.fill(KeyRecord{});
    const std::size_t whole = std::min(bytes.size() / KeyRecordSize, records.size());
    for (std::size_t i = 0; i < whole; ++i) {
        records[i] = KeyRecordFromBytes(bytes.subspan(i * KeyRecordSize).first<KeyRecordSize>());
    }
    // The bytes of a trailing incomplete record still land in the next row.
    const std::size_t rest = bytes.size() - whole * KeyRecordSize;
    if (whole < records.size() && rest > 0) {
        std::memcpy(&records[whole], bytes.data() + whole * KeyRecordSize, std::min(rest, KeyRecordSize));
    }
    DatabaseImageResult result;
    result.WholeRecords = static_cast<int>(whole);
    result.Complete = whole >= static_cast<std::size_t>(std::clamp(capacity, 0, MaxRecords));
    result.Success = result.Complete || whole >= static_cast<std::size_t>(MinLoadRecords);
    return result;
}

bool LoadDatabase(const std::string& path, FileSlot& slot, int capacity, bool reportOpenFailure,
                  FileErrorReporter& reporter)
{
    slot.Records.fill(KeyRecord{});
    slot.FileRecords = 0;
    const FileReadResult file = ReadFileHead(path, slot.Records.size() * KeyRecordSize);
    if (!file.Opened) {
        if (reportOpenFailure) {
            reporter.ReportFileFailure(FileOpenError, path, file.SystemError);
        }
        return false;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(file.Data.data());
    const DatabaseImageResult image = ReadDatabaseImage({data, file.Data.size()}, capacity, slot.Records);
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
    if (const int code = WriteFileAtomically(path, bytes, save); code != 0) {
        reporter.ReportFileFailure(code, path, errno);
        return false;
    }
    slot.Modified = false;
    slot.FileRecords = static_cast<int>(rows);
    return true;
}

} // namespace tessaly
