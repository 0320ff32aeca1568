/*
 * Make checks the connection, the extension and the pixel layout, then attaches one System V
 * segment both here and in the server and wraps it in a QImage. A frame goes through ImageFor, the
 * writing, Put and Flush, in that order. Each Put is followed by a small request that has a reply;
 * the server handles one client's requests in order, so that reply proves the pixels were read.
 * ImageFor waits on the replies for the parts it overlaps.
 */
#include "platform/qt/x11_shared_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <QGuiApplication>
#include <cstdlib>
#include <vector>

namespace dravik {
namespace {

constexpr int kBytesPerPixel = 4;

// A 24- or 32-bit TrueColor visual stored 32 bits a pixel, red, green and blue in the bytes
// of Format_RGB32 on this little-endian machine.
bool PixelsAreRgb32(xcb_connection_t* connection, xcb_window_t window, std::uint8_t& depth) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
    return false;
  }
  // A null reply means the request failed; depth then becomes 0 and the answer is no. Replies are
  // malloc'd by xcb, so both are freed, even when only one came.
  auto* attributes = xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), nullptr);
  auto* geometry =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
  const bool known = attributes != nullptr && geometry != nullptr;
  const xcb_visualid_t visual = known ? attributes->visual : 0;
  depth = known ? geometry->depth : 0;
  std::free(attributes);
  std::free(geometry);
  if (!known || (depth != 24 && depth != 32)) {
    return false;
  }
  // Depth counts the meaningful bits, not the storage: depth 24 may be packed in 24 bits a pixel,
  // which would not match the image's 4-byte pixels.
  bool storedIn32Bits = false;
  for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem != 0;
       xcb_format_next(&formats)) {
    if (formats.data->depth == depth) {
      storedIn32Bits = formats.data->bits_per_pixel == 32;
    }
  }
  for (auto screens = xcb_setup_roots_iterator(setup); screens.rem != 0;
       xcb_screen_next(&screens)) {
    for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem != 0;
         xcb_depth_next(&depths)) {
      for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem != 0;
           xcb_visualtype_next(&visuals)) {
        const xcb_visualtype_t& v = *visuals.data;
        if (v.visual_id == visual) {
          return storedIn32Bits && v._class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                 v.red_mask == 0xff0000 && v.green_mask == 0x00ff00 && v.blue_mask == 0x0000ff;
        }
      }
    }
  }
  return false;
}

}  // namespace

xcb_connection_t* QtX11Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    return nullptr;
  }
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

struct X11SharedImage::Impl {
  // A put whose reading the server has not yet been seen to finish.
  struct Reading {
    QRect part;
    xcb_get_input_focus_cookie_t done;  // answered once the put before it has been read
  };

  // Each step runs only for what Make got as far as, so this also cleans up after its early
  // returns. Replies nobody will claim are discarded, or xcb would keep them on Qt's connection,
  // which lives on. The flush sends the detach now rather than with some later request.
  ~Impl() {
    for (const Reading& reading : readings) {
      xcb_discard_reply(connection, reading.done.sequence);
    }
    if (attached) {
      xcb_shm_detach(connection, segment);
    }
    if (gc != 0) {
      xcb_free_gc(connection, gc);
    }
    xcb_flush(connection);
    if (memory != nullptr) {
      shmdt(memory);
    }
  }

  // Waits for the answers to the puts that read from `part`; the others are taken as they
  // have come, so that none is left behind.
  void WaitForReadings(QRect part) {
    // With puts of x 0 to 99 and 100 to 199 pending, asking for x 0 to 49 blocks on the first
    // alone. The wait also sends buffered requests, so a put not yet flushed cannot stall it.
    std::erase_if(readings, [&](const Reading& reading) {
      if (reading.part.intersects(part)) {
        std::free(xcb_get_input_focus_reply(connection, reading.done, nullptr));
        return true;
      }
      void* reply = nullptr;
      xcb_generic_error_t* error = nullptr;
      if (xcb_poll_for_reply(connection, reading.done.sequence, &reply, &error) != 0) {
        std::free(reply);
        std::free(error);
        return true;
      }
      return false;
    });
  }

  xcb_connection_t* connection = nullptr;
  xcb_window_t window = 0;
  std::uint8_t depth = 0;
  xcb_gcontext_t gc = 0;
  xcb_shm_seg_t segment = 0;
  bool attached = false;
  uchar* memory = nullptr;
  std::vector<Reading> readings;
};

std::unique_ptr<X11SharedImage> X11SharedImage::Make(const QWindow& window, QSize size) {
  xcb_connection_t* connection = QtX11Connection();
  if (connection == nullptr || size.isEmpty() ||
      !xcb_get_extension_data(connection, &xcb_shm_id)->present) {
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->connection = connection;
  impl->window = static_cast<xcb_window_t>(window.winId());
  if (!PixelsAreRgb32(connection, impl->window, impl->depth)) {
    return nullptr;
  }
  const auto bytes = static_cast<std::size_t>(size.width()) *
                     static_cast<std::size_t>(size.height()) * kBytesPerPixel;
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) {
    return nullptr;
  }
  void* memory = shmat(id, nullptr, 0);
  // shmat reports failure as -1, not null. The segment would outlive the process if it were not
  // removed here.
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return nullptr;
  }
  impl->memory = static_cast<uchar*>(memory);
  impl->segment = xcb_generate_id(connection);
  // Waits for the server's verdict, so that the segment is marked for removal only once the server
  // has attached it or refused. After a refusal, attached stays false and the destructor sends no
  // detach.
  xcb_generic_error_t* error = xcb_request_check(
      connection, xcb_shm_attach_checked(connection, impl->segment, static_cast<std::uint32_t>(id),
                                         /*read_only=*/1));
  // Gone with the last of the two that use it: the server, which has it now, or this program.
  shmctl(id, IPC_RMID, nullptr);
  if (error != nullptr) {
    std::free(error);  // a server on another machine, say
    return nullptr;
  }
  impl->attached = true;
  impl->gc = xcb_generate_id(connection);
  const std::uint32_t noExposures = 0;
  xcb_create_gc(connection, impl->gc, impl->window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  // The image borrows the segment, neither copying nor freeing it; 640 pixels make a row of 2560
  // bytes. It is moved from here on, not copied: a second holder would make the next write detach
  // into private memory the server does not read.
  QImage image(impl->memory, size.width(), size.height(), size.width() * kBytesPerPixel,
               QImage::Format_RGB32);
  return std::unique_ptr<X11SharedImage>(new X11SharedImage(std::move(impl), std::move(image)));
}

X11SharedImage::X11SharedImage(std::unique_ptr<Impl> impl, QImage image)
    : impl_(std::move(impl)), image_(std::move(image)) {}

// Members go in reverse order, so image_ goes before the Impl that unmaps its pixels.
X11SharedImage::~X11SharedImage() = default;

QImage& X11SharedImage::ImageFor(QRect part) {
  impl_->WaitForReadings(part);
  return image_;
}

void X11SharedImage::Put(QRect part) {
  // In an image 640 wide, a part 100 wide from x 600 shrinks to 40.
  part &= image_.rect();
  if (part.isEmpty()) {
    return;
  }
  const auto width = static_cast<std::uint16_t>(image_.width());
  const auto height = static_cast<std::uint16_t>(image_.height());
  const auto x = static_cast<std::int16_t>(part.x());
  const auto y = static_cast<std::int16_t>(part.y());
  xcb_shm_put_image(impl_->connection, impl_->window, impl_->gc, width, height,
                    static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                    static_cast<std::uint16_t>(part.width()),
                    static_cast<std::uint16_t>(part.height()), x, y, impl_->depth,
                    XCB_IMAGE_FORMAT_Z_PIXMAP, /*send_event=*/0, impl_->segment, 0);
  // Answered only once the server has handled the put, and so read its pixels.
  impl_->readings.push_back({part, xcb_get_input_focus(impl_->connection)});
}

void X11SharedImage::Flush() {
  xcb_flush(impl_->connection);
}

}  // namespace dravik
