#include "ui/files/FileKinds.h"

#include <QByteArray>
#include <QFileInfo>

#include <optional>
#include <string>

#include "database/DatabaseFile.h"
#include "database/ForeignImport.h"
#include "database/RegularFile.h"
#include "keys/KeyRecord.h"
#include "ui/seams/NativePaths.h"

namespace tessaly {

namespace {

// The older Lark editor's text: lines "00 DALLAS,01,0000012345AB,7C,comment", four commas each.
bool LooksLikeLarkText(const QByteArray& head)
{
    if (head.size() < 7 || !head.startsWith("00") || (head[2] >= '0' && head[2] <= '9')) {
        return false;
    }
    const qsizetype end = head.indexOf('\n');
    const QByteArray line = head.left(end < 0 ? head.size() : end);
    return line.count(',') == 4 && !line.contains('\0');
}

} // namespace

FileKind DetectFileKind(const std::string& path)
{
    const QString name = FromNative(path);
    const QFileInfo info(name);
    if (info.isDir()) {
        return FileKind::Folder;
    }
    // Only a regular file is looked into: a FIFO or a device would keep the window waiting.
    const std::optional<std::string> start = ReadRegularFileStart(path, 256);
    const QByteArray head = start ? QByteArray::fromStdString(*start) : QByteArray();
    const QString suffix = info.suffix().toLower();
    if (head.startsWith("PK\x03\x04") || head.startsWith("\xD0\xCF\x11\xE0") || suffix == QLatin1String("xlsx") ||
        suffix == QLatin1String("xls")) {
        return FileKind::Workbook;
    }
    if (head.startsWith("Filetype: Flipper") || suffix == QLatin1String("ibtn") || suffix == QLatin1String("rfid")) {
        return FileKind::Flipper;
    }
    if (suffix == QLatin1String("viz")) {
        return FileKind::Vizit;
    }
    if (suffix == QLatin1String("txt") || suffix == QLatin1String("csv") || suffix == QLatin1String("tsv")) {
        return FileKind::TextTable;
    }
    if (!start) {
        return suffix == QLatin1String("db") ? FileKind::Database : FileKind::Unknown;
    }
    // A database is whole records; the older editor's files of 63-byte records hold 100 or 500.
    const qint64 size = info.size();
    if (size >= static_cast<qint64>(MinLoadRecords * KeyRecordSize) && size % static_cast<qint64>(KeyRecordSize) == 0) {
        return FileKind::Database;
    }
    if (size == static_cast<qint64>(100 * V103RecordSize) || size == static_cast<qint64>(500 * V103RecordSize)) {
        return FileKind::V103;
    }
    if (LooksLikeLarkText(head)) {
        return FileKind::LarkText;
    }
    return suffix == QLatin1String("db") ? FileKind::Database : FileKind::Unknown;
}

} // namespace tessaly
