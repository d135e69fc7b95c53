#include "exchange/FlipperKeys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>

#include "database/AtomicFile.h"
#include "database/FileError.h"
#include "database/RegularFile.h"
#include "exchange/NewFilesFolder.h"
#include "keys/Cp1251.h"
#include "keys/KeyCodes.h"

namespace tessaly {

namespace {

constexpr std::string_view IButtonFiletype = "Flipper iButton key";
constexpr std::string_view RfidFiletype = "Flipper RFID key";
constexpr std::string_view IButtonExtension = ".ibtn";
constexpr std::string_view RfidExtension = ".rfid";
// How far " (2)", " (3)"... go before a name counts as not to be had.
constexpr int MaxNameNumber = 10000;

constexpr std::uint8_t TypeDallas = 1;
constexpr std::uint8_t TypeDallasB = 4;
constexpr std::uint8_t TypeMetakom = 2;
constexpr std::uint8_t TypeCyfral = 3;
constexpr std::uint8_t TypeEmMarin = 128;
constexpr std::uint8_t TypeH10301 = 129;

constexpr std::size_t DallasSize = 8;
constexpr std::size_t CyfralSize = 2;
constexpr std::size_t MetakomSize = 4;
constexpr std::size_t EmMarinSize = 5;
constexpr std::size_t H10301Size = 3;

// Where the code sits in the code area, and where the EM Marin data rate does.
constexpr std::size_t CodeStart = 1;
constexpr std::size_t CrcByte = 7;
constexpr std::size_t CyfralMarker = 3;
constexpr std::size_t EmRateByte = 6;

struct EmProtocol {
    std::string_view Name;
    std::uint8_t Rate;
};
// The Flipper's EM4100 protocols by data rate: RF/64, RF/32, RF/16.
constexpr EmProtocol EmProtocols[] = {{"EM4100", 6}, {"EM4100/32", 3}, {"EM4100/16", 2}};

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The "Name: value" lines of a key file; comment lines and blank lines are skipped. A later line
// with a name already seen does not replace the first, as the Flipper reads them in order.
class KeyFileLines {
public:
    explicit KeyFileLines(std::string_view text)
    {
        std::set<std::string_view> seen;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            const std::string_view line = Trim(text.substr(start, end - start));
            start = end + 1;
            if (line.empty() || line.front() == '#') {
                continue;
            }
            const std::size_t colon = line.find(':');
            if (colon == std::string_view::npos) {
                continue;
            }
            const std::string_view name = Trim(line.substr(0, colon));
            if (seen.insert(name).second) {
                Entries.push_back({name, Trim(line.substr(colon + 1))});
            }
        }
    }

    std::optional<std::string_view> Find(std::string_view name) const
    {
        for (const Entry& entry : Entries) {
            if (entry.Name == name) {
                return entry.Value;
            }
        }
        return std::nullopt;
    }
    std::string_view FirstName() const { return Entries.empty() ? std::string_view() : Entries.front().Name; }

private:
    struct Entry {
        std::string_view Name;
        std::string_view Value;
    };
    std::vector<Entry> Entries;
};

// "12 34 AB": bytes of two hexadecimal digits each, separated by blanks.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        if (i + 1 >= text.size()) {
            return std::nullopt;
        }
        const int high = HexDigitValue(text[i]);
        const int low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0 || (i + 2 < text.size() && text[i + 2] != ' ' && text[i + 2] != '\t')) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
        i += 2;
    }
    return bytes;
}

// A result of either direction that holds no key, only why.
template <class Result>
Result WithoutKey(FlipperReason reason, std::string detail)
{
    Result result;
    result.Reason = reason;
    result.Detail = std::move(detail);
    return result;
}

FlipperReadResult Refused(FlipperReason reason, std::string detail = {})
{
    return WithoutKey<FlipperReadResult>(reason, std::move(detail));
}

// The key data under `name`, of exactly `size` bytes.
std::optional<std::vector<std::uint8_t>> KeyData(const KeyFileLines& lines, std::string_view name, std::size_t size,
                                                 FlipperReadResult& result)
{
    const std::optional<std::string_view> value = lines.Find(name);
    if (!value || value->empty()) {
        result = Refused(FlipperReason::MissingData);
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes = ParseHexBytes(*value);
    if (!bytes || bytes->size() != size) {
        result = Refused(FlipperReason::BadData, std::to_string(size));
        return std::nullopt;
    }
    return bytes;
}

// A 1-Wire key that answers with a ROM as Cyfral and TM2002 keys are written: family 1, the code
// from byte 1 on, the CRC-8 in byte 7.
void FillOneWireEmulation(FlipperKey& key, std::span<const std::uint8_t> data)
{
    key.Code[0] = 1;
    std::copy(data.begin(), data.end(), key.Code.begin() + CodeStart);
    if (key.Type == TypeCyfral) {
        key.Code[CyfralMarker] = 1;
    }
    key.Code[CrcByte] = DallasCrc8(key.Code, CrcByte);
}

FlipperReadResult ReadIButton(const KeyFileLines& lines, std::string_view version)
{
    FlipperReadResult result;
    std::string_view protocol;
    std::string_view dallasData;
    if (version == "1") {
        const std::optional<std::string_view> type = lines.Find("Key type");
        if (!type) {
            return Refused(FlipperReason::NotKeyFile);
        }
        protocol = *type == "Dallas" ? "DS1990" : *type;
        dallasData = "Data";
    } else if (version == "2") {
        const std::optional<std::string_view> type = lines.Find("Protocol");
        if (!type) {
            return Refused(FlipperReason::NotKeyFile);
        }
        protocol = *type;
        dallasData = "Rom Data";
    } else {
        return Refused(FlipperReason::Version, std::string(version));
    }

    if (protocol == "DS1990") {
        const auto data = KeyData(lines, dallasData, DallasSize, result);
        if (!data) {
            return result;
        }
        result.Key.Type = TypeDallas;
        std::copy(data->begin(), data->end(), result.Key.Code.begin());
    } else if (protocol == "Cyfral" || protocol == "Metakom") {
        const bool cyfral = protocol == "Cyfral";
        const auto data = KeyData(lines, "Data", cyfral ? CyfralSize : MetakomSize, result);
        if (!data) {
            return result;
        }
        result.Key.Type = cyfral ? TypeCyfral : TypeMetakom;
        FillOneWireEmulation(result.Key, *data);
    } else {
        return Refused(FlipperReason::KeyType, std::string(protocol));
    }
    return result;
}

FlipperReadResult ReadRfid(const KeyFileLines& lines, std::string_view version)
{
    if (version != "1") {
        return Refused(FlipperReason::Version, std::string(version));
    }
    const std::optional<std::string_view> type = lines.Find("Key type");
    if (!type) {
        return Refused(FlipperReason::NotKeyFile);
    }
    FlipperReadResult result;
    for (const EmProtocol& em : EmProtocols) {
        if (*type == em.Name) {
            const auto data = KeyData(lines, "Data", EmMarinSize, result);
            if (!data) {
                return result;
            }
            // The Flipper writes the 40 bits most significant byte first, as the grid shows them.
            result.Key.Type = TypeEmMarin;
            std::reverse_copy(data->begin(), data->end(), result.Key.Code.begin() + CodeStart);
            result.Key.Code[EmRateByte] = em.Rate;
            return result;
        }
    }
    if (*type == "H10301") {
        const auto data = KeyData(lines, "Data", H10301Size, result);
        if (!data) {
            return result;
        }
        result.Key.Type = TypeH10301;
        const auto number = static_cast<std::uint16_t>((*data)[1] << 8 | (*data)[2]);
        HidEncode26(result.Key.Code, CodeStart, (*data)[0], number);
        return result;
    }
    return Refused(FlipperReason::KeyType, std::string(*type));
}

std::string HexBytesText(std::span<const std::uint8_t> bytes)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (!text.empty()) {
            text.push_back(' ');
        }
        text.push_back(Digits[byte >> 4]);
        text.push_back(Digits[byte & 0x0F]);
    }
    return text;
}

FlipperFileText KeyFile(std::string_view extension, std::string text)
{
    FlipperFileText file;
    file.Extension = extension;
    file.Text = std::move(text);
    return file;
}

FlipperFileText NoFile(FlipperReason reason, std::string detail = {})
{
    return WithoutKey<FlipperFileText>(reason, std::move(detail));
}

// Code points of UTF-8 text below U+10000 (all that a name of ours can hold); a byte that starts no
// valid sequence is skipped.
std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const std::optional<char32_t> c = NextUtf8(text, i);
        if (!c) {
            i = start + 1;
        } else if (*c < 0x10000) {
            out.push_back(*c);
        }
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string out;
    for (const char32_t c : text) {
        AppendUtf8(out, c);
    }
    return out;
}

bool IsControl(char32_t c)
{
    return c < 0x20 || c == 0x7F;
}

// A file name compared as the Flipper's card compares them: without letter case.
std::string NameKey(std::string_view utf8)
{
    if (const std::optional<std::string> bytes = EncodeUtf8ToCp1251(utf8)) {
        return DecodeCp1251ToUtf8(Cp1251Lowercase(*bytes));
    }
    std::string key(utf8);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return key;
}

// At most FlipperFileLimit + 1 bytes of a regular file, so a larger one shows as too large. A FIFO
// or device node is not opened for a wait: ReadError, or NotRegular for anything but a regular file.
FlipperReason ReadKeyFileBytes(const std::string& path, std::string& data)
{
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) {
        return errno == NotRegularFile ? FlipperReason::NotRegular : FlipperReason::ReadError;
    }
    struct stat info {};
    bool ok = fstat(fd, &info) == 0;
    // The size it has now, so the end needs no read of its own; a larger file shows as too large.
    const std::size_t wanted =
        ok ? std::min<std::size_t>(static_cast<std::size_t>(info.st_size), FlipperFileLimit + 1) : 0;
    data.resize(wanted);
    std::size_t got = 0;
    while (ok && got < wanted) {
        const ssize_t count = read(fd, data.data() + got, wanted - got);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            ok = count == 0;
            break;
        }
        got += static_cast<std::size_t>(count);
    }
    data.resize(got);
    close(fd);
    return ok ? FlipperReason::None : FlipperReason::ReadError;
}

std::string RowText(int row)
{
    return PadLeftZeros(std::to_string(row), 3);
}

} // namespace

bool IsFlipperKeyFileName(std::string_view name)
{
    const std::string extension = NameKey(std::filesystem::path(name).extension().string());
    return extension == IButtonExtension || extension == RfidExtension;
}

FlipperReadResult ReadFlipperKey(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > FlipperFileLimit) {
        return Refused(FlipperReason::NotKeyFile);
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const KeyFileLines lines(text);
    const std::optional<std::string_view> filetype = lines.Find("Filetype");
    if (!filetype || lines.FirstName() != "Filetype" || (*filetype != IButtonFiletype && *filetype != RfidFiletype)) {
        return Refused(FlipperReason::NotKeyFile);
    }
    const std::string_view version = lines.Find("Version").value_or("");
    if (version.empty()) {
        return Refused(FlipperReason::NotKeyFile);
    }
    // A version is a short number; what else the line holds is no key file's, and is shown nowhere.
    if (version.size() > 8 ||
        !std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return Refused(FlipperReason::NotKeyFile);
    }
    FlipperReadResult result = *filetype == IButtonFiletype ? ReadIButton(lines, version) : ReadRfid(lines, version);
    if (result.Reason == FlipperReason::KeyType) {
        // The name is shown to the user, also on a terminal: valid UTF-8, no control characters (an
        // escape sequence would act on the terminal), and not a whole line of junk.
        std::u32string name = DecodeUtf8(result.Detail);
        name.resize(std::min<std::size_t>(name.size(), 40));
        std::replace_if(name.begin(), name.end(), IsControl, U'?');
        result.Detail = EncodeUtf8(name);
    }
    return result;
}

FlipperFileText WriteFlipperKey(std::uint8_t type, std::span<const std::uint8_t, CodeAreaSize> code)
{
    const std::string ibutton = "Filetype: " + std::string(IButtonFiletype) + "\nVersion: 2\n";
    const std::string rfid = "Filetype: " + std::string(RfidFiletype) + "\nVersion: 1\n";
    switch (type) {
    case TypeDallas:
    case TypeDallasB:
        return KeyFile(IButtonExtension,
                       ibutton + "Protocol: DS1990\nRom Data: " + HexBytesText(code.first(DallasSize)) + "\n");
    case TypeCyfral:
        return KeyFile(IButtonExtension,
                       ibutton + "Protocol: Cyfral\nData: " + HexBytesText(code.subspan(CodeStart, CyfralSize)) + "\n");
    case TypeMetakom:
        return KeyFile(IButtonExtension, ibutton + "Protocol: Metakom\nData: " +
                                             HexBytesText(code.subspan(CodeStart, MetakomSize)) + "\n");
    case TypeEmMarin:
        for (const EmProtocol& em : EmProtocols) {
            if (code[EmRateByte] == em.Rate) {
                std::array<std::uint8_t, EmMarinSize> data{};
                std::reverse_copy(code.begin() + CodeStart, code.begin() + CodeStart + EmMarinSize, data.begin());
                return KeyFile(RfidExtension,
                               rfid + "Key type: " + std::string(em.Name) + "\nData: " + HexBytesText(data) + "\n");
            }
        }
        return NoFile(FlipperReason::DataRate, std::string(SpeedName(code[EmRateByte])));
    case TypeH10301: {
        const HidCard card = HidDecode26(code, CodeStart);
        if (!card.Ok) {
            return NoFile(FlipperReason::BadFrame);
        }
        const std::uint8_t data[] = {card.Facility, static_cast<std::uint8_t>(card.Number >> 8),
                                     static_cast<std::uint8_t>(card.Number & 0xFF)};
        return KeyFile(RfidExtension, rfid + "Key type: H10301\nData: " + HexBytesText(data) + "\n");
    }
    default:
        return NoFile(FlipperReason::NoFlipperForm, std::string(KeyTypeName(type)));
    }
}

Message FlipperReasonText(FlipperReason reason, const std::string& detail)
{
    switch (reason) {
    case FlipperReason::None:
        break;
    case FlipperReason::ReadError:
        return Message(TESSALY_TEXT("FlipperKeys", "the file can not be read"));
    case FlipperReason::NotKeyFile:
        return Message(TESSALY_TEXT("FlipperKeys", "not a Flipper key file"));
    case FlipperReason::Version:
        return Message(TESSALY_TEXT("FlipperKeys", "file version %1")).Arg(detail);
    case FlipperReason::KeyType:
        return Message(TESSALY_TEXT("FlipperKeys", "key type %1")).Arg(detail);
    case FlipperReason::MissingData:
        return Message(TESSALY_TEXT("FlipperKeys", "no key data"));
    case FlipperReason::BadData:
        return Message(TESSALY_TEXT("FlipperKeys", "the key data is not %1 hexadecimal bytes")).Arg(detail);
    case FlipperReason::NoRoom:
        return Message(TESSALY_TEXT("FlipperKeys", "no free row in the database"));
    case FlipperReason::NoFlipperForm:
        return Message(TESSALY_TEXT("FlipperKeys", "no Flipper form for %1")).Arg(detail);
    case FlipperReason::DataRate:
        return Message(TESSALY_TEXT("FlipperKeys", "no Flipper protocol for the data rate %1")).Arg(detail);
    case FlipperReason::BadFrame:
        return Message(TESSALY_TEXT("FlipperKeys", "the H10301 code fails its parity checks"));
    case FlipperReason::NotRegular:
        return Message(TESSALY_TEXT("FlipperKeys", "not a regular file"));
    }
    return {};
}

Message FlipperLeftOutEntry(const FlipperLeftOut& entry)
{
    return Message(TESSALY_TEXT("FlipperKeys", "%1 (%2)"))
        .Arg(entry.Name)
        .Arg(FlipperReasonText(entry.Reason, entry.Detail));
}

Message FlipperLeftOutMessage(const std::vector<FlipperLeftOut>& leftOut)
{
    if (leftOut.empty()) {
        return {};
    }
    std::vector<Message> entries;
    entries.reserve(leftOut.size());
    for (const FlipperLeftOut& entry : leftOut) {
        entries.push_back(FlipperLeftOutEntry(entry));
    }
    return Message(TESSALY_TEXT("FlipperKeys", "Left out: %1.")).Arg(Message::Joined(std::move(entries), ", "));
}

Message FlipperExportMessage(const FlipperExportResult& result)
{
    std::vector<Message> parts;
    parts.push_back(Message(TESSALY_PLURAL("FlipperKeys", "Key files written: %n."), result.Written));
    if (!result.LeftOut.empty()) {
        parts.push_back(Message(TESSALY_PLURAL("FlipperKeys", "Rows with no Flipper form: %n."),
                                static_cast<long long>(result.LeftOut.size())));
    }
    return Message::Joined(std::move(parts), " ");
}

std::string FlipperCommentFromFileName(std::string_view stem)
{
    std::string comment;
    for (const char32_t c : DecodeUtf8(stem)) {
        if (comment.size() >= CommentCapacity) {
            break;
        }
        const std::optional<std::uint8_t> byte = IsControl(c) ? std::nullopt : UnicodeToCp1251(c);
        if (byte) {
            comment.push_back(static_cast<char>(*byte));
        }
    }
    return comment;
}

std::vector<std::string> CollectFlipperFiles(const std::vector<std::string>& paths,
                                             std::vector<FlipperLeftOut>& leftOut)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const std::string& given : paths) {
        const fs::path path(given);
        std::error_code error;
        if (fs::is_directory(path, error)) {
            fs::directory_iterator entry(path, error);
            for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
                std::error_code typeError;
                // Hidden files are not keys: a Mac leaves "._Door.ibtn" beside every file it copies.
                const std::string name = entry->path().filename().string();
                if (!name.starts_with('.') && IsFlipperKeyFileName(name) && !entry->is_directory(typeError)) {
                    files.push_back(entry->path());
                }
            }
            if (error) {
                leftOut.push_back(
                    {path.filename().empty() ? given : path.filename().string(), FlipperReason::ReadError, {}});
            }
        } else {
            files.push_back(path);
        }
    }
    // As a file manager lists them: letter case aside, then by the exact name.
    struct Named {
        std::string Key;
        std::string Name;
        std::string Path;
    };
    std::vector<Named> named;
    named.reserve(files.size());
    for (const fs::path& file : files) {
        std::string name = file.filename().string();
        named.push_back({NameKey(name), std::move(name), file.string()});
    }
    std::stable_sort(named.begin(), named.end(),
                     [](const Named& a, const Named& b) { return a.Key != b.Key ? a.Key < b.Key : a.Name < b.Name; });
    std::vector<std::string> result;
    result.reserve(named.size());
    for (Named& file : named) {
        result.push_back(std::move(file.Path));
    }
    return result;
}

FlipperImportResult ImportFlipperFiles(const std::vector<std::string>& paths, int capacity, SlotRecords& records)
{
    records.fill(KeyRecord{});
    FlipperImportResult result;
    const std::vector<std::string> files = CollectFlipperFiles(paths, result.LeftOut);
    const auto rows = static_cast<int>(std::clamp(capacity, 0, MaxRecords));
    std::string data;
    for (const std::string& file : files) {
        const std::filesystem::path path(file);
        const std::string name = path.filename().string();
        if (const FlipperReason reason = ReadKeyFileBytes(file, data); reason != FlipperReason::None) {
            result.LeftOut.push_back({name, reason, {}});
            continue;
        }
        const FlipperReadResult read =
            ReadFlipperKey({reinterpret_cast<const std::uint8_t*>(data.data()), data.size()});
        if (read.Reason != FlipperReason::None) {
            result.LeftOut.push_back({name, read.Reason, read.Detail});
            continue;
        }
        if (result.Imported >= rows) {
            result.LeftOut.push_back({name, FlipperReason::NoRoom, {}});
            continue;
        }
        KeyRecord& record = records[static_cast<std::size_t>(result.Imported++)];
        record.Type = read.Key.Type;
        record.Code = read.Key.Code;
        SetCommentBytes(record, FlipperCommentFromFileName(path.stem().string()));
    }
    return result;
}

std::string FlipperFileStem(const KeyRecord& record, int row)
{
    std::u32string name = DecodeUtf8(DecodeCp1251ToUtf8(CommentBytes(record)));
    for (char32_t& c : name) {
        if (IsControl(c) || std::u32string_view(U"/\\:*?\"<>|").find(c) != std::u32string_view::npos) {
            c = U'_';
        }
    }
    // Blanks at the ends and trailing dots do not survive on FAT; a leading dot hides the file.
    while (!name.empty() && (name.back() == U' ' || name.back() == U'.')) {
        name.pop_back();
    }
    while (!name.empty() && name.front() == U' ') {
        name.erase(name.begin());
    }
    if (!name.empty() && name.front() == U'.') {
        name.front() = U'_';
    }
    return name.empty() ? "Key " + RowText(row) : EncodeUtf8(name);
}

FlipperExportResult ExportFlipperFiles(const SlotRecords& records, int capacity, const std::string& folder,
                                       FileErrorReporter& reporter)
{
    FlipperExportResult result;
    const auto fail = [&](int code, const std::string& path, int error) {
        reporter.ReportFileFailure(code, path, error);
        result.Success = false;
        return result;
    };
    NewFilesFolder files;
    if (const int error = MakeFolders(folder); error != 0) {
        return fail(FileCreateError, folder, error);
    }
    if (const int error = files.Open(folder); error != 0) {
        return fail(FileOpenError, folder, error);
    }
    std::set<std::string> taken;
    std::error_code listError;
    for (std::filesystem::directory_iterator entry(folder, listError);
         !listError && entry != std::filesystem::directory_iterator(); entry.increment(listError)) {
        taken.insert(NameKey(entry->path().filename().string()));
    }
    // The files written so far keep their names whatever happens next.
    const auto finish = [&] {
        if (const int error = files.Finish(); error != 0 && result.Success) {
            return fail(FileWriteError, folder, error);
        }
        return result;
    };
    const auto rows = static_cast<std::size_t>(std::clamp(capacity, 0, MaxRecords));
    for (std::size_t row = 0; row < rows; ++row) {
        const KeyRecord& record = records[row];
        if (!IsUsedType(record.Type)) {
            continue;
        }
        const FlipperFileText file = WriteFlipperKey(record.Type, record.Code);
        if (file.Reason != FlipperReason::None) {
            result.LeftOut.push_back({RowText(static_cast<int>(row)), file.Reason, file.Detail});
            continue;
        }
        const std::string stem = FlipperFileStem(record, static_cast<int>(row));
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.Text.data()),
                                                  file.Text.size());
        // A name taken, by a file that was there or came meanwhile, gets the next number.
        NewFilesFolder::Outcome outcome = NewFilesFolder::Outcome::Taken;
        NewFilesFolder::Failure failure;
        std::string name;
        for (int number = 1; outcome == NewFilesFolder::Outcome::Taken && number <= MaxNameNumber; ++number) {
            name =
                stem + (number > 1 ? " (" + std::to_string(number) + ")" : std::string()) + std::string(file.Extension);
            if (taken.insert(NameKey(name)).second) {
                outcome = files.Add(name, bytes, failure);
            }
        }
        if (outcome != NewFilesFolder::Outcome::Written) {
            if (outcome == NewFilesFolder::Outcome::Taken) {
                failure = {FileCreateError, EEXIST};
            }
            fail(failure.Code, (std::filesystem::path(folder) / name).string(), failure.Error);
            return finish();
        }
        ++result.Written;
    }
    return finish();
}

} // namespace tessaly
