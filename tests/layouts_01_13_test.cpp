/*
 * Generates the court files of layouts 1 to 13, plus the organs layout numbered 42, from small
 * fixture data for March 2010, and checks their fixed-width bytes. Each test inserts rows into the
 * source tables and runs gera. It then compares whole lines or slices at fixed offsets, which
 * shows how each field is cut, padded, upper-cased and stripped of accents and signs.
 * baseOrcamentaria supplies the budget lines, funding sources, commitment 55 and supplier most
 * layouts join to. Amounts come out as sixteen characters in cents: 150.00 is 0000000000015000,
 * and -10.00 is -000000000001000 when the sign is kept.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "generation/generation_run.h"
#include "generation/layouts/layouts.h"
#include "support/generation_fixture.h"

using namespace tcerj;

namespace {

// Left-justifies with spaces and cuts at largura, the shape of text fields.
QByteArray pad(const QByteArray &s, int largura) { return s.leftJustified(largura, ' ', true); }
// Right-justifies with spaces and cuts at largura, the shape of codes such as commitment 55
// written as eight spaces then 55.
QByteArray rpad(const QByteArray &s, int largura) { return s.rightJustified(largura, ' ', true); }

// The budget lines, funding sources and entity that the layouts join to.
void baseOrcamentaria(test::InstalacaoGeracao &g) {
  g.executa(QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) "
                           "VALUES ('001', 'RECURSOS ORDINÁRIOS', '1', '100')"));
  // The code O'1, its apostrophe doubled for SQL, maps to court code 205, which AdConv and AltOrc
  // expect written as a space then 205.
  g.executa(QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) "
                           "VALUES ('O''1', 'FONTE COM APÓSTROFO', '1', '205')"));
  g.executa(QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2001', 'MANUTENÇÃO')"));
  g.executa(QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('0001', 'RESERVA')"));
  g.executa(QStringLiteral(
      "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
      "PROJATIV, CATEC, FONCODIGO, DOTAC) VALUES (10, 1, '1', '02', '020100', '04', '122', '0001', "
      "'2001', '3.3.90.39.00', '001', 1000.00)"));
  g.executa(QStringLiteral(
      "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
      "PROJATIV, CATEC, FONCODIGO, DOTAC) VALUES (11, 1, '1', '03', '030100', '12', '361', '0002', "
      "'0001', '4.4.90.51.00', 'O''1', 0)"));
  // A budget line of another entity never reaches the entity's files.
  g.executa(QStringLiteral(
      "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, PROJATIV, CATEC, FONCODIGO, DOTAC) "
      "VALUES (12, 2, '2', '01', '010100', '2001', '3.3.90.30.00', '001', 10)"));
  g.executa(QStringLiteral(
      "INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, TPEM, SUBEM, CONTRATO, VINGRUPO, "
      "VINCODIGO) VALUES (100, 1, 55, 10, 7, 'GL', '12', 'CT-001/2010', '001', '002')"));
  // The name with an apostrophe is written as VIACAO DOESTE in the tickets file.
  g.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (7, 'VIAÇÃO D''OESTE', '12345678000195')"));
}

// Runs this file's layouts only: the other groups' checks have their own tests.
ResultadoGeracao gera(test::InstalacaoGeracao &g, bool chContas = false) {
  // The log and states are dropped; callers see only the result.
  ErrorLog log;
  test::ObservadorTeste obs;
  EntradasGeracao e = g.entradas();
  e.ignorarContas = chContas;
  QList<Layout> layouts = layouts_01_13();
  // Of the layouts 42 to 48, only number 42 is added.
  for (const Layout &l : layouts_42_48())
    if (l.numero == 42) // the organs, tested here beside the first files
      layouts << l;
  return test::gera(GenerationRun(g.db(), log, obs), e, 2010, layouts).resultado;
}

} // namespace

TEST(Layouts01a13, ContractAndAgreementAmendments) {
  test::InstalacaoGeracao g;
  baseOrcamentaria(g);
  g.executa(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, EMPRESA, VEICPUB, DTPUBL, FLEGAL) VALUES "
                           "('CT-001/2010', 1, 'Diário Oficial', '2010-03-02', 'Lei 8.666/93')"));
  g.executa(QStringLiteral("INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DESCRICAO, DTLAN) VALUES "
                           "('CT-001/2010', '1º TERMO', 'Prorrogação de prazo', '2010-03-15')"));
  // Dated April, outside the March being generated, so AdCont gets only the first amendment.
  g.executa(QStringLiteral("INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DESCRICAO, DTLAN, VALOR) "
                           "VALUES ('CT-001/2010', '2º TERMO', 'Fora do mês', '2010-04-01', 10)"));
  g.executa(QStringLiteral("INSERT INTO CADCONV (CONVENIO, EMPRESA, LEGISLACAONUM, DTPUB, VINGRUPO, "
                           "VINCODIGO, FONCODIGO) VALUES ('CV-9', 1, 'Lei 100/2009', '2010-01-10', "
                           "'001', '002', 'O''1')"));
  g.executa(QStringLiteral("INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DESCRICAO, DTLAN, "
                           "DATAENCERRAMENTO, VALOR) VALUES ('CV-9', 'T2', 'Aditivo de valor', "
                           "'2010-03-20', '2014-06-30', 2500.50)"));
  // No end date: its AdConv line carries blanks for day and month and only the year.
  g.executa(QStringLiteral("INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DESCRICAO, DTLAN, VALOR) "
                           "VALUES ('CV-9', 'T3', 'Sem encerramento', '2010-03-21', 1)"));
  ASSERT_EQ(gera(g), ResultadoGeracao::Concluida);

  const auto adcont = g.linhas(QStringLiteral("AdCont.txt"));
  ASSERT_EQ(adcont.size(), 1);
  const QByteArray &a = adcont[0];
  ASSERT_EQ(a.size(), 460);
  EXPECT_EQ(a.mid(0, 4), "9123");
  EXPECT_EQ(a.mid(4, 26), pad("CT-001/2010", 26));
  EXPECT_EQ(a.mid(30, 16), pad("1\xBA TERMO", 16)); // accents other than letters stay
  EXPECT_EQ(a.mid(46, 50), pad("PRORROGACAO DE PRAZO", 50));
  EXPECT_EQ(a.mid(146, 8), "15032010");
  EXPECT_EQ(a.mid(154, 8), "        ");             // no end date
  EXPECT_EQ(a.mid(162, 50), pad("DIARIO OFICIAL", 50));
  EXPECT_EQ(a.mid(212, 8), "02032010");
  EXPECT_EQ(a.mid(220, 16), "0000000000000000");     // null amount
  EXPECT_EQ(a.mid(356, 6), "201003");
  EXPECT_EQ(a.mid(370, 8), "02010201");
  EXPECT_EQ(a.mid(378, 4), "0001");
  EXPECT_EQ(a.mid(382, 1), "2");
  EXPECT_EQ(a.mid(383, 4), "2001");
  // Lei 8.666/93 keeps its dots and loses its slash.
  EXPECT_EQ(a.mid(387, 50), pad("LEI 8.66693", 50));
  EXPECT_EQ(a.mid(437, 1), "S");
  EXPECT_EQ(a.mid(438, 4), "2010");
  EXPECT_EQ(a.mid(442, 4), "00  ");
  EXPECT_EQ(a.mid(446, 2), "04");
  EXPECT_EQ(a.mid(448, 8), "33903900");
  EXPECT_EQ(a.mid(456, 4), "122 ");

  auto adconv = g.linhas(QStringLiteral("AdConv.txt"));
  ASSERT_EQ(adconv.size(), 2);
  // Sorting by the launch date at offset 402 puts T2 of 20 March before T3 of 21 March.
  std::sort(adconv.begin(), adconv.end(), [](const QByteArray &x, const QByteArray &y) { return x.mid(402, 8) < y.mid(402, 8); });
  const QByteArray &v = adconv[0];
  ASSERT_EQ(v.size(), 805);
  EXPECT_EQ(v.mid(4, 16), pad("CV9", 16));
  EXPECT_EQ(v.mid(402, 8), "20032010");
  EXPECT_EQ(v.mid(410, 8), "30062010");               // end day and month, exercise year
  EXPECT_EQ(v.mid(418, 100), pad("LEI 1002009", 100));
  EXPECT_EQ(v.mid(576, 8), "10012010");
  // 2500.50 in cents over sixteen digits.
  EXPECT_EQ(v.mid(584, 16), "0000000000250050");
  EXPECT_EQ(v.mid(600, 2), "1 ");
  EXPECT_EQ(v.mid(632, 6), "201003");
  EXPECT_EQ(v.mid(766, 4), "  02");
  EXPECT_EQ(v.mid(770, 4), "0201");
  EXPECT_EQ(v.mid(778, 1), "2");
  EXPECT_EQ(v.mid(783, 8), "33903900");
  EXPECT_EQ(v.mid(791, 4), " 205");                   // the source code with an apostrophe
  EXPECT_EQ(v.mid(795, 4), "2010");
  EXPECT_EQ(adconv[1].mid(410, 8), "    2010");       // no end date
}

TEST(Layouts01a13, BudgetChangesByChangeType) {
  test::InstalacaoGeracao g;
  baseOrcamentaria(g);
  g.executa(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, EMPRESA, DTLAN, HISTORICO) VALUES "
                           "('D-15/2010', 1, '2010-03-10', 'Abre crédito' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'suplementar')"));
  const char *desald[] = {
      "(1, 10, 'D-15/2010', 3, '2010-03-12', 100.00)",  // IE 3, with appropriation: 12
      "(2, 10, 'D-15/2010', 3, '2010-03-12', 50.00)",   // summed with the one above
      "(3, 11, 'D-15/2010', 1, '2010-03-12', -150.00)", // IE 1, not positive: 19, no sign
      "(4, 11, 'D-15/2010', 3, '2010-03-13', 5.00)",    // IE 3 without appropriation: 10
      "(5, 11, 'D-15/2010', 9, '2010-03-14', 7.00)",    // unknown kind: blank code
      "(6, 12, 'D-15/2010', 2, '2010-03-12', 9.00)",    // another entity
      "(7, 10, 'D-15/2010', 2, '2010-02-28', 9.00)",    // another month
  };
  for (const char *v : desald)
    g.executa(QStringLiteral("INSERT INTO DESALD (REG, FICHA, DECRETO, IE, DTLAN, VALOR) VALUES ") + QLatin1String(v));
  ASSERT_EQ(gera(g), ResultadoGeracao::Concluida);

  auto linhas = g.linhas(QStringLiteral("AltOrc.txt"));
  std::sort(linhas.begin(), linhas.end());
  // The history's CR LF is removed without leaving a space, so the two words join as
  // CREDITOSUPLEMENTAR.
  const QByteArray historico = pad("ABRE CREDITOSUPLEMENTAR", 100);
  const QByteArray ficha10 = "9123" "2001" "2" "1" "12" + rpad("152010", 16) + "0201" "33903900" " 100"
                             "04" "2010" " 122" "0001" "12032010" "0000000000015000" "201003" "10032010"
                             + historico + pad("D152010", 10) + "12032010" "0201" "10032010";
  const QByteArray ficha11 = "9123" "0001" "3" "1" "19" + rpad("152010", 16) + "0301" "44905100" " 205"
                             "12" "2010" " 361" "0002" "12032010" "0000000000015000" "201003" "10032010"
                             + historico + pad("D152010", 10) + "12032010" "0301" "10032010";
  // Four lines: the rows of the other entity and of February are left out.
  ASSERT_EQ(linhas.size(), 4);
  EXPECT_EQ(linhas[3], ficha10);
  EXPECT_EQ(linhas[2], ficha11);
  EXPECT_EQ(linhas[1].mid(10, 2), "10");
  // The appropriation-less row dated 13 March stays a line of its own.
  EXPECT_EQ(linhas[1].mid(58, 8), "13032010");
  EXPECT_EQ(linhas[0].mid(10, 2), "  ");
  for (const QByteArray &l : linhas)
    EXPECT_EQ(l.size(), 226);
}

TEST(Layouts01a13, RevenueForecastUpdatesKeepTheirSign) {
  test::InstalacaoGeracao g;
  g.executa(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (20, 1, '1.1.1.2.04.10')"));
  g.executa(QStringLiteral("INSERT INTO RECALP (REG, FICHA, DTLAN, VALOR) VALUES (1, 20, '2010-03-05', -10.00)"));
  g.executa(QStringLiteral("INSERT INTO RECALP (REG, FICHA, DTLAN, VALOR) VALUES (2, 20, '2010-03-06', 0)"));
  g.executa(QStringLiteral("INSERT INTO RECALP (REG, FICHA, DTLAN, VALOR) VALUES (3, 20, '2010-03-31', 1234.56)"));
  ASSERT_EQ(gera(g), ResultadoGeracao::Concluida);
  auto linhas = g.linhas(QStringLiteral("APrevRec.txt"));
  std::sort(linhas.begin(), linhas.end());
  ASSERT_EQ(linhas.size(), 3);
  // Sorted, the positive update comes first with kind 1; -10.00 keeps its sign in the first
  // character, and zero takes kind 2 like the negative one.
  EXPECT_EQ(linhas[0], QByteArray("2010" "9123" "11120410" "1" "0000000000123456" "201003"));
  EXPECT_EQ(linhas[1], QByteArray("2010" "9123" "11120410" "2" "-000000000001000" "201003"));
  EXPECT_EQ(linhas[2], QByteArray("2010" "9123" "11120410" "2" "0000000000000000" "201003"));
  // Each line is 39 bytes plus CR LF, so three lines make 123 bytes.
  EXPECT_EQ(g.arquivo(QStringLiteral("APrevRec.txt")).size(), 3 * (39 + 2));
}

TEST(Layouts01a13, TravelTickets) {
  test::InstalacaoGeracao g;
  baseOrcamentaria(g);
  g.executa(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (100, 1, '2010-03-20', 500)"));
  // 17 characters of text plus 300 letters make a 317-character motive, which must be cut to its
  // 200-byte field.
  const QString motivo = QStringLiteral("Viagem a serviço ") + QString(300, QLatin1Char('m'));
  g.executa(QStringLiteral(
                "INSERT INTO DESPESAD (PKEMP, ITEM, TIPO, NUMBILH, CNPJEMI, NOMEEMI, DATABILH, MOTIVO, "
                "DESTINO, DATASAI, HORASAI, DATACHE, HORACHE, MATRICULA, NOMESERV, VALORBILH) VALUES "
                "(100, 1, 'V', 'B-77', '12.345.678/0001-95', 'Viação d''Oeste', '2010-03-08', '%1', "
                "'Rio de Janeiro', '2010-03-09', '08:30:00', NULL, NULL, '123-4', 'José da Silva', 320.10)")
                .arg(motivo));
  ASSERT_EQ(gera(g), ResultadoGeracao::Concluida);
  const auto linhas = g.linhas(QStringLiteral("Bilhete.txt"));
  ASSERT_EQ(linhas.size(), 1);
  const QByteArray &b = linhas[0];
  ASSERT_EQ(b.size(), 589);
  // After 9123, 0201 and 2010 comes commitment 55, right-justified in 10.
  EXPECT_EQ(b.mid(0, 22), QByteArray("9123" "0201" "2010" "        55"));
  EXPECT_EQ(b.mid(22, 8), "20032010");
  EXPECT_EQ(b.mid(30, 15), pad("B77", 15));
  // The issuer's number keeps its dots, loses slash and hyphen to become 12.345.678000195, and is
  // cut to 14.
  EXPECT_EQ(b.mid(45, 14), pad("12.345.6780001", 14));
  EXPECT_EQ(b.mid(59, 100), pad("VIACAO DOESTE", 100));
  EXPECT_EQ(b.mid(167, 200), ("VIAGEM A SERVICO " + QByteArray(300, 'M')).left(200));
  // Only hours and minutes of the departure time are written.
  EXPECT_EQ(b.mid(475, 5), "08:30");
  // The NULL arrival date leaves eight blanks.
  EXPECT_EQ(b.mid(480, 8), "        ");
  // Registration 123-4 loses its hyphen.
  EXPECT_EQ(b.mid(493, 10), pad("1234", 10));
  // 320.10 in cents over sixteen digits.
  EXPECT_EQ(b.mid(553, 16), "0000000000032010");
  EXPECT_EQ(b.mid(569, 6), "201003");
  EXPECT_EQ(b.mid(579, 10), pad("12", 10));            // global commitment: its sub-commitment

  // With type OR the field holds 0 right-justified instead of a sub-commitment.
  g.executa(QStringLiteral("UPDATE DESPES SET TPEM = 'OR'"));
  ASSERT_EQ(gera(g), ResultadoGeracao::Concluida);
  EXPECT_EQ(g.linhas(QStringLiteral("Bilhete.txt"))[0].mid(579, 10), "         0");
}

TEST(Layouts01a13, ReconciliationItemsWithTheirDocumentNumbers) {
  test::InstalacaoGeracao g;
  g.executa(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BALCO, SALDOINICIAL) VALUES ('1234-5', 1, '111201', 0)"));
  g.executa(QStringLiteral("INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, SEQ_TCE) VALUES (1, '111201', '10')"));
  // An open cheque of the month, found again by its number and date.
  g.executa(QStringLiteral("INSERT INTO ORDCAI (REG, EMPRESA, CONTA, DTLAN, CHEQN, NOME, DEBIT) VALUES "
                           "(77, 1, '1234-5', '2010-03-09', '850', 'Pagto - fornecedor', 300.00)"));
  ASSERT_EQ(gera(g), ResultadoGeracao::Concluida);
  const auto linhas = g.linhas(QStringLiteral("Concilia.txt"));
  ASSERT_EQ(linhas.size(), 1);
  // REG 77 ends the line right-justified in 8, and the name loses its hyphen, leaving one space
  // between the words.
  EXPECT_EQ(linhas[0], "2010" "9123" + pad("111201", 34) + "201003" "0" "1" + pad("PAGTO FORNECEDOR", 100)
                           + "09032010" "0000000000030000" "      77");

  // Ignoring accounts without a court relationship drops the account's items.
  g.executa(QStringLiteral("UPDATE CONPLA_KVOR SET SEQ_TCE = NULL"));
  // With the option off, the item is still written.
  ASSERT_EQ(gera(g, false), ResultadoGeracao::Concluida);
  EXPECT_EQ(g.linhas(QStringLiteral("Concilia.txt")).size(), 1);
  ASSERT_EQ(gera(g, true), ResultadoGeracao::Concluida);
  EXPECT_TRUE(g.arquivo(QStringLiteral("Concilia.txt")).isEmpty());
}

// Two DESORC rows in one organ must yield one line, and the organ of power 2, which no DESORC row
// names, none.
TEST(Layouts42a48, OrgansOnceWithTheResponsiblePerson) {
  test::InstalacaoGeracao g;
  g.executa(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('1', '02', 'Secretaria de Educação')"));
  g.executa(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('2', '01', 'Câmara')"));
  g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO) VALUES (1, 1, '1', '02')"));
  g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO) VALUES (2, 1, '1', '02')"));
  ASSERT_EQ(gera(g), ResultadoGeracao::Concluida);
  // Power 1 and organ 02 form the code written as a space then 102; the whole file is this one
  // line ending in CR LF.
  EXPECT_EQ(g.arquivo(QStringLiteral("Orgao.txt")),
            "2010" "9123" " 102" + pad("SECRETARIA DE EDUCACAO", 50) + "000000" "11144477735" "1" "01012009" "1\r\n");
}
