#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <deque>
#include <optional>

#include "keys/Language.h"
#include "keys/WorkMode.h"
#include "ui/look/StatusLine.h"

class QLabel;
class QStatusBar;

namespace tessaly {

class Workspace;

// A message of panel 0 as it was shown.
struct StatusMessage {
    QDateTime When;
    QString Text;
};

// The status bar's five panels: the message of the last command (0), the used, free and total counts
// of the current file (1 to 3) and the work mode (4). Panel 0 shows its message whole: it takes the
// room the other panels leave, then wraps into more rows, and only a path in a message that would
// need more than MessageRowsMax rows is shortened, in its middle.
class StatusPanels : public QObject {
    Q_OBJECT

public:
    static constexpr int Count = 5;
    // The messages the Messages list keeps, the oldest going first.
    static constexpr std::size_t MessagesKept = 200;
    static constexpr int MessageRowsMax = 3;

    explicit StatusPanels(QStatusBar& bar);

    QLabel& Panel(int index) { return *Panels[static_cast<std::size_t>(index)]; }

    // Panel 0 shows `line` in `language`; kept for the Messages list unless `passing` (a retry count
    // that its command's outcome replaces).
    void ShowMessage(StatusLine line, Language language, bool passing = false);
    void ClearMessage();
    // The current message worded again in another language; the list keeps it as it was shown.
    void ShowMessageIn(Language language);
    bool HasMessage() const { return static_cast<bool>(Current); }
    const std::deque<StatusMessage>& Messages() const { return Kept; }
    // The rows panel 0 draws its message in at its present width.
    QStringList MessageRows() const;
    // The counts of the current file, or dashes without one.
    void ShowUsage(const Workspace& files, Language language);
    // The work mode as the device link words it; an empty text leaves the panel as it was.
    void ShowMode(Language language, WorkMode workMode, bool online);

signals:
    void MessageKept();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The panels take the widths of their longest texts in that language.
    void FitLanguage(Language language);
    void PutMessage(const QString& text);

    std::array<QLabel*, Count> Panels{};
    std::optional<Language> Fitted;
    StatusLine Current;
    // The newest kept message is the one on show.
    bool KeptShown = false;
    std::deque<StatusMessage> Kept;
};

} // namespace tessaly
