#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "database/EditHistory.h"
#include "database/Recovery.h"
#include "keys/Language.h"
#include "ui/look/StatusLine.h"

class QAction;
class QTimer;

namespace tessaly {

class FileErrorReporter;
class KeyGrid;
class Prompts;
class Workspace;

// The window's side of the edit history and the recovery files: Undo and Redo of the current tab,
// their menu texts, and the rows of every modified tab kept on disk shortly after each change.
//
// The history itself lives in the core and records every write the workspace announces, so no
// command of the window can change rows without a step; the window only names the steps.
class EditSteps : public QObject {
    Q_OBJECT

public:
    EditSteps(Workspace& workspace, KeyGrid& grid, std::function<Language()> language, QObject* parent);
    ~EditSteps() override;

    EditHistory& History() { return Steps; }

    // Undo or Redo of the current tab; the step's rows are selected afterwards.
    void Undo();
    void Redo();
    // "Undo Clear", "Redo Clear", enabled as the current tab allows.
    void ShowStates(QAction& undo, QAction& redo) const;

    // Keeps recovery files in `folder` from now on; false when it cannot (the editor runs without).
    bool StartRecovery(const std::string& folder);
    RecoverySession* Recovery() { return Session.get(); }
    // How long after a change its recovery file is written, at most.
    static constexpr int RecoveryCheckMs = 1000;
    // Writes what is due now: the rows of modified tabs that changed since their last file, and
    // removes the files of tabs saved, undone back to clean or closed.
    void SyncRecovery();
    // At a normal exit: no recovery file is left.
    void EndRecovery();
    // One question per file left by an editor that is no longer running. `restored` is told of
    // each restored slot, so that the window shows its tab.
    void OfferLeftRecovery(Prompts& messages, FileErrorReporter& reporter, const std::function<void()>& restored);

signals:
    // Rows of the current tab changed through Undo or Redo: counts, dot and command states follow.
    void Changed();

private:
    void Replay(bool undo);

    Workspace& Ws;
    KeyGrid& Grid;
    std::function<Language()> Lang;
    EditHistory Steps;
    std::unique_ptr<RecoverySession> Session;
    QTimer* RecoveryTimer = nullptr;
    // The change count each tab's recovery file was written at, by the tab's id.
    std::map<std::uint64_t, std::uint64_t> Written;
};

// "Key read into row 007. Ctrl+Z restores the previous row."
QString KeyStoredText(int row, Language language);
// "Row 007: " and the device's words on the write of a blank.
QString BlankWrittenText(int row, int result, Language language);
// "Restore the unsaved changes of FILE from TIME?"
QString RecoveryQuestion(const RecoveryContents& contents, Language language);
// Why a left recovery file cannot be offered, and the question whether to keep it.
QString UnreadableRecoveryText(const std::string& path, RecoveryError error, Language language);

} // namespace tessaly
