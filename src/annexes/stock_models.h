#pragma once
// Model 20 of deliberation TCE-RJ 200/96: the stock inventory ("BENS EM
// ALMOXARIFADO - ARROLAMENTO DAS EXISTÊNCIAS"), from the stock balance
// procedures, per stock destination or for the whole stock.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "annexes/patrimony_report_support.h"

namespace tcerj {

struct OpcoesModelo20 {
  int mes = 1;          // REFERENCIA
  bool porSetor = true; // "(UNIDADE SETOR)"; false: "(GERAL)"
  int empresa = 0;      // the catalogue's entity, for the signers of the register
};
RelatorioModelo modelo20(QSqlDatabase db, const OpcoesModelo20 &o);

QString sqlModelo20(bool porSetor);

} // namespace tcerj
