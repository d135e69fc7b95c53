#pragma once

#include <QString>

#include <string_view>

#include "keys/Language.h"
#include "keys/Text.h"
#include "ui/look/Catalogues.h"

namespace tessaly {

// A UTF-8 text of the key tables or the settings, which need not end in a zero byte.
inline QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline constexpr const char* AppCaption = "Tessaly";
inline constexpr const char* WindowTitle = "Tessaly V1.4";

namespace Texts {
// A new file's name before its number.
inline constexpr SourceText UntitledPrefix = TESSALY_TEXT("MainWindow", "Data Base ");

// The grid's column headers, which the search and compare lists share.
inline constexpr SourceText HeaderNumber = TESSALY_TEXT("KeyGrid", " №");
inline constexpr SourceText HeaderType = TESSALY_TEXT("KeyGrid", " Key type");
inline constexpr SourceText HeaderCode = TESSALY_TEXT("KeyGrid", " Key code");
inline constexpr SourceText HeaderComment = TESSALY_TEXT("KeyGrid", " Comments");
// The grid's name for a screen reader: the file whose keys it shows.
inline constexpr SourceText GridName = TESSALY_TEXT("KeyGrid", "Keys of %1");
inline constexpr SourceText GridNameNone = TESSALY_TEXT("KeyGrid", "Keys");

inline constexpr SourceText StatusBarName = TESSALY_TEXT("MainWindow", "Status bar");
inline constexpr SourceText UsedNone = TESSALY_TEXT("StatusPanels", "Used cells: -");
inline constexpr SourceText FreeNone = TESSALY_TEXT("StatusPanels", "Free: -");
inline constexpr SourceText TotalNone = TESSALY_TEXT("StatusPanels", "Total: -");
// %1: the number of records.
inline constexpr SourceText Used = TESSALY_TEXT("StatusPanels", "Used cells: %1");
inline constexpr SourceText Free = TESSALY_TEXT("StatusPanels", "Free: %1");
inline constexpr SourceText Total = TESSALY_TEXT("StatusPanels", "Total: %1");

inline constexpr SourceText FileLimit =
    TESSALY_TEXT("MainWindow", "The maximum quantity simultaneously active files is exceeded.");

// The popup of a comment being edited.
inline constexpr SourceText TextCut = TESSALY_TEXT("KeyGrid", "&Cut");
inline constexpr SourceText TextCopy = TESSALY_TEXT("KeyGrid", "Co&py");
inline constexpr SourceText TextPaste = TESSALY_TEXT("KeyGrid", "P&aste");
} // namespace Texts

} // namespace tessaly
