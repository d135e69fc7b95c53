#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/FileError.h"
#include "database/Workspace.h"
#include "keys/KeyRecord.h"
#include "keys/Text.h"

namespace tessaly {

// Key files of the Flipper Zero: ".ibtn" (contact keys, versions 1 and 2) and ".rfid" (proximity
// keys, version 1), plain "Name: value" lines. Dallas keys map to DS1990, Cyfral, Metakom (TM2002),
// EM4100 (EM Marin at RF/64, RF/32 or RF/16) and H10301; no other type has a Flipper form.

// A key file larger than this is no key file; the largest one we read holds a few dozen bytes.
inline constexpr std::size_t FlipperFileLimit = 64 * 1024;

// Why a file was not imported or a row not exported.
enum class FlipperReason {
    None,
    ReadError,     // the file could not be read
    NotKeyFile,    // no Flipper key file (or far too large for one)
    Version,       // a file version we do not know; Detail: the version text
    KeyType,       // a key type with no type in a database; Detail: its Flipper name
    MissingData,   // no key data line
    BadData,       // key data not the right number of hexadecimal bytes; Detail: that number
    NoRoom,        // every row of the database is taken
    NoFlipperForm, // the row's key type has no Flipper form; Detail: the type name
    DataRate,      // an EM Marin data rate the Flipper has no protocol for; Detail: the rate name
    BadFrame,      // an H10301 code whose frame fails its parity checks
    NotRegular,    // a FIFO, a device or a socket, not opened for a wait
};

struct FlipperKey {
    std::uint8_t Type = 0;
    std::array<std::uint8_t, CodeAreaSize> Code{};
};

struct FlipperReadResult {
    FlipperReason Reason = FlipperReason::None; // None: Key holds the key
    std::string Detail;
    FlipperKey Key;
};

// A name ending in .ibtn or .rfid, in any letter case.
bool IsFlipperKeyFileName(std::string_view name);

// Reads one key file's bytes into a type code and a code area laid out as the key editor makes it.
FlipperReadResult ReadFlipperKey(std::span<const std::uint8_t> bytes);

struct FlipperFileText {
    FlipperReason Reason = FlipperReason::None; // None: the file below
    std::string Detail;
    std::string_view Extension; // ".ibtn" or ".rfid"
    std::string Text;
};

// The key file of a record's key, or why it has none.
FlipperFileText WriteFlipperKey(std::uint8_t type, std::span<const std::uint8_t, CodeAreaSize> code);

// One file or row that was left out: a file by its name, a row by its number ("007").
struct FlipperLeftOut {
    std::string Name;
    FlipperReason Reason = FlipperReason::None;
    std::string Detail;
};

// "key type Pyramid", "not a Flipper key file".
Message FlipperReasonText(FlipperReason reason, const std::string& detail);
// "Strange.rfid (key type Pyramid)".
Message FlipperLeftOutEntry(const FlipperLeftOut& entry);
// "Left out: Strange.rfid (key type Pyramid), Empty.ibtn (no key data)."; empty for no entries.
Message FlipperLeftOutMessage(const std::vector<FlipperLeftOut>& leftOut);

// The comment of a key imported from a file name (UTF-8, without its extension): its Windows-1251
// characters up to 25 of them; characters the code page lacks and control characters are dropped.
std::string FlipperCommentFromFileName(std::string_view stem);

// The files an import reads for the paths chosen: a file as it is, a folder as its .ibtn and .rfid
// files (not hidden ones, nor those of its subfolders); in file-name order. A path that is neither is left out.
std::vector<std::string> CollectFlipperFiles(const std::vector<std::string>& paths,
                                             std::vector<FlipperLeftOut>& leftOut);

struct FlipperImportResult {
    int Imported = 0;
    std::vector<FlipperLeftOut> LeftOut;
};

// Fills `records` (zeroed first) from row 0, one key per file in file-name order, each with the
// comment made from its file name; files beyond the first `capacity` keys are left out too.
FlipperImportResult ImportFlipperFiles(const std::vector<std::string>& paths, int capacity, SlotRecords& records);

struct FlipperExportResult {
    bool Success = true; // false after a file error, reported through the reporter; export stops there
    int Written = 0;
    std::vector<FlipperLeftOut> LeftOut; // used rows with no Flipper file
};

// The file name of a row's key without its extension: the comment made safe for a file system (no
// path separators, control characters or characters FAT refuses, not "." or ".."), or "Key 007".
std::string FlipperFileStem(const KeyRecord& record, int row);

// "Key files written: 4. Rows with no Flipper form: 1."
Message FlipperExportMessage(const FlipperExportResult& result);

// Writes one key file per used row of the first `capacity` rows into `folder`, made with its parents
// (0755) when missing. Each file appears whole or not at all, and the folder is flushed once at the
// end. A name that is taken, by a file already there, one that comes meanwhile or an earlier row,
// gets " (2)", " (3)"... added, so no file is ever replaced; names are compared without letter case,
// as the Flipper's FAT card does.
FlipperExportResult ExportFlipperFiles(const SlotRecords& records, int capacity, const std::string& folder,
                                       FileErrorReporter& reporter);

} // namespace tessaly
