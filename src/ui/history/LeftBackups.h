#pragma once

#include <vector>

#include "database/AtomicFile.h"
#include "keys/Language.h"
#include "ui/seams/Prompts.h"

namespace tessaly {

// Names every backup that a save cut short left behind, with the file it belongs to, and says
// whether that file got its old bytes back. The backups stay until the user removes them or a
// later save of their file finds the file whole.
void NameLeftBackups(Prompts& messages, const std::vector<LeftBackup>& left, Language language);

} // namespace tessaly
