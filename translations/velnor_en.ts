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
        <translation>%1, place %2 of %3</translation>
    </message>
</context>
<context>
    <name>TStripAccessible</name>
    <message>
        <source>, </source>
        <translation>, </translation>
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
        <translation>Click “Generate”: six coloured figures line up in a random order while a red number counts the seconds. Then the figures hide, and the same six figures appear below them. Drag them with the mouse into the order you remember, from left to right, and click “Check arrangement”: the game shows the pattern again and says how many figures are in their places. The status bar counts the time to arrange them.</translation>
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
        <extracomment>Chart title: how many of the six figures were in place, per game.</extracomment>
        <translation>In place, of 6</translation>
    </message>
    <message>
        <source>фигур</source>
        <translation>figures</translation>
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
    <message>
        <source>ru_RU</source>
        <extracomment>The locale whose numbers and dates this language uses, e.g. en_US; the system&apos;s own is used when it is of this language.</extracomment>
        <translation>en_US</translation>
    </message>
    <message>
        <source>Период:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Всё время</source>
        <translation>All time</translation>
    </message>
    <message>
        <source>Последние 30 дней</source>
        <translation>Last 30 days</translation>
    </message>
    <message>
        <source>Последние 7 дней</source>
        <translation>Last 7 days</translation>
    </message>
    <message>
        <source>Легкий 8 с</source>
        <translation>Easy 8 s</translation>
    </message>
    <message>
        <source>Средний 6 с</source>
        <translation>Medium 6 s</translation>
    </message>
    <message>
        <source>Сложный 4 с</source>
        <translation>Hard 4 s</translation>
    </message>
    <message>
        <source>Игр</source>
        <extracomment>Columns of the table by level: games, games with all six in place, their share, the best time of such a game with its date, and the mean time and score of the last ten games with the change against the ten before.</extracomment>
        <translation>Games</translation>
    </message>
    <message>
        <source>6 из 6</source>
        <translation>6 of 6</translation>
    </message>
    <message>
        <source>Доля 6 из 6</source>
        <translation>Share of 6 of 6</translation>
    </message>
    <message>
        <source>Лучшее время</source>
        <translation>Best time</translation>
    </message>
    <message>
        <source>Время, последние 10</source>
        <translation>Time, last 10</translation>
    </message>
    <message>
        <source>Угадано, последние 10</source>
        <translation>In place, last 10</translation>
    </message>
    <message>
        <source>Номер игры на уровне</source>
        <extracomment>The x axis of both charts: games counted at each level, 1, 2, 3…</extracomment>
        <translation>Game number at the level</translation>
    </message>
    <message>
        <source>Время расстановки</source>
        <extracomment>Chart title: the seconds taken to arrange the pieces, the help&apos;s own words.</extracomment>
        <translation>Time to arrange</translation>
    </message>
    <message>
        <source>%1, игра %2, %3</source>
        <extracomment>A chart point&apos;s tip: the level, the game&apos;s number, its date; then its score or time.</extracomment>
        <translation>%1, game %2, %3</translation>
    </message>
    <message>
        <source>%1 из 6</source>
        <translation>%1 of 6</translation>
    </message>
    <message>
        <source>%1, игры %2–%3, с %4</source>
        <extracomment>A chart point of many games: the level, the first and last game&apos;s numbers, the first one&apos;s date; then their mean.</extracomment>
        <translation>%1, games %2–%3, from %4</translation>
    </message>
    <message>
        <source>в среднем %1 с</source>
        <translation>%1 s on average</translation>
    </message>
    <message>
        <source>в среднем %1 из 6</source>
        <translation>%1 of 6 on average</translation>
    </message>
    <message>
        <source>без перемен</source>
        <translation>no change</translation>
    </message>
    <message>
        <source>лучше на %1 с</source>
        <translation>better by %1 s</translation>
    </message>
    <message>
        <source>лучше на %1</source>
        <translation>better by %1</translation>
    </message>
    <message>
        <source>хуже на %1 с</source>
        <translation>worse by %1 s</translation>
    </message>
    <message>
        <source>хуже на %1</source>
        <translation>worse by %1</translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>A share in per cent.</extracomment>
        <translation>%1%</translation>
    </message>
    <message>
        <source>%1 с, %2</source>
        <extracomment>The best time and the date it was first made.</extracomment>
        <translation>%1 s, %2</translation>
    </message>
    <message>
        <source>Игр: %1. Самая длинная серия 6 из 6 подряд: %2. Дней подряд с игрой по сегодня: %3.</source>
        <extracomment>Games shown (the player and period chosen), the longest run of games with all six in place, and the days in a row with a game up to today.</extracomment>
        <translation>Games: %1. Longest run of 6 of 6 in a row: %2. Days in a row with a game, up to today: %3.</translation>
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
        <source>Масштаб</source>
        <extracomment>Настройки → Масштаб: the size of the game&apos;s window and everything in it.</extracomment>
        <translation>Scale</translation>
    </message>
    <message>
        <source>По размеру окна</source>
        <extracomment>Настройки → Масштаб: the game grows and shrinks with its window, its proportions kept.</extracomment>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>По шрифту системы</source>
        <extracomment>Настройки → Масштаб: the game&apos;s text as large as the desktop&apos;s font.</extracomment>
        <translation>As the system font</translation>
    </message>
</context>
</TS>
