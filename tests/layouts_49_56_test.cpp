// Court layouts 49 to 56 on small fixtures: every record compared byte for
// byte, the error-log entries compared text for text.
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

namespace {

using test::pad;
using test::brancos;
using test::ordenadas;
using test::esperaEntrada;


using Execucao = test::ExecucaoGrupo;

// Runs the given layouts for exercise 2010 on the fixture's own entries; the default is every
// layout of the generation, but each test here passes layouts_49_56(), alone or after an extra
// layout.
Execucao gera(test::InstalacaoGeracao &g, const QList<Layout> &layouts = layoutsDaGeracao()) {
  return test::executaGrupo(g, g.entradas(), 2010, layouts);
}

// The TIPO text that layout 56's log entries must carry; the layout-47 test logs under the same
// text so that both layouts' entries share one TIPO.
const QString kTipoReceita = QStringLiteral("PREVEISAO DA RECEITA");
const QString kSolucaoValor =
    QStringLiteral("CORRIJA O VALOR NO SISTEMA DE CONTABILIDADE E GERE O ARQUIVO NOVAMENTE");
const QString kSolucaoReceita = QStringLiteral(
    "INFORME NO MODULO CONTAS MENU \"RECEITA\" - \"FICHA DA RECEITA\" - \"MANUTENCAO DAS FICHAS\", ORCAMENTARIO");

} // namespace

// Tenders homologated in the month (49) and tenders published in it (55).
class Licitacoes : public ::testing::Test {
protected:
  // Five CADLIC rows for layouts 49 and 55: three adjudicated and homologated in March, one
  // homologated in March with a NULL DTADJ, and one homologated in February.
  void SetUp() override {
    // Each tuple follows the column order of the INSERT below; the SQL concatenation puts a real
    // CR LF into one description, and the doubled quote stores an apostrophe.
    const char *linhas[] = {
        // Taken: adjudicated, homologated in March.
        "('TP-002/2010', 'TOM3', 'Menor Preco Global', 'Pavimentação da Rua d''Itaperu' || ASCII_CHAR(13) || "
        "ASCII_CHAR(10) || 'e adjacências', 'PROC-12/2010', '2010-02-01', '2010-03-29', '2010-03-31', "
        "'2010-01-15', 'Aviso nº 2/2010', 'Jornal O Fluminense', 1250000.5)",
        "('CC-005/2010', 'CCO2', 'Menor Preco Unitario', 'Merenda', 'PROC-5', '2010-02-20', '2010-03-02', "
        "'2010-03-01', '2010-03-05', NULL, 'Diário Oficial', 120000)",
        // Codes outside the court's tables (criterion in another case).
        "('XX-009/2010', 'LEIL', 'menor preco global', 'Leilão', NULL, '2010-03-01', '2010-03-03', "
        "'2010-03-04', NULL, NULL, NULL, 10)",
        // Homologated in March but never adjudicated: not in layout 49.
        "('CC-006/2010', 'CCO2', 'Menor Preco Unitario', 'Sem adjudicação', 'PROC-6', '2010-02-20', NULL, "
        "'2010-03-18', '2010-03-31', NULL, 'Portal', 50)",
        // Homologated in another month.
        "('CO-001/2010', 'CON4', 'Tecnica e Preco', 'Consultoria', 'PROC-1', '2010-01-10', '2010-02-27', "
        "'2010-02-28', '2010-04-01', NULL, 'Diário Oficial do Estado', 300000)",
    };
    // Every tuple is appended to the same INSERT prefix, so a new row must list all twelve values
    // in that order.
    for (const char *v : linhas)
      g.executa(QStringLiteral("INSERT INTO CADLIC (NUMLIC, MODLIC, DISCR7, DISCR, NUMPRO, DATAE, DTADJ, DTHOM, "
                               "DTPUB, NROPUBL, NOMPUBL, VALOR) VALUES ")
                + QString::fromUtf8(v));
  }
  // A fresh installation per test, since gtest builds the fixture again for each TEST_F.
  test::InstalacaoGeracao g;
};

// Offsets used below come from the full record: date at 40, notice at 56, modality at 462, process
// at 482, value at 504 and criterion at 520; 4+36+8+8+40+50+300+16+2+18+16+6+16+3+16+8+50+8 = 605
// bytes.
TEST_F(Licitacoes, TendersHomologatedAndAdjudicated) {
  const Execucao x = gera(g, layouts_49_56());
  // ordenadas sorts the records, so index 0 is CC-005, 1 is TP-002 and 2 is XX-009 after the
  // common prefix.
  const auto linhas = ordenadas(g.linhas(QStringLiteral("Licitaca.txt")));
  ASSERT_EQ(linhas.size(), 3);
  // Traced from the TP-002 row: DTPUB 2010-01-15 becomes 15012010, the description loses its line
  // break, apostrophe and accents, PROC-12/2010 becomes PROC122010, DATAE gives 201002, and
  // 1250000.5 becomes 125000050 cents padded to 16 digits.
  const QByteArray tomada = "9123" + pad("TP-002/2010", 36) + "15012010" + brancos(8)
                            + pad("AVISO N\xBA 22010", 40) + brancos(50)
                            + pad("PAVIMENTACAO DA RUA DITAPERUE ADJACENCIAS", 300) + brancos(16) + "10"
                            + brancos(18) + pad("PROC122010", 16) + "201002" + "0000000125000050" + "2" "9" "1"
                            + brancos(16) + "31032010" + brancos(50) + "01022010";
  EXPECT_EQ(linhas[1], tomada);
  // CCO2: a space and 5; unit-price criterion 3; no notice number.
  const QByteArray &convite = linhas[0];
  // With a NULL NROPUBL the 40-byte notice field is all blanks, and the value 120000 appears as
  // 12000000 cents.
  EXPECT_EQ(convite.mid(4, 36), pad("CC-005/2010", 36));
  EXPECT_EQ(convite.mid(56, 40), brancos(40));
  EXPECT_EQ(convite.mid(462, 2), " 5");
  EXPECT_EQ(convite.mid(504, 16), "0000000012000000");
  EXPECT_EQ(convite.mid(520, 1), "3");
  // Neither code is known: blanks, never another tender's codes.
  const QByteArray &leilao = linhas[2];
  // The XX-009 row has NULL DTPUB and NUMPRO, so both fields are blank, and its lowercase
  // criterion leaves position 520 blank before the fixed 91.
  EXPECT_EQ(leilao.mid(4, 11), "XX-009/2010");
  EXPECT_EQ(leilao.mid(40, 8), brancos(8));
  EXPECT_EQ(leilao.mid(462, 2), "  ");
  EXPECT_EQ(leilao.mid(482, 16), brancos(16));
  EXPECT_EQ(leilao.mid(520, 3), " 91");
  for (const QByteArray &l : linhas)
    EXPECT_EQ(l.size(), 605);
  // Status 1 goes with a run of this file that wrote no log entry.
  EXPECT_EQ(x.status(QStringLiteral("Licitaca.txt")), QStringLiteral("1"));
}

// A NULL VALOR still yields the XX-009 record, with 16 zeros, but flips the file status to 0 and
// adds one layout-49 entry naming the tender and column.
TEST_F(Licitacoes, ATenderWithoutValueIsWrittenAsZeroAndLogged) {
  g.executa(QStringLiteral("UPDATE CADLIC SET VALOR = NULL WHERE NUMLIC = 'XX-009/2010'"));
  const Execucao x = gera(g, layouts_49_56());
  const auto linhas = ordenadas(g.linhas(QStringLiteral("Licitaca.txt")));
  ASSERT_EQ(linhas.size(), 3);
  EXPECT_EQ(linhas[2].mid(504, 16), "0000000000000000");
  EXPECT_EQ(x.status(QStringLiteral("Licitaca.txt")), QStringLiteral("0"));
  const auto entradas = x.entradas(49);
  ASSERT_EQ(entradas.size(), 1);
  esperaEntrada(entradas[0], 49, QStringLiteral("LICITACAO"), QStringLiteral("XX-009/2010 - VALOR"),
                QStringLiteral("VALOR NULO NA COLUNA VALOR, GRAVADO COMO ZERO (LICITACAO. XX-009/2010)"),
                kSolucaoValor);
}

// Layout 55 selects by DTPUB in March only: CC-005 (5 March) and the never-adjudicated CC-006 (31
// March) qualify, while TP-002 (January), XX-009 (NULL) and CO-001 (April) do not.
TEST_F(Licitacoes, PublicationsOfTheMonthWhateverTheirAdjudication) {
  const Execucao x = gera(g, layouts_49_56());
  const auto linhas = ordenadas(g.linhas(QStringLiteral("PubLic.txt")));
  const QList<QByteArray> esperadas = {
      pad("CC-005/2010", 36) + "9123" "05032010" "     1" + pad("DIARIO OFICIAL", 50) + "201003",
      pad("CC-006/2010", 36) + "9123" "31032010" "     1" + pad("PORTAL", 50) + "201003",
  };
  EXPECT_EQ(linhas, esperadas);
  EXPECT_EQ(x.status(QStringLiteral("PubLic.txt")), QStringLiteral("1"));
}

// Action values are summed per program and plan: 100.10+200+300 from action 1 plus 0.01 from
// action 2 give 600.11, written as 60011; NULL action values add nothing.
TEST(Layouts49a56, MultiYearPlanProgramsSumTheirActions) {
  test::InstalacaoGeracao g;
  g.executa(QStringLiteral("INSERT INTO PPAPROG (CODIGO, ANO, CODDISCRI, DISCRI, OBJET) VALUES (1, 2010, '0010', "
                           "'Ensino Fundamental - Qualidade', 'Garantir o acesso' || ASCII_CHAR(13) || "
                           "ASCII_CHAR(10) || 'à escola d''ensino')"));
  g.executa(QStringLiteral("INSERT INTO PPAACOES (CODIGO, ANO, CODACAO, VALOR01, VALOR02, VALOR03, VALOR04) "
                           "VALUES (1, 2010, 1, 100.10, 200, NULL, 300)"));
  g.executa(QStringLiteral("INSERT INTO PPAACOES (CODIGO, ANO, CODACAO, VALOR01, VALOR02, VALOR03, VALOR04) "
                           "VALUES (1, 2010, 2, 0.01, NULL, NULL, NULL)"));
  // A program of an earlier plan, and one without actions (not written).
  g.executa(QStringLiteral("INSERT INTO PPAPROG (CODIGO, ANO, CODDISCRI, DISCRI) VALUES (1, 2006, '10', 'Antigo')"));
  g.executa(QStringLiteral("INSERT INTO PPAACOES (CODIGO, ANO, CODACAO, VALOR01) VALUES (1, 2006, 1, 5)"));
  // Program 2 of 2010 has no PPAACOES row, so no record is expected for it.
  g.executa(QStringLiteral("INSERT INTO PPAPROG (CODIGO, ANO, CODDISCRI, DISCRI) VALUES (2, 2010, '0020', 'Vazio')"));
  const Execucao x = gera(g, layouts_49_56());
  const auto linhas = ordenadas(g.linhas(QStringLiteral("Programappa.txt")));
  // The 2006 program's code 10 is right-aligned in four bytes, its value 5 becomes 500, and its
  // plan spans 2006 to 2009; the 2010 objective loses its line break, accent and apostrophe.
  const QList<QByteArray> esperadas = {
      "  10" + brancos(2) + pad("ANTIGO", 50) + "9123" + brancos(4) + brancos(120) + "0000000000000500"
          + "2006" "2009",
      "0010" + brancos(2) + pad("ENSINO FUNDAMENTAL QUALIDADE", 50) + "9123" + brancos(4)
          + pad("GARANTIR O ACESSOA ESCOLA DENSINO", 120) + "0000000000060011" + "2010" "2013",
  };
  EXPECT_EQ(linhas, esperadas);
  EXPECT_EQ(x.status(QStringLiteral("Programappa.txt")), QStringLiteral("1"));
}

// Budget programs: initial budget (DESORC) and budget lines (DESDIS).
TEST(Layouts49a56, ProgramsOneLineWhenInitialBudgetAndLinesAgreeTwoWhenNot) {
  test::InstalacaoGeracao g;
  g.executa(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0010', 'Ensino - Básico')"));
  g.executa(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0020', 'Saúde')"));
  g.executa(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0030', 'Sem dotação')"));
  g.executa(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0040', 'Outra entidade')"));
  // DESORC rows of entity 1 and those with NULL EMPRESA both count: program 0010 gets 600+400 =
  // 1000, matching its DESDIS 1000, so one line; entity 2's program 0040 is left out in both
  // tables.
  const char *desorc[] = {
      "(1, 1, '0010', 600)", "(2, NULL, '0010', 400)", "(3, 1, '0020', 500)", "(4, 2, '0040', 9)",
      "(5, 1, '0020', NULL)",
  };
  for (const char *v : desorc)
    g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PROGRAMA, DOTAC) VALUES ") + QLatin1String(v));
  const char *desdis[] = {
      "(1, 1, '0010', 1000)", "(2, 1, '0020', 700.25)", "(3, 1, '0030', NULL)", "(4, 2, '0040', 9)",
  };
  for (const char *v : desdis)
    g.executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PROGRAMA, DOTAC) VALUES ") + QLatin1String(v));

  const Execucao x = gera(g, layouts_49_56());
  const auto linhas = ordenadas(g.linhas(QStringLiteral("Programa.txt")));
  auto linha = [](const QByteArray &programa, const QByteArray &nome, const QByteArray &valor) {
    return programa + "00" + pad(nome, 50) + "9123" "2010" + brancos(120) + valor;
  };
  // 0020 disagrees (DESORC 500, its NULL row adding nothing, against DESDIS 700.25), so it gets
  // two lines, 50000 and 70025; 0030 exists only in DESDIS with a NULL appropriation and is
  // written as zero.
  const QList<QByteArray> esperadas = {
      linha("0010", "ENSINO BASICO", "0000000000100000"),
      linha("0020", "SAUDE", "0000000000050000"),
      linha("0020", "SAUDE", "0000000000070025"),
      linha("0030", "SEM DOTACAO", "0000000000000000"),
  };
  EXPECT_EQ(linhas, esperadas);
  // The budget lines without appropriation: zero, and the log says so.
  EXPECT_EQ(x.status(QStringLiteral("Programa.txt")), QStringLiteral("0"));
  // Only the NULL DESDIS value of 0030 is logged; the NULL DESORC row of 0020 produces no entry.
  const auto entradas = x.entradas(51);
  ASSERT_EQ(entradas.size(), 1);
  esperaEntrada(entradas[0], 51, QStringLiteral("PROGRAMA"), QStringLiteral("0030 - VALOR"),
                QStringLiteral("VALOR NULO NA COLUNA VALOR, GRAVADO COMO ZERO (PROGRAMA. 0030)"), kSolucaoValor);
}

TEST(Layouts49a56, ActionsByTheFirstDigitOfTheirCode) {
  test::InstalacaoGeracao g;
  // Eight action names with accents and a hyphen; the expected records below show them uppercased
  // without accents or hyphen and padded to 255 bytes.
  const char *acoes[][2] = {
      {"0001", "Indenizações"}, {"9001", "Reserva de Contingência"}, {"3001", "Construção - Creche"},
      {"4001", "Manutenção"},   {"5001", "Só entidade NULL"},        {"6001", "Com dotação"},
      {"7001", "Extra"},        {"8001", "Outra entidade"},
  };
  for (const auto &a : acoes)
    g.executa(QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('%1', '%2')")
                  .arg(QString::fromLatin1(a[0]), QString::fromUtf8(a[1])));
  // These two actions come only from DESORC, and the expected lines give both type 3, while 3001
  // and 5001 get 1 and 4001 gets 2.
  const char *desorc[] = {
      "(1, 1, '0001', '04', '122', '0002')", "(2, NULL, '9001', '99', '999', '0090')",
  };
  for (const char *v : desorc)
    g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PROJATIV, FUNCAO, SUBFUNCAO, PROGRAMA) VALUES ")
              + QLatin1String(v));
  // AND binds before OR: the entity's lines whatever their appropriation and
  // kind, plus lines without entity only when budgetary and without appropriation.
  const char *desdis[] = {
      "(1, 1, '3001', '12', '365', '0011', 1000, 'N')",    // entity: taken
      "(2, 1, '4001', '04', '122', '0002', 10, 'S')",      // entity, extra-budgetary: taken
      "(3, NULL, '5001', '10', '301', '0020', 0, 'N')",    // no entity, zero, budgetary: taken
      "(4, NULL, '6001', '10', '301', '0020', 5, 'N')",    // no entity, appropriation: left out
      "(5, NULL, '7001', '10', '301', '0020', 0, 'S')",    // no entity, extra-budgetary: left out
      "(6, 2, '8001', '10', '301', '0020', 0, 'N')",       // another entity: left out
      "(7, 1, '3001', '12', '365', '0011', 5, 'N')",       // same action again: one line
  };
  for (const char *v : desdis)
    g.executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PROJATIV, FUNCAO, SUBFUNCAO, PROGRAMA, DOTAC, "
                             "EXTRA) VALUES ") + QLatin1String(v));

  const Execucao x = gera(g, layouts_49_56());
  const auto linhas = ordenadas(g.linhas(QStringLiteral("ProjAtv.txt")));
  // Builds the expected record; the subfunction is expected right-aligned in four bytes, so 365
  // appears as space followed by 365.
  auto linha = [](const QByteArray &tipo, const QByteArray &acao, const QByteArray &nome, const QByteArray &funcao,
                  const QByteArray &subfuncao, const QByteArray &programa) {
    return "2010" "9123" + tipo + acao + pad(nome, 255) + brancos(120) + "000000" + funcao + subfuncao + programa
           + brancos(240);
  };
  // 3001 appears once although fichas 1 and 7 both name it, and 6001, 7001 and 8001 are absent as
  // the row comments predict.
  const QList<QByteArray> esperadas = {
      linha("1", "3001", "CONSTRUCAO CRECHE", "12", " 365", "0011"),
      linha("1", "5001", "SO ENTIDADE NULL", "10", " 301", "0020"),
      linha("2", "4001", "MANUTENCAO", "04", " 122", "0002"),
      linha("3", "0001", "INDENIZACOES", "04", " 122", "0002"),
      linha("3", "9001", "RESERVA DE CONTINGENCIA", "99", " 999", "0090"),
  };
  EXPECT_EQ(linhas, esperadas);
  EXPECT_EQ(x.status(QStringLiteral("ProjAtv.txt")), QStringLiteral("1"));
}

// Revenue collected in March through RECEITA_NIVEL.
class ReceitaArrecadada : public ::testing::Test {
protected:
  // Writes the court revenue table as a DataPacket of four 80-byte string fields and five items
  // with TIPO 1, 0 or 2, then fills RECDIS and RECEIT; an ASSERT here ends SetUp early if the file
  // cannot be written.
  void SetUp() override {
    // Court revenue items: a posting item, a grouping item, an intra-budget one.
    const QString td = g.inst.raizKvor() + QStringLiteral("TABDEF/");
    DataPacket p;
    for (const char *c : {"ANO", "CODIGO", "DESCRICAO", "TIPO"})
      p.campos.append({QString::fromLatin1(c), QStringLiteral("string"), 80});
    const char *itens[][2] = {
        {"11120200", "1"}, {"11120000", "0"}, {"77210000", "2"}, {"91722101", "1"}, {"13250000", "1"},
    };
    for (const auto &i : itens)
      p.linhas.append({{QStringLiteral("ANO"), QStringLiteral("2008")},
                       {QStringLiteral("CODIGO"), QString::fromLatin1(i[0])},
                       {QStringLiteral("DESCRICAO"), QStringLiteral("ITEM")},
                       {QStringLiteral("TIPO"), QString::fromLatin1(i[1])}});
    ASSERT_TRUE(writeDataPacket(td + QStringLiteral("ESP_RECEITA_RJ.XML"), p));

    const char *fichas[] = {
        "(1, 1, '1.1.1.2.02.00')", "(2, 1, '1.1.1.2.02.01')", // one item of ten characters
        "(3, 1, '1.3.2.5.00.00')",                           // a negative total
        "(4, 1, '9.1.7.2.21.01')",                           // a deduction with a negative total
        "(5, 1, '9.1.7.2.22.01')",                           // a deduction reversed
        "(6, 1, '1112000000')",                              // a grouping item: logged
        "(7, 1, '7721000000')",                              // intra-budget item: logged
        "(8, 1, '1325')",                                    // fewer than 8 digits
        "(9, 1, '1.7.2.1.01.05')",                           // adds up to zero
        "(10, 2, '1.1.1.3.05.00')",                          // another entity
        "(11, 1, '1325000000')",                             // a posting item: not logged
    };
    for (const char *v : fichas)
      g.executa(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES ") + QLatin1String(v));
    // Only March entries of entity-1 fichas count: receipt 3 (February) and 14 (April) drop out,
    // and ficha 9's 5 and -5 cancel to zero so it writes no line.
    const char *receitas[] = {
        "(1, 1, '2010-03-01', 1000.25)", "(2, 2, '2010-03-31', 500)", "(3, 1, '2010-02-27', 99)",
        "(4, 3, '2010-03-10', -40)",     "(5, 4, '2010-03-10', -300)", "(6, 5, '2010-03-11', 20)",
        "(7, 6, '2010-03-12', 7.5)",     "(8, 7, '2010-03-12', 8)",    "(9, 8, '2010-03-13', 9)",
        "(10, 9, '2010-03-14', 5)",      "(11, 9, '2010-03-15', -5)",  "(12, 10, '2010-03-16', 11)",
        "(13, 11, '2010-03-16', 12)",    "(14, 1, '2010-04-01', 77)",
    };
    for (const char *v : receitas)
      g.executa(QStringLiteral("INSERT INTO RECEIT (REG, FICHA, DTLAN, VAREC) VALUES ") + QLatin1String(v));
  }
  test::InstalacaoGeracao g;
};

TEST_F(ReceitaArrecadada, EntryTypeAndAmountBySignAndGroup) {
  const Execucao x = gera(g, layouts_49_56());
  const auto linhas = ordenadas(g.linhas(QStringLiteral("RecLanc.txt")));
  // Each record is 4+1+8+6+16 = 35 bytes; fichas 1 and 2 meet on 111202 with 1000.25+500 =
  // 1500.25, ficha 3's -40 becomes type 2 with 4000, deduction 917221's -300 becomes type 1 with
  // 30000, and deduction 917222's +20 becomes type 2.
  const QList<QByteArray> esperadas = {
      "9123" "1" "11120000" "201003" "0000000000000750",
      "9123" "1" "111202  " "201003" "0000000000150025",
      "9123" "1" "1325    " "201003" "0000000000000900",
      "9123" "1" "13250000" "201003" "0000000000001200",
      "9123" "1" "77210000" "201003" "0000000000000800",
      "9123" "1" "917221  " "201003" "0000000000030000",
      "9123" "2" "132500  " "201003" "0000000000004000",
      "9123" "2" "917222  " "201003" "0000000000002000",
  };
  EXPECT_EQ(linhas, esperadas);
  // Eight records of 35 bytes each, plus two line-end bytes per record.
  EXPECT_EQ(g.arquivo(QStringLiteral("RecLanc.txt")).size(), 8 * (35 + 2));
}

// Of the logged codes, 1112000000 maps to the TIPO 0 item and 7721000000 to the TIPO 2 item;
// 1325000000 maps to a TIPO 1 item and is not logged.
TEST_F(ReceitaArrecadada, ItemsThatAreNotPostingItemsAreLoggedOnce) {
  const Execucao x = gera(g, layouts_49_56());
  EXPECT_EQ(x.resultado, ResultadoGeracao::ConcluidaComErros);
  EXPECT_EQ(x.status(QStringLiteral("RecLanc.txt")), QStringLiteral("0"));
  auto entradas = x.entradas(56);
  ASSERT_EQ(entradas.size(), 2);
  // Entries are sorted by ID so that the checks do not rely on the order in which the log returns
  // them.
  std::sort(entradas.begin(), entradas.end(), [](const EntradaErro &a, const EntradaErro &b) { return a.id < b.id; });
  esperaEntrada(entradas[0], 56, kTipoReceita, QStringLiteral("1112000000"),
                QStringLiteral("CODIGO INVALIDO (1112000000)"), kSolucaoReceita);
  esperaEntrada(entradas[1], 56, kTipoReceita, QStringLiteral("7721000000"),
                QStringLiteral("CODIGO INVALIDO (7721000000)"), kSolucaoReceita);
}

// A layout numbered 47 is put before group 56 and logs ficha 6's code under the same TIPO and ID
// that layout 56 would use.
TEST_F(ReceitaArrecadada, AnItemTheForecastAlreadyLoggedIsNotLoggedAgain) {
  // Stands in for the forecast layout, which logs under the same TIPO and ID.
  Layout previsao;
  previsao.numero = 47;
  previsao.titulo = QStringLiteral("47. PREVISÃO DA RECEITA");
  previsao.arquivo = QStringLiteral("PrevRec.txt");
  previsao.largura = [](const ContextoGeracao &) { return 10; };
  previsao.sql = [](const ContextoGeracao &) {
    return QStringLiteral("SELECT CODRE FROM RECDIS WHERE FICHA = 6");
  };
  // Each row logs one entry for layout 47 and returns a single 10-byte text field, matching the
  // width of 10.
  previsao.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    c.ESCREVE_ERRO(47, kTipoReceita, r.texto(QStringLiteral("CODRE")), QStringLiteral("PREVISTA"), QString());
    return {campo::texto(10, r.texto(QStringLiteral("CODRE")))};
  };
  QList<Layout> layouts{previsao};
  layouts += layouts_49_56();
  const Execucao x = gera(g, layouts);
  ASSERT_EQ(x.entradas(47).size(), 1);
  // Layout 56 now logs only 7721000000, because 1112000000 is already in the log under
  // kTipoReceita.
  const auto entradas = x.entradas(56);
  ASSERT_EQ(entradas.size(), 1);
  EXPECT_EQ(entradas[0].id.trimmed(), QStringLiteral("7721000000"));
  // The line is written and the file marked all the same.
  EXPECT_EQ(x.status(QStringLiteral("RecLanc.txt")), QStringLiteral("0"));
  EXPECT_EQ(g.linhas(QStringLiteral("RecLanc.txt")).size(), 8);
}

// Truncates the court table to a broken XML fragment before each run.
TEST_F(ReceitaArrecadada, ADamagedCourtTableStopsTheRunBeforeItsFirstFileWithOrWithoutCollection) {
  QFile f(g.inst.raizKvor() + QStringLiteral("TABDEF/ESP_RECEITA_RJ.XML"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("<DATAPACKET>cortado");
  f.close();
  // A month without collection, or with: the table is read when the run
  // starts either way, and the run stops there naming the file.
  for (const char *data : {"2010-04-01", "2010-03-10"}) {
    // Moves every RECEIT row to one date, first a month with no collection, then March.
    g.executa(QStringLiteral("UPDATE RECEIT SET DTLAN = '%1'").arg(QString::fromLatin1(data)));
    // Cleared before each run so that the single expected message belongs to this run.
    g.mensagens.mensagens.clear();
    const Execucao x = gera(g, layouts_49_56());
    EXPECT_EQ(x.resultado, ResultadoGeracao::EntradaRecusada) << data;
    ASSERT_EQ(g.mensagens.mensagens.size(), 1) << data;
    EXPECT_TRUE(g.mensagens.mensagens[0].text.contains(QStringLiteral("ESP_RECEITA_RJ.XML")))
        << g.mensagens.mensagens[0].text.toStdString();
    // No file was started and RecLanc.txt has no lines, so the table is read before the first
    // layout runs.
    EXPECT_TRUE(x.iniciados.isEmpty()) << data;
    EXPECT_TRUE(g.linhas(QStringLiteral("RecLanc.txt")).isEmpty()) << data;
  }
}
