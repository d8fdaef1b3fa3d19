// The "how to play" window.
#include "windows/dialogs/HelpBox.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <algorithm>
#include <cmath>

#include "windows/dialogs/DialogOwner.h"

namespace velnor {

namespace {

// Builds the help as one HTML document, sizes the window round it and lets the keyboard read it.
// The constructor fills the text view, then LayOut measures the wrapped text and derives the
// heights of the view and the window from it, so the text has to be in place first. Key presses
// come to the focused text; eventFilter takes the heading keys and hands Enter and Escape to the
// window's keyPressEvent. The lengths below are for 100 % and are scaled in LayOut.
constexpr int kMargin = 16;
constexpr QSize kButtonSize{75, 25};
// The share of the screen's height the window may take before its text scrolls.
constexpr double kScreenShare = 0.8;

// Tight margins keep the window small enough for a low screen.
QString Paragraph(const QString& text) {
  // Escaped, so that a '<' or '&' in the text is shown and not read as markup; callers pass plain
  // text.
  return QStringLiteral("<p style=\"margin-top:0; margin-bottom:4px\">%1</p>").arg(text.toHtmlEscaped());
}

// A heading of the document, so that it can be found as one; in the text's own size.
QString Heading(const QString& text) {
  // The h3 tag gives the block heading level 3, which MoveToHeading tests for. Bold text in a
  // plain paragraph would look much the same but be passed over.
  return QStringLiteral("<h3 style=\"margin-top:8px; margin-bottom:2px; font-size:medium\">%1</h3>").arg(text.toHtmlEscaped());
}

// A table row: the key, pointer action, option or file, then what it does or where it is.
QString Row(const QString& name, const QString& what) {
  // Both values go into one arg call, which fills the markers in a single pass. A name holding %2
  // keeps it, where two chained calls would put the second value there too.
  return QStringLiteral("<tr><td style=\"padding-right:8px\"><b>%1</b></td><td>%2</td></tr>").arg(name.toHtmlEscaped(), what.toHtmlEscaped());
}

// The rows are markup already built by Row, so they are not escaped again; plain text has to go
// through Row first.
QString Table(const QString& rows) {
  return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">%1</table>").arg(rows);
}

}  // namespace

// The height is given as 0 because it is not known before the text is wrapped; LayOut at the end
// sets the real one.
THelpBox::THelpBox(const THelpFiles& files, QWidget* parent)
    : TCentredDialog(tr("Как играть"), QSize(kWidth, 0), Qt::WindowCloseButtonHint, parent) {
  setObjectName(QStringLiteral("HelpBox"));

  text_ = new QTextBrowser(this);
  text_->setObjectName(QStringLiteral("HelpText"));
  text_->setAccessibleName(windowTitle());
  text_->setFrameShape(QFrame::NoFrame);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text_->setOpenLinks(false);
  // Read, never edited: the caret is there for the arrows and a screen reader to read
  // by line, word or character; Tab leaves for OK.
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setTabChangesFocus(true);
  // On the window's own ground, as a text of the window rather than a field.
  QPalette palette = text_->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  text_->setPalette(palette);
  // The document's default margin would add to the window's own kMargin and to the height LayOut
  // measures.
  text_->document()->setDocumentMargin(0);
  text_->setHtml(HelpText(files));
  // The text has the focus while it is read, so its keys have to be caught here before it uses
  // them.
  text_->installEventFilter(this);

  ok_ = new QPushButton(tr("OK"), this);
  ok_->setObjectName(QStringLiteral("OKButton"));
  // As the default button it is what QDialog clicks on Enter, also when eventFilter passes the key
  // on from the text.
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &THelpBox::OKButtonClick);

  // LayOut replaces the window's font, so the one for 100 % is kept to scale from. Scaling the
  // current font instead would add up: 12 pixels at 1.5 give 18, and a second time 27.
  writtenFont_ = font();
  // Comes last, since it uses the filled text, the button and writtenFont_.
  LayOut(1);
}

void THelpBox::FollowScale(double scale) { LayOut(scale); }

// Works the window out anew for a scale instead of multiplying the old rectangles: the text may
// wrap differently in the scaled font, and the limit set by the screen does not grow with the
// scale.
void THelpBox::LayOut(double scale) {
  // Rounds to the nearest pixel: at 1.25 the margin of 16 becomes 20 and the button of 75 by 25
  // becomes 94 by 31.
  const auto scaled = [scale](int length) { return qRound(length * scale); };
  // Set before anything is measured: the text view inherits the window's font, and the height
  // below depends on it.
  setFont(ScaledFont(writtenFont_, scale));
  const int width = scaled(kWidth);
  const int margin = scaled(kMargin);
  const QSize button(scaled(kButtonSize.width()), scaled(kButtonSize.height()));
  const int textWidth = width - 2 * margin;
  // The width comes before the height is read, because it decides where the lines break.
  text_->document()->setTextWidth(textWidth);
  // The document's height can be a fraction. Rounded down, the view would be a little too low for
  // its last line.
  const int textHeight = static_cast<int>(std::ceil(text_->document()->size().height()));
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int room = screen ? static_cast<int>(screen->availableGeometry().height() * kScreenShare) : textHeight;
  // What the window needs besides the text: a margin above it, half a margin down to the button,
  // the button and a margin below. At 100 % that is 16 + 8 + 25 + 16 = 65, so on a screen with
  // 1000 pixels available, of which the window may take 800, text higher than 735 scrolls.
  const int chrome = margin + margin / 2 + button.height() + margin;
  int shownHeight = textHeight;
  int scrollWidth = textWidth;
  if (chrome + textHeight > room) {
    // The scroll bar goes in the right margin, so the text keeps its width and its lines.
    shownHeight = std::max(room - chrome, button.height() * 4);
    // The size hint gives the bar's width even when the bar has not been shown yet.
    scrollWidth += text_->verticalScrollBar()->sizeHint().width();
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  } else {
    // Set back explicitly, as an earlier layout at another scale may have left the bar allowed.
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  text_->setGeometry(margin, margin, scrollWidth, shownHeight);
  // Adds up the same parts as chrome, so a text cut to room - chrome gives a window exactly as
  // high as room: 735 + 65 = 800. A new gap has to go into both sums. On a very low screen the
  // text still gets four button heights, and the window may then pass its share.
  const int buttonTop = margin + shownHeight + margin / 2;
  ok_->setGeometry((width - button.width()) / 2, buttonTop, button.width(), button.height());
  setFixedSize(width, buttonTop + button.height() + margin);
}

// Starts from the block next to the caret's own, so pressing again on a heading moves on instead
// of finding the same one. Going back from inside a section finds that section's own heading
// first. Returns false, with the caret left where it was, when there is no further heading that
// way.
bool THelpBox::MoveToHeading(bool forward) {
  QTextCursor cursor = text_->textCursor();
  QTextBlock block = cursor.block();
  for (block = forward ? block.next() : block.previous(); block.isValid();
       block = forward ? block.next() : block.previous()) {
    // Ordinary paragraphs and table cells have level 0.
    if (block.blockFormat().headingLevel() > 0) break;
  }
  if (!block.isValid()) return false;
  // Moves the anchor together with the caret, so a selection made before is dropped.
  cursor.setPosition(block.position());
  // textCursor gave a copy; the view's caret moves only when the copy is handed back.
  text_->setTextCursor(cursor);
  text_->ensureCursorVisible();
  return true;
}

// Sees the text's key presses before the text does. With the focus on OK the keys take the usual
// way to the window, and the heading keys do nothing.
bool THelpBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Arrows can carry the keypad flag, which would make the exact comparison with Alt fail. Shift
    // or Ctrl held as well still does.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    // Alt+Down and Alt+Up go from heading to heading. A screen reader reads the line the
    // caret comes to after Up or Down whatever the Alt key, so it reads the heading.
    if ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && modifiers == Qt::AltModifier) {
      MoveToHeading(key->key() == Qt::Key_Down);
      // Taken even when there was no further heading, so the text does not act on the key at
      // either end.
      return true;
    }
    // The text keeps no use of its own for Enter and Escape: they reach the window.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
      // Called directly: Escape then closes the window in keyPressEvent, and Enter goes on through
      // the base to QDialog, which clicks OK.
      keyPressEvent(key);
      // Reported as handled, or the text would get the same key after the window had acted on it.
      return true;
    }
  }
  return TCentredDialog::eventFilter(watched, event);
}

// The window is kept between showings, and the caret would otherwise stay where the last reading
// ended. The base then fits the scale and places the window.
void THelpBox::showEvent(QShowEvent* event) {
  // Each showing reads from the top.
  text_->moveCursor(QTextCursor::Start);
  // The text takes the focus rather than OK, so the arrows read at once; Enter still presses OK by
  // way of eventFilter.
  text_->setFocus(Qt::OtherFocusReason);
  TCentredDialog::showEvent(event);
}

// Puts the sections together in reading order. It runs once, from the constructor, so the language
// and the file names are those of that moment.
QString THelpBox::HelpText(const THelpFiles& files) {
  QString html;
  html += Heading(tr("Правила"));
  // The Russian text is also the key by which tr finds a translation. After a change of even one
  // letter the paragraph appears in Russian in every language until the translation is given the
  // same source text.
  html += Paragraph(tr("Нажмите «Сгенерировать»: шесть цветных фигур встанут в случайном порядке, а красное число "
                       "и полоса над ними будут отсчитывать секунды. Запомните порядок фигур. Потом они скроются, "
                       "и ниже появятся шесть фишек — такие же фигуры. Расставьте фишки слева направо в том же "
                       "порядке, каждую под местом её фигуры, и нажмите «Проверить размещение»: образец покажется "
                       "снова, и игра скажет, сколько фишек стоит на своём месте. Пока вы расставляете фишки, "
                       "строка состояния отсчитывает секунды."));

  html += Heading(tr("Когда фишка на месте"));
  html += Paragraph(tr("Фишка на месте, если она отстоит от места своей фигуры не больше чем на 23 пикселя влево "
                       "или вправо: это чуть меньше половины расстояния между соседними местами. Выше или ниже "
                       "она стоит, не важно. Фишка, оставленная посередине между двумя местами, не засчитывается "
                       "ни на одном из них."));

  html += Heading(tr("Уровни сложности"));
  // The seconds are written out by hand, not taken from the game. A change of the levels' times
  // has to be made here and in the row on the doubled showing, where 8, 6 and 4 become 16, 12 and
  // 8.
  html += Paragraph(tr("Настройки → Уровень сложности: «Легкий» показывает образец 8 секунд, «Средний» — "
                       "6 секунд, «Сложный» — 4 секунды. Новый уровень действует сразу, даже пока образец на экране."));
  // The times in the example form a row in which each is about 0.79 of the one before, so three
  // steps halve the showing: 8.0 to 4.0.
  html += Paragraph(tr("«Тренировка» подстраивает показ под игрока: первая тренировка показывает образец 8,0 с, "
                       "две безошибочные игры подряд сокращают следующий показ (8,0 → 6,3 → 5,0 → 4,0 с …), любая "
                       "другая удлиняет его на столько же; показ бывает от 0,5 до 16 с. Строка состояния показывает "
                       "время показа, а после проверки сообщение называет ваше время с десятыми и следующий показ. "
                       "Тренировка не спрашивает имя и не пишется в файл результатов, но остаётся в истории "
                       "игр; следующая тренировка начнётся там, где закончилась прошлая."));

  html += Heading(tr("Результаты"));
  html += Paragraph(tr("Если все шесть фишек на местах, игра спросит ваше имя и допишет его вместе со временем "
                       "в файл результатов. Игра → Результаты показывает пять последних записей."));
  html += Paragraph(tr("Игры записываются в историю под последним введённым именем. Игра → Игрок... выбирает "
                       "другого игрока из тех, что есть в истории, или нового; пустое поле — «Без имени»."));

  html += Heading(tr("Пауза, прерванная игра и ответ"));
  html += Paragraph(tr("Игра → Пауза (клавиша P или Pause) останавливает игру, пока показывается образец или "
                       "расставляются фишки: обе полосы скрываются, счёт показа и время стоят, и окно пишет, что "
                       "игра на паузе. Та же клавиша или тот же пункт продолжает игру. Образец, показ которого "
                       "прервала пауза, показывается снова с начала; время расстановки идёт дальше с того места, "
                       "где остановилось, и секунды паузы нигде не считаются. Игра → Прервать игру во время игры "
                       "возвращает окно к началу: образец в исходном порядке, фишек нет, «Сгенерировать» снова "
                       "доступна, и ничего не записывается. После проверки Игра → Показать ответ переставляет "
                       "фишки в порядок образца, чтобы сравнить обе полосы; счёт, история и файл результатов "
                       "от этого не меняются."));

  html += Heading(tr("Мышь и клавиши"));
  // Key names that are the same in every language stay outside tr; those with words or arrows go
  // through it.
  html += Table(Row(tr("Левая кнопка мыши"), tr("перетащить фишку")) +
                Row(QStringLiteral("Tab"), tr("перейти к фишкам или к кнопке; Пробел или Enter нажимает кнопку")) +
                Row(tr("← →"), tr("выбрать соседнюю фишку, а поднятую — перенести на соседнее место")) +
                Row(tr("Пробел, Enter"), tr("поднять выбранную фишку или поставить поднятую")) +
                Row(tr("Esc"), tr("вернуть поднятую фишку туда, откуда её подняли")) +
                Row(QStringLiteral("1–6"), tr("поставить выбранную фишку на место с этим номером")) +
                Row(QStringLiteral("Ctrl+N, F2"), tr("«Сгенерировать»")) +
                Row(QStringLiteral("P, Pause"), tr("Игра → Пауза: остановить игру или продолжить её")) +
                Row(QStringLiteral("Ctrl+R"), tr("Игра → Результаты")) +
                Row(QStringLiteral("Ctrl+X, Ctrl+Q"), tr("Игра → Закрыть")) +
                Row(QStringLiteral("F1"), tr("это окно")) +
                Row(QStringLiteral("F10"), tr("открыть меню; Alt и подчёркнутая буква выбирает меню и его пункт")));
  html += Paragraph(tr("Фишка, выбранная клавишами, обведена пунктиром; поднятая приподнята и обведена толстой "
                       "рамкой. После проверки в фокусе кнопка «Сгенерировать», и Enter начинает следующую игру."));

  html += Heading(tr("Настройки"));
  html += Paragraph(tr("Флажки этого меню и язык сохраняются до следующего запуска. Сначала отмечен только "
                       "«Вести историю игр», а язык — «Как в системе». Уровень сложности при каждом запуске "
                       "снова «Легкий»."));
  html += Table(Row(tr("Вести историю игр"),
                    tr("записывать каждую проверенную игру, удачную или нет: уровень, сколько фишек на месте, "
                       "время. Игра → Статистика показывает историю на графиках и лучшее время на каждом уровне "
                       "и сохраняет её в CSV. Чтобы история не велась, снимите флажок Настройки → Вести историю "
                       "игр.")) +
                Row(tr("Менять местами"),
                    tr("фишка, брошенная на другую, занимает её место, а та переходит туда, откуда взяли первую.")) +
                Row(tr("Показывать ошибки"),
                    tr("после проверки на каждой фишке галочка, если она на месте, или крестик, если нет, а рядом "
                       "с крестиком номер места (1–6 слева направо), где фишка должна стоять.")) +
                Row(tr("Показывать образец вдвое дольше"),
                    tr("образец виден 16, 12 или 8 секунд вместо 8, 6 или 4, чтобы его успели прочитать вслух; "
                       "такие игры отмечены в истории, а файл результатов пишется как обычно.")) +
                Row(tr("Пауза, когда окно неактивно"),
                    tr("игра встаёт на паузу, как только окно игры теряет фокус, например когда открывается "
                       "справка или другое окно; продолжает её клавиша P.")) +
                Row(tr("Масштаб"),
                    tr("размер игры: 100 %, 125, 150 или 200 %; «По размеру окна» — поле растёт вместе с окном; "
                       "«По шрифту системы» — текст игры размером со шрифт рабочего стола.")) +
                Row(tr("Метки цвета"),
                    tr("на обеих фигурах каждой пары одинаковые точки, как на игральной кости, чтобы пары "
                       "различались не только цветом.")) +
                Row(tr("Звуковые сигналы"),
                    tr("у каждого цвета свой короткий звук: низкий гулкий — красный, высокий чистый — лаймовый, "
                       "мягкий средний — синий, колокольчик — жёлтый, шорох — белый, дрожащий — фиолетовый. "
                       "Образец звучит своими цветами слева направо, и каждый звук слышен со своего места: "
                       "от левого уха к правому («Моно» — одинаково в обоих ушах); последние три секунды показа тихо тикают; фишка, "
                       "переставленная клавишами, звучит своим цветом с нового места; проверка звучит "
                       "восходящим звуком, если все шесть на месте, и нисходящим, если нет. Без звукового "
                       "устройства игра идёт молча и один раз говорит об этом в строке состояния.")) +
                Row(tr("Язык"),
                    tr("«Как в системе», «Русский» или «English»; новый язык действует со следующего запуска. "
                       "«Как в системе» — английский, если он первый среди языков системы, иначе русский.")));

  html += Heading(tr("Файлы"));
  // The only part of the text that comes from outside. Row escapes the names, so a folder with an
  // '&' in it is shown as it is.
  html += Table(Row(tr("Результаты:"), files.results) + Row(tr("История игр:"), files.history) +
                Row(tr("Настройки:"), files.settings));
  html += Paragraph(tr("Файл результатов лежит в папке, из которой запущена игра."));

  html += Heading(tr("С экранным чтецом"));
  html += Paragraph(tr("Всю игру можно пройти с клавиатуры вместе с экранным чтецом, например Orca; запустите "
                       "чтец до игры, иначе игра его не увидит. Образец («Образец») и фишки («Фишки») — списки "
                       "фигур в том порядке, в каком они стоят на экране. После «Сгенерировать» фокус переходит "
                       "к образцу, и чтец сразу читает его цвета по порядку. Когда появляются фишки, фокус "
                       "переходит к ним, на выбранную фишку; чтец называет её цвет, форму и место, а после "
                       "каждого хода клавишами — что с ней стало. Счёт показа, итог и время названы «Показ образца, "
                       "с», «Итог», «Время, с», и чтец читает их вместе со значением, например «Время: 12 с». С флажком «Показывать ошибки» после проверки чтец "
                       "говорит о каждой фишке «на месте» или «не на месте, его место 3». На паузе фокус "
                       "переходит к надписи о паузе, и чтец её читает; после паузы он снова читает образец или "
                       "фишки. Игра → Показать ответ переводит фокус к фишкам, и чтец называет их новый порядок."));
  // The second and a half rests on the six cues following each other every kCueStepMs; a longer
  // step would make this paragraph untrue, and with it the promise that they fit into the shortest
  // level.
  html += Paragraph(tr("Со звуковыми сигналами образец звучит сразу, за полторы секунды, раньше, чем чтец "
                       "успевает назвать первые цвета: сначала звуки, потом слова чтеца. Шесть звуков "
                       "успевают прозвучать даже на уровне «Сложный»; слова чтеца повторяют их, пока образец "
                       "виден. Звук хода приходит раньше, чем чтец называет фишку и место."));
  // Describes the keys eventFilter handles and the caret that the text's interaction flags allow,
  // and has to change with them.
  html += Paragraph(tr("В этом окне стрелки ведут по тексту, и чтец читает строку, слово или букву; Alt+↓ и Alt+↑ "
                       "переходят к следующему и предыдущему заголовку."));
  return html;
}

// Closing only hides the window, so the finished text is there for the next showing.
void THelpBox::OKButtonClick() { accept(); }

void THelpBox::keyPressEvent(QKeyEvent* event) {
  // Unlike the other dialogs, a window only read closes with Escape too.
  if (event->matches(QKeySequence::Cancel)) {
    // Handled before the base is asked, since the base accepts Escape and leaves the window open.
    reject();
    return;
  }
  // Enter takes this way to the default button.
  TCentredDialog::keyPressEvent(event);
}

}  // namespace velnor
