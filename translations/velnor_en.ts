<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>TFigureAccessible</name>
    <message>
        <source>%1, место %2 из %3</source>
        <extracomment>A piece for a screen reader: %1 its colour and shape, %2 its place from the left, %3 the number of places.</extracomment>
        <translation>%1, place %2 of %3</translation>
    </message>
    <message>
        <source>на месте</source>
        <extracomment>A piece&apos;s description after a check, with Настройки → Показывать ошибки on: it is in its place.</extracomment>
        <translation>in place</translation>
    </message>
    <message>
        <source>красный</source>
        <extracomment>The red square&apos;s colour, alone as the pattern is spoken when shown, or before its shape.</extracomment>
        <translation>red</translation>
    </message>
    <message>
        <source>лаймовый</source>
        <extracomment>The lime-green circle&apos;s colour, alone as the pattern is spoken when shown, or before its shape.</extracomment>
        <translation>lime</translation>
    </message>
    <message>
        <source>синий</source>
        <extracomment>The blue rounded square&apos;s colour, alone as the pattern is spoken when shown, or before its shape.</extracomment>
        <translation>blue</translation>
    </message>
    <message>
        <source>жёлтый</source>
        <extracomment>The yellow circle&apos;s colour, alone as the pattern is spoken when shown, or before its shape.</extracomment>
        <translation>yellow</translation>
    </message>
    <message>
        <source>белый</source>
        <extracomment>The white square&apos;s colour, alone as the pattern is spoken when shown, or before its shape.</extracomment>
        <translation>white</translation>
    </message>
    <message>
        <source>фиолетовый</source>
        <extracomment>The purple rounded square&apos;s colour, alone as the pattern is spoken when shown, or before its shape.</extracomment>
        <translation>purple</translation>
    </message>
    <message>
        <source>квадрат</source>
        <extracomment>A figure&apos;s shape, after its colour: &quot;красный квадрат&quot;.</extracomment>
        <translation>square</translation>
    </message>
    <message>
        <source>круг</source>
        <extracomment>A figure&apos;s shape, after its colour: &quot;лаймовый круг&quot;.</extracomment>
        <translation>circle</translation>
    </message>
    <message>
        <source>скруглённый квадрат</source>
        <extracomment>A figure&apos;s shape, after its colour: &quot;синий скруглённый квадрат&quot;.</extracomment>
        <translation>rounded square</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>A figure&apos;s name for a screen reader: %1 its colour, %2 its shape (&quot;красный квадрат&quot;).</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>не на месте, его место %1</source>
        <extracomment>A piece&apos;s description after a check, with Настройки → Показывать ошибки on: it is not in its place; %1 is the place (1 to 6, from the left) it belongs in.</extracomment>
        <translation>not in place, belongs in place %1</translation>
    </message>
</context>
<context>
    <name>TMenuItemAccessible</name>
    <message>
        <source>подменю</source>
        <translation>submenu</translation>
    </message>
</context>
<context>
    <name>TModuleLoader</name>
    <message>
        <source>%1 принадлежит другому пользователю</source>
        <extracomment>%1 is a folder or file on the way to one of the game&apos;s modules (statistics, sound).</extracomment>
        <translation>%1 belongs to another user</translation>
    </message>
    <message>
        <source>в %1 могут писать другие пользователи</source>
        <extracomment>%1 is a folder or file on the way to one of the game&apos;s modules (statistics, sound).</extracomment>
        <translation>other users may write to %1</translation>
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
        <extracomment>A screen reader after Space or Enter put the held piece down.
----------
A screen reader after the pointer dropped a piece where no other stands.</extracomment>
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
    <message>
        <source>поставлен, закрывает %1</source>
        <extracomment>A screen reader after the pointer dropped a piece over others in the same place: %1 their names.</extracomment>
        <translation>put down, covering %1</translation>
    </message>
</context>
<context>
    <name>TSoundCues</name>
    <message>
        <source>Звуковые сигналы не звучат: %1</source>
        <extracomment>The status bar when the sound cues cannot be played; %1 says why.</extracomment>
        <translation>Sound cues are silent: %1</translation>
    </message>
    <message>
        <source>Звуковые сигналы не звучат: нет звукового устройства</source>
        <extracomment>The status bar when the sound cues are on but the computer has no sound output.</extracomment>
        <translation>Sound cues are silent: no sound device</translation>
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
    <name>velnor::TAnswerShowing</name>
    <message>
        <source>ответ: %1</source>
        <extracomment>Told to a screen reader when Игра → Показать ответ has put the pieces in order; %1 the pieces from the left.</extracomment>
        <translation>the answer: %1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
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
        <source>Уровни сложности</source>
        <translation>Difficulty levels</translation>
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
        <source>это окно</source>
        <translation>this window</translation>
    </message>
    <message>
        <source>← →</source>
        <translation>← →</translation>
    </message>
    <message>
        <source>Пробел, Enter</source>
        <translation>Space, Enter</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Правила</source>
        <translation>The rules</translation>
    </message>
    <message>
        <source>Нажмите «Сгенерировать»: шесть цветных фигур встанут в случайном порядке, а красное число и полоса над ними будут отсчитывать секунды. Запомните порядок фигур. Потом они скроются, и ниже появятся шесть фишек — такие же фигуры. Расставьте фишки слева направо в том же порядке, каждую под местом её фигуры, и нажмите «Проверить размещение»: образец покажется снова, и игра скажет, сколько фишек стоит на своём месте. Пока вы расставляете фишки, строка состояния отсчитывает секунды.</source>
        <translation>Click “Generate”: six coloured figures line up in a random order while the red number and the bar above them count the seconds. Remember their order. Then they disappear, and six pieces, the same figures again, appear below. Put the pieces in the same order from left to right, each under its figure’s place, and click “Check arrangement”: the pattern appears again and the game tells you how many pieces are in place. While you arrange the pieces, the status bar counts the seconds.</translation>
    </message>
    <message>
        <source>Когда фишка на месте</source>
        <translation>When a piece is in place</translation>
    </message>
    <message>
        <source>Фишка на месте, если она отстоит от места своей фигуры не больше чем на 23 пикселя влево или вправо: это чуть меньше половины расстояния между соседними местами. Выше или ниже она стоит, не важно. Фишка, оставленная посередине между двумя местами, не засчитывается ни на одном из них.</source>
        <translation>A piece is in place when it lies no more than 23 pixels to the left or right of its figure’s place: a little less than half the distance between two neighbouring places. Whether it sits higher or lower does not matter. A piece left halfway between two places counts for neither.</translation>
    </message>
    <message>
        <source>Настройки → Уровень сложности: «Легкий» показывает образец 8 секунд, «Средний» — 6 секунд, «Сложный» — 4 секунды. Новый уровень действует сразу, даже пока образец на экране.</source>
        <translation>Settings → Difficulty: “Easy” shows the pattern for 8 seconds, “Medium” for 6 and “Hard” for 4. A new level takes effect at once, even while the pattern is on the screen.</translation>
    </message>
    <message>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Если все шесть фишек на местах, игра спросит ваше имя и допишет его вместе со временем в файл результатов. Игра → Результаты показывает пять последних записей.</source>
        <translation>When all six pieces are in place, the game asks for your name and adds it, with your time, to the results file. Game → Results shows the last five entries.</translation>
    </message>
    <message>
        <source>перетащить фишку</source>
        <translation>drag a piece</translation>
    </message>
    <message>
        <source>перейти к фишкам или к кнопке; Пробел или Enter нажимает кнопку</source>
        <translation>move to the pieces or to a button; Space or Enter presses the button</translation>
    </message>
    <message>
        <source>выбрать соседнюю фишку, а поднятую — перенести на соседнее место</source>
        <translation>select the piece to the left or right, or carry the held piece one place that way</translation>
    </message>
    <message>
        <source>поднять выбранную фишку или поставить поднятую</source>
        <translation>pick up the selected piece, or put the held piece down</translation>
    </message>
    <message>
        <source>вернуть поднятую фишку туда, откуда её подняли</source>
        <translation>put the held piece back where you picked it up</translation>
    </message>
    <message>
        <source>поставить выбранную фишку на место с этим номером</source>
        <translation>move the selected piece to the place with that number</translation>
    </message>
    <message>
        <source>«Сгенерировать»</source>
        <translation>“Generate”</translation>
    </message>
    <message>
        <source>Игра → Результаты</source>
        <translation>Game → Results</translation>
    </message>
    <message>
        <source>Игра → Закрыть</source>
        <translation>Game → Quit</translation>
    </message>
    <message>
        <source>Фишка, выбранная клавишами, обведена пунктиром; поднятая приподнята и обведена толстой рамкой. После проверки в фокусе кнопка «Сгенерировать», и Enter начинает следующую игру.</source>
        <translation>A piece selected with the keys has a dashed frame; a held piece is lifted and has a thick frame. After a check, “Generate” has the focus, so Enter starts the next game.</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Вести историю игр</source>
        <translation>Keep game history</translation>
    </message>
    <message>
        <source>Менять местами</source>
        <translation>Swap pieces on drop</translation>
    </message>
    <message>
        <source>фишка, брошенная на другую, занимает её место, а та переходит туда, откуда взяли первую.</source>
        <translation>a piece dropped on another takes its place, and the other moves to where the first one came from.</translation>
    </message>
    <message>
        <source>Показывать ошибки</source>
        <translation>Show mistakes</translation>
    </message>
    <message>
        <source>Метки цвета</source>
        <translation>Colour-blind marks</translation>
    </message>
    <message>
        <source>на обеих фигурах каждой пары одинаковые точки, как на игральной кости, чтобы пары различались не только цветом.</source>
        <translation>both figures of each pair carry the same dots, like the face of a die, so that the pairs differ by more than their colour.</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>«Как в системе», «Русский» или «English»; новый язык действует со следующего запуска. «Как в системе» — английский, если он первый среди языков системы, иначе русский.</source>
        <translation>“System default”, “Русский” or “English”; a new choice takes effect the next time the game starts. “System default” is English when English comes first among the system’s languages, and Russian otherwise.</translation>
    </message>
    <message>
        <source>Файлы</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Результаты:</source>
        <translation>Results:</translation>
    </message>
    <message>
        <source>История игр:</source>
        <translation>Game history:</translation>
    </message>
    <message>
        <source>Настройки:</source>
        <translation>Settings:</translation>
    </message>
    <message>
        <source>Файл результатов лежит в папке, из которой запущена игра.</source>
        <translation>The results file is in the folder the game was started from.</translation>
    </message>
    <message>
        <source>С экранным чтецом</source>
        <translation>With a screen reader</translation>
    </message>
    <message>
        <source>Флажки этого меню и язык сохраняются до следующего запуска. Сначала отмечен только «Вести историю игр», а язык — «Как в системе». Уровень сложности при каждом запуске снова «Легкий».</source>
        <translation>The options in this menu and the language are kept for the next start. At first only “Keep game history” is on, and the language is “System default”. The difficulty goes back to “Easy” at every start.</translation>
    </message>
    <message>
        <source>записывать каждую проверенную игру, удачную или нет: уровень, сколько фишек на месте, время. Игра → Статистика показывает историю на графиках и лучшее время на каждом уровне и сохраняет её в CSV. Чтобы история не велась, снимите флажок Настройки → Вести историю игр.</source>
        <translation>keep a record of every game you finish with “Check arrangement”, perfect or not: its level, how many pieces were in place and your time. Game → Statistics shows the history in charts, with the best time at each level, and saves it as CSV. To stop keeping it, turn off Settings → Keep game history.</translation>
    </message>
    <message>
        <source>открыть меню; Alt и подчёркнутая буква выбирает меню и его пункт</source>
        <translation>open the menus; Alt and an underlined letter choose a menu and its item</translation>
    </message>
    <message>
        <source>Показывать образец вдвое дольше</source>
        <translation>Show the pattern twice as long</translation>
    </message>
    <message>
        <source>образец виден 16, 12 или 8 секунд вместо 8, 6 или 4, чтобы его успели прочитать вслух; такие игры отмечены в истории, а файл результатов пишется как обычно.</source>
        <translation>the pattern stays for 16, 12 or 8 seconds instead of 8, 6 or 4, so that a screen reader has time to read it out; such games are marked in the history, and the results file is written as usual.</translation>
    </message>
    <message>
        <source>Масштаб</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>размер игры: 100 %, 125, 150 или 200 %; «По размеру окна» — поле растёт вместе с окном; «По шрифту системы» — текст игры размером со шрифт рабочего стола.</source>
        <translation>the game&apos;s size: 100 %, 125, 150 or 200 %; “Fit to window” grows the board with the window; “As the system font” makes the game&apos;s text the size of the desktop&apos;s font.</translation>
    </message>
    <message>
        <source>Пауза, прерванная игра и ответ</source>
        <translation>Pause, abandoning and the answer</translation>
    </message>
    <message>
        <source>Игра → Пауза (клавиша P или Pause) останавливает игру, пока показывается образец или расставляются фишки: обе полосы скрываются, счёт показа и время стоят, и окно пишет, что игра на паузе. Та же клавиша или тот же пункт продолжает игру. Образец, показ которого прервала пауза, показывается снова с начала; время расстановки идёт дальше с того места, где остановилось, и секунды паузы нигде не считаются. Игра → Прервать игру во время игры возвращает окно к началу: образец в исходном порядке, фишек нет, «Сгенерировать» снова доступна, и ничего не записывается. После проверки Игра → Показать ответ переставляет фишки в порядок образца, чтобы сравнить обе полосы; счёт, история и файл результатов от этого не меняются.</source>
        <translation>Game → Pause (the P or Pause key) stops the game while the pattern is shown or the pieces are arranged: both strips are hidden, the count and the time stand still, and the window says the game is paused. The same key or item goes on with the game. A pattern whose showing was paused is shown again from its start; the arranging time goes on from where it stopped, and the seconds of a pause are counted nowhere. Game → Abandon game during a game puts the window back as it was before: the pattern in its first order, no pieces, “Generate” available again, and nothing is recorded. After a check, Game → Show the answer puts the pieces in the pattern’s order so that both strips can be compared; the score, the history and the results file do not change.</translation>
    </message>
    <message>
        <source>Игра → Пауза: остановить игру или продолжить её</source>
        <translation>Game → Pause: stop the game or go on with it</translation>
    </message>
    <message>
        <source>после проверки на каждой фишке галочка, если она на месте, или крестик, если нет, а рядом с крестиком номер места (1–6 слева направо), где фишка должна стоять.</source>
        <translation>after a check, each piece shows a tick if it is in place or a cross if it is not, and beside the cross the number of the place (1–6 from the left) it belongs in.</translation>
    </message>
    <message>
        <source>Пауза, когда окно неактивно</source>
        <translation>Pause when the window loses focus</translation>
    </message>
    <message>
        <source>игра встаёт на паузу, как только окно игры теряет фокус, например когда открывается справка или другое окно; продолжает её клавиша P.</source>
        <translation>the game pauses as soon as its window loses the focus, for instance when the help or another window opens; P goes on with it.</translation>
    </message>
    <message>
        <source>Всю игру можно пройти с клавиатуры вместе с экранным чтецом, например Orca; запустите чтец до игры, иначе игра его не увидит. Образец («Образец») и фишки («Фишки») — списки фигур в том порядке, в каком они стоят на экране. После «Сгенерировать» фокус переходит к образцу, и чтец сразу читает его цвета по порядку. Когда появляются фишки, фокус переходит к ним, на выбранную фишку; чтец называет её цвет, форму и место, а после каждого хода клавишами — что с ней стало. Счёт показа, итог и время названы «Показ образца, с», «Итог», «Время, с», и чтец читает их вместе со значением, например «Время: 12 с». С флажком «Показывать ошибки» после проверки чтец говорит о каждой фишке «на месте» или «не на месте, его место 3». На паузе фокус переходит к надписи о паузе, и чтец её читает; после паузы он снова читает образец или фишки. Игра → Показать ответ переводит фокус к фишкам, и чтец называет их новый порядок.</source>
        <translation>The whole game can be played from the keyboard with a screen reader such as Orca; start the reader before the game, or the game will not see it. The pattern (“Pattern”) and the pieces (“Pieces”) are lists of their figures in the order they stand on the screen. After “Generate” the focus goes to the pattern, and the reader reads its colours in order at once. When the pieces appear, the focus goes to them, on the selected piece; the reader tells its colour, shape and place, and after each move made with the keys, what became of it. The count, the result and the time are named “Pattern shown, seconds”, “Result” and “Time, seconds”, and the reader reads them with their values, such as “Time: 12 s”. With “Show mistakes” on, after a check the reader says “in place” or “not in place, belongs in place 3” for each piece. In a pause the focus goes to the note that says so, and the reader reads it; after the pause it reads the pattern or the pieces again. Game → Show the answer takes the focus to the pieces, and the reader tells their new order.</translation>
    </message>
    <message>
        <source>В этом окне стрелки ведут по тексту, и чтец читает строку, слово или букву; Alt+↓ и Alt+↑ переходят к следующему и предыдущему заголовку.</source>
        <translation>In this window the arrows move through the text and the screen reader reads the line, word or letter; Alt+↓ and Alt+↑ go to the next and the previous heading.</translation>
    </message>
    <message>
        <source>«Тренировка» подстраивает показ под игрока: первая тренировка показывает образец 8,0 с, две безошибочные игры подряд сокращают следующий показ (8,0 → 6,3 → 5,0 → 4,0 с …), любая другая удлиняет его на столько же; показ бывает от 0,5 до 16 с. Строка состояния показывает время показа, а после проверки сообщение называет ваше время с десятыми и следующий показ. Тренировка не спрашивает имя и не пишется в файл результатов, но остаётся в истории игр; следующая тренировка начнётся там, где закончилась прошлая.</source>
        <translation>“Training” adapts the showing to the player: the first training game shows the pattern for 8.0 s, two perfect games in a row shorten the next showing (8.0 → 6.3 → 5.0 → 4.0 s …), any other game lengthens it by as much; a showing lasts from 0.5 to 16 s. The status bar shows the showing time, and after the check the message gives your time in tenths and the next showing. A training game asks no name and is not written to the results file, but stays in the game history; the next training starts where the last one left off.</translation>
    </message>
    <message>
        <source>Игры записываются в историю под последним введённым именем. Игра → Игрок... выбирает другого игрока из тех, что есть в истории, или нового; пустое поле — «Без имени».</source>
        <translation>Games go into the history under the last name typed. Game → Player... chooses another player among those in the history, or a new one; an empty field is “No name”.</translation>
    </message>
    <message>
        <source>Звуковые сигналы</source>
        <translation>Sound cues</translation>
    </message>
    <message>
        <source>у каждого цвета свой короткий звук: низкий гулкий — красный, высокий чистый — лаймовый, мягкий средний — синий, колокольчик — жёлтый, шорох — белый, дрожащий — фиолетовый. Образец звучит своими цветами слева направо, и каждый звук слышен со своего места: от левого уха к правому («Моно» — одинаково в обоих ушах); последние три секунды показа тихо тикают; фишка, переставленная клавишами, звучит своим цветом с нового места; проверка звучит восходящим звуком, если все шесть на месте, и нисходящим, если нет. Без звукового устройства игра идёт молча и один раз говорит об этом в строке состояния.</source>
        <translation>each colour has a short sound of its own: red a low hollow tone, lime a high pure one, blue a soft middle one, yellow a bell, white a breath of noise, purple a warble. The pattern sounds its colours from left to right, each from its own place, from the left ear to the right (“Mono”: alike in both ears); the last three seconds of the showing tick softly; a piece moved by keys sounds its colour from its new place; the check plays a rising sound when all six are in place and a falling one when not. Without a sound device the game plays silently and says so once in the status bar.</translation>
    </message>
    <message>
        <source>Со звуковыми сигналами образец звучит сразу, за полторы секунды, раньше, чем чтец успевает назвать первые цвета: сначала звуки, потом слова чтеца. Шесть звуков успевают прозвучать даже на уровне «Сложный»; слова чтеца повторяют их, пока образец виден. Звук хода приходит раньше, чем чтец называет фишку и место.</source>
        <translation>With the sound cues on, the pattern sounds at once, within a second and a half, before the screen reader has named the first colours: first the sounds, then the screen reader’s words. The six sounds are over even on the “Hard” level; the screen reader’s words repeat them while the pattern is shown. A move’s sound comes before the screen reader names the piece and its place.</translation>
    </message>
</context>
<context>
    <name>velnor::THistorySwitch</name>
    <message>
        <source>Файл истории игр был повреждён; он сохранён как %1, и начата новая история.</source>
        <translation>The game history file was damaged. It has been kept as %1, and a new history has been started.</translation>
    </message>
    <message>
        <source>Историю игр не удалось записать: %1. Игра и Record.txt от этого не пострадали.</source>
        <translation>The game history could not be written: %1. The game and Record.txt are not affected.</translation>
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
    <name>velnor::TKeptChoices</name>
    <message>
        <source>Настройки не удаётся записать в %1, поэтому сделанный выбор не сохранится до следующего запуска.</source>
        <extracomment>%1 is the settings file&apos;s full name.</extracomment>
        <translation>The settings cannot be written to %1, so your choice will not be kept for the next start.</translation>
    </message>
    <message>
        <source>Игра заговорит на выбранном языке при следующем запуске.</source>
        <translation>The game will use the chosen language the next time it starts.</translation>
    </message>
</context>
<context>
    <name>velnor::TLevelNames</name>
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
        <source>%1 %2 с</source>
        <extracomment>A level with its showing time: %1 the level&apos;s name (Легкий, Средний, Сложный), %2 its seconds.</extracomment>
        <translation>%1 %2 s</translation>
    </message>
    <message>
        <source>Тренировка</source>
        <extracomment>Уровень сложности: the showing time adapts to the player, shorter after two perfect games, longer after a miss.</extracomment>
        <translation>Training</translation>
    </message>
</context>
<context>
    <name>velnor::TPauseNote</name>
    <message>
        <source>Пауза. Нажмите P, чтобы продолжить.</source>
        <extracomment>Over the hidden strips while the game is paused.</extracomment>
        <translation>Paused. Press P to go on.</translation>
    </message>
</context>
<context>
    <name>velnor::TPlayerBox</name>
    <message>
        <source>Игрок</source>
        <extracomment>The caption of Игра → Игрок..., where the current player is chosen.</extracomment>
        <translation>Player</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Имя игрока</source>
        <extracomment>The field of Игра → Игрок...: whose games are kept from now on.</extracomment>
        <translation>Player&apos;s name</translation>
    </message>
    <message>
        <source>Без имени</source>
        <extracomment>Shown in the empty field of Игра → Игрок...: games are kept without a player.</extracomment>
        <translation>No name</translation>
    </message>
</context>
<context>
    <name>velnor::TPlayerChoice</name>
    <message>
        <source>Имена игроков не удалось прочитать из истории (%1).</source>
        <extracomment>%1 is why the history could not be read.</extracomment>
        <translation>The players&apos; names could not be read from the history (%1).</translation>
    </message>
</context>
<context>
    <name>velnor::TPlayerTraining</name>
    <message>
        <source>Тренировки игрока не удалось прочитать из истории (%1). Показ начнётся с 8,0 с.</source>
        <extracomment>%1 is why the history could not be read.</extracomment>
        <translation>The player&apos;s training games could not be read from the history (%1). The showing starts at 8.0 s.</translation>
    </message>
</context>
<context>
    <name>velnor::TStatisticsChart</name>
    <message>
        <source>без перемен</source>
        <extracomment>How a chart&apos;s line went, for a screen reader: better, worse or the same.</extracomment>
        <translation>unchanged</translation>
    </message>
    <message>
        <source>лучше</source>
        <translation>better</translation>
    </message>
    <message>
        <source>хуже</source>
        <translation>worse</translation>
    </message>
    <message>
        <source>%1, %2: игр: %3, скользящее среднее с %4 до %5%6, %7</source>
        <extracomment>A chart for a screen reader: %1 its title, %2 the level, %3 the number of games, %4 and %5 the moving average at the first and the last game, %6 the unit (seconds or nothing), %7 better, worse or the same.</extracomment>
        <translation>%1, %2: games: %3, moving average from %4 to %5%6, %7</translation>
    </message>
    <message>
        <source> с</source>
        <translation> s</translation>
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
        <translation>Pieces in place (of 6)</translation>
    </message>
    <message>
        <source>фигур</source>
        <translation>pieces</translation>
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
        <extracomment>%1 is SQLite&apos;s or the system&apos;s own text, in English.</extracomment>
        <translation>The game history could not be read: %1</translation>
    </message>
    <message>
        <source>Сохранить историю игр</source>
        <translation>Save game history</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>История игр не сохранена: %1</source>
        <translation>The game history could not be saved: %1</translation>
    </message>
    <message>
        <source>История игр занята другой программой. Закройте окно и откройте его снова чуть позже.</source>
        <translation>Another program is using the game history. Close this window and open it again a little later.</translation>
    </message>
    <message>
        <source>Файл %1 — не история игр Velnor; игра его не читает и не меняет.</source>
        <extracomment>%1 is the history file&apos;s full name.</extracomment>
        <translation>%1 is not a Velnor game history; the game neither reads nor changes it.</translation>
    </message>
    <message>
        <source>История игр записана более новой версией Velnor; эта версия её не читает.</source>
        <translation>The game history was written by a newer version of Velnor; this version cannot read it.</translation>
    </message>
    <message>
        <source>История игр пока пуста: каждая проверенная игра появится здесь.</source>
        <translation>The game history is empty so far: every game you finish with “Check arrangement” will appear here.</translation>
    </message>
    <message>
        <source>История игр не ведётся. Чтобы каждая проверенная игра появлялась здесь, отметьте «Настройки → Вести историю игр».</source>
        <extracomment>The menu item&apos;s name as the menu has it.</extracomment>
        <translation>No game history is being kept. To see every game you finish with “Check arrangement” here, tick “Settings → Keep game history”.</translation>
    </message>
    <message>
        <source>Файл истории игр открыт только для чтения: новые игры в него не запишутся.</source>
        <translation>The game history file is read-only: new games will not be added to it.</translation>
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
    <message>
        <source>Сохранение в CSV…</source>
        <extracomment>Said while the CSV file is being written.</extracomment>
        <translation>Saving to CSV…</translation>
    </message>
    <message>
        <source>Чтение истории игр…</source>
        <extracomment>Said while the games are being read, until the figures are shown.</extracomment>
        <translation>Reading the game history…</translation>
    </message>
    <message>
        <source>Тренировка: игр %1, 6 из 6: %2, лучшее время: %3.</source>
        <extracomment>The training games shown: how many, how many with all six in place, and the best time of such a game (seconds in tenths) with its date, or &quot;—&quot;.</extracomment>
        <translation>Training: %1 games, 6 of 6: %2, best time: %3.</translation>
    </message>
    <message>
        <source>Порог: %1 с (%2–%3)</source>
        <extracomment>The player&apos;s training threshold: the showing time (seconds in tenths) at which about 71 % of their games are perfect, with the shortest and longest showing it was worked out from.</extracomment>
        <translation>Threshold: %1 s (%2–%3)</translation>
    </message>
    <message>
        <source>Время показа в тренировке</source>
        <extracomment>Chart of the training games: how long the pattern was shown at each of them.</extracomment>
        <translation>Showing time in training</translation>
    </message>
    <message>
        <source>Номер тренировочной игры</source>
        <translation>Training game number</translation>
    </message>
    <message>
        <source>Тренировка, игра %1, %2</source>
        <extracomment>A training chart point&apos;s tip: the game&apos;s number and date, then the showing time; or for a run of games, the first and last game&apos;s numbers and the first one&apos;s date, then their mean showing.</extracomment>
        <translation>Training, game %1, %2</translation>
    </message>
    <message>
        <source>показ %1 с</source>
        <translation>shown %1 s</translation>
    </message>
    <message>
        <source>Тренировка, игры %1–%2, с %3</source>
        <translation>Training, games %1–%2, from %3</translation>
    </message>
    <message>
        <source>показ в среднем %1 с</source>
        <translation>shown %1 s on average</translation>
    </message>
    <message>
        <source>История игр сохранена в %1</source>
        <translation>The game history was saved to %1</translation>
    </message>
    <message>
        <source>Историю игр не удаётся записать: %1. Проверенные игры в неё не попадают.</source>
        <extracomment>%1 is why, as the system or SQLite says it.</extracomment>
        <translation>The game history cannot be written: %1. Games checked are not kept in it.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>What a screen reader says for the first cell of a row of the table by level: the level, then the games.</extracomment>
        <translation>%1, %2</translation>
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
        <translation>Quit</translation>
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
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Как играть</source>
        <translation>How to play</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About Velnor</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Как в системе</source>
        <translation>System default</translation>
    </message>
    <message>
        <source>Метки цвета</source>
        <translation>Colour-blind marks</translation>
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
        <translation>Last five results</translation>
    </message>
    <message>
        <source>Показ образца, с</source>
        <translation>Pattern shown, seconds</translation>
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
        <translation>Pattern timer</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Время, с</source>
        <translation>Time, seconds</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Вести историю игр</source>
        <translation>Keep game history</translation>
    </message>
    <message>
        <source>Окно статистики не открывается: %1</source>
        <translation>The statistics window could not be opened: %1</translation>
    </message>
    <message>
        <source>Показывать ошибки</source>
        <extracomment>Settings menu: after a check, mark each piece as in place or not.</extracomment>
        <translation>Show mistakes</translation>
    </message>
    <message>
        <source>Менять местами</source>
        <extracomment>Settings menu: a piece dropped on another trades places with it.</extracomment>
        <translation>Swap pieces on drop</translation>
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
    <message>
        <source>Показывать образец вдвое дольше</source>
        <extracomment>Settings menu: the pattern shown twice as long, for players who listen to a screen reader.</extracomment>
        <translation>Show the pattern twice as long</translation>
    </message>
    <message>
        <source>Показ образца: %1 с</source>
        <extracomment>The memorise count as a screen reader reads it; %1 is the seconds counted.</extracomment>
        <translation>Pattern shown: %1 s</translation>
    </message>
    <message>
        <source>Итог: %1</source>
        <extracomment>The outcome in the status bar as a screen reader reads it; %1 is the outcome line.</extracomment>
        <translation>Result: %1</translation>
    </message>
    <message>
        <source>Время: %1 с</source>
        <extracomment>The elapsed seconds in the status bar as a screen reader reads them; %1 is the seconds.</extracomment>
        <translation>Time: %1 s</translation>
    </message>
    <message>
        <source>%1 правильных за %2 с. Следующий показ: %3 с</source>
        <extracomment>The message box after a training game&apos;s check: %1 the figures in place, %2 the seconds the arranging took, %3 the next game&apos;s showing in seconds (both with tenths).</extracomment>
        <translation>%1 correct in %2 s. Next showing: %3 s</translation>
    </message>
    <message>
        <source>Тренировка: показ %1 с</source>
        <extracomment>The status bar while a training game is played: %1 its showing in seconds, with tenths.</extracomment>
        <translation>Training: showing %1 s</translation>
    </message>
    <message>
        <source>,</source>
        <extracomment>Between the seconds and the tenths of a time: &quot;6,3 с&quot;.</extracomment>
        <translation>.</translation>
    </message>
    <message>
        <source>Игрок...</source>
        <extracomment>Игра menu: who is playing, chosen from the history&apos;s players or typed anew.</extracomment>
        <translation>Player...</translation>
    </message>
    <message>
        <source>Пауза</source>
        <extracomment>Игра menu: stops both counts and hides the strips until chosen again (P, Pause).</extracomment>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Прервать игру</source>
        <extracomment>Игра menu: ends the game under way without scoring or recording it.</extracomment>
        <translation>Abandon game</translation>
    </message>
    <message>
        <source>Показать ответ</source>
        <extracomment>Игра menu, after a check: puts the pieces in the pattern&apos;s order.</extracomment>
        <translation>Show the answer</translation>
    </message>
    <message>
        <source>Пауза, когда окно неактивно</source>
        <extracomment>Settings menu: a game pauses when another window takes the focus from the game&apos;s.</extracomment>
        <translation>Pause when the window loses focus</translation>
    </message>
    <message>
        <source>Звуковые сигналы</source>
        <extracomment>Settings menu: a sound for each colour of the pattern, each piece moved by keys and the check.</extracomment>
        <translation>Sound cues</translation>
    </message>
    <message>
        <source>Моно</source>
        <extracomment>Settings menu: the sound cues alike in both ears instead of from each figure&apos;s place.</extracomment>
        <translation>Mono</translation>
    </message>
</context>
</TS>
