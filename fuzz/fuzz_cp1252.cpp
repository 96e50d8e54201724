// Code page 1252: every byte decodes and encodes back to itself; any text
// encodes to one byte per character, "?" for what the code page lacks, and
// what it holds comes back unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QList>
#include <QString>

#include "platform/cp1252.h"

namespace {

[[noreturn]] void falha(const char *porque) {
  std::fprintf(stderr, "fuzz_cp1252: %s\n", porque);
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
  using namespace tcerj;
  const QByteArray bytes(reinterpret_cast<const char *>(dados), qsizetype(tamanho));

  // Bytes -> text -> bytes.
  const QString texto = deCp1252(bytes);
  if (texto.size() != bytes.size() || paraCp1252(texto) != bytes)
    falha("bytes do not come back");

  // Arbitrary UTF-16 (lone surrogates included) -> bytes -> text.
  QString utf16(qsizetype(tamanho / 2), Qt::Uninitialized);
  if (tamanho >= 2)
    std::memcpy(utf16.data(), dados, (tamanho / 2) * 2);
  const QList<uint> pontos = utf16.toUcs4();
  const QByteArray codificado = paraCp1252(utf16);
  if (codificado.size() != pontos.size())
    falha("not one byte per character");
  const QString volta = deCp1252(codificado);
  for (qsizetype i = 0; i < pontos.size(); ++i) {
    const uint c = pontos[i];
    const char16_t v = volta[i].unicode();
    if (v != c && v != u'?')
      falha("a character became another");
    const bool latin1 = c < 0x80 || (c >= 0xA0 && c <= 0xFF);
    if (latin1 && v != c)
      falha("a Latin-1 character was lost");
  }
  if (paraCp1252(volta) != codificado)
    falha("encoding is not stable");
  return 0;
}
