// The "how to play" window.
#include "windows/dialogs/HelpBox.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace velnor {

namespace {

constexpr int kMargin = 16;
constexpr QSize kButtonSize{75, 25};
// The share of the screen's height the window may take before its text scrolls.
constexpr double kScreenShare = 0.8;

// Tight margins keep the window small enough for a low screen.
QString Paragraph(const QString& text) {
  return QStringLiteral("<p style=\"margin-top:0; margin-bottom:4px\">%1</p>").arg(text.toHtmlEscaped());
}

QString Heading(const QString& text) {
  return QStringLiteral("<p style=\"margin-top:8px; margin-bottom:2px\"><b>%1</b></p>").arg(text.toHtmlEscaped());
}

// A table row: the key, pointer action, option or file, then what it does or where it is.
QString Row(const QString& name, const QString& what) {
  return QStringLiteral("<tr><td style=\"padding-right:8px\"><b>%1</b></td><td>%2</td></tr>").arg(name.toHtmlEscaped(), what.toHtmlEscaped());
}

QString Table(const QString& rows) {
  return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">%1</table>").arg(rows);
}

}  // namespace

THelpBox::THelpBox(const THelpFiles& files, QWidget* parent)
    : TCentredDialog(tr("Как играть"), QSize(kWidth, 0), Qt::WindowCloseButtonHint, parent) {
  setObjectName(QStringLiteral("HelpBox"));

  auto* text = new QLabel;
  text->setObjectName(QStringLiteral("HelpText"));
  text->setTextFormat(Qt::RichText);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text->setText(HelpText(files));

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("HelpScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  // First in the tab order, so that the arrows and Page keys scroll at once; Enter and
  // Escape still reach the window.
  scroll->setFocusPolicy(Qt::StrongFocus);
  scroll->setWidget(text);

  const int textWidth = kWidth - 2 * kMargin;
  const int textHeight = text->heightForWidth(textWidth);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int room = screen ? static_cast<int>(screen->availableGeometry().height() * kScreenShare) : textHeight;
  const int chrome = kMargin + kMargin / 2 + kButtonSize.height() + kMargin;
  int shownHeight = textHeight;
  int scrollWidth = textWidth;
  if (chrome + textHeight > room) {
    // The scroll bar goes in the right margin, so the text keeps its width and its lines.
    shownHeight = std::max(room - chrome, kButtonSize.height() * 4);
    scrollWidth += scroll->verticalScrollBar()->sizeHint().width();
  }
  scroll->setGeometry(kMargin, kMargin, scrollWidth, shownHeight);

  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  const int buttonTop = kMargin + shownHeight + kMargin / 2;
  ok->setGeometry((kWidth - kButtonSize.width()) / 2, buttonTop, kButtonSize.width(), kButtonSize.height());
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &THelpBox::OKButtonClick);

  setFixedSize(kWidth, buttonTop + kButtonSize.height() + kMargin);
}

QString THelpBox::HelpText(const THelpFiles& files) {
  QString html;
  html += Heading(tr("Правила"));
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
  html += Paragraph(tr("Настройки → Уровень сложности: «Легкий» показывает образец 8 секунд, «Средний» — "
                       "6 секунд, «Сложный» — 4 секунды. Новый уровень действует сразу, даже пока образец на экране."));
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
                Row(tr("Язык"),
                    tr("«Как в системе», «Русский» или «English»; новый язык действует со следующего запуска. "
                       "«Как в системе» — английский, если он первый среди языков системы, иначе русский.")));

  html += Heading(tr("Файлы"));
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
  return html;
}

void THelpBox::OKButtonClick() { accept(); }

void THelpBox::keyPressEvent(QKeyEvent* event) {
  // Unlike the other dialogs, a window only read closes with Escape too.
  if (event->matches(QKeySequence::Cancel)) {
    reject();
    return;
  }
  TCentredDialog::keyPressEvent(event);
}

}  // namespace velnor
