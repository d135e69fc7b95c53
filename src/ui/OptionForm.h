#pragma once

#include <QDialog>
#include <QFont>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "database/Settings.h"
#include "keys/Language.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace tessaly {

class SkinEngine;

// What the options dialog needs of the main window.
struct OptionFormContext {
    Settings& Config; // the live record
    SkinEngine& Skins;
    bool SystemIsRussian = false;
    std::function<Language()> InterfaceLanguage;
    std::function<QFont()> GridFont;
    std::function<bool()> DeviceIdentified;
    std::function<void()> RefreshView;
    // After OK: the interface language from the live setting; the settings file; the main window texts.
    std::function<void()> ChooseInterfaceLanguage;
    std::function<void()> SaveSettings;
    std::function<void()> ApplyMainCaptions;
    std::function<void()> ShowModeStatus;
};

// A radio group whose entries are rebuilt with each language.
class RadioGroup;

// The options dialog: skin, language, save policy, work mode, grid font and the update search.
class TOptionForm : public QDialog {
public:
    explicit TOptionForm(OptionFormContext context, QWidget* parent = nullptr);
    ~TOptionForm() override;

    // The menu command.
    void ShowOptionsDialog();
    void ApplyOptionsCaptions();
    // The work mode can be chosen only while no device is identified; the device-change handling calls this.
    void UpdateModeGroupState();

    void SkinComboBoxChange(int index);
    void LangComboBoxChange(int index);
    void NameFontListBoxClick();
    void TypeFontListBoxClick();
    void SizeFontsListBoxClick();
    void OkButtonClick();
    void CancelButtonClick();
    void ImportOptionsButtonClick() {}
    void ExportOptionsButtonClick() {}

    // The language the dialog speaks: its own language choice over the system's language.
    Language DialogLanguage() const;
    const Settings& EditedCopy() const { return Edited; }

    // The close box does neither OK's nor Cancel's work.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillFontNames();
    void SelectFontEntries();
    void SelectGroups();

    OptionFormContext Ctx;
    Settings Edited;
    std::int32_t SnapshotSkin = 0;
    std::int32_t SnapshotLanguage = 0;
    Settings Snapshot; // for the font name, byte for byte
    std::int32_t SnapshotFontStyle = 0;
    std::int32_t SnapshotFontSize = 0;
    // The work mode the user picked in this showing, if any.
    std::optional<int> ChosenWorkMode;
    QStringList SkinList;
    bool Filling = false;

    QTabWidget* OptionPageControl;
    QGroupBox* sGroupBox1;
    QComboBox* SkinComboBox;
    QGroupBox* sGroupBox2;
    QComboBox* LangComboBox;
    RadioGroup* SaveGroup;
    RadioGroup* WrokGroup;
    QGroupBox* FontGroupBox;
    QLabel* sLabel3;
    QLabel* sLabel2;
    QLabel* sLabel1;
    QListWidget* NameFontListBox;
    QListWidget* TypeFontListBox;
    QListWidget* SizeFontsListBox;
    QGroupBox* GroupBox1;
    QCheckBox* ProgUpdateCheckBox;
    QPushButton* ImportOptionsButton;
    QPushButton* ExportOptionsButton;
    QPushButton* OkButton;
    QPushButton* CancelButton;
};

} // namespace tessaly
