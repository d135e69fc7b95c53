#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>

namespace tessaly {

// The desktop theme's icon of that name, or our own drawing of it (drawn at build time);
// our drawing when the desktop names no theme but the fallback one.
QIcon ThemeIcon(const char* name);
// One of our own drawings, whatever the theme has (":/icons/SIZE/NAME.pixels").
QIcon OwnIcon(const char* name);

// A drawing kept as its pixels (tools/drawings makes them at build time from the PNG): nothing to
// decode, and no image plugin asked (an image file read by name makes Qt load every one it has).
// A null pixmap for anything else.
QPixmap ReadPixels(const QString& path);
// An icon made by `make` only when it is first shown or measured.
QIcon IconWhenShown(std::function<QIcon()> make);

} // namespace tessaly
