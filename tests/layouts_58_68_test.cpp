// Court layouts 58 to 68 on small fixtures: every record compared byte for
// byte; the carried-over commitments file only from the 2009 exercise on.
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>

#include "generation/error_log.h"
#include "generation/generation_run.h"
#include "generation/layouts/layouts.h"
#include "support/generation_fixture.h"
#include "support/layout_checks.h"

using namespace tcerj;

namespace {

using test::pad;
using test::ordenadas;


using Execucao = test::ExecucaoGrupo;

// A run of this group's layouts alone, so that the fixtures need only the
// rows these four queries read.
Execucao gera(test::InstalacaoGeracao &g, int exercicio = 2010) {
  return test::executaGrupo(g, g.entradas(), exercicio, layouts_58_68());
}

} // namespace

// Layout 58: only entries of earlier months reconciled in the month, on bank
// accounts related in the entity's chart; the exercise year as it is.
TEST(Layouts58a68, RegularizationsOfEntriesReconciledInTheMonth) {
  test::InstalacaoGeracao g;
  const char *contas[] = {
      "('12345-6', 1, '311201')",  // bank account, related
      "('CAIXA', 1, '311101')",    // cash: never a regularization
      "('99999-9', 1, '311299')",  // not related in the entity's chart
  };
  for (const char *c : contas)
    g.executa(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BALCO) VALUES ") + QString::fromUtf8(c));
  g.executa(QStringLiteral("INSERT INTO CONPLA_KVOR (EMPRESA, BALCO) VALUES (1, '311201')"));
  g.executa(QStringLiteral("INSERT INTO CONPLA_KVOR (EMPRESA, BALCO) VALUES (1, '311101')"));
  const char *lancamentos[] = {
      // entered in an earlier year, reconciled in the month
      "(1, '12345-6', '2009-12-28', 'Cheque 10 - D''Ávila', 0, 250.75, '2010-03-02')",
      // entered and reconciled in the month
      "(2, '12345-6', '2010-03-05', 'Tarifa', 0, 5, '2010-03-10')",
      // reconciled in the next month
      "(3, '12345-6', '2010-02-20', 'Depósito', 100, 0, '2010-04-01')",
      "(4, 'CAIXA', '2010-02-10', 'Caixa', 0, 9, '2010-03-03')",
      "(5, '99999-9', '2010-02-10', 'Sem relação', 0, 9, '2010-03-03')",
      // no credit: the sum is NULL
      "(6, '12345-6', '2010-02-26', 'Sem crédito', NULL, 40, '2010-03-31')",
  };
  for (const char *l : lancamentos)
    g.executa(QStringLiteral("INSERT INTO ORDCAI (REG, CONTA, DTLAN, NOME, CREDI, DEBIT, DTCONCILIA) VALUES ") +
              QString::fromUtf8(l));
  const Execucao x = gera(g);
  ASSERT_EQ(x.resultado, ResultadoGeracao::ConcluidaComErros);

  const auto linhas = ordenadas(g.linhas(QStringLiteral("Regulariza.txt")));
  ASSERT_EQ(linhas.size(), 2);
  EXPECT_EQ(linhas[0], QByteArray("2010" "9123") + pad("311201", 34) + "200912" "04" "28122009" "02032010"
                           "       1" "201003" + pad("CHEQUE 10 DAVILA", 100) + "0000000000025075");
  EXPECT_EQ(linhas[1], QByteArray("2010" "9123") + pad("311201", 34) + "201002" "04" "26022010" "31032010"
                           "       6" "201003" + pad("SEM CREDITO", 100) + "0000000000000000");

  // The empty amount is written as zero and logged once, naming the entry.
  const auto erros = x.entradas(58);
  ASSERT_EQ(erros.size(), 1);
  EXPECT_EQ(erros[0].tipo.trimmed(), QStringLiteral("REGULARIZACAO"));
  EXPECT_EQ(erros[0].id.trimmed(), QStringLiteral("6 - VALOR"));
  EXPECT_TRUE(erros[0].erro.contains(QStringLiteral("NULO"))) << erros[0].erro.toStdString();
  ASSERT_NE(x.estado(QStringLiteral("Regulariza.txt")), nullptr);
  EXPECT_EQ(x.estado(QStringLiteral("Regulariza.txt"))->status, QStringLiteral("0"));
}

// Layout 61: the day's retentions of a commitment per account, summed; one
// without bank account leaves the account blank.
TEST(Layouts58a68, RetentionsOfTheMonth) {
  test::InstalacaoGeracao g;
  g.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (7, 'FORNECEDOR')"));
  const char *fichas[] = {
      "(10, 1, '02', '01', '020101', 'N')",
      "(11, 1, '02', '01', '020101', 'S')",  // extra-budgetary
      "(12, 2, '01', '01', '010101', 'N')",  // another entity
  };
  for (const char *f : fichas)
    g.executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES ") +
              QString::fromUtf8(f));
  const char *empenhos[] = {
      "(200, 345, 10, 7, '2009-11-10', '2010-03-19')",
      "(201, 346, 11, 7, '2010-03-01', '2010-03-19')",
      "(202, 347, 12, 7, '2010-03-01', '2010-03-19')",
  };
  for (const char *e : empenhos)
    g.executa(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, DTPAG) VALUES ") +
              QString::fromUtf8(e));
  g.executa(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BALCO) VALUES ('12345-6', 1, '311201')"));
  const char *retencoes[] = {
      "(1, 200, '12345-6', '2010-03-19', 52.50)",
      "(2, 200, '12345-6', '2010-03-19', 10.00)",  // same day and account: summed
      "(3, 200, NULL, '2010-03-31', 20350.00)",    // no bank account
      "(4, 200, '12345-6', '2010-04-01', 1)",      // next month
      "(5, 201, '12345-6', '2010-03-19', 2)",
      "(6, 202, '12345-6', '2010-03-19', 3)",
  };
  for (const char *r : retencoes)
    g.executa(QStringLiteral("INSERT INTO RECEIT (REG, PKEMP, CONTA, DTLAN, VAREC) VALUES ") + QString::fromUtf8(r));
  const Execucao x = gera(g);
  ASSERT_EQ(x.resultado, ResultadoGeracao::Concluida);

  const auto linhas = ordenadas(g.linhas(QStringLiteral("Retencao.txt")));
  ASSERT_EQ(linhas.size(), 2);
  const QByteArray inicio = "9123" "0201" "       345" "2010" "2009" "19032010";
  EXPECT_EQ(linhas[0], inicio + QByteArray(34, ' ') + "0000000002035000" "201003" "  01" "         0");
  EXPECT_EQ(linhas[1], inicio + pad("311201", 34) + "0000000000006250" "201003" "  01" "         0");
}

// Layout 67: once per organ, name and unit of the entity's initial budget.
TEST(Layouts58a68, BudgetUnitsOfTheEntity) {
  test::InstalacaoGeracao g;
  const char *unidades[] = {
      "('020101', '02', '01', '01', 'Gabinete do Prefeito')",
      "('020402', '02', '04', '02', 'Fundo da Educação')",
      "('010101', '01', '01', '01', 'Câmara Municipal')",  // only in another entity's budget
      "('020301', '02', '03', '01', 'Fazenda')",           // no budget line
  };
  for (const char *u : unidades)
    g.executa(QStringLiteral("INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) VALUES ") +
              QString::fromUtf8(u));
  const char *orcamento[] = {"(1, 1, '020101')", "(2, 1, '020101')", "(3, 1, '020402')", "(4, 2, '010101')"};
  for (const char *o : orcamento)
    g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, CODLO) VALUES ") + QString::fromUtf8(o));
  const Execucao x = gera(g);
  ASSERT_EQ(x.resultado, ResultadoGeracao::Concluida);

  const auto linhas = ordenadas(g.linhas(QStringLiteral("UnidOrca.txt")));
  ASSERT_EQ(linhas.size(), 2);
  EXPECT_EQ(linhas[0], QByteArray("2010" "9123" "0201") + pad("GABINETE DO PREFEITO", 50) + "000000" "0201");
  EXPECT_EQ(linhas[1], QByteArray("2010" "9123" "0204") + pad("FUNDO DA EDUCACAO", 50) + "000000" "0204");
}

namespace {

// Commitments carried over into 2009, processed (ficha 91) and not (92), with
// their cancellations and payments of March 2009.
void restosAPagar(test::InstalacaoGeracao &g) {
  g.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (7, 'FORNECEDOR')"));
  const char *fichas[] = {
      "(91, 1, '020201', '321101', 'S')",
      "(92, 1, '020601', '321102', 'N')",
      "(93, 1, '020301', '322101', 'S')",  // deposits, not a commitment carried over
      "(94, 2, '010101', '321101', 'S')",  // another entity
  };
  for (const char *f : fichas)
    g.executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO, RPROC) VALUES ") +
              QString::fromUtf8(f));
  const char *empenhos[] = {
      "(300, 701, 91, 7, '2008-11-20', 7000)",
      "(301, 702, 91, 7, '2009-03-15', -150)",  // cancellation of a processed one
      "(302, 801, 92, 7, '2008-12-15', 90000)",
      "(303, 802, 92, 7, '2008-12-16', 0)",     // its payments are left out
      "(304, 803, 92, 7, '2008-12-17', -10)",   // and these too
      "(305, 901, 93, 7, '2009-03-05', -20)",
      "(306, 902, 94, 7, '2009-03-05', -30)",
      "(307, 703, 91, 7, '2009-04-02', -40)",   // next month
  };
  for (const char *e : empenhos)
    g.executa(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES ") +
              QString::fromUtf8(e));
  const char *pagamentos[] = {
      "(300, 1, '2009-03-09', 3000)",
      "(300, 2, '2009-04-01', 500)",  // next month
      "(302, 1, '2009-03-23', 50)",   // one day's payments are summed
      "(302, 2, '2009-03-23', 30)",
      "(303, 1, '2009-03-10', 99)",
      "(304, 1, '2009-03-11', 11)",
  };
  for (const char *p : pagamentos)
    g.executa(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES ") + QString::fromUtf8(p));
}

} // namespace

TEST(Layouts58a68, CarriedOverCancellationsAndPayments) {
  test::InstalacaoGeracao g;
  restosAPagar(g);
  const Execucao x = gera(g, 2009);
  ASSERT_EQ(x.resultado, ResultadoGeracao::Concluida);

  const auto linhas = ordenadas(g.linhas(QStringLiteral("Restosap.txt")));
  ASSERT_EQ(linhas.size(), 3);
  EXPECT_EQ(linhas[0], QByteArray("9123" "2009" "       701" "0202" "0202" "09032009" "200903" "P"
                                  "0000000000300000" "0000000000000000"));
  EXPECT_EQ(linhas[1], QByteArray("9123" "2009" "       702" "0202" "0202" "15032009" "200903" "C"
                                  "-000000000015000" "0000000000000000"));
  EXPECT_EQ(linhas[2], QByteArray("9123" "2009" "       801" "0206" "0206" "23032009" "200903" "P"
                                  "0000000000000000" "0000000000008000"));
  ASSERT_NE(x.estado(QStringLiteral("Restosap.txt")), nullptr);
  EXPECT_EQ(x.estado(QStringLiteral("Restosap.txt"))->status, QStringLiteral("1"));
  EXPECT_EQ(x.iniciados.last(), QStringLiteral("Restosap.txt"));
}

// Before 2009 the court has no such file: no row, and a file of an earlier
// run is neither written nor deleted. From 2009 a month without movement
// gives the usual "3".
TEST(Layouts58a68, CarriedOverFileOnlyFromTheExercise2009On) {
  struct Caso { int exercicio; bool temLinha; };
  for (const Caso caso : {Caso{2008, false}, Caso{2009, true}}) {
    SCOPED_TRACE(caso.exercicio);
    test::InstalacaoGeracao g;
    {
      QFile antigo(g.saida() + QStringLiteral("Restosap.txt"));
      ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
      antigo.write("antigo\r\n");
    }
    const Execucao x = gera(g, caso.exercicio);
    ASSERT_EQ(x.resultado, ResultadoGeracao::Concluida);
    EXPECT_EQ(x.iniciados.contains(QStringLiteral("Restosap.txt")), caso.temLinha);
    const EstadoArquivo *e = x.estado(QStringLiteral("Restosap.txt"));
    if (caso.temLinha) {
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->status, QStringLiteral("3"));
      EXPECT_FALSE(QFile::exists(g.saida() + QStringLiteral("Restosap.txt")));
    } else {
      EXPECT_EQ(e, nullptr);
      EXPECT_EQ(g.arquivo(QStringLiteral("Restosap.txt")), QByteArray("antigo\r\n"));
      // the run still ends with the layout before it
      ASSERT_FALSE(x.iniciados.isEmpty());
      EXPECT_EQ(x.iniciados.last(), QStringLiteral("UnidOrca.txt"));
    }
  }
}

// An exercise year that could not be read (0) stops the run before any file
// with a message that names it, instead of failing inside a layout.
TEST(Layouts58a68, AnUnreadableExerciseYearIsRefusedWithItsReason) {
  test::InstalacaoGeracao g;
  g.mensagens.mensagens.clear();
  const Execucao x = gera(g, 0);
  EXPECT_EQ(x.resultado, ResultadoGeracao::EntradaRecusada);
  EXPECT_TRUE(x.iniciados.isEmpty());
  ASSERT_EQ(g.mensagens.mensagens.size(), 1);
  EXPECT_TRUE(g.mensagens.mensagens[0].text.contains(QStringLiteral("CADCLI.MEXER")))
      << g.mensagens.mensagens[0].text.toStdString();
  EXPECT_EQ(g.mensagens.mensagens[0].icon, MessageIcon::Warning);
}
