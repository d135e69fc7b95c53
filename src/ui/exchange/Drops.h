#pragma once

#include <QObject>

#include <string>
#include <vector>

class QMainWindow;

namespace tessaly {

class OpenFiles;

// Files dropped on the main window: a database opens as Open opens it, a file one of the imports
// reads goes through that import, key files and folders of them together into one tab. Only files
// of this computer are taken.
class FileDrops : public QObject {
public:
    FileDrops(QMainWindow& window, OpenFiles& files);

    // What a drop of these paths does, in their order.
    void OpenDropped(const std::vector<std::string>& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OpenFiles& Files;
};

} // namespace tessaly
