// The "how to play" window.
#include "windows/HelpBox.h"

#include <QLabel>
#include <QPushButton>

namespace velnor {

namespace {

// Builds the help window from one rich-text label and an OK button, placed by hand without a
// layout. The constructor takes its text from HelpText, measures how high it becomes at the fixed
// width, and sets the button and the window's height from that. HelpText joins translated pieces
// through small helpers that add the markup and escape their arguments, so callers pass plain
// text.
constexpr int kMargin = 16;
constexpr QSize kButtonSize{75, 25};

// Tight margins keep the window small enough for a low screen.
QString Paragraph(const QString& text) {
  // Escaping keeps a file name containing & or < from being read as markup.
  return QStringLiteral("<p style=\"margin-top:0; margin-bottom:4px\">%1</p>").arg(text.toHtmlEscaped());
}

QString Heading(const QString& text) {
  return QStringLiteral("<p style=\"margin-top:8px; margin-bottom:2px\"><b>%1</b></p>").arg(text.toHtmlEscaped());
}

// A table row: the key or pointer action, then what it does.
QString KeyRow(const QString& key, const QString& action) {
  // Both values go in with one arg call, so a %2 inside the key's text would not be taken for a
  // placeholder.
  return QStringLiteral("<tr><td style=\"padding-right:8px\"><b>%1</b></td><td>%2</td></tr>").arg(key.toHtmlEscaped(), action.toHtmlEscaped());
}

}  // namespace

// The height of 0 is provisional: it cannot be known until the text has been measured, and the
// last line of the constructor replaces it.
THelpBox::THelpBox(const QString& resultsFile, const QString& historyFile, QWidget* parent)
    : TCentredDialog(tr("Как играть"), QSize(kWidth, 0), Qt::WindowCloseButtonHint, parent) {
  setObjectName(QStringLiteral("HelpBox"));

  auto* text = new QLabel(this);
  text->setObjectName(QStringLiteral("HelpText"));
  text->setTextFormat(Qt::RichText);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The format, word wrap and text must be set before heightForWidth is called, since the measured
  // height depends on them.
  text->setText(HelpText(resultsFile, historyFile));
  // 540 less a margin of 16 on both sides leaves 508 pixels for the text.
  const int textWidth = kWidth - 2 * kMargin;
  const int textHeight = text->heightForWidth(textWidth);
  text->setGeometry(kMargin, kMargin, textWidth, textHeight);

  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  // With a text 400 high the button starts at 16 + 400 + 8 = 424, and the window becomes 424 + 25
  // + 16 = 465 high.
  const int buttonTop = kMargin + textHeight + kMargin / 2;
  ok->setGeometry((kWidth - kButtonSize.width()) / 2, buttonTop, kButtonSize.width(), kButtonSize.height());
  // Enter presses the default button; Escape does nothing, because TCentredDialog swallows it.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &THelpBox::OKButtonClick);

  setFixedSize(kWidth, buttonTop + kButtonSize.height() + kMargin);
}

QString THelpBox::HelpText(const QString& resultsFile, const QString& historyFile) {
  QString html;
  html += Heading(tr("Запомните, в каком порядке стоят фигуры"));
  html += Paragraph(tr("Нажмите «Сгенерировать»: шесть цветных фигур встанут в случайном порядке, а красное число "
                       "будет отсчитывать секунды. Затем фигуры скроются, и ниже появятся такие же шесть фигур. "
                       "Перетащите их мышью в запомненном порядке слева направо и нажмите «Проверить "
                       "размещение»: игра снова покажет образец и скажет, сколько фигур стоит на своем месте. "
                       "Время расстановки идет в строке состояния."));
  html += Heading(tr("Уровни сложности"));
  // The seconds are written out in the text, so a change to the levels' times has to be repeated
  // here and in the translations.
  html += Paragraph(tr("В меню Настройки → Уровень сложности: Легкий показывает фигуры 8 секунд, Средний — "
                       "6 секунд, Сложный — 4 секунды. Новый уровень действует сразу."));
  html += Heading(tr("Мышь и клавиши"));
  html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
  html += KeyRow(tr("Левая кнопка мыши"), tr("перетащить фигуру"));
  // Key names that stay the same in both languages bypass tr; only their descriptions are
  // translated.
  html += KeyRow(QStringLiteral("Tab"), tr("перейти к фигурам или к кнопке; Enter нажимает кнопку"));
  html += KeyRow(tr("← →"), tr("выбрать соседнюю фигуру, а поднятую — передвинуть на соседнее место"));
  html += KeyRow(tr("Пробел, Enter"), tr("поднять выбранную фигуру или поставить поднятую"));
  html += KeyRow(tr("Esc"), tr("вернуть поднятую фигуру туда, откуда она поднята"));
  html += KeyRow(QStringLiteral("1–6"), tr("поставить выбранную фигуру на место с этим номером"));
  html += KeyRow(QStringLiteral("Ctrl+R"), tr("последние пять результатов"));
  html += KeyRow(QStringLiteral("Ctrl+X"), tr("закрыть игру"));
  html += KeyRow(QStringLiteral("F1"), tr("это окно"));
  html += QStringLiteral("</table>");
  html += Heading(tr("Результаты и язык"));
  html += Paragraph(tr("Если все шесть фигур стоят на своих местах, игра спросит ваше имя и допишет его вместе "
                       "со временем в файл результатов:"));
  // The file name is the caller's text, shown in a paragraph of its own and left out of the
  // translated sentence.
  html += Paragraph(resultsFile);
  //: Followed by the history file's full name on a line of its own; the menu names as the menu has them.
  html += Paragraph(tr("Каждая проверенная игра, удачная или нет, записывается в историю игр (Игра → Статистика), "
                       "в файл:"));
  html += Paragraph(historyFile);
  //: The menu item's name as the Settings menu has it.
  html += Paragraph(tr("Чтобы история не велась, снимите отметку Настройки → Вести историю игр."));
  html += Paragraph(tr("Игра говорит по-английски, если первым среди языков системы указан английский, и "
                       "по-русски в остальных случаях. Выбрать язык можно в меню Настройки → Язык."));
  return html;
}

void THelpBox::OKButtonClick() { accept(); }

}  // namespace velnor
