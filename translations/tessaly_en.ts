<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CompareDialog</name>
    <message numerus="yes">
        <source>%n rows differ</source>
        <translation>
            <numerusform>%n row differs</numerusform>
            <numerusform>%n rows differ</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeviceCommands</name>
    <message numerus="yes">
        <source>Uploaded %1 records of %2 to the device; %n comments without a key were not kept.</source>
        <translation>
            <numerusform>Uploaded %1 records of %2 to the device; %n comment without a key was not kept.</numerusform>
            <numerusform>Uploaded %1 records of %2 to the device; %n comments without a key were not kept.</numerusform>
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
