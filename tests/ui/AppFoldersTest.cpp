#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QStandardPaths>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/NoDevice.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "ui/AppFolders.h"
#include "ui/AppIcon.h"
#include "ui/MainForm.h"

namespace tessaly {
namespace {

TEST(AppFoldersTest, PortableOnlyWhenWritableAndOutsideTheSystem)
{
    const struct {
        const char* ExeDir;
        bool Writable;
        bool Portable;
    } cases[] = {
        {"/home/anna/tessaly/build/release/src/app", true, true}, // the build tree
        {"/media/usb/Tessaly", true, true},                       // a portable copy
        {"/home/anna/readonly", false, false},                    // a folder the user may not write
        {"/usr/bin", false, false},                               // installed
        {"/usr/bin", true, false},                                // installed, run by root
        {"/usr/local/bin/", true, false},
        {"/opt/tessaly/bin", true, false},
        {"/bin", true, false},
        {"/lib64/tessaly", true, false},
        {"/usr/../home/anna", true, true}, // judged by where it really is
        {"/home/anna/../../usr/bin", true, false},
        {"/usrdata/tessaly", true, true}, // no system folder, only a similar name
        {"/home/anna/usr/bin", true, true},
        {"relative/bin", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ExeDir) + (c.Writable ? " writable" : " read-only"));
        EXPECT_EQ(IsPortableInstall(c.ExeDir, c.Writable), c.Portable);
    }
}

// Sets an environment variable for one scope, or removes it; the old value comes back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : Name(name)
    {
        if (const char* old = std::getenv(name)) {
            Old = old;
        }
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnv() { Old ? setenv(Name, Old->c_str(), 1) : unsetenv(Name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* Name;
    std::optional<std::string> Old;
};

TEST(AppFoldersTest, SettingsFileBesideAPortableCopyElseInTheUserConfigFolder)
{
    test::TempDir home;
    test::TempDir exeDir;
    const QString config = QString::fromStdString(home.File("config"));
    const ScopedEnv homeVariable("HOME", home.Path());
    const struct {
        const char* Name;
        QString ExeDir;
        std::optional<std::string> XdgConfigHome;
        QString Expected;
    } cases[] = {
        {"writable folder", QString::fromStdString(exeDir.Path()), std::nullopt,
         QString::fromStdString(exeDir.File("Tessaly.cfg"))},
        {"writable folder, variable set", QString::fromStdString(exeDir.Path()), config.toStdString(),
         QString::fromStdString(exeDir.File("Tessaly.cfg"))},
        // Writable for root, as this test may run: the system folder decides all the same.
        {"/usr/bin, variable set", QStringLiteral("/usr/bin"), config.toStdString(),
         config + QStringLiteral("/tessaly/Tessaly.cfg")},
        {"/usr/bin, variable unset", QStringLiteral("/usr/bin"), std::nullopt,
         QString::fromStdString(home.Path()) + QStringLiteral("/.config/tessaly/Tessaly.cfg")},
        {"/usr/bin, variable empty", QStringLiteral("/usr/bin"), std::string(),
         QString::fromStdString(home.Path()) + QStringLiteral("/.config/tessaly/Tessaly.cfg")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const ScopedEnv xdg("XDG_CONFIG_HOME", c.XdgConfigHome);
        EXPECT_EQ(SettingsFilePath(c.ExeDir), c.Expected);
    }
    // The download folder follows the same rule under the user's data folder.
    const ScopedEnv xdgData("XDG_DATA_HOME", home.File("data"));
    EXPECT_EQ(ProgramFolder(QStringLiteral("/usr/bin"), QStandardPaths::GenericDataLocation),
              QString::fromStdString(home.File("data/tessaly")));
    EXPECT_EQ(ProgramFolder(QString::fromStdString(exeDir.Path()), QStandardPaths::GenericDataLocation),
              QString::fromStdString(exeDir.Path()));

    if (!test::IsRoot()) {
        ::chmod(exeDir.Path().c_str(), 0555);
        const ScopedEnv xdg("XDG_CONFIG_HOME", config.toStdString());
        EXPECT_EQ(SettingsFilePath(QString::fromStdString(exeDir.Path())),
                  config + QStringLiteral("/tessaly/Tessaly.cfg"));
        ::chmod(exeDir.Path().c_str(), 0755);
    }
}

TEST(AppFoldersTest, EveryWindowShowsTheIconAndTheTitleStays)
{
    SetUpDesktopIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.tessaly.Tessaly");
    const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    EXPECT_EQ(QApplication::windowIcon().availableSizes(), sizes);

    test::TempDir dir;
    Settings config;
    test::ScriptedPrompts prompts;
    test::ScriptedFileDialogs dialogs;
    test::NoDevice device;
    TForm1 form({config, dir.File("Tessaly.cfg"), prompts, dialogs, false, device.Link(), false});
    form.FormCreate();
    form.CreateDialogs();
    EXPECT_EQ(form.windowTitle(), "Tessaly V1.4 - Data Base 1");
    EXPECT_EQ(form.windowIcon().availableSizes(), sizes);
    const QList<QDialog*> children = form.findChildren<QDialog*>();
    EXPECT_FALSE(children.isEmpty());
    for (const QDialog* dialog : children) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        EXPECT_EQ(dialog->windowIcon().availableSizes(), sizes);
    }
    form.close();
}

} // namespace
} // namespace tessaly
