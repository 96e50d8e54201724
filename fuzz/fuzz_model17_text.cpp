// TCERJMODELO17.txt, the text box of model 17: any bytes read as lines
// without a line break, and saving them gives a file that reads back the same
// lines; lines typed in the window (any text, without line breaks) come back
// as code page 1252 holds them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <QStringList>

#include "annexes/model17_text.h"
#include "platform/cp1252.h"

using namespace tcerj;

namespace {

[[noreturn]] void falha(const char *porque) {
  std::fprintf(stderr, "fuzz_model17_text: %s\n", porque);
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
  if (tamanho == 0)
    return 0;
  if (dados[0] & 1) {
    // Any bytes as the file.
    const QByteArray conteudo(reinterpret_cast<const char *>(dados + 1), qsizetype(tamanho - 1));
    const QStringList linhas = linhasTextoModelo17(conteudo);
    for (const QString &l : linhas)
      if (l.contains(QLatin1Char('\n')))
        falha("a line holds a line break");
    const QByteArray gravado = conteudoTextoModelo17(linhas);
    if (linhasTextoModelo17(gravado) != linhas)
      falha("the lines read do not come back after saving");
    if (conteudoTextoModelo17(linhasTextoModelo17(gravado)) != gravado)
      falha("saving is not stable");
    return 0;
  }
  // Lines as the window splits its text (on "\n"; an empty box is no lines).
  FuzzedDataProvider d(dados + 1, tamanho - 1);
  const std::string s = d.ConsumeRemainingBytesAsString();
  const QString texto = (s.size() & 1) ? deCp1252(QByteArray(s.data(), qsizetype(s.size())))
                                       : QString(reinterpret_cast<const QChar *>(s.data()), qsizetype(s.size() / 2));
  const QStringList linhas = texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
  QStringList esperadas;
  for (const QString &l : linhas)
    esperadas << deCp1252(paraCp1252(l));
  if (esperadas == QStringList{QString()})
    esperadas.clear(); // one empty line is an empty box
  if (linhasTextoModelo17(conteudoTextoModelo17(linhas)) != esperadas)
    falha("the lines saved do not read back");
  return 0;
}
