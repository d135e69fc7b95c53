#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <optional>

#include "keys/Language.h"
#include "keys/WorkMode.h"

class QLabel;
class QStatusBar;

namespace tessaly {

class Workspace;

// The status bar's five panels: a note (0), the used, free and total counts of the current file
// (1 to 3) and the work mode (4).
class StatusPanels : public QObject {
    Q_OBJECT

public:
    static constexpr int Count = 5;

    explicit StatusPanels(QStatusBar& bar);

    QLabel& Panel(int index) { return *Panels[static_cast<std::size_t>(index)]; }

    void ShowNote(const QString& text);
    void ClearNote();
    // The counts of the current file, or dashes without one.
    void ShowUsage(const Workspace& files, Language language);
    // The work mode as the device link words it; an empty text leaves the panel as it was.
    void ShowMode(Language language, WorkMode workMode, bool online);

private:
    // The panels take the widths of their longest texts in that language.
    void FitLanguage(Language language);

    std::array<QLabel*, Count> Panels{};
    std::optional<Language> Fitted;
};

} // namespace tessaly
