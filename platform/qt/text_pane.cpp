#include "platform/qt/text_pane.h"

#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cstring>

namespace dravik {
namespace {

constexpr int kDigitCount = 10;

bool IsDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

}  // namespace

TextPane::TextPane(const QString& text, QWidget* parent) : QLabel(text, parent) {}

bool TextPane::SetText(const QString& text) {
  if (text == this->text()) {
    return false;  // neither laid out nor drawn again
  }
  setText(text);
  shown_ = nullptr;
  shownText_ = text;
  CheckKindOf(text);
  return true;
}

// Word of a number at the end: the words themselves and the number's length.
std::optional<TextPane::Kind> TextPane::KindOf(const QString& text) {
  qsizetype digits = 0;
  while (digits < text.size() && IsDigit(text[text.size() - 1 - digits])) {
    ++digits;
  }
  if (digits == 0) {
    return std::nullopt;
  }
  return Kind{text.first(text.size() - digits), digits};
}

// The line as the label's own drawing lays it out: one line, centred both ways in the
// contents, its top on a whole pixel.
std::optional<TextPane::Glyphs> TextPane::LayOut(const QString& text) const {
  const QFont font(this->font(), this);
  QTextLayout layout(text, font);
  layout.setCacheEnabled(true);
  QTextOption option = layout.textOption();
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, 0));
  const bool oneLine = !layout.createLine().isValid();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (!oneLine || runs.size() != 1 || runs.front().glyphIndexes().size() != text.size()) {
    return std::nullopt;
  }
  Glyphs glyphs;
  glyphs.run = runs.front();
  const QRawFont raw = glyphs.run.rawFont();
  glyphs.digits = raw.glyphIndexesForString(QStringLiteral("0123456789"));
  if (glyphs.digits.size() != kDigitCount) {
    return std::nullopt;
  }
  // The digits are swapped in place: they must all be as wide.
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs.digits);
  if (std::ranges::any_of(advances, [&](QPointF a) { return a != advances.front(); })) {
    return std::nullopt;
  }
  const QRectF r = contentsRect();
  const qreal height = line.ascent() + line.descent();
  glyphs.origin = QPointF(r.x() + (r.width() - line.horizontalAdvance()) / 2,
                          r.y() + (r.height() - height) / 2);
  return glyphs;
}

// A kind is taken up once its first text draws, pixel for pixel, as the label draws it.
void TextPane::CheckKindOf(const QString& text) {
  if (laidOutFor_ != LooksNow()) {
    kinds_.clear();
    laidOutFor_ = LooksNow();
  }
  const std::optional<Kind> kind = KindOf(text);
  if (!kind) {
    return;
  }
  auto found = kinds_.find(*kind);
  if (found == kinds_.end()) {
    std::optional<Glyphs> glyphs = LayOut(text);
    if (glyphs && !DrawsAsTheLabel(*glyphs)) {
      glyphs.reset();
    }
    found = kinds_.emplace(*kind, std::move(glyphs)).first;
  }
  shown_ = found->second ? &*found->second : nullptr;
}

bool TextPane::DrawsAsTheLabel(const Glyphs& glyphs) {
  const qreal ratio = devicePixelRatioF();
  QImage label((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
  label.setDevicePixelRatio(ratio);
  QImage fromGlyphs = label;
  fromGlyphs.detach();
  render(&label);
  trial_ = &glyphs;
  render(&fromGlyphs);
  trial_ = nullptr;
  return label == fromGlyphs;
}

TextPane::Looks TextPane::LooksNow() const {
  return {size(), font(), devicePixelRatioF()};
}

const TextPane::Glyphs* TextPane::ShownGlyphs() const {
  if (trial_ != nullptr) {
    return trial_;
  }
  // The label's own setText, a new size or font: the label draws until the next SetText.
  if (text() != shownText_ || !isEnabled() || laidOutFor_ != LooksNow()) {
    return nullptr;
  }
  return shown_;
}

void TextPane::paintEvent(QPaintEvent* event) {
  const Glyphs* glyphs = ShownGlyphs();
  if (glyphs == nullptr) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  DrawGlyphs(painter, *glyphs);
}

// The widget's palette is that of its state: active, inactive or disabled.
void TextPane::DrawGlyphs(QPainter& painter, const Glyphs& glyphs) const {
  painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
  QGlyphRun run = glyphs.run;
  QList<quint32> indexes = run.glyphIndexes();
  const QString& shown = text();
  for (qsizetype i = shown.size() - 1; i >= 0 && IsDigit(shown[i]); --i) {
    indexes[i] = glyphs.digits[shown[i].unicode() - u'0'];
  }
  run.setGlyphIndexes(indexes);
  painter.drawGlyphRun(glyphs.origin, run);
}

bool TextPane::DrawInto(QImage& target, QPoint at, QRect part) {
  const Glyphs* glyphs = ShownGlyphs();
  if (glyphs == nullptr || !autoFillBackground() || devicePixelRatioF() != 1) {
    return false;
  }
  if (drawn_.size() != size()) {
    drawing_.reset();
    drawn_ = QImage(size(), QImage::Format_RGB32);
    drawing_ = std::make_unique<QPainter>(&drawn_);
  }
  drawing_->fillRect(rect(), palette().brush(backgroundRole()));
  DrawGlyphs(*drawing_, *glyphs);
  const QRect from = part.translated(-at) & drawn_.rect();
  const auto bytes = static_cast<std::size_t>(from.width()) * sizeof(QRgb);
  for (int y = from.top(); y <= from.bottom(); ++y) {
    auto* to = reinterpret_cast<QRgb*>(target.scanLine(at.y() + y)) + at.x() + from.left();
    const auto* row = reinterpret_cast<const QRgb*>(drawn_.constScanLine(y)) + from.left();
    std::memcpy(to, row, bytes);
  }
  return true;
}

}  // namespace dravik
