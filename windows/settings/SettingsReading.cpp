// The kept options' values read at one moment, each taken as its row's type allows.
#include "windows/settings/SettingsReading.h"

#include <QLatin1String>
#include <QSettings>

namespace velnor {

namespace {

// QVariant takes any text but "", "0" and "false" for true; only what QSettings itself
// writes for a bool counts here.
bool BoolOr(const QVariant& value, bool fallback) {
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  const QString text = value.toString().trimmed().toLower();
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return fallback;
}

}  // namespace

TSettingsReading::TSettingsReading(const QSettings* settings) {
  if (!settings) return;
  for (const TOption& option : kOptions) values_[static_cast<std::size_t>(option.id)] = settings->value(QLatin1String(option.key));
}

bool TSettingsReading::On(TOptionId id) const {
  const TOption& option = Option(id);
  Q_ASSERT(option.type == TOptionType::Bool);
  return BoolOr(values_[static_cast<std::size_t>(id)], option.on);
}

QString TSettingsReading::Choice(TOptionId id) const {
  const TOption& option = Option(id);
  Q_ASSERT(option.type == TOptionType::Choice);
  const QString value = values_[static_cast<std::size_t>(id)].toString();
  for (const TChoiceItem& item : option.items) {
    if (value == QLatin1String(item.value)) return value;
  }
  return QLatin1String(option.choice);
}

QString TSettingsReading::Text(TOptionId id) const {
  Q_ASSERT(Option(id).type == TOptionType::Text);
  const QVariant& text = values_[static_cast<std::size_t>(id)];
  return text.typeId() == QMetaType::QString ? text.toString() : QString();
}

}  // namespace velnor
