// Court layouts 37 to 41 on small fixtures: invoices of the month's payments
// and the works of the month with their contracts, inspectors and
// measurements, every record compared byte for byte and every error-log entry
// text for text.
#include <gtest/gtest.h>

#include <algorithm>

#include "generation/error_log.h"
#include "generation/generation_run.h"
#include "generation/layouts/layout_registry.h"
#include "support/generation_fixture.h"
#include "support/layout_checks.h"

using namespace tcerj;

namespace {

using test::pad;
using test::rpad;
using test::brancos;
using test::ordenadas;
using test::esperaEntrada;


using Execucao = test::ExecucaoGrupo;

// Runs every layout of layoutsDaGeracao() on the installation's own inputs for the given exercise,
// 2010 unless a test passes another year, as CompetenceOfAWorkOfMarch2015 does with 2015. The
// returned execution carries the run's result, each file's status and the log entries of each
// layout, which the tests below inspect.
Execucao gera(test::InstalacaoGeracao &g, int exercicio = 2010) {
  return test::executaGrupo(g, g.entradas(), exercicio, layoutsDaGeracao());
}

} // namespace

// Invoices: commitments paid in March whose invoices were also entered in
// March, on budget lines of the entity (or of none) that are not extra-budgetary.
class NotaFiscal : public ::testing::Test {
protected:
  // Inserts the budget lines and suppliers before the commitments that name them by FICHA and
  // CODIF, then one paid sub-commitment per commitment, then the invoices hanging from the
  // commitments.
  void SetUp() override {
    // Tuples are FICHA, EMPRESA, CODLO, EXTRA; the expected records carry the first four
    // characters of CODLO, so '020100' is written "0201" and '030100' is written "0301".
    const char *fichas[] = {
        "(10, 1, '020100', 'N')", "(11, 1, '020200', 'S')",  // extra-budgetary
        "(12, 2, '010100', 'N')",                            // another entity
        "(13, NULL, '030100', 'N')",                         // of no entity: exported
    };
    for (const char *f : fichas)
      g.executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES ") + QLatin1String(f));
    // INSMF is typed with punctuation and the records keep only its digits, so
    // '12.345.678/0001-95' becomes "12345678000195"; the expected type digit is "2" for the
    // 14-digit one and "1" for the 11-digit, 13-digit and missing ones.
    const char *fornecedores[] = {
        "(7, 'VIAÇÃO D''OESTE', '12.345.678/0001-95')",  // 14 digits: legal entity
        "(9, 'Construtora Ômega', '1234567800019')",     // 13 digits
        "(10, 'José da Silva', '111.444.777-35')",       // 11 digits
        "(11, 'Maria sem Documento', NULL)",
    };
    // Read as UTF-8 because the names carry accented letters; the expected records show them
    // uppercased with accents and the apostrophe dropped, so 'VIAÇÃO D''OESTE' becomes "VIACAO
    // DOESTE".
    for (const char *f : fornecedores)
      g.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES ") + QString::fromUtf8(f));
    // PKEMP, NEMPG, FICHA, CODIF and the payment date.
    const char *empenhos[] = {
        "(100, 55, 10, 7, '2010-03-10')", "(101, 56, 10, 10, '2010-03-31')",
        "(102, 57, 10, 11, '2010-03-15')", "(103, 58, 13, 9, '2010-03-01')",
        "(104, 59, 11, 7, '2010-03-10')", "(105, 60, 12, 7, '2010-03-10')",
        "(106, 61, 10, 7, '2010-04-01')",
    };
    // Each tuple is cut into PKEMP, NEMPG, FICHA, CODIF and date: "(100, 55, 10, 7, '2010-03-10')"
    // loses its parentheses and splits on ", " into "100", "55", "10", "7" and "'2010-03-10'", the
    // date keeping its quotes so it drops straight into the SQL.
    for (const char *e : empenhos) {
      const QStringList v = QString::fromLatin1(e).mid(1).chopped(1).split(QStringLiteral(", "));
      // Every commitment is of entity 1 and of kind 'OR', so only the budget line's entity and
      // EXTRA flag set 104 and 105 apart.
      g.executa(QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, TPEM) VALUES "
                               "(%1, 1, %2, %3, %4, 'OR')")
                    .arg(v[0], v[1], v[2], v[3]));
      // Liquidation and payment share the date and the amount 1; the payment date decides the
      // month, which is why 106, paid on 2010-04-01, yields no line.
      g.executa(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES "
                               "(%1, 1, %2, 1, %2, 1)")
                    .arg(v[0], v[4]));
    }
    // Tuples are REG, PKEMP, NOTA, SERIE, DTLAN, VALOR. Amounts go out in cents over 16 digits, so
    // 1500.50 is "0000000000150050" and 0.01 is "0000000000000001"; SERIE 'B-1' is written "B1".
    // REG 3, 5, 10, 11 and 12 have no expected line.
    const char *notas[] = {
        "(1, 100, '000000123456', 'A', '2010-03-05', 2000.00)",
        "(2, 100, '12', 'U', '2010-03-10', 1500.50)",                 // shorter than 3
        "(3, 100, '000000000000', 'A', '2010-03-05', 10.00)",         // "no invoice"
        "(4, 100, 'NF-2010/000123-ABC', 'B-1', '2010-03-06', 0.01)",  // longer than 12
        "(5, 100, '000000777777', 'A', '2010-02-25', 300.00)",        // entered in February
        "(6, 101, '000000000100', 'A', '2010-03-31', NULL)",          // no amount
        "(7, 101, '000000000101', 'A', '2010-03-31', NULL)",          // same commitment: one entry
        "(8, 102, 'ABC', NULL, '2010-03-15', 99.90)",
        "(9, 103, '123', 'C', '2010-03-20', 1)",
        "(10, 104, '000000000104', 'A', '2010-03-10', 1)",            // extra-budgetary line
        "(11, 105, '000000000105', 'A', '2010-03-10', 1)",            // another entity
        "(12, 106, '000000000106', 'A', '2010-03-30', 1)",            // paid in April
    };
    for (const char *n : notas)
      g.executa(QStringLiteral("INSERT INTO NOTA (REG, PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES ")
                + QLatin1String(n));
  }

  // The 291 characters of an invoice of budget line 0201 (or 0301), paid in
  // March 2010.
  static QByteArray linha(const QByteArray &codlo, int nempg, const QByteArray &dtpag, const QByteArray &nota,
                          const QByteArray &serie, const QByteArray &documento, const QByteArray &nome,
                          const QByteArray &tipo, const QByteArray &dtlan, const QByteArray &valor) {
    // Builds one expected record from fixed-width fields:
    // 4+4+10+8+10+4+3+3+14+50+1+8+16+16+120+6+4+10 = 291 characters, so callers must pass a
    // four-character line, eight-character dates, a one-character type and a sixteen-digit amount
    // for the length check below to hold.
    return "9123" + codlo + rpad(QByteArray::number(nempg), 10) + dtpag + pad(nota, 10) + "2010" + pad(serie, 3)
           + brancos(3) + pad(documento, 14) + pad(nome, 50) + tipo + dtlan + valor + brancos(16) + brancos(120)
           + "201003" + codlo + "         0";
  }

  // gtest builds a new fixture for each test, so every test starts from its own installation with
  // only the rows SetUp inserted.
  test::InstalacaoGeracao g;
};

// Invoices 6 and 7 have no amount, so the run is expected to finish with errors while still
// writing all seven records.
TEST_F(NotaFiscal, InvoicesOfTheMonthsPaymentsEnteredInTheMonth) {
  const Execucao x = gera(g);
  ASSERT_EQ(x.resultado, ResultadoGeracao::ConcluidaComErros);
  // Both sides go through ordenadas, so the check does not depend on the order the layout writes
  // its records; the two null-amount invoices of commitment 56 are written with sixteen zeros.
  const QList<QByteArray> esperadas = ordenadas({
      linha("0201", 55, "10032010", "0000123456", "A", "12345678000195", "VIACAO DOESTE", "2", "05032010",
            "0000000000200000"),
      linha("0201", 55, "10032010", "", "U", "12345678000195", "VIACAO DOESTE", "2", "10032010",
            "0000000000150050"),
      linha("0201", 55, "10032010", "20100001", "B1", "12345678000195", "VIACAO DOESTE", "2", "06032010",
            "0000000000000001"),
      linha("0201", 56, "31032010", "0000000100", "A", "11144477735", "JOSE DA SILVA", "1", "31032010",
            "0000000000000000"),
      linha("0201", 56, "31032010", "0000000101", "A", "11144477735", "JOSE DA SILVA", "1", "31032010",
            "0000000000000000"),
      linha("0201", 57, "15032010", "C", "", "", "MARIA SEM DOCUMENTO", "1", "15032010", "0000000000009990"),
      linha("0301", 58, "01032010", "3", "C", "1234567800019", "CONSTRUTORA OMEGA", "1", "20032010",
            "0000000000000100"),
  });
  // Every written record must also be exactly 291 bytes long, not only equal to the expected set.
  const QList<QByteArray> linhas = ordenadas(g.linhas(QStringLiteral("NotaFiscal.txt")));
  EXPECT_EQ(linhas, esperadas);
  for (const QByteArray &l : linhas)
    EXPECT_EQ(l.size(), 291);

  // Two invoices of one commitment without amount: one entry.
  EXPECT_EQ(x.status(QStringLiteral("NotaFiscal.txt")), QStringLiteral("0"));
  // Layout 37's entries are keyed by NEMPG, so the two null-amount invoices of commitment 56
  // collapse into this one entry.
  const auto entradas = x.entradas(37);
  ASSERT_EQ(entradas.size(), 1);
  // The arguments are the layout number, the table name, the record's identifier, the error text
  // and the suggested solution, each compared text for text.
  esperaEntrada(entradas[0], 37, QStringLiteral("NOTA FISCAL"), QStringLiteral("56"),
                QStringLiteral("O VALOR DA NOTA FISCAL ESTA VÁZIO PARA O EMPRENHO \"56\""),
                QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", \"EMPENHOS\", NA ABA \"NOTA\""));
}

// Giving the null amounts a zero removes the layout's only entry and turns the status to "1" while
// the same seven records are written, so the null amount alone drives the entry and the status.
TEST_F(NotaFiscal, EveryInvoiceWithItsAmountWritesNoEntry) {
  g.executa(QStringLiteral("UPDATE NOTA SET VALOR = 0 WHERE VALOR IS NULL"));
  const Execucao x = gera(g);
  EXPECT_TRUE(x.entradas(37).isEmpty());
  EXPECT_EQ(x.status(QStringLiteral("NotaFiscal.txt")), QStringLiteral("1"));
  EXPECT_EQ(g.linhas(QStringLiteral("NotaFiscal.txt")).size(), 7);
}

// Works of March 2010 and what hangs from them.
class Obras : public ::testing::Test {
protected:
  // Two works dated in March 2010 for entity 1, one with every column filled and one with only the
  // required ones, plus three that must be left out; contracts, inspectors and measurements then
  // hang from works by number.
  void SetUp() override {
    // DESCRICAO holds a CR LF pair, which the expected record drops without putting a space in its
    // place ("DRENAGEMDA"). NUMERO '003/2010' becomes "0032010", 1180000.00 becomes
    // "0000000118000000", NUMLIC 'TP-002/2010' becomes "TP0022010", the NULL DATAREC becomes eight
    // blanks and QUANT 1250.5 becomes "0000000001250500".
    g.executa(QStringLiteral(
        "INSERT INTO CADOBRA (NUMERO, EMPRESA, DATA, DESCRICAO, PRAZO, DTSITU, DATAREC, DATAINI, SITUACAO, "
        "VALOR, NUMLIC, JUSTIFICATIVA, CONTRATO, LOCALIZACAO, CEP, BAIRRO, FUNCAO, TIPO, UNIDADE, QUANT) "
        "VALUES ('003/2010', 1, '2010-03-31', 'Pavimentação e drenagem' || ASCII_CHAR(13) || ASCII_CHAR(10) "
        "|| 'da Rua Barão d''Itaperu.', 180, '2010-03-31', NULL, '2010-04-05', ' 1', 1180000.00, "
        "'TP-002/2010', 'Via sem pavimento, com alagamentos.', 'S', 'Rua Barão d''Itaperu, 1 a 480', "
        "'28790000', 'Centro', '15451', '26 - Pavimentação', '07', 1250.5)"));
    // Every column left out here is expected as blanks in its record, and TIPO '33 - Outros' gives
    // the kind code "8".
    g.executa(QStringLiteral(
        "INSERT INTO CADOBRA (NUMERO, EMPRESA, DATA, SITUACAO, VALOR, CONTRATO, TIPO, UNIDADE, QUANT) "
        "VALUES ('004/2010', 1, '2010-03-01', '2', 48000, 'N', '33 - Outros', '01', 1)"));
    // Not of this month or not of this entity.
    g.executa(QStringLiteral("INSERT INTO CADOBRA (NUMERO, EMPRESA, DATA, VALOR, UNIDADE, QUANT) VALUES "
                             "('001/2010', 1, '2010-02-28', 1, '01', 1)"));
    // Dated in April: left out.
    g.executa(QStringLiteral("INSERT INTO CADOBRA (NUMERO, EMPRESA, DATA, VALOR, UNIDADE, QUANT) VALUES "
                             "('005/2010', 1, '2010-04-01', 1, '01', 1)"));
    // Of entity 2: left out although dated in March.
    g.executa(QStringLiteral("INSERT INTO CADOBRA (NUMERO, EMPRESA, DATA, VALOR, UNIDADE, QUANT) VALUES "
                             "('006/2010', 2, '2010-03-15', 1, '01', 1)"));

    // Tuples are CODIGO, NUMOBRA; only the two contracts of work 003/2010 are expected, the others
    // belonging to a left-out work or to none.
    const char *contratos[] = {"('CT-016/2010', '003/2010')", "('CT-018/2010', '003/2010')",
                               "('CT-001/2010', '001/2010')", "('CT-002/2010', '006/2010')",
                               "('CT-003/2010', NULL)"};
    for (const char *c : contratos)
      g.executa(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, NUMOBRA) VALUES ") + QLatin1String(c));
    // Tuples are NUMOBRA, NUMFISCAL, DTINI, DTFIM; 'F-003' is written "F003" and its NULL end date
    // becomes eight blanks.
    const char *fiscais[] = {"('003/2010', 'F001', '2010-04-05', '2010-10-02')",
                             "('003/2010', 'F-003', '2010-04-05', NULL)",
                             "('004/2010', 'F002', '2010-03-20', '2010-05-19')",
                             "('001/2010', 'F009', '2010-02-01', NULL)"};
    for (const char *f : fiscais)
      g.executa(QStringLiteral("INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL, DTINI, DTFIM) VALUES ")
                + QLatin1String(f));
    // NOTA '000154/A' is written "000154A" and 215000.00 is written "0000000021500000".
    g.executa(QStringLiteral(
        "INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, DTINI, DTFIM, DTMED, VALOR, NOTA, DTNOTA, NUMFISCAL1, "
        "NUMFISCAL2, CPF, NOME) VALUES ('003/2010', '1', '2010-04-05', '2010-05-04', '2010-05-05', 215000.00, "
        "'000154/A', '2010-05-06', 'F001', 'F-003', '98765432100', 'Eng. Paulo Roberto Falcão')"));
    // In the expected record the ordinal 'ª' stays as the single byte 0xAA while 'á' loses its
    // accent; the absent NOTA, DTNOTA, NUMFISCAL2 and CPF become blanks.
    g.executa(QStringLiteral(
        "INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, DTINI, DTFIM, DTMED, VALOR, NUMFISCAL1, NOME) VALUES "
        "('004/2010', '1', '2010-03-20', '2010-03-31', '2010-03-31', 20000.00, 'F002', "
        "'Engª Cláudia d''Oliveira')"));
    // Belongs to the February work, so no measurement line is expected for it.
    g.executa(QStringLiteral("INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, VALOR) VALUES ('001/2010', '9', 1)"));
  }

  test::InstalacaoGeracao g;
};

// With every value present the run finishes without errors and the works file gets status "1".
TEST_F(Obras, WorksOfTheMonth) {
  const Execucao x = gera(g);
  ASSERT_EQ(x.resultado, ResultadoGeracao::Concluida);
  EXPECT_EQ(x.status(QStringLiteral("Obra.txt")), QStringLiteral("1"));
  // 4+10+8+255+6+8+8+8+8+1+16+16+16+9+255+1+1+50+8+50+6+1+2+16 = 763 characters; the amount starts
  // at offset 316 and the kind code, unit and quantity at 744, 745 and 747, offsets the later
  // tests read directly.
  const QByteArray pavimentacao =
      "9123" + pad("0032010", 10) + "31032010" + pad("PAVIMENTACAO E DRENAGEMDA RUA BARAO DITAPERU.", 255)
      + "   180" "31032010" + brancos(8) + "05042010" "05042010" "1" "0000000118000000" + brancos(16)
      + pad("TP0022010", 16) + brancos(9) + pad("VIA SEM PAVIMENTO, COM ALAGAMENTOS.", 255) + "N" "S"
      + pad("RUA BARAO DITAPERU, 1 A 480", 50) + "28790000" + pad("CENTRO", 50) + pad("15451", 6) + "2" " 7"
      + "0000000001250500";
  // The minimal work: description, dates and address fields blank, kind "8", unit " 1" and
  // quantity 1 as "0000000000001000".
  const QByteArray outros = "9123" + pad("0042010", 10) + "01032010" + brancos(255) + brancos(6) + brancos(8 * 4)
                            + "2" "0000000004800000" + brancos(16 + 16 + 9 + 255) + "N" "N" + brancos(50 + 8 + 50 + 6)
                            + "8" " 1" "0000000000001000";
  EXPECT_EQ(ordenadas(g.linhas(QStringLiteral("Obra.txt"))), ordenadas({pavimentacao, outros}));
  EXPECT_EQ(pavimentacao.size(), 763);
}

// A contract record is the work number, the contract code without punctuation ('CT-016/2010' gives
// "CT0162010") in 16 characters and the competence "201003".
TEST_F(Obras, ContractsOneLineEachAndNoneForAWorkWithout) {
  ASSERT_EQ(gera(g).resultado, ResultadoGeracao::Concluida);
  EXPECT_EQ(ordenadas(g.linhas(QStringLiteral("ObraContrato.txt"))),
            ordenadas({"9123" + pad("0032010", 10) + pad("CT0162010", 16) + "201003",
                       "9123" + pad("0032010", 10) + pad("CT0182010", 16) + "201003"}));
}

// One line per inspector of a work of the month, with the contract field left blank, the
// competence, then start and end dates.
TEST_F(Obras, InspectorsWithTheirPeriods) {
  ASSERT_EQ(gera(g).resultado, ResultadoGeracao::Concluida);
  EXPECT_EQ(ordenadas(g.linhas(QStringLiteral("ObraFis.txt"))),
            ordenadas({"9123" + pad("0032010", 10) + brancos(16) + pad("F001", 10) + "201003" "05042010" "02102010",
                       "9123" + pad("0032010", 10) + brancos(16) + pad("F003", 10) + "201003" "05042010" + brancos(8),
                       "9123" + pad("0042010", 10) + brancos(16) + pad("F002", 10) + "201003" "20032010"
                           "19052010"}));
}

// A measurement record is 4+10+10+6+24+16+20+8+10+10+11+100 = 229 characters, its amount at offset
// 54, which the null-amount test below reads.
TEST_F(Obras, Measurements) {
  ASSERT_EQ(gera(g).resultado, ResultadoGeracao::Concluida);
  const QByteArray primeira = "9123" + pad("0032010", 10) + pad("1", 10) + "201003" "05042010" "04052010" "05052010"
                              + "0000000021500000" + pad("000154A", 20) + "06052010" + pad("F001", 10)
                              + pad("F003", 10) + "98765432100" + pad("ENG. PAULO ROBERTO FALCAO", 100);
  // Each absent column of this measurement is expected as blanks of its width: NOTA 20, DTNOTA 8,
  // NUMFISCAL2 10, CPF 11.
  const QByteArray segunda = "9123" + pad("0042010", 10) + pad("1", 10) + "201003" "20032010" "31032010" "31032010"
                             + "0000000002000000" + brancos(20) + brancos(8) + pad("F002", 10) + brancos(10)
                             + brancos(11) + pad("ENG\xAA CLAUDIA DOLIVEIRA", 100);
  EXPECT_EQ(ordenadas(g.linhas(QStringLiteral("ObraMed.txt"))), ordenadas({primeira, segunda}));
  EXPECT_EQ(primeira.size(), 229);
}

// The kind of work by the first two characters of TIPO, and the unit of
// measure as a number without leading zeros.
TEST(Layouts37a41, WorkTypeAndUnitCodes) {
  test::InstalacaoGeracao g;
  // One inserted work: its TIPO (nullptr for SQL NULL), its UNIDADE, and the kind code and
  // two-character unit the record must carry.
  struct Caso { const char *tipo; const char *unidade; const char *codigo; const char *unidadeEsperada; };
  // TIPO starting "25" to "32" gives codes 1 to 8, and anything else, including "33", an empty or
  // NULL TIPO, "2" and " 25", gives "8"; the unit is right-aligned in two characters without
  // leading zeros, so "07", "7", " 7" and "7 " all give " 7" and "00" gives " 0".
  const Caso casos[] = {
      {"25 - Edificações", "07", "1", " 7"}, {"26", "01", "2", " 1"},        {"27 - Contenção", "12", "3", "12"},
      {"28", "7", "4", " 7"},                {"29", " 7", "5", " 7"},        {"30", "00", "6", " 0"},
      {"31", "99", "7", "99"},               {"32 - Outras", "10", "8", "10"}, {"33 - Outros", "01", "8", " 1"},
      {"", "01", "8", " 1"},                 {nullptr, "01", "8", " 1"},     {"2", "01", "8", " 1"},
      {" 25", "7 ", "8", " 7"},
  };
  // The counter becomes each work's NUMERO, so a written line's number gives back the index of its
  // case.
  int n = 0;
  // A null TIPO is inserted as the SQL keyword NULL, any other as a quoted string.
  for (const Caso &c : casos)
    g.executa(QStringLiteral("INSERT INTO CADOBRA (NUMERO, EMPRESA, DATA, VALOR, TIPO, UNIDADE, QUANT) VALUES "
                             "('%1', 1, '2010-03-10', 1, %2, '%3', 1)")
                  .arg(n++)
                  .arg(c.tipo ? QStringLiteral("'%1'").arg(QString::fromUtf8(c.tipo)) : QStringLiteral("NULL"))
                  .arg(QLatin1String(c.unidade)));
  const Execucao x = gera(g);
  ASSERT_EQ(x.resultado, ResultadoGeracao::Concluida);
  const auto linhas = g.linhas(QStringLiteral("Obra.txt"));
  // One record per case; std::ssize keeps the comparison signed like QList's size.
  ASSERT_EQ(linhas.size(), std::ssize(casos));
  for (const QByteArray &l : linhas) {
    // The work number sits at offset 4 over 10 characters; trimmed and read as an integer it is
    // the case's index.
    const int i = l.mid(4, 10).trimmed().toInt();
    const Caso &c = casos[i];
    // The kind code is the single character at 744 and the unit the two characters at 745 of the
    // 763-character record.
    EXPECT_EQ(l.mid(744, 1), QByteArray(c.codigo)) << "TIPO " << (c.tipo ? c.tipo : "NULL");
    EXPECT_EQ(l.mid(745, 2), QByteArray(c.unidadeEsperada)) << "UNIDADE '" << c.unidade << "'";
  }
}

// A missing amount or quantity, or a unit that is no number, gives zero and an
// entry naming the work; the month's other files are still written.
TEST(Layouts37a41, WorkAmountsThatAreNotNumbersAreZeroAndLogged) {
  // Four March works, each with one column missing or not a number; they are still written, with
  // zeros, and each gets a log entry.
  test::InstalacaoGeracao g;
  // NUMERO, VALOR, UNIDADE, QUANT.
  const char *obras[] = {
      "'SEMVALOR', NULL, '01', 5", "'SEMQUANT', 10, '01', NULL", "'UN-M2', 10, 'M2', 5", "'SEMUN', 10, NULL, 5",
  };
  // Unlike the invoice tuples these carry no parentheses, so they split on ", " directly; quotes
  // and NULL stay in the values and go into the SQL as written.
  for (const char *o : obras) {
    const QStringList v = QString::fromLatin1(o).split(QStringLiteral(", "));
    g.executa(QStringLiteral("INSERT INTO CADOBRA (NUMERO, EMPRESA, DATA, VALOR, UNIDADE, QUANT) VALUES "
                             "(%1, 1, '2010-03-10', %2, %3, %4)")
                  .arg(v[0], v[1], v[2], v[3]));
  }
  // A null measurement amount, expected as sixteen zeros and logged under layout 41.
  g.executa(QStringLiteral("INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, VALOR) VALUES ('SEMVALOR', '2', NULL)"));
  // 7.5 is expected as "0000000000000750" at offset 54.
  g.executa(QStringLiteral("INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, VALOR) VALUES ('SEMUN', '3', 7.5)"));

  const Execucao x = gera(g);
  // The null and non-numeric columns make the run finish with errors and set both files' status to
  // "0".
  ASSERT_EQ(x.resultado, ResultadoGeracao::ConcluidaComErros);
  EXPECT_EQ(x.status(QStringLiteral("Obra.txt")), QStringLiteral("0"));
  EXPECT_EQ(x.status(QStringLiteral("ObraMed.txt")), QStringLiteral("0"));

  // The number as written ('UN-M2' loses its hyphen and becomes "UNM2") and the amount, unit and
  // quantity fields expected in its record.
  struct Esperada { QByteArray numero, valor, unidade, quant; };
  const Esperada esperadas[] = {
      {"SEMVALOR", "0000000000000000", " 1", "0000000000005000"},
      {"SEMQUANT", "0000000000001000", " 1", "0000000000000000"},
      {"UNM2", "0000000000001000", " 0", "0000000000005000"},
      {"SEMUN", "0000000000001000", " 0", "0000000000005000"},
  };
  const auto linhas = g.linhas(QStringLiteral("Obra.txt"));
  ASSERT_EQ(linhas.size(), std::ssize(esperadas));
  for (const Esperada &e : esperadas) {
    // Records are matched by the padded work number at offset 4 rather than by position.
    const auto l = std::find_if(linhas.begin(), linhas.end(),
                                [&](const QByteArray &l) { return l.mid(4, 10) == pad(e.numero, 10); });
    ASSERT_NE(l, linhas.end()) << e.numero.constData();
    EXPECT_EQ(l->size(), 763);
    EXPECT_EQ(l->mid(316, 16), e.valor) << e.numero.constData();
    EXPECT_EQ(l->mid(745, 2), e.unidade) << e.numero.constData();
    EXPECT_EQ(l->mid(747, 16), e.quant) << e.numero.constData();
  }
  // After ordenadas the record of SEMUN comes before the one of SEMVALOR, which the index checks
  // below rely on.
  const auto medicoes = ordenadas(g.linhas(QStringLiteral("ObraMed.txt")));
  ASSERT_EQ(medicoes.size(), 2);
  EXPECT_EQ(medicoes[0].mid(4, 10), pad("SEMUN", 10));
  EXPECT_EQ(medicoes[0].mid(54, 16), "0000000000000750");
  EXPECT_EQ(medicoes[1].mid(4, 10), pad("SEMVALOR", 10));
  EXPECT_EQ(medicoes[1].mid(54, 16), "0000000000000000");

  // One entry per record, naming the work and the column.
  const auto obrasLog = x.entradas(38);
  // Four works carry one faulty column each, and each gives one entry of layout 38 whose
  // identifier joins the work number and the column name.
  ASSERT_EQ(obrasLog.size(), 4);
  const QString solucao =
      QStringLiteral("CORRIJA O VALOR NO SISTEMA DE CONTABILIDADE E GERE O ARQUIVO NOVAMENTE");
  const struct { const char *id, *erro; } esperadasLog[] = {
      {"SEMQUANT - QUANT", "VALOR NULO NA COLUNA QUANT, GRAVADO COMO ZERO (OBRA. SEMQUANT)"},
      {"SEMUN - UNIDADE", "VALOR NULO NA COLUNA UNIDADE, GRAVADO COMO ZERO (OBRA. SEMUN)"},
      {"SEMVALOR - VALOR", "VALOR NULO NA COLUNA VALOR, GRAVADO COMO ZERO (OBRA. SEMVALOR)"},
      {"UN-M2 - UNIDADE", "VALOR NÃO NUMÉRICO (\"M2\") NA COLUNA UNIDADE, GRAVADO COMO ZERO (OBRA. UN-M2)"},
  };
  // The entries are sorted by identifier on a copy so that they line up with esperadasLog, which
  // is listed in that order.
  auto porId = obrasLog;
  std::sort(porId.begin(), porId.end(), [](const EntradaErro &a, const EntradaErro &b) { return a.id < b.id; });
  for (int i = 0; i < porId.size(); ++i)
    esperaEntrada(porId[i], 38, QStringLiteral("OBRA"), QString::fromUtf8(esperadasLog[i].id),
                  QString::fromUtf8(esperadasLog[i].erro), solucao);
  // The measurement entry identifies the record as work number and measurement number,
  // 'SEMVALOR/2', followed by the column.
  const auto medicoesLog = x.entradas(41);
  ASSERT_EQ(medicoesLog.size(), 1);
  esperaEntrada(medicoesLog[0], 41, QStringLiteral("OBRA MEDICAO"), QStringLiteral("SEMVALOR/2 - VALOR"),
                QStringLiteral("VALOR NULO NA COLUNA VALOR, GRAVADO COMO ZERO (OBRA MEDICAO. SEMVALOR/2)"), solucao);
}

// The competence is the year and the zero-filled month of the work's date.
TEST(Layouts37a41, CompetenceOfAWorkOfMarch2015) {
  // A single work of March 2015 with one contract, one inspector and one measurement that have no
  // dates of their own.
  test::InstalacaoGeracao g;
  g.executa(QStringLiteral("INSERT INTO CADOBRA (NUMERO, EMPRESA, DATA, VALOR, UNIDADE, QUANT) VALUES "
                           "('010/2015', 1, '2015-03-09', 1, '01', 1)"));
  g.executa(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, NUMOBRA) VALUES ('CT-1/2015', '010/2015')"));
  g.executa(QStringLiteral("INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL) VALUES ('010/2015', 'F1')"));
  g.executa(QStringLiteral("INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, VALOR) VALUES ('010/2015', 'M1', 2)"));
  // Run for exercise 2015; every record must carry the competence "201503", taken from the work's
  // date.
  ASSERT_EQ(gera(g, 2015).resultado, ResultadoGeracao::Concluida);
  EXPECT_EQ(g.linhas(QStringLiteral("ObraContrato.txt")),
            QList<QByteArray>{"9123" + pad("0102015", 10) + pad("CT12015", 16) + "201503"});
  EXPECT_EQ(g.linhas(QStringLiteral("ObraFis.txt")),
            QList<QByteArray>{"9123" + pad("0102015", 10) + brancos(16) + pad("F1", 10) + "201503" + brancos(16)});
  // The measurement's three dates are absent (24 blanks) and its amount 2 is "0000000000000200".
  EXPECT_EQ(g.linhas(QStringLiteral("ObraMed.txt")),
            QList<QByteArray>{"9123" + pad("0102015", 10) + pad("M1", 10) + "201503" + brancos(24)
                              + "0000000000000200" + brancos(20 + 8 + 10 + 10 + 11 + 100)});
}
