#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace tessaly {

// What an open dialog picks: one file, several files or the folder shown (the key file imports),
// or a folder alone (the key file export).
enum class FileDialogPick { File, FilesOrFolder, Folder };

// What a shared open or save dialog is asked to show.
struct FileDialogRequest {
    bool Save = false;
    QString Filter;           // "Name|pattern" as the program states it
    QString DefaultExtension; // with its dot, added when the chosen name has none (and, opening, does not exist)
    QString InitialDir;
    QString FileName;
    bool OverwritePrompt = false;
    FileDialogPick Pick = FileDialogPick::File;
    QString FolderButton; // FilesOrFolder: the caption of the button that takes the folder shown
};

// Shows the dialog; tests install one that hands out scripted paths.
class FileDialogBackend {
public:
    virtual ~FileDialogBackend() = default;
    virtual std::optional<QString> Run(const FileDialogRequest& request) = 0;
    // The paths chosen where the request lets the user pick several files or a folder.
    virtual std::optional<QStringList> RunMany(const FileDialogRequest& request);
};

class QtFileDialogBackend : public FileDialogBackend {
public:
    explicit QtFileDialogBackend(QWidget* parent = nullptr) : Parent(parent) {}
    void SetParent(QWidget* parent) { Parent = parent; }
    std::optional<QString> Run(const FileDialogRequest& request) override;
    std::optional<QStringList> RunMany(const FileDialogRequest& request) override;

private:
    QWidget* Parent;
};

// One of the two shared dialogs: it keeps its options between uses.
class FileDialog {
public:
    FileDialog(FileDialogBackend& backend, bool save) : Backend(&backend) { Options.Save = save; }
    void SetBackend(FileDialogBackend& backend) { Backend = &backend; }

    FileDialogRequest Options;
    // True when the user chose a file; its path is then in Options.FileName.
    bool Execute();
    // Several files or a folder (Options.Pick); true when the user chose any, listed in FileNames.
    bool ExecuteMany();
    QStringList FileNames;

private:
    FileDialogBackend* Backend;
};

// "Name|pattern" to the form of the Qt dialogs, "Name (pattern)".
QString QtFilterText(const QString& filter);

} // namespace tessaly
