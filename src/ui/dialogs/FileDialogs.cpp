#include "ui/dialogs/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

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

std::optional<QString> QtFileDialogBackend::Run(const FileDialogRequest& request)
{
    QFileDialog dialog(Parent);
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // An open dialog takes any typed name: Execute decides whether the default extension belongs to it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QtFilterText(request.Filter));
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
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

} // namespace tessaly
