#pragma once

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/Settings.h"
#include "device/DeviceLink.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "ui/window/MainWindow.h"

namespace tessaly::test {

// The main window as the program starts it, with its settings file in a fresh folder, scripted
// message boxes and file dialogs, over the device link the test gives it.
class MainWindowFixture : public ::testing::Test {
protected:
    // Start-up sequence, the dialogs, shown.
    MainWindow& StartWindow(DeviceLink& link, Language desktop = Language::English)
    {
        QGuiApplication::clipboard()->clear(); // rows an earlier test copied are no paste here

        MainWindowContext context{Config, SettingsPath(), Messages, Dialogs, desktop, link, false};
        context.StartFiles = StartFiles;
        context.OpenUrl = OpenUrl;
        context.RecoveryFolder = RecoveryFolder;
        context.ReadAhead = ReadAhead;
        context.MenusLater = MenusLater;
        context.DesktopRecentFile = DesktopRecentFile;
        Form = std::make_unique<MainWindow>(context);
        Form->StartUp();
        Form->CreateDialogs();
        Form->show();
        return *Form;
    }

    // The window goes before the device link the test class holds.
    void TearDown() override
    {
        if (Form && CloseWithoutSavingAtEnd) {
            Config.SetSavePolicy(SaveDiscard);
            Form->close();
        }
        Form.reset();
    }

    std::string SettingsPath() const { return SettingsFile.empty() ? Dir.File("Tessaly.cfg") : SettingsFile; }

    bool CloseWithoutSavingAtEnd = false;
    TempDir Dir;
    Settings Config;
    ScriptedPrompts Messages;
    ScriptedFileDialogs Dialogs;
    std::vector<std::string> StartFiles;      // as named on the command line
    std::string SettingsFile;                 // when not the default in Dir
    std::function<void(const QUrl&)> OpenUrl; // instead of the desktop's
    std::string RecoveryFolder;               // none unless a test asks for recovery files
    DatabaseReadAhead* ReadAhead = nullptr;   // the files of the last run read ahead, when a test has some
    bool MenusLater = false;                  // the menus get their entries as one opens, as in the program
    std::string DesktopRecentFile;            // the desktop's recent files, when a test looks at them
    std::unique_ptr<MainWindow> Form;
};

} // namespace tessaly::test
