// The shared font, and captions narrowed to fit.
#include "windows/look/FormStyle.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>

#include "windows/look/FontMemory.h"

namespace velnor {

namespace {

// Fontconfig's functions, taken from the library Qt has already loaded for its fonts.
// Linked to it, the game put the library early among those the dynamic linker searches
// for every symbol of every library at start (about 0.45 million instructions before the
// first paint), for a few calls made on a first start only. Without the library, names
// stay as they are.
struct TFontconfig {
  decltype(&::FcPatternCreate) PatternCreate = nullptr;
  decltype(&::FcPatternAddString) PatternAddString = nullptr;
  decltype(&::FcConfigSubstitute) ConfigSubstitute = nullptr;
  decltype(&::FcDefaultSubstitute) DefaultSubstitute = nullptr;
  decltype(&::FcFontMatch) FontMatch = nullptr;
  decltype(&::FcPatternGetString) PatternGetString = nullptr;
  decltype(&::FcPatternGetLangSet) PatternGetLangSet = nullptr;
  decltype(&::FcLangSetHasLang) LangSetHasLang = nullptr;
  decltype(&::FcPatternDestroy) PatternDestroy = nullptr;
  bool loaded = false;
};

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

const TFontconfig& Fontconfig() {
  static const TFontconfig fontconfig = [] {
    TFontconfig found;
    // Never closed: Qt keeps the library loaded in any case.
    void* library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return found;
    found.loaded = Find(library, "FcPatternCreate", found.PatternCreate) &&
                   Find(library, "FcPatternAddString", found.PatternAddString) &&
                   Find(library, "FcConfigSubstitute", found.ConfigSubstitute) &&
                   Find(library, "FcDefaultSubstitute", found.DefaultSubstitute) &&
                   Find(library, "FcFontMatch", found.FontMatch) &&
                   Find(library, "FcPatternGetString", found.PatternGetString) &&
                   Find(library, "FcPatternGetLangSet", found.PatternGetLangSet) &&
                   Find(library, "FcLangSetHasLang", found.LangSetHasLang) &&
                   Find(library, "FcPatternDestroy", found.PatternDestroy);
    return found;
  }();
  return fontconfig;
}

// The family fontconfig puts first for a name such as "Sans Serif", when that family has
// every letter of the game's two languages; else the name itself. For a name that no font
// has, Qt finds a box and searches fontconfig's whole list of fallback fonts, once for each
// script and again for each size and stretch; a real family is loaded at once, and the
// letters are the same, since that family is the fallback Qt would have come to first.
QString FamilyWithLetters(const QString& name) {
  const TFontconfig& fc = Fontconfig();
  if (!fc.loaded) return name;
  FcPattern* pattern = fc.PatternCreate();
  if (!pattern) return name;
  QString family = name;
  fc.PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.toUtf8().constData()));
  FcResult result = FcResultNoMatch;
  FcPattern* match = nullptr;
  if (fc.ConfigSubstitute(nullptr, pattern, FcMatchPattern)) {
    fc.DefaultSubstitute(pattern);
    match = fc.FontMatch(nullptr, pattern, &result);
  }
  FcChar8* found = nullptr;
  FcLangSet* languages = nullptr;
  if (match && fc.PatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
      fc.PatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch &&
      fc.LangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ru")) == FcLangEqual &&
      fc.LangSetHasLang(languages, reinterpret_cast<const FcChar8*>("en")) == FcLangEqual) {
    family = QString::fromUtf8(reinterpret_cast<const char*>(found));
  }
  if (match) fc.PatternDestroy(match);
  fc.PatternDestroy(pattern);
  return family;
}

// Whether the family is installed: the windows' font in it (the one every window paints
// with, so loaded in any case) is found in that family. Asking the font database for its
// families instead costs about a million instructions before the first paint.
bool IsInstalled(const QString& family) {
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);  // as FormFont has it
  font.setPixelSize(11);
  return QFontInfo(font).family().compare(family, Qt::CaseInsensitive) == 0;
}

// The system's general font with its family made real: as the last run found it, else
// worked out now (and kept for the next run).
const QFont& SystemFont() {
  static const QFont font = [] {
    QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QString key = TFontMemory::FamilyKey(system.family());
    QString family = TFontMemory::Recall(key).value_or(QString());
    if (!family.isEmpty() && !IsInstalled(family)) family.clear();  // damaged, or since removed
    if (family.isEmpty()) {
      family = FamilyWithLetters(system.family());
      TFontMemory::Keep(key, family);
    }
    if (family != system.family()) system.setFamilies({family});
    return system;
  }();
  return font;
}

// Works the remembered family out again, once per run, for the next run: this one keeps
// the family its windows were made with.
void RecheckFamily() {
  static bool done = false;
  if (done) return;
  done = true;
  const QString generic = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  TFontMemory::Keep(TFontMemory::FamilyKey(generic), FamilyWithLetters(generic));
}

}  // namespace

QFont FormFont(int pixelHeight) {
  QFont font = SystemFont();
  font.setStyleHint(QFont::SansSerif);  // as InstallApplicationFont gives the menus
  font.setPixelSize(pixelHeight);
  return font;
}

void InstallApplicationFont() { QGuiApplication::setFont(FormFont()); }

namespace {

constexpr int kNarrowest = 70;  // percent; narrower lettering stops being legible

}  // namespace

QFont NarrowedToFit(QFont font, const QString& text, int room) {
  const int width = QFontMetrics(font).horizontalAdvance(text);
  if (width <= std::max(room, 0)) return font;  // fits, or has no width to narrow
  // Every stretch measured loads a font of its own, so start from the one the widths'
  // proportion gives (rounded down to 5 %) and go narrower only if hinting disagrees.
  for (int stretch = std::max(kNarrowest, 100 * room / width / 5 * 5);; stretch -= 5) {
    font.setStretch(stretch);
    if (stretch <= kNarrowest || QFontMetrics(font).horizontalAdvance(text) <= room) return font;
  }
}

namespace {

// Measures a remembered caption again the first time its button is enabled or disabled,
// that is, once a game is being played, and narrows it afresh if the fonts have changed;
// the family is looked up again then too.
class TCaptionCheck : public QObject {
  Q_OBJECT

 public:
  TCaptionCheck(QPushButton& button, QFont font, int room, QString key)
      : QObject(&button), button_(button), font_(std::move(font)), room_(room), key_(std::move(key)) {
    button.installEventFilter(this);
  }

  const QString& Key() const { return key_; }

  bool eventFilter(QObject*, QEvent* event) override {
    // The game's start sets the buttons before the window is shown: not yet.
    if (event->type() == QEvent::EnabledChange && button_.window()->isVisible()) {
      const QFont fitted = NarrowedToFit(font_, button_.text(), room_);
      if (fitted.stretch() != button_.font().stretch()) button_.setFont(fitted);
      TFontMemory::Keep(key_, QString::number(fitted.stretch()));
      RecheckFamily();
      deleteLater();
      button_.removeEventFilter(this);
    }
    return false;
  }

 private:
  QPushButton& button_;
  QFont font_;
  int room_;
  QString key_;
};

}  // namespace

void FitCaption(QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  const int room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
  const QFont font = button.font();
  const QString key = TFontMemory::CaptionKey(font, button.text(), room);
  // A check made for another size or font would bring that size's caption back.
  bool checked = false;
  for (TCaptionCheck* check : button.findChildren<TCaptionCheck*>(Qt::FindDirectChildrenOnly)) {
    if (check->Key() == key) {
      checked = true;
    } else {
      RecheckFamily();  // as the check would have
      delete check;
    }
  }
  bool remembered = false;
  const int stretch = TFontMemory::Recall(key).value_or(QString()).toInt(&remembered);
  // Only a stretch that fitting could have given: the font's own, or a narrowing.
  if (remembered && (stretch == font.stretch() || (stretch >= kNarrowest && stretch <= 100))) {
    // The same font NarrowedToFit gives, without measuring: a caption that fits keeps its
    // font as it is, a narrowed one differs by its stretch only.
    QFont recalled = font;
    if (stretch != font.stretch()) recalled.setStretch(stretch);
    button.setFont(recalled);
    if (!checked) new TCaptionCheck(button, font, room, key);
    return;
  }
  const QFont fitted = NarrowedToFit(font, button.text(), room);
  // The memory is for the first paint: every size a shown window is dragged through is
  // measured, and no line of the file.
  if (!button.window()->isVisible()) TFontMemory::Keep(key, QString::number(fitted.stretch()));
  button.setFont(fitted);
}

}  // namespace velnor

#include "FormStyle.moc"
