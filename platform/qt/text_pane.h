#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace dravik {

// A pane of one line of plain text, centred: a QLabel to the rest of the program and to a
// screen reader. The score pane gets a new number on every tick, and laying the line out
// anew each time is most of what drawing it costs; so a text of some words and then a
// number is drawn from the glyphs of the first text of its kind, the digits swapped. That is
// done only once the kind's first text has drawn exactly as the label draws it, and only in
// a font whose digits are all equally wide; other texts are drawn by the label itself.
class TextPane : public QLabel {
 public:
  explicit TextPane(const QString& text, QWidget* parent = nullptr);

  // The same text is neither laid out nor drawn again; true when the text changed.
  bool SetText(const QString& text);
  // Whether the text shown now is drawn from the glyphs of its kind.
  bool drawnFromGlyphs() const { return ShownGlyphs() != nullptr; }
  // Draws the pane as its paint event and its filled background would, into the pixels of
  // `target` inside `part`, with the pane's top left at `at`, where it fills its background
  // and is drawn from glyphs; false, having drawn nothing, where not.
  bool DrawInto(QImage& target, QPoint at, QRect part);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // A text's kind: what comes before its number, and the number's length.
  using Kind = std::pair<QString, qsizetype>;
  struct Glyphs {
    QPointF origin;         // where the label's own drawing puts the line
    QGlyphRun run;          // of the first text of the kind
    QList<quint32> digits;  // the font's glyphs for 0 to 9
  };

  // What the drawing depends on besides the text.
  struct Looks {
    QSize size;
    QFont font;
    qreal ratio = 0;
    bool operator==(const Looks&) const = default;
  };

  static std::optional<Kind> KindOf(const QString& text);
  std::optional<Glyphs> LayOut(const QString& text) const;
  void CheckKindOf(const QString& text);
  bool DrawsAsTheLabel(const Glyphs& glyphs);
  Looks LooksNow() const;
  const Glyphs* ShownGlyphs() const;
  void DrawGlyphs(QPainter& painter, const Glyphs& glyphs) const;

  std::map<Kind, std::optional<Glyphs>> kinds_;  // none: drawn as the label draws
  Looks laidOutFor_;
  // The glyphs of the text last given to SetText, if it is drawn from glyphs.
  const Glyphs* shown_ = nullptr;
  QString shownText_;
  const Glyphs* trial_ = nullptr;  // drawn from while a kind is checked
  // What DrawInto draws the pane into first, with a painter kept open on it from one text to
  // the next (ended before the image goes).
  QImage drawn_;
  std::unique_ptr<QPainter> drawing_;
};

}  // namespace dravik
