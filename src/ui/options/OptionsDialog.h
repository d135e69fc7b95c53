#pragma once

#include <QDialog>
#include <QFont>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "database/Settings.h"
#include "keys/Language.h"
#include "ui/seams/Dialogs.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace tessaly {

class DeviceLink;
class SkinEngine;

// A radio group whose entries are rebuilt with each language.
class RadioGroup;

// The options dialog: skin, language, save policy, work mode, grid font and the update search.
class OptionsDialog : public QDialog {
    Q_OBJECT

public:
    // `config` is the live record; the device link tells whether a device is identified.
    OptionsDialog(DialogContext context, Settings& config, SkinEngine& skins, const DeviceLink& link, Language desktop,
                  QWidget* parent = nullptr);
    ~OptionsDialog() override;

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

signals:
    // A font preview or Cancel changed the live settings: the main window refreshes.
    void RefreshNeeded();
    // OK put the choices into the live settings and closed the dialog: the main window takes the
    // interface language from them, saves them, re-labels itself when the language setting changed
    // and refreshes.
    void Confirmed(bool languageChanged);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillFontNames();
    void SelectFontEntries();
    void SelectGroups();

    DialogContext Ctx;
    Settings& Config;
    SkinEngine& Skins;
    const DeviceLink& Link;
    // The language the desktop speaks, which the automatic choice takes.
    Language Desktop;
    Settings Edited;
    Settings Snapshot; // the live settings as the dialog found them, for Cancel and OK
    // The grid's column widths as the dialog found them: a font preview may widen them.
    std::vector<int> FoundColumnWidths;
    // The work mode the user picked in this showing, if any.
    std::optional<WorkMode> ChosenWorkMode;
    QStringList SkinList;
    bool Filling = false;

    QTabWidget* OptionPageControl;
    QGroupBox* SkinFrame;
    QComboBox* SkinComboBox;
    QGroupBox* LanguageFrame;
    QComboBox* LangComboBox;
    RadioGroup* SaveGroup;
    RadioGroup* WrokGroup;
    QGroupBox* FontGroupBox;
    QLabel* FontNameLabel;
    QLabel* FontStyleLabel;
    QLabel* FontSizeLabel;
    QListWidget* NameFontListBox;
    QListWidget* TypeFontListBox;
    QListWidget* SizeFontsListBox;
    QGroupBox* UpdateFrame;
    QCheckBox* ProgUpdateCheckBox;
    QPushButton* ImportOptionsButton;
    QPushButton* ExportOptionsButton;
    QPushButton* OkButton;
    QPushButton* CancelButton;
};

} // namespace tessaly
