// The register's import of the signers of KVOR.INI (section DUVUD): any bytes
// are read safely; a signer imported is one of the list, named, at most once
// and in the list's order; once the keys are removed the file imports no
// one (an opening after a successful import adds nobody again), every other
// key reads as before, and removing again changes nothing.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QList>
#include <QString>

#include "platform/cp1252.h"
#include "platform/ini_file.h"
#include "responsible/signer_keys.h"
#include "ini_pairs.h"

using namespace tcerj;
using tcerj::fuzz::pares;

namespace {

[[noreturn]] void falha(const char *porque) {
  std::fprintf(stderr, "fuzz_signer_import: %s\n", porque);
  std::abort();
}

bool chaveDeSignatario(const QString &secao, const QString &chave) {
  static const QStringList chaves = chavesSignatarios();
  return secao.compare(kSecaoSignatarios, Qt::CaseInsensitive) == 0 && chaves.contains(chave, Qt::CaseInsensitive);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
  const QByteArray ini(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
  const QList<DataPacketRow> linhas = responsaveisDoIni(ini);
  if (!linhas.isEmpty() && !IniFile::containsSection(ini, kSecaoSignatarios))
    falha("signers imported from a file without their section");

  // Each row is a signer of the list, in its order, with its keys' values.
  qsizetype proximo = 0;
  const QList<SignatarioIni> &lista = signatariosIni();
  for (const DataPacketRow &l : linhas) {
    while (proximo < lista.size() && lista[proximo].tipoResp != l.value(QStringLiteral("TIPO_RESP")))
      ++proximo;
    if (proximo == lista.size())
      falha("a row is no signer of the list, or out of order");
    const SignatarioIni &s = lista[proximo++];
    if (l.value(QStringLiteral("TIPO_RELAT")) != s.tipoRelat)
      falha("a row does not hold its signer's role");
    const QString nome = l.value(QStringLiteral("NOME"));
    if (nome.count(QLatin1Char(' ')) == nome.size())
      falha("a blank name was imported");
  }

  // The keys removed, as the import does once the rows are in.
  static const QStringList chaves = chavesSignatarios();
  const QByteArray depois = IniFile::withoutKeys(ini, kSecaoSignatarios, chaves);
  if (!responsaveisDoIni(depois).isEmpty())
    falha("the file still imports signers after their keys were removed");
  // Other keys keep their values (a spread of them: each look-up reads the
  // whole file).
  const QString ausente = QStringLiteral("\x01ausente");
  const QList<std::pair<QString, QString>> outros = pares(ini);
  const qsizetype passo = std::max<qsizetype>(1, outros.size() / 8);
  for (qsizetype i = 0; i < outros.size(); i += passo) {
    const auto &[secao, chave] = outros[i];
    if (chaveDeSignatario(secao, chave))
      continue;
    if (IniFile::lookup(depois, secao, chave, ausente) != IniFile::lookup(ini, secao, chave, ausente))
      falha("removing the signers changed another key");
  }
  if (IniFile::withoutKeys(depois, kSecaoSignatarios, chaves) != depois)
    falha("removing again changed the file");
  return 0;
}
