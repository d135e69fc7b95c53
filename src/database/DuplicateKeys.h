#pragma once

#include <vector>

namespace tessaly {

class Workspace;

// Where a record lives: an open file and a record of it.
struct RecordPlace {
    int Slot = 0;
    int Record = 0;

    bool operator==(const RecordPlace&) const = default;
};

// The keys stored more than once (the same type and the same code as the grid shows it), in the
// current file or in every open file: one group per key, its places in file and record order, the
// groups in the order their first places come. Empty records hold no key.
std::vector<std::vector<RecordPlace>> FindDuplicateKeys(const Workspace& workspace, bool allFiles);

} // namespace tessaly
