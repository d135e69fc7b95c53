#pragma once

#include <string>

#include "keys/Language.h"
#include "ui/Prompts.h"

namespace tessaly {

// Names every backup that a save cut short left in `folder`, with the file it belongs to, so the
// user can check that file and take the old bytes back. The backups stay until the user removes
// them or a later save of their file finds the file whole.
void NameLeftBackups(Prompts& messages, const std::string& folder, Language language);

} // namespace tessaly
