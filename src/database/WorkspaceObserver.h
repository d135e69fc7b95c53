#pragma once

namespace tessaly {

// Told of every change of a Workspace's contents, so that views repaint what changed and a change
// log can keep what was there before. Rows are 0-based record indices of a slot and may reach past
// the capacity (hidden rows are written too); ranges are inclusive.
//
// A write of rows comes as a pair: AboutToChangeRows() while the rows still hold what they held,
// RowsChanged() once they hold the new records. A writer that refuses (no such slot, rows outside
// the capacity, an empty clipboard) announces nothing. Slot changes come after the fact; a slot's
// rows are whole then, so a recorder that needs a closed file's records reads them in
// AboutToRemoveSlot().
class WorkspaceObserver {
public:
    virtual ~WorkspaceObserver() = default;

    virtual void AboutToChangeRows(int /*slot*/, int /*first*/, int /*last*/) {}
    virtual void RowsChanged(int /*slot*/, int /*first*/, int /*last*/) {}
    // A new slot at `slot` (always the last one), made current right after.
    virtual void SlotAdded(int /*slot*/) {}
    virtual void AboutToRemoveSlot(int /*slot*/) {}
    // The slots after `slot` moved down by one.
    virtual void SlotRemoved(int /*slot*/) {}
    // -1 when no file is open.
    virtual void CurrentSlotChanged(int /*slot*/) {}
    // The work mode was applied; `capacity` is the number of records in use now.
    virtual void ModeApplied(int /*mode*/, int /*capacity*/) {}
    // Every file was replaced at once (a fresh start): nothing before it can be taken back.
    virtual void WorkspaceReplaced() {}
    // The workspace is being destroyed; it must not be used or left afterwards.
    virtual void WorkspaceGone() {}
};

} // namespace tessaly
