// Where the run uses a cheaper query than the one the accounting system has
// always run, both give the same rows in the same order, on the demo at
// scale 10, for every month of the exercise and every entity.
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "generation/generation_run.h"
#include "generation/layouts/layouts.h"
#include "shell/data_module.h"
#include "support/demo_fixture.h"
#include "support/generation_fixture.h"
#include "support/installation.h"

using namespace tcerj;

namespace {

// Every row of a query, each as its columns' texts.
QList<QStringList> linhas(QSqlDatabase db, const Layout &l, const ContextoGeracao &c, bool descrita) {
  Layout x = l;
  if (descrita)
    x.sql = l.sqlDescrito;
  QSqlQuery q(db);
  QString erro;
  EXPECT_TRUE(abreConsultaDoLayout(q, x, c, &erro)) << erro.toStdString();
  QList<QStringList> r;
  const int n = q.record().count(); // once per query: each call costs a round of the driver
  while (q.next()) {
    QStringList l;
    for (int i = 0; i < n; ++i)
      l << q.value(i).toString();
    r << l;
  }
  return r;
}

// Both checks read the same copy of the demo at scale 10.
class QueryEquivalence : public test::DemoConectadaNaEscala<10> {};

} // namespace

TEST_F(QueryEquivalence, RewrittenQueriesGiveTheDescribedRowsInTheirOrder) {
  Tdm &dm = *dm_;

  // Rows that tie on the first column (ContaCont.txt's order) may come in
  // either order; the other rewritten queries keep the described order whole.
  const QStringList ordemSoDaPrimeira = {QStringLiteral("ContaCont.txt")};
  int comparadas = 0;
  for (const EntradaRegistro &e : registroDeLayouts()) {
    if (!e.layout || !e.layout->sqlDescrito)
      continue;
    int comLinhas = 0;
    for (int empresa : {1, 2, 3}) {
      for (int mes : {1, 3, 12}) {
        SCOPED_TRACE(QStringLiteral("%1, entidade %2, mês %3").arg(e.arquivo).arg(empresa).arg(mes).toStdString());
        EntradasGeracao entradas;
        entradas.mes = mes;
        entradas.empresa = empresa;
        const ContextoGeracao c = contextoDe(dm.conexao(), entradas, 2010);
        const QList<QStringList> nova = linhas(dm.conexao(), *e.layout, c, false);
        const QList<QStringList> descrita = linhas(dm.conexao(), *e.layout, c, true);
        // Same rows; the ordering key of both is the first column.
        auto ordenadas = [](QList<QStringList> l) {
          std::sort(l.begin(), l.end());
          return l;
        };
        EXPECT_EQ(ordenadas(nova), ordenadas(descrita));
        QStringList chavesNova, chavesDescrita;
        for (const QStringList &l : nova)
          chavesNova << l.first();
        for (const QStringList &l : descrita)
          chavesDescrita << l.first();
        EXPECT_EQ(chavesNova, chavesDescrita);
        if (!ordemSoDaPrimeira.contains(e.arquivo))
          EXPECT_EQ(nova, descrita);
        comLinhas += !nova.isEmpty();
        ++comparadas;
      }
    }
    // Not a comparison of two empty months only.
    EXPECT_GT(comLinhas, 0) << e.arquivo.toStdString();
  }
  EXPECT_GT(comparadas, 0); // at least one rewritten query is on the run
}

// The paying accounts of layout 43: read once for the month, they are for
// every line the accounts that the accounting system's query per commitment
// gives, with and without "Ignorar Contas Sem Relacionamento".
TEST_F(QueryEquivalence, PayingAccountsOfTheMonthAreThoseAskedCommitmentByCommitment) {
  Tdm &dm = *dm_;
  const Layout *pagamentos = nullptr;
  for (const Layout &l : layoutsDaGeracao())
    if (l.arquivo == QLatin1String("PagEmp.txt"))
      pagamentos = &l;
  ASSERT_NE(pagamentos, nullptr);

  struct Caso {
    int empresa, mes;
    bool ignorarContas;
  };
  const Caso casos[] = {{1, 1, false}, {1, 3, false}, {1, 12, false}, {2, 3, false},
                        {3, 3, false}, {1, 3, true},  {2, 12, true}};
  int linhas = 0, comTres = 0, semConta = 0;
  for (const Caso &k : casos) {
    SCOPED_TRACE(QStringLiteral("entidade %1, mês %2, ignorar %3").arg(k.empresa).arg(k.mes).arg(k.ignorarContas)
                     .toStdString());
    EntradasGeracao entradas;
    entradas.mes = k.mes;
    entradas.empresa = k.empresa;
    entradas.ignorarContas = k.ignorarContas;
    ContextoGeracao c = contextoDe(dm.conexao(), entradas, 2010);
    const ContasPagadoras doMes = ContasPagadoras::doMes(c);
    QSqlQuery q(dm.conexao());
    QString erro;
    ASSERT_TRUE(abreConsultaDoLayout(q, *pagamentos, c, &erro)) << erro.toStdString();
    const int nempg = q.record().indexOf(QStringLiteral("NEMPG"));
    ASSERT_GE(nempg, 0);
    while (q.next()) {
      const QStringList esperadas = ContasPagadoras::doEmpenho(c, q.value(nempg));
      ASSERT_EQ(doMes.de(q.value(nempg)), esperadas) << "empenho " << q.value(nempg).toString().toStdString();
      ++linhas;
      comTres += !esperadas[2].isEmpty();
      semConta += esperadas[0].isEmpty();
    }
  }
  // The demo has commitments paid from three accounts and more, and
  // payments without any account of the month.
  EXPECT_GT(linhas, 1000);
  EXPECT_GT(comTres, 0);
  EXPECT_GT(semConta, 0);
}
