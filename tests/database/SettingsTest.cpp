#include "database/Settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>

#include "support/TempDir.h"

namespace tessaly {
namespace {

namespace L = SettingsLayout;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using Bytes = std::vector<std::uint8_t>;

class RecordingReporter : public FileErrorReporter {
public:
    void ReportFileError(int code, const std::string& path) override { Calls.emplace_back(code, path); }
    std::vector<std::pair<int, std::string>> Calls;
};

Bytes DefaultBytes()
{
    const Settings settings;
    return Bytes(settings.Bytes().begin(), settings.Bytes().end());
}

Bytes CurrentBytes(const Settings& settings)
{
    return Bytes(settings.Bytes().begin(), settings.Bytes().end());
}

void Put(Bytes& bytes, std::size_t offset, const Bytes& value)
{
    std::copy(value.begin(), value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

TEST(SettingsTest, DefaultRecordIsExactlyTheDocumentedBytes)
{
    Bytes expected(L::Size, 0);
    Put(expected, L::Signature, {0x01, 0xDA});
    Put(expected, L::WindowHeight, {0x30, 0x02, 0, 0});
    Put(expected, L::WindowWidth, {0x3E, 0x03, 0, 0});
    Put(expected, L::ColumnWidths, {28, 0, 0, 0, 65, 0, 0, 0, 0x0E, 0x01, 0, 0});
    Put(expected, L::WorkMode, {2, 0, 0, 0});
    Put(expected, L::LanguageSetting, {0, 0, 0, 0}); // automatic: the desktop's language
    Put(expected, L::SkinIndex, {1, 0, 0, 0});
    Put(expected, L::SavePolicy, {1, 0, 0, 0});
    Put(expected, L::GridFontName, {6, 'T', 'a', 'h', 'o', 'm', 'a'});
    Put(expected, L::GridFontSize, {8, 0, 0, 0});
    Put(expected, L::UpdateFlag, {1});

    Settings settings;
    EXPECT_EQ(CurrentBytes(settings), expected);
    EXPECT_EQ(settings.GridFontName(), "Tahoma");
    EXPECT_TRUE(settings.UpdateAtStart());

    settings.SetWindowHeight(1);
    settings.SetOpenFile(0, "/x.db");
    settings.SetDefaults();
    EXPECT_EQ(CurrentBytes(settings), expected);
}

// Each setter against the file's offsets written out, not SettingsLayout's: a field placed wrongly
// in the table (two fields of one size swapped) shows here.
TEST(SettingsTest, EachFieldIsWrittenAtItsOffsetAndNowhereElse)
{
    const struct {
        const char* Field;
        std::size_t Offset;
        std::function<void(Settings&)> Set;
        Bytes Stored;
        std::function<bool(const Settings&)> ReadsBack;
    } cases[] = {
        {"WindowHeight",
         4,
         [](Settings& s) { s.SetWindowHeight(0x01020304); },
         {4, 3, 2, 1},
         [](const Settings& s) { return s.WindowHeight() == 0x01020304; }},
        {"WindowWidth",
         8,
         [](Settings& s) { s.SetWindowWidth(-2); },
         {0xFE, 0xFF, 0xFF, 0xFF},
         [](const Settings& s) { return s.WindowWidth() == -2; }},
        {"OpenFile 0",
         12,
         [](Settings& s) { s.SetOpenFile(0, "/a"); },
         {'/', 'a', 0},
         [](const Settings& s) { return s.OpenFile(0) == "/a"; }},
        {"OpenFile 31",
         127019,
         [](Settings& s) { s.SetOpenFile(31, "/z"); },
         {'/', 'z', 0},
         [](const Settings& s) { return s.OpenFile(31) == "/z"; }},
        {"LastTab",
         131116,
         [](Settings& s) { s.SetLastTab(7); },
         {7, 0, 0, 0},
         [](const Settings& s) { return s.LastTab() == 7; }},
        {"ColumnWidth 1",
         131124,
         [](Settings& s) { s.SetColumnWidth(1, 99); },
         {99, 0, 0, 0},
         [](const Settings& s) { return s.ColumnWidth(1) == 99; }},
        {"ColumnWidth 2",
         131128,
         [](Settings& s) { s.SetColumnWidth(2, 300); },
         {0x2C, 0x01, 0, 0},
         [](const Settings& s) { return s.ColumnWidth(2) == 300; }},
        {"WindowState",
         131132,
         [](Settings& s) { s.SetWindowState(2); },
         {2, 0, 0, 0},
         [](const Settings& s) { return s.WindowState() == 2; }},
        {"WorkMode",
         131136,
         [](Settings& s) { s.SetWorkMode(WorkMode::Wren); },
         {1, 0, 0, 0},
         [](const Settings& s) { return s.WorkMode() == WorkMode::Wren; }},
        {"LanguageSetting",
         131140,
         [](Settings& s) { s.SetLanguageSetting(LanguageSettingRussian); },
         {2, 0, 0, 0},
         [](const Settings& s) { return s.LanguageSetting() == LanguageSettingRussian; }},
        {"SkinIndex",
         131144,
         [](Settings& s) { s.SetSkinIndex(5); },
         {5, 0, 0, 0},
         [](const Settings& s) { return s.SkinIndex() == 5; }},
        {"SavePolicy",
         131148,
         [](Settings& s) { s.SetSavePolicy(SaveDiscard); },
         {2, 0, 0, 0},
         [](const Settings& s) { return s.SavePolicy() == SaveDiscard; }},
        {"GridFontName",
         131152,
         [](Settings& s) { s.SetGridFontName("Arial"); },
         {5, 'A', 'r', 'i', 'a', 'l', 0},
         [](const Settings& s) { return s.GridFontName() == "Arial"; }},
        {"GridFontStyle",
         131408,
         [](Settings& s) { s.SetGridFontStyle(3); },
         {3, 0, 0, 0},
         [](const Settings& s) { return s.GridFontStyle() == 3; }},
        {"GridFontSize",
         131412,
         [](Settings& s) { s.SetGridFontSize(12); },
         {12, 0, 0, 0},
         [](const Settings& s) { return s.GridFontSize() == 12; }},
        {"UpdateFlag",
         131416,
         [](Settings& s) { s.SetUpdateFlag(0); },
         {0},
         [](const Settings& s) { return s.UpdateFlag() == 0 && !s.UpdateAtStart(); }},
        {"LastOpenDirectory",
         131417,
         [](Settings& s) { s.SetLastOpenDirectory("/o"); },
         {'/', 'o', 0},
         [](const Settings& s) { return s.LastOpenDirectory() == "/o"; }},
        {"LastSaveDirectory",
         135514,
         [](Settings& s) { s.SetLastSaveDirectory("/s"); },
         {'/', 's', 0},
         [](const Settings& s) { return s.LastSaveDirectory() == "/s"; }},
        {"ExportDirectory",
         139611,
         [](Settings& s) { s.SetExportDirectory("/e"); },
         {'/', 'e', 0},
         [](const Settings& s) { return s.ExportDirectory() == "/e"; }},
        {"ImportDirectory",
         143708,
         [](Settings& s) { s.SetImportDirectory("/i"); },
         {'/', 'i', 0},
         [](const Settings& s) { return s.ImportDirectory() == "/i"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Field);
        Settings settings;
        c.Set(settings);
        Bytes expected = DefaultBytes();
        Put(expected, c.Offset, c.Stored);
        EXPECT_EQ(CurrentBytes(settings), expected);
        EXPECT_TRUE(c.ReadsBack(settings));
    }
}

TEST(SettingsTest, FirstLoadWithoutFileWritesTheDefaults)
{
    TempDir dir;
    const std::string path = dir.File(SettingsFileName);
    Settings settings;
    settings.SetWorkMode(WorkMode::Lark);

    EXPECT_FALSE(LoadSettings(settings, path));
    EXPECT_EQ(CurrentBytes(settings), DefaultBytes());
    EXPECT_EQ(ReadBytes(path), DefaultBytes());
}

TEST(SettingsTest, UnusableFileIsReplacedByTheDefaults)
{
    Bytes customized = DefaultBytes();
    Put(customized, L::WindowHeight, {0x11, 0x22, 0, 0});
    Bytes shortRecord(customized.begin(), customized.end() - 1);
    Bytes wrongSignature = customized;
    Put(wrongSignature, L::Signature, {0x01, 0xDB});
    Bytes swappedSignature = customized;
    Put(swappedSignature, L::Signature, {0xDA, 0x01});

    const struct {
        const char* Name;
        Bytes Content;
    } cases[] = {
        {"one byte short", shortRecord},
        {"wrong signature", wrongSignature},
        {"signature bytes swapped", swappedSignature},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        const std::string path = dir.File(SettingsFileName);
        WriteBytes(path, c.Content);
        Settings settings;
        settings.SetWindowHeight(999);

        EXPECT_FALSE(LoadSettings(settings, path));
        EXPECT_EQ(CurrentBytes(settings), DefaultBytes());
        EXPECT_EQ(ReadBytes(path), DefaultBytes());
    }
}

TEST(SettingsTest, ReadingOnlyLeavesTheFileAsItIs)
{
    Bytes customized = DefaultBytes();
    Put(customized, L::WindowHeight, {0xD2, 0x04, 0, 0});
    Bytes unusable = customized;
    Put(unusable, L::Signature, {0x01, 0xDB});

    TempDir dir;
    const std::string path = dir.File(SettingsFileName);
    Settings settings;
    settings.SetWindowHeight(999);
    EXPECT_FALSE(ReadSettings(settings, path));
    EXPECT_EQ(CurrentBytes(settings), DefaultBytes());
    EXPECT_FALSE(std::filesystem::exists(path));

    WriteBytes(path, unusable);
    EXPECT_FALSE(ReadSettings(settings, path));
    EXPECT_EQ(CurrentBytes(settings), DefaultBytes());
    EXPECT_EQ(ReadBytes(path), unusable);

    WriteBytes(path, customized);
    ASSERT_TRUE(ReadSettings(settings, path));
    EXPECT_EQ(settings.WindowHeight(), 1234);
}

TEST(SettingsTest, LongerFileIsAcceptedAndSavedAsOneRecord)
{
    Bytes record = DefaultBytes();
    Put(record, L::WindowHeight, {0xD2, 0x04, 0, 0});
    // The reserved area is carried through unchanged.
    Put(record, L::Reserved, {0x5A, 0xA5});
    Put(record, L::Size - 1, {0x77});
    Bytes file = record;
    file.resize(300000, 0xFF);

    TempDir dir;
    const std::string path = dir.File(SettingsFileName);
    WriteBytes(path, file);
    Settings settings;
    ASSERT_TRUE(LoadSettings(settings, path));
    EXPECT_EQ(settings.WindowHeight(), 1234);
    EXPECT_EQ(ReadBytes(path).size(), 300000u);

    RecordingReporter reporter;
    ASSERT_TRUE(SaveSettings(settings, path, reporter));
    EXPECT_TRUE(reporter.Calls.empty());
    EXPECT_EQ(ReadBytes(path), record);
}

TEST(SettingsTest, EveryFieldSurvivesSaveAndLoad)
{
    const std::string longPath(5000, 'p');
    const std::string cyrillicPath = "/home/\xC8\xE2\xE0\xED/keys.db";
    Settings saved;
    saved.SetWindowHeight(0x12345678);
    saved.SetWindowWidth(-2);
    for (std::size_t i = 0; i < L::OpenFileCount; ++i) {
        saved.SetOpenFile(i, "/data/file" + std::to_string(i) + ".db");
    }
    saved.SetOpenFile(1, cyrillicPath);
    saved.SetOpenFile(31, longPath);
    saved.SetLastTab(31);
    saved.SetColumnWidth(0, 40);
    saved.SetColumnWidth(1, 80);
    saved.SetColumnWidth(2, 300);
    saved.SetWindowState(2);
    saved.SetWorkMode(WorkMode::Lark);
    saved.SetLanguageSetting(LanguageSettingRussian);
    saved.SetSkinIndex(0);
    saved.SetSavePolicy(SaveDiscard);
    saved.SetGridFontName("Courier New");
    saved.SetGridFontStyle(3);
    saved.SetGridFontSize(12);
    saved.SetUpdateFlag(0);
    saved.SetLastOpenDirectory("/open");
    saved.SetLastSaveDirectory("/save");
    saved.SetExportDirectory(longPath);
    saved.SetImportDirectory("/import");

    TempDir dir;
    const std::string path = dir.File(SettingsFileName);
    RecordingReporter reporter;
    ASSERT_TRUE(SaveSettings(saved, path, reporter));
    EXPECT_TRUE(reporter.Calls.empty());
    Settings loaded;
    ASSERT_TRUE(LoadSettings(loaded, path));

    EXPECT_EQ(ReadBytes(path), CurrentBytes(saved));
    EXPECT_EQ(loaded.WindowHeight(), 0x12345678);
    EXPECT_EQ(ReadBytes(path)[L::WindowHeight], 0x78);
    EXPECT_EQ(loaded.WindowWidth(), -2);
    EXPECT_EQ(loaded.OpenFile(0), "/data/file0.db");
    EXPECT_EQ(loaded.OpenFile(1), cyrillicPath);
    EXPECT_EQ(loaded.OpenFile(30), "/data/file30.db");
    EXPECT_EQ(loaded.OpenFile(31), longPath.substr(0, L::MaxPathLength));
    EXPECT_EQ(loaded.LastTab(), 31);
    EXPECT_EQ(loaded.ColumnWidth(0), 40);
    EXPECT_EQ(loaded.ColumnWidth(1), 80);
    EXPECT_EQ(loaded.ColumnWidth(2), 300);
    EXPECT_EQ(loaded.WindowState(), 2);
    EXPECT_EQ(loaded.WorkMode(), WorkMode::Lark);
    EXPECT_EQ(loaded.LanguageSetting(), LanguageSettingRussian);
    EXPECT_EQ(loaded.SkinIndex(), 0);
    EXPECT_EQ(loaded.SavePolicy(), SaveDiscard);
    EXPECT_EQ(loaded.GridFontName(), "Courier New");
    EXPECT_EQ(loaded.GridFontStyle(), 3);
    EXPECT_EQ(loaded.GridFontSize(), 12);
    EXPECT_EQ(loaded.UpdateFlag(), 0);
    EXPECT_FALSE(loaded.UpdateAtStart());
    EXPECT_EQ(loaded.LastOpenDirectory(), "/open");
    EXPECT_EQ(loaded.LastSaveDirectory(), "/save");
    EXPECT_EQ(loaded.ExportDirectory(), longPath.substr(0, L::MaxPathLength));
    EXPECT_EQ(loaded.ImportDirectory(), "/import");
}

TEST(SettingsTest, PathSettersCutAndTerminateWithinTheField)
{
    Settings settings;
    settings.SetOpenFile(0, std::string(5000, 'x'));
    settings.SetOpenFile(1, "/next.db");
    settings.SetOpenFile(0, "/short.db");
    EXPECT_EQ(settings.OpenFile(0), "/short.db");
    EXPECT_EQ(settings.OpenFile(1), "/next.db");

    settings.SetLastOpenDirectory(std::string(5000, 'd'));
    EXPECT_EQ(settings.Bytes()[L::LastOpenDirectory + L::MaxPathLength], 0);
    EXPECT_EQ(settings.LastSaveDirectory(), "");
    settings.SetLastOpenDirectory("");
    EXPECT_EQ(settings.LastOpenDirectory(), "");

    const Bytes before = CurrentBytes(settings);
    settings.SetOpenFile(L::OpenFileCount, "/beyond.db");
    settings.SetColumnWidth(3, 99);
    EXPECT_EQ(CurrentBytes(settings), before);
    EXPECT_EQ(settings.OpenFile(L::OpenFileCount), "");
    EXPECT_EQ(settings.ColumnWidth(3), 0);
}

TEST(SettingsTest, PathFieldsReadOnlyWithinTheirField)
{
    const std::string full(L::MaxPathLength, 'A');
    const Bytes unterminated(L::OpenFileEntrySize, 'A');
    const struct {
        const char* Name;
        std::size_t Offset;
        Bytes Content;
        std::function<std::string(const Settings&)> Read;
        std::string Expected;
    } cases[] = {
        {"first open file", L::OpenFiles, unterminated, [](const Settings& s) { return s.OpenFile(0); }, full},
        {"last open file", L::OpenFiles + 31 * L::OpenFileEntrySize, unterminated,
         [](const Settings& s) { return s.OpenFile(31); }, full},
        {"last open directory", L::LastOpenDirectory, unterminated,
         [](const Settings& s) { return s.LastOpenDirectory(); }, full},
        {"import directory", L::ImportDirectory, unterminated, [](const Settings& s) { return s.ImportDirectory(); },
         full},
        {"bytes after the terminator",
         L::ExportDirectory,
         {'a', 'b', 0, 'z', 'z'},
         [](const Settings& s) { return s.ExportDirectory(); },
         "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Bytes record = DefaultBytes();
        Put(record, c.Offset, c.Content);
        // Whatever follows must not be read as part of the field.
        Put(record, c.Offset + c.Content.size(), Bytes(8, 'B'));
        Settings settings;
        ASSERT_TRUE(settings.FromBytes(record));
        EXPECT_EQ(c.Read(settings), c.Expected);
    }
}

TEST(SettingsTest, GridFontNameUsesTheWholeField)
{
    Bytes record = DefaultBytes();
    record[L::GridFontName] = 255;
    Put(record, L::GridFontName + 1, Bytes(255, 'F'));
    Put(record, L::GridFontStyle, {1, 0, 0, 0});
    Settings settings;
    ASSERT_TRUE(settings.FromBytes(record));
    EXPECT_EQ(settings.GridFontName(), std::string(255, 'F'));

    settings.SetGridFontName(std::string(300, 'G'));
    EXPECT_EQ(settings.Bytes()[L::GridFontName], 255);
    EXPECT_EQ(settings.GridFontName(), std::string(255, 'G'));
    EXPECT_EQ(settings.GridFontStyle(), 1);

    settings.SetGridFontName("Arial");
    EXPECT_EQ(settings.GridFontName(), "Arial");
}

TEST(SettingsTest, GridFontNameIsStoredInWindows1251)
{
    Settings settings;
    ASSERT_TRUE(settings.SetGridFontName("Шрифт Ё"));
    const Bytes expected = {7, 0xD8, 0xF0, 0xE8, 0xF4, 0xF2, ' ', 0xA8, 0};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), settings.Bytes().begin() + L::GridFontName));
    EXPECT_EQ(settings.GridFontName(), "Шрифт Ё");

    // A record written elsewhere reads back as the same name.
    Bytes record = DefaultBytes();
    Put(record, L::GridFontName, {5, 0xD2, 0xE5, 0xEA, 0xF1, 0xF2});
    ASSERT_TRUE(settings.FromBytes(record));
    EXPECT_EQ(settings.GridFontName(), "Текст");

    // A name the code page cannot hold is refused and the old one stays.
    EXPECT_FALSE(settings.SetGridFontName("Noto 宋体"));
    EXPECT_EQ(settings.GridFontName(), "Текст");
    // The cut counts characters, not the bytes of their UTF-8 form.
    std::string longName;
    for (int i = 0; i < 300; ++i) {
        longName += "Ж";
    }
    ASSERT_TRUE(settings.SetGridFontName(longName));
    EXPECT_EQ(settings.Bytes()[L::GridFontName], 255);
    EXPECT_EQ(settings.GridFontName(), longName.substr(0, 2 * 255));
}

TEST(SettingsTest, FromBytesRejectsWithoutChangingTheRecord)
{
    Settings settings;
    settings.SetSkinIndex(7);
    const Bytes before = CurrentBytes(settings);
    Bytes shortRecord = DefaultBytes();
    shortRecord.pop_back();
    Bytes foreign = DefaultBytes();
    foreign[1] = 0;

    EXPECT_FALSE(settings.FromBytes(shortRecord));
    EXPECT_FALSE(settings.FromBytes(foreign));
    EXPECT_FALSE(settings.FromBytes({}));
    EXPECT_EQ(CurrentBytes(settings), before);
}

TEST(SettingsTest, FailedSaveIsReportedAndKeepsTheOldFile)
{
    const struct {
        const char* Name;
        bool NeedsPermissions;
        std::function<std::string(const TempDir&)> Prepare;
    } cases[] = {
        {"folder does not exist", false, [](const TempDir& d) { return d.File("missing/") + SettingsFileName; }},
        {"target is a folder", false,
         [](const TempDir& d) {
             std::filesystem::create_directory(d.File(SettingsFileName));
             return d.File(SettingsFileName);
         }},
        // An existing file in such a folder is rewritten in place instead.
        {"folder is read-only, no file yet", true,
         [](const TempDir& d) {
             ::chmod(d.Path().c_str(), 0555);
             return d.File(SettingsFileName);
         }},
        {"file is read-only", true,
         [](const TempDir& d) {
             WriteBytes(d.File(SettingsFileName), {1, 2, 3});
             ::chmod(d.File(SettingsFileName).c_str(), 0444);
             return d.File(SettingsFileName);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.NeedsPermissions && test::IsRoot()) {
            continue;
        }
        TempDir dir;
        const std::string path = c.Prepare(dir);
        const bool wasFile = std::filesystem::is_regular_file(path);
        const Bytes before = wasFile ? ReadBytes(path) : Bytes{};
        RecordingReporter reporter;

        EXPECT_FALSE(SaveSettings(Settings(), path, reporter));
        ASSERT_EQ(reporter.Calls.size(), 1u);
        EXPECT_EQ(reporter.Calls[0].first, FileCreateError);
        EXPECT_EQ(reporter.Calls[0].second, path);
        EXPECT_EQ(std::filesystem::is_regular_file(path), wasFile);
        if (wasFile) {
            EXPECT_EQ(ReadBytes(path), before);
        }
    }
}

// A hard-linked settings file is rewritten in place, by a save and by a load that puts the defaults
// back, with its old bytes kept in the backup folder during the write: the folder is made private and
// left empty, and where it cannot be made the file keeps its bytes.
TEST(SettingsTest, InPlaceRewritesKeepTheOldBytesInTheBackupFolder)
{
    TempDir dir;
    const std::string path = dir.File(SettingsFileName);
    const std::string linked = dir.File("linked.cfg");
    const Bytes damaged = {1, 2, 3};
    WriteBytes(path, damaged);
    ASSERT_EQ(::link(path.c_str(), linked.c_str()), 0);
    const std::string nowhere = linked + "/backup";

    Settings settings;
    EXPECT_FALSE(LoadSettings(settings, path, nowhere));
    EXPECT_EQ(ReadBytes(path), damaged);
    EXPECT_FALSE(LoadSettings(settings, path, dir.File("backup")));
    EXPECT_EQ(ReadBytes(linked), DefaultBytes());
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("backup")));

    settings.SetWindowHeight(1234);
    RecordingReporter reporter;
    EXPECT_FALSE(SaveSettings(settings, path, reporter, nowhere));
    EXPECT_EQ(reporter.Calls, (std::vector<std::pair<int, std::string>>{{FileBackupError, path}}));
    EXPECT_EQ(ReadBytes(path), DefaultBytes());
    ASSERT_TRUE(SaveSettings(settings, path, reporter, dir.File("state/backup")));
    EXPECT_EQ(ReadBytes(linked), CurrentBytes(settings));
    struct stat info {};
    ASSERT_EQ(::stat(dir.File("state/backup").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("state/backup")));
}

TEST(SettingsTest, ReadOnlyFileLoadsAsDefaultsAndIsKept)
{
    if (test::IsRoot()) {
        GTEST_SKIP() << "root can write any file";
    }
    Bytes record = DefaultBytes();
    Put(record, L::WorkMode, {1, 0, 0, 0});
    TempDir dir;
    const std::string path = dir.File(SettingsFileName);
    WriteBytes(path, record);
    ::chmod(path.c_str(), 0444);

    Settings settings;
    EXPECT_FALSE(LoadSettings(settings, path));
    EXPECT_EQ(settings.WorkMode(), WorkMode::Heron);
    EXPECT_EQ(ReadBytes(path), record);
}

} // namespace
} // namespace tessaly
