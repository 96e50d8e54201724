/*
 * Keeps the lines of model 17's text box in a file of the data folder, encoded in code page 1252
 * with CR LF endings. Reading goes from the file's bytes to a list of lines, and writing goes from
 * the list back to bytes, with the whole file replaced.
 */
#include "annexes/model17_text.h"

#include <QDir>
#include <QFile>

#include "platform/cp1252.h"
#include "platform/file_write.h"

namespace tcerj {

QStringList leTextoModelo17(const QString &pastaDados, QString *erro) {
  QFile f(QDir(pastaDados).filePath(kArquivoModelo17));
  // A missing file is not an error: no lines, and `erro` is left untouched.
  if (!f.exists())
    return {};
  if (!f.open(QIODevice::ReadOnly)) {
    if (erro)
      *erro = QStringLiteral("Não foi possível ler o arquivo %1: %2")
                  .arg(QDir::toNativeSeparators(f.fileName()), fileErrorReason(f.errorString()));
    return {};
  }
  return linhasTextoModelo17(f.readAll());
}

QStringList linhasTextoModelo17(const QByteArray &conteudo) {
  QString texto = deCp1252(conteudo);
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Only one final line end is dropped, so "a\r\nb\r\n" gives two lines rather than a third empty
  // one, and a file holding only "\r\n" gives no lines.
  if (texto.endsWith(QLatin1Char('\n')))
    texto.chop(1);
  return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
}

QByteArray conteudoTextoModelo17(const QStringList &linhas) {
  QByteArray conteudo;
  // Every line, the last one included, ends with CR LF.
  for (const QString &l : linhas)
    conteudo += paraCp1252(l) + "\r\n";
  return conteudo;
}

bool gravaTextoModelo17(const QString &pastaDados, const QStringList &linhas, QString *erro) {
  return writeFileWhole(QDir(pastaDados).filePath(kArquivoModelo17), conteudoTextoModelo17(linhas), erro);
}

} // namespace tcerj
