#pragma once
#include <QByteArray>
#include <QRawFont>

#include "reports/pdf_writer.h"

// What the files of PdfWriter share (pdf_writer.cpp: the file and its
// objects; pdf_fonts.cpp: the fonts; pdf_content.cpp: what a page draws).
// Internal to src/reports/.
namespace tcerj {

struct PdfWriter::Fonte {
  QRawFont raw;
  QByteArray recurso;     // "/F0"
  QByteArray nome;        // the PostScript name, with the subset's tag
  double larguras[256]{}; // thousandths of the em
  quint32 glifos[256]{};
  bool usado[256]{};
  double ascendente = 0.8, descendente = 0.2, entrelinha = 0; // fractions of the em
  double sublinhado = 0.1, espessura = 0.05;
  bool italico = false;
  int objeto = 0;
};

namespace detail {

constexpr double kPtPorMm = 72.0 / 25.4;

// ---------------------------------------------------------------- code page 1252

// The byte a page prints for a byte of code page 1252 (platform/cp1252):
// line ends stay, other control characters become spaces, and the bytes
// without a printable character (DEL and the five 1252 leaves undefined)
// print as "?"; 0 for a carriage return, which is dropped.
inline unsigned char impresso(unsigned char c) {
  if (c == '\n')
    return c;
  if (c == '\r')
    return 0;
  if (c < 0x20)
    return ' ';
  if (c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
    return '?';
  return c;
}

// ---------------------------------------------------------------- numbers and names

// A coordinate with two decimals at most, the way a content stream wants it.
inline void numero(QByteArray &o, double v) {
  const double c = v * 100;
  long long m = static_cast<long long>(c < 0 ? c - 0.5 : c + 0.5);
  char buf[32];
  char *fim = buf + sizeof buf, *p = fim;
  const bool negativo = m < 0;
  if (negativo)
    m = -m;
  const int frac = int(m % 100);
  if (frac) {
    if (frac % 10)
      *--p = char('0' + frac % 10);
    *--p = char('0' + frac / 10);
    *--p = '.';
  }
  long long inteiro = m / 100;
  do {
    *--p = char('0' + inteiro % 10);
    inteiro /= 10;
  } while (inteiro);
  if (negativo)
    *--p = '-';
  o.append(p, fim - p);
}

inline QByteArray ref(int obj) { return QByteArray::number(obj) + " 0 R"; }

inline QByteArray comprime(const QByteArray &dados, int nivel) {
  // qCompress puts the length in front of the zlib stream; PDF wants the stream.
  return qCompress(dados, nivel).mid(4);
}

} // namespace detail

} // namespace tcerj
