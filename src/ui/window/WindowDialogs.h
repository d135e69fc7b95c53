#pragma once

#include <QObject>

#include <functional>

#include "ui/about/AboutDialog.h"
#include "ui/seams/Dialogs.h"

class QWidget;

namespace tessaly {

class DeviceLink;
class Prompts;
class Settings;
class SkinEngine;
class KeyEditorDialog;
class SearchDialog;
class OptionsDialog;

struct WindowDialogsContext {
    DialogContext Forms;
    Settings& Config;
    SkinEngine& Skins;
    DeviceLink& Link;
    Prompts& Messages;
    // The language the desktop speaks, which the automatic choice takes.
    Language Desktop;
    // Set by the search when it found something: Find Next is allowed then.
    bool& SearchFound;
    UrlOpener OpenUrl;
};

// The options, the search, the About box and the key editor of the main window, each made when it
// is first asked for (the options list every font, and none of them is needed for the first paint)
// and kept.
class WindowDialogs : public QObject {
    Q_OBJECT

public:
    WindowDialogs(WindowDialogsContext context, QWidget& window);

    OptionsDialog& Options();
    SearchDialog& Search();
    AboutDialog& About();
    KeyEditorDialog& KeyEditor();
    // Null until first asked for.
    OptionsDialog* OptionsIfMade() const { return MadeOptions; }

signals:
    // A dialog changed the open files or the settings they are shown with.
    void RefreshNeeded();
    void OptionsConfirmed(bool languageChanged);

private:
    WindowDialogsContext Ctx;
    QWidget& Window;
    OptionsDialog* MadeOptions = nullptr;
    SearchDialog* MadeSearch = nullptr;
    AboutDialog* MadeAbout = nullptr;
    KeyEditorDialog* MadeKeyEditor = nullptr;
};

} // namespace tessaly
