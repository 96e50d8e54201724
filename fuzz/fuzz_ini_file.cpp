// INI files: reading any bytes is safe; writing a key that the writer accepts
// reads back as the writer promises (one line, code page 1252, blanks for
// control characters), and changes no other key of the file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

#include <QList>
#include <QString>

#include "platform/cp1252.h"
#include "platform/ini_file.h"
#include "ini_pairs.h"

using namespace tcerj;
using tcerj::fuzz::pares;

namespace {

[[noreturn]] void falha(const char *porque) {
  std::fprintf(stderr, "fuzz_ini_file: %s\n", porque);
  std::abort();
}

// Text from the fuzzer, sometimes code page 1252 bytes, sometimes raw UTF-16
// (which may hold what the code page lacks, or lone surrogates).
QString texto(FuzzedDataProvider &d) {
  const std::string s = d.ConsumeRandomLengthString(64);
  if (d.ConsumeBool())
    return deCp1252(QByteArray(s.data(), qsizetype(s.size())));
  return QString(reinterpret_cast<const QChar *>(s.data()), qsizetype(s.size() / 2));
}

// What the reader gives back for a value the writer was handed.
QString esperado(const QString &valor) {
  return semControles(deCp1252(paraCp1252(valor)));
}

bool mesmo(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
  FuzzedDataProvider d(dados, tamanho);
  const QString secao = texto(d);
  const QString chave = texto(d);
  const QString valor = texto(d);
  const std::string resto = d.ConsumeRemainingBytesAsString();
  const QByteArray antes(resto.data(), qsizetype(resto.size()));

  const QString ausente = QStringLiteral("\x01ausente");
  (void)IniFile::lookup(antes, secao, chave, ausente);
  if (!IniFile::refusedName(secao, chave).isEmpty()) {
    // What is refused is what could not be found again, or would split a line.
    if (!secao.contains(QLatin1Char('\n')) && !secao.contains(QLatin1Char('\r'))
        && !chave.contains(QLatin1Char('\n')) && !chave.contains(QLatin1Char('\r'))
        && !secao.trimmed().isEmpty() && !chave.trimmed().isEmpty() && secao == secao.trimmed()
        && chave == chave.trimmed() && !secao.contains(QLatin1Char(']')) && !chave.contains(QLatin1Char('='))
        && !chave.startsWith(QLatin1Char('[')) && !chave.startsWith(QLatin1Char(';'))
        && deCp1252(paraCp1252(secao)) == secao && deCp1252(paraCp1252(chave)) == chave)
      falha("a good name was refused");
    return 0;
  }

  const QByteArray depois = IniFile::withKey(antes, secao, chave, valor);
  if (IniFile::lookup(depois, secao, chave, ausente) != esperado(valor))
    falha("the key does not read back as written");
  // Other keys keep their values (a spread of them: each look-up reads the
  // whole file, and a long file holds hundreds).
  const QList<std::pair<QString, QString>> outros = pares(antes);
  const qsizetype passo = std::max<qsizetype>(1, outros.size() / 8);
  for (qsizetype i = 0; i < outros.size(); i += passo) {
    const auto &[s, k] = outros[i];
    if (mesmo(s, secao) && mesmo(k, chave))
      continue;
    if (IniFile::lookup(depois, s, k, ausente) != IniFile::lookup(antes, s, k, ausente))
      falha("another key changed");
  }
  // Writing the same again changes nothing more.
  if (IniFile::withKey(depois, secao, chave, valor) != depois)
    falha("writing is not stable");
  return 0;
}
