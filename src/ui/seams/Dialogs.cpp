#include "ui/seams/Dialogs.h"

namespace tessaly {

void PrepareDialog(QDialog& dialog, const char* name)
{
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(QStringLiteral("Tessaly"));
}

void ShowOverParent(QDialog& dialog)
{
    dialog.show();
    // Centred once shown, when the frame's size is known.
    if (const QWidget* main = dialog.parentWidget()) {
        const QRect outer = main->frameGeometry();
        const QSize own = dialog.frameGeometry().size();
        dialog.move(outer.left() + outer.width() / 2 - own.width() / 2,
                    outer.top() + outer.height() / 2 - own.height() / 2);
    }
    dialog.raise();
    dialog.activateWindow();
}

} // namespace tessaly
