<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FlipperKeys</name>
    <message numerus="yes">
        <source>Key files written: %n.</source>
        <translation>
            <numerusform>Key files written: %n.</numerusform>
            <numerusform>Key files written: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Rows with no Flipper form: %n.</source>
        <translation>
            <numerusform>Rows with no Flipper form: %n.</numerusform>
            <numerusform>Rows with no Flipper form: %n.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordTable</name>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 and %n more</numerusform>
            <numerusform>%1 and %n more</numerusform>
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
