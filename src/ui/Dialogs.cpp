#include "ui/Dialogs.h"

namespace tessaly {

namespace {

// A dialog shown over the main window disables it without a modal loop of its own.
void PrepareDialog(QDialog& dialog, const char* name)
{
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(QStringLiteral("Tessaly"));
}

} // namespace

TOptionForm::TOptionForm(QWidget* parent) : QDialog(parent)
{
    PrepareDialog(*this, "OptionForm");
}

TProcForm::TProcForm(QWidget* parent) : QDialog(parent)
{
    PrepareDialog(*this, "ProcForm");
}

TForm4::TForm4(QWidget* parent) : QDialog(parent)
{
    PrepareDialog(*this, "Form4");
}

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent)
{
    PrepareDialog(*this, "AboutForm");
}

TEditForm::TEditForm(QWidget* parent) : QDialog(parent)
{
    PrepareDialog(*this, "EditForm");
}

} // namespace tessaly
