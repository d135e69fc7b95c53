#include "ui/KeyGridModel.h"

#include <algorithm>

#include "keys/Cp1251.h"
#include "keys/KeyCodes.h"
#include "ui/Texts.h"

namespace tessaly {

std::optional<std::string> CommentToBytes(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        if (c == UnstorableByteCharacter) {
            bytes.push_back(static_cast<char>(UnstorableByte));
            continue;
        }
        const std::optional<std::uint8_t> byte = UnicodeToCp1251(c.unicode());
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

QString CommentText(const KeyRecord& record)
{
    const qsizetype length = std::min<qsizetype>(record.CommentLength, static_cast<qsizetype>(CommentCapacity));
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < length; ++i) {
        out[i] = QChar(Cp1251ToUnicode(record.CommentChars[static_cast<std::size_t>(i)]));
    }
    return text;
}

KeyGridModel::KeyGridModel(Workspace& workspace, QObject* parent)
    : QAbstractTableModel(parent), Ws(workspace), ShownRows(workspace.Current() ? workspace.Capacity() : 0),
      ShownRevision(workspace.Revision())
{
    Ws.AddObserver(*this);
}

KeyGridModel::~KeyGridModel()
{
    if (!Detached) {
        Ws.RemoveObserver(*this);
    }
}

void KeyGridModel::WorkspaceGone()
{
    beginResetModel();
    Detached = true;
    ShownRows = 0;
    OpenEdit.reset();
    endResetModel();
}

void KeyGridModel::SetLanguage(Language language)
{
    Lang = language;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void KeyGridModel::Refresh()
{
    if (Detached) {
        return;
    }
    const int rows = Ws.Current() ? std::clamp(Ws.Capacity(), 0, MaxRecords) : 0;
    if (rows != ShownRows) {
        beginResetModel();
        ShownRows = rows;
        endResetModel();
    } else if (rows > 0 && Ws.Revision() != ShownRevision) {
        emit dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1), {Qt::DisplayRole});
    }
    ShownRevision = Ws.Revision();
}

void KeyGridModel::RowsChanged(int slot, int first, int last)
{
    if (slot == Ws.CurrentSlot() && Ws.Current() != nullptr) {
        first = std::max(first, 0);
        last = std::min(last, ShownRows - 1);
        if (first <= last) {
            emit dataChanged(index(first, 0), index(last, ColumnCount - 1), {Qt::DisplayRole});
        }
    }
    // Every change of the workspace comes through here, so nothing else is left to repaint.
    ShownRevision = Ws.Revision();
}

void KeyGridModel::CurrentSlotChanged(int)
{
    Refresh();
}

void KeyGridModel::ModeApplied(int, int)
{
    Refresh();
}

void KeyGridModel::WorkspaceReplaced()
{
    beginResetModel();
    ShownRows = Ws.Current() ? std::clamp(Ws.Capacity(), 0, MaxRecords) : 0;
    ShownRevision = Ws.Revision();
    endResetModel();
}

bool KeyGridModel::SetRecord(int row, const KeyRecord& record)
{
    return !Detached && Ws.SetRecord(Ws.CurrentSlot(), row, record);
}

void KeyGridModel::BeginCommentEdit(int row)
{
    const FileSlot* slot = Detached ? nullptr : Ws.Current();
    if (slot == nullptr || row < 0 || row >= MaxRecords) {
        OpenEdit.reset();
        return;
    }
    OpenEdit = EditTarget{row,
                          Ws.CurrentSlot(),
                          Ws.Capacity(),
                          slot->DisplayName,
                          slot->FilePath,
                          slot->Records[static_cast<std::size_t>(row)]};
}

void KeyGridModel::EndCommentEdit()
{
    OpenEdit.reset();
}

bool KeyGridModel::CommentEditTargetUnchanged() const
{
    const FileSlot* slot = Detached ? nullptr : Ws.Current();
    return OpenEdit && slot && Ws.CurrentSlot() == OpenEdit->Slot && Ws.Capacity() == OpenEdit->Capacity &&
           slot->DisplayName == OpenEdit->Name && slot->FilePath == OpenEdit->Path &&
           slot->Records[static_cast<std::size_t>(OpenEdit->Row)] == OpenEdit->Original;
}

int KeyGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ShownRows;
}

int KeyGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant KeyGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && !(role == Qt::EditRole && index.column() == CommentColumn)) {
        return {};
    }
    if (!index.isValid() || index.row() >= ShownRows) {
        return {};
    }
    const FileSlot* slot = Ws.Current();
    if (slot == nullptr) {
        return {};
    }
    const int row = index.row();
    const KeyRecord& record = slot->Records[static_cast<std::size_t>(row)];
    switch (index.column()) {
    case NumberColumn: {
        const std::string number = PadLeftZeros(std::to_string(row), 3);
        return QString::fromLatin1(number.data(), static_cast<qsizetype>(number.size()));
    }
    case TypeColumn:
        return IsUsedType(record.Type) ? FromUtf8(KeyTypeName(record.Type)) : QString();
    case CodeColumn:
        return IsUsedType(record.Type) ? FromUtf8(KeyCodeText(record.Type, record.Code)) : QString();
    case CommentColumn:
        return CommentText(record);
    default:
        return {};
    }
}

QVariant KeyGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
    case NumberColumn:
        return Tr(Texts::HeaderNumber, Lang);
    case TypeColumn:
        return Tr(Texts::HeaderType, Lang);
    case CodeColumn:
        return Tr(Texts::HeaderCode, Lang);
    case CommentColumn:
        return Tr(Texts::HeaderComment, Lang);
    default:
        return {};
    }
}

Qt::ItemFlags KeyGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == CommentColumn) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

bool KeyGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != CommentColumn || index.row() >= ShownRows) {
        return false;
    }
    const int row = index.row();
    if (OpenEdit && (OpenEdit->Row != row || !CommentEditTargetUnchanged())) {
        return false;
    }
    const std::optional<std::string> bytes =
        CommentToBytes(value.toString().left(static_cast<qsizetype>(CommentCapacity)));
    if (!bytes) {
        return false;
    }
    Committing = true;
    const bool stored = Ws.SetComment(row, *bytes);
    Committing = false;
    return stored;
}

} // namespace tessaly
