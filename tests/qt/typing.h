#pragma once

#include <QKeyEvent>
#include <QString>
#include <QTest>

namespace dravik::testing {

// Types the text key by key into the widget, any character at all: QTest's own keyClicks
// knows only the characters of a US keyboard.
inline void TypeText(QWidget* widget, const QString& text) {
  for (char32_t character : text.toUcs4()) {
    const QString one = QString::fromUcs4(&character, 1);
    const int key =
        character < 0x80 ? QTest::asciiToKey(static_cast<char>(character)) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(key), one, Qt::NoModifier);
  }
}

}  // namespace dravik::testing
