#pragma once

#include <QString>

#include <functional>

#include "keys/Language.h"

namespace tessaly {

// A status bar text that can be worded again in another language.
using StatusLine = std::function<QString(Language)>;

} // namespace tessaly
