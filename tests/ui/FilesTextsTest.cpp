#include <gtest/gtest.h>

#include <QAction>
#include <QDateTime>
#include <QLabel>

#include <functional>
#include <string>
#include <vector>

#include "database/Recovery.h"
#include "keys/KeyRecord.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/WorkspaceEdits.h"
#include "ui/files/FileWatch.h"
#include "ui/history/EditSteps.h"
#include "ui/history/LeftBackups.h"
#include "ui/history/RecoveryFiles.h"
#include "ui/look/Catalogues.h"
#include "ui/window/MainWindow.h"

namespace tessaly {
namespace {

// The messages of the file watch, the recovery and the edit steps, whole, in each language; the
// dates as the language writes them, with four-digit years.
TEST(FilesTextsTest, MessagesAboutFilesInEachLanguage)
{
    const std::int64_t earlier = QDateTime(QDate(2026, 3, 4), QTime(9, 7)).toSecsSinceEpoch();
    RecoveryContents contents;
    contents.FilePath = "/keys/door.db";
    contents.Time = earlier;
    const struct {
        const char* What;
        std::function<QString(Language)> Text;
        const char* Russian;
        const char* Ukrainian;
    } cases[] = {
        {"changed on disk", [](Language l) { return ChangedOnDiskQuestion(QStringLiteral("door.db"), l); },
         "Файл «door.db» изменён другой программой. Загрузить его заново (ваши изменения можно будет отменить), "
         "оставить ваш вариант или сравнить?",
         "Файл «door.db» змінено іншою програмою. Завантажити його знову (ваші зміни можна буде скасувати), "
         "залишити ваш варіант чи порівняти?"},
        {"open elsewhere",
         [earlier](Language l) { return OpenElsewhereQuestion(QStringLiteral("door.db"), earlier, l); },
         "Файл «door.db» открыт в другом окне Tessaly с 04.03.2026 09:07. Открыть его и здесь?",
         "Файл «door.db» відкрито в іншому вікні Tessaly з 04.03.2026 09:07. Відкрити його і тут?"},
        {"recovery", [&contents](Language l) { return RecoveryQuestion(contents, l); },
         "Восстановить несохранённые изменения файла «/keys/door.db» от 04.03.2026 09:07?",
         "Відновити незбережені зміни файлу «/keys/door.db» від 04.03.2026 09:07?"},
        {"key read", [](Language l) { return KeyStoredText(5, l); },
         "Ключ считан в строку 005. Ctrl+Z вернёт прежнюю строку.",
         "Ключ зчитано в рядок 005. Ctrl+Z поверне попередній рядок."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Text(Language::Russian), QString::fromUtf8(c.Russian));
        EXPECT_EQ(c.Text(Language::Ukrainian), QString::fromUtf8(c.Ukrainian));
    }
    const QString english = RecoveryQuestion(contents, Language::English);
    EXPECT_TRUE(
        english.startsWith(QStringLiteral("Restore the unsaved changes of \u201c/keys/door.db\u201d from 3/4/2026")))
        << english.toStdString();
    EXPECT_TRUE(BlankWrittenText(2, 0, Language::Ukrainian).startsWith(QStringLiteral("Рядок 002: ")));
}

// Both kinds of backup a cut-short save leaves, each named in its box.
TEST(FilesTextsTest, LeftBackupsInUkrainian)
{
    test::ScriptedPrompts prompts;
    prompts.Answers = {PromptAnswer::Ok, PromptAnswer::Ok};
    NameLeftBackups(prompts, {{"/b/1", "/keys/a.db", true}, {"/b/2", "/keys/b.db", false}}, Language::Ukrainian);
    ASSERT_EQ(prompts.History.size(), 2u);
    EXPECT_EQ(prompts.History[0].Text,
              "Збереження файлу\n\"/keys/a.db\"\nбуло перервано. Файлу повернуто вміст, який він мав до цього "
              "збереження. Він також зберігається в\n\"/b/1\";\nвидаліть цю копію, коли вона більше не потрібна.");
    EXPECT_EQ(prompts.History[1].Text,
              "Збереження файлу\n\"/keys/b.db\"\nбуло перервано. Його вміст до цього збереження зберігається "
              "в\n\"/b/2\".\nПеревірте файл; за потреби скопіюйте копію на його місце, потім видаліть копію.");
}

class FilesWindowTextsTest : public test::MainWindowFixture {
protected:
    void TearDown() override
    {
        if (Form) {
            for (int slot = 0; slot < Form->Ws().OpenCount(); ++slot) {
                Form->Ws().SetModified(slot, false);
            }
        }
        MainWindowFixture::TearDown();
    }

    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        const std::string path = Dir.File(name);
        test::WriteBytes(path, bytes);
        return path;
    }
    QString LastMessage() const { return Messages.History.empty() ? QString() : Messages.History.back().Text; }
    void Open(MainWindow& form, const std::string& path, PromptAnswer answer)
    {
        Messages.Answers = {answer};
        Dialogs.Paths = {QString::fromStdString(path)};
        form.Action(Command::OpenFile)->trigger();
    }

    test::NoDevice Device;
};

// The questions and refusals of opening and closing files, in the languages besides English (whose
// words the main window's tests check).
TEST_F(FilesWindowTextsTest, OpenAndCloseMessagesInEachLanguage)
{
    std::vector<std::uint8_t> database(MaxRecords * KeyRecordSize, 0);
    database[0] = 1;
    const std::string door = Write("door.db", database);
    const std::string tiny = Write("tiny.db", std::vector<std::uint8_t>(10, 0));
    const std::string book = Write("keys.xlsx", {'P', 'K', 3, 4});
    MainWindow& form = StartWindow(Device.Link());
    Open(form, door, PromptAnswer::Ok);
    ASSERT_EQ(form.Ws().OpenCount(), 2);

    const struct {
        Language In;
        const char* AllFiles;
        const char* AlreadyOpen;
        const char* CannotLoad;
        const char* Workbook;
        const char* SaveChanges;
    } cases[] = {
        {Language::Russian, "Все файлы (*)", "Файл %1 уже открыт. Открыть файл заново ?",
         "Невозможно загрузить файл %1.", "Файл %1 — книга Excel: прочтите её через Файл > Импорт... > Excel (.xlsx).",
         "Сохранить изменения в \"door\" ?"},
        {Language::Ukrainian, "Усі файли (*)", "Файл %1 уже відкрито. Відкрити файл знову ?",
         "Неможливо завантажити файл %1.",
         "Файл %1 — книга Excel: прочитайте її через Файл > Імпорт... > Excel (.xlsx).", "Зберегти зміни в \"door\" ?"},
    };
    const auto quoted = [](const std::string& path) { return "\"" + QString::fromStdString(path) + "\""; };
    for (const auto& c : cases) {
        SCOPED_TRACE(LanguageCode(c.In));
        form.SetInterfaceLanguage(c.In);
        Open(form, door, PromptAnswer::Cancel);
        EXPECT_EQ(Dialogs.Requests.back().Filter,
                  QStringLiteral("DataBase (*.db)|*.db|") + QString::fromUtf8(c.AllFiles) + QStringLiteral("|*"));
        EXPECT_EQ(LastMessage(), QString::fromUtf8(c.AlreadyOpen).arg(quoted(door)));
        Open(form, tiny, PromptAnswer::Ok);
        EXPECT_EQ(LastMessage(), QString::fromUtf8(c.CannotLoad).arg(quoted(tiny)));
        Open(form, book, PromptAnswer::Ok);
        EXPECT_EQ(LastMessage(), QString::fromUtf8(c.Workbook).arg(quoted(book)));
        ASSERT_EQ(form.Ws().OpenCount(), 2);

        form.Ws().SetModified(1, true);
        Messages.Answers = {PromptAnswer::Cancel};
        form.Action(Command::CloseFile)->trigger();
        EXPECT_EQ(LastMessage(), QString::fromUtf8(c.SaveChanges));
        EXPECT_EQ(form.Ws().OpenCount(), 2);
    }
}

// One row exported: English has its singular, the other languages the count after a colon.
TEST_F(FilesWindowTextsTest, ExportDoneLineCountsInEachLanguage)
{
    MainWindow& form = StartWindow(Device.Link());
    KeyRecord key;
    key.Type = 1;
    test::PutRecord(form.Ws(), form.Ws().CurrentSlot(), 3, key);
    Dialogs.Paths = {QString::fromStdString(Dir.File("one.txt"))};
    form.Action(Command::ExportText)->trigger();
    const struct {
        Language In;
        const char* Done;
    } cases[] = {
        {Language::English, "Exported 1 row to one.txt."},
        {Language::Russian, "Выгружено строк: 1 в «one.txt»."},
        {Language::Ukrainian, "Вивантажено рядків: 1 у «one.txt»."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(LanguageCode(c.In));
        form.SetInterfaceLanguage(c.In);
        form.ApplyMainCaptions();
        EXPECT_EQ(form.StatusPanel(0).text(), QString::fromUtf8(c.Done));
    }
}

} // namespace
} // namespace tessaly
