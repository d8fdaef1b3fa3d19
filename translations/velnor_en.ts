<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>TFigureAccessible</name>
    <message>
        <source>красный квадрат</source>
        <translation>red square</translation>
    </message>
    <message>
        <source>лаймовый круг</source>
        <translation>lime circle</translation>
    </message>
    <message>
        <source>синий скруглённый квадрат</source>
        <translation>blue rounded square</translation>
    </message>
    <message>
        <source>жёлтый круг</source>
        <translation>yellow circle</translation>
    </message>
    <message>
        <source>белый квадрат</source>
        <translation>white square</translation>
    </message>
    <message>
        <source>фиолетовый скруглённый квадрат</source>
        <translation>purple rounded square</translation>
    </message>
    <message>
        <source>%1, место %2 из %3</source>
        <extracomment>A piece for a screen reader: %1 its colour and shape, %2 its place from the left, %3 the number of places.</extracomment>
        <translation>%1, place %2 of %3</translation>
    </message>
    <message>
        <source>красный</source>
        <extracomment>The red square&apos;s colour, alone, as the pattern is spoken when shown.</extracomment>
        <translation>red</translation>
    </message>
    <message>
        <source>лаймовый</source>
        <extracomment>The lime-green circle&apos;s colour, alone, as the pattern is spoken when shown.</extracomment>
        <translation>lime</translation>
    </message>
    <message>
        <source>синий</source>
        <extracomment>The blue rounded square&apos;s colour, alone, as the pattern is spoken when shown.</extracomment>
        <translation>blue</translation>
    </message>
    <message>
        <source>жёлтый</source>
        <extracomment>The yellow circle&apos;s colour, alone, as the pattern is spoken when shown.</extracomment>
        <translation>yellow</translation>
    </message>
    <message>
        <source>белый</source>
        <extracomment>The white square&apos;s colour, alone, as the pattern is spoken when shown.</extracomment>
        <translation>white</translation>
    </message>
    <message>
        <source>фиолетовый</source>
        <extracomment>The purple rounded square&apos;s colour, alone, as the pattern is spoken when shown.</extracomment>
        <translation>purple</translation>
    </message>
</context>
<context>
    <name>TMoveReport</name>
    <message>
        <source>взят</source>
        <extracomment>A screen reader after Space or Enter picked the selected piece up.</extracomment>
        <translation>picked up</translation>
    </message>
    <message>
        <source>возвращён</source>
        <extracomment>A screen reader after Escape put the held piece back where it was picked up, and the pieces it displaced.</extracomment>
        <translation>put back</translation>
    </message>
    <message>
        <source>поставлен</source>
        <extracomment>A screen reader after Space or Enter put the held piece down.</extracomment>
        <translation>put down</translation>
    </message>
    <message>
        <source>без изменений</source>
        <extracomment>A screen reader after a key that moved no piece and neither picked one up nor put one down.</extracomment>
        <translation>no change</translation>
    </message>
    <message>
        <source>; </source>
        <extracomment>Between the parts of what a screen reader says after a move.</extracomment>
        <translation>; </translation>
    </message>
</context>
<context>
    <name>TStripAccessible</name>
    <message>
        <source>, </source>
        <extracomment>Between the figures of a strip, as a screen reader reads them in one line.</extracomment>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>TValueLabelAccessible</name>
    <message>
        <source>Показ образца: %1 с</source>
        <extracomment>The memorise count as a screen reader reads it; %1 is the seconds counted.</extracomment>
        <translation>Pattern shown: %1 s</translation>
    </message>
    <message>
        <source>Время: %1 с</source>
        <extracomment>The elapsed seconds in the status bar as a screen reader reads them; %1 is the seconds.</extracomment>
        <translation>Time: %1 s</translation>
    </message>
    <message>
        <source>Итог: %1</source>
        <extracomment>The outcome in the status bar as a screen reader reads it; %1 is the outcome line.</extracomment>
        <translation>Result: %1</translation>
    </message>
</context>
<context>
    <name>velnor::TAboutBox</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Product Name: &quot;%1&quot;</source>
        <translation>Product Name: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Version: %1 (build %2)</source>
        <translation>Version: %1 (build %2)</translation>
    </message>
    <message>
        <source>Author: %1</source>
        <translation>Author: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Velnor</source>
        <translation>Velnor</translation>
    </message>
</context>
<context>
    <name>velnor::THelpBox</name>
    <message>
        <source>Как играть</source>
        <translation>How to play</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Запомните, в каком порядке стоят фигуры</source>
        <translation>Remember the order of the figures</translation>
    </message>
    <message>
        <source>Нажмите «Сгенерировать»: шесть цветных фигур встанут в случайном порядке, а красное число будет отсчитывать секунды. Затем фигуры скроются, и ниже появятся такие же шесть фигур. Перетащите их мышью в запомненном порядке слева направо и нажмите «Проверить размещение»: игра снова покажет образец и скажет, сколько фигур стоит на своем месте. Время расстановки идет в строке состояния.</source>
        <translation>Click “Generate”: six coloured figures line up in a random order while a red number counts the seconds. Then the figures hide, and the same six figures appear below them. Drag them with the mouse into the order you remember, from left to right, and click “Check arrangement”: the game shows the pattern again and says how many figures are in their places. The status bar counts the seconds you take.</translation>
    </message>
    <message>
        <source>Уровни сложности</source>
        <translation>Difficulty levels</translation>
    </message>
    <message>
        <source>В меню Настройки → Уровень сложности: Легкий показывает фигуры 8 секунд, Средний — 6 секунд, Сложный — 4 секунды. Новый уровень действует сразу.</source>
        <translation>In Settings → Difficulty: Easy shows the figures for 8 seconds, Medium for 6 seconds, Hard for 4 seconds. A new level takes effect at once.</translation>
    </message>
    <message>
        <source>Мышь и клавиши</source>
        <translation>Mouse and keys</translation>
    </message>
    <message>
        <source>Левая кнопка мыши</source>
        <translation>Left mouse button</translation>
    </message>
    <message>
        <source>перетащить фигуру</source>
        <translation>drag a figure</translation>
    </message>
    <message>
        <source>последние пять результатов</source>
        <translation>the last five results</translation>
    </message>
    <message>
        <source>закрыть игру</source>
        <translation>close the game</translation>
    </message>
    <message>
        <source>это окно</source>
        <translation>this window</translation>
    </message>
    <message>
        <source>Если все шесть фигур стоят на своих местах, игра спросит ваше имя и допишет его вместе со временем в файл результатов:</source>
        <translation>When all six figures are in their places, the game asks for your name and adds it with your time to the results file:</translation>
    </message>
    <message>
        <source>Игра говорит по-английски, если первым среди языков системы указан английский, и по-русски в остальных случаях. Выбрать язык можно в меню Настройки → Язык.</source>
        <translation>The game speaks English when English comes first among the system’s languages, and Russian otherwise. You can choose the language in Settings → Language.</translation>
    </message>
    <message>
        <source>перейти к фигурам или к кнопке; Enter нажимает кнопку</source>
        <translation>move to the pieces or to a button; Enter presses the button</translation>
    </message>
    <message>
        <source>← →</source>
        <translation>← →</translation>
    </message>
    <message>
        <source>выбрать соседнюю фигуру, а поднятую — передвинуть на соседнее место</source>
        <translation>select the next piece, or move the picked-up one to the next place</translation>
    </message>
    <message>
        <source>Пробел, Enter</source>
        <translation>Space, Enter</translation>
    </message>
    <message>
        <source>поднять выбранную фигуру или поставить поднятую</source>
        <translation>pick up the selected piece, or put the picked-up one down</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>вернуть поднятую фигуру туда, откуда она поднята</source>
        <translation>take the picked-up piece back to where it was picked up</translation>
    </message>
    <message>
        <source>поставить выбранную фигуру на место с этим номером</source>
        <translation>put the selected piece in the place of that number</translation>
    </message>
    <message>
        <source>Результаты и язык</source>
        <translation>Results and language</translation>
    </message>
    <message>
        <source>Каждая проверенная игра, удачная или нет, записывается в историю игр (Игра → Статистика), в файл:</source>
        <extracomment>Followed by the history file&apos;s full name on a line of its own; the menu names as the menu has them.</extracomment>
        <translation>Every game checked, perfect or not, is kept in the game history (Game → Statistics), in the file:</translation>
    </message>
    <message>
        <source>Чтобы история не велась, снимите отметку Настройки → Вести историю игр.</source>
        <extracomment>The menu item&apos;s name as the Settings menu has it.</extracomment>
        <translation>To stop keeping it, uncheck Settings → Keep a game history.</translation>
    </message>
</context>
<context>
    <name>velnor::TInNM</name>
    <message>
        <source>Введите имя</source>
        <translation>Enter your name</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>velnor::TStatisticsWindow</name>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>%1 с</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Игрок:</source>
        <translation>Player:</translation>
    </message>
    <message>
        <source>Все игроки</source>
        <translation>All players</translation>
    </message>
    <message>
        <source>Угадано из 6</source>
        <translation>In place, of 6</translation>
    </message>
    <message>
        <source>фигур</source>
        <translation>figures</translation>
    </message>
    <message>
        <source>Время раскладки</source>
        <translation>Time to arrange</translation>
    </message>
    <message>
        <source>секунд</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>Сохранить в CSV...</source>
        <translation>Save as CSV...</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1 с: %2 с</source>
        <translation>%1 s: %2 s</translation>
    </message>
    <message>
        <source>%1 с: —</source>
        <translation>%1 s: —</translation>
    </message>
    <message>
        <source>Игр: %1. Лучшее время при 6 из 6 на уровнях %2.</source>
        <translation>Games: %1. Best time with 6 of 6 at levels %2.</translation>
    </message>
    <message>
        <source>История игр не прочитана: %1</source>
        <translation>The game history could not be read: %1</translation>
    </message>
    <message>
        <source>Сохранить историю игр</source>
        <translation>Save the game history</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>История игр не сохранена: %1</source>
        <translation>The game history was not saved: %1</translation>
    </message>
    <message>
        <source>История игр пуста. Каждая проверенная игра появится здесь, пока отмечено «Настройки → Вести историю игр».</source>
        <extracomment>Shown instead of the charts while there is no game in the history; the menu item&apos;s name as the menu has it.</extracomment>
        <translation>The game history is empty. Every game checked appears here while “Settings → Keep a game history” is checked.</translation>
    </message>
</context>
<context>
    <name>velnor::TfrmMain</name>
    <message>
        <source>%1 правильных</source>
        <extracomment>The message box after a check; %1 is the number of figures in their places, 0 to 6.</extracomment>
        <translation>%1 correct</translation>
    </message>
    <message>
        <source>Вы угадали %1 из 6</source>
        <extracomment>The status bar after a check; %1 is the number of figures in their places, 0 to 6.</extracomment>
        <translation>You got %1 of 6 right</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Уровень сложности</source>
        <translation>Difficulty</translation>
    </message>
    <message>
        <source>Легкий</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>Средний</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Сложный</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Как играть</source>
        <translation>How to play</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Как в системе</source>
        <translation>As the system</translation>
    </message>
    <message>
        <source>Метки цвета</source>
        <translation>Colour marks</translation>
    </message>
    <message>
        <source>Проверить размещение</source>
        <translation>Check arrangement</translation>
    </message>
    <message>
        <source>Сгенерировать</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>Последняя пятерка</source>
        <translation>Last five</translation>
    </message>
    <message>
        <source>Игра заговорит на выбранном языке при следующем запуске.</source>
        <translation>The game will speak the chosen language from its next start.</translation>
    </message>
    <message>
        <source>Показ образца, с</source>
        <translation>Pattern display, s</translation>
    </message>
    <message>
        <source>Образец</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>Фишки</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Ход показа образца</source>
        <translation>Pattern display progress</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Время, с</source>
        <translation>Time, s</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Вести историю игр</source>
        <translation>Keep a game history</translation>
    </message>
    <message>
        <source>Файл истории игр был повреждён; он сохранён как %1, и начата новая история.</source>
        <translation>The game history file was damaged; it has been kept as %1 and a new history started.</translation>
    </message>
    <message>
        <source>Историю игр не удалось записать: %1. Игра и Record.txt от этого не пострадали.</source>
        <translation>The game history could not be written: %1. The game and Record.txt are not affected.</translation>
    </message>
    <message>
        <source>Окно статистики не открывается: %1</source>
        <translation>The statistics window cannot be opened: %1</translation>
    </message>
    <message>
        <source>Настройки не удаётся записать в %1, поэтому сделанный выбор не сохранится до следующего запуска.</source>
        <extracomment>%1 is the settings file&apos;s full name.</extracomment>
        <translation>The settings cannot be written to %1, so your choice will not be kept for the next start.</translation>
    </message>
    <message>
        <source>Показывать образец вдвое дольше</source>
        <extracomment>Settings menu: the pattern shown twice as long, for players who listen to a screen reader.</extracomment>
        <translation>Show the pattern twice as long</translation>
    </message>
</context>
</TS>
