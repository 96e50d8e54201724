#pragma once
#include <QList>
#include <QString>
#include <QVariantList>

#include "data/mem_table.h"

namespace tcerj {

// An SQL text and the values of its "?", in order.
struct ConsultaSql {
  QString sql;
  QVariantList valores;
};

// ---------------------------------------------------------------- links (vínculos)

// The list of the link search. With a search text, the links whose name
// matches it word by word as MONTA_FILTRO does ("ana;silva": the name,
// upper-cased, begins with ANA and contains SILVA), every word a bound LIKE
// value with % and _ escaped. With `somenteComFichaOuConta`, only the links
// used by a revenue or expense budget line or a bank account (also together
// with a search text).
ConsultaSql consultaVinculos(const QString &pesquisa, bool somenteComFichaOuConta);

// The tree of the link search over the rows read (sorted by VINGRUPO and
// VINCODIGO): a group node "VINGRUPO   VINGRUPONOME" each time that text
// changes, and under it one node "VINGRUPO VINCODIGO   VINCODIGONOME" per link.
struct NoVinculo {
  QString texto;
  QString vingrupo;
  QString vincodigo;
};
struct GrupoVinculos {
  QString texto;
  QList<NoVinculo> vinculos;
};
QList<GrupoVinculos> arvoreVinculos(const MemTable &tabela);

// ---------------------------------------------------------------- bank accounts

// "select * from DESCON", narrowed by the account number typed (MONTA_FILTRO
// on DESCON.CONTA, bound) and by the bank (DESCON.BANCO equal to the value,
// bound) when each box, trimmed, is not empty.
ConsultaSql consultaContas(const QString &conta, const QString &banco);

} // namespace tcerj
