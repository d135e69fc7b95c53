#include "database/Settings.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

#include "database/AtomicFile.h"
#include "keys/Cp1251.h"

namespace tessaly {

namespace L = SettingsLayout;

namespace SettingsField {

Int32::Value Int32::Read(std::span<const std::uint8_t> record, std::size_t offset)
{
    const std::uint32_t value = std::uint32_t{record[offset]} | std::uint32_t{record[offset + 1]} << 8 |
                                std::uint32_t{record[offset + 2]} << 16 | std::uint32_t{record[offset + 3]} << 24;
    return static_cast<std::int32_t>(value);
}

void Int32::Write(std::span<std::uint8_t> record, std::size_t offset, Argument value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < Size; ++i) {
        record[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

Mode::Value Mode::Read(std::span<const std::uint8_t> record, std::size_t offset)
{
    return static_cast<tessaly::WorkMode>(Int32::Read(record, offset));
}

void Mode::Write(std::span<std::uint8_t> record, std::size_t offset, Argument value)
{
    Int32::Write(record, offset, ModeNumber(value));
}

Byte::Value Byte::Read(std::span<const std::uint8_t> record, std::size_t offset)
{
    return record[offset];
}

void Byte::Write(std::span<std::uint8_t> record, std::size_t offset, Argument value)
{
    record[offset] = value;
}

Path::Value Path::Read(std::span<const std::uint8_t> record, std::size_t offset)
{
    const auto field = record.subspan(offset, MaxLength);
    return std::string(field.begin(), std::find(field.begin(), field.end(), std::uint8_t{0}));
}

void Path::Write(std::span<std::uint8_t> record, std::size_t offset, Argument value)
{
    const auto field = record.subspan(offset, Size);
    const auto tail = std::copy_n(value.begin(), std::min(value.size(), MaxLength), field.begin());
    // Clearing the rest keeps no tail of a longer earlier path in the file.
    std::fill(tail, field.end(), std::uint8_t{0});
}

FontName::Value FontName::Read(std::span<const std::uint8_t> record, std::size_t offset)
{
    const auto name = record.subspan(offset + 1, record[offset]);
    return DecodeCp1251ToUtf8(std::string(name.begin(), name.end()));
}

bool FontName::Write(std::span<std::uint8_t> record, std::size_t offset, Argument value)
{
    const std::optional<std::string> bytes = EncodeUtf8ToCp1251(value);
    if (!bytes) {
        return false;
    }
    const std::size_t length = std::min(bytes->size(), Capacity);
    record[offset] = static_cast<std::uint8_t>(length);
    const auto field = record.subspan(offset + 1, Capacity);
    const auto tail = std::copy_n(bytes->begin(), length, field.begin());
    std::fill(tail, field.end(), std::uint8_t{0});
    return true;
}

} // namespace SettingsField

Settings::Settings() : Record(L::Size, 0)
{
    SetDefaults();
}

#define TESSALY_SETTINGS_UNPAREN(...) __VA_ARGS__

void Settings::SetDefaults()
{
    std::fill(Record.begin(), Record.end(), std::uint8_t{0});
    Record[L::Signature] = static_cast<std::uint8_t>(SettingsSignature & 0xFF);
    Record[L::Signature + 1] = static_cast<std::uint8_t>(SettingsSignature >> 8);
#define TESSALY_SETTINGS_DEFAULT(name, offset, kind, defaultValue) Set##name(defaultValue);
#define TESSALY_SETTINGS_LIST_DEFAULTS(name, offset, kind, count, defaults)                                            \
    {                                                                                                                  \
        const std::array<SettingsField::kind::Argument, count> values{TESSALY_SETTINGS_UNPAREN defaults};              \
        for (std::size_t i = 0; i < values.size(); ++i) {                                                              \
            Set##name(i, values[i]);                                                                                   \
        }                                                                                                              \
    }
    TESSALY_SETTINGS_FIELDS(TESSALY_SETTINGS_DEFAULT, TESSALY_SETTINGS_LIST_DEFAULTS)
#undef TESSALY_SETTINGS_DEFAULT
#undef TESSALY_SETTINGS_LIST_DEFAULTS
}

#undef TESSALY_SETTINGS_UNPAREN

namespace {

bool HoldsRecord(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= L::Size && bytes[L::Signature] == (SettingsSignature & 0xFF) &&
           bytes[L::Signature + 1] == (SettingsSignature >> 8);
}

} // namespace

bool Settings::FromBytes(std::span<const std::uint8_t> bytes)
{
    if (!HoldsRecord(bytes)) {
        return false;
    }
    std::copy_n(bytes.begin(), L::Size, Record.begin());
    return true;
}

bool Settings::ReadFile(const std::string& path)
{
    // Read into place: a start-up reads the record once, without a copy beside it.
    const FileHeadRead read = ReadFileHeadInto(path, Record);
    if (read.Opened && HoldsRecord(std::span(Record).first(read.Size))) {
        return true;
    }
    SetDefaults();
    return false;
}

#define TESSALY_SETTINGS_ACCESSORS(name, offset, kind, defaultValue)                                                   \
    SettingsField::kind::Value Settings::name() const                                                                  \
    {                                                                                                                  \
        return SettingsField::kind::Read(Record, L::name);                                                             \
    }                                                                                                                  \
    SettingsField::kind::SetResult Settings::Set##name(SettingsField::kind::Argument value)                            \
    {                                                                                                                  \
        return SettingsField::kind::Write(Record, L::name, value);                                                     \
    }
#define TESSALY_SETTINGS_LIST_ACCESSORS(name, offset, kind, count, defaults)                                           \
    SettingsField::kind::Value Settings::name(std::size_t index) const                                                 \
    {                                                                                                                  \
        if (index >= L::name##Count) {                                                                                 \
            return {};                                                                                                 \
        }                                                                                                              \
        return SettingsField::kind::Read(Record, L::name##s + index * SettingsField::kind::Size);                      \
    }                                                                                                                  \
    void Settings::Set##name(std::size_t index, SettingsField::kind::Argument value)                                   \
    {                                                                                                                  \
        if (index < L::name##Count) {                                                                                  \
            SettingsField::kind::Write(Record, L::name##s + index * SettingsField::kind::Size, value);                 \
        }                                                                                                              \
    }
TESSALY_SETTINGS_FIELDS(TESSALY_SETTINGS_ACCESSORS, TESSALY_SETTINGS_LIST_ACCESSORS)
#undef TESSALY_SETTINGS_ACCESSORS
#undef TESSALY_SETTINGS_LIST_ACCESSORS

bool Settings::UpdateAtStart() const
{
    return UpdateFlag() == 1;
}

namespace {

int WriteSettingsFile(const Settings& settings, const std::string& path, const std::string& backupFolder)
{
    AtomicWriteHooks hooks;
    hooks.BackupFolder = backupFolder;
    return WriteFileAtomically(path, settings.Bytes(), hooks);
}

} // namespace

bool ReadSettings(Settings& settings, const std::string& path)
{
    // A record taken whole replaces every byte: the defaults are only written when none is taken.
    return settings.ReadFile(path);
}

bool LoadSettings(Settings& settings, const std::string& path, const std::string& backupFolder)
{
    if (ReadSettings(settings, path)) {
        return true;
    }
    // The defaults stay in force even when the file cannot be replaced; nobody is told.
    WriteSettingsFile(settings, path, backupFolder);
    return false;
}

bool SaveSettings(const Settings& settings, const std::string& path, FileErrorReporter& reporter,
                  const std::string& backupFolder)
{
    const int code = WriteSettingsFile(settings, path, backupFolder);
    if (code == FileBackupError) {
        reporter.ReportBackupRefused(path, backupFolder, errno);
        return false;
    }
    if (code != 0) {
        reporter.ReportFileFailure(code, path, errno);
        return false;
    }
    return true;
}

} // namespace tessaly
