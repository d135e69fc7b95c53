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
}

void KeyGridModel::SetLanguage(Language language)
{
    Lang = language;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void KeyGridModel::Refresh()
{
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

bool KeyGridModel::WriteRow(int row, const std::function<bool()>& write)
{
    // Up to date before the write: the changed row is all there is to repaint.
    const bool current = ShownRevision == Ws.Revision();
    if (!write()) {
        return false;
    }
    RowChanged(row);
    if (current) {
        ShownRevision = Ws.Revision();
    }
    return true;
}

void KeyGridModel::RowChanged(int row)
{
    if (row >= 0 && row < ShownRows) {
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1), {Qt::DisplayRole});
    }
}

bool KeyGridModel::SetRecord(int row, const KeyRecord& record)
{
    return WriteRow(row, [&] { return Ws.SetRecord(Ws.CurrentSlot(), row, record); });
}

void KeyGridModel::BeginCommentEdit(int row)
{
    const FileSlot* slot = Ws.Current();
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
    const FileSlot* slot = Ws.Current();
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
    const FileSlot* slot = Ws.Current();
    if (role != Qt::DisplayRole && !(role == Qt::EditRole && index.column() == CommentColumn)) {
        return {};
    }
    if (!slot || !index.isValid() || index.row() >= ShownRows) {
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
    return bytes && WriteRow(row, [&] { return Ws.SetComment(row, *bytes); });
}

} // namespace tessaly
