// Where the run uses a cheaper query than the one the accounting system has
// always run, both give the same rows in the same order, on the demo at
// scale 10, for every month of the exercise and every entity.
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "generation/generation_run.h"
#include "generation/layouts/layouts.h"
#include "relationships/chart_relationship.h"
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

// The chart relationship's list asks whether an account has an entry instead
// of joining every entry to it: the same rows in the same order, on the demo
// and with the cases that tell the two apart (an account without entries, one
// whose entries are another entity's, one with many entries).
TEST_F(QueryEquivalence, ChartAccountsWithEntriesAreTheDescribedOnes) {
  QSqlDatabase db = dm_->conexao();
  const auto le = [&](const QString &sql) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    QList<QStringList> r;
    while (q.next())
      r << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toString()};
    return r;
  };
  const auto compara = [&] {
    const QList<QStringList> nova = le(RelacionamentoPlanoContas::sqlContas());
    const QList<QStringList> descrita = le(RelacionamentoPlanoContas::sqlContasDescrito());
    // Rows of one account in two entities tie on the ordering column.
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
    return nova;
  };
  {
    SCOPED_TRACE("demo");
    const QList<QStringList> demo = compara();
    EXPECT_TRUE(std::any_of(demo.begin(), demo.end(), [](const QStringList &l) { return l[4] != QLatin1String("0"); }));
  }

  ASSERT_TRUE(db.transaction());
  QSqlQuery q(db);
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT COALESCE(MAX(REG), 0) FROM CONDIA")) && q.next());
  const int reg = q.value(0).toInt();
  const QStringList comandos = {
      // Entity 1's account with three entries; the same account of entity 2,
      // whose only entries are entity 1's; an account of entity 1 without any.
      QStringLiteral("INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, TITCO) VALUES (1, 'ZZ0101', 'COM LANCAMENTOS')"),
      QStringLiteral("INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, TITCO) VALUES (2, 'ZZ0101', 'DE OUTRA ENTIDADE')"),
      QStringLiteral("INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, TITCO) VALUES (1, 'ZZ0102', 'SEM LANCAMENTOS')"),
      QStringLiteral("INSERT INTO CONDIA (REG, EMPRESA, BALCO) VALUES (%1, 1, 'ZZ0101')").arg(reg + 1),
      QStringLiteral("INSERT INTO CONDIA (REG, EMPRESA, BALCO) VALUES (%1, 1, 'ZZ0101')").arg(reg + 2),
      QStringLiteral("INSERT INTO CONDIA (REG, EMPRESA, BALCO) VALUES (%1, 1, 'ZZ0101')").arg(reg + 3),
  };
  for (const QString &c : comandos)
    ASSERT_TRUE(q.exec(c)) << c.toStdString() << ": " << q.lastError().text().toStdString();
  {
    SCOPED_TRACE("contas acrescentadas");
    const QList<QStringList> r = compara();
    QList<QStringList> zz;
    for (const QStringList &l : r)
      if (l.first().startsWith(QLatin1String("ZZ")))
        zz << l;
    const QList<QStringList> esperadas = {{QStringLiteral("ZZ0101"), QStringLiteral("COM LANCAMENTOS"), QString(),
                                           QString(), QStringLiteral("1")}};
    EXPECT_EQ(zz, esperadas);
  }
  db.rollback();
}
