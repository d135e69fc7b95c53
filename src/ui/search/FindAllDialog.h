#pragma once

#include <QDialog>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "keys/KeyRecord.h"
#include "keys/Language.h"
#include "ui/seams/Dialogs.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace tessaly {

class FileDialogBackend;
class FolderSearchRun;

// The search over every open file, with the rules of the one over the current file; the hits are
// listed by file and row. Choosing a hit (Enter, double-click) announces it and closes. The same list
// shows the keys stored more than once, in the current file or in all of them, and the hits of a
// search of the database files in a folder, as they are found.
class FindAllDialog : public QDialog {
    Q_OBJECT

public:
    enum Column { FileColumn, RowColumn, TypeColumn, CodeColumn, CommentColumn, ColumnCount };
    // What the list holds.
    enum class ListKind { OpenFiles, Duplicates, FolderText, FolderKey };

    // `folderDialogs` shows the folder chooser of the folder search.
    FindAllDialog(DialogContext context, QWidget* parent = nullptr, FileDialogBackend* folderDialogs = nullptr);
    ~FindAllDialog() override;

    void ShowFindAll();
    void RunSearch();
    void ChooseHit(int listRow);
    // The keys stored more than once instead of a search, each key's rows one after another.
    void ShowDuplicates();
    void ListDuplicates();
    // The search of a folder's files for a text; `folder` is taken when no folder was searched yet.
    void ShowFindInFolder(const QString& folder);
    // The search of `folder` for a key, started at once.
    void ShowKeyInFolder(const QString& folder, std::uint8_t type, const std::array<std::uint8_t, CodeAreaSize>& code);
    void RunFolderSearch();
    void ChooseFolder();
    void CancelFolderSearch();
    ListKind Kind() const { return Listing; }
    bool FolderSearchRunning() const;

    QLineEdit& TextEdit() { return *EnterEdit; }
    QCheckBox& CaseBox() { return *CaseCheckBox; }
    QCheckBox& CommentsBox() { return *TextCheckBox; }
    QCheckBox& CodesBox() { return *CodeCheckBox; }
    QTreeWidget& Hits() { return *HitList; }
    QLabel& CountLine() { return *CountLabel; }
    QRadioButton& CurrentFileButton() { return *InCurrentFile; }
    QRadioButton& AllFilesButton() { return *InAllFiles; }
    QLineEdit& FolderEdit() { return *FolderPathEdit; }
    QPushButton& BrowseButton() { return *FolderBrowseButton; }
    QPushButton& SearchStartButton() { return *SearchButton; }
    QPushButton& CancelButton() { return *CancelSearchButton; }
    QProgressBar& SearchProgress() { return *BusyBar; }
    QLabel& KeyLine() { return *KeyText; }
    QLabel& SkippedLine() { return *SkippedLabel; }

    void reject() override;

signals:
    // The hit in file `slot`, record `record` was chosen.
    void HitChosen(int slot, int record);
    // The hit of the folder search in the file `path`, record `record` was chosen.
    void FileHitChosen(const std::string& path, int record);

private:
    void SetCaptions();
    void MakeDuplicateScope();
    void ShowControlsFor(ListKind kind);
    void MakeFolderControls();
    void TakeFolderProgress();
    void ShowFolderCount();

    DialogContext Ctx;
    QLabel* TextLabel;
    QLineEdit* EnterEdit;
    QPushButton* SearchButton;
    QCheckBox* CaseCheckBox;
    QCheckBox* TextCheckBox;
    QCheckBox* CodeCheckBox;
    QTreeWidget* HitList;
    QLabel* CountLabel;
    QPushButton* CloseButton;
    QWidget* DuplicateScope = nullptr;
    QRadioButton* InCurrentFile = nullptr;
    QRadioButton* InAllFiles = nullptr;

    ListKind Listing = ListKind::OpenFiles;
    FileDialogBackend* FolderDialogs;
    QLabel* FolderLabel = nullptr;
    QLineEdit* FolderPathEdit = nullptr;
    QPushButton* FolderBrowseButton = nullptr;
    QLabel* KeyText = nullptr;
    QWidget* ProgressRow = nullptr;
    QProgressBar* BusyBar = nullptr;
    QPushButton* CancelSearchButton = nullptr;
    QLabel* SkippedLabel = nullptr;
    FolderSearchRun* Run = nullptr;
    // The key of ListKind::FolderKey.
    std::uint8_t SoughtType = 0;
    std::array<std::uint8_t, CodeAreaSize> SoughtCode{};
    // The folder searched, as the file layer names it; hits are shown by their path under it.
    std::string SearchedFolder;
    std::size_t FilesSearched = 0;
    std::size_t FilesSkipped = 0;
    bool FolderUnreadable = false;
    bool SearchFinished = true;
    bool SearchCancelled = false;
    bool SearchFull = false;
};

} // namespace tessaly
