// make_ico: writes the program's icon as a Windows .ico file holding every size Windows asks
// for, each drawn anew at its size by the art's own code (no picture is scaled). The 256-pixel
// image is kept as a PNG, as Windows keeps its own: a quarter of the bitmap's size.
//
//   make_ico OUT.ico

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/win32/packaging/little_endian.h"
#include "tools/art/icon_art.h"

namespace {

using dravik::packaging::Put16;
using dravik::packaging::Put32;

constexpr int kSizes[] = {16, 20, 24, 32, 40, 48, 64, 96, 128, 256};
constexpr int kSmallestPngSize = 256;

// One image as an icon holds it: a BITMAPINFOHEADER of twice the height, the 32-bit BGRA rows
// bottom up, then the 1-bit AND mask (set where the picture is clear), rows padded to 4 bytes.
std::string IconImage(const dravik::Bitmap& picture) {
  const auto width = static_cast<std::uint32_t>(picture.width);
  const auto height = static_cast<std::uint32_t>(picture.height);
  std::string image;
  Put32(image, 40);
  Put32(image, width);
  Put32(image, height * 2);
  Put16(image, 1);
  Put16(image, 32);
  for (int field = 0; field < 6; ++field) {
    Put32(image, 0);  // BI_RGB, and the sizes and colours Windows works out itself
  }
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width; ++x) {
      Put32(image, picture.at(x, y));
    }
  }
  const std::uint32_t maskRow = (width + 31) / 32 * 4;
  for (int y = picture.height - 1; y >= 0; --y) {
    std::string row(maskRow, '\0');
    for (int x = 0; x < picture.width; ++x) {
      if ((picture.at(x, y) >> 24) == 0) {
        row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
      }
    }
    image += row;
  }
  return image;
}

void PutBigEndian32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<char>((value >> shift) & 0xff));
  }
}

void PutChunk(std::string& png, const char* type, const std::string& data) {
  PutBigEndian32(png, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  png += typed;
  PutBigEndian32(png,
                 static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                  static_cast<uInt>(typed.size()))));
}

// The image as a PNG file: 8-bit RGBA with straight alpha, each row unfiltered.
std::string PngImage(const dravik::Bitmap& picture) {
  std::string rows;
  for (int y = 0; y < picture.height; ++y) {
    rows.push_back(0);
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t argb = picture.at(x, y);
      for (int shift : {16, 8, 0, 24}) {
        rows.push_back(static_cast<char>((argb >> shift) & 0xff));
      }
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    return {};
  }
  packed.resize(packedSize);
  std::string header;
  PutBigEndian32(header, static_cast<std::uint32_t>(picture.width));
  PutBigEndian32(header, static_cast<std::uint32_t>(picture.height));
  header += std::string{8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, no filter choice, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_ico OUT.ico\n";
    return 2;
  }
  std::vector<std::string> images;
  for (int size : kSizes) {
    const dravik::Bitmap picture = dravik::art::MakeIcon(size);
    images.push_back(size >= kSmallestPngSize ? PngImage(picture) : IconImage(picture));
    if (images.back().empty()) {
      std::cerr << "make_ico: cannot compress the " << size << "-pixel image\n";
      return 1;
    }
  }
  std::string file;
  Put16(file, 0);
  Put16(file, 1);  // an icon, not a cursor
  Put16(file, static_cast<std::uint16_t>(images.size()));
  auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int size = kSizes[i];
    file.push_back(static_cast<char>(size >= 256 ? 0 : size));  // 0 stands for 256
    file.push_back(static_cast<char>(size >= 256 ? 0 : size));
    file.push_back(0);  // no palette
    file.push_back(0);
    Put16(file, 1);
    Put16(file, 32);
    Put32(file, static_cast<std::uint32_t>(images[i].size()));
    Put32(file, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const std::string& image : images) {
    file += image;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  return out ? 0 : 1;
}
