#include "database/DuplicateKeys.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "database/Workspace.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"

namespace tessaly {

std::vector<std::vector<RecordPlace>> FindDuplicateKeys(const Workspace& workspace, bool allFiles)
{
    std::vector<std::vector<RecordPlace>> groups;
    const int current = workspace.CurrentSlot();
    if (workspace.Current() == nullptr) {
        return groups;
    }
    const int first = allFiles ? 0 : current;
    const int last = allFiles ? workspace.OpenCount() - 1 : current;
    const int records = std::clamp(workspace.Capacity(), 0, MaxRecords);
    // Codes are compared as shown: bytes a type does not use play no part.
    std::map<std::pair<std::uint8_t, std::string>, std::size_t> seen;
    for (int slot = first; slot <= last; ++slot) {
        const FileSlot& file = workspace.Slot(slot);
        for (int i = 0; i < records; ++i) {
            const KeyRecord& record = file.Records[static_cast<std::size_t>(i)];
            if (!IsUsedType(record.Type)) {
                continue;
            }
            auto [at, added] = seen.try_emplace({record.Type, KeyCodeText(record.Type, record.Code)}, groups.size());
            if (added) {
                groups.emplace_back();
            }
            groups[at->second].push_back({slot, i});
        }
    }
    std::erase_if(groups, [](const std::vector<RecordPlace>& group) { return group.size() < 2; });
    return groups;
}

} // namespace tessaly
