<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FilterBar</name>
    <message numerus="yes">
        <source>%n of %1 rows shown</source>
        <translation>
            <numerusform>%n of %1 rows shown</numerusform>
            <numerusform>%n of %1 rows shown</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Only one row can be pasted while the rows are filtered; the clipboard holds %n rows.</source>
        <translation>
            <numerusform>Only one row can be pasted while the rows are filtered; the clipboard holds %n row.</numerusform>
            <numerusform>Only one row can be pasted while the rows are filtered; the clipboard holds %n rows.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FindAllDialog</name>
    <message numerus="yes">
        <source>%n keys are stored more than once.</source>
        <translation>
            <numerusform>%n key is stored more than once.</numerusform>
            <numerusform>%n keys are stored more than once.</numerusform>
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
