#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

#include "../device/SimulatedLink.h"
#include "device/DeviceBackup.h"
#include "device/DeviceLink.h"
#include "device/Transfers.h"
#include "exchange/FlipperKeys.h"
#include "exchange/RecordTable.h"
#include "keys/Text.h"
#include "ui/look/Catalogues.h"

namespace tessaly {
namespace {

ExchangeProblem UnknownType(int line, const char* name)
{
    ExchangeProblem problem{ExchangeError::UnknownType, line};
    problem.TypeName = name;
    return problem;
}

std::vector<int> RowsFrom(int first, int count)
{
    std::vector<int> rows;
    for (int row = first; row < first + count; ++row) {
        rows.push_back(row);
    }
    return rows;
}

FlipperExportResult Exported(int written, int leftOut)
{
    FlipperExportResult result;
    result.Written = written;
    result.LeftOut.assign(static_cast<std::size_t>(leftOut), {"006", FlipperReason::NoFlipperForm, "Texcom"});
    return result;
}

// The device's and the exchange's messages as the editor shows them, through the catalogues.
TEST(CoreDeviceTextsTest, MessagesInEachLanguage)
{
    const std::vector<FlipperLeftOut> leftOut = {{"Strange.rfid", FlipperReason::KeyType, "Pyramid"},
                                                 {"x.ibtn", FlipperReason::NotKeyFile, ""}};
    const std::string folder = "/home/user/.local/share/tessaly/device-backups";
    const std::string copy = folder + "/2027-01-05_09-07-00_Heron.db";
    const struct {
        Message Shown;
        Language In;
        const char* Says;
    } cases[] = {
        {RetryStatusText(3), Language::Russian, "Повтор передачи данных: 3"},
        {RetryStatusText(3), Language::Ukrainian, "Повтор передачі даних: 3"},
        {ModeStatusText(WorkMode::Lark, true), Language::Russian, "Режим работы: Tarvo Lark (Подключен)"},
        {ModeStatusText(WorkMode::Wren, false), Language::Russian, "Режим работы: Tarvo Wren (Отключен)"},
        {ModeStatusText(WorkMode::Heron, true), Language::Ukrainian, "Режим роботи: Tarvo Heron (Підключено)"},
        {WriteResultText(2), Language::Russian, "Ошибка записи."},
        {WriteResultText(3), Language::Russian, "Операция записи отменена."},
        {WriteResultText(7), Language::Ukrainian, "Помилка - Заготовка не підходить."},
        {FirmwareRefusalMessage(WorkMode::Lark, 386).Text, Language::Russian,
         "Необходим Tarvo Lark версии 3.86 и выше."},
        {FirmwareRefusalMessage(WorkMode::Lark, 386).Caption, Language::Russian, "Подключение невозможно."},
        {FirmwareRefusalMessage(WorkMode::Wren, 119).Text, Language::Ukrainian,
         "Потрібен Tarvo Wren версії 1.19 і вище."},
        {TransferCaption(TransferKind::DownloadLog), Language::Russian, "Чтение лога ключей."},
        {TransferCaption(TransferKind::UploadDatabase), Language::Russian, "Запись базы ключей."},
        {TransferCaption(TransferKind::ClearLog), Language::Russian, "Очистка лога ключей."},
        {TransferCaption(TransferKind::ImportOldDatabase), Language::Russian, "Чтение базы ключей."},
        {TransferCaption(TransferKind::ClearLog), Language::Ukrainian, "Очищення журналу ключів."},
        {TransferErrorText(), Language::Russian, "Ошибка передачи данных."},
        {BackupFolderErrorText(folder), Language::Russian,
         "Не удаётся создать папку \"/home/user/.local/share/tessaly/device-backups\"."},
        {BackupFailedText(BackupKind::Database), Language::Russian,
         "Копию базы устройства сделать не удалось, поэтому в устройство ничего не записано."},
        {BackupFailedText(BackupKind::Log), Language::Ukrainian,
         "Не вдалося зробити копію журналу пристрою, тому журнал не очищено."},
        {PartlyWrittenText(copy), Language::Russian,
         "Теперь в устройстве частично записанная база. Прежняя база устройства сохранена в "
         "/home/user/.local/share/tessaly/device-backups/2027-01-05_09-07-00_Heron.db."},
        {BackupMadeText(BackupKind::Log, "/x/l.db"), Language::Ukrainian, "Журнал пристрою скопійовано в /x/l.db."},
        {ImportRefusedMessage("k.txt", {ExchangeError::DuplicateRow, 3}), Language::Russian,
         "Невозможно импортировать файл \"k.txt\": строка 3: номер строки повторяется."},
        {ImportRefusedMessage("k.txt", UnknownType(3, "DS1990")), Language::Russian,
         "Невозможно импортировать файл \"k.txt\": строка 3: неизвестный тип ключа \"DS1990\": возможно, имелся в "
         "виду \"DS1990A (Dallas)\"?"},
        {ImportRefusedMessage("k.xlsx", {ExchangeError::SharedStringRange, 2, "A2"}), Language::Russian,
         "Невозможно импортировать файл \"k.xlsx\": строка 2, ячейка A2: ячейка ссылается на несуществующую общую "
         "строку."},
        {ImportRefusedMessage("k.xlsx", {ExchangeError::SharedStringRange, 2, "A2"}), Language::Ukrainian,
         "Неможливо імпортувати файл \"k.xlsx\": рядок 2, клітинка A2: клітинка посилається на спільний рядок, якого "
         "не існує."},
        {DallasCrcWarning({4}), Language::Russian,
         "В строке 004 CRC ключа Dallas не совпадает с его кодом; ключ сохранён как введён."},
        {DallasCrcWarning({4, 17}), Language::Russian,
         "В строках 004 и 017 CRC ключей Dallas не совпадает с их кодом; ключи сохранены как введены."},
        {DallasCrcWarning(RowsFrom(100, 12)), Language::Russian,
         "В строках 100, 101, 102, 103, 104, 105, 106, 107, 108, 109 и ещё 2 CRC ключей Dallas не совпадает с их "
         "кодом; ключи сохранены как введены."},
        {DallasCrcWarning({4, 17, 230}), Language::Ukrainian,
         "У рядках 004, 017 і 230 CRC ключів Dallas не збігається з їхнім кодом; ключі збережено як введено."},
        {FlipperLeftOutMessage(leftOut), Language::Russian,
         "Пропущены: Strange.rfid (тип ключа Pyramid), x.ibtn (не файл ключа Flipper)."},
        {FlipperLeftOutMessage(leftOut), Language::Ukrainian,
         "Пропущено: Strange.rfid (тип ключа Pyramid), x.ibtn (не файл ключа Flipper)."},
        {FlipperExportMessage(Exported(4, 1)), Language::Russian,
         "Записано файлов ключей: 4. Строк без формы Flipper: 1."},
        {FlipperExportMessage(Exported(21, 0)), Language::Ukrainian, "Записано файлів ключів: 21."},
        {FlipperReasonText(FlipperReason::NoFlipperForm, "Texcom"), Language::Russian,
         "у ключа Texcom нет формы Flipper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Says);
        EXPECT_EQ(Tr(c.Shown, c.In), QString::fromUtf8(c.Says));
    }

    const ExchangeProblem mifare = UnknownType(2, "Mifare Classic");
    EXPECT_TRUE(Tr(ExchangeProblemText(mifare), Language::Russian)
                    .startsWith(QString::fromUtf8("строка 2: неизвестный тип ключа \"Mifare Classic\"; допустимые "
                                                  "типы ключей: \"DS1990A (Dallas)\", ")));
    ExchangeProblem badCode{ExchangeError::BadKeyCode, 3};
    badCode.Type = 128;
    EXPECT_TRUE(Tr(ExchangeProblemText(badCode), Language::Russian)
                    .startsWith(QString::fromUtf8("строка 3: код ключа EM Marin 410x — ")));
}

// Every reason reads in each language, none left in English.
TEST(CoreDeviceTextsTest, EveryReasonIsTranslated)
{
    for (int reason = static_cast<int>(FlipperReason::ReadError); reason <= static_cast<int>(FlipperReason::NotRegular);
         ++reason) {
        const Message text = FlipperReasonText(static_cast<FlipperReason>(reason), "X");
        for (const Language language : {Language::Russian, Language::Ukrainian}) {
            EXPECT_NE(Tr(text, language), QString::fromStdString(text.English())) << reason;
        }
    }
    for (int error = static_cast<int>(ExchangeError::FileTooLarge);
         error <= static_cast<int>(ExchangeError::WorkbookModuleMissing); ++error) {
        const Message text = ExchangeProblemText({static_cast<ExchangeError>(error), 0});
        ASSERT_FALSE(text.English().empty()) << error;
        for (const Language language : {Language::Russian, Language::Ukrainian}) {
            EXPECT_NE(Tr(text, language), QString::fromStdString(text.English())) << error;
        }
    }
}

// The link speaks the editor's language through its Translate hook, as the device watch sets it.
TEST(CoreDeviceTextsTest, LinkTextsFollowTheInterfaceLanguage)
{
    test::SimulatedLink failing;
    failing.Link.Hooks().Translate = [](const Message& message) {
        return Tr(message, Language::Russian).toStdString();
    };
    failing.Connect();
    failing.Sim.Faults.RejectNext = 1000;
    EXPECT_FALSE(failing.Link.Execute(CommandStop).Accepted);
    ASSERT_EQ(failing.Statuses.size(), 10u);
    EXPECT_EQ(failing.Statuses.front(), "Повтор передачи данных: 1");
    EXPECT_EQ(failing.Statuses[8], "Повтор передачи данных: 9");
    EXPECT_EQ(failing.Statuses.back(), "Ошибка передачи данных.");

    test::SimulatedLink lark;
    lark.Link.Hooks().Translate = [](const Message& message) { return Tr(message, Language::Ukrainian).toStdString(); };
    lark.Sim.ModelLetter = 'B';
    lark.Sim.FirmwareText = "3.85";
    lark.Connect();
    ASSERT_EQ(lark.Errors.size(), 1u);
    EXPECT_EQ(lark.Errors[0].first, "Потрібен Tarvo Lark версії 3.86 і вище.");
    EXPECT_EQ(lark.Errors[0].second, "Підключення неможливе.");
    EXPECT_EQ(lark.Link.WriteResultText(0), "Ключ успішно записано.");
}

} // namespace
} // namespace tessaly
