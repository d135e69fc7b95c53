<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk">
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
    <name>MainWindow</name>
    <message>
        <source>Status bar</source>
        <translation>Рядок стану</translation>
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
