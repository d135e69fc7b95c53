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
