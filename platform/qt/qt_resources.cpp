#include "platform/qt/qt_resources.h"

#include <QFile>
#include <algorithm>
#include <cstring>

#include "platform/qt/key_picture.h"

// The pictures live in a static library, whose resource registration the linker would drop
// unless something refers to it.
static void RegisterPictures() {
  static bool registered = false;
  if (!registered) {
    Q_INIT_RESOURCE(dravik);
    registered = true;
  }
}

namespace dravik {
namespace {

// Resource names are letters and digits; anything else cannot name a picture.
std::optional<QString> PicturePath(std::string_view name) {
  if (name.empty() || !std::ranges::all_of(name, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
      })) {
    return std::nullopt;
  }
  return QStringLiteral(":/pictures/%1.png").arg(QString::fromLatin1(name).toUpper());
}

}  // namespace

QtResources::QtResources() {
  RegisterPictures();
}

std::optional<Bitmap> QtResources::LoadBitmap(std::string_view name) {
  if (shown_ != nullptr && !shown_->IsEnglish() &&
      QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))
              .compare(QStringLiteral("KEY"), Qt::CaseInsensitive) == 0) {
    return ToBitmap(KeyPictureWithLabels(*shown_));
  }
  const QImage image = LoadPicture(name);
  if (image.isNull()) {
    return std::nullopt;
  }
  return ToBitmap(image);
}

QImage LoadPicture(std::string_view name) {
  RegisterPictures();
  const auto path = PicturePath(name);
  if (!path || !QFile::exists(*path)) {
    return {};
  }
  return QImage(*path);
}

}  // namespace dravik
