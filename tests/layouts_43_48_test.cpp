// Court layouts 43 to 48 on small fixtures: every record compared byte for
// byte, the error-log entries of layouts 45 and 47 compared text for text.
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>

#include "generation/error_log.h"
#include "generation/generation_run.h"
#include "generation/layouts/layouts.h"
#include "data/data_packet.h"
#include "support/generation_fixture.h"
#include "support/layout_checks.h"

using namespace tcerj;

// Records read as text when a comparison fails.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QByteArray &b, std::ostream *os) { *os << '"' << b.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using test::pad;
using test::rpad;
using test::brancos;
using test::ordenadas;
using test::esperaEntrada;


using Execucao = test::ExecucaoGrupo;

// This group's layouts alone: the other groups' checks stay out of the log.
Execucao gera(test::InstalacaoGeracao &g, bool chContas = false) {
  // Starts from the installation's own inputs and overrides only the accounts flag, keeping
  // exercise 2010.
  EntradasGeracao e = g.entradas();
  // When set, a paying account with no court sequence is skipped and the next one listed instead,
  // as the second payments test shows.
  e.ignorarContas = chContas;
  return test::executaGrupo(g, e, 2010, layouts_42_48());
}

// The solution text shared by the null-amount entries of layouts 43, 44 and 48.
const QString kSolucaoValor =
    QStringLiteral("CORRIJA O VALOR NO SISTEMA DE CONTABILIDADE E GERE O ARQUIVO NOVAMENTE");

// Budget lines and suppliers shared by the payment fixtures.
void base(test::InstalacaoGeracao &g) {
  // Ficha 10 is the ordinary line of entity 1; 11 is extra-budgetary and 12 belongs to entity 2,
  // both there so that commitments on them are left out.
  g.executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, CATEC, EXTRA) VALUES "
                           "(10, 1, '1', '02', '020100', '3.3.90.30.00', 'N')"));
  g.executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, CATEC, EXTRA) VALUES "
                           "(11, 1, '1', '02', '020100', '3.3.90.30.00', 'S')"));
  g.executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, CATEC, EXTRA) VALUES "
                           "(12, 2, '2', '01', '010100', '3.3.90.30.00', 'N')"));
  // Supplier 7 has a 14-digit document, 8 none and 10 an 11-digit one, giving document types "2",
  // none and "1" in the records.
  g.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (7, 'Papelaria Aliança', '12.345.678/0001-95')"));
  g.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (8, 'Sem Documento', NULL)"));
  g.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (10, 'José da Silva', '111.444.777-35')"));
}

} // namespace

// Payments of March: a commitment paid from four bank accounts on one day,
// one of them without court sequence; a negative "DA" commitment of a
// supplier without document; what the conditions leave out.
class Pagamentos : public ::testing::Test {
protected:
  void SetUp() override {
    base(g);
    // Tuples are EMPRESA, BALCO, SEQ_TCE; account '111203' has no court sequence.
    const char *contas[] = {
        "(1, '111201', '0012')", "(1, '111202', '0013')", "(1, '111203', NULL)", "(1, '111204', '0014')"};
    for (const char *c : contas)
      g.executa(QStringLiteral("INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, SEQ_TCE) VALUES ") + QLatin1String(c));
    // Each bank account of DESCON is tied to one of the ledger accounts above by BALCO.
    const char *bancos[] = {"('1001-1', 1, '111201')", "('1002-2', 1, '111202')", "('1003-3', 1, '111203')",
                            "('1004-4', 1, '111204')"};
    for (const char *b : bancos)
      g.executa(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BALCO) VALUES ") + QLatin1String(b));

    // Committed in 2009, paid on 19 March in two parts from four accounts.
    empenho(100, 55, 10, 7, "OR", "2009-12-10", "8000");
    // The two parts paid on 19 March add up to 2000 + 500.5 = 2500.50, written "0000000000250050".
    g.executa(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG, ORDPG) VALUES (100, 1, '2010-03-19', 2000, 'OP-000001')"));
    g.executa(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG, ORDPG) VALUES (100, 2, '2010-03-19', 500.5, 'OP-000002')"));
    // Entered in another order than their numbers, which decide.
    const char *rateio[] = {"(3, '1002-2', 500)", "(1, '1001-1', 500)", "(4, '1004-4', 1000.5)", "(2, '1003-3', 500)"};
    // The SQL text already opens the tuple, so r + 1 drops each literal's own '(' and the
    // remaining REG, CONTA, VALOR close it. Ordered by REG the accounts are 1001-1, 1003-3,
    // 1002-2, 1004-4, i.e. ledger 111201, 111203, 111202, 111204, of which the record has room for
    // three.
    for (const char *r : rateio)
      g.executa(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, REG, CONTA, VALOR) "
                               "VALUES (100, 55, 1, 'OP-000001', '2010-03-19', ")
                + QLatin1String(r + 1));

    // A negative "DA" commitment counts; its supplier has no document, so
    // its account is not listed.
    empenho(101, 56, 10, 8, "DA", "2010-03-02", "-300");
    // -300 is written "-000000000030000": the minus sign takes the first of the sixteen
    // characters.
    g.executa(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (101, 1, '2010-03-31', -300)"));
    g.executa(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (REG, PKEMP, NEMPG, NUMSUB, CONTA, DTLAN, VALOR) VALUES "
                             "(5, 101, 56, 1, '1001-1', '2010-03-31', -300)"));

    // Left out: a negative commitment of another kind, another entity's,
    // an extra-budgetary one, a payment of April.
    empenho(102, 57, 10, 7, "OR", "2010-03-02", "-50");
    // Kind 'OR' with a negative amount: left out.
    g.executa(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (102, 1, '2010-03-05', -50)"));
    empenho(103, 58, 12, 7, "OR", "2010-03-02", "90");
    // Ficha 12 belongs to entity 2: left out.
    g.executa(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (103, 1, '2010-03-05', 90)"));
    empenho(104, 59, 11, 7, "OR", "2010-03-02", "90");
    // Ficha 11 is extra-budgetary: left out.
    g.executa(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (104, 1, '2010-03-05', 90)"));
    empenho(105, 60, 10, 10, "OR", "2010-03-02", "90");
    // Paid on 1 April: left out.
    g.executa(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (105, 1, '2010-04-01', 90)"));
  }

  // Inserts a commitment of entity 1; kind and date are quoted while the amount goes in unquoted,
  // so a negative value such as "-300" stays numeric.
  void empenho(int pkemp, int nempg, int ficha, int codif, const char *tpem, const char *datae, const char *vadem) {
    g.executa(QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM) VALUES "
                             "(%1, 1, %2, %3, %4, '%5', '%6', %7)")
                  .arg(pkemp).arg(nempg).arg(ficha).arg(codif)
                  .arg(QLatin1String(tpem), QLatin1String(datae), QLatin1String(vadem)));
  }

  // Builds one PagEmp record of 4+4+10+8+4+16+34+34+34+41+6+4+10 = 209 characters; ano is the
  // commitment's year (DATAE 2009-12-10 gives "2009") and the amount starts at offset 30.
  static QByteArray pagamento(const QByteArray &nempg, const QByteArray &dtpag, const QByteArray &ano,
                              const QByteArray &valor, const QByteArray &c1, const QByteArray &c2,
                              const QByteArray &c3) {
    return "9123" "0201" + rpad(nempg, 10) + dtpag + ano + valor + pad(c1, 34) + pad(c2, 34) + pad(c3, 34)
           + brancos(41) + "201003" "0201" + rpad("0", 10);
  }

  test::InstalacaoGeracao g;
};

TEST_F(Pagamentos, ThreeOfFourPayingAccountsInTheOrderTheyWereEntered) {
  const Execucao x = gera(g);
  const QList<QByteArray> esperadas = {
      pagamento("55", "19032010", "2009", "0000000000250050", "111201", "111203", "111202"),
      pagamento("56", "31032010", "2010", "-000000000030000", "", "", ""),
  };
  // Only commitments 55 and 56 qualify; 102 to 105 are the left-out cases built in SetUp.
  EXPECT_EQ(ordenadas(g.linhas(QStringLiteral("PagEmp.txt"))), esperadas);
  EXPECT_EQ(x.status(QStringLiteral("PagEmp.txt")), QStringLiteral("1"));
}

// With the flag set, ledger account 111203, which has no court sequence, is skipped, so the third
// slot takes 111204.
TEST_F(Pagamentos, IgnoringAccountsWithoutRelationshipSkipsTheUnsequencedAccount) {
  const Execucao x = gera(g, true);
  const QList<QByteArray> esperadas = {
      pagamento("55", "19032010", "2009", "0000000000250050", "111201", "111202", "111204"),
      pagamento("56", "31032010", "2010", "-000000000030000", "", "", ""),
  };
  EXPECT_EQ(ordenadas(g.linhas(QStringLiteral("PagEmp.txt"))), esperadas);
}

// Built on the same fixture, but here only commitment 55 yields a line: 'OP-000001' is written
// "OP000001" and the amount field, at offset 179, holds 2500.50.
TEST_F(Pagamentos, PaymentProcessesOnePerOrderAndSubCommitment) {
  const Execucao x = gera(g);
  // The "DA" commitment is not a payment process; the four parts of one
  // order make one line.
  const QList<QByteArray> esperadas = {
      "9123" "0201" + rpad("55", 10) + "19032010" + pad("OP000001", 20) + "2010" "2" + pad("12345678000195", 20)
          + pad("PAPELARIA ALIANCA", 50) + brancos(50) + "19032010" "0000000000250050" "201003" "0201"
          + rpad("0", 10),
  };
  EXPECT_EQ(g.linhas(QStringLiteral("Processo.txt")), esperadas);
  EXPECT_EQ(x.status(QStringLiteral("Processo.txt")), QStringLiteral("1"));
}

TEST_F(Pagamentos, NullAmountsAreWrittenAsZeroAndLogged) {
  // Commitment 56's payment loses its amount, so its PagEmp record must carry sixteen zeros.
  g.executa(QStringLiteral("UPDATE DESSUB SET VAPAG = NULL WHERE PKEMP = 101"));
  // The Processo amount follows these rows: with DESSUB of commitment 100 untouched, nulling them
  // alone writes that record's amount as zero.
  g.executa(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET VALOR = NULL WHERE PKEMP = 100"));
  const Execucao x = gera(g);
  const auto pagamentos = ordenadas(g.linhas(QStringLiteral("PagEmp.txt")));
  ASSERT_EQ(pagamentos.size(), 2);
  // Record 1 after ordering is commitment 56, since both records share their first eight bytes and
  // "56" sorts after "55".
  EXPECT_EQ(pagamentos[1].mid(30, 16), QByteArray(16, '0'));
  EXPECT_EQ(x.status(QStringLiteral("PagEmp.txt")), QStringLiteral("0"));
  const auto processos = g.linhas(QStringLiteral("Processo.txt"));
  ASSERT_EQ(processos.size(), 1);
  EXPECT_EQ(processos[0].mid(179, 16), QByteArray(16, '0'));
  EXPECT_EQ(x.status(QStringLiteral("Processo.txt")), QStringLiteral("0"));
  // One entry per layout: 43 identifies the payment as NEMPG/payment date, 48 as NEMPG/payment
  // order.
  ASSERT_EQ(x.entradas(43).size(), 1);
  ASSERT_EQ(x.entradas(48).size(), 1);
  esperaEntrada(x.entradas(43)[0], 43, QStringLiteral("PAGAMENTO DE EMPENHOS"), QStringLiteral("56/2010-03-31 - VALOR"),
                QStringLiteral("VALOR NULO NA COLUNA VALOR, GRAVADO COMO ZERO (PAGAMENTO DE EMPENHOS. 56/2010-03-31)"),
                kSolucaoValor);
  esperaEntrada(x.entradas(48)[0], 48, QStringLiteral("PROCESSO PAGAMENTO"), QStringLiteral("55/OP-000001 - VALOR"),
                QStringLiteral("VALOR NULO NA COLUNA VALOR, GRAVADO COMO ZERO (PROCESSO PAGAMENTO. 55/OP-000001)"),
                kSolucaoValor);
}

// Agreement participants: the document's digits, whatever way it was typed.
TEST(Layouts43a48, AgreementParticipantsWithTheDocumentsDigits) {
  test::InstalacaoGeracao g;
  base(g);
  // Revenue lines carry VINGRUPO and VINCODIGO, which agreements also carry: '003'/'001' is entity
  // 1's line, '004'/'001' entity 2's.
  g.executa(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, TOTOR) VALUES "
                           "(1, 1, '1.7.2.1.01.02', '003', '001', 0)"));
  g.executa(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, TOTOR) VALUES "
                           "(2, 2, '1.7.2.1.01.02', '004', '001', 0)"));
  // NUMCONV '700-123/2009' is written "7001232009" in 16 characters, the amount 1500000 as
  // "0000000150000000" and DTVENC as "31122011".
  g.executa(QStringLiteral(
      "INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, CODIF, NOME, DATA, DTVENC, VALOR, VINGRUPO, VINCODIGO) "
      "VALUES ('CV-1', 1, '700-123/2009', 7, 'Concedente', '2010-03-09', '2011-12-31', 1500000, '003', '001')"));
  // With no DTVENC the last eight characters of the record are blanks; 10.5 is written
  // "0000000000001050".
  g.executa(QStringLiteral(
      "INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, CODIF, NOME, DATA, VALOR, VINGRUPO, VINCODIGO) "
      "VALUES ('CV-2', 1, '12', 10, 'Interveniente', '2010-03-31', 10.5, '003', '001')"));
  // Another entity's revenue line; and a participant of April.
  g.executa(QStringLiteral(
      "INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, CODIF, DATA, VALOR, VINGRUPO, VINCODIGO) "
      "VALUES ('CV-3', 1, '13', 7, '2010-03-09', 1, '004', '001')"));
  g.executa(QStringLiteral(
      "INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, CODIF, DATA, VALOR, VINGRUPO, VINCODIGO) "
      "VALUES ('CV-4', 1, '14', 7, '2010-04-01', 1, '003', '001')"));

  const Execucao x = gera(g);
  // A record is 16+4+1+14+50+16+112+6+40+8+8 = 275 characters, the amount at offset 85; after
  // ordering the agreement numbered "12" comes first.
  const QList<QByteArray> esperadas = {
      pad("12", 16) + "9123" "1" + pad("11144477735", 14) + pad("JOSE DA SILVA", 50) + "0000000000001050"
          + brancos(112) + "201003" + pad("INTERVENIENTE", 40) + "31032010" + brancos(8),
      pad("7001232009", 16) + "9123" "2" "12345678000195" + pad("PAPELARIA ALIANCA", 50) + "0000000150000000"
          + brancos(112) + "201003" + pad("CONCEDENTE", 40) + "09032010" "31122011",
  };
  EXPECT_EQ(ordenadas(g.linhas(QStringLiteral("PartConv.txt"))), esperadas);
  EXPECT_EQ(esperadas[0].size(), 275);
  EXPECT_EQ(x.status(QStringLiteral("PartConv.txt")), QStringLiteral("1"));

  // A second run on the same installation: its record is still written, with a zero amount, and
  // status becomes "0".
  g.executa(QStringLiteral("UPDATE CADCONV SET VALOR = NULL WHERE CONVENIO = 'CV-2'"));
  const Execucao y = gera(g);
  const auto linhas = ordenadas(g.linhas(QStringLiteral("PartConv.txt")));
  ASSERT_EQ(linhas.size(), 2);
  EXPECT_EQ(linhas[0].mid(85, 16), QByteArray(16, '0'));
  EXPECT_EQ(y.status(QStringLiteral("PartConv.txt")), QStringLiteral("0"));
  const auto entradas = y.entradas(44);
  ASSERT_EQ(entradas.size(), 1);
  // The identifier joins NUMCONV and the supplier's document as typed, punctuation included.
  esperaEntrada(entradas[0], 44, QStringLiteral("PARTICIPANTES DE CONVENIO"),
                QStringLiteral("12/111.444.777-35 - VALOR"),
                QStringLiteral("VALOR NULO NA COLUNA VALOR, GRAVADO COMO ZERO (PARTICIPANTES DE CONVENIO. 12/111.444.777-35)"),
                kSolucaoValor);
}

// Tender participants: the winner flag, the document's digits and the invalid
// document logged once, without changing the file's status.
TEST(Layouts43a48, TenderParticipantsWithTheWinnerFlag) {
  test::InstalacaoGeracao g;
  base(g);
  // Its document's digits are still written; the check on it only adds one log entry.
  g.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (11, 'Comércio Errado', '123.456.789-00')"));
  // Tuples are NUMLIC, DATAE, DTHOM. Only tenders homologated in March are taken, yet the
  // competence comes from DATAE, so PP-004/2010 carries "201002"; CC-005 lacks DTHOM and CO-001
  // was homologated in April.
  const char *lics[] = {
      "('PP-004/2010', '2010-02-10', '2010-03-12')",
      "('TP-002/2010', '2010-03-01', '2010-03-31')",
      "('CC-005/2010', '2010-02-20', NULL)",         // not homologated
      "('CO-001/2010', '2010-01-10', '2010-04-01')", // April
  };
  for (const char *l : lics)
    g.executa(QStringLiteral("INSERT INTO CADLIC (NUMLIC, DATAE, DTHOM) VALUES ") + QLatin1String(l));
  // Only STATUS 'A' gives the winner flag "S"; lowercase 'a' and NULL give "N".
  const char *participantes[] = {
      "('PP-004/2010', 7, 'Papelaria Aliança Ltda', 'A')",
      "('PP-004/2010', 10, 'José da Silva', 'a')",
      "('PP-004/2010', 11, 'Comércio Errado', NULL)",
      "('TP-002/2010', 11, 'Comércio Errado', 'A')",
      "('CC-005/2010', 11, 'X', 'A')",
      "('CO-001/2010', 11, 'X', 'A')",
  };
  for (const char *p : participantes)
    g.executa(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES ") + QString::fromUtf8(p));

  const Execucao x = gera(g);
  const QByteArray pp = pad("PP-004/2010", 36) + "9123";
  const QByteArray tp = pad("TP-002/2010", 36) + "9123";
  // Each record is 36+4+1+14+1+50+14+6+1 = 127 characters.
  const QList<QByteArray> esperadas = {
      pp + "2" "12345678000195" "3" + pad("PAPELARIA ALIANCA LTDA", 50) + brancos(14) + "201002" "S",
      pp + "1" + pad("11144477735", 14) + "3" + pad("JOSE DA SILVA", 50) + brancos(14) + "201002" "N",
      pp + "1" + pad("12345678900", 14) + "3" + pad("COMERCIO ERRADO", 50) + brancos(14) + "201002" "N",
      tp + "1" + pad("12345678900", 14) + "3" + pad("COMERCIO ERRADO", 50) + brancos(14) + "201003" "S",
  };
  // Compared without ordenadas, so the order of the records is checked as well.
  EXPECT_EQ(g.linhas(QStringLiteral("PartLic.txt")), esperadas);
  EXPECT_EQ(esperadas[0].size(), 127);

  // The invalid document leaves the status at "1" and is logged once under its CODIF, although
  // supplier 11 takes part in two tenders.
  EXPECT_EQ(x.status(QStringLiteral("PartLic.txt")), QStringLiteral("1"));
  const auto entradas = x.entradas(45);
  ASSERT_EQ(entradas.size(), 1);
  esperaEntrada(entradas[0], 45, QStringLiteral("MODULO"), QStringLiteral("11"),
                QStringLiteral("CPF/CNPJ INVALIDO (COD. 11)"),
                QStringLiteral("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\" "));
}

// Revenue forecast: the lines of an item netted, deductions with the sign
// changed, items adding up to zero left out, and grouping items reported.
class PrevisaoReceita : public ::testing::Test {
protected:
  // Writes the court's revenue table into the installation's TABDEF folder before inserting the
  // revenue lines, since the run reads that table when it starts.
  void SetUp() override {
    // The court's revenue items: two that take a forecast and a grouping one.
    DataPacket p;
    // Each of the four columns is declared as a string of width 80.
    for (const char *c : {"ANO", "CODIGO", "DESCRICAO", "TIPO"})
      p.campos.append({QString::fromLatin1(c), QStringLiteral("string"), 80});
    // Code, description and TIPO of each item; 17210100 is the only one with TIPO "2", the
    // grouping one.
    const char *itens[][3] = {{"11120410", "IPTU", "1"}, {"17210100", "COTA-PARTE FPM", "2"},
                              {"19110000", "OUTRAS", "1"}};
    for (const auto &i : itens) {
      DataPacketRow r;
      r.insert(QStringLiteral("ANO"), QStringLiteral("2008"));
      r.insert(QStringLiteral("CODIGO"), QString::fromLatin1(i[0]));
      r.insert(QStringLiteral("DESCRICAO"), QString::fromLatin1(i[1]));
      r.insert(QStringLiteral("TIPO"), QString::fromLatin1(i[2]));
      p.linhas.append(r);
    }
    // Asserted because every test of this fixture depends on the file being in place.
    ASSERT_TRUE(writeDataPacket(g.inst.raizKvor() + QStringLiteral("TABDEF/ESP_RECEITA_RJ.XML"), p));

    const char *linhas[] = {
        "(1, 1, '1.1.1.2.04.10', 'N', 100)",  "(2, 1, '1.1.1.2.04.10', 'N', -30)",   // 70
        "(3, 1, '1.7.2.1.01.02', 'N', 50)",   "(4, 1, '1.7.2.1.01.02', 'N', -80)",   // 30
        "(5, 1, '1.9.1.1.00.00', 'N', 50)",   "(6, 1, '1.9.1.1.00.00', 'N', -50)",   // none
        "(7, 1, '1.3.2.5.00.00', 'S', 900)",                                        // extra-budgetary
        "(8, 2, '1.3.2.5.00.00', 'N', 900)",                                        // another entity
        "(9, 1, '1.3.2.5.00.00', 'N', 12.34)",                                      // not in the table
    };
    for (const char *l : linhas)
      g.executa(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES ") + QLatin1String(l));
  }
  test::InstalacaoGeracao g;
};

TEST_F(PrevisaoReceita, NettedForecastsAndTheGroupingItemReported) {
  const Execucao x = gera(g);
  // Each record is the exercise, "9123", the code's eight digits and the amount over 16; 12.34 of
  // an item outside the table is still written, as "13250000" with "0000000000001234".
  const QList<QByteArray> esperadas = {
      "2010" "9123" "11120410" "0000000000007000",
      "2010" "9123" "13250000" "0000000000001234",
      "2010" "9123" "17210102" "0000000000003000",
  };
  EXPECT_EQ(ordenadas(g.linhas(QStringLiteral("PrevRec.txt"))), esperadas);

  // The entry on the grouping item's line sets the status to "0" while its record is still
  // written.
  EXPECT_EQ(x.status(QStringLiteral("PrevRec.txt")), QStringLiteral("0"));
  const auto entradas = x.entradas(47);
  ASSERT_EQ(entradas.size(), 1);
  esperaEntrada(entradas[0], 47, QStringLiteral("PREVEISAO DA RECEITA"), QStringLiteral("1.7.2.1.01.02"),
                QStringLiteral("PREVEISAO DA RECEITA == CODIGO INVALIDO (1.7.2.1.01.02)"),
                QStringLiteral("INFORME NO MODULO CONTAS MENU \"RECEITA\" - \"FICHA DA RECEITA\" - "
                               "\"MANUTENCAO DAS FICHAS\", ORCAMENTARIO"));
}

TEST_F(PrevisaoReceita, ADamagedCourtTableStopsTheRunBeforeItsFirstFileWithOrWithoutAForecast) {
  // Overwrites the table with a cut-off document that cannot be read as a data packet.
  QFile f(g.inst.raizKvor() + QStringLiteral("TABDEF/ESP_RECEITA_RJ.XML"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("<DATAPACKET>cortado");
  f.close();
  // Every forecast nets to zero, or one is left: the table is read when the
  // run starts either way, and the run stops there naming the file.
  for (const char *atualiza : {"UPDATE RECDIS SET TOTOR = 0", "UPDATE RECDIS SET TOTOR = 10 WHERE FICHA = 1"}) {
    g.executa(QString::fromLatin1(atualiza));
    // Cleared before each run so the single-message check counts only this run's messages.
    g.mensagens.mensagens.clear();
    const Execucao x = gera(g);
    // The run is refused before any layout starts: exactly one message naming the table's file,
    // nothing in iniciados and no PrevRec lines.
    EXPECT_EQ(x.resultado, ResultadoGeracao::EntradaRecusada) << atualiza;
    ASSERT_EQ(g.mensagens.mensagens.size(), 1) << atualiza;
    EXPECT_TRUE(g.mensagens.mensagens[0].text.contains(QStringLiteral("ESP_RECEITA_RJ.XML")))
        << g.mensagens.mensagens[0].text.toStdString();
    EXPECT_TRUE(x.iniciados.isEmpty()) << atualiza;
    EXPECT_TRUE(g.linhas(QStringLiteral("PrevRec.txt")).isEmpty()) << atualiza;
  }
}
