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

inline QString Tr(const BiText& text, Language language)
{
    return FromUtf8(text.Pick(language));
}

inline constexpr const char* AppCaption = "Tessaly";
inline constexpr const char* WindowTitle = "Tessaly V1.4";

namespace Texts {
inline constexpr BiText UntitledPrefix{"База Данных ", "Data Base "};

inline constexpr BiText HeaderNumber{" №", " №"};
inline constexpr BiText HeaderType{" Тип ключа", " Key type"};
inline constexpr BiText HeaderCode{" Код ключа", " Key code"};
inline constexpr BiText HeaderComment{" Комментарий", " Comments"};
// The grid's name for a screen reader: the file whose keys it shows.
inline constexpr BiText GridName{"Ключи %1", "Keys of %1"};
inline constexpr BiText GridNameNone{"Ключи", "Keys"};

inline constexpr SourceText StatusBarName = TESSALY_TEXT("MainWindow", "Status bar");
inline constexpr BiText UsedNone{"Занято: -", "Used Cels: -"};
inline constexpr BiText FreeNone{"Свободно: -", "Free: -"};
inline constexpr BiText TotalNone{"Всего: -", "Total: -"};
inline constexpr BiText Used{"Занято: ", "Used Cels: "};
inline constexpr BiText Free{"Свободно: ", "Free: "};
inline constexpr BiText Total{"Всего: ", "Total: "};

inline constexpr BiText FileLimit{"Превышено максимальное количество одновременно открытых файлов.",
                                  "The maximum quantity simultaneously active files is exceeded."};

inline constexpr BiText TextCut{"В&ырезать", "&Cut"};
inline constexpr BiText TextCopy{"&Копировать", "Co&py"};
inline constexpr BiText TextPaste{"Вст&авить", "P&aste"};
} // namespace Texts

} // namespace tessaly
