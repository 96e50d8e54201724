#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "formatting/decimal_value.h"

// The formulas of the report totals (ReportTotal::formula): numbers, names of
// other totals, + - * and parentheses, read once when the report is laid out
// and worked out in exact decimals wherever the total is printed. Internal to
// src/reports/.
namespace tcerj::detail {

// A parsed expression: numbers, total names, + - * and parentheses.
struct Expressao {
  enum class Tipo { Numero, Nome, Soma, Subtracao, Produto, Negacao } tipo = Tipo::Numero;
  Decimal numero;
  QString nome;
  std::shared_ptr<const Expressao> a, b;
};
using ExprPtr = std::shared_ptr<const Expressao>;

class LeitorExpressao {
public:
  explicit LeitorExpressao(const QString &t) : t_(t) {}

  // The expression, or null with the reason in `erro`.
  ExprPtr le(QString *erro);
  QStringList nomes; // the totals it names, as read

private:
  void espacos();
  static ExprPtr no(Expressao::Tipo t, ExprPtr a, ExprPtr b = nullptr);
  ExprPtr soma();
  ExprPtr produto();
  ExprPtr fator();

  QString t_;
  int i_ = 0;
  QString erro_;
};

Decimal avalia(const Expressao &e, const std::function<Decimal(const QString &)> &valor);

} // namespace tcerj::detail
