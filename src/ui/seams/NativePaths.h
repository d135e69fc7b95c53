#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <string>

namespace tessaly {

// Paths cross between Qt's texts and the file layer's bytes in the file system's own encoding.
inline std::string ToNative(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

inline QString FromNative(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The folder that holds a file, as the file layer names it.
inline std::string FolderOf(const QString& path)
{
    return ToNative(QFileInfo(path).absolutePath());
}

} // namespace tessaly
