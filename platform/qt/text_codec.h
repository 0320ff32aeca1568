#pragma once

#include <QList>
#include <QString>
#include <string>
#include <string_view>

namespace dravik {

// The program's texts are 8-bit, in the Windows-1252 code page. Its five unassigned bytes
// (0x81, 0x8d, 0x8f, 0x90, 0x9d) read as the control characters of the same number, as the
// platform that code page comes from reads them. Read with Qt's own codec where it has one.
QString DecodeText(std::string_view text);
// The same from the program's own table of the code page.
QString DecodeWithTable(std::string_view text);
// Every character the code page lacks becomes '?'.
std::string EncodeText(const QString& text);
// One character; '?' when the code page lacks it.
char EncodeChar(char32_t character);

}  // namespace dravik
