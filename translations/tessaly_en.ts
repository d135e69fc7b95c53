<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CommentDelegate</name>
    <message numerus="yes">
        <source>Pasted without %n character(s): a comment holds up to 25 characters of code page Windows-1251.</source>
        <translation>
            <numerusform>Pasted without %n character(s): a comment holds up to 25 characters of code page Windows-1251.</numerusform>
            <numerusform>Pasted without %n character(s): a comment holds up to 25 characters of code page Windows-1251.</numerusform>
        </translation>
    </message>
</context>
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
    <message numerus="yes">
        <source>%n files searched so far; found: %1.</source>
        <translation>
            <numerusform>%n file searched so far; found: %1.</numerusform>
            <numerusform>%n files searched so far; found: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files searched; found: %1.</source>
        <translation>
            <numerusform>%n file searched; found: %1.</numerusform>
            <numerusform>%n files searched; found: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing found in %n files searched.</source>
        <translation>
            <numerusform>Nothing found in %n file searched.</numerusform>
            <numerusform>Nothing found in %n files searched.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The search was cancelled after %n files; found: %1.</source>
        <translation>
            <numerusform>The search was cancelled after %n file; found: %1.</numerusform>
            <numerusform>The search was cancelled after %n files; found: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The search stopped at %1 hits after %n files. Narrow it down to see the rest.</source>
        <translation>
            <numerusform>The search stopped at %1 hits after %n file. Narrow it down to see the rest.</numerusform>
            <numerusform>The search stopped at %1 hits after %n files. Narrow it down to see the rest.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files or folders were skipped: not databases, or not readable.</source>
        <translation>
            <numerusform>%n file or folder was skipped: not a database, or not readable.</numerusform>
            <numerusform>%n files or folders were skipped: not databases, or not readable.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FlipperFiles</name>
    <message numerus="yes">
        <source>Exported %n key files to %1.</source>
        <translation>
            <numerusform>Exported %n key file to %1.</numerusform>
            <numerusform>Exported %n key files to %1.</numerusform>
        </translation>
    </message>
</context>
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
    <name>ImportExport</name>
    <message numerus="yes">
        <source>Exported %n rows to %1.</source>
        <translation>
            <numerusform>Exported %n row to %1.</numerusform>
            <numerusform>Exported %n rows to %1.</numerusform>
        </translation>
    </message>
</context>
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
    <name>PrintCommands</name>
    <message numerus="yes">
        <source>Exported %n rows to %1.</source>
        <translation>
            <numerusform>Exported %n row to %1.</numerusform>
            <numerusform>Exported %n rows to %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordCommands</name>
    <message numerus="yes">
        <source>%n rows to paste hold a key or a comment and fall past row %1, the end of the file; the first of them: %2. Pasting here leaves them out. Paste anyway?</source>
        <translation>
            <numerusform>%n row to paste holds a key or a comment and falls past row %1, the end of the file: %2. Pasting here leaves it out. Paste anyway?</numerusform>
            <numerusform>%n rows to paste hold a key or a comment and fall past row %1, the end of the file; the first of them: %2. Pasting here leaves them out. Paste anyway?</numerusform>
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
