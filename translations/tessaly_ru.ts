<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>DeviceCommands</name>
    <message>
        <source>%1 Upload anyway?</source>
        <translation>%1 Всё равно записать базу в устройство?</translation>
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
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Status bar</source>
        <translation>Строка состояния</translation>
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
</TS>
