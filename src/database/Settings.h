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

// The kinds of field in the settings record, each reading and writing its bytes at an offset.
// Integers are little-endian; texts are Windows-1251 bytes.
namespace SettingsField {
// What a field's accessors take and give, and how many bytes it holds.
template <typename ValueType, typename ArgumentType, std::size_t FieldSize, typename SetResultType = void>
struct Kind {
    using Value = ValueType;
    using Argument = ArgumentType;
    using SetResult = SetResultType;
    static constexpr std::size_t Size = FieldSize;
};

struct Int32 : Kind<std::int32_t, std::int32_t, 4> {
    static Value Read(std::span<const std::uint8_t> record, std::size_t offset);
    static void Write(std::span<std::uint8_t> record, std::size_t offset, Argument value);
};

// The work mode as its number.
struct Mode : Kind<tessaly::WorkMode, tessaly::WorkMode, 4> {
    static Value Read(std::span<const std::uint8_t> record, std::size_t offset);
    static void Write(std::span<std::uint8_t> record, std::size_t offset, Argument value);
};

struct Byte : Kind<std::uint8_t, std::uint8_t, 1> {
    static Value Read(std::span<const std::uint8_t> record, std::size_t offset);
    static void Write(std::span<std::uint8_t> record, std::size_t offset, Argument value);
};

// A path of at most 4096 bytes ended by a zero byte. Reading stops after 4096 bytes even when the
// terminator is missing; writing cuts a longer path and clears the rest of the field.
struct Path : Kind<std::string, std::string_view, 4097> {
    static constexpr std::size_t MaxLength = Size - 1;
    static Value Read(std::span<const std::uint8_t> record, std::size_t offset);
    static void Write(std::span<std::uint8_t> record, std::size_t offset, Argument value);
};

// A length byte and 255 characters, read and written as UTF-8. Writing a name with a character
// Windows-1251 lacks returns false and keeps the old name; a longer name is cut to 255 characters.
struct FontName : Kind<std::string, std::string_view, 256, bool> {
    static constexpr std::size_t Capacity = Size - 1;
    static Value Read(std::span<const std::uint8_t> record, std::size_t offset);
    static bool Write(std::span<std::uint8_t> record, std::size_t offset, Argument value);
};
} // namespace SettingsField

// The fields of the settings record in the order they are stored: name, offset, kind (above) and
// default. A LIST is `count` fields of one kind, one after the other, whose accessors take an index;
// its defaults, in parentheses, are those of its first entries, the others are zero or empty. The
// accessors, the defaults and the layout below are all made from this table.
#define TESSALY_SETTINGS_FIELDS(FIELD, LIST)                                                                           \
    FIELD(WindowHeight, 4, Int32, 560)                                                                                 \
    FIELD(WindowWidth, 8, Int32, 830)                                                                                  \
    LIST(OpenFile, 12, Path, 32, (""))                                                                                 \
    FIELD(LastTab, 131116, Int32, 0)                                                                                   \
    LIST(ColumnWidth, 131120, Int32, 3, (28, 65, 270))                                                                 \
    FIELD(WindowState, 131132, Int32, 0) /* only its low byte means anything */                                        \
    FIELD(WorkMode, 131136, Mode, DefaultWorkMode)                                                                     \
    FIELD(LanguageSetting, 131140, Int32, LanguageAutomatic)                                                           \
    FIELD(SkinIndex, 131144, Int32, 1)                                                                                 \
    FIELD(SavePolicy, 131148, Int32, SaveAsk)                                                                          \
    FIELD(GridFontName, 131152, FontName, "Tahoma")                                                                    \
    FIELD(GridFontStyle, 131408, Int32, 0)                                                                             \
    FIELD(GridFontSize, 131412, Int32, 8)                                                                              \
    FIELD(UpdateFlag, 131416, Byte, 1)                                                                                 \
    FIELD(LastOpenDirectory, 131417, Path, "")                                                                         \
    FIELD(LastSaveDirectory, 135514, Path, "")                                                                         \
    FIELD(ExportDirectory, 139611, Path, "")                                                                           \
    FIELD(ImportDirectory, 143708, Path, "")

// Byte offsets of the settings record. A field's offset has its name, a list's the plural, beside
// the list's Count.
namespace SettingsLayout {
inline constexpr std::size_t Signature = 0;
#define TESSALY_SETTINGS_OFFSET(name, offset, kind, defaultValue) inline constexpr std::size_t name = offset;
#define TESSALY_SETTINGS_LIST_OFFSET(name, offset, kind, count, defaults)                                              \
    inline constexpr std::size_t name##s = offset;                                                                     \
    inline constexpr std::size_t name##Count = count;
TESSALY_SETTINGS_FIELDS(TESSALY_SETTINGS_OFFSET, TESSALY_SETTINGS_LIST_OFFSET)
#undef TESSALY_SETTINGS_OFFSET
#undef TESSALY_SETTINGS_LIST_OFFSET
inline constexpr std::size_t OpenFileEntrySize = SettingsField::Path::Size;
inline constexpr std::size_t DirectoryFieldSize = SettingsField::Path::Size;
inline constexpr std::size_t MaxPathLength = SettingsField::Path::MaxLength;
inline constexpr std::size_t Reserved = 147805;
inline constexpr std::size_t ReservedSize = 131075;
inline constexpr std::size_t Size = 278880;

// Each field starts where the one before it ends: the signature's four bytes first, the reserved
// bytes last. A wrong offset in the table fails the build.
struct FieldExtent {
    std::size_t Offset;
    std::size_t Size;
};
inline constexpr FieldExtent FieldExtents[] = {
    {Signature, 4},
#define TESSALY_SETTINGS_EXTENT(name, offset, kind, defaultValue) {offset, SettingsField::kind::Size},
#define TESSALY_SETTINGS_LIST_EXTENT(name, offset, kind, count, defaults) {offset, (count)*SettingsField::kind::Size},
    TESSALY_SETTINGS_FIELDS(TESSALY_SETTINGS_EXTENT, TESSALY_SETTINGS_LIST_EXTENT)
#undef TESSALY_SETTINGS_EXTENT
#undef TESSALY_SETTINGS_LIST_EXTENT
        {Reserved, ReservedSize},
};

constexpr bool FieldsFollowEachOther()
{
    std::size_t next = 0;
    for (const FieldExtent& field : FieldExtents) {
        if (field.Offset != next) {
            return false;
        }
        next = field.Offset + field.Size;
    }
    return next == Size;
}
static_assert(FieldsFollowEachOther());
} // namespace SettingsLayout

inline constexpr std::uint16_t SettingsSignature = 0xDA01;
inline constexpr const char* SettingsFileName = "Tessaly.cfg";

// Values of the language setting (note: not the numbering of the interface language). An older
// version reads Ukrainian, as any number it does not know, as automatic.
enum LanguageSetting : std::int32_t {
    LanguageAutomatic = 0,
    LanguageSettingEnglish = 1,
    LanguageSettingRussian = 2,
    LanguageSettingUkrainian = 3,
};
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

    // For each field `Name() const` and `SetName(value)`; for each list `Name(index) const`, empty or
    // zero past the list's end, and `SetName(index, value)`, which ignores an index past the end.
#define TESSALY_SETTINGS_ACCESSORS(name, offset, kind, defaultValue)                                                   \
    SettingsField::kind::Value name() const;                                                                           \
    SettingsField::kind::SetResult Set##name(SettingsField::kind::Argument value);
#define TESSALY_SETTINGS_LIST_ACCESSORS(name, offset, kind, count, defaults)                                           \
    SettingsField::kind::Value name(std::size_t index) const;                                                          \
    void Set##name(std::size_t index, SettingsField::kind::Argument value);
    TESSALY_SETTINGS_FIELDS(TESSALY_SETTINGS_ACCESSORS, TESSALY_SETTINGS_LIST_ACCESSORS)
#undef TESSALY_SETTINGS_ACCESSORS
#undef TESSALY_SETTINGS_LIST_ACCESSORS

    bool UpdateAtStart() const; // the update flag is 1

private:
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
