#pragma once

#include <QIcon>

namespace tessaly {

// The desktop theme's icon of that name, or our own drawing of it (":/icons/SIZE/NAME.png", drawn at build time).
QIcon ThemeIcon(const char* name);
// One of our own drawings, whatever the theme has.
QIcon OwnIcon(const char* name);

} // namespace tessaly
