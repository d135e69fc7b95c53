<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Access</name>
    <message>
        <source>The server does not respond.</source>
        <translation>Сервер не отвечает.</translation>
    </message>
    <message>
        <source>Access to a server is closed.</source>
        <translation>Доступ к серверу закрыт.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is too large.</source>
        <translation>Ответ сервера слишком велик.</translation>
    </message>
    <message>
        <source>Updating is interrupted.</source>
        <translation>Обновление прервано.</translation>
    </message>
    <message>
        <source>The program&apos;s network part (tessaly_network.so) is not installed or cannot be loaded.</source>
        <translation>Сетевой модуль программы (tessaly_network.so) не установлен или не загружается.</translation>
    </message>
    <message>
        <source>Error in the list of accessible versions.</source>
        <translation>Ошибка в списке доступных версий.</translation>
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
    <name>EditHistory</name>
    <message>
        <source>Edit</source>
        <translation>изменение</translation>
    </message>
    <message>
        <source>Comment Edit</source>
        <translation>правка комментария</translation>
    </message>
    <message>
        <source>Paste into Comment</source>
        <translation>вставка в комментарий</translation>
    </message>
    <message>
        <source>Key Edit</source>
        <translation>правка ключа</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>вырезание</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>вставка</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>добавление строки</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>очистка</translation>
    </message>
    <message>
        <source>Delete Rows</source>
        <translation>удаление строк</translation>
    </message>
    <message>
        <source>Key Read</source>
        <translation>чтение ключа</translation>
    </message>
    <message>
        <source>Database Download</source>
        <translation>загрузка базы</translation>
    </message>
    <message>
        <source>Log Download</source>
        <translation>загрузка журнала</translation>
    </message>
    <message>
        <source>Old-Format Download</source>
        <translation>загрузка базы старого формата</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>импорт</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>перечитывание файла</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>восстановление</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Отменить: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Повторить: %1</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>not a regular file</source>
        <translation>не обычный файл</translation>
    </message>
    <message>
        <source>File read error:&quot;%1&quot;</source>
        <translation>Ошибка чтения файла: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>File write error:&quot;%1&quot;</source>
        <translation>Ошибка записи файла: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Create file error: &quot;%1&quot;</source>
        <translation>Ошибка создания файла: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Open file error: &quot;%1&quot;</source>
        <translation>Ошибка открытия файла: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The workbook support (tessaly_workbook.so) is not installed or cannot be loaded; not written: &quot;%1&quot;</source>
        <translation>Поддержка книг Excel (tessaly_workbook.so) не установлена или не загружается, файл не записан: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Not saved, since the file cannot be rewritten in place without a backup: &quot;%1&quot;</source>
        <translation>Файл не записан, так как его нельзя переписать на месте без резервной копии: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>No backup folder is known: neither XDG_STATE_HOME, HOME nor the user&apos;s account names a home folder.</source>
        <translation>Папка резервных копий неизвестна: ни XDG_STATE_HOME, ни HOME, ни учётная запись пользователя не называют домашнюю папку.</translation>
    </message>
    <message>
        <source>The backup folder cannot be made or written: &quot;%1&quot;</source>
        <translation>Папку резервных копий не удаётся создать или записать: &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>KeyCodeParse</name>
    <message numerus="yes">
        <source>up to %n hexadecimal digits, for example %1</source>
        <translation>
            <numerusform>до %n шестнадцатеричной цифры, например %1</numerusform>
            <numerusform>до %n шестнадцатеричных цифр, например %1</numerusform>
            <numerusform>до %n шестнадцатеричных цифр, например %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hexadecimal digits, for example %1</source>
        <translation>
            <numerusform>%n шестнадцатеричная цифра, например %1</numerusform>
            <numerusform>%n шестнадцатеричные цифры, например %1</numerusform>
            <numerusform>%n шестнадцатеричных цифр, например %1</numerusform>
        </translation>
    </message>
    <message>
        <source>a family code, a serial number and a CRC of 2, 12 and 2 hexadecimal digits, separated by dashes, for example %1</source>
        <translation>код семейства, серийный номер и CRC из 2, 12 и 2 шестнадцатеричных цифр через дефис, например %1</translation>
    </message>
    <message>
        <source>a facility code from 0 to 255 and a card number from 0 to 65535, separated by a dash, for example %1</source>
        <translation>код объекта от 0 до 255 и номер карты от 0 до 65535 через дефис, например %1</translation>
    </message>
    <message>
        <source>1 to %1 banks of 8 hexadecimal digits separated by commas, and the data rate after a dash, for example %2</source>
        <translation>от 1 до %1 банков по 8 шестнадцатеричных цифр через запятую и скорость после дефиса, например %2</translation>
    </message>
    <message numerus="yes">
        <source>%n banks of 8 hexadecimal digits separated by commas, for example %1</source>
        <translation>
            <numerusform>%n банк по 8 шестнадцатеричных цифр через запятую, например %1</numerusform>
            <numerusform>%n банка по 8 шестнадцатеричных цифр через запятую, например %1</numerusform>
            <numerusform>%n банков по 8 шестнадцатеричных цифр через запятую, например %1</numerusform>
        </translation>
    </message>
    <message>
        <source>empty or a dash (-)</source>
        <translation>пусто или дефис (-)</translation>
    </message>
</context>
<context>
    <name>KeyCodes</name>
    <message>
        <source> type: XX code: XX XX XX XX XX XX crc: XX</source>
        <translation> модель: XX код: XX XX XX XX XX XX crc: XX</translation>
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
        <translation>Строка состояния</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>The file cannot be read.</source>
        <translation>Файл не удаётся прочитать.</translation>
    </message>
    <message>
        <source>It is not a regular file (a link, a folder or a device), so it is not opened.</source>
        <translation>Это не обычный файл (ссылка, папка или устройство), он не открывается.</translation>
    </message>
    <message>
        <source>It is not a recovery file.</source>
        <translation>Это не файл восстановления.</translation>
    </message>
    <message>
        <source>The file was written by another version of the program.</source>
        <translation>Файл записан другой версией программы.</translation>
    </message>
    <message>
        <source>The file is cut short.</source>
        <translation>Файл обрезан.</translation>
    </message>
    <message>
        <source>The file is damaged.</source>
        <translation>Файл повреждён.</translation>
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
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Connection to a server...</source>
        <translation>Подключение к серверу...</translation>
    </message>
    <message>
        <source>Update is not found.</source>
        <translation>Обновлений не найдено.</translation>
    </message>
    <message>
        <source>Loading updates...</source>
        <translation>Загрузка обновлений...</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Ошибка: %1</translation>
    </message>
    <message>
        <source>Error: The file is not found.</source>
        <translation>Ошибка: Файл не найден.</translation>
    </message>
    <message>
        <source>Save file: %1</source>
        <translation>Сохранение файла: %1</translation>
    </message>
    <message>
        <source>The file: %1 is saved.</source>
        <translation>Файл: %1 сохранен.</translation>
    </message>
    <message>
        <source>The update&apos;s signature does not match. The file is not saved.</source>
        <translation>Подпись обновления не совпадает. Файл не сохранён.</translation>
    </message>
    <message>
        <source>Error creation of a directory:  &quot;%1&quot;.</source>
        <translation>Ошибка создания директории: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Обновление ПО</translation>
    </message>
    <message>
        <source>Updating for the program &quot;%1&quot; is found.
To install updating ?</source>
        <translation>Найдено обновление для программы &quot;%1&quot;.
Установить обновление ?</translation>
    </message>
</context>
</TS>
