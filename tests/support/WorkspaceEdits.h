#pragma once

#include <cstdint>
#include <string_view>

#include "database/Workspace.h"
#include "keys/KeyRecord.h"

namespace tessaly::test {

// Set-up of a test: puts a record in an open slot as if the file had held it, so the slot's
// modified flag stays as it was.
inline void PutRecord(Workspace& ws, int slot, int row, const KeyRecord& record)
{
    const bool modified = ws.Slot(slot).Modified;
    ws.SetRecord(slot, row, record);
    ws.SetModified(slot, modified);
}

// Changes a record in place the same way.
template <class Change>
void ChangeRecord(Workspace& ws, int slot, int row, Change change)
{
    KeyRecord record = ws.Slot(slot).Records[static_cast<std::size_t>(row)];
    change(record);
    PutRecord(ws, slot, row, record);
}

inline void PutType(Workspace& ws, int slot, int row, std::uint8_t type)
{
    KeyRecord record = ws.Slot(slot).Records[static_cast<std::size_t>(row)];
    record.Type = type;
    PutRecord(ws, slot, row, record);
}

inline void PutComment(Workspace& ws, int slot, int row, std::string_view bytes)
{
    KeyRecord record = ws.Slot(slot).Records[static_cast<std::size_t>(row)];
    SetCommentBytes(record, bytes);
    PutRecord(ws, slot, row, record);
}

} // namespace tessaly::test
