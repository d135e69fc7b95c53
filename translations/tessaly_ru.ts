<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>© Tarvo. All rights reserved.</source>
        <translation>© Tarvo. Все права защищены.</translation>
    </message>
    <message>
        <source>Web site:</source>
        <translation>Сайт программы:</translation>
    </message>
</context>
<context>
    <name>CommandBar</name>
    <message>
        <source>Tool bar</source>
        <translation>Панель инструментов</translation>
    </message>
    <message>
        <source>More commands</source>
        <translation>Остальные команды</translation>
    </message>
</context>
<context>
    <name>CommandHints</name>
    <message>
        <source>Create file</source>
        <translation>Создать файл</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>Close file</source>
        <translation>Закрыть файл</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Сохранить файл</translation>
    </message>
    <message>
        <source>Edit - cut</source>
        <translation>Редактор - вырезать</translation>
    </message>
    <message>
        <source>Edit - copy</source>
        <translation>Редактор - копировать</translation>
    </message>
    <message>
        <source>Edit - paste</source>
        <translation>Редактор - вставить</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Найти далее</translation>
    </message>
    <message>
        <source>Read keys</source>
        <translation>Считать ключи</translation>
    </message>
    <message>
        <source>Write keys</source>
        <translation>Записать заготовки</translation>
    </message>
    <message>
        <source>Lock key</source>
        <translation>Финализировать заготовку</translation>
    </message>
    <message>
        <source>Download DB from device</source>
        <translation>Считать БД из прибора</translation>
    </message>
    <message>
        <source>Upload DB to device</source>
        <translation>Записать БД в прибор</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Сохранить &amp;как...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Вырезать</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Выделить все</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Найти далее</translation>
    </message>
    <message>
        <source>Find in all files…</source>
        <translation>Найти во всех файлах…</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Read keys</source>
        <translation>Считать ключи</translation>
    </message>
    <message>
        <source>Write keys</source>
        <translation>Записать заготовки</translation>
    </message>
    <message>
        <source>Lock key</source>
        <translation>Финализировать</translation>
    </message>
    <message>
        <source>Download DB from device</source>
        <translation>Считать БД из устройства</translation>
    </message>
    <message>
        <source>Upload DB to device</source>
        <translation>Записать БД в устройство</translation>
    </message>
    <message>
        <source>Device backups…</source>
        <translation>Копии устройства…</translation>
    </message>
    <message>
        <source>Compare with…</source>
        <translation>Сравнить с…</translation>
    </message>
    <message>
        <source>Compare with device</source>
        <translation>Сравнить с устройством</translation>
    </message>
    <message>
        <source>Download from device</source>
        <translation>Считать из устройства</translation>
    </message>
    <message>
        <source>Clear device log</source>
        <translation>Очистить журнал устройства</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Настройки программы</translation>
    </message>
    <message>
        <source>Download update from Internet</source>
        <translation>Скачать обновление из Интернет</translation>
    </message>
    <message>
        <source>Messages…</source>
        <translation>Сообщения…</translation>
    </message>
    <message>
        <source>Import of a DB created on versions till 1.29</source>
        <translation>Импорт БД созданных на версиях до 1.29</translation>
    </message>
    <message>
        <source>Help Topics</source>
        <translation>Содержание</translation>
    </message>
    <message>
        <source>Web-page</source>
        <translation>Web-ст&amp;раница</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Ключи</translation>
    </message>
    <message>
        <source>Data base</source>
        <translation>База данных</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Журнал работы</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Утилиты</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Импорт...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Экспорт...</translation>
    </message>
    <message>
        <source>C&amp;ut</source>
        <translation>В&amp;ырезать</translation>
    </message>
    <message>
        <source>Co&amp;py</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>P&amp;aste</source>
        <translation>Вст&amp;авить</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>&amp;Добавить</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>О&amp;чистить</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>У&amp;далить</translation>
    </message>
    <message>
        <source>&amp;Read keys</source>
        <translation>&amp;Считать ключи</translation>
    </message>
    <message>
        <source>&amp;Write keys</source>
        <translation>&amp;Записать заготовки</translation>
    </message>
    <message>
        <source>&amp;Close file</source>
        <translation>&amp;Закрыть файл</translation>
    </message>
</context>
<context>
    <name>CommentDelegate</name>
    <message>
        <source>The character “%1” cannot be stored in a comment.</source>
        <translation>Символ «%1» нельзя сохранить в комментарии.</translation>
    </message>
    <message numerus="yes">
        <source>Pasted without %n character(s): a comment holds up to 25 characters of code page Windows-1251.</source>
        <translation>
            <numerusform>Вставлено без %n симв.: комментарий хранит до 25 символов кодовой страницы Windows-1251.</numerusform>
            <numerusform>Вставлено без %n симв.: комментарий хранит до 25 символов кодовой страницы Windows-1251.</numerusform>
            <numerusform>Вставлено без %n симв.: комментарий хранит до 25 символов кодовой страницы Windows-1251.</numerusform>
        </translation>
    </message>
</context>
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
    <name>KeyGrid</name>
    <message>
        <source> №</source>
        <translation> №</translation>
    </message>
    <message>
        <source> Key type</source>
        <translation> Тип ключа</translation>
    </message>
    <message>
        <source> Key code</source>
        <translation> Код ключа</translation>
    </message>
    <message>
        <source> Comments</source>
        <translation> Комментарий</translation>
    </message>
    <message>
        <source>Keys of %1</source>
        <translation>Ключи %1</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Ключи</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>В&amp;ырезать</translation>
    </message>
    <message>
        <source>Co&amp;py</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>P&amp;aste</source>
        <translation>Вст&amp;авить</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Status bar</source>
        <translation>Строка состояния</translation>
    </message>
    <message>
        <source>Data Base </source>
        <translation>База Данных </translation>
    </message>
    <message>
        <source>The maximum quantity simultaneously active files is exceeded.</source>
        <translation>Превышено максимальное количество одновременно открытых файлов.</translation>
    </message>
</context>
<context>
    <name>MessageList</name>
    <message>
        <source>Messages</source>
        <translation>Сообщения</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>RecordCommands</name>
    <message>
        <source>Row %1 holds a key (%2). Adding a row here pushes it off the end of the file. Add anyway?</source>
        <translation>В строке %1 есть ключ (%2). Если добавить строку здесь, он уйдёт за конец файла. Всё равно добавить?</translation>
    </message>
    <message>
        <source>Row %1 holds a comment (%2). Adding a row here pushes it off the end of the file. Add anyway?</source>
        <translation>В строке %1 есть комментарий (%2). Если добавить строку здесь, он уйдёт за конец файла. Всё равно добавить?</translation>
    </message>
    <message>
        <source>A row to paste holds a key or a comment (%2) and falls past row %1, the end of the file. Pasting here leaves it out. Paste anyway?</source>
        <translation>Вставляемая строка с ключом или комментарием (%2) не помещается в файл, который кончается строкой %1. Если вставить здесь, она пропадёт. Всё равно вставить?</translation>
    </message>
    <message numerus="yes">
        <source>%n rows to paste hold a key or a comment and fall past row %1, the end of the file; the first of them: %2. Pasting here leaves them out. Paste anyway?</source>
        <translation>
            <numerusform>%n из вставляемых строк с ключом или комментарием не помещается в файл, который кончается строкой %1; первая из них — %2. Если вставить здесь, они пропадут. Всё равно вставить?</numerusform>
            <numerusform>%n из вставляемых строк с ключом или комментарием не помещаются в файл, который кончается строкой %1; первая из них — %2. Если вставить здесь, они пропадут. Всё равно вставить?</numerusform>
            <numerusform>%n из вставляемых строк с ключом или комментарием не помещаются в файл, который кончается строкой %1; первая из них — %2. Если вставить здесь, они пропадут. Всё равно вставить?</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>«%1»</translation>
    </message>
</context>
<context>
    <name>StatusPanels</name>
    <message>
        <source>Used cells: -</source>
        <translation>Занято: -</translation>
    </message>
    <message>
        <source>Free: -</source>
        <translation>Свободно: -</translation>
    </message>
    <message>
        <source>Total: -</source>
        <translation>Всего: -</translation>
    </message>
    <message>
        <source>Used cells: %1</source>
        <translation>Занято: %1</translation>
    </message>
    <message>
        <source>Free: %1</source>
        <translation>Свободно: %1</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Всего: %1</translation>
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
