/*
 * Reads the register's signers of one report for one entity, signature type and responsibility, as
 * whole rows of RESPONSAVEIS. Entity 0 is first resolved through CADCLI. A failed read leaves no
 * rows and sets erro, so callers print an empty signature.
 */
#include "responsible/report_signers.h"

#include <QSqlError>
#include <QSqlQuery>

#include "data/table_gateway.h"

namespace tcerj {

namespace {
const QString kSqlAssinantes = QStringLiteral(
    "SELECT * FROM RESPONSAVEIS WHERE EMPRESA = :EMPRESA AND TIPO_RELAT = :TIPO_RELAT "
    "AND TIPO_RESP = :TIPO_RESP ORDER BY CODIGO");
const QString kSqlEntidadeDaInstalacao = QStringLiteral("SELECT EMPRESA FROM CADCLI");
} // namespace

QString AssinantesRelatorio::coluna(const QString &nome) const {
  if (linhas.isEmpty())
    return {};
  const QVariant v = linhas.constFirst().value(nome);
  return v.isNull() ? QString() : v.toString();
}

AssinantesRelatorio assinantesDoRelatorio(QSqlDatabase db, int empresa, const QString &tipoRelat,
                                          const QString &tipoResp) {
  AssinantesRelatorio r;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // With no installation entity the result has no rows and no error. The same query object is
  // finished before it is prepared for the signers.
  if (empresa == 0) {
    if (!q.exec(kSqlEntidadeDaInstalacao)) {
      r.erro = mensagemDoBanco(q.lastError());
      return r;
    }
    if (!q.next() || q.value(0).isNull())
      return r; // no installation entity: nobody signs
    empresa = q.value(0).toInt();
    q.finish();
  }
  if (!q.prepare(kSqlAssinantes)) {
    r.erro = mensagemDoBanco(q.lastError());
    return r;
  }
  q.bindValue(QStringLiteral(":EMPRESA"), empresa);
  q.bindValue(QStringLiteral(":TIPO_RELAT"), tipoRelat.toUpper());
  q.bindValue(QStringLiteral(":TIPO_RESP"), tipoResp.toUpper());
  if (!q.exec()) {
    r.erro = mensagemDoBanco(q.lastError());
    return r;
  }
  // The columns once per query; each row fills a copy with its values.
  const QSqlRecord colunas = q.record();
  while (q.next()) {
    QSqlRecord linha = colunas;
    for (int i = 0; i < linha.count(); ++i)
      linha.setValue(i, q.value(i));
    r.linhas << linha;
  }
  // An error raised while stepping through the rows drops those already read, so a partial list is
  // never returned.
  if (q.lastError().isValid()) {
    r.erro = mensagemDoBanco(q.lastError());
    r.linhas.clear();
  }
  return r;
}

} // namespace tcerj
