#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

namespace tcerj {

// The persons of the register who sign a report for an entity: the rows of
// RESPONSAVEIS with that signature type (TIPO_RELAT: "ELABORADO", "CONFERIDO",
// "VISTO") and responsibility (TIPO_RESP, e.g. "COORD. GERAL ALMOXARIFADO"),
// by code. Both texts are compared upper-cased; every value is bound.
struct AssinantesRelatorio {
  QList<QSqlRecord> linhas; // whole rows of RESPONSAVEIS, by CODIGO
  QString erro;             // why the register could not be read (empty when it was)

  bool ok() const { return erro.isEmpty(); }
  // The first signer's column as text (NOME, CARGO, MATRICULA, CPF, CRC...):
  // empty when nobody is registered, the column does not exist or the read
  // failed, so that the report prints an empty signature.
  QString coluna(const QString &nome) const;
};

// `empresa` 0 stands for the installation's entity (CADCLI.EMPRESA), as the
// annex catalogue's "00 - CONSOLIDADO".
AssinantesRelatorio assinantesDoRelatorio(QSqlDatabase db, int empresa, const QString &tipoRelat,
                                          const QString &tipoResp);

} // namespace tcerj
