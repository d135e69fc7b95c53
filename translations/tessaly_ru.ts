<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>DeviceBackup</name>
    <message>
        <source>Copying the device&apos;s log.</source>
        <translation>Копирование лога устройства.</translation>
    </message>
    <message>
        <source>Copying the device&apos;s database.</source>
        <translation>Копирование базы устройства.</translation>
    </message>
    <message>
        <source>The device&apos;s log was copied to %1.</source>
        <translation>Лог устройства скопирован в %1.</translation>
    </message>
    <message>
        <source>The device&apos;s database was copied to %1.</source>
        <translation>База устройства скопирована в %1.</translation>
    </message>
    <message>
        <source>The device&apos;s log could not be copied, so it was not cleared.</source>
        <translation>Копию лога устройства сделать не удалось, поэтому лог не очищен.</translation>
    </message>
    <message>
        <source>The device&apos;s database could not be copied, so nothing was written to the device.</source>
        <translation>Копию базы устройства сделать не удалось, поэтому в устройство ничего не записано.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be created.</source>
        <translation>Не удаётся создать папку &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Not enough disk space for &quot;%1&quot;.</source>
        <translation>Недостаточно места на диске для &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The device now holds a partly written database. The device&apos;s previous database is kept in %1.</source>
        <translation>Теперь в устройстве частично записанная база. Прежняя база устройства сохранена в %1.</translation>
    </message>
</context>
<context>
    <name>DeviceCommands</name>
    <message>
        <source>%1 Upload anyway?</source>
        <translation>%1 Всё равно записать базу в устройство?</translation>
    </message>
</context>
<context>
    <name>DeviceLink</name>
    <message>
        <source>Data transfer error.</source>
        <translation>Ошибка передачи данных.</translation>
    </message>
    <message>
        <source>Repeating data transfer: %1</source>
        <translation>Повтор передачи данных: %1</translation>
    </message>
    <message>
        <source>Work mode: %1 (OnLine)</source>
        <translation>Режим работы: %1 (Подключен)</translation>
    </message>
    <message>
        <source>Work mode: %1 (OffLine)</source>
        <translation>Режим работы: %1 (Отключен)</translation>
    </message>
    <message>
        <source>The key is successfully written.</source>
        <translation>Ключ успешно записан.</translation>
    </message>
    <message>
        <source>Error - Data transfer is interrupted.</source>
        <translation>Ошибка - Передача данных прервана.</translation>
    </message>
    <message>
        <source>Write operation is cancelled.</source>
        <translation>Операция записи отменена.</translation>
    </message>
    <message>
        <source>Error - The code is already written.</source>
        <translation>Ошибка - Такой код уже записан на ключ.</translation>
    </message>
    <message>
        <source>Error - It is impossible to complete operation.</source>
        <translation>Ошибка - Невозможно выполнить операцию.</translation>
    </message>
    <message>
        <source>Error - Wrong type device.</source>
        <translation>Ошибка - Заготовка не подходит.</translation>
    </message>
    <message>
        <source>Write error.</source>
        <translation>Ошибка записи.</translation>
    </message>
    <message>
        <source>Requires %1 version %2 and above.</source>
        <translation>Необходим %1 версии %2 и выше.</translation>
    </message>
    <message>
        <source>Connection is not possible.</source>
        <translation>Подключение невозможно.</translation>
    </message>
</context>
<context>
    <name>FlipperKeys</name>
    <message>
        <source>the file can not be read</source>
        <translation>файл не читается</translation>
    </message>
    <message>
        <source>not a Flipper key file</source>
        <translation>не файл ключа Flipper</translation>
    </message>
    <message>
        <source>file version %1</source>
        <translation>версия файла %1</translation>
    </message>
    <message>
        <source>key type %1</source>
        <translation>тип ключа %1</translation>
    </message>
    <message>
        <source>no key data</source>
        <translation>нет данных ключа</translation>
    </message>
    <message>
        <source>the key data is not %1 hexadecimal bytes</source>
        <translation>данные ключа не из %1 шестнадцатеричных байтов</translation>
    </message>
    <message>
        <source>no free row in the database</source>
        <translation>в базе нет свободной строки</translation>
    </message>
    <message>
        <source>no Flipper form for %1</source>
        <translation>у ключа %1 нет формы Flipper</translation>
    </message>
    <message>
        <source>no Flipper protocol for the data rate %1</source>
        <translation>у Flipper нет протокола для скорости %1</translation>
    </message>
    <message>
        <source>the H10301 code fails its parity checks</source>
        <translation>код H10301 не проходит проверку чётности</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>не обычный файл</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Left out: %1.</source>
        <translation>Пропущены: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Key files written: %n.</source>
        <translation>
            <numerusform>Записано файлов ключей: %n.</numerusform>
            <numerusform>Записано файлов ключей: %n.</numerusform>
            <numerusform>Записано файлов ключей: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Rows with no Flipper form: %n.</source>
        <translation>
            <numerusform>Строк без формы Flipper: %n.</numerusform>
            <numerusform>Строк без формы Flipper: %n.</numerusform>
            <numerusform>Строк без формы Flipper: %n.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Status bar</source>
        <translation>Строка состояния</translation>
    </message>
</context>
<context>
    <name>RecordTable</name>
    <message>
        <source>the file is too large to be a key database</source>
        <translation>файл слишком велик для базы ключей</translation>
    </message>
    <message>
        <source>a quoted field is not closed</source>
        <translation>не закрыта кавычка поля</translation>
    </message>
    <message>
        <source>no header line with the column names (Key type, Key code, Comment, ...)</source>
        <translation>нет строки заголовков с названиями столбцов (Тип ключа, Код ключа, Комментарий, ...)</translation>
    </message>
    <message>
        <source>the row number is not a number</source>
        <translation>номер строки не является числом</translation>
    </message>
    <message>
        <source>the row number occurs twice</source>
        <translation>номер строки повторяется</translation>
    </message>
    <message>
        <source>the row is beyond the capacity of the work mode</source>
        <translation>строка за пределами ёмкости режима работы</translation>
    </message>
    <message>
        <source>the type code is not a number from 0 to 255</source>
        <translation>код типа не число от 0 до 255</translation>
    </message>
    <message>
        <source>unknown key type</source>
        <translation>неизвестный тип ключа</translation>
    </message>
    <message>
        <source>the key code does not fit the key type</source>
        <translation>код ключа не подходит к типу ключа</translation>
    </message>
    <message>
        <source>the comment has characters that Windows-1251 does not have</source>
        <translation>в комментарии есть символы, которых нет в Windows-1251</translation>
    </message>
    <message>
        <source>the comment is longer than 25 characters</source>
        <translation>комментарий длиннее 25 символов</translation>
    </message>
    <message>
        <source>the file is not an Excel workbook (.xlsx)</source>
        <translation>файл не является книгой Excel (.xlsx)</translation>
    </message>
    <message>
        <source>the workbook unpacks to too much data</source>
        <translation>книга распаковывается в слишком большой объём</translation>
    </message>
    <message>
        <source>the worksheet has too many rows</source>
        <translation>на листе слишком много строк</translation>
    </message>
    <message>
        <source>the cell refers to the shared strings, which the workbook does not have</source>
        <translation>ячейка ссылается на общие строки, которых в книге нет</translation>
    </message>
    <message>
        <source>the cell refers to a shared string that does not exist</source>
        <translation>ячейка ссылается на несуществующую общую строку</translation>
    </message>
    <message>
        <source>the cell&apos;s shared string number is not a whole number</source>
        <translation>номер общей строки в ячейке не является целым числом</translation>
    </message>
    <message>
        <source>the cell reference is malformed</source>
        <translation>ссылка на ячейку записана неверно</translation>
    </message>
    <message>
        <source>the workbook support (tessaly_workbook.so) is not installed or cannot be loaded</source>
        <translation>поддержка книг Excel (tessaly_workbook.so) не установлена или не загружается</translation>
    </message>
    <message>
        <source>unknown key type &quot;%1&quot;: did you mean &quot;%2&quot;?</source>
        <translation>неизвестный тип ключа &quot;%1&quot;: возможно, имелся в виду &quot;%2&quot;?</translation>
    </message>
    <message>
        <source>unknown key type &quot;%1&quot;; the accepted key types are %2</source>
        <translation>неизвестный тип ключа &quot;%1&quot;; допустимые типы ключей: %2</translation>
    </message>
    <message>
        <source>the key code of %1 is %2</source>
        <translation>код ключа %1 — %2</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <source>line %1, cell %2: %3</source>
        <translation>строка %1, ячейка %2: %3</translation>
    </message>
    <message>
        <source>Can not import the file &quot;%1&quot;: %2</source>
        <translation>Невозможно импортировать файл &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Can not import the file &quot;%1&quot;: %2.</source>
        <translation>Невозможно импортировать файл &quot;%1&quot;: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 и ещё %n</numerusform>
            <numerusform>%1 и ещё %n</numerusform>
            <numerusform>%1 и ещё %n</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 и %2</translation>
    </message>
    <message>
        <source>Row %1 holds a Dallas key whose CRC does not match its code; it is kept as typed.</source>
        <translation>В строке %1 CRC ключа Dallas не совпадает с его кодом; ключ сохранён как введён.</translation>
    </message>
    <message>
        <source>Rows %1 hold Dallas keys whose CRC does not match their code; they are kept as typed.</source>
        <translation>В строках %1 CRC ключей Dallas не совпадает с их кодом; ключи сохранены как введены.</translation>
    </message>
</context>
<context>
    <name>Transfers</name>
    <message numerus="yes">
        <source>%n rows have a comment but no key; the device keeps no comment without a key: %1</source>
        <translation>
            <numerusform>В %n строке есть комментарий, но нет ключа; без ключа устройство комментарий не хранит: %1</numerusform>
            <numerusform>В %n строках есть комментарии, но нет ключа; без ключа устройство комментарий не хранит: %1</numerusform>
            <numerusform>В %n строках есть комментарии, но нет ключа; без ключа устройство комментарий не хранит: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Uploading database.</source>
        <translation>Запись базы ключей.</translation>
    </message>
    <message>
        <source>Downloading log.</source>
        <translation>Чтение лога ключей.</translation>
    </message>
    <message>
        <source>Clearing log.</source>
        <translation>Очистка лога ключей.</translation>
    </message>
    <message>
        <source>Downloading database.</source>
        <translation>Чтение базы ключей.</translation>
    </message>
</context>
</TS>
