<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk">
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
    <name>DeviceCommands</name>
    <message>
        <source>%1 Upload anyway?</source>
        <translation>%1 Усе одно записати базу в пристрій?</translation>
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
    <name>MainWindow</name>
    <message>
        <source>Status bar</source>
        <translation>Рядок стану</translation>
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
    <name>Transfers</name>
    <message numerus="yes">
        <source>%n rows have a comment but no key; the device keeps no comment without a key: %1</source>
        <translation>
            <numerusform>У %n рядку є коментар, але немає ключа; без ключа пристрій коментар не зберігає: %1</numerusform>
            <numerusform>У %n рядках є коментарі, але немає ключа; без ключа пристрій коментар не зберігає: %1</numerusform>
            <numerusform>У %n рядках є коментарі, але немає ключа; без ключа пристрій коментар не зберігає: %1</numerusform>
        </translation>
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
</TS>
