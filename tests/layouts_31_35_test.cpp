// Court layouts 31 to 35 on small fixtures: every record compared byte for
// byte, the error-log entries compared text for text.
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
using test::brancos;
using test::esperaEntrada;


using Execucao = test::ExecucaoGrupo;

// Runs this group's five layouts only.
Execucao gera(test::InstalacaoGeracao &g, bool ignorarContas = false) {
  EntradasGeracao e = g.entradas();
  // The flag is set on a copy of the fixture's inputs, so only this run skips accounts without a
  // court relationship; every test here passes the default except one MovimentoContabil test that
  // passes true.
  e.ignorarContas = ignorarContas;
  // Every run is for year 2010, and the expected records all carry competence 201003, so rows
  // dated in February or April fall outside the generated month.
  return test::executaGrupo(g, e, 2010, layouts_31_35());
}

// Expected solution text shared by the entries that report a NULL value written as zero, in
// layouts 33 and 35.
const QString kSolucaoValor =
    QStringLiteral("CORRIJA O VALOR NO SISTEMA DE CONTABILIDADE E GERE O ARQUIVO NOVAMENTE");

// Budget lines of the entity (one extra-budgetary), one of another entity, a supplier.
void orcamento(test::InstalacaoGeracao &g) {
  // Fichas 10 and 12 differ only in EXTRA, which isolates the extra-budgetary case; the first four
  // CODLO digits (0201 here, 0302 for ficha 11) reappear as unit fields in the FolhaPgt and LiqEmp
  // records.
  g.executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CATEC, EXTRA) VALUES (10, 1, '020100', '3.1.90.11.00', 'N')"));
  g.executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CATEC, EXTRA) VALUES (11, 1, '030200', '3.3.90.30.00', 'N')"));
  g.executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CATEC, EXTRA) VALUES (12, 1, '020100', '3.1.90.11.00', 'S')"));
  // Ficha 20 belongs to entity 2; rows pointing to it are the "another entity" cases, even when
  // the commitment row itself says EMPRESA 1.
  g.executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CATEC, EXTRA) VALUES (20, 2, '010100', '3.1.90.11.00', 'N')"));
  // Every commitment inserted by empenho points at this supplier through CODIF 7.
  g.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (7, 'SERVIDORES', '11144477735')"));
}

void empenho(test::InstalacaoGeracao &g, int pkemp, int nempg, int ficha, const char *catec, const char *datae,
             const char *produ) {
  // Entity 1, supplier 7 and type OR are fixed; PRODU is read as UTF-8, so accented and
  // CRLF-containing descriptions reach the database intact and the layout's text folding can be
  // checked.
  g.executa(QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, CATEC, TPEM, DATAE, PRODU) "
                           "VALUES (%1, 1, %2, %3, 7, '%4', 'OR', '%5', '%6')")
                .arg(pkemp).arg(nempg).arg(ficha)
                .arg(QString::fromLatin1(catec), QString::fromLatin1(datae), QString::fromUtf8(produ)));
}

void parcela(test::InstalacaoGeracao &g, int pkemp, int numsub, const char *dtliq, const char *valiq,
             const char *dtpag, const char *vapag) {
  // A null pointer becomes SQL NULL, which lets tests create liquidations with no payment; text
  // values are quoted, numeric ones spliced in raw.
  auto opcional = [](const char *v, bool texto) {
    if (!v)
      return QStringLiteral("NULL");
    return texto ? QStringLiteral("'%1'").arg(QString::fromLatin1(v)) : QString::fromLatin1(v);
  };
  g.executa(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (%1, %2, %3, %4, %5, %6)")
                .arg(pkemp).arg(numsub)
                .arg(opcional(dtliq, true), opcional(valiq, false), opcional(dtpag, true), opcional(vapag, false)));
}

} // namespace

TEST(Layouts31a35, PayrollPaymentsOfTheMonthOnPersonnelItems) {
  test::InstalacaoGeracao g;
  orcamento(g);
  // Committed in 2009, paid in March 2010: the commitment's year, the payment's month.
  empenho(g, 100, 812, 10, "3.1.90.11.00", "2009-12-15", "Folha de pagamento\r\ndos servidores – março/2010");
  // The record exports the paid value VAPAG (1234.56), not the liquidated 5000, and the payment
  // day 05032010.
  parcela(g, 100, 1, "2010-03-01", "5000.00", "2010-03-05", "1234.56");
  // Material (3.3.90.30), a zero payment, an April payment, an extra-budgetary
  // line and another entity's line: none is exported.
  empenho(g, 101, 813, 11, "3.3.90.30.00", "2010-03-01", "Material de consumo");
  parcela(g, 101, 1, "2010-03-02", "10", "2010-03-10", "10");
  empenho(g, 102, 814, 10, "3.1.90.11.00", "2010-03-01", "Pagamento zerado");
  parcela(g, 102, 1, "2010-03-02", "0", "2010-03-11", "0");
  // Second installment of commitment 812, paid on 1 April, so it is outside the month.
  parcela(g, 100, 2, "2010-03-01", "1", "2010-04-01", "1");
  empenho(g, 103, 815, 12, "3.1.90.11.00", "2010-03-01", "Extraorçamentária");
  parcela(g, 103, 1, "2010-03-01", "1", "2010-03-12", "1");
  empenho(g, 104, 816, 20, "3.1.90.11.00", "2010-03-01", "Da Câmara");
  parcela(g, 104, 1, "2010-03-01", "1", "2010-03-12", "1");
  // A second payment on the first day of the month, on a 2010 commitment.
  empenho(g, 105, 90, 10, "3.1.90.13.00", "2010-01-04", "Obrigações patronais");
  parcela(g, 105, 1, "2010-01-31", "200", "2010-03-01", "199.99");

  const Execucao x = gera(g);
  const QList<QByteArray> linhas = g.linhas(QStringLiteral("FolhaPgt.txt"));
  // The comparison is order-sensitive: the 1 March payment precedes the 5 March one. The
  // description drops CR, LF and the slash, folds accents and upper-cases, while the dash is kept
  // as the single byte 0x96; both NEMPG values are right-aligned in 10.
  const QList<QByteArray> esperadas = {
      "9123" "0201" "        90" "01032010" "2010" " 3" "2010" + pad("OBRIGACOES PATRONAIS", 120)
          + "0000000000019999" "201003" "0201" "         0",
      "9123" "0201" "       812" "05032010" "2009" " 3" "2009"
          + pad("FOLHA DE PAGAMENTODOS SERVIDORES \x96 MARCO2010", 120)
          + "0000000000123456" "201003" "0201" "         0",
  };
  EXPECT_EQ(linhas, esperadas);
  for (const QByteArray &l : linhas)
    EXPECT_EQ(l.size(), 192);
  // Status "1" marks a file written with no entries; later tests expect "0" when entries were
  // logged and "3" when the table was empty.
  EXPECT_EQ(x.status(QStringLiteral("FolhaPgt.txt")), QStringLiteral("1"));
}

class Fontes : public ::testing::Test {
protected:
  // A null tce is stored as SQL NULL (an unrelated source), while an empty string is stored as ''.
  void fonte(const char *codigo, const char *descricao, const char *tce) {
    g.executa(QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES ('%1', '%2', 'L', %3)")
                  .arg(QString::fromLatin1(codigo), QString::fromUtf8(descricao),
                       tce ? QStringLiteral("'%1'").arg(QString::fromLatin1(tce)) : QStringLiteral("NULL")));
  }
  test::InstalacaoGeracao g;
};

TEST_F(Fontes, EveryRowWithTheCourtsCodeAndTheUnrelatedOnesReportedOnce) {
  fonte("001", "Recursos Ordinários", "0100");
  fonte("099", "Outras Fontes - Sem Relacionamento", nullptr);
  fonte("98", "Código \"vazio\"", "");
  const Execucao x = gera(g);
  // Logged errors do not stop the file: the run ends ConcluidaComErros, yet Fonte.txt still holds
  // all three rows.
  EXPECT_EQ(x.resultado, ResultadoGeracao::ConcluidaComErros);
  QList<QByteArray> linhas = g.linhas(QStringLiteral("Fonte.txt"));
  // Sorting on the right-aligned source code at offset 8 puts "  98" before " 001" before " 099",
  // since a space sorts below any digit.
  std::sort(linhas.begin(), linhas.end(), [](const QByteArray &a, const QByteArray &b) { return a.mid(8, 4) < b.mid(8, 4); });
  // The court code is blank for both NULL and empty FONCODIGOTCE; descriptions lose the quotes and
  // the " - " separator, fold accents and are padded to 80, then the year follows: 4+4+4+80+4 =
  // 96.
  const QList<QByteArray> esperadas = {
      "9123" "    " "  98" + pad("CODIGO VAZIO", 80) + "2010",
      "9123" "0100" " 001" + pad("RECURSOS ORDINARIOS", 80) + "2010",
      "9123" "    " " 099" + pad("OUTRAS FONTES SEM RELACIONAMENTO", 80) + "2010",
  };
  EXPECT_EQ(linhas, esperadas);
  for (const QByteArray &l : linhas)
    EXPECT_EQ(l.size(), 96);

  // Status "0" because entries were logged for this layout.
  EXPECT_EQ(x.status(QStringLiteral("Fonte.txt")), QStringLiteral("0"));
  // The NULL and the empty court codes each give one layout-32 entry, keyed by the source code;
  // the related source 001 gives none.
  QList<EntradaErro> entradas = x.entradas(32);
  ASSERT_EQ(entradas.size(), 2);
  // Sorting by id makes the check independent of the order in which entries were logged.
  std::sort(entradas.begin(), entradas.end(), [](const EntradaErro &a, const EntradaErro &b) { return a.id < b.id; });
  const QString solucao = QStringLiteral(
      "INFORME NO MODULO ATUAL MENU \"RELACIONAMENTO DAS TABELAS\", \"RELACIONAMENTO DAS FONTES DE RECURSO\"");
  esperaEntrada(entradas[0], 32, QStringLiteral("FONTE DE RECURSO"), QStringLiteral("099"),
                QStringLiteral("NÃO EXISTE RELACIONAMENTO ENTRE OS COGIDOS DO \"KVOR\" COM O \"SIGFIS\" ( COD. 099\""),
                solucao);
  esperaEntrada(entradas[1], 32, QStringLiteral("FONTE DE RECURSO"), QStringLiteral("98"),
                QStringLiteral("NÃO EXISTE RELACIONAMENTO ENTRE OS COGIDOS DO \"KVOR\" COM O \"SIGFIS\" ( COD. 98\""),
                solucao);
}

TEST_F(Fontes, AllRelatedWritesNoEntryAndAnEmptyTableNoFile) {
  {
    const Execucao x = gera(g);
    // With FONCODIGO empty, the layout reports status "3" and writes no file.
    EXPECT_EQ(x.status(QStringLiteral("Fonte.txt")), QStringLiteral("3"));
    EXPECT_FALSE(QFile::exists(g.saida() + QStringLiteral("Fonte.txt")));
  }
  // The same fixture is reused, so the second run sees this single related source.
  fonte("001", "Recursos Ordinários", "0100");
  const Execucao x = gera(g);
  EXPECT_EQ(x.status(QStringLiteral("Fonte.txt")), QStringLiteral("1"));
  EXPECT_TRUE(x.entradas(32).isEmpty());
  EXPECT_EQ(g.linhas(QStringLiteral("Fonte.txt")).size(), 1);
}

class ItensLicitacao : public ::testing::Test {
protected:
  void SetUp() override {
    orcamento(g);
    // Units longer than three characters are cut: CAIXA is exported as CAI, and UN is padded to
    // "UN ".
    for (const char *p : {"('001.001.001', 'Papel A4 75 g/m² - resma', 'RES')",
                          "('003.001.001', 'Arroz tipo 1 - pacote de 5 kg', 'CAIXA')",
                          "('004.001.002', 'Cadeira giratória', 'UN')"})
      g.executa(QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ") + QString::fromUtf8(p));
    // Homologated on the last day of the month; on the first; never; in April.
    g.executa(QStringLiteral("INSERT INTO CADLIC (NUMLIC, DTHOM) VALUES ('PP-004/2010', '2010-03-31')"));
    g.executa(QStringLiteral("INSERT INTO CADLIC (NUMLIC, DTHOM) VALUES ('CC-005/2010', '2010-03-01')"));
    g.executa(QStringLiteral("INSERT INTO CADLIC (NUMLIC, DTHOM) VALUES ('TP-002/2010', NULL)"));
    g.executa(QStringLiteral("INSERT INTO CADLIC (NUMLIC, DTHOM) VALUES ('CO-001/2010', '2010-04-01')"));
    // Two suppliers' quotes of the same item and quantity give one line.
    cotacao("PP-004/2010", 1, 1, "001.001.001", "10", "12.5");
    cotacao("PP-004/2010", 5, 1, "001.001.001", "10", "12.5");
    // Without a budget line: kept.
    cotacao("PP-004/2010", 5, 2, "004.001.002", "NULL", "3");
    cotacao("CC-005/2010", 5, 1, "003.001.001", "10", "2000");
    // Another entity's budget line, a bidding without DTHOM, one of April.
    cotacao("CC-005/2010", 5, 2, "003.001.001", "20", "7");
    cotacao("TP-002/2010", 2, 1, "004.001.002", "10", "1");
    cotacao("CO-001/2010", 2, 1, "004.001.002", "10", "1");
  }
  void cotacao(const char *numlic, int codif, int item, const char *cadpro, const char *ficha, const char *quan1) {
    g.executa(QStringLiteral("INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, CADPRO, FICHA, QUAN1) VALUES ('%1', %2, %3, '%4', %5, %6)")
                  .arg(QString::fromLatin1(numlic)).arg(codif).arg(item)
                  .arg(QString::fromLatin1(cadpro), QString::fromLatin1(ficha), QString::fromLatin1(quan1)));
  }
  test::InstalacaoGeracao g;
};

TEST_F(ItensLicitacao, ItemsOfTheBiddingsHomologatedInTheMonth) {
  const Execucao x = gera(g);
  QList<QByteArray> linhas = g.linhas(QStringLiteral("ItemLic.txt"));
  std::sort(linhas.begin(), linhas.end());
  // Fields: bidding number padded to 36, item right-aligned in 6, description in 60, homologation
  // date, quantity with two implied decimals in 16 (2000 gives 200000, 12.5 gives 1250),
  // competence, unit in 3. The slash of g/m² is dropped, while ² stays as the byte 0xB2.
  const QList<QByteArray> esperadas = {
      "9123" + pad("CC-005/2010", 36) + "     1" + pad("ARROZ TIPO 1 PACOTE DE 5 KG", 60) + "01032010"
          + "0000000000200000" "201003" "CAI",
      "9123" + pad("PP-004/2010", 36) + "     1" + pad("PAPEL A4 75 GM\xb2 RESMA", 60) + "31032010"
          + "0000000000001250" "201003" "RES",
      "9123" + pad("PP-004/2010", 36) + "     2" + pad("CADEIRA GIRATORIA", 60) + "31032010"
          + "0000000000000300" "201003" "UN ",
  };
  EXPECT_EQ(linhas, esperadas);
  for (const QByteArray &l : linhas)
    EXPECT_EQ(l.size(), 139);
  EXPECT_EQ(x.status(QStringLiteral("ItemLic.txt")), QStringLiteral("1"));
  EXPECT_TRUE(x.entradas(33).isEmpty());
}

TEST_F(ItensLicitacao, ANullQuantityIsWrittenAsZeroAndReported) {
  // Item 3 of CC-005/2010 uses ficha 10 of entity 1, in a bidding homologated on 1 March, so it is
  // exported despite the NULL quantity.
  cotacao("CC-005/2010", 5, 3, "004.001.002", "10", "NULL");
  const Execucao x = gera(g);
  EXPECT_EQ(x.resultado, ResultadoGeracao::ConcluidaComErros);
  const QList<QByteArray> linhas = g.linhas(QStringLiteral("ItemLic.txt"));
  // The three lines from SetUp plus this one.
  ASSERT_EQ(linhas.size(), 4);
  EXPECT_TRUE(linhas.contains("9123" + pad("CC-005/2010", 36) + "     3" + pad("CADEIRA GIRATORIA", 60) + "01032010"
                              + "0000000000000000" "201003" "UN "));
  EXPECT_EQ(x.status(QStringLiteral("ItemLic.txt")), QStringLiteral("0"));
  const QList<EntradaErro> entradas = x.entradas(33);
  ASSERT_EQ(entradas.size(), 1);
  // The entry id joins bidding, item and column, and the message repeats bidding/item.
  esperaEntrada(entradas[0], 33, QStringLiteral("ITENS LICITACAO"), QStringLiteral("CC-005/2010/3 - QUAN1"),
                QStringLiteral("VALOR NULO NA COLUNA QUAN1, GRAVADO COMO ZERO (ITENS LICITACAO. CC-005/2010/3)"),
                kSolucaoValor);
}

class Liquidacoes : public ::testing::Test {
protected:
  void SetUp() override {
    orcamento(g);
    // Ficha 11 gives unit 0302 and ficha 10 gives 0201; both commitments are from 2010, which
    // fills the year field.
    empenho(g, 100, 501, 11, "3.3.90.30.00", "2010-02-10", "Material");
    empenho(g, 101, 502, 10, "3.1.90.11.00", "2010-01-10", "Folha");
  }
  test::InstalacaoGeracao g;
};

TEST_F(Liquidacoes, OneLinePerCommitmentAndDayWithTheDaysSum) {
  // Commitment 501: two liquidations on the 15th, one on the 31st, one in April.
  parcela(g, 100, 1, "2010-03-15", "100.10", nullptr, nullptr);
  parcela(g, 100, 2, "2010-03-15", "50.05", nullptr, nullptr);
  parcela(g, 100, 3, "2010-03-31", "7", nullptr, nullptr);
  parcela(g, 100, 4, "2010-04-01", "9", nullptr, nullptr);
  // Commitment 502: one liquidation on the first day.
  parcela(g, 101, 1, "2010-03-01", "3000", "2010-03-05", "3000");

  const Execucao x = gera(g);
  QList<QByteArray> linhas = g.linhas(QStringLiteral("LiqEmp.txt"));
  // A plain byte sort puts unit 0201 first, then orders commitment 501's days by their date text.
  std::sort(linhas.begin(), linhas.end());
  // One line per commitment and liquidation day: 100.10 + 50.05 = 150.15 gives 0000000000015015,
  // and the April liquidation is dropped. The line holds 4+10+4+8+16+4+6+4+10 = 66 bytes.
  const QList<QByteArray> esperadas = {
      "0201" "       502" "9123" "01032010" "0000000000300000" "2010" "201003" "0201" "         0",
      "0302" "       501" "9123" "15032010" "0000000000015015" "2010" "201003" "0302" "         0",
      "0302" "       501" "9123" "31032010" "0000000000000700" "2010" "201003" "0302" "         0",
  };
  EXPECT_EQ(linhas, esperadas);
  for (const QByteArray &l : linhas)
    EXPECT_EQ(l.size(), 66);
  EXPECT_EQ(x.status(QStringLiteral("LiqEmp.txt")), QStringLiteral("1"));
}

class MovimentoContabil : public ::testing::Test {
protected:
  void SetUp() override {
    // 311207 has a NULL SEQ_TCE (no court relationship), and 311205 belongs to entity 2.
    for (const char *c : {"(1, '511103', 'Receita', '0051')", "(1, '111101', 'Caixa', '0010')",
                          "(1, '311207', 'Sem relacionamento', NULL)", "(2, '311205', 'Da Câmara', '0020')"})
      g.executa(QStringLiteral("INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, TITCO, SEQ_TCE) VALUES ") + QString::fromUtf8(c));
  }
  void lanca(const char *empresa, const char *balco, const char *data, int ie, const char *debito,
             const char *credito) {
    // REG takes ++reg, so each entry gets its own key, starting at 1 in every test.
    g.executa(QStringLiteral("INSERT INTO CONDIA (REG, EMPRESA, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (%1, %2, '%3', '%4', %5, %6, %7)")
                  .arg(++reg).arg(QString::fromLatin1(empresa), QString::fromLatin1(balco), QString::fromLatin1(data))
                  .arg(ie).arg(QString::fromLatin1(debito), QString::fromLatin1(credito)));
  }
  void movimento() {
    // Only entries of kind 36.
    lanca("1", "511103", "2010-03-31", 36, "0", "125000");
    lanca("1", "511103", "2010-03-31", 36, "4000", "0");
    // Kinds 1 and 7; kind 2 sums with kind 1; February and April stay out.
    lanca("1", "111101", "2010-03-10", 1, "0", "98000");
    lanca("1", "111101", "2010-03-11", 2, "0.5", "0");
    lanca("1", "111101", "2010-03-12", 7, "1200", "0");
    lanca("1", "111101", "2010-02-28", 1, "1", "1");
    lanca("1", "111101", "2010-04-01", 1, "1", "1");
    // Without court relationship; another entity's account.
    lanca("1", "311207", "2010-03-01", 1, "10000", "0");
    lanca("2", "311205", "2010-03-05", 1, "150000", "0");
  }
  int reg = 0;
  test::InstalacaoGeracao g;
};

TEST_F(MovimentoContabil, TheMonthsDebitsAndCreditsPerAccountAndEntryKind) {
  movimento();
  const Execucao x = gera(g);
  const QList<QByteArray> linhas = g.linhas(QStringLiteral("MovConta.txt"));
  // Year, then kind; the accounts of one kind in any order.
  QList<QByteArray> tipo1 = linhas.mid(0, 2);
  std::sort(tipo1.begin(), tipo1.end());
  ASSERT_EQ(linhas.size(), 4);
  EXPECT_EQ(tipo1, (QList<QByteArray>{
                       "2010" "9123" + pad("111101", 34) + "1" "201003" "0000000000000050" "0000000009800000",
                       "2010" "9123" + pad("311207", 34) + "1" "201003" "0000000001000000" "0000000000000000",
                   }));
  EXPECT_EQ(linhas[2], "2010" "9123" + pad("511103", 34) + "2" "201003" "0000000000400000" "0000000012500000");
  EXPECT_EQ(linhas[3], "2010" "9123" + pad("111101", 34) + "3" "201003" "0000000000120000" "0000000000000000");
  for (const QByteArray &l : linhas)
    EXPECT_EQ(l.size(), 81);
  EXPECT_EQ(x.status(QStringLiteral("MovConta.txt")), QStringLiteral("1"));
}

TEST_F(MovimentoContabil, IgnoringAccountsWithoutRelationshipLeavesThemOut) {
  movimento();
  // The result is discarded because only the file contents are checked.
  gera(g, true);
  const QList<QByteArray> linhas = g.linhas(QStringLiteral("MovConta.txt"));
  ASSERT_EQ(linhas.size(), 3);
  // Offset 8 skips the year and prefix; the kind sits right after the 34-wide account, at offset
  // 42.
  EXPECT_EQ(linhas[0].mid(8, 34), pad("111101", 34));
  EXPECT_EQ(linhas[0].at(42), '1');
  EXPECT_EQ(linhas[1].mid(8, 35), pad("511103", 34) + "2");
  EXPECT_EQ(linhas[2].mid(8, 35), pad("111101", 34) + "3");
}

TEST_F(MovimentoContabil, AKindWhoseAmountsAreAllNullIsWrittenAsZeroAndReported) {
  // Kind 3 of the cash account: every debit NULL. Kind 1: one NULL beside a
  // value, which the sum passes over.
  lanca("1", "111101", "2010-03-10", 5, "NULL", "10");
  lanca("1", "111101", "2010-03-11", 7, "NULL", "5");
  lanca("1", "111101", "2010-03-12", 1, "NULL", "1");
  // Kind 1 debit: NULL plus 2 sums to 2, written as 200, with no entry because a value exists;
  // credit 1 + 1 also gives 200.
  lanca("1", "111101", "2010-03-13", 1, "2", "1");
  const Execucao x = gera(g);
  EXPECT_EQ(x.resultado, ResultadoGeracao::ConcluidaComErros);
  EXPECT_EQ(g.linhas(QStringLiteral("MovConta.txt")),
            (QList<QByteArray>{
                "2010" "9123" + pad("111101", 34) + "1" "201003" "0000000000000200" "0000000000000200",
                "2010" "9123" + pad("111101", 34) + "3" "201003" "0000000000000000" "0000000000001500",
            }));
  EXPECT_EQ(x.status(QStringLiteral("MovConta.txt")), QStringLiteral("0"));
  const QList<EntradaErro> entradas = x.entradas(35);
  // Only kind 3's all-NULL debit is reported, so there is one entry.
  ASSERT_EQ(entradas.size(), 1);
  // The id joins account, kind and column.
  esperaEntrada(entradas[0], 35, QStringLiteral("MOVIMENTO CONTABIL MENSAL"), QStringLiteral("111101/3 - DEBIT"),
                QStringLiteral("VALOR NULO NA COLUNA DEBIT, GRAVADO COMO ZERO (MOVIMENTO CONTABIL MENSAL. 111101/3)"),
                kSolucaoValor);
}
