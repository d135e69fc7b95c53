#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "database/Recovery.h"
#include "keys/Language.h"

class QTimer;

namespace tessaly {

class EditHistory;
class FileErrorReporter;
class Prompts;
class Workspace;

// The recovery files: the rows of every modified tab kept on disk shortly after each change, and the
// questions about the files left by editors that are no longer running.
class RecoveryFiles : public QObject {
    Q_OBJECT

public:
    RecoveryFiles(Workspace& workspace, EditHistory& history, std::function<Language()> language, QObject* parent);

    // Keeps recovery files in `folder` from now on; false when it cannot (the editor runs without).
    bool StartRecovery(const std::string& folder);
    RecoverySession* Session() { return Running.get(); }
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

private:
    Workspace& Ws;
    EditHistory& Steps;
    std::function<Language()> Lang;
    std::unique_ptr<RecoverySession> Running;
    QTimer* RecoveryTimer = nullptr;
    // The change count each tab's recovery file was written at, by the tab's id.
    std::map<std::uint64_t, std::uint64_t> Written;
};

// "Restore the unsaved changes of FILE from TIME?"
QString RecoveryQuestion(const RecoveryContents& contents, Language language);
// Why a left recovery file cannot be offered, and the question whether to keep it.
QString UnreadableRecoveryText(const std::string& path, RecoveryError error, Language language);

} // namespace tessaly
