#pragma once

#include <QDialog>

namespace tessaly {

// A dialog shown over the main window disables it without a modal loop of its own.
void PrepareDialog(QDialog& dialog, const char* name);
// Centres a shown dialog over its parent window, frames included.
void CentreOverParent(QDialog& dialog);

} // namespace tessaly
