/*
 * General helpers for text, files, months and the version; each stands alone, sharing no state,
 * and the file and month ones report failure by a zero count, an empty text or nullopt.
 */
#include "formatting/general_functions.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "formatting/characters.h"
#include "tcerj_version.h"

namespace tcerj {

bool EM_BRANCO(const QString &texto) {
  for (QChar c : texto)
    if (c != u' ')
      return false;
  return true;
}

QString DIREITA(const QString &texto, int quantidade) {
  return caracteres::ultimos(texto, quantidade);
}

QString REPLICA(int quantidade, QChar caractere) {
  return quantidade <= 0 ? QString() : QString(quantidade, caractere);
}

int APAGA_ARQUIVOS(const QString &mascara) {
  const QFileInfo info(mascara);
  QString filtro = info.fileName();
  // QDir name filters take "*" for any name, while "*.*" would demand a dot, so it is widened to
  // keep names without an extension.
  if (filtro == QStringLiteral("*.*"))
    filtro = QStringLiteral("*");
  QDir pasta = info.dir();
  // Without QDir::Hidden and QDir::System only ordinary files are listed; no
  // CaseSensitive flag means the names match without regard to case.
  const QStringList nomes = pasta.entryList({filtro}, QDir::Files);
  int apagados = 0;
  // A file that cannot be removed is skipped and not counted, so the result can be below the
  // number of matches.
  for (const QString &nome : nomes)
    if (QFile::remove(pasta.filePath(nome)))
      ++apagados;
  return apagados;
}

int ULTIMO_DIA(int mes, int ano) {
  // An impossible month makes the QDate invalid: month 13 gives 0, February 2024 gives 29.
  const QDate primeiro(ano, mes, 1);
  return primeiro.isValid() ? primeiro.daysInMonth() : 0;
}

std::optional<QString> NOME_MES(const QString &mes) {
  bool ok = false;
  // trimmed lets " 3 " read as 3; base 10 reads "010" as 10.
  const int n = mes.trimmed().toInt(&ok, 10);
  if (!ok)
    return std::nullopt;
  static const char16_t *const nomes[] = {u"Janeiro", u"Fevereiro", u"Março",    u"Abril",
                                          u"Maio",    u"Junho",     u"Julho",    u"Agosto",
                                          u"Setembro", u"Outubro",  u"Novembro", u"Dezembro"};
  // An integer outside 1 to 12, such as "0" or "13", gives the empty text, not a conversion error.
  if (n < 1 || n > 12)
    return QString();
  return QString::fromUtf16(nomes[n - 1]);
}

QString VERSAO_PROGRAMA() {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(TCERJ_VERSION_MAJOR)
      .arg(TCERJ_VERSION_MINOR)
      .arg(TCERJ_VERSION_PATCH)
      .arg(TCERJ_VERSION_TWEAK);
}

} // namespace tcerj
