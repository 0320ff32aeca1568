#pragma once

#include <QImage>
#include <QRect>
#include <QWindow>
#include <memory>

struct xcb_connection_t;

namespace dravik {

// Qt's own connection to the X server; none where Qt does not run on X (the offscreen
// platform may answer for X11 without a connection).
xcb_connection_t* QtX11Connection();

// An image whose pixels the X server reads straight from shared memory (MIT-SHM), put into
// one window without Qt's backing store: no copy into a second buffer, and no round trip
// before each frame. The server's reading is followed request by request: a part of the image
// that a put has not yet been read from is written again only once it has, which after a
// tick's 50 ms it always has.
class X11SharedImage {
 public:
  // None where the program does not run on a local X server with shared memory, or where
  // the window's pixels are not the image's 32-bit RGB.
  static std::unique_ptr<X11SharedImage> Make(const QWindow& window, QSize size);
  ~X11SharedImage();
  X11SharedImage(const X11SharedImage&) = delete;
  X11SharedImage& operator=(const X11SharedImage&) = delete;

  QSize size() const { return image_.size(); }
  // The image, to write the pixels inside `part` into: waits, if it must, until the server
  // has read every earlier put of that part.
  QImage& ImageFor(QRect part);
  // The image's pixels inside `part` into the window, at the same place; sent with the
  // next Flush.
  void Put(QRect part);
  void Flush();

 private:
  struct Impl;
  X11SharedImage(std::unique_ptr<Impl> impl, QImage image);

  std::unique_ptr<Impl> impl_;
  QImage image_;
};

}  // namespace dravik
