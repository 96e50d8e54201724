#pragma once
#include <QHash>
#include <QList>
#include <QStringList>
#include <array>

#include "generation/layout.h"

namespace tcerj {

// Each group of court layouts, by the court's layout numbers, with the heading
// and file of their rows of the registry.
QList<Layout> layouts_01_13();
QList<Layout> layouts_15_21();
QList<Layout> layouts_25_30();
QList<Layout> layouts_31_35();
QList<Layout> layouts_37_41();
QList<Layout> layouts_42_48();
QList<Layout> layouts_49_56();
QList<Layout> layouts_58_68();

// 13. CONCILIAÇÃO: the look-up of an item's document number by its cheque
// and date (bound in that order), in the books (ORDCAI, items of origin "O")
// or on the bank statement (ORDCAIBANCO).
QString sqlDocumentoConciliacao(bool doExtrato);

// 43. PAGAMENTO DE EMPENHOS names the first three bank accounts that paid each
// commitment in the month, in the order their shares were entered. The run
// reads the month's shares once and keeps, per commitment, only those three.
class ContasPagadoras {
public:
  // One share of the month: commitment number, entry number, account.
  void inclui(const QVariant &nempg, qlonglong reg, const QString &balco);
  // The commitment's three accounts, blank where it has fewer.
  QStringList de(const QVariant &nempg) const;

  // The month's shares, in one query (Layout::sqlPrevio of layout 43).
  static ContasPagadoras doMes(ContextoGeracao &c);
  // One commitment's accounts as the accounting system asks for them, a
  // query per commitment (kept to prove doMes gives the same).
  static QStringList doEmpenho(ContextoGeracao &c, const QVariant &nempg);

private:
  struct Primeiras {
    int quantas = 0;
    std::array<std::pair<qlonglong, QString>, 3> contas;
  };
  QHash<qlonglong, Primeiras> m_porEmpenho;
};

} // namespace tcerj
