<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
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
    <name>MainWindow</name>
    <message>
        <source>Status bar</source>
        <translation>Строка состояния</translation>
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
