// Court layouts 25 to 30 on small fixtures: every record compared byte for
// byte, the error-log entries of layouts 26, 27 and 28 compared text for text.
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
using test::rpad;
using test::brancos;
using test::ordenadas;


using Execucao = test::ExecucaoGrupo;

// Runs this group's six layouts, in their order, for the given month.
Execucao gera(test::InstalacaoGeracao &g, const QString &mes = QStringLiteral("03 - Março")) {
  // Starts from the fixture's inputs and overrides only the month, decoded by mesDoPeriodo from a
  // label such as "03 - Março".
  EntradasGeracao e = g.entradas();
  e.mes = mesDoPeriodo(mes);
  // The exercise is fixed at 2010 for this whole group.
  return test::executaGrupo(g, e, 2010, layouts_25_30());
}

// The log stores these fields padded to ErrorLog's column widths, so the expected texts are padded
// the same way. The solution is compared unpadded.
void esperaEntrada(const EntradaErro &e, int seq, const QString &tipo, const QString &id,
                   const QString &erro, const QString &solucao) {
  EXPECT_EQ(e.seq, seq);
  EXPECT_EQ(e.tipo, tipo.leftJustified(ErrorLog::kLarguraTipo));
  EXPECT_EQ(e.id, id.leftJustified(ErrorLog::kLarguraId));
  EXPECT_EQ(e.erro, erro.leftJustified(ErrorLog::kLarguraErro));
  EXPECT_EQ(e.solucao, solucao);
}

// Source '001' is tied to court code '100', which records show as " 100".
void fonte(test::InstalacaoGeracao &g) {
  g.executa(QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) "
                           "VALUES ('001', 'RECURSOS ORDINÁRIOS', '1', '100')"));
}

// A budget line: classification, appropriation and insertion date.
void ficha(test::InstalacaoGeracao &g, int numero, int empresa, const char *poderOrgao, const char *codlo,
           const char *funcao, const char *subfuncao, const char *programa, const char *projativ,
           const char *catec, const char *extra, const char *dotac, const char *dtInserir) {
  // poderOrgao is split into PODER (its first two characters) and ORGAO (the rest), so "0201"
  // gives '02' and '01'. dotac and dtInserir are spliced unquoted, so callers pass "NULL" or a
  // quoted date. Every budget line uses source '001'.
  g.executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, "
                           "PROGRAMA, PROJATIV, CATEC, FONCODIGO, EXTRA, DOTAC, DT_INSERIR) VALUES "
                           "(%1, %2, '%3', '%4', '%5', '%6', '%7', '%8', '%9', '%10', '001', '%11', %12, %13)")
                .arg(numero)
                .arg(empresa)
                .arg(QString::fromLatin1(poderOrgao).left(2), QString::fromLatin1(poderOrgao).mid(2),
                     QString::fromLatin1(codlo), QString::fromLatin1(funcao), QString::fromLatin1(subfuncao),
                     QString::fromLatin1(programa), QString::fromLatin1(projativ), QString::fromLatin1(catec),
                     QString::fromLatin1(extra))
                .arg(QString::fromLatin1(dotac), QString::fromLatin1(dtInserir)));
}

// Overwrites one of the court's item tables with the given rows (CODIGO, TIPO).
void tabelaItens(test::InstalacaoGeracao &g, const char *arquivo, const QList<QStringList> &linhas) {
  // Builds a packet with four string columns, each 80 wide.
  DataPacket p;
  for (const char *c : {"ANO", "CODIGO", "DESCRICAO", "TIPO"})
    p.campos.append({QString::fromLatin1(c), QStringLiteral("string"), 80});
  for (const QStringList &l : linhas) {
    DataPacketRow r;
    // Every row is dated 2008 and described as "ITEM " plus its code; only CODIGO and TIPO come
    // from the caller.
    r.insert(QStringLiteral("ANO"), QStringLiteral("2008"));
    r.insert(QStringLiteral("CODIGO"), l.value(0));
    r.insert(QStringLiteral("DESCRICAO"), QStringLiteral("ITEM ") + l.value(0));
    r.insert(QStringLiteral("TIPO"), l.value(1));
    p.linhas.append(r);
  }
  // The file goes under TABDEF in the installation's root, where the run reads the court tables.
  // ASSERT_TRUE here only leaves this helper, so the calling SetUp carries on after a failed
  // write.
  ASSERT_TRUE(writeDataPacket(g.inst.raizKvor() + QStringLiteral("TABDEF/") + QString::fromLatin1(arquivo), p));
}

} // namespace

// Appropriations: January sends the budget law, later months the lines
// inserted in them; lines of one classification are summed.
class Dotacao : public ::testing::Test {
protected:
  void SetUp() override {
    fonte(g);
    // Two lines that differ only in FICHA: one never dated, one inserted in January.
    ficha(g, 1, 1, "0201", "020101", "04", "122", "0002", "2.01", "3.3.90.30.00", "N", "1000.00", "NULL");
    // FICHA 1 and 2 differ only in FICHA, value and date, so in January they are summed as one
    // classification.
    ficha(g, 2, 1, "0201", "020101", "04", "122", "0002", "2.01", "3.3.90.30.00", "N", "234.56", "'2010-01-20'");
    // Inserted on 15 February: neither January's nor March's.
    ficha(g, 3, 1, "0201", "020101", "04", "122", "0002", "2.01", "3.1.90.11.00", "N", "500.00", "'2010-02-15'");
    // Two lines of March summed; a leading zero in PROJATIV gives the type "3".
    ficha(g, 4, 1, "0204", "020401", "12", "361", "0010", "0.02", "4.4.90.52.00", "N", "80000.00", "'2010-03-10'");
    // 80000.00 + 15000.50 = 95000.50 for the March classification.
    ficha(g, 5, 1, "0204", "020401", "12", "361", "0010", "0.02", "4.4.90.52.00", "N", "15000.50", "'2010-03-31'");
    // Extra-budgetary, and another entity's: never sent.
    ficha(g, 6, 1, "0204", "020401", "12", "361", "0010", "0.02", "4.4.90.52.00", "S", "10.00", "'2010-03-10'");
    // FICHA 7 and 8 belong to entity 2: one undated and one dated March, and neither may appear.
    ficha(g, 7, 2, "0101", "010101", "01", "031", "0001", "2001", "3.3.90.30.00", "N", "10.00", "NULL");
    ficha(g, 8, 2, "0101", "010101", "01", "031", "0001", "2001", "3.3.90.30.00", "N", "10.00", "'2010-03-10'");
  }

  // Widths add up to 72: 4 + 8 + 4 + 4 + 1 + 4 + 4 + 2 + 4 + 4 + 16 + 1 + 6 + 6 + 4. codlo is
  // passed as four characters.
  static QByteArray linha(const QByteArray &catec8, const QByteArray &codlo, const QByteArray &tipo,
                          const QByteArray &projativ, const QByteArray &funcao, const QByteArray &subfuncao,
                          const QByteArray &programa, const QByteArray &dotac, const QByteArray &orgao) {
    return "9123" + catec8 + codlo + "2010" + tipo + projativ + " 100" + funcao + subfuncao + programa + dotac
           + "1" + "000000" + "000000" + orgao;
  }

  test::InstalacaoGeracao g;
};

// January sends FICHA 1 (no date) and FICHA 2 (January), summed to 1000.00 + 234.56 = 1234.56,
// "0000000000123456". PROJATIV '2.01' gives type "2" and " 201". FICHA 3, dated February, stays
// out.
TEST_F(Dotacao, JanuarySendsTheBudgetLawSummedByClassification) {
  const Execucao x = gera(g, QStringLiteral("01 - Janeiro"));
  ASSERT_EQ(x.resultado, ResultadoGeracao::Concluida) << x.erro.toStdString();
  const QList<QByteArray> esperadas = {
      linha("33903000", "0201", "2", " 201", "04", " 122", "0002", "0000000000123456", "0201"),
  };
  EXPECT_EQ(g.linhas(QStringLiteral("Dotacao.txt")), esperadas);
  // No entries, so the status is "1".
  EXPECT_EQ(x.status(QStringLiteral("Dotacao.txt")), QStringLiteral("1"));
}

// March gives FICHA 4 and 5 as one line, 95000.50 written as "0000000009500050". PROJATIV '0.02'
// gives type "3" and " 002". FICHA 6 is extra-budgetary and FICHA 8 belongs to entity 2.
TEST_F(Dotacao, LaterMonthsSendTheLinesInsertedInThem) {
  const Execucao x = gera(g);
  ASSERT_EQ(x.resultado, ResultadoGeracao::Concluida) << x.erro.toStdString();
  const QList<QByteArray> esperadas = {
      linha("44905200", "0204", "3", " 002", "12", " 361", "0010", "0000000009500050", "0204"),
  };
  EXPECT_EQ(g.linhas(QStringLiteral("Dotacao.txt")), esperadas);
  // Each appropriation record is 72 characters.
  for (const QByteArray &l : esperadas)
    EXPECT_EQ(l.size(), 72);
}

TEST_F(Dotacao, AnAppropriationWithoutValueIsWrittenAsZeroAndReported) {
  // FICHA 9, in March, has a NULL DOTAC and another element, so it forms its own classification.
  ficha(g, 9, 1, "0204", "020401", "12", "361", "0010", "0.02", "3.3.90.36.00", "N", "NULL", "'2010-03-22'");
  const Execucao x = gera(g);
  // A null value makes the run finish with errors, but the line is still written, with 16 zeros.
  ASSERT_EQ(x.resultado, ResultadoGeracao::ConcluidaComErros) << x.erro.toStdString();
  const QList<QByteArray> esperadas = {
      linha("33903600", "0204", "3", " 002", "12", " 361", "0010", QByteArray(16, '0'), "0204"),
      linha("44905200", "0204", "3", " 002", "12", " 361", "0010", "0000000009500050", "0204"),
  };
  // Sorted, so 33903600 comes before 44905200.
  EXPECT_EQ(ordenadas(g.linhas(QStringLiteral("Dotacao.txt"))), esperadas);
  EXPECT_EQ(x.status(QStringLiteral("Dotacao.txt")), QStringLiteral("0"));
  const auto entradas = x.entradas(25);
  ASSERT_EQ(entradas.size(), 1);
  // The identifier joins PODER with ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC and
  // the source with slashes. The entry id then appends " - DOTAC".
  const QString linhaOrcamentaria = QStringLiteral("0204/020401/12/361/0010/0.02/3.3.90.36.00/001");
  esperaEntrada(entradas[0], 25, QStringLiteral("DOTACAO ORCAMENTARIA"), linhaOrcamentaria + QStringLiteral(" - DOTAC"),
                QStringLiteral("VALOR NULO NA COLUNA DOTAC, GRAVADO COMO ZERO (DOTACAO ORCAMENTARIA. ")
                    + linhaOrcamentaria + QStringLiteral(")"),
                QStringLiteral("CORRIJA O VALOR NO SISTEMA DE CONTABILIDADE E GERE O ARQUIVO NOVAMENTE"));
}

// Commitments: the record, the commitment-type code and the three checks.
class Empenho : public ::testing::Test {
protected:
  void SetUp() override {
    fonte(g);
    // FICHA 10 and 11 belong to entity 1, 12 to entity 2, and 13 is extra-budgetary; their
    // appropriations are zero since only commitments matter here.
    ficha(g, 10, 1, "0201", "020101", "04", "122", "0002", "2001", "3.3.90.30.00", "N", "0", "NULL");
    ficha(g, 11, 1, "0204", "020401", "12", "361", "0010", "0.02", "3.3.90.39.00", "N", "0", "NULL");
    ficha(g, 12, 2, "0101", "010101", "01", "031", "0001", "2001", "3.3.90.30.00", "N", "0", "NULL");
    ficha(g, 13, 1, "0201", "020101", "04", "122", "0002", "2001", "3.3.90.30.00", "S", "0", "NULL");
    // Supplier 1 has a punctuated but correct CNPJ and raises no entry.
    g.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'Papelaria Itaperu Ltda.', '12.345.678/0001-95')"));
    g.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (9, 'Cooperativa de Transporte Escolar', '000.000.000-00')"));
    // A CPF with wrong check digits. It is reported once, although commitments 3 and 25 both use
    // it.
    g.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (7, 'Raimundo Nonato Gonçalves', '111.444.777-36')"));
    // A contract and a tender that the lookups will find.
    g.executa(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, EMPRESA) VALUES ('CT-015/2010', 1)"));
    g.executa(QStringLiteral("INSERT INTO CADLIC (NUMLIC) VALUES ('PP-004/2010')"));
    // Contract and tender that exist; a description of 300 characters.
    empenho(100, 7, 10, 1, "OR", "2010-03-15", "8450.00", QStringLiteral("'%1'").arg(descricaoLonga()),
            "'PP-004/2010'", "'CT-015/2010'");
    // Estimated; an empty tender number (no tender query); a contract that does not exist.
    empenho(101, 12, 11, 9, "ES", "2010-03-05", "18000.00", "'Transporte escolar'", "''", "'CT-999/2009'");
    // Global; a supplier with wrong check digits and a tender that does not exist.
    empenho(102, 3, 10, 7, "GL", "2010-03-10", "3200.00", "'Serviços elétricos'", "'CC-077/2009'", "NULL");
    // The same supplier again: reported once.
    empenho(103, 25, 10, 7, "AD", "2010-03-31", "0.01", "NULL", "NULL", "NULL");
    // Not of the file: a reversal, February, another entity, an extra-budgetary line.
    empenho(104, 5, 10, 1, "OR", "2010-03-20", "-150.00", "NULL", "NULL", "NULL");
    // February, entity 2 and extra-budgetary commitments, none of which may reach the file.
    empenho(105, 6, 10, 1, "OR", "2010-02-28", "10.00", "NULL", "NULL", "NULL");
    empenho(106, 8, 12, 1, "OR", "2010-03-10", "10.00", "NULL", "NULL", "NULL");
    empenho(107, 9, 13, 1, "OR", "2010-03-10", "10.00", "NULL", "NULL", "NULL");
  }

  // produ, numlic and contrato are spliced unquoted, so callers pass SQL literals or "NULL".
  // EMPRESA is always 1, and the entity case comes from the budget line.
  void empenho(int pkemp, int nempg, int ficha, int codif, const char *tpem, const char *datae, const char *vadem,
               const QString &produ, const char *numlic, const char *contrato) {
    g.executa(QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, PRODU, "
                             "NUMLIC, CONTRATO) VALUES (%1, 1, %2, %3, %4, '%5', '%6', %7, %8, %9, %10)")
                  .arg(pkemp)
                  .arg(nempg)
                  .arg(ficha)
                  .arg(codif)
                  .arg(QString::fromLatin1(tpem), QString::fromLatin1(datae), QString::fromLatin1(vadem), produ,
                       QString::fromLatin1(numlic), QString::fromLatin1(contrato)));
  }

  // 19 characters of text and line break, then 281 digits.
  static QString digitos() { return QStringLiteral("0123456789").repeated(29).left(281); }
  // The doubled quote is the SQL escape, so the stored text has one apostrophe, then the CR LF,
  // then the 281 digits.
  static QString descricaoLonga() { return QStringLiteral("Aquisição d''água:\r\n") + digitos(); }

  test::InstalacaoGeracao g;
};

// Lines come out in commitment-number order: 3, 7, 12, 25.
TEST_F(Empenho, RecordsInCommitmentOrder) {
  const Execucao x = gera(g);
  ASSERT_EQ(x.resultado, ResultadoGeracao::ConcluidaComErros) << x.erro.toStdString();
  // Accents, the apostrophe and the line break are dropped, leaving "AQUISICAO DAGUA:" at 16
  // characters. Adding 234 digits gives 250.
  const QByteArray descricao = "AQUISICAO DAGUA:" + digitos().left(234).toLatin1();
  // Type codes: GL "2", OR "3", ES and AD "1". Amounts: 3200.00 gives "0000000000320000" and 0.01
  // gives "0000000000000001". Document type is "1" for CPF and "2" for CNPJ. The last flag is "S"
  // for the two commitments with a tender number, found or not, and "N" for the empty and NULL
  // ones. The reversal, February, entity 2 and extra-budgetary commitments are absent.
  const QList<QByteArray> esperadas = {
      "9123" "0201" + rpad("3", 10) + pad("CC-077/2009", 36) + "2010" "2" "2001" " 100" + brancos(14) + "33903000"
          + "0000000000320000" + pad("SERVICOS ELETRICOS", 255) + "2" "10032010" + brancos(16)
          + pad("RAIMUNDO NONATO GONCALVES", 50) + "201003" + pad("11144477736", 14) + "1" "0201" + brancos(16)
          + "0" "04" " 122" "0002" "N" "S",
      "9123" "0201" + rpad("7", 10) + pad("PP-004/2010", 36) + "2010" "2" "2001" " 100" + brancos(14) + "33903000"
          + "0000000000845000" + pad(descricao, 255) + "3" "15032010" + brancos(16)
          + pad("PAPELARIA ITAPERU LTDA.", 50) + "201003" + pad("12345678000195", 14) + "2" "0201" + brancos(16)
          + "0" "04" " 122" "0002" "N" "S",
      "9123" "0204" + rpad("12", 10) + brancos(36) + "2010" "3" " 002" " 100" + brancos(14) + "33903900"
          + "0000000001800000" + pad("TRANSPORTE ESCOLAR", 255) + "1" "05032010" + brancos(16)
          + pad("COOPERATIVA DE TRANSPORTE ESCOLAR", 50) + "201003" + pad("00000000000", 14) + "1" "0204"
          + brancos(16) + "0" "12" " 361" "0010" "N" "N",
      "9123" "0201" + rpad("25", 10) + brancos(36) + "2010" "2" "2001" " 100" + brancos(14) + "33903000"
          + "0000000000000001" + brancos(255) + "1" "31032010" + brancos(16)
          + pad("RAIMUNDO NONATO GONCALVES", 50) + "201003" + pad("11144477736", 14) + "1" "0201" + brancos(16)
          + "0" "04" " 122" "0002" "N" "N",
  };
  const auto linhas = g.linhas(QStringLiteral("Empenho.txt"));
  ASSERT_EQ(linhas.size(), esperadas.size());
  for (int i = 0; i < linhas.size(); ++i) {
    EXPECT_EQ(linhas[i], esperadas[i]) << i;
    // Each commitment record is 489 characters.
    EXPECT_EQ(linhas[i].size(), 489);
  }
  // The description keeps 250 characters; the field's last five are blank.
  EXPECT_EQ(linhas[1].mid(105, 255), pad(descricao, 255));
  EXPECT_EQ(descricao.size(), 250);
}

// Three entries, in this order: supplier 7 once, tender CC-077/2009 of commitment 3, and contract
// CT-999/2009 of commitment 12. The empty tender of commitment 12 and the NULL contract of
// commitment 3 raise nothing. The supplier and contract solutions end in a space and are compared
// exactly.
TEST_F(Empenho, EachFailedCheckIsReportedOnce) {
  const Execucao x = gera(g);
  EXPECT_EQ(x.status(QStringLiteral("Empenho.txt")), QStringLiteral("0"));
  const auto entradas = x.entradas(26);
  ASSERT_EQ(entradas.size(), 3);
  const QString tipo = QStringLiteral("EMPENHOS");
  esperaEntrada(entradas[0], 26, tipo, QStringLiteral("7"), QStringLiteral("CPF/CNPJ INVALIDO (COD. 7)"),
                QStringLiteral("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\" "));
  esperaEntrada(entradas[1], 26, tipo, QStringLiteral("COD. CC-077/2009 - EMP. 3"),
                QStringLiteral("NUMERO DA LICITACAO NAO ENCONTRADO (COD. CC-077/2009 - EMP. 3)"),
                QStringLiteral("INFORME NO MODULO COMPRAS MENU \"LICITACOES\""));
  esperaEntrada(entradas[2], 26, tipo, QStringLiteral("COD. CT-999/2009 - EMP. 12"),
                QStringLiteral("NUMERO DO CONTRATO NAO ENCONTRADO (COD. CT-999/2009 - EMP. 12)"),
                QStringLiteral("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"CONTRATOS\" "));
}

// The contract with an apostrophe exists and is found, so it raises no entry. The tender does not
// exist, and its entry id keeps the apostrophe, so the lookups treat the quote as data.
TEST_F(Empenho, ANumberWithAnApostropheIsLookedUpAsItIs) {
  g.executa(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, EMPRESA) VALUES ('CT-D''OESTE', 1)"));
  empenho(108, 30, 10, 1, "OR", "2010-03-30", "1.00", "NULL", "'TP D''OESTE'", "'CT-D''OESTE'");
  const Execucao x = gera(g);
  QStringList ids;
  for (const EntradaErro &e : x.entradas(26))
    ids << e.id.trimmed();
  EXPECT_FALSE(ids.contains(QStringLiteral("COD. CT-D'OESTE - EMP. 30")));
  EXPECT_TRUE(ids.contains(QStringLiteral("COD. TP D'OESTE - EMP. 30")));
}

// Expense and revenue items against the court's tables; both layouts report
// under one TIPO.
class Especificacoes : public ::testing::Test {
protected:
  void SetUp() override {
    fonte(g);
    // The expense table knows 33903000 and 31901100, both with TIPO "1".
    tabelaItens(g, "ESP_DESPESA_RJ.XML", {{QStringLiteral("33903000"), QStringLiteral("1")},
                                          {QStringLiteral("31901100"), QStringLiteral("1")}});
    // In the revenue table, 11120200 has TIPO "1" and 17210102 has TIPO "2".
    tabelaItens(g, "ESP_RECEITA_RJ.XML", {{QStringLiteral("11120200"), QStringLiteral("1")},
                                          {QStringLiteral("17210102"), QStringLiteral("2")}});
    const char *itens[][2] = {{"3.3.90.30.99", "Outros materiais de consumo"},
                              {"3.1.90.11.00", "Vencimentos e vantagens"},
                              {"3.3.90.93.00", "Indenizações e restituições"},
                              {"4.4.90.52.00", "Equipamentos"}};
    for (const auto &i : itens)
      g.executa(QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('%1', '%2')")
                    .arg(QString::fromLatin1(i[0]), QString::fromUtf8(i[1])));
    // Budget lines of any date; one item on two lines; another entity's item.
    ficha(g, 1, 1, "0201", "020101", "04", "122", "0002", "2001", "3.3.90.30.99", "N", "0", "NULL");
    // Item 3.1.90.11.00 sits on FICHA 2 and 3, dated 2009 and May 2010, and still gives a single
    // record: insertion dates are not filtered here.
    ficha(g, 2, 1, "0201", "020101", "04", "122", "0002", "2001", "3.1.90.11.00", "N", "0", "'2009-12-01'");
    ficha(g, 3, 1, "0202", "020201", "04", "122", "0002", "2003", "3.1.90.11.00", "N", "0", "'2010-05-01'");
    ficha(g, 4, 1, "0201", "020101", "04", "122", "0002", "2001", "3.3.90.93.00", "N", "0", "NULL");
    // Entity 2's item must not appear.
    ficha(g, 5, 2, "0101", "010101", "01", "031", "0001", "2001", "4.4.90.52.00", "N", "0", "NULL");

    const char *receitas[][2] = {{"1.1.1.2.02.00", "Imposto Predial e Territorial Urbano - IPTU"},
                                 {"1.7.2.1.01.02", "Cota-Parte do FPM"},
                                 {"1.1.2.1.25.00", "Taxa de Licença"},
                                 {"1.9.1.1.00.00", "Multas"},
                                 {"2.4.2.1.00.00", "Convênio"},
                                 {"5.0.1.1.00.00", "Depósitos"},
                                 {"1.3.2.5.00.00", "Remuneração de Depósitos"}};
    for (const auto &r : receitas)
      g.executa(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('%1', '%2')")
                    .arg(QString::fromLatin1(r[0]), QString::fromUtf8(r[1])));
    // Two budget lines of one revenue give one record.
    receita(101, 1, "1.1.1.2.02.00", "'11120200'", "N");
    receita(102, 1, "1.1.1.2.02.00", "'11120200'", "N");
    receita(103, 1, "1.7.2.1.01.02", "'17210102'", "N");
    // '11212599' is not in the table. It is written as it is, with kind "2", and reported.
    receita(104, 1, "1.1.2.1.25.00", "'11212599'", "N");
    // Without a relationship the court code is blank, the kind is "2", and the entry has an empty
    // id.
    receita(105, 1, "1.9.1.1.00.00", "NULL", "N");
    // Related by mistake to the expense item that layout 27 reports.
    receita(106, 1, "2.4.2.1.00.00", "'3.3.90.93.00'", "N");
    // FICHA 107 is extra-budgetary and FICHA 108 belongs to entity 2; neither is written or
    // reported.
    receita(107, 1, "5.0.1.1.00.00", "NULL", "S");
    receita(108, 2, "1.3.2.5.00.00", "'99999999'", "N");
  }

  // tce is spliced unquoted, so callers pass a quoted code or NULL.
  void receita(int ficha, int empresa, const char *codre, const char *tce, const char *extra) {
    g.executa(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA) VALUES "
                             "(%1, %2, '%3', %4, '%5')")
                  .arg(ficha)
                  .arg(empresa)
                  .arg(QString::fromLatin1(codre), QString::fromLatin1(tce), QString::fromLatin1(extra)));
  }

  test::InstalacaoGeracao g;
};

TEST_F(Especificacoes, ExpenseItemsWithTheirCourtCodes) {
  const Execucao x = gera(g);
  ASSERT_EQ(x.resultado, ResultadoGeracao::ConcluidaComErros) << x.erro.toStdString();
  // Record widths are 4 + 8 element + 8 court item + 100 name + 4 year + 1 kind.
  auto linha = [](const QByteArray &catec, const QByteArray &item, const QByteArray &nome) {
    return "9123" + catec + item + pad(nome, 100) + "2010" "1";
  };
  // 3.3.90.30.99 is written with the table code 33903000, and 3.1.90.11.00 matches 31901100. The
  // list is sorted.
  const QList<QByteArray> esperadas = {
      linha("31901100", "31901100", "VENCIMENTOS E VANTAGENS"),
      linha("33903099", "33903000", "OUTROS MATERIAIS DE CONSUMO"),
      // Absent from the table: written with its own digits and reported.
      linha("33909300", "33909300", "INDENIZACOES E RESTITUICOES"),
  };
  EXPECT_EQ(ordenadas(g.linhas(QStringLiteral("EspDesp.txt"))), esperadas);
  EXPECT_EQ(x.status(QStringLiteral("EspDesp.txt")), QStringLiteral("0"));
  const auto entradas = x.entradas(27);
  ASSERT_EQ(entradas.size(), 1);
  // The expense layout also reports under the TIPO "ESPECIFICACAO DA RECEITA", which the next test
  // depends on.
  esperaEntrada(entradas[0], 27, QStringLiteral("ESPECIFICACAO DA RECEITA"), QStringLiteral("3.3.90.93.00"),
                QStringLiteral("CODIGO INVALIDO (3.3.90.93.00)"),
                QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\" - \"FICHA DA DESPESA\" - "
                               "\"MANUTENCAO DAS FICHAS\", ORCAMENTARIO"));
}

TEST_F(Especificacoes, RevenueItemsWithTheirKindAndCourtCode) {
  const Execucao x = gera(g);
  ASSERT_EQ(x.resultado, ResultadoGeracao::ConcluidaComErros) << x.erro.toStdString();
  // The revenue code is 8 digits without dots, the name is 50 wide, and the court code is 8 wide.
  auto linha = [](const QByteArray &codre, const QByteArray &nome, const QByteArray &tce, const char *tipo) {
    return "9123" + codre + pad(nome, 50) + pad(tce, 8) + "2010" + tipo;
  };
  const QList<QByteArray> esperadas = {
      linha("11120200", "IMPOSTO PREDIAL E TERRITORIAL URBANO IPTU", "11120200", "1"), // TIPO "1"
      linha("11212500", "TAXA DE LICENCA", "11212599", "2"),                            // not found
      linha("17210102", "COTAPARTE DO FPM", "17210102", "2"),                           // TIPO "2"
      linha("19110000", "MULTAS", "", "2"),                                             // no code
      linha("24210000", "CONVENIO", "3.3.90.9", "2"),
  };
  EXPECT_EQ(ordenadas(g.linhas(QStringLiteral("EspRec.txt"))), esperadas);
  EXPECT_EQ(x.status(QStringLiteral("EspRec.txt")), QStringLiteral("0"));

  // The code that layout 27 already reported under the same TIPO is not
  // reported again.
  auto entradas = x.entradas(28);
  // Sorted by id, so the empty id comes first.
  std::sort(entradas.begin(), entradas.end(),
            [](const EntradaErro &a, const EntradaErro &b) { return a.id < b.id; });
  ASSERT_EQ(entradas.size(), 2);
  const QString solucao = QStringLiteral(
      "INFORME NO MODULO ATUAL MENU \"RELACIONAMENTO DAS TABELAS\", \"RELACIONAMENTO DA RECEITA ORÇAMENTÁRIA");
  esperaEntrada(entradas[0], 28, QStringLiteral("ESPECIFICACAO DA RECEITA"), QString(),
                QStringLiteral("CODIGO INVALIDO ()"), solucao);
  esperaEntrada(entradas[1], 28, QStringLiteral("ESPECIFICACAO DA RECEITA"), QStringLiteral("11212599"),
                QStringLiteral("CODIGO INVALIDO (11212599)"), solucao);
  // Layout 27 keeps its single entry; the shared TIPO only stops the repeat in 28.
  EXPECT_EQ(x.entradas(27).size(), 1);
}

// A packet cut after its opening tags cannot be read.
TEST_F(Especificacoes, AnUnreadableItemTableStopsTheRunNamingTheFile) {
  QFile f(g.inst.raizKvor() + QStringLiteral("TABDEF/ESP_RECEITA_RJ.XML"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("<DATAPACKET><METADATA>");
  f.close();
  // Read when the run starts: it stops before its first file.
  const Execucao x = gera(g);
  // The table is read before any layout starts, so the run refuses its inputs instead of failing
  // midway.
  EXPECT_EQ(x.resultado, ResultadoGeracao::EntradaRecusada);
  ASSERT_FALSE(g.mensagens.mensagens.isEmpty());
  const QString texto = g.mensagens.mensagens.last().text;
  // The last message must name the unreadable file.
  EXPECT_TRUE(texto.contains(QStringLiteral("ESP_RECEITA_RJ.XML"))) << texto.toStdString();
  // No layout was started, and EspRec.txt stays empty.
  EXPECT_TRUE(x.iniciados.isEmpty());
  EXPECT_TRUE(g.arquivo(QStringLiteral("EspRec.txt")).isEmpty());
}

// Reversals: the amount turned positive, the kind by the liquidation date and
// the number of the reversed commitment.
TEST(EstornoEmpenho, ReversalsOfTheMonth) {
  test::InstalacaoGeracao g;
  fonte(g);
  ficha(g, 10, 1, "0201", "020101", "04", "122", "0002", "2001", "3.3.90.30.00", "N", "0", "NULL");
  ficha(g, 12, 2, "0101", "010101", "01", "031", "0001", "2001", "3.3.90.30.00", "N", "0", "NULL");
  ficha(g, 13, 1, "0201", "020101", "04", "122", "0002", "2001", "3.3.90.30.00", "S", "0", "NULL");
  g.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'Papelaria', '12345678000195')"));
  // The CR LF is dropped, then the text is cut to 120 characters.
  const QString longa = QStringLiteral("Anulação do saldo não utilizado\r\n") + QStringLiteral("x").repeated(120);
  // A pkempa of 0 means no reversed commitment (NULL). Row 200 is the positive original, which is
  // not a reversal.
  const struct { int pkemp, nempg, ficha; const char *datae, *vadem, *dtliq; QString produ; int pkempa; } linhas[] = {
      {200, 5, 10, "2010-03-02", "1000.00", "NULL", QStringLiteral("Empenho"), 0},
      {201, 6, 10, "2010-03-25", "-150.00", "NULL", QStringLiteral("Anulação parcial do empenho 5."), 200},
      {202, 7, 10, "2010-03-31", "-2000.00", "'2010-03-31'", longa, 200},
      // Not of the file: February, another entity, an extra-budgetary line.
      {203, 8, 10, "2010-02-25", "-1.00", "NULL", QString(), 200},
      {204, 9, 12, "2010-03-25", "-1.00", "NULL", QString(), 200},
      {205, 10, 13, "2010-03-25", "-1.00", "NULL", QString(), 200},
  };
  // dtliq is spliced unquoted, so its values are "NULL" or a quoted date.
  for (const auto &l : linhas)
    g.executa(QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, "
                             "PRODU, PKEMPA) VALUES (%1, 1, %2, %3, 1, 'OR', '%4', %5, %6, '%7', %8)")
                  .arg(l.pkemp)
                  .arg(l.nempg)
                  .arg(l.ficha)
                  .arg(QString::fromLatin1(l.datae), QString::fromLatin1(l.vadem), QString::fromLatin1(l.dtliq),
                       l.produ, l.pkempa ? QString::number(l.pkempa) : QStringLiteral("NULL")));

  const Execucao x = gera(g);
  ASSERT_EQ(x.resultado, ResultadoGeracao::Concluida) << x.erro.toStdString();
  // Each line carries the reversed commitment's number (5, from row 200) and its own PKEMP
  // right-aligned in 6 ("   201"). Then come its date, the description in 120 characters, and the
  // amount made positive (-150.00 gives "0000000000015000"). The kind is "2" without a liquidation
  // date and "1" with one.
  const QList<QByteArray> esperadas = {
      "9123" "0201" + rpad("5", 10) + "2010" "   201" "25032010" + pad("ANULACAO PARCIAL DO EMPENHO 5.", 120)
          + "0000000000015000" "2" "201003" "0201" + rpad("0", 10),
      "9123" "0201" + rpad("5", 10) + "2010" "   202" "31032010"
          + ("ANULACAO DO SALDO NAO UTILIZADO" + QByteArray(120, 'X')).left(120)
          + "0000000000200000" "1" "201003" "0201" + rpad("0", 10),
  };
  const auto lidas = ordenadas(g.linhas(QStringLiteral("EstorEmp.txt")));
  EXPECT_EQ(lidas, esperadas);
  for (const QByteArray &l : lidas)
    EXPECT_EQ(l.size(), 193);
}

// Works inspectors: the whole register, the same for any entity and month.
TEST(FiscalDeObra, TheRegisterForAnyEntityAndMonth) {
  test::InstalacaoGeracao g;
  // Entity 2 with CODAUDESP 456, used by the January run below.
  g.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CÂMARA', 456)"));
  // Code 'F-01' becomes "F01" and the name loses its apostrophe and accents. CREA '12.345/D-RJ'
  // keeps its dot but loses the slash and hyphen, giving "12.345DRJ". The CPF becomes 11 digits in
  // a 20-character field.
  g.executa(QStringLiteral("INSERT INTO CADFISCAL (CODIGO, NOME, CREA, CPF) VALUES "
                           "('F-01', 'João d''Ávila Peçanha', '12.345/D-RJ', '111.444.777-35')"));
  // Without CREA or CPF, both fields are blank.
  g.executa(QStringLiteral("INSERT INTO CADFISCAL (CODIGO, NOME) VALUES ('2', 'Maria')"));
  const QList<QByteArray> esperadas = {
      "9123" + pad("2", 10) + pad("MARIA", 50) + brancos(16) + brancos(20),
      "9123" + pad("F01", 10) + pad("JOAO DAVILA PECANHA", 50) + pad("12.345DRJ", 16) + pad("11144477735", 20),
  };
  // The March run for the fixture's entity.
  const Execucao marco = gera(g);
  ASSERT_EQ(marco.resultado, ResultadoGeracao::Concluida) << marco.erro.toStdString();
  EXPECT_EQ(ordenadas(g.linhas(QStringLiteral("Fiscal.txt"))), esperadas);

  // Entity 2 in January, with its own unit code.
  test::ObservadorTeste obs;
  ErrorLog log;
  EntradasGeracao e = g.entradas();
  e.mes = 1;
  e.empresa = 2;
  e.nomeEmpresa = QStringLiteral("CÂMARA");
  e.unidade = QStringLiteral("0456");
  // Runs the group directly on GenerationRun with its own log and observer, for entity 2 in
  // January with unit "0456".
  ASSERT_EQ(test::gera(GenerationRun(g.db(), log, obs), e, 2010, layouts_25_30()), ResultadoGeracao::Concluida);
  QList<QByteArray> daCamara;
  // Only the first four characters change to the unit "0456"; the register itself does not depend
  // on entity or month.
  for (QByteArray l : esperadas)
    daCamara << l.replace(0, 4, "0456");
  EXPECT_EQ(ordenadas(g.linhas(QStringLiteral("Fiscal.txt"))), daCamara);
}
