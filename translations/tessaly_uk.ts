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
    <name>MainWindow</name>
    <message>
        <source>Status bar</source>
        <translation>Рядок стану</translation>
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
