#include "platform/qt/text_pane.h"

#include <gtest/gtest.h>

#include <QImage>

namespace dravik {
namespace {

// The panes as the main window sets them up, at the score pane's size and at twice it.
void SetUpLikeAPane(QLabel& label, QSize size) {
  label.setTextFormat(Qt::PlainText);
  label.setAlignment(Qt::AlignCenter);
  label.setAutoFillBackground(true);
  label.setBackgroundRole(QPalette::Window);
  label.resize(size);
}

// Every text is drawn pixel for pixel as a plain label draws it: the score as it counts up
// (each new length of number a new kind of text), large scores, and texts without a number.
TEST(TextPane, DrawsEveryTextAsALabelDoes) {
  for (const QSize size : {QSize(308, 22), QSize(616, 44)}) {
    SCOPED_TRACE(size.width());
    TextPane pane(QStringLiteral("Score: 0"));
    QLabel label(QStringLiteral("Score: 0"));
    SetUpLikeAPane(pane, size);
    SetUpLikeAPane(label, size);
    QStringList texts;
    for (int score = 0; score <= 1200; ++score) {
      texts << QStringLiteral("Score: %1").arg(score);
    }
    texts << QStringLiteral("Score: 99999") << QStringLiteral("Score: 123456789")
          << QStringLiteral("Game Over") << QStringLiteral("Score: 1201") << QString()
          << QStringLiteral("7");
    for (const QString& text : texts) {
      pane.SetText(text);
      label.setText(text);
      ASSERT_EQ(pane.text(), text);
      ASSERT_EQ(pane.grab().toImage(), label.grab().toImage()) << text.toStdString();
      // The text it was made with is drawn as the label draws it: its size came later.
      if (text.startsWith(QStringLiteral("Score: ")) && text != QStringLiteral("Score: 0")) {
        EXPECT_TRUE(pane.drawnFromGlyphs()) << text.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace dravik
