<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk">
<context>
    <name>DeviceBackup</name>
    <message>
        <source>Copying the device&apos;s log.</source>
        <translation>Копіювання журналу пристрою.</translation>
    </message>
    <message>
        <source>Copying the device&apos;s database.</source>
        <translation>Копіювання бази пристрою.</translation>
    </message>
    <message>
        <source>The device&apos;s log was copied to %1.</source>
        <translation>Журнал пристрою скопійовано в %1.</translation>
    </message>
    <message>
        <source>The device&apos;s database was copied to %1.</source>
        <translation>Базу пристрою скопійовано в %1.</translation>
    </message>
    <message>
        <source>The device&apos;s log could not be copied, so it was not cleared.</source>
        <translation>Не вдалося зробити копію журналу пристрою, тому журнал не очищено.</translation>
    </message>
    <message>
        <source>The device&apos;s database could not be copied, so nothing was written to the device.</source>
        <translation>Не вдалося зробити копію бази пристрою, тому в пристрій нічого не записано.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be created.</source>
        <translation>Не вдається створити папку &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Not enough disk space for &quot;%1&quot;.</source>
        <translation>Недостатньо місця на диску для &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The device now holds a partly written database. The device&apos;s previous database is kept in %1.</source>
        <translation>Тепер у пристрої частково записана база. Попередню базу пристрою збережено в %1.</translation>
    </message>
</context>
<context>
    <name>DeviceCommands</name>
    <message>
        <source>%1 Upload anyway?</source>
        <translation>%1 Усе одно записати базу в пристрій?</translation>
    </message>
</context>
<context>
    <name>DeviceLink</name>
    <message>
        <source>Data transfer error.</source>
        <translation>Помилка передачі даних.</translation>
    </message>
    <message>
        <source>Repeating data transfer: %1</source>
        <translation>Повтор передачі даних: %1</translation>
    </message>
    <message>
        <source>Work mode: %1 (OnLine)</source>
        <translation>Режим роботи: %1 (Підключено)</translation>
    </message>
    <message>
        <source>Work mode: %1 (OffLine)</source>
        <translation>Режим роботи: %1 (Відключено)</translation>
    </message>
    <message>
        <source>The key is successfully written.</source>
        <translation>Ключ успішно записано.</translation>
    </message>
    <message>
        <source>Error - Data transfer is interrupted.</source>
        <translation>Помилка - Передачу даних перервано.</translation>
    </message>
    <message>
        <source>Write operation is cancelled.</source>
        <translation>Операцію запису скасовано.</translation>
    </message>
    <message>
        <source>Error - The code is already written.</source>
        <translation>Помилка - Такий код уже записано на ключ.</translation>
    </message>
    <message>
        <source>Error - It is impossible to complete operation.</source>
        <translation>Помилка - Неможливо виконати операцію.</translation>
    </message>
    <message>
        <source>Error - Wrong type device.</source>
        <translation>Помилка - Заготовка не підходить.</translation>
    </message>
    <message>
        <source>Write error.</source>
        <translation>Помилка запису.</translation>
    </message>
    <message>
        <source>Requires %1 version %2 and above.</source>
        <translation>Потрібен %1 версії %2 і вище.</translation>
    </message>
    <message>
        <source>Connection is not possible.</source>
        <translation>Підключення неможливе.</translation>
    </message>
</context>
<context>
    <name>FlipperKeys</name>
    <message>
        <source>the file can not be read</source>
        <translation>файл не читається</translation>
    </message>
    <message>
        <source>not a Flipper key file</source>
        <translation>не файл ключа Flipper</translation>
    </message>
    <message>
        <source>file version %1</source>
        <translation>версія файлу %1</translation>
    </message>
    <message>
        <source>key type %1</source>
        <translation>тип ключа %1</translation>
    </message>
    <message>
        <source>no key data</source>
        <translation>немає даних ключа</translation>
    </message>
    <message>
        <source>the key data is not %1 hexadecimal bytes</source>
        <translation>дані ключа не з %1 шістнадцяткових байтів</translation>
    </message>
    <message>
        <source>no free row in the database</source>
        <translation>у базі немає вільного рядка</translation>
    </message>
    <message>
        <source>no Flipper form for %1</source>
        <translation>у ключа %1 немає форми Flipper</translation>
    </message>
    <message>
        <source>no Flipper protocol for the data rate %1</source>
        <translation>у Flipper немає протоколу для швидкості %1</translation>
    </message>
    <message>
        <source>the H10301 code fails its parity checks</source>
        <translation>код H10301 не проходить перевірку парності</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>не звичайний файл</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Left out: %1.</source>
        <translation>Пропущено: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Key files written: %n.</source>
        <translation>
            <numerusform>Записано файлів ключів: %n.</numerusform>
            <numerusform>Записано файлів ключів: %n.</numerusform>
            <numerusform>Записано файлів ключів: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Rows with no Flipper form: %n.</source>
        <translation>
            <numerusform>Рядків без форми Flipper: %n.</numerusform>
            <numerusform>Рядків без форми Flipper: %n.</numerusform>
            <numerusform>Рядків без форми Flipper: %n.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Status bar</source>
        <translation>Рядок стану</translation>
    </message>
</context>
<context>
    <name>RecordTable</name>
    <message>
        <source>the file is too large to be a key database</source>
        <translation>файл завеликий для бази ключів</translation>
    </message>
    <message>
        <source>a quoted field is not closed</source>
        <translation>не закрито лапки поля</translation>
    </message>
    <message>
        <source>no header line with the column names (Key type, Key code, Comment, ...)</source>
        <translation>немає рядка заголовків із назвами стовпців (Key type, Key code, Comment, ...)</translation>
    </message>
    <message>
        <source>the row number is not a number</source>
        <translation>номер рядка не є числом</translation>
    </message>
    <message>
        <source>the row number occurs twice</source>
        <translation>номер рядка повторюється</translation>
    </message>
    <message>
        <source>the row is beyond the capacity of the work mode</source>
        <translation>рядок поза межами ємності режиму роботи</translation>
    </message>
    <message>
        <source>the type code is not a number from 0 to 255</source>
        <translation>код типу не є числом від 0 до 255</translation>
    </message>
    <message>
        <source>unknown key type</source>
        <translation>невідомий тип ключа</translation>
    </message>
    <message>
        <source>the key code does not fit the key type</source>
        <translation>код ключа не відповідає типу ключа</translation>
    </message>
    <message>
        <source>the comment has characters that Windows-1251 does not have</source>
        <translation>у коментарі є символи, яких немає в Windows-1251</translation>
    </message>
    <message>
        <source>the comment is longer than 25 characters</source>
        <translation>коментар довший за 25 символів</translation>
    </message>
    <message>
        <source>the file is not an Excel workbook (.xlsx)</source>
        <translation>файл не є книгою Excel (.xlsx)</translation>
    </message>
    <message>
        <source>the workbook unpacks to too much data</source>
        <translation>книга розпаковується в завеликий обсяг</translation>
    </message>
    <message>
        <source>the worksheet has too many rows</source>
        <translation>на аркуші забагато рядків</translation>
    </message>
    <message>
        <source>the cell refers to the shared strings, which the workbook does not have</source>
        <translation>клітинка посилається на спільні рядки, яких у книзі немає</translation>
    </message>
    <message>
        <source>the cell refers to a shared string that does not exist</source>
        <translation>клітинка посилається на спільний рядок, якого не існує</translation>
    </message>
    <message>
        <source>the cell&apos;s shared string number is not a whole number</source>
        <translation>номер спільного рядка в клітинці не є цілим числом</translation>
    </message>
    <message>
        <source>the cell reference is malformed</source>
        <translation>посилання на клітинку записано неправильно</translation>
    </message>
    <message>
        <source>the workbook support (tessaly_workbook.so) is not installed or cannot be loaded</source>
        <translation>підтримку книг Excel (tessaly_workbook.so) не встановлено або вона не завантажується</translation>
    </message>
    <message>
        <source>unknown key type &quot;%1&quot;: did you mean &quot;%2&quot;?</source>
        <translation>невідомий тип ключа &quot;%1&quot;: можливо, малося на увазі &quot;%2&quot;?</translation>
    </message>
    <message>
        <source>unknown key type &quot;%1&quot;; the accepted key types are %2</source>
        <translation>невідомий тип ключа &quot;%1&quot;; допустимі типи ключів: %2</translation>
    </message>
    <message>
        <source>the key code of %1 is %2</source>
        <translation>код ключа %1 — %2</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>рядок %1: %2</translation>
    </message>
    <message>
        <source>line %1, cell %2: %3</source>
        <translation>рядок %1, клітинка %2: %3</translation>
    </message>
    <message>
        <source>Can not import the file &quot;%1&quot;: %2</source>
        <translation>Неможливо імпортувати файл &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Can not import the file &quot;%1&quot;: %2.</source>
        <translation>Неможливо імпортувати файл &quot;%1&quot;: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 і ще %n</numerusform>
            <numerusform>%1 і ще %n</numerusform>
            <numerusform>%1 і ще %n</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 і %2</translation>
    </message>
    <message>
        <source>Row %1 holds a Dallas key whose CRC does not match its code; it is kept as typed.</source>
        <translation>У рядку %1 CRC ключа Dallas не збігається з його кодом; ключ збережено як введено.</translation>
    </message>
    <message>
        <source>Rows %1 hold Dallas keys whose CRC does not match their code; they are kept as typed.</source>
        <translation>У рядках %1 CRC ключів Dallas не збігається з їхнім кодом; ключі збережено як введено.</translation>
    </message>
</context>
<context>
    <name>Transfers</name>
    <message numerus="yes">
        <source>%n rows have a comment but no key; the device keeps no comment without a key: %1</source>
        <translation>
            <numerusform>У %n рядку є коментар, але немає ключа; без ключа пристрій коментар не зберігає: %1</numerusform>
            <numerusform>У %n рядках є коментарі, але немає ключа; без ключа пристрій коментар не зберігає: %1</numerusform>
            <numerusform>У %n рядках є коментарі, але немає ключа; без ключа пристрій коментар не зберігає: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Uploading database.</source>
        <translation>Запис бази ключів.</translation>
    </message>
    <message>
        <source>Downloading log.</source>
        <translation>Читання журналу ключів.</translation>
    </message>
    <message>
        <source>Clearing log.</source>
        <translation>Очищення журналу ключів.</translation>
    </message>
    <message>
        <source>Downloading database.</source>
        <translation>Читання бази ключів.</translation>
    </message>
</context>
</TS>
