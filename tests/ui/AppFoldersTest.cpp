#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QStandardPaths>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "database/AtomicFile.h"
#include "support/NoDevice.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "ui/history/LeftBackups.h"
#include "ui/look/AppIcon.h"
#include "ui/seams/AppFolders.h"
#include "ui/window/MainWindow.h"

namespace tessaly {
namespace {

TEST(AppFoldersTest, PortableOnlyWhenWritableOutsideTheSystemAndWithoutAnInstalledLayout)
{
    const struct {
        const char* ExeDir;
        bool Writable;
        bool Layout;
        bool Portable;
    } cases[] = {
        {"/home/anna/tessaly/build/release/src/app", true, false, true}, // the build tree
        {"/media/usb/Tessaly", true, false, true},                       // a portable copy
        {"/home/anna/.local/bin", true, true, false},                    // cmake --install --prefix ~/.local
        {"/home/anna/readonly", false, false, false},                    // a folder the user may not write
        {"/usr/bin", false, true, false},                                // installed
        {"/usr/bin", true, false, false},                                // installed, run by root
        {"/usr/local/bin/", true, false, false},
        {"/opt/tessaly/bin", true, false, false},
        {"/bin", true, false, false},
        {"/lib64/tessaly", true, false, false},
        {"/usr/../home/anna", true, false, true}, // judged by where it really is
        {"/home/anna/../../usr/bin", true, false, false},
        {"/usrdata/tessaly", true, false, true}, // no system folder, only a similar name
        {"/home/anna/usr/bin", true, false, true},
        {"relative/bin", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ExeDir) + (c.Writable ? " writable" : " read-only") + (c.Layout ? ", layout" : ""));
        EXPECT_EQ(IsPortableInstall(c.ExeDir, c.Writable, c.Layout), c.Portable);
    }
}

TEST(AppFoldersTest, InstalledLayoutBesideTheExecutable)
{
    const struct {
        const char* Name;
        std::vector<std::string> Files; // below the prefix; a trailing slash makes a folder
        bool Installed;
    } cases[] = {
        {"desktop entry", {"share/applications/org.tessaly.Tessaly.desktop"}, true},
        {"data folder", {"share/tessaly/"}, true},
        {"both", {"share/applications/org.tessaly.Tessaly.desktop", "share/tessaly/skins/"}, true},
        {"nothing beside", {}, false},
        {"another program's entry", {"share/applications/org.other.Editor.desktop"}, false},
        {"a share folder of its own", {"share/"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TempDir prefix;
        std::filesystem::create_directories(prefix.File("bin"));
        for (const std::string& file : c.Files) {
            if (file.ends_with('/')) {
                std::filesystem::create_directories(prefix.File(file));
            } else {
                std::filesystem::create_directories(std::filesystem::path(prefix.File(file)).parent_path());
                test::WriteBytes(prefix.File(file), {});
            }
        }
        const QString bin = QString::fromStdString(prefix.File("bin"));
        EXPECT_EQ(HasInstalledLayoutBeside(prefix.File("bin")), c.Installed);
        EXPECT_EQ(IsPortableInstall(bin), !c.Installed);
    }
}

using test::ScopedEnv;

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
    {
        // Without HOME the password database names the home, where Qt alone would take the root
        // folder; a relative variable is ignored.
        const passwd* user = ::getpwuid(::getuid());
        ASSERT_NE(user, nullptr);
        const QString account = QFile::decodeName(user->pw_dir);
        const ScopedEnv noHome("HOME", std::nullopt);
        const ScopedEnv relativeConfig("XDG_CONFIG_HOME", std::string("config"));
        const ScopedEnv noData("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(SettingsFilePath(QStringLiteral("/usr/bin")),
                  account + QStringLiteral("/.config/tessaly/Tessaly.cfg"));
        EXPECT_EQ(ProgramFolder(QStringLiteral("/usr/bin"), QStandardPaths::GenericDataLocation),
                  account + QStringLiteral("/.local/share/tessaly"));
    }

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
    MainWindow form({config, dir.File("Tessaly.cfg"), prompts, dialogs, Language::English, device.Link(), false});
    form.StartUp();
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

TEST(AppFoldersTest, StartNamesTheBackupOfASaveThatWasKilled)
{
    test::TempDir dir;
    const std::string path = dir.File("keys.db");
    const std::string backups = dir.File("backup");
    test::WriteBytes(path, std::vector<std::uint8_t>(6100, 0x11));
    ASSERT_EQ(::link(path.c_str(), dir.File("linked.db").c_str()), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        AtomicWriteHooks killed;
        killed.BackupFolder = backups;
        killed.DuringInPlaceWrite = [] { std::raise(SIGKILL); };
        ::_exit(WriteFileAtomically(path, std::vector<std::uint8_t>(30500, 0x22), killed));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The next start gives the file its old bytes back before it reads any, then names the backup.
    const std::vector<LeftBackup> left = RepairLeftBackups(backups);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].Restored);
    EXPECT_EQ(test::ReadBytes(path), std::vector<std::uint8_t>(6100, 0x11));
    EXPECT_EQ(test::ReadBytes(left[0].BackupPath), std::vector<std::uint8_t>(6100, 0x11));

    for (const Language language : {Language::English, Language::Russian}) {
        test::ScriptedPrompts prompts;
        prompts.Answers = {PromptAnswer::Ok};
        NameLeftBackups(prompts, left, language);
        ASSERT_EQ(prompts.History.size(), 1u);
        const QString text = prompts.History[0].Text;
        EXPECT_TRUE(text.contains(QString::fromStdString(path))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromStdString(left[0].BackupPath))) << text.toStdString();
        EXPECT_EQ(text.startsWith(QStringLiteral("Saving")), language == Language::English);
        EXPECT_EQ(prompts.History[0].Icon, PromptIcon::Warning);
    }
    // A whole file is left as it is, and its backup is still named; with no backups, nothing is shown.
    const std::vector<LeftBackup> again = RepairLeftBackups(backups);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_FALSE(again[0].Restored);
    test::ScriptedPrompts quiet;
    NameLeftBackups(quiet, RepairLeftBackups(dir.File("none")), Language::English);
    EXPECT_TRUE(quiet.History.empty());
}

} // namespace
} // namespace tessaly
