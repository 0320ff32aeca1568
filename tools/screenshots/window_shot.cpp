#include "window_shot.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>

namespace dravik {
namespace {

constexpr int kStripHeight = 24;
constexpr int kBorder = 1;

// The title strip and a one-pixel border around the window's own picture.
QImage Framed(const QImage& content, const QString& title, QPoint& contentOrigin) {
  const QPalette palette = QApplication::palette();
  QImage framed(content.width() + 2 * kBorder, content.height() + kStripHeight + kBorder,
                QImage::Format_RGB32);
  framed.fill(palette.color(QPalette::Dark));
  QPainter painter(&framed);
  const QRect strip(kBorder, kBorder, content.width(), kStripHeight - kBorder);
  painter.fillRect(strip, palette.color(QPalette::Highlight));
  painter.setPen(palette.color(QPalette::HighlightedText));
  QFont font = QApplication::font();
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(strip.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
  contentOrigin = QPoint(kBorder, kStripHeight);
  painter.drawImage(contentOrigin, content);
  return framed;
}

}  // namespace

QImage ShotOf(QWidget& window) {
  return ShotWithPopups(window, {});
}

QImage ShotWithPopups(QWidget& window, const std::vector<QWidget*>& popups) {
  // What the screen shows, not a fresh paint: a paint request would put the back buffer over
  // an explosion frame, which is drawn straight onto the window.
  QImage content =
      window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  QPoint origin;
  QImage framed = Framed(content, window.windowTitle(), origin);
  // A pop-up may reach past the window's bottom edge; the picture grows to hold it.
  int bottom = framed.height();
  for (QWidget* popup : popups) {
    const QPoint at = origin + popup->mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0));
    bottom = std::max(bottom, at.y() + popup->height());
  }
  if (bottom > framed.height()) {
    QImage taller(framed.width(), bottom, QImage::Format_RGB32);
    taller.fill(Qt::transparent);
    QPainter(&taller).drawImage(0, 0, framed);
    framed = taller;
  }
  QPainter painter(&framed);
  for (QWidget* popup : popups) {
    const QPoint at = origin + popup->mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0));
    painter.drawImage(at, popup->screen()->grabWindow(popup->winId()).toImage());
  }
  return framed;
}

}  // namespace dravik
