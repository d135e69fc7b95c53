#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"
#include "keys/Language.h"
#include "ui/seams/Dialogs.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaly {

class Settings;

// The key editor's working state. It outlives each opening, so the next "Create key." starts
// from what the last one left.
struct KeyEditorState {
    std::uint8_t EditorType = TypeCode(KeyType::DallasA);
    std::array<std::uint8_t, 8> ContactCode{1, 0, 0, 0, 0, 0, 0, 0};
    // Byte 0 the data-rate code (RF64), byte 1 the length; banks from byte 4.
    std::array<std::uint8_t, CodeAreaSize> MultiBankCode{6, 4};
    std::uint8_t TemplateType = 0;
    bool ResetAllowed = false;
    bool ChangeHandling = false;
};

// The key editor: the type and code of one record of the current file.
class KeyEditorDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int BankCount = 7;

    KeyEditorDialog(DialogContext context, const Settings& config, QWidget* parent = nullptr);

    // The double click on a data row outside the comment column.
    void OpenForRecord(int record);
    void OpenKeyEditor();

    void KeyTypeBoxChange();
    void LayoutForType();
    void ApplyBankSettings();
    void ShowEntryTexts();
    void CodeEditChange();
    void ModelComboBoxChange();
    void TMSpeedBoxChange();
    void TMCRCCheckBoxClick();
    void RFLenBoxChange();
    void ReadBankField(int bank);
    void EditorOkButtonClick();
    void EditorChancelButtonClick();

    const KeyEditorState& State() const { return Working; }

    // Cancel and the close box end here.
    void reject() override;

signals:
    // The workspace or the window's state changed: the main window refreshes.
    void RefreshNeeded();

private:
    void SetCodeFieldOptions(std::uint8_t type);
    void ShowOverWindow();
    void WriteCrcDigits();
    int NeededWidth(std::u16string_view entryTemplate) const;

    DialogContext Ctx;
    const Settings& Config;
    KeyEditorState Working;
    EntryFieldPositions Positions{};
    bool Creating = false;
    // The working code was made by the dialog (a new key, or a type chosen in it), not read from
    // the record.
    bool CodeFromDialog = false;

    QGroupBox* KeyTypeFrame;
    QComboBox* KeyTypeBox;
    QPushButton* EditorOkButton;
    QPushButton* EditorChancelButton;
    QGroupBox* TMBox;
    QComboBox* ModelComboBox;
    QLabel* TMSpeedLabel;
    QComboBox* TMSpeedBox;
    QLineEdit* CodeEdit;
    QCheckBox* TMCRCCheckBox;
    QGroupBox* MBBox;
    QLabel* RFSpeedLabel;
    QComboBox* RFSpeedBox;
    QLabel* RFLenBoxLabel;
    QComboBox* RFLenBox;
    std::array<QLabel*, BankCount> BlockLabels{};
    std::array<QLineEdit*, BankCount> RFCodeEditBanks{};
};

} // namespace tessaly
