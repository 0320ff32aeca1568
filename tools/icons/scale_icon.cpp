// Scales a pixel-art picture by a whole factor without blurring it: every source pixel
// becomes a square block, so the program's icon stays crisp at every size a desktop asks for.
#include <QImage>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SOURCE.png FACTOR TARGET.png\n", argv[0]);
    return 2;
  }
  const QImage source(QString::fromLocal8Bit(argv[1]));
  const int factor = std::atoi(argv[2]);
  if (source.isNull() || factor < 1) {
    std::fprintf(stderr, "%s: cannot read %s or bad factor %s\n", argv[0], argv[1], argv[2]);
    return 1;
  }
  const QImage scaled = source.scaled(source.width() * factor, source.height() * factor,
                                      Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (!scaled.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
    return 1;
  }
  return 0;
}
