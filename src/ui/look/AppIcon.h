#pragma once

#include <QIcon>

class QWidget;

namespace tessaly {

// The name of the desktop entry (without ".desktop"); docks group the program's windows under it.
inline constexpr const char* DesktopFileName = "org.tessaly.Tessaly";

// The program's icon, every size of it.
QIcon AppIcon();

// Gives every window and dialog the program's icon and ties the windows to the desktop entry.
// Window titles stay as they are.
void SetUpDesktopIdentity();

// The same in two steps for the start: the desktop entry now, as the window system reads it when the
// window is made, and the icon once the window has been painted. Handing the icon to the window
// system reads every size of it, which would otherwise hold up the first paint.
void SetUpDesktopEntry();
void SetUpWindowIconAfterFirstPaint(QWidget& window);

} // namespace tessaly
