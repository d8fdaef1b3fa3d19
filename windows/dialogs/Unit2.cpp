// The About window and its banner.
#include "windows/dialogs/Unit2.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "windows/main/BevelPanel.h"
#include "windows/look/FormStyle.h"

namespace velnor {

namespace {

const QString kLabelFamily = QStringLiteral("Comic Sans MS");

QFont LabelFont() {
  QFont font = FormFont(13);
  // Only the real family: a look-alike chosen by the font matcher would change the
  // texts' widths unpredictably, the system font at least matches the rest.
  if (QFontDatabase::families().contains(kLabelFamily)) font.setFamily(kLabelFamily);
  return font;
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFont(LabelFont());
  label->setGeometry(geometry);
  return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : TCentredDialog(tr("About"), QSize(424, 299), Qt::WindowCloseButtonHint, parent) {
  setObjectName(QStringLiteral("AboutBox"));

  auto* panel = new TBevelPanel(TBevelCut::bvLowered, TBevelCut::bvRaised, this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setGeometry(16, 16, 393, 225);

  Image1_ = new QLabel(panel);
  Image1_->setObjectName(QStringLiteral("Image1"));
  Image1_->setAccessibleName(tr("Velnor"));
  Image1_->setGeometry(8, 16, 377, 73);
  Image1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // The About window was written in English; its words are translatable all the same.
  captions_ = {AddLabel(panel, "ProductName", tr("Product Name: \"%1\"").arg(QStringLiteral("Velnor")),
                        QRect(88, 160, 207, 18)),
               AddLabel(panel, "Version", tr("Version: %1 (build %2)").arg(QStringLiteral("1.1"), QStringLiteral("1.3")),
                        QRect(120, 178, 134, 18)),
               AddLabel(panel, "Label1", tr("Author: %1").arg(QStringLiteral("Tarvel")), QRect(120, 198, 128, 18))};
  captions_[0]->setWordWrap(true);
  // A screen reader reads a dialog's loose labels when it opens, but only those of three
  // words or more: the author's line is told as the window's description instead.
  setAccessibleDescription(captions_[2]->text());

  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setGeometry(175, 252, 75, 25);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::OKButtonClick() { accept(); }

void TAboutBox::keyPressEvent(QKeyEvent* event) {
  // A window that only tells closes with Escape too, as the help does.
  if (event->matches(QKeySequence::Cancel)) {
    reject();
    return;
  }
  TCentredDialog::keyPressEvent(event);
}

void TAboutBox::showEvent(QShowEvent* event) {
  if (Image1_->pixmap().isNull()) PrepareFirstShowing();
  TCentredDialog::showEvent(event);
}

void TAboutBox::PrepareFirstShowing() {
  // The large lettering and every narrowed caption load a font of their own: not worth
  // doing at start-up for a window most games never open.
  Image1_->setPixmap(QPixmap::fromImage(Banner()));
  for (QLabel* label : captions_) label->setFont(NarrowedToFit(label->font(), label->text(), label->width()));
}

void TAboutBox::FollowScale(double scale) {
  TCentredDialog::FollowScale(scale);
  Image1_->setPixmap(QPixmap::fromImage(Banner(scale)));
}

QImage TAboutBox::Banner(double scale) {
  QImage banner(qRound(375 * scale), qRound(68 * scale), QImage::Format_RGB888);
  banner.fill(QColor(192, 192, 192));
  QPainter painter(&banner);
  painter.setRenderHint(QPainter::TextAntialiasing);
  if (scale != 1) painter.scale(scale, scale);
  QFont font = FormFont(48);
  font.setBold(true);
  painter.setFont(font);
  const QString name = QStringLiteral("Velnor");
  painter.setPen(QColor(96, 96, 96));
  const QRect area(0, 0, 375, 68);
  painter.drawText(area.translated(4, 4), Qt::AlignCenter, name);
  painter.setPen(QColor(255, 0, 0));
  painter.drawText(area, Qt::AlignCenter, name);
  return banner;
}

}  // namespace velnor
