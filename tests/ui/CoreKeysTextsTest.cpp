#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "database/EditHistory.h"
#include "database/FileError.h"
#include "database/Recovery.h"
#include "database/Settings.h"
#include "keys/KeyCodeParse.h"
#include "keys/KeyCodes.h"
#include "keys/KeyTypes.h"
#include "support/Child.h"
#include "support/GridFixture.h"
#include "ui/keyeditor/KeyEditorDialog.h"
#include "ui/look/Catalogues.h"
#include "update/UpdateCheck.h"

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly {
namespace {

QString Utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// The words of the core's messages in the editor's languages, as the catalogues give them.
TEST(CoreKeysTextsTest, MessagesOfFilesStepsAndRecovery)
{
    const std::string noEntry = std::strerror(ENOENT);
    const struct {
        Message Said;
        Language In;
        std::string Shows;
    } cases[] = {
        {FileErrorMessage(FileReadError, "/a.db"), Language::Russian, "Ошибка чтения файла: \"/a.db\""},
        {FileErrorMessage(FileWriteError, "/a.db"), Language::Russian, "Ошибка записи файла: \"/a.db\""},
        {FileErrorMessage(FileCreateError, "/a.db"), Language::Russian, "Ошибка создания файла: \"/a.db\""},
        {FileErrorMessage(FileOpenError, "/a.db"), Language::Russian, "Ошибка открытия файла: \"/a.db\""},
        {FileErrorMessage(FileOpenError, "/a.db", ENOENT), Language::Russian,
         "Ошибка открытия файла: \"/a.db\"\n" + noEntry},
        {FileErrorMessage(FileOpenError, "/a.db", NotRegularFile), Language::Russian,
         "Ошибка открытия файла: \"/a.db\"\nне обычный файл"},
        {FileErrorMessage(FileReadError, "/a.db"), Language::Ukrainian, "Помилка читання файлу: \"/a.db\""},
        {FileErrorMessage(FileOpenError, "/a.db", NotRegularFile), Language::Ukrainian,
         "Помилка відкриття файлу: \"/a.db\"\nне звичайний файл"},
        {BackupRefusedMessage("/a.db", "/s/b"), Language::Russian,
         "Файл не записан, так как его нельзя переписать на месте без резервной копии: \"/a.db\"\n"
         "Папку резервных копий не удаётся создать или записать: \"/s/b\""},
        {BackupRefusedMessage("/a.db", ""), Language::Ukrainian,
         "Файл не записано, оскільки його не можна переписати на місці без резервної копії: \"/a.db\"\n"
         "Тека резервних копій невідома: ні XDG_STATE_HOME, ні HOME, ні обліковий запис користувача не називають "
         "домашньої теки."},
        {UndoText(StepKind::Clear), Language::Russian, "Отменить: очистка"},
        {RedoText(StepKind::DatabaseDownload), Language::Russian, "Повторить: загрузка базы"},
        {UndoText(StepKind::Clear), Language::Ukrainian, "Скасувати: очищення"},
        {RedoText(StepKind::KeyRead), Language::Ukrainian, "Повторити: читання ключа"},
        {Message(RecoveryErrorText(RecoveryError::OtherVersion)), Language::Russian,
         "Файл записан другой версией программы."},
        {Message(RecoveryErrorText(RecoveryError::Truncated)), Language::Ukrainian, "Файл обрізано."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shows);
        EXPECT_EQ(Tr(c.Said, c.In), Utf8(c.Shows));
    }
    // Every step and every reason has its own words in each language.
    for (const Language language : {Language::Russian, Language::Ukrainian}) {
        for (int kind = 0; kind <= static_cast<int>(StepKind::Restore); ++kind) {
            const SourceText name = StepName(static_cast<StepKind>(kind));
            EXPECT_NE(Tr(name, language), QString::fromUtf8(name.Source)) << name.Source;
        }
        for (const RecoveryError error :
             {RecoveryError::Unreadable, RecoveryError::NotRegular, RecoveryError::NotRecoveryFile,
              RecoveryError::OtherVersion, RecoveryError::Truncated, RecoveryError::Damaged}) {
            const SourceText reason = RecoveryErrorText(error);
            EXPECT_NE(Tr(reason, language), QString::fromUtf8(reason.Source)) << reason.Source;
        }
    }
}

TEST(CoreKeysTextsTest, KeyCodeFormsWithTheirPluralForms)
{
    const struct {
        std::uint8_t Type;
        Language In;
        const char* Shows;
    } cases[] = {
        {128, Language::Russian, "10 шестнадцатеричных цифр, например 1122334455 - RF64"},
        {3, Language::Russian, "4 шестнадцатеричные цифры, например 1122"},
        {1, Language::Russian,
         "код семейства, серийный номер и CRC из 2, 12 и 2 шестнадцатеричных цифр через дефис, например 01 - "
         "112233445566 - 4C"},
        {129, Language::Russian, "код объекта от 0 до 255 и номер карты от 0 до 65535 через дефис, например 123-04567"},
        {135, Language::Russian, "до 11 шестнадцатеричных цифр, например 11122334455"},
        {139, Language::Russian,
         "от 1 до 4 банков по 8 шестнадцатеричных цифр через запятую и скорость после дефиса, например 11223344, "
         "55667788 - RF32"},
        {136, Language::Russian,
         "3 банка по 8 шестнадцатеричных цифр через запятую, например 11223344, 55667788, 99AABBCC"},
        {137, Language::Russian, "пусто или дефис (-)"},
        {3, Language::Ukrainian, "4 шістнадцяткові цифри, наприклад 1122"},
        {128, Language::Ukrainian, "10 шістнадцяткових цифр, наприклад 1122334455 - RF64"},
        {136, Language::Ukrainian,
         "3 банки по 8 шістнадцяткових цифр через кому, наприклад 11223344, 55667788, "
         "99AABBCC"},
        {137, Language::Ukrainian, "порожньо або дефіс (-)"},
        {136, Language::English,
         "3 banks of 8 hexadecimal digits separated by commas, for example 11223344, 55667788, 99AABBCC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shows);
        EXPECT_EQ(Tr(KeyCodeFormText(c.Type), c.In), QString::fromUtf8(c.Shows));
    }
}

TEST(CoreKeysTextsTest, UpdateStatusesAndQuestion)
{
    const struct {
        Message Said;
        Language In;
        const char* Shows;
    } cases[] = {
        {Message(UpdateTexts::Connecting), Language::Russian, "Подключение к серверу..."},
        {Message(UpdateTexts::NotFound), Language::Russian, "Обновлений не найдено."},
        {Message(UpdateTexts::Loading), Language::Russian, "Загрузка обновлений..."},
        {Message(UpdateTexts::Interrupted), Language::Russian, "Обновление прервано."},
        {Message(UpdateTexts::ListError), Language::Russian, "Ошибка в списке доступных версий."},
        {Message(UpdateTexts::FileNotFound), Language::Russian, "Ошибка: Файл не найден."},
        {Message(UpdateTexts::SignatureMismatch), Language::Russian,
         "Подпись обновления не совпадает. Файл не сохранён."},
        {Message(UpdateTexts::Error).Arg(Message(AccessTexts::NoResponse)), Language::Russian,
         "Ошибка: Сервер не отвечает."},
        {Message(UpdateTexts::Error).Arg(Message(AccessTexts::Closed)), Language::Russian,
         "Ошибка: Доступ к серверу закрыт."},
        {Message(UpdateTexts::Error).Arg(Message(AccessTexts::TooLarge)), Language::Russian,
         "Ошибка: Ответ сервера слишком велик."},
        {Message(UpdateTexts::Error).Arg(Message(AccessTexts::NoNetwork)), Language::Russian,
         "Ошибка: Сетевой модуль программы (tessaly_network.so) не установлен или не загружается."},
        {SavingStatus("/d/a.deb"), Language::Russian, "Сохранение файла: \"/d/a.deb\""},
        {SavedStatus("/d/a.deb"), Language::Russian, "Файл: \"/d/a.deb\" сохранен."},
        {FolderErrorText("/d"), Language::Russian, "Ошибка создания директории: \"/d\"."},
        {InstallQuestion(), Language::Russian,
         "Найдено обновление для программы \"Tessaly V1.4\".\nУстановить обновление ?"},
        {Message(UpdateTexts::NotFound), Language::Ukrainian, "Оновлень не знайдено."},
        {SavedStatus("/d/a.deb"), Language::Ukrainian, "Файл: \"/d/a.deb\" збережено."},
        {Message(UpdateTexts::Error).Arg(Message(AccessTexts::NoResponse)), Language::Ukrainian,
         "Помилка: Сервер не відповідає."},
        {InstallQuestion(), Language::Ukrainian,
         "Знайдено оновлення для програми \"Tessaly V1.4\".\nВстановити оновлення ?"},
        {InstallQuestion(), Language::English,
         "Updating for the program \"Tessaly V1.4\" is found.\nTo install updating ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shows);
        EXPECT_EQ(Tr(c.Said, c.In), QString::fromUtf8(c.Shows));
    }
}

std::u16string Shown(std::uint8_t type, Language language)
{
    return ShownEntryTemplate(type, Tr(EntryTemplate(type), language).toStdU16String());
}

// The templates each language shows and where their fields lie: Russian and English as they have
// always been, Ukrainian by its own labels.
TEST(CoreKeysTextsTest, EntryTemplatesAndTheirFieldsInEachLanguage)
{
    const struct {
        Language In;
        std::uint8_t Type;
        const char16_t* Template;
        std::array<std::uint16_t, 4> Fields; // model, serial, CRC, code field
    } cases[] = {
        {Language::Russian, 1, u" модель: XX код: XX XX XX XX XX XX crc: XX", {10, 18, 41, 0}},
        {Language::Russian, 2, u" код: XX XX XX XX", {0, 0, 0, 7}},
        {Language::Russian, 3, u" код: XX XX", {0, 0, 0, 7}},
        {Language::Russian, 128, u" код: XX XX XX XX XX", {0, 0, 0, 7}},
        {Language::Russian, 129, u" код: XXX-XXXXX", {0, 0, 0, 7}},
        {Language::Russian, 140, u" код: XX XX XX XX XX XX", {0, 0, 0, 7}},
        {Language::English, 4, u" type: XX code: XX XX XX XX XX XX crc: XX", {8, 17, 40, 0}},
        {Language::English, 131, u" code: XX XX XX XX XX", {0, 0, 0, 8}},
        {Language::Ukrainian, 1, u" тип: XX код: XX XX XX XX XX XX crc: XX", {7, 15, 38, 0}},
        {Language::Ukrainian, 129, u" код: XXX-XXXXX", {0, 0, 0, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << static_cast<int>(c.In) << " type " << int{c.Type});
        const std::u16string shown = Shown(c.Type, c.In);
        EXPECT_EQ(shown, c.Template);
        const EntryFieldPositions at = EntryFieldPositionsOf(c.Type, shown);
        EXPECT_EQ((std::array{at.DallasModel, at.DallasSerial, at.DallasCrc, at.CodeField}), c.Fields);
        EXPECT_EQ(at.BankField, 2);
    }
    // Every template of the catalogues keeps its fields, so none falls back to English.
    for (const KeyTypeRow& row : KeyTypeRows()) {
        const std::uint8_t type = TypeCode(row.Type);
        if (row.EditorPosition < 0 || row.MultiBank) {
            continue;
        }
        for (const Language language : {Language::Russian, Language::Ukrainian}) {
            SCOPED_TRACE(testing::Message() << "language " << static_cast<int>(language) << " type " << int{type});
            EXPECT_EQ(Shown(type, language), Tr(EntryTemplate(type), language).toStdU16String());
            EXPECT_NE(Shown(type, language), Shown(type, Language::English));
        }
    }
}

TEST(CoreKeysTextsTest, RussianEntryTextsWriteAndRead)
{
    const auto positions = [](std::uint8_t type) {
        return EntryFieldPositionsOf(type, Shown(type, Language::Russian));
    };
    const std::array<std::uint8_t, 8> dallas = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0x5E};
    EXPECT_EQ(KeyCodeToEntryText(positions(4), 4, dallas, BlankEntryText(Shown(4, Language::Russian))),
              u" модель: 01 код: CD AB 89 67 45 23 crc: 5E");
    EXPECT_EQ(KeyCodeToEntryText(positions(131), 131, std::array<std::uint8_t, 5>{0x11, 0x22, 0x33, 0x44, 0x55},
                                 BlankEntryText(Shown(131, Language::Russian))),
              u" код: 55 44 33 22 11");
    // A HID code whose frame does not decode shows as zeros.
    std::array<std::uint8_t, 8> hidBroken{};
    HidEncode26(hidBroken, 1, 1, 1);
    hidBroken[5] = 0x21;
    EXPECT_EQ(KeyCodeToEntryText(positions(129), 129, hidBroken, u" код: 123-45678"), u" код: 000-00000");

    const EntryCode read = EntryTextToKeyCode(positions(4), 4, u" модель: 0c код: cd ab 89 67 45 23 crc: 5e", true);
    ASSERT_TRUE(read.Accepted);
    EXPECT_EQ(read.Code, (std::array<std::uint8_t, 8>{12, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0x5E}));
    const EntryCode indala = EntryTextToKeyCode(positions(131), 131, u" код: 55 44 33 22 11", true);
    ASSERT_TRUE(indala.Accepted);
    EXPECT_EQ(indala.Code, (std::array<std::uint8_t, 8>{0x11, 0x22, 0x33, 0x44, 0x55, 0, 0, 0x80}));
}

// The key editor in Ukrainian: its own template, with the fields where that template has them.
class CoreKeysEditorTest : public test::GridFixture {
protected:
    ~CoreKeysEditorTest() override { Form.hide(); }
    Settings Config;
    KeyEditorDialog Form{Context(), Config, &Main};
};

TEST_F(CoreKeysEditorTest, UkrainianTemplateTakesItsDigitsWhereItShowsThem)
{
    Lang = Language::Ukrainian;
    Grid.SelectRecords(0, 0);
    Form.OpenForRecord(0);
    ASSERT_TRUE(Form.isVisible());
    auto& code = test::Child<QLineEdit>(Form, "CodeEdit");
    EXPECT_EQ(code.displayText(), QString::fromUtf8(" тип: 01 код: 00 00 00 00 00 00 crc: 00"));
    // The serial's last byte, the first group after the label.
    code.setFocus();
    code.setCursorPosition(14);
    QTest::keyClicks(&code, QStringLiteral("0000000000ff"));
    EXPECT_EQ(code.displayText(), QString::fromUtf8(" тип: 01 код: 00 00 00 00 00 FF crc: ") +
                                      QStringLiteral("%1")
                                          .arg(static_cast<int>(DallasCrc8(std::array<std::uint8_t, 7>{0x01, 0xFF}, 7)),
                                               2, 16, QLatin1Char('0'))
                                          .toUpper());
    QTest::mouseClick(&test::Child<QPushButton>(Form, "EditorOkButton"), Qt::LeftButton);
    EXPECT_FALSE(Form.isVisible());
    std::array<std::uint8_t, 8> expected = {0x01, 0xFF};
    expected[7] = DallasCrc8(expected, 7);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), Record(0).Code.begin()));
}

} // namespace
} // namespace tessaly
