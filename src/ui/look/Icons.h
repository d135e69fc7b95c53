#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>

namespace tessaly {

// The desktop theme's icon of that name, or our own drawing of it (":/icons/SIZE/NAME.png", drawn at build time);
// our drawing when the desktop names no theme but the fallback one.
QIcon ThemeIcon(const char* name);
// One of our own drawings, whatever the theme has.
QIcon OwnIcon(const char* name);

// A PNG file read as one, without asking Qt's image plugins: a file read by name alone makes Qt load
// every image plugin it has, first thing, to ask each whether it reads PNG.
QPixmap ReadPng(const QString& path);
// An icon made by `make` only when it is first shown or measured.
QIcon IconWhenShown(std::function<QIcon()> make);

} // namespace tessaly
