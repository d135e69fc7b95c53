#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/FileError.h"
#include "keys/WorkMode.h"

namespace tessaly {

// Byte offsets of the settings record; integers are little-endian.
namespace SettingsLayout {
inline constexpr std::size_t Signature = 0;
inline constexpr std::size_t WindowHeight = 4;
inline constexpr std::size_t WindowWidth = 8;
inline constexpr std::size_t OpenFiles = 12;
inline constexpr std::size_t OpenFileEntrySize = 4097;
inline constexpr std::size_t OpenFileCount = 32;
inline constexpr std::size_t LastTab = 131116;
inline constexpr std::size_t ColumnWidths = 131120; // three int32
inline constexpr std::size_t WindowState = 131132;
inline constexpr std::size_t WorkMode = 131136;
inline constexpr std::size_t LanguageSetting = 131140;
inline constexpr std::size_t SkinIndex = 131144;
inline constexpr std::size_t SavePolicy = 131148;
inline constexpr std::size_t GridFontName = 131152; // length byte + 255 characters
inline constexpr std::size_t GridFontStyle = 131408;
inline constexpr std::size_t GridFontSize = 131412;
inline constexpr std::size_t UpdateFlag = 131416;
inline constexpr std::size_t LastOpenDirectory = 131417;
inline constexpr std::size_t LastSaveDirectory = 135514;
inline constexpr std::size_t ExportDirectory = 139611;
inline constexpr std::size_t ImportDirectory = 143708;
inline constexpr std::size_t DirectoryFieldSize = 4097;
inline constexpr std::size_t Reserved = 147805;
inline constexpr std::size_t ReservedSize = 131075;
inline constexpr std::size_t Size = 278880;
inline constexpr std::size_t MaxPathLength = 4096;

static_assert(OpenFiles + OpenFileCount * OpenFileEntrySize == LastTab);
static_assert(ColumnWidths + 3 * 4 == WindowState);
static_assert(GridFontName + 256 == GridFontStyle);
static_assert(LastOpenDirectory + DirectoryFieldSize == LastSaveDirectory);
static_assert(ExportDirectory + DirectoryFieldSize == ImportDirectory);
static_assert(ImportDirectory + DirectoryFieldSize == Reserved);
static_assert(Reserved + ReservedSize == Size);
} // namespace SettingsLayout

inline constexpr std::uint16_t SettingsSignature = 0xDA01;
inline constexpr const char* SettingsFileName = "Tessaly.cfg";

// Values of the language setting (note: not the numbering of the interface language).
enum LanguageSetting : std::int32_t { LanguageAutomatic = 0, LanguageSettingEnglish = 1, LanguageSettingRussian = 2 };
enum SavePolicy : std::int32_t { SaveAutomatically = 0, SaveAsk = 1, SaveDiscard = 2 };

// The settings record: the same bytes in memory and in the file. Text fields hold Windows-1251 bytes.
class Settings {
public:
    Settings(); // the defaults

    void SetDefaults();
    std::span<const std::uint8_t> Bytes() const { return Record; }

    // Takes a record read from a file: false, leaving the record as it was, when the bytes are
    // shorter than a record or do not start with the signature. Bytes past one record are ignored.
    bool FromBytes(std::span<const std::uint8_t> bytes);
    // Reads the record of the file at `path` straight into place; the defaults, and false, when the
    // file cannot be opened or holds no record.
    bool ReadFile(const std::string& path);

    std::int32_t WindowHeight() const;
    void SetWindowHeight(std::int32_t value);
    std::int32_t WindowWidth() const;
    void SetWindowWidth(std::int32_t value);
    // Empty for an empty entry; at most 4096 characters even when the terminator is missing.
    std::string OpenFile(std::size_t index) const;
    void SetOpenFile(std::size_t index, std::string_view path);
    std::int32_t LastTab() const;
    void SetLastTab(std::int32_t value);
    std::int32_t ColumnWidth(std::size_t column) const; // columns 0..2
    void SetColumnWidth(std::size_t column, std::int32_t value);
    std::int32_t WindowState() const; // the whole field; only its low byte means anything
    void SetWindowState(std::int32_t value);
    tessaly::WorkMode WorkMode() const;
    void SetWorkMode(tessaly::WorkMode value);
    std::int32_t LanguageSetting() const;
    void SetLanguageSetting(std::int32_t value);
    std::int32_t SkinIndex() const;
    void SetSkinIndex(std::int32_t value);
    std::int32_t SavePolicy() const;
    void SetSavePolicy(std::int32_t value);
    // The name as UTF-8; the record holds it in Windows-1251 like its other texts. Setting a name
    // with a character Windows-1251 lacks returns false and keeps the old name; a longer name is
    // cut to 255 characters.
    std::string GridFontName() const;
    bool SetGridFontName(std::string_view name);
    std::int32_t GridFontStyle() const;
    void SetGridFontStyle(std::int32_t value);
    std::int32_t GridFontSize() const;
    void SetGridFontSize(std::int32_t value);
    bool UpdateAtStart() const; // the update flag is 1
    std::uint8_t UpdateFlag() const;
    void SetUpdateFlag(std::uint8_t value);
    std::string LastOpenDirectory() const;
    void SetLastOpenDirectory(std::string_view path);
    std::string LastSaveDirectory() const;
    void SetLastSaveDirectory(std::string_view path);
    std::string ExportDirectory() const;
    void SetExportDirectory(std::string_view path);
    std::string ImportDirectory() const;
    void SetImportDirectory(std::string_view path);

private:
    std::int32_t Int32At(std::size_t offset) const;
    void SetInt32At(std::size_t offset, std::int32_t value);
    std::string PathAt(std::size_t offset) const;
    void SetPathAt(std::size_t offset, std::string_view path);

    std::vector<std::uint8_t> Record;
};

// Loads the settings file into `settings`. A missing, short, unreadable or foreign file leaves the
// defaults in force and is replaced by a file holding them, without a message. True when the file's
// record was taken. An in-place rewrite of the file keeps its old bytes in `backupFolder` until the
// new ones are on disk (see WriteFileAtomically).
bool LoadSettings(Settings& settings, const std::string& path, const std::string& backupFolder = {});

// LoadSettings without replacing the file: the defaults when it is missing or unreadable.
bool ReadSettings(Settings& settings, const std::string& path);

// Writes the record; a failure goes to the reporter (create or write error) and leaves the old file.
// An in-place rewrite keeps the old bytes in `backupFolder` as LoadSettings does.
bool SaveSettings(const Settings& settings, const std::string& path, FileErrorReporter& reporter,
                  const std::string& backupFolder = {});

} // namespace tessaly
