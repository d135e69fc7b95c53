<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>KeyCodeParse</name>
    <message numerus="yes">
        <source>up to %n hexadecimal digits, for example %1</source>
        <translation>
            <numerusform>up to %n hexadecimal digit, for example %1</numerusform>
            <numerusform>up to %n hexadecimal digits, for example %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hexadecimal digits, for example %1</source>
        <translation>
            <numerusform>%n hexadecimal digit, for example %1</numerusform>
            <numerusform>%n hexadecimal digits, for example %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n banks of 8 hexadecimal digits separated by commas, for example %1</source>
        <translation>
            <numerusform>%n bank of 8 hexadecimal digits separated by commas, for example %1</numerusform>
            <numerusform>%n banks of 8 hexadecimal digits separated by commas, for example %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Transfers</name>
    <message numerus="yes">
        <source>%n rows have a comment but no key; the device keeps no comment without a key: %1</source>
        <translation>
            <numerusform>%n row has a comment but no key; the device keeps no comment without a key: %1</numerusform>
            <numerusform>%n rows have a comment but no key; the device keeps no comment without a key: %1</numerusform>
        </translation>
    </message>
</context>
</TS>
