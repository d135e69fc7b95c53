#include "ui/exchange/Drops.h"

#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "ui/files/FileKinds.h"
#include "ui/files/OpenFiles.h"
#include "ui/seams/NativePaths.h"

namespace tessaly {

namespace {

std::vector<std::string> LocalPaths(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) {
            paths.push_back(ToNative(url.toLocalFile()));
        }
    }
    return paths;
}

} // namespace

FileDrops::FileDrops(QMainWindow& window, OpenFiles& files) : QObject(&window), Files(files)
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (LocalPaths(drag->mimeData()).empty()) {
            drag->ignore();
        } else {
            drag->acceptProposedAction();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<std::string> paths = LocalPaths(drop->mimeData());
        if (paths.empty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // The files open after the drop has ended, so that the dragging program is not kept waiting
        // on a message box.
        QTimer::singleShot(0, this, [this, paths = std::move(paths)] { OpenDropped(paths); });
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

void FileDrops::OpenDropped(const std::vector<std::string>& paths)
{
    std::vector<std::string> keyFiles;
    std::vector<std::pair<FileKind, std::string>> others;
    for (const std::string& path : paths) {
        const FileKind kind = DetectFileKind(path);
        if (kind == FileKind::Flipper || kind == FileKind::Folder) {
            keyFiles.push_back(path);
        } else {
            others.emplace_back(kind, path);
        }
    }
    for (const auto& [kind, path] : others) {
        Files.ImportPath(kind, path);
    }
    if (!keyFiles.empty()) {
        Files.ImportFlipperPaths(keyFiles);
    }
}

} // namespace tessaly
