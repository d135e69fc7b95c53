#include "ui/window/WindowDialogs.h"

#include "ui/keyeditor/KeyEditorDialog.h"
#include "ui/options/OptionsDialog.h"
#include "ui/search/SearchDialog.h"

namespace tessaly {

WindowDialogs::WindowDialogs(WindowDialogsContext context, QWidget& window)
    : QObject(&window), Ctx(std::move(context)), Window(window)
{
}

TOptionForm& WindowDialogs::Options()
{
    if (OptionForm == nullptr) {
        OptionForm = new TOptionForm(Ctx.Forms, Ctx.Config, Ctx.Skins, Ctx.Link, Ctx.SystemIsRussian, &Window);
        connect(OptionForm, &TOptionForm::RefreshNeeded, this, &WindowDialogs::RefreshNeeded);
        connect(OptionForm, &TOptionForm::Confirmed, this, &WindowDialogs::OptionsConfirmed);
    }
    return *OptionForm;
}

TForm4& WindowDialogs::Search()
{
    if (Form4 == nullptr) {
        Form4 = new TForm4(Ctx.Forms, Ctx.Messages, Ctx.SearchFound, &Window);
        connect(Form4, &TForm4::RefreshNeeded, this, &WindowDialogs::RefreshNeeded);
    }
    return *Form4;
}

TAboutForm& WindowDialogs::About()
{
    if (AboutForm == nullptr) {
        AboutForm = new TAboutForm({Ctx.Forms.InterfaceLanguage, Ctx.OpenUrl}, &Window);
    }
    return *AboutForm;
}

TEditForm& WindowDialogs::KeyEditor()
{
    if (EditForm == nullptr) {
        EditForm = new TEditForm(Ctx.Forms, Ctx.Config, &Window);
        connect(EditForm, &TEditForm::RefreshNeeded, this, &WindowDialogs::RefreshNeeded);
    }
    return *EditForm;
}

} // namespace tessaly
