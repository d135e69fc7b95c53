#include "database/Settings.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "database/AtomicFile.h"
#include "keys/Cp1251.h"

namespace tessaly {

namespace L = SettingsLayout;

namespace {

constexpr std::size_t FontNameCapacity = 255;

} // namespace

Settings::Settings() : Record(L::Size, 0)
{
    SetDefaults();
}

void Settings::SetDefaults()
{
    std::fill(Record.begin(), Record.end(), std::uint8_t{0});
    Record[L::Signature] = static_cast<std::uint8_t>(SettingsSignature & 0xFF);
    Record[L::Signature + 1] = static_cast<std::uint8_t>(SettingsSignature >> 8);
    SetWindowHeight(560);
    SetWindowWidth(830);
    SetColumnWidth(0, 28);
    SetColumnWidth(1, 65);
    SetColumnWidth(2, 270);
    SetWorkMode(DefaultWorkMode);
    SetLanguageSetting(LanguageSettingEnglish);
    SetSkinIndex(1);
    SetSavePolicy(SaveAsk);
    SetGridFontName("Tahoma");
    SetGridFontSize(8);
    SetUpdateFlag(1);
}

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

std::int32_t Settings::Int32At(std::size_t offset) const
{
    const std::uint32_t value = std::uint32_t{Record[offset]} | std::uint32_t{Record[offset + 1]} << 8 |
                                std::uint32_t{Record[offset + 2]} << 16 | std::uint32_t{Record[offset + 3]} << 24;
    return static_cast<std::int32_t>(value);
}

void Settings::SetInt32At(std::size_t offset, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        Record[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

std::string Settings::PathAt(std::size_t offset) const
{
    const auto begin = Record.begin() + static_cast<std::ptrdiff_t>(offset);
    const auto end = std::find(begin, begin + static_cast<std::ptrdiff_t>(L::MaxPathLength), std::uint8_t{0});
    return std::string(begin, end);
}

void Settings::SetPathAt(std::size_t offset, std::string_view path)
{
    const std::size_t length = std::min(path.size(), L::MaxPathLength);
    const auto begin = Record.begin() + static_cast<std::ptrdiff_t>(offset);
    const auto tail = std::copy_n(path.begin(), length, begin);
    // Clearing the rest keeps no tail of a longer earlier path in the file.
    std::fill(tail, begin + static_cast<std::ptrdiff_t>(L::DirectoryFieldSize), std::uint8_t{0});
}

std::int32_t Settings::WindowHeight() const
{
    return Int32At(L::WindowHeight);
}

void Settings::SetWindowHeight(std::int32_t value)
{
    SetInt32At(L::WindowHeight, value);
}

std::int32_t Settings::WindowWidth() const
{
    return Int32At(L::WindowWidth);
}

void Settings::SetWindowWidth(std::int32_t value)
{
    SetInt32At(L::WindowWidth, value);
}

std::string Settings::OpenFile(std::size_t index) const
{
    if (index >= L::OpenFileCount) {
        return {};
    }
    return PathAt(L::OpenFiles + index * L::OpenFileEntrySize);
}

void Settings::SetOpenFile(std::size_t index, std::string_view path)
{
    if (index < L::OpenFileCount) {
        SetPathAt(L::OpenFiles + index * L::OpenFileEntrySize, path);
    }
}

std::int32_t Settings::LastTab() const
{
    return Int32At(L::LastTab);
}

void Settings::SetLastTab(std::int32_t value)
{
    SetInt32At(L::LastTab, value);
}

std::int32_t Settings::ColumnWidth(std::size_t column) const
{
    if (column >= 3) {
        return 0;
    }
    return Int32At(L::ColumnWidths + column * 4);
}

void Settings::SetColumnWidth(std::size_t column, std::int32_t value)
{
    if (column < 3) {
        SetInt32At(L::ColumnWidths + column * 4, value);
    }
}

std::int32_t Settings::WindowState() const
{
    return Int32At(L::WindowState);
}

void Settings::SetWindowState(std::int32_t value)
{
    SetInt32At(L::WindowState, value);
}

WorkMode Settings::WorkMode() const
{
    return static_cast<tessaly::WorkMode>(Int32At(L::WorkMode));
}

void Settings::SetWorkMode(tessaly::WorkMode value)
{
    SetInt32At(L::WorkMode, ModeNumber(value));
}

std::int32_t Settings::LanguageSetting() const
{
    return Int32At(L::LanguageSetting);
}

void Settings::SetLanguageSetting(std::int32_t value)
{
    SetInt32At(L::LanguageSetting, value);
}

std::int32_t Settings::SkinIndex() const
{
    return Int32At(L::SkinIndex);
}

void Settings::SetSkinIndex(std::int32_t value)
{
    SetInt32At(L::SkinIndex, value);
}

std::int32_t Settings::SavePolicy() const
{
    return Int32At(L::SavePolicy);
}

void Settings::SetSavePolicy(std::int32_t value)
{
    SetInt32At(L::SavePolicy, value);
}

std::string Settings::GridFontName() const
{
    const auto begin = Record.begin() + static_cast<std::ptrdiff_t>(L::GridFontName + 1);
    return DecodeCp1251ToUtf8(std::string(begin, begin + Record[L::GridFontName]));
}

bool Settings::SetGridFontName(std::string_view name)
{
    const std::optional<std::string> bytes = EncodeUtf8ToCp1251(name);
    if (!bytes) {
        return false;
    }
    const std::size_t length = std::min(bytes->size(), FontNameCapacity);
    Record[L::GridFontName] = static_cast<std::uint8_t>(length);
    const auto begin = Record.begin() + static_cast<std::ptrdiff_t>(L::GridFontName + 1);
    const auto tail = std::copy_n(bytes->begin(), length, begin);
    std::fill(tail, begin + static_cast<std::ptrdiff_t>(FontNameCapacity), std::uint8_t{0});
    return true;
}

std::int32_t Settings::GridFontStyle() const
{
    return Int32At(L::GridFontStyle);
}

void Settings::SetGridFontStyle(std::int32_t value)
{
    SetInt32At(L::GridFontStyle, value);
}

std::int32_t Settings::GridFontSize() const
{
    return Int32At(L::GridFontSize);
}

void Settings::SetGridFontSize(std::int32_t value)
{
    SetInt32At(L::GridFontSize, value);
}

bool Settings::UpdateAtStart() const
{
    return Record[L::UpdateFlag] == 1;
}

std::uint8_t Settings::UpdateFlag() const
{
    return Record[L::UpdateFlag];
}

void Settings::SetUpdateFlag(std::uint8_t value)
{
    Record[L::UpdateFlag] = value;
}

std::string Settings::LastOpenDirectory() const
{
    return PathAt(L::LastOpenDirectory);
}

void Settings::SetLastOpenDirectory(std::string_view path)
{
    SetPathAt(L::LastOpenDirectory, path);
}

std::string Settings::LastSaveDirectory() const
{
    return PathAt(L::LastSaveDirectory);
}

void Settings::SetLastSaveDirectory(std::string_view path)
{
    SetPathAt(L::LastSaveDirectory, path);
}

std::string Settings::ExportDirectory() const
{
    return PathAt(L::ExportDirectory);
}

void Settings::SetExportDirectory(std::string_view path)
{
    SetPathAt(L::ExportDirectory, path);
}

std::string Settings::ImportDirectory() const
{
    return PathAt(L::ImportDirectory);
}

void Settings::SetImportDirectory(std::string_view path)
{
    SetPathAt(L::ImportDirectory, path);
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
