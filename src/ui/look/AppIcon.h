#pragma once

#include <QIcon>

namespace tessaly {

// The name of the desktop entry (without ".desktop"); docks group the program's windows under it.
inline constexpr const char* DesktopFileName = "org.tessaly.Tessaly";

// The program's icon, every size of it.
QIcon AppIcon();

// Gives every window and dialog the program's icon and ties the windows to the desktop entry.
// Window titles stay as they are.
void SetUpDesktopIdentity();

} // namespace tessaly
