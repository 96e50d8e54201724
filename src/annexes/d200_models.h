#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

#include "annexes/annex_catalogue.h"
#include "annexes/annex_frame.h"
#include "annexes/annex_report.h"

namespace tcerj {

// The D200 model reports of the financial annexes: models 2, 5 and 6 and the
// consolidated table A. Each builds its report from the accounting database
// with every input bound; nullopt with the database's reason in Portuguese
// when a query fails. `hoje` is the day printed in the signature block.

// ---------------------------------------------------------------- model 2

// "DEMONSTRATIVO DOS ADIANTAMENTOS CONCEDIDOS": every advance (DESPES of kind
// 'AD') with its accountability row, one entity per group and page, the
// entity's advances by date. Signed by the installation's "ELABORADO" /
// "CONFERIDO" / "VISTO" signers of the register.
std::optional<RelatorioAnexo> relatorioModelo2(QSqlDatabase db, const QDate &hoje, QString *erro);

// ---------------------------------------------------------------- model 5

struct ParametrosModelo5 {
  bool processados = true;   // "SIM": PROCESSADO; "NÃO": NPROCESSADO
  bool consolidado = false;  // "Imprimir Consolidado": every entity
  int empresa = 0;           // the preset entity otherwise
  QDate hoje;
};
// "RELAÇÃO DE RESTOS A PAGAR" at 31 December of the working year.
std::optional<RelatorioAnexo> relatorioModelo5(QSqlDatabase db, const ParametrosModelo5 &p, QString *erro);

// ---------------------------------------------------------------- model 6

// The two signers of the reconciliation: "Responsável pela Contabilidade" and
// "Responsável pelos Cheques". Each is read from its keys of section DUVUD of
// the program folder's KVOR.INI; a signer whose name key is empty (the
// register took the keys in) is read from the register: the accountant
// ("ELABORADO" / "CONTADOR") and the person responsible for the cheques
// ("CONFERIDO" / "RESPONSÁVEL PELOS CHEQUES", else "TESOUREIRO" as the import
// names that signer), of the account's entity, else of the installation's.
struct AssinaturasModelo6 {
  Signatario contabilidade;
  Signatario cheques;
};
AssinaturasModelo6 assinaturasModelo6(QSqlDatabase db, const QString &iniPrograma, int empresa);

struct ParametrosModelo6 {
  QString conta;
  int empresa = 0;      // the account's entity (from the account search)
  PeriodoMes periodo;   // the month's period texts (sDtFimMes, sDtFimBarra)
  QString referencia;   // "01" to "12"
  QDate hoje;
  AssinaturasModelo6 assinaturas;
};
// "CONCILIAÇÃO BANCÁRIA" of one account at the end of the month: the cheques
// issued and not cleared, annexes I, II and III with their totals, the
// summary and the signatures.
std::optional<RelatorioAnexo> relatorioModelo6(QSqlDatabase db, const ParametrosModelo6 &p, QString *erro);
// The accounts of an entity (DESCON), by number; nullopt on a database error.
std::optional<QStringList> contasDaEntidade(QSqlDatabase db, int empresa, QString *erro);

// ---------------------------------------------------------------- table A

struct ParametrosQuadroA {
  QDate inicio;
  QDate fim;
  int empresa = 0;     // the catalogue's CODEMP: the name, address and CNPJ of the header
  QString ano;         // the catalogue's AnoATUAL
};
// "QUADRO A - CONSOLIDADO": the decrees published in the period with their
// credits by source, and the budget from the initial appropriation to the
// final one.
std::optional<RelatorioAnexo> relatorioQuadroA(QSqlDatabase db, const ParametrosQuadroA &p, QString *erro);

} // namespace tcerj
