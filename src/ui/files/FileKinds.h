#pragma once

#include <string>

namespace tessaly {

// What a file on disk is, as far as the editor reads it: a database, or what one of the imports reads.
enum class FileKind { Database, LarkText, V103, Vizit, TextTable, Workbook, Flipper, Folder, Unknown };

// Decided from the first bytes, the size and the extension; the text tables, which have no
// signature, by their extension alone. A file that cannot be read is Unknown.
FileKind DetectFileKind(const std::string& path);

} // namespace tessaly
