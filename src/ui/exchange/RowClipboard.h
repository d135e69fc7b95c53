#pragma once

#include <QObject>
#include <QString>

#include "keys/Language.h"
#include "ui/look/StatusLine.h"

namespace tessaly {

class Workspace;

// The desktop's side of the record clipboard: Copy and Cut put their rows on the desktop's clipboard
// as the text export writes them, so they paste into a spreadsheet or a mail; Paste takes the
// desktop's text as rows, read as the text import reads a file, when it came after the editor's own
// rows. Whether it did is told by the clipboard's change notices: every change that is not ours
// makes the desktop's text newer, and our own text found there again is still ours.
class RowClipboard : public QObject {
    Q_OBJECT

public:
    // Whether the desktop's clipboard holds text is only known from the first change notice, or
    // from LookAtDesktop(): asking the desktop may wait on another program (and makes Qt load every
    // image plugin), so the window asks once it is on screen.
    RowClipboard(Workspace& workspace, QObject* parent);
    void LookAtDesktop();

    // After Copy or Cut of rows from `first` on: the record clipboard's rows as text.
    void PutRows(int first, Language language);
    // The record clipboard holds rows, or the desktop's clipboard newer text.
    bool CanPaste() const;
    // Before Paste: when the desktop's text is newer than the record clipboard, its rows replace
    // the clipboard's. False, with the reason in `refusal`, when that text holds no rows that read.
    bool TakeNewerText(StatusLine& refusal);
    // The record clipboard's rows were read from text (another program's, or ours read back), not
    // copied from a tab.
    bool RowsFromText() const { return FromText; }

signals:
    // The desktop's clipboard changed: Paste may now have something, or nothing.
    void Changed();

private:
    void ClipboardChanged();

    Workspace& Ws;
    QString PutText; // what we last put on the desktop's clipboard, or took from it
    bool Putting = false;
    bool DesktopNewer = true;
    bool DesktopText = false;
    bool FromText = false;
};

} // namespace tessaly
