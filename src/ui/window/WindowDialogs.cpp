#include "ui/window/WindowDialogs.h"

#include "ui/keyeditor/KeyEditorDialog.h"
#include "ui/options/OptionsDialog.h"
#include "ui/search/SearchDialog.h"

namespace tessaly {

WindowDialogs::WindowDialogs(WindowDialogsContext context, QWidget& window)
    : QObject(&window), Ctx(std::move(context)), Window(window)
{
}

OptionsDialog& WindowDialogs::Options()
{
    if (MadeOptions == nullptr) {
        MadeOptions = new OptionsDialog(Ctx.Forms, Ctx.Config, Ctx.Skins, Ctx.Link, Ctx.Desktop, &Window);
        connect(MadeOptions, &OptionsDialog::RefreshNeeded, this, &WindowDialogs::RefreshNeeded);
        connect(MadeOptions, &OptionsDialog::Confirmed, this, &WindowDialogs::OptionsConfirmed);
    }
    return *MadeOptions;
}

SearchDialog& WindowDialogs::Search()
{
    if (MadeSearch == nullptr) {
        MadeSearch = new SearchDialog(Ctx.Forms, Ctx.Messages, Ctx.SearchFound, &Window);
        connect(MadeSearch, &SearchDialog::RefreshNeeded, this, &WindowDialogs::RefreshNeeded);
    }
    return *MadeSearch;
}

AboutDialog& WindowDialogs::About()
{
    if (MadeAbout == nullptr) {
        MadeAbout = new AboutDialog({Ctx.Forms.InterfaceLanguage, Ctx.OpenUrl}, &Window);
    }
    return *MadeAbout;
}

KeyEditorDialog& WindowDialogs::KeyEditor()
{
    if (MadeKeyEditor == nullptr) {
        MadeKeyEditor = new KeyEditorDialog(Ctx.Forms, Ctx.Config, &Window);
        connect(MadeKeyEditor, &KeyEditorDialog::RefreshNeeded, this, &WindowDialogs::RefreshNeeded);
    }
    return *MadeKeyEditor;
}

} // namespace tessaly
