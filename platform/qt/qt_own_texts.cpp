#include "platform/qt/qt_own_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>

namespace dravik {

QtOwnTexts::~QtOwnTexts() {
  if (installed_) {
    QCoreApplication::removeTranslator(&translator_);
  }
}

void QtOwnTexts::Follow(std::string_view language) {
  if (installed_) {
    QCoreApplication::removeTranslator(&translator_);
    installed_ = false;
  }
  if (language.empty() || language == "en") {
    return;
  }
  const QLocale locale(QString::fromUtf8(language.data(), static_cast<qsizetype>(language.size())));
  // The locale of a code Qt does not know is C, whose file would be Qt's English.
  if (locale.language() == QLocale::C) {
    return;
  }
  if (translator_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    installed_ = QCoreApplication::installTranslator(&translator_);
  }
}

}  // namespace dravik
