#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

#include "database/Workspace.h"
#include "database/WorkspaceObserver.h"
#include "keys/KeyRecord.h"
#include "keys/Language.h"

namespace tessaly {

// Windows-1251 has no character for byte 0x98, which reads as U+FFFD. A comment that already holds
// it keeps it (written back as 0x98), but it cannot be typed or pasted anew.
inline constexpr char16_t UnstorableByteCharacter = 0xFFFD;
inline constexpr std::uint8_t UnstorableByte = 0x98;

// A record's comment as the grid shows it.
QString CommentText(const KeyRecord& record);
// The comment bytes of a text; nothing when a character has no byte in the code page.
std::optional<std::string> CommentToBytes(const QString& text);

// The records of the current slot as four columns: row number, type, code, comment. It reads the
// workspace each time it is asked and keeps no copy, and follows the workspace's announcements: a
// write of rows repaints those rows, another file or capacity repaints all of them (a reset when the
// row count changes). Refresh() is left for a workspace changed before the model existed.
class KeyGridModel : public QAbstractTableModel, private WorkspaceObserver {
public:
    enum Column { NumberColumn = 0, TypeColumn, CodeColumn, CommentColumn, ColumnCount };

    KeyGridModel(Workspace& workspace, QObject* parent = nullptr);
    ~KeyGridModel() override;

    // True while setData() stores an edited comment, so that its own write is not taken for a
    // command that changed the record under the editor.
    bool CommittingComment() const { return Committing; }

    void SetLanguage(Language language);
    void Refresh();

    // Replaces a record of the current slot (a key editor, a key read from the device).
    bool SetRecord(int row, const KeyRecord& record);

    // An in-place comment edit of `row` began: until EndCommentEdit(), a comment stored for it
    // must still find the same file, capacity and record, so that a command run meanwhile cannot
    // make it land on another record or in another file.
    void BeginCommentEdit(int row);
    void EndCommentEdit();
    bool CommentEditTargetUnchanged() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The comment column takes a text (Qt::EditRole) the code page can store, and marks the file modified.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    struct EditTarget {
        int Row = -1;
        int Slot = -1;
        int Capacity = 0;
        std::string Name;
        std::string Path;
        KeyRecord Original{};
    };

    void RowsChanged(int slot, int first, int last) override;
    // A slot added or removed is followed by a change of the current slot, which repaints.
    void CurrentSlotChanged(int slot) override;
    void ModeApplied(int mode, int capacity) override;
    void WorkspaceReplaced() override;
    void WorkspaceGone() override;

    Workspace& Ws;
    Language Lang = Language::English;
    int ShownRows = 0;
    // The workspace's revision the view last showed in full.
    std::uint64_t ShownRevision = 0;
    std::optional<EditTarget> OpenEdit;
    bool Committing = false;
    // The workspace was destroyed before the model (the window's members go before its widgets).
    bool Detached = false;
};

} // namespace tessaly
