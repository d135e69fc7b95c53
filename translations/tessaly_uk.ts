<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk">
<context>
    <name>DeviceCommands</name>
    <message>
        <source>%1 Upload anyway?</source>
        <translation>%1 Усе одно записати базу в пристрій?</translation>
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
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Status bar</source>
        <translation>Рядок стану</translation>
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
</TS>
