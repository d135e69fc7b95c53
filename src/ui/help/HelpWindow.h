#pragma once

#include <QWidget>

#include <functional>

#include "keys/Language.h"

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;
class QLabel;
class QUrl;

namespace tessaly {

// The manual: its pages listed on the left, the page on the right with back and forward, and a
// search over every page of the language.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    HelpWindow(QString manual, Language language, QWidget* parent = nullptr);

    // Shows a page ("key-editor") in front; the start page for a name the manual has no page of.
    void ShowPage(const QString& page);
    void SetLanguage(Language language);
    // The page shown, by its name.
    QString CurrentPage() const;

    // Pages whose text holds `text` without regard to case, in reading order.
    QStringList PagesHolding(const QString& text) const;

private:
    void ApplyTexts();
    void FillContents();
    void SearchEdited();
    void SourceChanged(const QUrl& source);

    QString Manual;
    Language Lang;
    QString Folder;
    QListWidget* Contents;
    QTextBrowser* Page;
    QToolButton* BackButton;
    QToolButton* ForwardButton;
    QToolButton* HomeButton;
    QLineEdit* SearchEdit;
    QLabel* SearchNote;
};

// Opens the manual at the page of the window or dialog `from` (F1 there): over a dialog that holds
// the input, the manual is a window of that dialog, so that it can be read and used.
void OpenHelp(QWidget& from, const QString& manual, Language language);
// Lets F1 in any dialog of the program call `open` with the dialog's window.
void InstallHelpKey(QWidget& mainWindow, std::function<void(QWidget&)> open);

} // namespace tessaly
