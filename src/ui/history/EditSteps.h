#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "database/EditHistory.h"
#include "keys/Language.h"
#include "ui/look/StatusLine.h"

class QAction;

namespace tessaly {

class KeyGrid;
class Workspace;

// The window's side of the edit history: Undo and Redo of the current tab and their menu texts.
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

signals:
    // Rows of the current tab changed through Undo or Redo: counts, dot and command states follow.
    void Changed();

private:
    void Replay(bool undo);

    Workspace& Ws;
    KeyGrid& Grid;
    std::function<Language()> Lang;
    EditHistory Steps;
};

// "Key read into row 007. Ctrl+Z restores the previous row."
QString KeyStoredText(int row, Language language);
// "Row 007: " and the device's words on the write of a blank.
QString BlankWrittenText(int row, int result, Language language);

} // namespace tessaly
