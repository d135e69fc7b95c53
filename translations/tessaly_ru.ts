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
    <name>EditSteps</name>
    <message>
        <source>Key read into row %1. Ctrl+Z restores the previous row.</source>
        <translation>Ключ считан в строку %1. Ctrl+Z вернёт прежнюю строку.</translation>
    </message>
    <message>
        <source>Row %1: %2</source>
        <translation>Строка %1: %2</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
</context>
<context>
    <name>FileWatch</name>
    <message>
        <source>“%1” was changed by another program. Reload it (your changes can be undone), keep yours, or compare?</source>
        <translation>Файл «%1» изменён другой программой. Загрузить его заново (ваши изменения можно будет отменить), оставить ваш вариант или сравнить?</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Загрузить заново</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Оставить мой</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Сравнить</translation>
    </message>
    <message>
        <source>“%1” was changed by another program since it was read. Overwrite it with the rows of this tab, save them under another name, or cancel?</source>
        <translation>Файл «%1» изменён другой программой после того, как был прочитан. Перезаписать его строками этой вкладки, сохранить их под другим именем или отменить сохранение?</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Перезаписать</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>Сохранить как…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>“%1” was changed by another program and has been reloaded. Ctrl+Z brings back the previous rows.</source>
        <translation>Файл «%1» изменён другой программой и загружен заново. Ctrl+Z вернёт прежние строки.</translation>
    </message>
    <message>
        <source>“%1” was changed by another program and cannot be read as a database; the tab keeps its rows.</source>
        <translation>Файл «%1» изменён другой программой и не читается как база; во вкладке остались прежние строки.</translation>
    </message>
    <message>
        <source>“%1” was deleted or moved by another program. Its rows stay in the tab: save them to keep them.</source>
        <translation>Файл «%1» удалён или перемещён другой программой. Его строки остались во вкладке: сохраните их, чтобы не потерять.</translation>
    </message>
    <message>
        <source>“%1” is open in another Tessaly window since %2. Open it here too?</source>
        <translation>Файл «%1» открыт в другом окне Tessaly с %2. Открыть его и здесь?</translation>
    </message>
</context>
<context>
    <name>FlipperFiles</name>
    <message>
        <source>Flipper Zero keys (*.ibtn *.rfid)|*.ibtn *.rfid</source>
        <translation>Ключи Flipper Zero (*.ibtn *.rfid)|*.ibtn *.rfid</translation>
    </message>
    <message>
        <source>&amp;Whole folder</source>
        <translation>Вся &amp;папка</translation>
    </message>
    <message>
        <source>No key was imported. What was chosen holds no .ibtn or .rfid files.</source>
        <translation>Ни один ключ не импортирован. В выбранном нет файлов .ibtn и .rfid.</translation>
    </message>
    <message>
        <source>No key was imported. %1</source>
        <translation>Ни один ключ не импортирован. %1</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n key files to %1.</source>
        <translation>
            <numerusform>Выгружено файлов ключей: %n в «%1».</numerusform>
            <numerusform>Выгружено файлов ключей: %n в «%1».</numerusform>
            <numerusform>Выгружено файлов ключей: %n в «%1».</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportExport</name>
    <message>
        <source>Keys that did not fit into the database of %1 records and were left out: %2.</source>
        <translation>Не поместились в базу из %1 записей и не импортированы: %2.</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n rows to %1.</source>
        <translation>
            <numerusform>Выгружено строк: %n в «%1».</numerusform>
            <numerusform>Выгружено строк: %n в «%1».</numerusform>
            <numerusform>Выгружено строк: %n в «%1».</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LeftBackups</name>
    <message>
        <source>Saving the file
&quot;%1&quot;
was cut short. The file has been given back the contents it had before that save. They are also kept in
&quot;%2&quot;;
remove that copy when you no longer need it.</source>
        <translation>Сохранение файла
&quot;%1&quot;
было прервано. Файлу возвращено содержимое, которое он имел до этого сохранения. Оно также хранится в
&quot;%2&quot;;
удалите эту копию, когда она больше не нужна.</translation>
    </message>
    <message>
        <source>Saving the file
&quot;%1&quot;
was cut short. Its contents from before that save are kept in
&quot;%2&quot;.
Check the file; copy the backup over it if needed, then remove the backup.</source>
        <translation>Сохранение файла
&quot;%1&quot;
было прервано. Его содержимое до этого сохранения хранится в
&quot;%2&quot;.
Проверьте файл; при необходимости скопируйте копию на его место, затем удалите копию.</translation>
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
    <name>OpenFiles</name>
    <message>
        <source>File %1 is already opened. Open file again ?</source>
        <translation>Файл %1 уже открыт. Открыть файл заново ?</translation>
    </message>
    <message>
        <source>Can not load a file %1.</source>
        <translation>Невозможно загрузить файл %1.</translation>
    </message>
    <message>
        <source>File %1 is an Excel workbook: use File &gt; Import... &gt; Excel (.xlsx) to read it.</source>
        <translation>Файл %1 — книга Excel: прочтите её через Файл &gt; Импорт... &gt; Excel (.xlsx).</translation>
    </message>
    <message>
        <source>File %1 is a text table: use File &gt; Import... &gt; Text (.txt) to read it.</source>
        <translation>Файл %1 — текстовая таблица: прочтите её через Файл &gt; Импорт... &gt; Text (.txt).</translation>
    </message>
    <message>
        <source>File %1 is a Flipper key file: use File &gt; Import... &gt; Flipper Zero (.ibtn, .rfid) to read it.</source>
        <translation>Файл %1 — файл ключа Flipper: прочтите его через Файл &gt; Импорт... &gt; Flipper Zero (.ibtn, .rfid).</translation>
    </message>
    <message>
        <source>File %1 is a database of the older Lark editor: use File &gt; Import... &gt; Zorra Lark Tessaly to read it.</source>
        <translation>Файл %1 — база старого редактора Lark: прочтите её через Файл &gt; Импорт... &gt; Zorra Lark Tessaly.</translation>
    </message>
    <message>
        <source>Save changes in &quot;%1&quot; ?</source>
        <translation>Сохранить изменения в &quot;%1&quot; ?</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Интерфейс</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Редактор</translation>
    </message>
    <message>
        <source>Skin:</source>
        <translation>Скин программы:</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Язык программы:</translation>
    </message>
    <message>
        <source>Saving of the changed files:</source>
        <translation>Сохранение измененных файлов:</translation>
    </message>
    <message>
        <source>Save automatically</source>
        <translation>Автоматически сохранять</translation>
    </message>
    <message>
        <source>Request operation</source>
        <translation>Запрашивать действие</translation>
    </message>
    <message>
        <source>Disabled</source>
        <comment>save policy</comment>
        <translation>Не сохранять</translation>
    </message>
    <message>
        <source>Work mode:</source>
        <translation>Режим работы:</translation>
    </message>
    <message>
        <source>Search for updates on startup</source>
        <translation>Поиск обновления при старте программы</translation>
    </message>
    <message>
        <source>Font properties</source>
        <translation>Настройки шрифта</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Название:</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Начертание:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Размер:</translation>
    </message>
    <message>
        <source>classic</source>
        <translation>обычный</translation>
    </message>
    <message>
        <source>italic</source>
        <translation>курсив</translation>
    </message>
    <message>
        <source>bold</source>
        <translation>жирный</translation>
    </message>
    <message>
        <source>bold italic</source>
        <translation>жирный курсив</translation>
    </message>
    <message>
        <source>Disabled</source>
        <comment>no skin</comment>
        <translation>Отключен</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
</context>
<context>
    <name>RecoveryFiles</name>
    <message>
        <source>Restore the unsaved changes of “%1” from %2?</source>
        <translation>Восстановить несохранённые изменения файла «%1» от %2?</translation>
    </message>
    <message>
        <source>The recovery file “%1” cannot be restored. %2
Keep the file? No deletes it.</source>
        <translation>Файл восстановления «%1» нельзя восстановить. %2
Оставить этот файл? «Нет» удалит его.</translation>
    </message>
</context>
<context>
    <name>RowClipboard</name>
    <message>
        <source>Nothing pasted from the clipboard: it holds no text.</source>
        <translation>Ничего не вставлено из буфера обмена: в нём нет текста.</translation>
    </message>
    <message>
        <source>Nothing pasted from the clipboard: its text is larger than 1 MiB.</source>
        <translation>Ничего не вставлено из буфера обмена: его текст больше 1 МиБ.</translation>
    </message>
    <message>
        <source>Nothing pasted from the clipboard: its table has no rows of keys.</source>
        <translation>Ничего не вставлено из буфера обмена: в его таблице нет строк с ключами.</translation>
    </message>
    <message>
        <source>Nothing pasted from the clipboard: %1</source>
        <translation>Ничего не вставлено из буфера обмена: %1</translation>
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
