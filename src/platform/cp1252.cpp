/*
 * Converts between QString and Windows-1252 bytes, one byte per character each way. Code points
 * below 0x80 and from 0xA0 to 0xFF map to the byte of the same value, and the 32 bytes 0x80..0x9F
 * go through the kAlto table in both directions. acrescentaCp1252 does the encoding work for
 * paraCp1252, writing straight into the caller's buffer.
 */
#include "platform/cp1252.h"

#include <QList>
#include <array>

namespace tcerj {
namespace {

// Characters of bytes 0x80..0x9F; the rest of 1252 is Latin-1.
constexpr std::array<char16_t, 32> kAlto = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Characters outside the direct ranges are found by a linear search of the 32 entries. A match at
// index 3 gives byte 0x83, and a character not in the table gives '?'.
char byteDe(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return static_cast<char>(c);
  for (std::size_t i = 0; i < kAlto.size(); ++i)
    if (kAlto[i] == c)
      return static_cast<char>(0x80 + i);
  return '?';
}

} // namespace

void acrescentaCp1252(QByteArray &saida, const QString &texto) {
  const qsizetype n = texto.size();
  const char16_t *u = reinterpret_cast<const char16_t *>(texto.constData());
  const qsizetype inicio = saida.size();
  saida.resize(inicio + n); // one byte per UTF-16 unit at most
  char *d = saida.data() + inicio;
  qsizetype escritos = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = u[i];
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1]))
      ++i; // one character outside 1252, as a pair of units
    // A lone surrogate, or the high half of a pair, becomes one '?'. The low half of a pair was
    // already stepped over by the ++i above.
    d[escritos++] = QChar::isSurrogate(c) ? '?' : byteDe(c);
  }
  // A surrogate pair uses two units but writes one byte, so escritos can end below n. This resize
  // trims the unused tail.
  saida.resize(inicio + escritos);
}

QByteArray paraCp1252(const QString &texto) {
  QByteArray saida;
  acrescentaCp1252(saida, texto);
  return saida;
}

QString deCp1252(const QByteArray &bytes) {
  QString saida;
  saida.reserve(bytes.size());
  for (char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    // Bytes 0x80..0x9F index the table at u - 0x80; every other byte is its own code point.
    saida.append(u >= 0x80 && u < 0xA0 ? QChar(kAlto[u - 0x80]) : QChar(u));
  }
  return saida;
}

// The copy is changed in place, so its length is kept.
QString semControles(QString texto) {
  for (QChar &c : texto)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      c = QLatin1Char(' ');
  return texto;
}

} // namespace tcerj
