<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Про програму</translation>
    </message>
    <message>
        <source>© Tarvo. All rights reserved.</source>
        <translation>© Tarvo. Усі права захищено.</translation>
    </message>
    <message>
        <source>Web site:</source>
        <translation>Сайт програми:</translation>
    </message>
</context>
<context>
    <name>Access</name>
    <message>
        <source>The server does not respond.</source>
        <translation>Сервер не відповідає.</translation>
    </message>
    <message>
        <source>Access to a server is closed.</source>
        <translation>Доступ до сервера закрито.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is too large.</source>
        <translation>Відповідь сервера завелика.</translation>
    </message>
    <message>
        <source>Updating is interrupted.</source>
        <translation>Оновлення перервано.</translation>
    </message>
    <message>
        <source>The program&apos;s network part (tessaly_network.so) is not installed or cannot be loaded.</source>
        <translation>Мережевий модуль програми (tessaly_network.so) не встановлено або він не завантажується.</translation>
    </message>
    <message>
        <source>Error in the list of accessible versions.</source>
        <translation>Помилка в списку доступних версій.</translation>
    </message>
</context>
<context>
    <name>CommandBar</name>
    <message>
        <source>Tool bar</source>
        <translation>Панель інструментів</translation>
    </message>
    <message>
        <source>More commands</source>
        <translation>Інші команди</translation>
    </message>
</context>
<context>
    <name>CommandHints</name>
    <message>
        <source>Create file</source>
        <translation>Створити файл</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Відкрити файл</translation>
    </message>
    <message>
        <source>Close file</source>
        <translation>Закрити файл</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Зберегти файл</translation>
    </message>
    <message>
        <source>Edit - cut</source>
        <translation>Редактор - вирізати</translation>
    </message>
    <message>
        <source>Edit - copy</source>
        <translation>Редактор - копіювати</translation>
    </message>
    <message>
        <source>Edit - paste</source>
        <translation>Редактор - вставити</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Знайти</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Знайти далі</translation>
    </message>
    <message>
        <source>Read keys</source>
        <translation>Зчитати ключі</translation>
    </message>
    <message>
        <source>Write keys</source>
        <translation>Записати заготовки</translation>
    </message>
    <message>
        <source>Lock key</source>
        <translation>Фіналізувати заготовку</translation>
    </message>
    <message>
        <source>Download DB from device</source>
        <translation>Зчитати БД із пристрою</translation>
    </message>
    <message>
        <source>Upload DB to device</source>
        <translation>Записати БД у пристрій</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>Create</source>
        <translation>Створити</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Відкрити</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Зберегти &amp;як...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Вихід</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Вирізати</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копіювати</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставити</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Додати</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистити</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Виділити все</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Знайти</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Знайти далі</translation>
    </message>
    <message>
        <source>Find in all files…</source>
        <translation>Знайти в усіх файлах…</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторити</translation>
    </message>
    <message>
        <source>Read keys</source>
        <translation>Зчитати ключі</translation>
    </message>
    <message>
        <source>Write keys</source>
        <translation>Записати заготовки</translation>
    </message>
    <message>
        <source>Lock key</source>
        <translation>Фіналізувати</translation>
    </message>
    <message>
        <source>Download DB from device</source>
        <translation>Зчитати БД із пристрою</translation>
    </message>
    <message>
        <source>Upload DB to device</source>
        <translation>Записати БД у пристрій</translation>
    </message>
    <message>
        <source>Device backups…</source>
        <translation>Копії пристрою…</translation>
    </message>
    <message>
        <source>Compare with…</source>
        <translation>Порівняти з…</translation>
    </message>
    <message>
        <source>Compare with device</source>
        <translation>Порівняти з пристроєм</translation>
    </message>
    <message>
        <source>Download from device</source>
        <translation>Зчитати з пристрою</translation>
    </message>
    <message>
        <source>Clear device log</source>
        <translation>Очистити журнал пристрою</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Налаштування програми</translation>
    </message>
    <message>
        <source>Download update from Internet</source>
        <translation>Завантажити оновлення з Інтернету</translation>
    </message>
    <message>
        <source>Messages…</source>
        <translation>Повідомлення…</translation>
    </message>
    <message>
        <source>Import of a DB created on versions till 1.29</source>
        <translation>Імпорт БД, створених у версіях до 1.29</translation>
    </message>
    <message>
        <source>Help Topics</source>
        <translation>Зміст</translation>
    </message>
    <message>
        <source>Web-page</source>
        <translation>Веб-сто&amp;рінка</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Про програму</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Редагування</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Ключі</translation>
    </message>
    <message>
        <source>Data base</source>
        <translation>База даних</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Журнал роботи</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Утиліти</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Довідка</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Імпорт...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Експорт...</translation>
    </message>
    <message>
        <source>C&amp;ut</source>
        <translation>Ви&amp;різати</translation>
    </message>
    <message>
        <source>Co&amp;py</source>
        <translation>&amp;Копіювати</translation>
    </message>
    <message>
        <source>P&amp;aste</source>
        <translation>Вст&amp;авити</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>&amp;Додати</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Очистити</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Видалити</translation>
    </message>
    <message>
        <source>&amp;Read keys</source>
        <translation>З&amp;читати ключі</translation>
    </message>
    <message>
        <source>&amp;Write keys</source>
        <translation>&amp;Записати заготовки</translation>
    </message>
    <message>
        <source>&amp;Close file</source>
        <translation>&amp;Закрити файл</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фільтр</translation>
    </message>
    <message>
        <source>Find duplicate keys…</source>
        <translation>Знайти ключі, що повторюються…</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Останні файли</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Друк…</translation>
    </message>
    <message>
        <source>Find in Folder…</source>
        <translation>Знайти в теці…</translation>
    </message>
    <message>
        <source>Find the Key at the Device in Folder…</source>
        <translation>Знайти ключ із пристрою в теці…</translation>
    </message>
</context>
<context>
    <name>CommentDelegate</name>
    <message>
        <source>The character “%1” cannot be stored in a comment.</source>
        <translation>Символ «%1» не можна зберегти в коментарі.</translation>
    </message>
    <message numerus="yes">
        <source>Pasted without %n character(s): a comment holds up to 25 characters of code page Windows-1251.</source>
        <translation>
            <numerusform>Вставлено без %n симв.: коментар зберігає до 25 символів кодової сторінки Windows-1251.</numerusform>
            <numerusform>Вставлено без %n симв.: коментар зберігає до 25 символів кодової сторінки Windows-1251.</numerusform>
            <numerusform>Вставлено без %n симв.: коментар зберігає до 25 символів кодової сторінки Windows-1251.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CompareCommands</name>
    <message>
        <source>File…</source>
        <translation>Файл…</translation>
    </message>
    <message>
        <source>the device</source>
        <translation>пристрій</translation>
    </message>
</context>
<context>
    <name>CompareDialog</name>
    <message>
        <source>Compare databases</source>
        <translation>Порівняння баз даних</translation>
    </message>
    <message>
        <source>Left: %1   right: %2</source>
        <translation>Ліворуч: %1   праворуч: %2</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>The databases are the same.</source>
        <translation>Бази даних збігаються.</translation>
    </message>
    <message numerus="yes">
        <source>%n rows differ</source>
        <translation>
            <numerusform>%n рядок відрізняється</numerusform>
            <numerusform>%n рядки відрізняються</numerusform>
            <numerusform>%n рядків відрізняються</numerusform>
        </translation>
    </message>
</context>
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
        <translation>Не вдається створити теку &quot;%1&quot;.</translation>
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
    <message>
        <source>Downloaded %1 records into %2.</source>
        <translation>Завантажено записів: %1 у «%2».</translation>
    </message>
    <message>
        <source>Downloaded %1 records into %2. Ctrl+Z restores the previous rows.</source>
        <translation>Завантажено записів: %1 у «%2». Ctrl+Z поверне попередні рядки.</translation>
    </message>
    <message>
        <source>Downloaded %1 log records into %2.</source>
        <translation>Завантажено записів журналу: %1 у «%2».</translation>
    </message>
    <message>
        <source>Downloaded %1 log records into %2. Ctrl+Z restores the previous rows.</source>
        <translation>Завантажено записів журналу: %1 у «%2». Ctrl+Z поверне попередні рядки.</translation>
    </message>
    <message>
        <source>The download was cancelled; the file&apos;s rows are as they were.</source>
        <translation>Завантаження перервано, рядки файлу не змінилися.</translation>
    </message>
    <message>
        <source>Uploaded %1 records of %2 to the device.</source>
        <translation>Записано в пристрій записів: %1 з «%2».</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 records of %2 to the device; %n comments without a key were not kept.</source>
        <translation>
            <numerusform>Записано в пристрій записів: %1 з «%2»; коментар без ключа не збережено: %n.</numerusform>
            <numerusform>Записано в пристрій записів: %1 з «%2»; коментарі без ключа не збережено: %n.</numerusform>
            <numerusform>Записано в пристрій записів: %1 з «%2»; коментарі без ключа не збережено: %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>The upload did not finish: the device now holds a partly written database.

The device&apos;s previous database is kept in
%1

To put it back, open that copy (File &gt; Open) and upload it to the device (F12).</source>
        <translation>Запис бази в пристрій не завершено: тепер у ньому частково записана база.

Попередню базу пристрою збережено в
%1

Щоб повернути її, відкрийте цю копію (Файл &gt; Відкрити) і запишіть її в пристрій (F12).</translation>
    </message>
    <message>
        <source>The device&apos;s log is cleared.</source>
        <translation>Журнал пристрою очищено.</translation>
    </message>
</context>
<context>
    <name>DeviceDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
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
    <name>EditHistory</name>
    <message>
        <source>Edit</source>
        <translation>зміна</translation>
    </message>
    <message>
        <source>Comment Edit</source>
        <translation>редагування коментаря</translation>
    </message>
    <message>
        <source>Paste into Comment</source>
        <translation>вставлення в коментар</translation>
    </message>
    <message>
        <source>Key Edit</source>
        <translation>редагування ключа</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>вирізання</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>вставлення</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>додавання рядка</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>очищення</translation>
    </message>
    <message>
        <source>Delete Rows</source>
        <translation>видалення рядків</translation>
    </message>
    <message>
        <source>Key Read</source>
        <translation>читання ключа</translation>
    </message>
    <message>
        <source>Database Download</source>
        <translation>завантаження бази</translation>
    </message>
    <message>
        <source>Log Download</source>
        <translation>завантаження журналу</translation>
    </message>
    <message>
        <source>Old-Format Download</source>
        <translation>завантаження бази старого формату</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>імпорт</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>перечитування файлу</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>відновлення</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Скасувати: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Повторити: %1</translation>
    </message>
</context>
<context>
    <name>EditSteps</name>
    <message>
        <source>Key read into row %1. Ctrl+Z restores the previous row.</source>
        <translation>Ключ зчитано в рядок %1. Ctrl+Z поверне попередній рядок.</translation>
    </message>
    <message>
        <source>Row %1: %2</source>
        <translation>Рядок %1: %2</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторити</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>not a regular file</source>
        <translation>не звичайний файл</translation>
    </message>
    <message>
        <source>File read error:&quot;%1&quot;</source>
        <translation>Помилка читання файлу: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>File write error:&quot;%1&quot;</source>
        <translation>Помилка запису файлу: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Create file error: &quot;%1&quot;</source>
        <translation>Помилка створення файлу: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Open file error: &quot;%1&quot;</source>
        <translation>Помилка відкриття файлу: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The workbook support (tessaly_workbook.so) is not installed or cannot be loaded; not written: &quot;%1&quot;</source>
        <translation>Підтримку книг Excel (tessaly_workbook.so) не встановлено або вона не завантажується, файл не записано: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Not saved, since the file cannot be rewritten in place without a backup: &quot;%1&quot;</source>
        <translation>Файл не записано, оскільки його не можна переписати на місці без резервної копії: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>No backup folder is known: neither XDG_STATE_HOME, HOME nor the user&apos;s account names a home folder.</source>
        <translation>Тека резервних копій невідома: ні XDG_STATE_HOME, ні HOME, ні обліковий запис користувача не називають домашньої теки.</translation>
    </message>
    <message>
        <source>The backup folder cannot be made or written: &quot;%1&quot;</source>
        <translation>Теку резервних копій не вдається створити або записати: &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>FileWatch</name>
    <message>
        <source>“%1” was changed by another program. Reload it (your changes can be undone), keep yours, or compare?</source>
        <translation>Файл «%1» змінено іншою програмою. Завантажити його знову (ваші зміни можна буде скасувати), залишити ваш варіант чи порівняти?</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Завантажити знову</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Залишити мій</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Порівняти</translation>
    </message>
    <message>
        <source>“%1” was changed by another program since it was read. Overwrite it with the rows of this tab, save them under another name, or cancel?</source>
        <translation>Файл «%1» змінено іншою програмою після того, як його було прочитано. Перезаписати його рядками цієї вкладки, зберегти їх під іншим ім’ям чи скасувати збереження?</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Перезаписати</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>Зберегти як…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>“%1” was changed by another program and has been reloaded. Ctrl+Z brings back the previous rows.</source>
        <translation>Файл «%1» змінено іншою програмою і завантажено знову. Ctrl+Z поверне попередні рядки.</translation>
    </message>
    <message>
        <source>“%1” was changed by another program and cannot be read as a database; the tab keeps its rows.</source>
        <translation>Файл «%1» змінено іншою програмою, і він не читається як база; у вкладці залишилися попередні рядки.</translation>
    </message>
    <message>
        <source>“%1” was deleted or moved by another program. Its rows stay in the tab: save them to keep them.</source>
        <translation>Файл «%1» видалено або переміщено іншою програмою. Його рядки залишилися у вкладці: збережіть їх, щоб не втратити.</translation>
    </message>
    <message>
        <source>“%1” is open in another Tessaly window since %2. Open it here too?</source>
        <translation>Файл «%1» відкрито в іншому вікні Tessaly з %2. Відкрити його і тут?</translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>&amp;Filter:</source>
        <translation>&amp;Фільтр:</translation>
    </message>
    <message>
        <source>Comment, key type or key code</source>
        <translation>Коментар, тип або код ключа</translation>
    </message>
    <message>
        <source>Filter the rows</source>
        <translation>Фільтр рядків</translation>
    </message>
    <message>
        <source>Clear the filter (Escape)</source>
        <translation>Скинути фільтр (Escape)</translation>
    </message>
    <message numerus="yes">
        <source>%n of %1 rows shown</source>
        <translation>
            <numerusform>Показано %n рядок із %1</numerusform>
            <numerusform>Показано %n рядки з %1</numerusform>
            <numerusform>Показано %n рядків із %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Not available while the rows are filtered: it changes rows the filter hides. Press Escape in the filter to show every row.</source>
        <translation>Недоступно, поки ввімкнено фільтр: команда змінить рядки, які він приховує. Натисніть Escape у полі фільтра, щоб показати всі рядки.</translation>
    </message>
    <message>
        <source>Not available while the rows are filtered: one row is selected at a time.</source>
        <translation>Недоступно, поки ввімкнено фільтр: виділяється лише один рядок.</translation>
    </message>
    <message numerus="yes">
        <source>Only one row can be pasted while the rows are filtered; the clipboard holds %n rows.</source>
        <translation>
            <numerusform>Поки ввімкнено фільтр, можна вставити лише один рядок, а в буфері обміну %n рядок.</numerusform>
            <numerusform>Поки ввімкнено фільтр, можна вставити лише один рядок, а в буфері обміну %n рядки.</numerusform>
            <numerusform>Поки ввімкнено фільтр, можна вставити лише один рядок, а в буфері обміну %n рядків.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FindAllDialog</name>
    <message>
        <source>Find in all files</source>
        <translation>Пошук в усіх файлах</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Знайти:</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Знайти</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Враховувати регістр</translation>
    </message>
    <message>
        <source>Text rows</source>
        <translation>Текстові поля</translation>
    </message>
    <message>
        <source>Code rows</source>
        <translation>Бінарні поля</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Nothing found.</source>
        <translation>Нічого не знайдено.</translation>
    </message>
    <message>
        <source>Found: %1</source>
        <translation>Знайдено: %1</translation>
    </message>
    <message>
        <source>In the &amp;current file</source>
        <translation>У &amp;поточному файлі</translation>
    </message>
    <message>
        <source>In &amp;all open files</source>
        <translation>В &amp;усіх відкритих файлах</translation>
    </message>
    <message>
        <source>No key is stored more than once.</source>
        <translation>Ключів, що повторюються, немає.</translation>
    </message>
    <message numerus="yes">
        <source>%n keys are stored more than once.</source>
        <translation>
            <numerusform>%n ключ записано більше одного разу.</numerusform>
            <numerusform>%n ключі записано більше одного разу.</numerusform>
            <numerusform>%n ключів записано більше одного разу.</numerusform>
        </translation>
    </message>
    <message>
        <source>Duplicate keys</source>
        <translation>Ключі, що повторюються</translation>
    </message>
    <message>
        <source>Find in Folder</source>
        <translation>Пошук у теці</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Тека:</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Огляд…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Key:</source>
        <translation>Ключ:</translation>
    </message>
    <message>
        <source>%1, code %2</source>
        <translation>%1, код %2</translation>
    </message>
    <message>
        <source>Choose a folder to search.</source>
        <translation>Оберіть теку для пошуку.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be searched.</source>
        <translation>Теку %1 не вдається переглянути.</translation>
    </message>
    <message numerus="yes">
        <source>%n files searched so far; found: %1.</source>
        <translation>
            <numerusform>Поки що переглянуто %n файл; знайдено: %1.</numerusform>
            <numerusform>Поки що переглянуто %n файли; знайдено: %1.</numerusform>
            <numerusform>Поки що переглянуто %n файлів; знайдено: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files searched; found: %1.</source>
        <translation>
            <numerusform>Переглянуто %n файл; знайдено: %1.</numerusform>
            <numerusform>Переглянуто %n файли; знайдено: %1.</numerusform>
            <numerusform>Переглянуто %n файлів; знайдено: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing found in %n files searched.</source>
        <translation>
            <numerusform>Нічого не знайдено: переглянуто %n файл.</numerusform>
            <numerusform>Нічого не знайдено: переглянуто %n файли.</numerusform>
            <numerusform>Нічого не знайдено: переглянуто %n файлів.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The search was cancelled after %n files; found: %1.</source>
        <translation>
            <numerusform>Пошук скасовано: переглянуто %n файл; знайдено: %1.</numerusform>
            <numerusform>Пошук скасовано: переглянуто %n файли; знайдено: %1.</numerusform>
            <numerusform>Пошук скасовано: переглянуто %n файлів; знайдено: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The search stopped at %1 hits after %n files. Narrow it down to see the rest.</source>
        <translation>
            <numerusform>Пошук зупинено на %1 збігах: переглянуто %n файл. Уточніть запит, щоб побачити решту.</numerusform>
            <numerusform>Пошук зупинено на %1 збігах: переглянуто %n файли. Уточніть запит, щоб побачити решту.</numerusform>
            <numerusform>Пошук зупинено на %1 збігах: переглянуто %n файлів. Уточніть запит, щоб побачити решту.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files or folders were skipped: not databases, or not readable.</source>
        <translation>
            <numerusform>Пропущено файлів і тек: %n (не бази даних або немає доступу).</numerusform>
            <numerusform>Пропущено файлів і тек: %n (не бази даних або немає доступу).</numerusform>
            <numerusform>Пропущено файлів і тек: %n (не бази даних або немає доступу).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FlipperFiles</name>
    <message>
        <source>Flipper Zero keys (*.ibtn *.rfid)|*.ibtn *.rfid</source>
        <translation>Ключі Flipper Zero (*.ibtn *.rfid)|*.ibtn *.rfid</translation>
    </message>
    <message>
        <source>&amp;Whole folder</source>
        <translation>Уся &amp;тека</translation>
    </message>
    <message>
        <source>No key was imported. What was chosen holds no .ibtn or .rfid files.</source>
        <translation>Жоден ключ не імпортовано. У вибраному немає файлів .ibtn і .rfid.</translation>
    </message>
    <message>
        <source>No key was imported. %1</source>
        <translation>Жоден ключ не імпортовано. %1</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n key files to %1.</source>
        <translation>
            <numerusform>Вивантажено файлів ключів: %n у «%1».</numerusform>
            <numerusform>Вивантажено файлів ключів: %n у «%1».</numerusform>
            <numerusform>Вивантажено файлів ключів: %n у «%1».</numerusform>
        </translation>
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
    <name>HelpWindow</name>
    <message>
        <source>Tessaly Help</source>
        <translation>Довідка Tessaly</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Уперед</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Зміст</translation>
    </message>
    <message>
        <source>Search the manual</source>
        <translation>Пошук у довідці</translation>
    </message>
    <message>
        <source>No page holds “%1”.</source>
        <translation>Жодна сторінка не містить «%1».</translation>
    </message>
    <message>
        <source>The manual is not installed.</source>
        <translation>Довідку не встановлено.</translation>
    </message>
</context>
<context>
    <name>ImportExport</name>
    <message>
        <source>Keys that did not fit into the database of %1 records and were left out: %2.</source>
        <translation>Не вмістилися в базу з %1 записів і не імпортовані: %2.</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n rows to %1.</source>
        <translation>
            <numerusform>Вивантажено рядків: %n у «%1».</numerusform>
            <numerusform>Вивантажено рядків: %n у «%1».</numerusform>
            <numerusform>Вивантажено рядків: %n у «%1».</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>KeyCodeParse</name>
    <message numerus="yes">
        <source>up to %n hexadecimal digits, for example %1</source>
        <translation>
            <numerusform>до %n шістнадцяткової цифри, наприклад %1</numerusform>
            <numerusform>до %n шістнадцяткових цифр, наприклад %1</numerusform>
            <numerusform>до %n шістнадцяткових цифр, наприклад %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hexadecimal digits, for example %1</source>
        <translation>
            <numerusform>%n шістнадцяткова цифра, наприклад %1</numerusform>
            <numerusform>%n шістнадцяткові цифри, наприклад %1</numerusform>
            <numerusform>%n шістнадцяткових цифр, наприклад %1</numerusform>
        </translation>
    </message>
    <message>
        <source>a family code, a serial number and a CRC of 2, 12 and 2 hexadecimal digits, separated by dashes, for example %1</source>
        <translation>код сімейства, серійний номер і CRC з 2, 12 і 2 шістнадцяткових цифр через дефіс, наприклад %1</translation>
    </message>
    <message>
        <source>a facility code from 0 to 255 and a card number from 0 to 65535, separated by a dash, for example %1</source>
        <translation>код об’єкта від 0 до 255 і номер картки від 0 до 65535 через дефіс, наприклад %1</translation>
    </message>
    <message>
        <source>1 to %1 banks of 8 hexadecimal digits separated by commas, and the data rate after a dash, for example %2</source>
        <translation>від 1 до %1 банків по 8 шістнадцяткових цифр через кому і швидкість після дефіса, наприклад %2</translation>
    </message>
    <message numerus="yes">
        <source>%n banks of 8 hexadecimal digits separated by commas, for example %1</source>
        <translation>
            <numerusform>%n банк по 8 шістнадцяткових цифр через кому, наприклад %1</numerusform>
            <numerusform>%n банки по 8 шістнадцяткових цифр через кому, наприклад %1</numerusform>
            <numerusform>%n банків по 8 шістнадцяткових цифр через кому, наприклад %1</numerusform>
        </translation>
    </message>
    <message>
        <source>empty or a dash (-)</source>
        <translation>порожньо або дефіс (-)</translation>
    </message>
</context>
<context>
    <name>KeyCodes</name>
    <message>
        <source> type: XX code: XX XX XX XX XX XX crc: XX</source>
        <translation> тип: XX код: XX XX XX XX XX XX crc: XX</translation>
    </message>
    <message>
        <source> code: XX XX XX XX</source>
        <translation> код: XX XX XX XX</translation>
    </message>
    <message>
        <source> code: XX XX</source>
        <translation> код: XX XX</translation>
    </message>
    <message>
        <source> code: XX XX XX XX XX</source>
        <translation> код: XX XX XX XX XX</translation>
    </message>
    <message>
        <source> code: XX XX XX XX XX XX</source>
        <translation> код: XX XX XX XX XX XX</translation>
    </message>
    <message>
        <source> code: XXX-XXXXX</source>
        <translation> код: XXX-XXXXX</translation>
    </message>
</context>
<context>
    <name>KeyEditorDialog</name>
    <message>
        <source>Edit key.</source>
        <translation>Редагування ключа.</translation>
    </message>
    <message>
        <source>Create key.</source>
        <translation>Створення ключа.</translation>
    </message>
    <message>
        <source>Key type</source>
        <translation>Тип ключа</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Параметри</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Швидкість:</translation>
    </message>
    <message>
        <source>     CRC - auto</source>
        <translation>CRC - автоматично</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Обсяг:</translation>
    </message>
    <message>
        <source>Block %1:</source>
        <translation>Блок %1:</translation>
    </message>
</context>
<context>
    <name>KeyGrid</name>
    <message>
        <source> №</source>
        <translation> №</translation>
    </message>
    <message>
        <source> Key type</source>
        <translation> Тип ключа</translation>
    </message>
    <message>
        <source> Key code</source>
        <translation> Код ключа</translation>
    </message>
    <message>
        <source> Comments</source>
        <translation> Коментар</translation>
    </message>
    <message>
        <source>Keys of %1</source>
        <translation>Ключі %1</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Ключі</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>Ви&amp;різати</translation>
    </message>
    <message>
        <source>Co&amp;py</source>
        <translation>&amp;Копіювати</translation>
    </message>
    <message>
        <source>P&amp;aste</source>
        <translation>Вст&amp;авити</translation>
    </message>
</context>
<context>
    <name>KeyOperationDialog</name>
    <message>
        <source>Writing:</source>
        <translation>Записується:</translation>
    </message>
    <message>
        <source>Operation result:</source>
        <translation>Результат операції:</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Повторити</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Наступний</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Завершити</translation>
    </message>
    <message>
        <source>Keys reading</source>
        <translation>Читання ключів</translation>
    </message>
    <message>
        <source>Keys writing</source>
        <translation>Запис заготовок</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>Очікування...</translation>
    </message>
    <message>
        <source> Key: %1</source>
        <translation>Ключ: %1</translation>
    </message>
    <message>
        <source> Code: %1</source>
        <translation>  Код: %1</translation>
    </message>
</context>
<context>
    <name>LeftBackups</name>
    <message>
        <source>Saving the file
&quot;%1&quot;
was cut short. The file has been given back the contents it had before that save. They are also kept in
&quot;%2&quot;;
remove that copy when you no longer need it.</source>
        <translation>Збереження файлу
&quot;%1&quot;
було перервано. Файлу повернуто вміст, який він мав до цього збереження. Він також зберігається в
&quot;%2&quot;;
видаліть цю копію, коли вона більше не потрібна.</translation>
    </message>
    <message>
        <source>Saving the file
&quot;%1&quot;
was cut short. Its contents from before that save are kept in
&quot;%2&quot;.
Check the file; copy the backup over it if needed, then remove the backup.</source>
        <translation>Збереження файлу
&quot;%1&quot;
було перервано. Його вміст до цього збереження зберігається в
&quot;%2&quot;.
Перевірте файл; за потреби скопіюйте копію на його місце, потім видаліть копію.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Status bar</source>
        <translation>Рядок стану</translation>
    </message>
    <message>
        <source>Data Base </source>
        <translation>База даних </translation>
    </message>
    <message>
        <source>The maximum quantity simultaneously active files is exceeded.</source>
        <translation>Перевищено максимальну кількість одночасно відкритих файлів.</translation>
    </message>
</context>
<context>
    <name>MessageList</name>
    <message>
        <source>Messages</source>
        <translation>Повідомлення</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копіювати</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
</context>
<context>
    <name>OpenFiles</name>
    <message>
        <source>File %1 is already opened. Open file again ?</source>
        <translation>Файл %1 уже відкрито. Відкрити файл знову ?</translation>
    </message>
    <message>
        <source>Can not load a file %1.</source>
        <translation>Неможливо завантажити файл %1.</translation>
    </message>
    <message>
        <source>File %1 is an Excel workbook: use File &gt; Import... &gt; Excel (.xlsx) to read it.</source>
        <translation>Файл %1 — книга Excel: прочитайте її через Файл &gt; Імпорт... &gt; Excel (.xlsx).</translation>
    </message>
    <message>
        <source>File %1 is a text table: use File &gt; Import... &gt; Text (.txt) to read it.</source>
        <translation>Файл %1 — текстова таблиця: прочитайте її через Файл &gt; Імпорт... &gt; Text (.txt).</translation>
    </message>
    <message>
        <source>File %1 is a Flipper key file: use File &gt; Import... &gt; Flipper Zero (.ibtn, .rfid) to read it.</source>
        <translation>Файл %1 — файл ключа Flipper: прочитайте його через Файл &gt; Імпорт... &gt; Flipper Zero (.ibtn, .rfid).</translation>
    </message>
    <message>
        <source>File %1 is a database of the older Lark editor: use File &gt; Import... &gt; Zorra Lark Tessaly to read it.</source>
        <translation>Файл %1 — база старого редактора Lark: прочитайте її через Файл &gt; Імпорт... &gt; Zorra Lark Tessaly.</translation>
    </message>
    <message>
        <source>Save changes in &quot;%1&quot; ?</source>
        <translation>Зберегти зміни в &quot;%1&quot; ?</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Усі файли (*)</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Інтерфейс</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Редактор</translation>
    </message>
    <message>
        <source>Skin:</source>
        <translation>Скін програми:</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Мова програми:</translation>
    </message>
    <message>
        <source>Saving of the changed files:</source>
        <translation>Збереження змінених файлів:</translation>
    </message>
    <message>
        <source>Save automatically</source>
        <translation>Автоматично зберігати</translation>
    </message>
    <message>
        <source>Request operation</source>
        <translation>Запитувати дію</translation>
    </message>
    <message>
        <source>Disabled</source>
        <comment>save policy</comment>
        <translation>Не зберігати</translation>
    </message>
    <message>
        <source>Work mode:</source>
        <translation>Режим роботи:</translation>
    </message>
    <message>
        <source>Search for updates on startup</source>
        <translation>Пошук оновлення під час запуску програми</translation>
    </message>
    <message>
        <source>Font properties</source>
        <translation>Налаштування шрифту</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Назва:</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Накреслення:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Розмір:</translation>
    </message>
    <message>
        <source>classic</source>
        <translation>звичайний</translation>
    </message>
    <message>
        <source>italic</source>
        <translation>курсив</translation>
    </message>
    <message>
        <source>bold</source>
        <translation>жирний</translation>
    </message>
    <message>
        <source>bold italic</source>
        <translation>жирний курсив</translation>
    </message>
    <message>
        <source>Disabled</source>
        <comment>no skin</comment>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Імпорт</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Експорт</translation>
    </message>
</context>
<context>
    <name>PrintCommands</name>
    <message>
        <source>Print Preview of %1</source>
        <translation>Попередній перегляд друку: %1</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n rows to %1.</source>
        <translation>
            <numerusform>Вивантажено %n рядок у «%1».</numerusform>
            <numerusform>Вивантажено %n рядки у «%1».</numerusform>
            <numerusform>Вивантажено %n рядків у «%1».</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PrintTable</name>
    <message>
        <source>Row</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Key type</source>
        <translation>Тип ключа</translation>
    </message>
    <message>
        <source>Key code</source>
        <translation>Код ключа</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Коментар</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Сторінка %1 з %2</translation>
    </message>
</context>
<context>
    <name>RecentFiles</name>
    <message>
        <source>Clear List</source>
        <translation>Очистити список</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Немає останніх файлів</translation>
    </message>
    <message>
        <source>%1 (not found)</source>
        <translation>%1 (не знайдено)</translation>
    </message>
</context>
<context>
    <name>RecordCommands</name>
    <message>
        <source>Row %1 holds a key (%2). Adding a row here pushes it off the end of the file. Add anyway?</source>
        <translation>У рядку %1 є ключ (%2). Якщо додати рядок тут, він вийде за кінець файлу. Усе одно додати?</translation>
    </message>
    <message>
        <source>Row %1 holds a comment (%2). Adding a row here pushes it off the end of the file. Add anyway?</source>
        <translation>У рядку %1 є коментар (%2). Якщо додати рядок тут, він вийде за кінець файлу. Усе одно додати?</translation>
    </message>
    <message>
        <source>A row to paste holds a key or a comment (%2) and falls past row %1, the end of the file. Pasting here leaves it out. Paste anyway?</source>
        <translation>Рядок із ключем або коментарем (%2), що вставляється, не вміщується у файл, який закінчується рядком %1. Якщо вставити тут, він зникне. Усе одно вставити?</translation>
    </message>
    <message numerus="yes">
        <source>%n rows to paste hold a key or a comment and fall past row %1, the end of the file; the first of them: %2. Pasting here leaves them out. Paste anyway?</source>
        <translation>
            <numerusform>%n із рядків із ключем або коментарем, що вставляються, не вміщується у файл, який закінчується рядком %1; перший із них — %2. Якщо вставити тут, вони зникнуть. Усе одно вставити?</numerusform>
            <numerusform>%n із рядків із ключем або коментарем, що вставляються, не вміщуються у файл, який закінчується рядком %1; перший із них — %2. Якщо вставити тут, вони зникнуть. Усе одно вставити?</numerusform>
            <numerusform>%n із рядків із ключем або коментарем, що вставляються, не вміщуються у файл, який закінчується рядком %1; перший із них — %2. Якщо вставити тут, вони зникнуть. Усе одно вставити?</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>«%1»</translation>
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
    <name>Recovery</name>
    <message>
        <source>The file cannot be read.</source>
        <translation>Файл не вдається прочитати.</translation>
    </message>
    <message>
        <source>It is not a regular file (a link, a folder or a device), so it is not opened.</source>
        <translation>Це не звичайний файл (посилання, тека або пристрій), він не відкривається.</translation>
    </message>
    <message>
        <source>It is not a recovery file.</source>
        <translation>Це не файл відновлення.</translation>
    </message>
    <message>
        <source>The file was written by another version of the program.</source>
        <translation>Файл записано іншою версією програми.</translation>
    </message>
    <message>
        <source>The file is cut short.</source>
        <translation>Файл обрізано.</translation>
    </message>
    <message>
        <source>The file is damaged.</source>
        <translation>Файл пошкоджено.</translation>
    </message>
</context>
<context>
    <name>RecoveryFiles</name>
    <message>
        <source>Restore the unsaved changes of “%1” from %2?</source>
        <translation>Відновити незбережені зміни файлу «%1» від %2?</translation>
    </message>
    <message>
        <source>The recovery file “%1” cannot be restored. %2
Keep the file? No deletes it.</source>
        <translation>Файл відновлення «%1» неможливо відновити. %2
Залишити цей файл? «Ні» видалить його.</translation>
    </message>
</context>
<context>
    <name>RowClipboard</name>
    <message>
        <source>Nothing pasted from the clipboard: it holds no text.</source>
        <translation>Нічого не вставлено з буфера обміну: у ньому немає тексту.</translation>
    </message>
    <message>
        <source>Nothing pasted from the clipboard: its text is larger than 1 MiB.</source>
        <translation>Нічого не вставлено з буфера обміну: його текст більший за 1 МіБ.</translation>
    </message>
    <message>
        <source>Nothing pasted from the clipboard: its table has no rows of keys.</source>
        <translation>Нічого не вставлено з буфера обміну: у його таблиці немає рядків із ключами.</translation>
    </message>
    <message>
        <source>Nothing pasted from the clipboard: %1</source>
        <translation>Нічого не вставлено з буфера обміну: %1</translation>
    </message>
</context>
<context>
    <name>SearchDialog</name>
    <message>
        <source>Find</source>
        <translation>Пошук</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Знайти:</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Знайти</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Враховувати регістр</translation>
    </message>
    <message>
        <source>Scope:</source>
        <translation>Область пошуку:</translation>
    </message>
    <message>
        <source>Text rows</source>
        <translation>Текстові поля</translation>
    </message>
    <message>
        <source>Code rows</source>
        <translation>Бінарні поля</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; not found.</source>
        <translation>Рядок &quot;%1&quot; не знайдено.</translation>
    </message>
    <message>
        <source>Search is completed.</source>
        <translation>Пошук завершено.</translation>
    </message>
</context>
<context>
    <name>StatusPanels</name>
    <message>
        <source>Used cells: -</source>
        <translation>Зайнято: -</translation>
    </message>
    <message>
        <source>Free: -</source>
        <translation>Вільно: -</translation>
    </message>
    <message>
        <source>Total: -</source>
        <translation>Усього: -</translation>
    </message>
    <message>
        <source>Used cells: %1</source>
        <translation>Зайнято: %1</translation>
    </message>
    <message>
        <source>Free: %1</source>
        <translation>Вільно: %1</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Усього: %1</translation>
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
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Connection to a server...</source>
        <translation>Підключення до сервера...</translation>
    </message>
    <message>
        <source>Update is not found.</source>
        <translation>Оновлень не знайдено.</translation>
    </message>
    <message>
        <source>Loading updates...</source>
        <translation>Завантаження оновлень...</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Помилка: %1</translation>
    </message>
    <message>
        <source>Error: The file is not found.</source>
        <translation>Помилка: Файл не знайдено.</translation>
    </message>
    <message>
        <source>Save file: %1</source>
        <translation>Збереження файлу: %1</translation>
    </message>
    <message>
        <source>The file: %1 is saved.</source>
        <translation>Файл: %1 збережено.</translation>
    </message>
    <message>
        <source>The update&apos;s signature does not match. The file is not saved.</source>
        <translation>Підпис оновлення не збігається. Файл не збережено.</translation>
    </message>
    <message>
        <source>Error creation of a directory:  &quot;%1&quot;.</source>
        <translation>Помилка створення теки: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Оновлення програми</translation>
    </message>
    <message>
        <source>Updating for the program &quot;%1&quot; is found.
To install updating ?</source>
        <translation>Знайдено оновлення для програми &quot;%1&quot;.
Встановити оновлення ?</translation>
    </message>
</context>
<context>
    <name>UpdateCommand</name>
    <message>
        <source>The file is saved:
%1
No program was found to open it.</source>
        <translation>Файл збережено:
%1
Програми, яка його відкриє, не знайдено.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
</context>
</TS>
