/*
 * Parses total expressions by recursive descent and evaluates the resulting tree. le enters at
 * soma, which handles + and - over produto, which handles * over fator; so * binds tighter, and
 * both loops are left-associative. All rules share the cursor i_ and the first error in erro_, and
 * each stops once erro_ is set. Every name read is appended to nomes so the caller can check it.
 * avalia walks the tree and asks valor for each name.
 */
#include "reports/detail/report_expressions.h"

namespace tcerj::detail {

// Any text left unconsumed after a complete sum is an error: "A B" stops at the space and reports
// "B". erro is written only on failure.
ExprPtr LeitorExpressao::le(QString *erro) {
  ExprPtr e = soma();
  espacos();
  if (erro_.isEmpty() && i_ < t_.size())
    erro_ = QStringLiteral("caractere inesperado \"%1\"").arg(t_[i_]);
  if (!erro_.isEmpty()) {
    *erro = erro_;
    return nullptr;
  }
  return e;
}

void LeitorExpressao::espacos() {
  while (i_ < t_.size() && t_[i_].isSpace())
    ++i_;
}

ExprPtr LeitorExpressao::no(Expressao::Tipo t, ExprPtr a, ExprPtr b) {
  auto e = std::make_shared<Expressao>();
  e->tipo = t;
  e->a = std::move(a);
  e->b = std::move(b);
  return e;
}

ExprPtr LeitorExpressao::soma() {
  ExprPtr e = produto();
  for (;;) {
    espacos();
    if (!erro_.isEmpty() || i_ >= t_.size() || (t_[i_] != u'+' && t_[i_] != u'-'))
      return e;
    const bool mais = t_[i_++] == u'+';
    // e becomes the left child on each turn, so "A - B - C" builds (A - B) - C.
    e = no(mais ? Expressao::Tipo::Soma : Expressao::Tipo::Subtracao, e, produto());
  }
}

ExprPtr LeitorExpressao::produto() {
  ExprPtr e = fator();
  for (;;) {
    espacos();
    if (!erro_.isEmpty() || i_ >= t_.size() || t_[i_] != u'*')
      return e;
    ++i_;
    e = no(Expressao::Tipo::Produto, e, fator());
  }
}

ExprPtr LeitorExpressao::fator() {
  espacos();
  if (i_ >= t_.size()) {
    erro_ = QStringLiteral("expressão incompleta");
    return nullptr;
  }
  const QChar c = t_[i_];
  // Unary minus takes a single factor, so "-A * B" parses as (-A) * B.
  if (c == u'-') {
    ++i_;
    return no(Expressao::Tipo::Negacao, fator());
  }
  if (c == u'(') {
    ++i_;
    ExprPtr e = soma();
    espacos();
    if (i_ >= t_.size() || t_[i_] != u')') {
      if (erro_.isEmpty())
        erro_ = QStringLiteral("falta fechar um parêntese");
      return nullptr;
    }
    ++i_;
    return e;
  }
  const int ini = i_;
  if (c.isDigit()) {
    // Digits and dots are gathered greedily and handed whole to Decimal::fromText. If it yields no
    // value, the error is recorded and the node keeps a default Decimal, so the tree stays
    // complete.
    while (i_ < t_.size() && (t_[i_].isDigit() || t_[i_] == u'.'))
      ++i_;
    auto e = std::make_shared<Expressao>();
    const auto v = Decimal::fromText(t_.mid(ini, i_ - ini));
    if (!v)
      erro_ = QStringLiteral("número inválido \"%1\"").arg(t_.mid(ini, i_ - ini));
    e->numero = v.value_or(Decimal());
    return e;
  }
  if (c.isLetter() || c == u'_') {
    while (i_ < t_.size() && (t_[i_].isLetterOrNumber() || t_[i_] == u'_'))
      ++i_;
    auto e = std::make_shared<Expressao>();
    e->tipo = Expressao::Tipo::Nome;
    e->nome = t_.mid(ini, i_ - ini);
    nomes << e->nome;
    return e;
  }
  erro_ = QStringLiteral("caractere inesperado \"%1\"").arg(c);
  return nullptr;
}

// A Nome node's value comes entirely from the callback, so the callback decides what an unknown
// name gives.
Decimal avalia(const Expressao &e, const std::function<Decimal(const QString &)> &valor) {
  switch (e.tipo) {
  case Expressao::Tipo::Numero: return e.numero;
  case Expressao::Tipo::Nome: return valor(e.nome);
  case Expressao::Tipo::Soma: return avalia(*e.a, valor) + avalia(*e.b, valor);
  case Expressao::Tipo::Subtracao: return avalia(*e.a, valor) - avalia(*e.b, valor);
  case Expressao::Tipo::Produto: return avalia(*e.a, valor) * avalia(*e.b, valor);
  case Expressao::Tipo::Negacao: return -avalia(*e.a, valor);
  }
  return {};
}

} // namespace tcerj::detail
