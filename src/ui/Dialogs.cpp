#include "ui/Dialogs.h"

namespace tessaly {

void PrepareDialog(QDialog& dialog, const char* name)
{
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(QStringLiteral("Tessaly"));
}

void CentreOverParent(QDialog& dialog)
{
    const QWidget* main = dialog.parentWidget();
    if (main == nullptr) {
        return;
    }
    const QRect outer = main->frameGeometry();
    const QSize own = dialog.frameGeometry().size();
    dialog.move(outer.left() + outer.width() / 2 - own.width() / 2,
                outer.top() + outer.height() / 2 - own.height() / 2);
}

} // namespace tessaly
