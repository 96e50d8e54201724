/*
 * Checks, before a report is laid out, that every name its definition uses exists: totals, fields
 * printed or summed, and group fields. The constructor does all the work in a fixed order. It
 * registers every total first (section totals with their section index, report totals with -1), so
 * an expression may name a total defined after it. It then parses each expression, checks the
 * totals it names, looks for totals that depend on themselves, and finally walks every band.
 * Problems are collected rather than stopped at, and erro() joins them into one message.
 */
#include "reports/detail/report_checks.h"

#include <functional>

namespace tcerj::detail {

Nomes::Nomes(const ReportDefinition &d, const QVector<std::optional<QStringList>> &colunas)
    : d_(d), colunas_(colunas) {
  for (int s = 0; s < d.sections.size(); ++s)
    for (const ReportTotal &t : d.sections[s].totals)
      registra(t, s);
  for (const ReportTotal &t : d.totals)
    registra(t, -1);
  // This runs only once every total is registered, so a total that failed registration is missing
  // from totais_, and any name that refers to it is reported as undefined.
  for (auto it = totais_.begin(); it != totais_.end(); ++it) {
    if (it->def.expression.isEmpty())
      continue;
    LeitorExpressao leitor(it->def.expression);
    QString erro;
    it->expressao = leitor.le(&erro);
    if (!it->expressao) {
      erros_ << QStringLiteral("a expressão do total \"%1\" (%2) é inválida: %3")
                    .arg(it.key(), it->def.expression, erro);
      continue;
    }
    for (const QString &n : leitor.nomes)
      if (!totais_.contains(n))
        erros_ << QStringLiteral("o total \"%1\" usa o total \"%2\", que não foi definido")
                      .arg(it.key(), n);
  }
  // The total is both the target and the first name. Example: with A = B + 1 and B = A * 2, A's
  // expression uses B, and B's uses A, which is the target, so A is reported; B is reported on its
  // own turn.
  for (auto it = totais_.cbegin(); it != totais_.cend(); ++it)
    if (it->expressao && depende(it.key(), it.key(), {}))
      erros_ << QStringLiteral("o total \"%1\" depende de si mesmo").arg(it.key());
  for (int s = 0; s < d.sections.size(); ++s) {
    const ReportSection &sec = d.sections[s];
    confere(sec.header, s);
    confere(sec.columnHeader, s);
    confere(sec.detail, s);
    confere(sec.footer, s);
    for (const ReportGroup &g : sec.groups) {
      // A field is checked against the columns only for groups without `key` that name a field.
      if (!g.key && !g.field.isEmpty())
        campo(g.field, s, QStringLiteral("grupo"));
      confere(g.header, s);
      confere(g.footer, s);
    }
  }
  for (const ReportBand *b : {&d.pageHeader, &d.title, &d.summary, &d.pageFooter})
    confere(*b, -1);
}

QString Nomes::erro() const {
  if (erros_.isEmpty())
    return {};
  // The first occurrence of each message is kept, in order, because identical messages arise when,
  // for example, several elements print the same missing field.
  QStringList unicos;
  for (const QString &e : erros_)
    if (!unicos.contains(e))
      unicos << e;
  return QStringLiteral("O relatório \"%1\" não pode ser montado: %2.")
      .arg(d_.name, unicos.join(QStringLiteral("; ")));
}

void Nomes::registra(const ReportTotal &t, int secao) {
  if (totais_.contains(t.name)) {
    erros_ << QStringLiteral("o total \"%1\" foi definido duas vezes").arg(t.name);
    return;
  }
  // Equal emptiness means both are given or neither is; exactly one is required.
  if (t.field.isEmpty() == t.expression.isEmpty()) {
    erros_ << QStringLiteral("o total \"%1\" precisa de uma coluna ou de uma expressão").arg(t.name);
    return;
  }
  totais_.insert(t.name, Total{t, secao, nullptr});
  if (!t.field.isEmpty()) {
    // Column totals of the definition's own list sum the main body.
    if (secao < 0)
      erros_ << QStringLiteral("o total \"%1\" soma a coluna \"%2\", mas o relatório não tem "
                               "corpo principal (declare-o na sua seção)")
                    .arg(t.name, t.field);
    else
      campo(t.field, secao, QStringLiteral("o total \"%1\"").arg(t.name));
  }
}

// `vistos` is taken by value, so each search path carries only its own names. A name already on
// the path ends that branch, so a cycle that does not pass through `alvo` cannot loop forever.
bool Nomes::depende(const QString &alvo, const QString &nome, QStringList vistos) const {
  const auto it = totais_.constFind(nome);
  if (it == totais_.cend() || !it->expressao || vistos.contains(nome))
    return false;
  vistos << nome;
  QStringList usados;
  std::function<void(const Expressao &)> junta = [&](const Expressao &e) {
    if (e.tipo == Expressao::Tipo::Nome)
      usados << e.nome;
    if (e.a)
      junta(*e.a);
    if (e.b)
      junta(*e.b);
  };
  junta(*it->expressao);
  for (const QString &u : usados)
    if (u == alvo || depende(alvo, u, vistos))
      return true;
  return false;
}

void Nomes::campo(const QString &nome, int secao, const QString &quem) {
  // A section whose columns are unknown (nullopt) accepts any name; the match ignores case.
  const auto tem = [&](int s) {
    return !colunas_[s].has_value() ||
           colunas_[s]->contains(nome, Qt::CaseInsensitive);
  };
  if (secao >= 0) {
    if (tem(secao))
      return;
    const QString onde = d_.sections[secao].name.isEmpty()
                             ? QString()
                             : QStringLiteral(" da seção \"%1\"").arg(d_.sections[secao].name);
    erros_ << QStringLiteral("%1 usa o campo \"%2\", que não existe nas linhas%3 (campos: %4)")
                  .arg(quem, nome, onde, colunas_[secao]->join(QStringLiteral(", ")));
    return;
  }
  // A report-level use is accepted when the rows of any section could hold the field.
  for (int s = 0; s < colunas_.size(); ++s)
    if (tem(s))
      return;
  erros_ << QStringLiteral("%1 usa o campo \"%2\", que não existe nas linhas do relatório").arg(quem, nome);
}

void Nomes::confere(const ReportBand &b, int secao) {
  for (const ReportElement &e : b.elements) {
    if (e.kind != ReportElement::Kind::Text)
      continue;
    if (e.value == ReportValue::Field || e.value == ReportValue::Sum)
      campo(e.field, secao, e.value == ReportValue::Field ? QStringLiteral("um campo impresso")
                                                          : QStringLiteral("uma soma"));
    else if (e.value == ReportValue::Total && !totais_.contains(e.field))
      erros_ << QStringLiteral("o total impresso \"%1\" não foi definido").arg(e.field);
  }
}

} // namespace tcerj::detail
