#include "ui/seams/FileDialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

namespace tessaly {

QString QtFilterText(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        const QString pattern = parts[i + 1];
        if (!name.contains(pattern)) {
            name += QStringLiteral(" (") + pattern + QLatin1Char(')');
        }
        filters << name;
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<QStringList> FileDialogBackend::RunMany(const FileDialogRequest& request)
{
    std::optional<QString> one = Run(request);
    if (!one) {
        return std::nullopt;
    }
    return QStringList{*one};
}

std::optional<QString> QtFileDialogBackend::Run(const FileDialogRequest& request)
{
    std::optional<QStringList> chosen = RunMany(request);
    if (!chosen || chosen->isEmpty()) {
        return std::nullopt;
    }
    return chosen->constFirst();
}

std::optional<QStringList> QtFileDialogBackend::RunMany(const FileDialogRequest& request)
{
    QFileDialog dialog(Parent);
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // An open dialog takes any typed name: Execute decides whether the default extension belongs to it.
    dialog.setFileMode(QFileDialog::AnyFile);
    QString folderChosen;
    if (request.Pick == FileDialogPick::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else if (request.Pick == FileDialogPick::FilesOrFolder) {
        // Qt's own dialog, which alone can carry a button of ours: it takes the folder being shown,
        // or the folder selected in it.
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
            QPushButton* folder = buttons->addButton(request.FolderButton, QDialogButtonBox::ActionRole);
            QObject::connect(folder, &QPushButton::clicked, &dialog, [&dialog, &folderChosen] {
                folderChosen = dialog.directory().absolutePath();
                const QStringList selected = dialog.selectedFiles();
                if (selected.size() == 1 && QFileInfo(selected.constFirst()).isDir()) {
                    folderChosen = selected.constFirst();
                }
                dialog.reject(); // accept() would open the folder instead
            });
        }
    }
    if (request.Pick != FileDialogPick::Folder) {
        dialog.setNameFilter(QtFilterText(request.Filter));
    }
    if (request.Save && !request.DefaultExtension.isEmpty()) {
        dialog.setDefaultSuffix(request.DefaultExtension.mid(request.DefaultExtension.startsWith('.') ? 1 : 0));
    }
    if (!request.InitialDir.isEmpty()) {
        dialog.setDirectory(request.InitialDir);
    }
    if (!request.FileName.isEmpty()) {
        dialog.selectFile(request.FileName);
    }
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);
    dialog.setOption(QFileDialog::ReadOnly, false);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (!folderChosen.isEmpty()) {
        return QStringList{folderChosen};
    }
    if (!accepted) {
        return std::nullopt;
    }
    if (dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles();
}

bool FileDialog::Execute()
{
    std::optional<QString> chosen = Backend->Run(Options);
    if (!chosen || chosen->isEmpty()) {
        return false;
    }
    QString path = *chosen;
    // A file that exists is opened as it was typed; a name that exists only with the extension gets it.
    const bool existingOpen = !Options.Save && QFileInfo(path).isFile();
    if (!existingOpen && !Options.DefaultExtension.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
        path += Options.DefaultExtension;
    }
    Options.FileName = path;
    return true;
}

bool FileDialog::ExecuteMany()
{
    FileNames.clear();
    std::optional<QStringList> chosen = Backend->RunMany(Options);
    if (!chosen) {
        return false;
    }
    for (const QString& path : *chosen) {
        if (!path.isEmpty()) {
            FileNames << path;
        }
    }
    return !FileNames.isEmpty();
}

} // namespace tessaly
