#include "database/ForeignImport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "database/RegularFile.h"
#include "keys/KeyCodes.h"

namespace tessaly {

namespace {

// Only this much of a text line, from its fourth character on, is looked at.
constexpr std::size_t LarkLineWindow = 255;
// The part of a text line that is ever looked at: the row number, the separator and the window.
constexpr std::size_t LarkLineHead = 3 + LarkLineWindow;

// The value of the leading hexadecimal digits of a two-character group; 0 when it has none.
std::uint8_t GroupValue(std::string_view field, std::size_t position)
{
    if (position >= field.size()) {
        return 0;
    }
    const std::string_view group = field.substr(position, 2);
    unsigned value = 0;
    for (const char ch : group) {
        const int digit = HexDigitValue(ch);
        if (digit < 0) {
            break;
        }
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<std::uint8_t>(value);
}

// The row number at the start of a line: its first two characters, leading blanks skipped, up to
// the first character that is not a digit.
int LineNumber(std::string_view line)
{
    std::string_view head = line.substr(0, 2);
    while (!head.empty() && head.front() == ' ') {
        head.remove_prefix(1);
    }
    int number = 0;
    for (const char ch : head) {
        if (ch < '0' || ch > '9') {
            break;
        }
        number = number * 10 + (ch - '0');
    }
    return number;
}

// Takes the text up to the next comma; a field without its comma reads as empty and ends the line.
bool NextField(std::string_view& rest, std::string_view& field)
{
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) {
        field = {};
        rest = {};
        return false;
    }
    field = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
    return true;
}

KeyRecord LarkLineRecord(std::string_view line)
{
    KeyRecord record;
    std::string_view rest = line.size() > 3 ? line.substr(3, LarkLineWindow) : std::string_view{};
    std::string_view token;
    std::string_view family;
    std::string_view serial;
    std::string_view check;
    std::string_view comment;
    if (NextField(rest, token) && NextField(rest, family) && NextField(rest, serial) && NextField(rest, check)) {
        comment = rest;
    }
    if (token.empty()) {
        return record;
    }
    if (token.find("DALLAS") != std::string_view::npos) {
        record.Type = TypeCode(KeyType::DallasA);
    }
    if (token.find("TM2002") != std::string_view::npos) {
        record.Type = TypeCode(KeyType::Metakom);
    }
    if (token.find("CYFRAL") != std::string_view::npos) {
        record.Type = TypeCode(KeyType::Cyfral);
    }
    record.Code[0] = GroupValue(family, 0);
    for (std::size_t i = 0; i < 6; ++i) {
        record.Code[1 + i] = GroupValue(serial, 10 - 2 * i);
    }
    record.Code[7] = GroupValue(check, 0);
    if (!comment.empty()) {
        SetCommentBytes(record, comment.substr(0, CommentCapacity));
    }
    return record;
}

void AppendDecimal(std::string& text, int value)
{
    text += std::to_string(value);
}

} // namespace

ForeignReadResult ReadLarkTextDatabase(std::span<const std::uint8_t> bytes, SlotRecords& records)
{
    records.fill(KeyRecord{});
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t position = 0;
    for (int row = 0; row < LarkTextRows; ++row) {
        std::string_view line;
        if (position < text.size()) {
            const std::size_t end = text.find('\n', position);
            line = text.substr(position, end == std::string_view::npos ? std::string_view::npos : end - position);
            position = end == std::string_view::npos ? text.size() : end + 1;
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
        }
        // A line out of step with its row, or one past the end of the file, leaves the row empty.
        if (LineNumber(line) == row) {
            records[static_cast<std::size_t>(row)] = LarkLineRecord(line);
        }
    }
    ForeignReadResult result;
    result.Success = true;
    return result;
}

ForeignReadResult ReadV103Database(std::span<const std::uint8_t> bytes, int capacity, SlotRecords& records)
{
    records.fill(KeyRecord{});
    ForeignReadResult result;
    const auto rows = static_cast<std::size_t>(std::clamp(capacity, 0, MaxRecords));
    if (bytes.size() < rows * V103RecordSize) {
        result.ErrorCode = FileReadError;
        return result;
    }
    for (std::size_t row = 0; row < rows; ++row) {
        const std::span<const std::uint8_t> source = bytes.subspan(row * V103RecordSize, V103RecordSize);
        KeyRecord& record = records[row];
        record.Type = source[0];
        const std::size_t length = std::min<std::size_t>(source[1], CommentCapacity);
        SetCommentBytes(record, std::string_view(reinterpret_cast<const char*>(source.data() + 2), length));
        std::memcpy(record.Code.data(), source.data() + 27, CodeAreaSize);
    }
    result.Success = true;
    return result;
}

ForeignReadResult ReadVizitDatabase(std::span<const std::uint8_t> bytes, int capacity, SlotRecords& records)
{
    records.fill(KeyRecord{});
    ForeignReadResult result;
    if (bytes.size() < VizitEntryCount * VizitEntrySize) {
        result.ErrorCode = FileReadError;
        return result;
    }
    const int rows = std::clamp(capacity, 0, MaxRecords);
    int row = 0;
    for (int entry = 0; entry < VizitEntryCount; ++entry) {
        const std::uint8_t* source = bytes.data() + static_cast<std::size_t>(entry) * VizitEntrySize;
        if (source[0] == 0xFF && source[1] == 0xFF && source[2] == 0xFF) {
            continue;
        }
        if (row >= rows) {
            ++result.LeftOut;
            continue;
        }
        KeyRecord& record = records[static_cast<std::size_t>(row++)];
        record.Type = TypeCode(KeyType::DallasA);
        record.Code[0] = 0x01;
        record.Code[1] = source[0];
        record.Code[2] = source[1];
        record.Code[3] = source[2];
        record.Code[7] = DallasCrc8(record.Code, 7);
        // "Кв.: N, ключ: K" in Windows-1251, the same in both interface languages.
        std::string comment = "\xCA\xE2.: ";
        AppendDecimal(comment, entry / 6);
        comment += ", \xEA\xEB\xFE\xF7: ";
        AppendDecimal(comment, entry % 6 + 1);
        SetCommentBytes(record, comment);
    }
    result.Success = true;
    return result;
}

// The first 100 lines of a text database, each cut to the part the reader looks at, so that a huge
// file or a huge line costs no more memory than a well-formed database.
struct LarkLines {
    bool Opened = false;
    bool ReadFailed = false;
    int SystemError = 0;
    std::string Text;
};

LarkLines ReadLarkLines(const std::string& path)
{
    LarkLines lines;
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) {
        lines.SystemError = errno;
        return lines;
    }
    lines.Opened = true;
    int complete = 0;
    std::size_t lineLength = 0;
    std::size_t total = 0;
    char buffer[1 << 16];
    // What lies past the limit (a file without line ends) is treated as
    // a file that ended there.
    while (complete < LarkTextRows && total < LarkReadLimit) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, LarkReadLimit - total));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            lines.ReadFailed = true;
            lines.SystemError = errno;
            break;
        }
        if (n == 0) {
            break;
        }
        total += static_cast<std::size_t>(n);
        for (ssize_t i = 0; i < n && complete < LarkTextRows; ++i) {
            const char ch = buffer[i];
            if (ch == '\n') {
                lines.Text += ch;
                lineLength = 0;
                ++complete;
            } else if (lineLength++ < LarkLineHead + 1) {
                // One character past the head keeps a CR that ends a line of exactly that length.
                lines.Text += ch;
            }
        }
    }
    ::close(fd);
    return lines;
}

namespace {

// Reads into `data` from `fd` until it holds `want` bytes or the file ends; false on an error.
// `expected` is what the file's size promises (one byte more, to see its end), 0 when unknown.
bool ReadUpTo(int fd, std::string& data, std::size_t want, std::size_t expected)
{
    while (data.size() < want) {
        const std::size_t done = data.size();
        data.resize(std::min(want, std::max(done + (std::size_t{1} << 16), expected)));
        const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            data.resize(done);
            continue;
        }
        if (n <= 0) {
            data.resize(done);
            return n == 0;
        }
        data.resize(done + static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

ReadOnlyFile ReadFileForImport(const std::string& path, std::size_t limit, const ImportReadOptions& options)
{
    const auto& acceptHead = options.AcceptHead;
    ReadOnlyFile file;
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) {
        file.SystemError = errno;
        return file;
    }
    file.Opened = true;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (options.RefuseLonger && regular && static_cast<std::uint64_t>(info.st_size) > limit) {
        file.Truncated = true;
        ::close(fd);
        return file;
    }
    const std::size_t expected = regular ? std::min(limit, static_cast<std::size_t>(info.st_size)) + 1 : 0;
    // One byte past the limit tells a file of exactly `limit` bytes from a longer one.
    const std::size_t head = acceptHead ? std::min(ImportHeadSize, limit + 1) : limit + 1;
    bool ok = ReadUpTo(fd, file.Data, head, expected);
    if (ok && acceptHead) {
        const bool whole = file.Data.size() < head;
        if (!acceptHead(file.Data, whole)) {
            file.HeadRefused = true;
            ::close(fd);
            return file;
        }
        if (!whole) {
            ok = ReadUpTo(fd, file.Data, limit + 1, expected);
        }
    }
    file.ReadFailed = !ok;
    file.SystemError = ok ? 0 : errno;
    if (file.Data.size() > limit) {
        file.Truncated = true;
        file.Data.resize(limit);
    }
    ::close(fd);
    return file;
}

ForeignReadResult ImportForeignFile(ForeignKind kind, const std::string& path, int capacity, SlotRecords& records,
                                    FileErrorReporter& reporter)
{
    records.fill(KeyRecord{});
    const auto rows = static_cast<std::size_t>(std::clamp(capacity, 0, MaxRecords));
    ReadOnlyFile file;
    if (kind == ForeignKind::LarkText) {
        LarkLines lines = ReadLarkLines(path);
        file.Opened = lines.Opened;
        file.ReadFailed = lines.ReadFailed;
        file.SystemError = lines.SystemError;
        file.Data = std::move(lines.Text);
    } else {
        file = ReadFileForImport(path,
                                 kind == ForeignKind::V103 ? rows * V103RecordSize : VizitEntryCount * VizitEntrySize);
    }
    ForeignReadResult result;
    if (!file.Opened) {
        result.ErrorCode = FileOpenError;
        reporter.ReportFileFailure(FileOpenError, path, file.SystemError);
        return result;
    }
    if (file.ReadFailed) {
        result.ErrorCode = FileReadError;
        reporter.ReportFileFailure(FileReadError, path, file.SystemError);
        return result;
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.Data.data()),
                                              file.Data.size());
    switch (kind) {
    case ForeignKind::LarkText:
        result = ReadLarkTextDatabase(bytes, records);
        break;
    case ForeignKind::V103:
        result = ReadV103Database(bytes, capacity, records);
        break;
    case ForeignKind::Vizit:
        result = ReadVizitDatabase(bytes, capacity, records);
        break;
    }
    if (!result.Success) {
        records.fill(KeyRecord{});
        reporter.ReportFileError(result.ErrorCode, path);
    }
    return result;
}

} // namespace tessaly
