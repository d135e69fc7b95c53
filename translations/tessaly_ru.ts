<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>© Tarvo. All rights reserved.</source>
        <translation>© Tarvo. Все права защищены.</translation>
    </message>
    <message>
        <source>Web site:</source>
        <translation>Сайт программы:</translation>
    </message>
</context>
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
    <name>CommandBar</name>
    <message>
        <source>Tool bar</source>
        <translation>Панель инструментов</translation>
    </message>
    <message>
        <source>More commands</source>
        <translation>Остальные команды</translation>
    </message>
</context>
<context>
    <name>CommandHints</name>
    <message>
        <source>Create file</source>
        <translation>Создать файл</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>Close file</source>
        <translation>Закрыть файл</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Сохранить файл</translation>
    </message>
    <message>
        <source>Edit - cut</source>
        <translation>Редактор - вырезать</translation>
    </message>
    <message>
        <source>Edit - copy</source>
        <translation>Редактор - копировать</translation>
    </message>
    <message>
        <source>Edit - paste</source>
        <translation>Редактор - вставить</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Найти далее</translation>
    </message>
    <message>
        <source>Read keys</source>
        <translation>Считать ключи</translation>
    </message>
    <message>
        <source>Write keys</source>
        <translation>Записать заготовки</translation>
    </message>
    <message>
        <source>Lock key</source>
        <translation>Финализировать заготовку</translation>
    </message>
    <message>
        <source>Download DB from device</source>
        <translation>Считать БД из прибора</translation>
    </message>
    <message>
        <source>Upload DB to device</source>
        <translation>Записать БД в прибор</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Сохранить &amp;как...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Вырезать</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Выделить все</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Найти далее</translation>
    </message>
    <message>
        <source>Find in all files…</source>
        <translation>Найти во всех файлах…</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Read keys</source>
        <translation>Считать ключи</translation>
    </message>
    <message>
        <source>Write keys</source>
        <translation>Записать заготовки</translation>
    </message>
    <message>
        <source>Lock key</source>
        <translation>Финализировать</translation>
    </message>
    <message>
        <source>Download DB from device</source>
        <translation>Считать БД из устройства</translation>
    </message>
    <message>
        <source>Upload DB to device</source>
        <translation>Записать БД в устройство</translation>
    </message>
    <message>
        <source>Device backups…</source>
        <translation>Копии устройства…</translation>
    </message>
    <message>
        <source>Compare with…</source>
        <translation>Сравнить с…</translation>
    </message>
    <message>
        <source>Compare with device</source>
        <translation>Сравнить с устройством</translation>
    </message>
    <message>
        <source>Download from device</source>
        <translation>Считать из устройства</translation>
    </message>
    <message>
        <source>Clear device log</source>
        <translation>Очистить журнал устройства</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Настройки программы</translation>
    </message>
    <message>
        <source>Download update from Internet</source>
        <translation>Скачать обновление из Интернет</translation>
    </message>
    <message>
        <source>Messages…</source>
        <translation>Сообщения…</translation>
    </message>
    <message>
        <source>Import of a DB created on versions till 1.29</source>
        <translation>Импорт БД созданных на версиях до 1.29</translation>
    </message>
    <message>
        <source>Help Topics</source>
        <translation>Содержание</translation>
    </message>
    <message>
        <source>Web-page</source>
        <translation>Web-ст&amp;раница</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Ключи</translation>
    </message>
    <message>
        <source>Data base</source>
        <translation>База данных</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Журнал работы</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Утилиты</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Импорт...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Экспорт...</translation>
    </message>
    <message>
        <source>C&amp;ut</source>
        <translation>В&amp;ырезать</translation>
    </message>
    <message>
        <source>Co&amp;py</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>P&amp;aste</source>
        <translation>Вст&amp;авить</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>&amp;Добавить</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>О&amp;чистить</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>У&amp;далить</translation>
    </message>
    <message>
        <source>&amp;Read keys</source>
        <translation>&amp;Считать ключи</translation>
    </message>
    <message>
        <source>&amp;Write keys</source>
        <translation>&amp;Записать заготовки</translation>
    </message>
    <message>
        <source>&amp;Close file</source>
        <translation>&amp;Закрыть файл</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Find duplicate keys…</source>
        <translation>Найти повторяющиеся ключи…</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Последние файлы</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Печать…</translation>
    </message>
    <message>
        <source>Find in Folder…</source>
        <translation>Найти в папке…</translation>
    </message>
    <message>
        <source>Find the Key at the Device in Folder…</source>
        <translation>Найти ключ с устройства в папке…</translation>
    </message>
</context>
<context>
    <name>CommentDelegate</name>
    <message>
        <source>The character “%1” cannot be stored in a comment.</source>
        <translation>Символ «%1» нельзя сохранить в комментарии.</translation>
    </message>
    <message numerus="yes">
        <source>Pasted without %n character(s): a comment holds up to 25 characters of code page Windows-1251.</source>
        <translation>
            <numerusform>Вставлено без %n симв.: комментарий хранит до 25 символов кодовой страницы Windows-1251.</numerusform>
            <numerusform>Вставлено без %n симв.: комментарий хранит до 25 символов кодовой страницы Windows-1251.</numerusform>
            <numerusform>Вставлено без %n симв.: комментарий хранит до 25 символов кодовой страницы Windows-1251.</numerusform>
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
        <translation>устройство</translation>
    </message>
</context>
<context>
    <name>CompareDialog</name>
    <message>
        <source>Compare databases</source>
        <translation>Сравнение баз данных</translation>
    </message>
    <message>
        <source>Left: %1   right: %2</source>
        <translation>Слева: %1   справа: %2</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>The databases are the same.</source>
        <translation>Базы данных совпадают.</translation>
    </message>
    <message numerus="yes">
        <source>%n rows differ</source>
        <translation>
            <numerusform>%n строка различается</numerusform>
            <numerusform>%n строки различаются</numerusform>
            <numerusform>%n строк различаются</numerusform>
        </translation>
    </message>
</context>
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
    <message>
        <source>Downloaded %1 records into %2.</source>
        <translation>Загружено записей: %1 в «%2».</translation>
    </message>
    <message>
        <source>Downloaded %1 records into %2. Ctrl+Z restores the previous rows.</source>
        <translation>Загружено записей: %1 в «%2». Ctrl+Z вернёт прежние строки.</translation>
    </message>
    <message>
        <source>Downloaded %1 log records into %2.</source>
        <translation>Загружено записей журнала: %1 в «%2».</translation>
    </message>
    <message>
        <source>Downloaded %1 log records into %2. Ctrl+Z restores the previous rows.</source>
        <translation>Загружено записей журнала: %1 в «%2». Ctrl+Z вернёт прежние строки.</translation>
    </message>
    <message>
        <source>The download was cancelled; the file&apos;s rows are as they were.</source>
        <translation>Загрузка прервана, строки файла не изменились.</translation>
    </message>
    <message>
        <source>Uploaded %1 records of %2 to the device.</source>
        <translation>Записано в устройство записей: %1 из «%2».</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 records of %2 to the device; %n comments without a key were not kept.</source>
        <translation>
            <numerusform>Записано в устройство записей: %1 из «%2»; комментарий без ключа не сохранён: %n.</numerusform>
            <numerusform>Записано в устройство записей: %1 из «%2»; комментарии без ключа не сохранены: %n.</numerusform>
            <numerusform>Записано в устройство записей: %1 из «%2»; комментарии без ключа не сохранены: %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>The upload did not finish: the device now holds a partly written database.

The device&apos;s previous database is kept in
%1

To put it back, open that copy (File &gt; Open) and upload it to the device (F12).</source>
        <translation>Запись базы в устройство не завершена: теперь в нём частично записанная база.

Прежняя база устройства сохранена в
%1

Чтобы вернуть её, откройте эту копию (Файл &gt; Открыть) и запишите её в устройство (F12).</translation>
    </message>
    <message>
        <source>The device&apos;s log is cleared.</source>
        <translation>Журнал устройства очищен.</translation>
    </message>
</context>
<context>
    <name>DeviceDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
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
    <name>EditSteps</name>
    <message>
        <source>Key read into row %1. Ctrl+Z restores the previous row.</source>
        <translation>Ключ считан в строку %1. Ctrl+Z вернёт прежнюю строку.</translation>
    </message>
    <message>
        <source>Row %1: %2</source>
        <translation>Строка %1: %2</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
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
    <name>FileWatch</name>
    <message>
        <source>“%1” was changed by another program. Reload it (your changes can be undone), keep yours, or compare?</source>
        <translation>Файл «%1» изменён другой программой. Загрузить его заново (ваши изменения можно будет отменить), оставить ваш вариант или сравнить?</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Загрузить заново</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Оставить мой</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Сравнить</translation>
    </message>
    <message>
        <source>“%1” was changed by another program since it was read. Overwrite it with the rows of this tab, save them under another name, or cancel?</source>
        <translation>Файл «%1» изменён другой программой после того, как был прочитан. Перезаписать его строками этой вкладки, сохранить их под другим именем или отменить сохранение?</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Перезаписать</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>Сохранить как…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>“%1” was changed by another program and has been reloaded. Ctrl+Z brings back the previous rows.</source>
        <translation>Файл «%1» изменён другой программой и загружен заново. Ctrl+Z вернёт прежние строки.</translation>
    </message>
    <message>
        <source>“%1” was changed by another program and cannot be read as a database; the tab keeps its rows.</source>
        <translation>Файл «%1» изменён другой программой и не читается как база; во вкладке остались прежние строки.</translation>
    </message>
    <message>
        <source>“%1” was deleted or moved by another program. Its rows stay in the tab: save them to keep them.</source>
        <translation>Файл «%1» удалён или перемещён другой программой. Его строки остались во вкладке: сохраните их, чтобы не потерять.</translation>
    </message>
    <message>
        <source>“%1” is open in another Tessaly window since %2. Open it here too?</source>
        <translation>Файл «%1» открыт в другом окне Tessaly с %2. Открыть его и здесь?</translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>&amp;Filter:</source>
        <translation>&amp;Фильтр:</translation>
    </message>
    <message>
        <source>Comment, key type or key code</source>
        <translation>Комментарий, тип или код ключа</translation>
    </message>
    <message>
        <source>Filter the rows</source>
        <translation>Фильтр строк</translation>
    </message>
    <message>
        <source>Clear the filter (Escape)</source>
        <translation>Сбросить фильтр (Escape)</translation>
    </message>
    <message numerus="yes">
        <source>%n of %1 rows shown</source>
        <translation>
            <numerusform>Показана %n строка из %1</numerusform>
            <numerusform>Показаны %n строки из %1</numerusform>
            <numerusform>Показано %n строк из %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Not available while the rows are filtered: it changes rows the filter hides. Press Escape in the filter to show every row.</source>
        <translation>Недоступно, пока включён фильтр: команда изменит строки, которые он скрывает. Нажмите Escape в поле фильтра, чтобы показать все строки.</translation>
    </message>
    <message>
        <source>Not available while the rows are filtered: one row is selected at a time.</source>
        <translation>Недоступно, пока включён фильтр: выделяется только одна строка.</translation>
    </message>
    <message numerus="yes">
        <source>Only one row can be pasted while the rows are filtered; the clipboard holds %n rows.</source>
        <translation>
            <numerusform>Пока включён фильтр, можно вставить только одну строку, а в буфере обмена %n строка.</numerusform>
            <numerusform>Пока включён фильтр, можно вставить только одну строку, а в буфере обмена %n строки.</numerusform>
            <numerusform>Пока включён фильтр, можно вставить только одну строку, а в буфере обмена %n строк.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FindAllDialog</name>
    <message>
        <source>Find in all files</source>
        <translation>Поиск во всех файлах</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Найти:</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Учитывать регистр</translation>
    </message>
    <message>
        <source>Text rows</source>
        <translation>Текстовые поля</translation>
    </message>
    <message>
        <source>Code rows</source>
        <translation>Бинарные поля</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Nothing found.</source>
        <translation>Ничего не найдено.</translation>
    </message>
    <message>
        <source>Found: %1</source>
        <translation>Найдено: %1</translation>
    </message>
    <message>
        <source>In the &amp;current file</source>
        <translation>В &amp;текущем файле</translation>
    </message>
    <message>
        <source>In &amp;all open files</source>
        <translation>Во &amp;всех открытых файлах</translation>
    </message>
    <message>
        <source>No key is stored more than once.</source>
        <translation>Повторяющихся ключей нет.</translation>
    </message>
    <message numerus="yes">
        <source>%n keys are stored more than once.</source>
        <translation>
            <numerusform>%n ключ записан больше одного раза.</numerusform>
            <numerusform>%n ключа записаны больше одного раза.</numerusform>
            <numerusform>%n ключей записано больше одного раза.</numerusform>
        </translation>
    </message>
    <message>
        <source>Duplicate keys</source>
        <translation>Повторяющиеся ключи</translation>
    </message>
    <message>
        <source>Find in Folder</source>
        <translation>Поиск в папке</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Папка:</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Обзор…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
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
        <translation>Выберите папку для поиска.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be searched.</source>
        <translation>Папку %1 не удаётся просмотреть.</translation>
    </message>
    <message numerus="yes">
        <source>%n files searched so far; found: %1.</source>
        <translation>
            <numerusform>Пока просмотрен %n файл; найдено: %1.</numerusform>
            <numerusform>Пока просмотрено %n файла; найдено: %1.</numerusform>
            <numerusform>Пока просмотрено %n файлов; найдено: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files searched; found: %1.</source>
        <translation>
            <numerusform>Просмотрен %n файл; найдено: %1.</numerusform>
            <numerusform>Просмотрено %n файла; найдено: %1.</numerusform>
            <numerusform>Просмотрено %n файлов; найдено: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing found in %n files searched.</source>
        <translation>
            <numerusform>Ничего не найдено: просмотрен %n файл.</numerusform>
            <numerusform>Ничего не найдено: просмотрено %n файла.</numerusform>
            <numerusform>Ничего не найдено: просмотрено %n файлов.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The search was cancelled after %n files; found: %1.</source>
        <translation>
            <numerusform>Поиск отменён: просмотрен %n файл; найдено: %1.</numerusform>
            <numerusform>Поиск отменён: просмотрено %n файла; найдено: %1.</numerusform>
            <numerusform>Поиск отменён: просмотрено %n файлов; найдено: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The search stopped at %1 hits after %n files. Narrow it down to see the rest.</source>
        <translation>
            <numerusform>Поиск остановлен на %1 совпадениях: просмотрен %n файл. Уточните запрос, чтобы увидеть остальные.</numerusform>
            <numerusform>Поиск остановлен на %1 совпадениях: просмотрено %n файла. Уточните запрос, чтобы увидеть остальные.</numerusform>
            <numerusform>Поиск остановлен на %1 совпадениях: просмотрено %n файлов. Уточните запрос, чтобы увидеть остальные.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files or folders were skipped: not databases, or not readable.</source>
        <translation>
            <numerusform>Пропущено файлов и папок: %n (не базы данных или нет доступа).</numerusform>
            <numerusform>Пропущено файлов и папок: %n (не базы данных или нет доступа).</numerusform>
            <numerusform>Пропущено файлов и папок: %n (не базы данных или нет доступа).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FlipperFiles</name>
    <message>
        <source>Flipper Zero keys (*.ibtn *.rfid)|*.ibtn *.rfid</source>
        <translation>Ключи Flipper Zero (*.ibtn *.rfid)|*.ibtn *.rfid</translation>
    </message>
    <message>
        <source>&amp;Whole folder</source>
        <translation>Вся &amp;папка</translation>
    </message>
    <message>
        <source>No key was imported. What was chosen holds no .ibtn or .rfid files.</source>
        <translation>Ни один ключ не импортирован. В выбранном нет файлов .ibtn и .rfid.</translation>
    </message>
    <message>
        <source>No key was imported. %1</source>
        <translation>Ни один ключ не импортирован. %1</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n key files to %1.</source>
        <translation>
            <numerusform>Выгружено файлов ключей: %n в «%1».</numerusform>
            <numerusform>Выгружено файлов ключей: %n в «%1».</numerusform>
            <numerusform>Выгружено файлов ключей: %n в «%1».</numerusform>
        </translation>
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
    <name>HelpWindow</name>
    <message>
        <source>Tessaly Help</source>
        <translation>Справка Tessaly</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Вперёд</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Содержание</translation>
    </message>
    <message>
        <source>Search the manual</source>
        <translation>Поиск по справке</translation>
    </message>
    <message>
        <source>No page holds “%1”.</source>
        <translation>Ни одна страница не содержит «%1».</translation>
    </message>
    <message>
        <source>The manual is not installed.</source>
        <translation>Справка не установлена.</translation>
    </message>
</context>
<context>
    <name>ImportExport</name>
    <message>
        <source>Keys that did not fit into the database of %1 records and were left out: %2.</source>
        <translation>Не поместились в базу из %1 записей и не импортированы: %2.</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n rows to %1.</source>
        <translation>
            <numerusform>Выгружено строк: %n в «%1».</numerusform>
            <numerusform>Выгружено строк: %n в «%1».</numerusform>
            <numerusform>Выгружено строк: %n в «%1».</numerusform>
        </translation>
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
    <name>KeyEditorDialog</name>
    <message>
        <source>Edit key.</source>
        <translation>Редактирование ключа.</translation>
    </message>
    <message>
        <source>Create key.</source>
        <translation>Создание ключа.</translation>
    </message>
    <message>
        <source>Key type</source>
        <translation>Тип ключа</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Скорость:</translation>
    </message>
    <message>
        <source>     CRC - auto</source>
        <translation>CRC - автомат</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Объем:</translation>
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
        <translation> Комментарий</translation>
    </message>
    <message>
        <source>Keys of %1</source>
        <translation>Ключи %1</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Ключи</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>В&amp;ырезать</translation>
    </message>
    <message>
        <source>Co&amp;py</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>P&amp;aste</source>
        <translation>Вст&amp;авить</translation>
    </message>
</context>
<context>
    <name>KeyOperationDialog</name>
    <message>
        <source>Writing:</source>
        <translation>Записывается:</translation>
    </message>
    <message>
        <source>Operation result:</source>
        <translation>Результат операции:</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Следующий</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Завершить</translation>
    </message>
    <message>
        <source>Keys reading</source>
        <translation>Чтение ключей</translation>
    </message>
    <message>
        <source>Keys writing</source>
        <translation>Запись заготовок</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>Ожидание...</translation>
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
        <translation>Сохранение файла
&quot;%1&quot;
было прервано. Файлу возвращено содержимое, которое он имел до этого сохранения. Оно также хранится в
&quot;%2&quot;;
удалите эту копию, когда она больше не нужна.</translation>
    </message>
    <message>
        <source>Saving the file
&quot;%1&quot;
was cut short. Its contents from before that save are kept in
&quot;%2&quot;.
Check the file; copy the backup over it if needed, then remove the backup.</source>
        <translation>Сохранение файла
&quot;%1&quot;
было прервано. Его содержимое до этого сохранения хранится в
&quot;%2&quot;.
Проверьте файл; при необходимости скопируйте копию на его место, затем удалите копию.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Status bar</source>
        <translation>Строка состояния</translation>
    </message>
    <message>
        <source>Data Base </source>
        <translation>База Данных </translation>
    </message>
    <message>
        <source>The maximum quantity simultaneously active files is exceeded.</source>
        <translation>Превышено максимальное количество одновременно открытых файлов.</translation>
    </message>
</context>
<context>
    <name>MessageList</name>
    <message>
        <source>Messages</source>
        <translation>Сообщения</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>OpenFiles</name>
    <message>
        <source>File %1 is already opened. Open file again ?</source>
        <translation>Файл %1 уже открыт. Открыть файл заново ?</translation>
    </message>
    <message>
        <source>Can not load a file %1.</source>
        <translation>Невозможно загрузить файл %1.</translation>
    </message>
    <message>
        <source>File %1 is an Excel workbook: use File &gt; Import... &gt; Excel (.xlsx) to read it.</source>
        <translation>Файл %1 — книга Excel: прочтите её через Файл &gt; Импорт... &gt; Excel (.xlsx).</translation>
    </message>
    <message>
        <source>File %1 is a text table: use File &gt; Import... &gt; Text (.txt) to read it.</source>
        <translation>Файл %1 — текстовая таблица: прочтите её через Файл &gt; Импорт... &gt; Text (.txt).</translation>
    </message>
    <message>
        <source>File %1 is a Flipper key file: use File &gt; Import... &gt; Flipper Zero (.ibtn, .rfid) to read it.</source>
        <translation>Файл %1 — файл ключа Flipper: прочтите его через Файл &gt; Импорт... &gt; Flipper Zero (.ibtn, .rfid).</translation>
    </message>
    <message>
        <source>File %1 is a database of the older Lark editor: use File &gt; Import... &gt; Zorra Lark Tessaly to read it.</source>
        <translation>Файл %1 — база старого редактора Lark: прочтите её через Файл &gt; Импорт... &gt; Zorra Lark Tessaly.</translation>
    </message>
    <message>
        <source>Save changes in &quot;%1&quot; ?</source>
        <translation>Сохранить изменения в &quot;%1&quot; ?</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Интерфейс</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Редактор</translation>
    </message>
    <message>
        <source>Skin:</source>
        <translation>Скин программы:</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Язык программы:</translation>
    </message>
    <message>
        <source>Saving of the changed files:</source>
        <translation>Сохранение измененных файлов:</translation>
    </message>
    <message>
        <source>Save automatically</source>
        <translation>Автоматически сохранять</translation>
    </message>
    <message>
        <source>Request operation</source>
        <translation>Запрашивать действие</translation>
    </message>
    <message>
        <source>Disabled</source>
        <comment>save policy</comment>
        <translation>Не сохранять</translation>
    </message>
    <message>
        <source>Work mode:</source>
        <translation>Режим работы:</translation>
    </message>
    <message>
        <source>Search for updates on startup</source>
        <translation>Поиск обновления при старте программы</translation>
    </message>
    <message>
        <source>Font properties</source>
        <translation>Настройки шрифта</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Название:</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Начертание:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Размер:</translation>
    </message>
    <message>
        <source>classic</source>
        <translation>обычный</translation>
    </message>
    <message>
        <source>italic</source>
        <translation>курсив</translation>
    </message>
    <message>
        <source>bold</source>
        <translation>жирный</translation>
    </message>
    <message>
        <source>bold italic</source>
        <translation>жирный курсив</translation>
    </message>
    <message>
        <source>Disabled</source>
        <comment>no skin</comment>
        <translation>Отключен</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
</context>
<context>
    <name>PrintCommands</name>
    <message>
        <source>Print Preview of %1</source>
        <translation>Предварительный просмотр печати: %1</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n rows to %1.</source>
        <translation>
            <numerusform>Выгружена %n строка в «%1».</numerusform>
            <numerusform>Выгружены %n строки в «%1».</numerusform>
            <numerusform>Выгружено %n строк в «%1».</numerusform>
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
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Страница %1 из %2</translation>
    </message>
</context>
<context>
    <name>RecentFiles</name>
    <message>
        <source>Clear List</source>
        <translation>Очистить список</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Нет последних файлов</translation>
    </message>
    <message>
        <source>%1 (not found)</source>
        <translation>%1 (не найден)</translation>
    </message>
</context>
<context>
    <name>RecordCommands</name>
    <message>
        <source>Row %1 holds a key (%2). Adding a row here pushes it off the end of the file. Add anyway?</source>
        <translation>В строке %1 есть ключ (%2). Если добавить строку здесь, он уйдёт за конец файла. Всё равно добавить?</translation>
    </message>
    <message>
        <source>Row %1 holds a comment (%2). Adding a row here pushes it off the end of the file. Add anyway?</source>
        <translation>В строке %1 есть комментарий (%2). Если добавить строку здесь, он уйдёт за конец файла. Всё равно добавить?</translation>
    </message>
    <message>
        <source>A row to paste holds a key or a comment (%2) and falls past row %1, the end of the file. Pasting here leaves it out. Paste anyway?</source>
        <translation>Вставляемая строка с ключом или комментарием (%2) не помещается в файл, который кончается строкой %1. Если вставить здесь, она пропадёт. Всё равно вставить?</translation>
    </message>
    <message numerus="yes">
        <source>%n rows to paste hold a key or a comment and fall past row %1, the end of the file; the first of them: %2. Pasting here leaves them out. Paste anyway?</source>
        <translation>
            <numerusform>%n из вставляемых строк с ключом или комментарием не помещается в файл, который кончается строкой %1; первая из них — %2. Если вставить здесь, они пропадут. Всё равно вставить?</numerusform>
            <numerusform>%n из вставляемых строк с ключом или комментарием не помещаются в файл, который кончается строкой %1; первая из них — %2. Если вставить здесь, они пропадут. Всё равно вставить?</numerusform>
            <numerusform>%n из вставляемых строк с ключом или комментарием не помещаются в файл, который кончается строкой %1; первая из них — %2. Если вставить здесь, они пропадут. Всё равно вставить?</numerusform>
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
    <name>RecoveryFiles</name>
    <message>
        <source>Restore the unsaved changes of “%1” from %2?</source>
        <translation>Восстановить несохранённые изменения файла «%1» от %2?</translation>
    </message>
    <message>
        <source>The recovery file “%1” cannot be restored. %2
Keep the file? No deletes it.</source>
        <translation>Файл восстановления «%1» нельзя восстановить. %2
Оставить этот файл? «Нет» удалит его.</translation>
    </message>
</context>
<context>
    <name>RowClipboard</name>
    <message>
        <source>Nothing pasted from the clipboard: it holds no text.</source>
        <translation>Ничего не вставлено из буфера обмена: в нём нет текста.</translation>
    </message>
    <message>
        <source>Nothing pasted from the clipboard: its text is larger than 1 MiB.</source>
        <translation>Ничего не вставлено из буфера обмена: его текст больше 1 МиБ.</translation>
    </message>
    <message>
        <source>Nothing pasted from the clipboard: its table has no rows of keys.</source>
        <translation>Ничего не вставлено из буфера обмена: в его таблице нет строк с ключами.</translation>
    </message>
    <message>
        <source>Nothing pasted from the clipboard: %1</source>
        <translation>Ничего не вставлено из буфера обмена: %1</translation>
    </message>
</context>
<context>
    <name>SearchDialog</name>
    <message>
        <source>Find</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Найти:</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Учитывать регистр</translation>
    </message>
    <message>
        <source>Scope:</source>
        <translation>Область поиска:</translation>
    </message>
    <message>
        <source>Text rows</source>
        <translation>Текстовые поля</translation>
    </message>
    <message>
        <source>Code rows</source>
        <translation>Бинарные поля</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; not found.</source>
        <translation>Строка &quot;%1&quot; не найдена.</translation>
    </message>
    <message>
        <source>Search is completed.</source>
        <translation>Поиск завершен.</translation>
    </message>
</context>
<context>
    <name>StatusPanels</name>
    <message>
        <source>Used cells: -</source>
        <translation>Занято: -</translation>
    </message>
    <message>
        <source>Free: -</source>
        <translation>Свободно: -</translation>
    </message>
    <message>
        <source>Total: -</source>
        <translation>Всего: -</translation>
    </message>
    <message>
        <source>Used cells: %1</source>
        <translation>Занято: %1</translation>
    </message>
    <message>
        <source>Free: %1</source>
        <translation>Свободно: %1</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Всего: %1</translation>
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
<context>
    <name>UpdateCommand</name>
    <message>
        <source>The file is saved:
%1
No program was found to open it.</source>
        <translation>Файл сохранён:
%1
Программы, которая его откроет, не найдено.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
</TS>
