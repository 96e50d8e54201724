// Court layouts 15 to 21 on small fixtures: every record compared byte for
// byte, the error-log entries of layouts 15 and 19 compared text for text.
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

// Runs the layouts 15 to 21 group on the fixture's database with its default inputs. Only the
// exercise changes: it is 2010 unless a test passes 2008 to get the older account record.
Execucao gera(test::InstalacaoGeracao &g, int exercicio = 2010) {
  return test::executaGrupo(g, g.entradas(), exercicio, layouts_15_21());
}

// Budget lines, funding sources and suppliers shared by the fixtures.
void base(test::InstalacaoGeracao &g) {
  // Source '001' is tied to court code '100'. The records show that code right-aligned as " 100"
  // wherever a budget line or bank account carries this source.
  g.executa(QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) "
                           "VALUES ('001', 'RECURSOS ORDINÁRIOS', '1', '100')"));
  // FICHA 10 of entity 1 is the budget line that commitments point at. The contract and agreement
  // records copy its function 04, subfunction 122, program 0001, action 2001 and element 33903900.
  // FICHA 12 below belongs to entity 2 and is the out-of-entity case.
  g.executa(QStringLiteral(
      "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
      "PROJATIV, CATEC, ELEMENTO, FONCODIGO, DOTAC) VALUES (10, 1, '1', '02', '020100', '04', '122', "
      "'0001', '2001', '3.3.90.39.00', '33903900', '001', 1000.00)"));
  // A budget line of another entity.
  g.executa(QStringLiteral(
      "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, PROJATIV, CATEC, FONCODIGO, DOTAC) "
      "VALUES (12, 2, '2', '01', '010100', '2001', '3.3.90.30.00', '001', 10)"));
  // Supplier 7 has a punctuated CNPJ and a doubled quote, which is the SQL escape for the
  // apostrophe. Records show it as 14 digits with type "2", and the name loses both the apostrophe
  // and the accents.
  g.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (7, 'VIAÇÃO D''OESTE', '12.345.678/0001-95')"));
  // Thirteen digits are neither a CPF nor a CNPJ length. The records write them padded to 14 with
  // type "1", and layout 19 reports this supplier as an invalid document.
  g.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (9, 'Construtora Ômega', '1234567800019')"));
  // A punctuated CPF that the records reduce to its 11 digits, padded to 14, with type "1".
  g.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (10, 'José da Silva', '111.444.777-35')"));
}

// Expected solution text of each layout 15 entry, compared exactly as it stands.
const QString kSolucaoConta = QStringLiteral(
    "INFORME NO MODULO ATUAL MENU \"RELACIONAMENTO DAS TABELAS\" - \"RELACIONAMENTO DO PLANO DE CONTAS\"");
// Expected solution text of the layout 19 entry, compared character for character, quote marks
// included.
const QString kSolucaoFornecedor =
    QStringLiteral("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES");

} // namespace

// Chart of accounts: the entity's moved accounts and the general chart's title
// accounts, the nature, the bank data and the accounts without relationship.
class ContaContabil : public ::testing::Test {
protected:
  // Five accounts of entity 1 get CONDIA movement rows. Account 111202 gets none, and 111203 is
  // moved only by entity 2, so neither may reach entity 1's file.
  void SetUp() override {
    base(g);
    // Moved by the entity, with its bank account.
    g.executa(QStringLiteral("INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, TITCO, D_C, CODIGO_TCE, SEQ_TCE) VALUES "
                             "(1, '111201', 'Banco do Brasil - Movimento', 'D', '1.1.1.2', '0012')"));
    // Account '1234-5' and agency '0123-4' come out as "12345" and "01234", and bank '1' as "
    // 1". Its source '001' supplies the " 100" suffix in 2010.
    g.executa(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, FONCODIGO) VALUES "
                             "('1234-5', 1, '1', '0123-4', '111201', '001')"));
    // No court relationship, lower-case nature, two bank accounts: two lines, one entry.
    g.executa(QStringLiteral("INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, TITCO, D_C) VALUES "
                             "(1, '211101', 'Fornecedores', 'c')"));
    // Two DESCON rows on one account make two record lines. The missing relationship is still
    // logged once per account.
    g.executa(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO) VALUES "
                             "('777-1', 1, '104', '0001', '211101')"));
    g.executa(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO) VALUES "
                             "('777-2', 1, '104', '0001', '211101')"));
    // An empty relationship and an unknown nature.
    g.executa(QStringLiteral("INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, TITCO, D_C, SEQ_TCE) VALUES "
                             "(1, '411101', 'Contratos em Execução', 'X', '')"));
    // Not moved by the entity; and an account of another entity.
    g.executa(QStringLiteral("INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, TITCO, D_C, SEQ_TCE) VALUES "
                             "(1, '111202', 'Sem movimento', 'D', '0013')"));
    // This account belongs to entity 2, and its movement row below also has EMPRESA 2.
    g.executa(QStringLiteral("INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, TITCO, D_C, SEQ_TCE) VALUES "
                             "(2, '111203', 'Da Câmara', 'D', '0014')"));
    // Each tuple is (REG, EMPRESA, BALCO). Account 211101 is moved twice, and that must not add
    // lines beyond one per bank account.
    const char *movimento[] = {"(1, 1, '111201')", "(2, 1, '211101')", "(3, 1, '211101')",
                               "(4, 1, '411101')", "(5, 2, '111203')"};
    for (const char *m : movimento)
      g.executa(QStringLiteral("INSERT INTO CONDIA (REG, EMPRESA, BALCO) VALUES ") + QLatin1String(m));
    // General chart: a title account nobody moved, and a posting account (never from this half).
    g.executa(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO, D_C, SEQ_TCE) VALUES "
                             "('111100', 'DISPONÍVEL', 'D', '0010')"));
    // Only 111100 of the general chart appears in the expected lines, so this posting account must
    // stay out of the file.
    g.executa(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO, D_C, SEQ_TCE) VALUES "
                             "('111204', 'Posting', 'D', '0015')"));
  }

  // The 173 characters common to both exercises.
  static QByteArray linha(const QByteArray &ano, const QByteArray &balco, const QByteArray &classe,
                          const QByteArray &seq, const QByteArray &titulo, const QByteArray &natureza,
                          const QByteArray &banco, const QByteArray &agencia, const QByteArray &conta) {
    // Widths add up to 173: 4 year, 4 fixed, 34 account, 1 class, 4 year, 2 fixed, 34 blank, 4
    // sequence, 4 blank, 50 title, 4 blank, 1 nature, 1 fixed, 4 bank, 12 agency, 10 account.
    // Callers must pass a 4-character year and bank and a 1-character class and nature. The
    // account field starts at offset 8, which the first test's order check reads.
    return ano + "9123" + pad(balco, 34) + classe + ano + "03" + brancos(34) + pad(seq, 4) + brancos(4)
           + pad(titulo, 50) + brancos(4) + natureza + "1" + banco + pad(agencia, 12) + pad(conta, 10);
  }

  // Each test gets a fresh installation, so a test's extra statements act on this SetUp's rows
  // only.
  test::InstalacaoGeracao g;
};

// From 2010 each line gains a 4-character funding-source field, so 173 + 4 = 177.
TEST_F(ContaContabil, From2009WithTheFundingSource) {
  const Execucao x = gera(g, 2010);
  // Two unrelated accounts make the run finish with errors rather than refuse or fail.
  ASSERT_EQ(x.resultado, ResultadoGeracao::ConcluidaComErros);
  auto linhas = g.linhas(QStringLiteral("ContaCont.txt"));
  // In account order; the two bank accounts of one account in either order.
  EXPECT_TRUE(std::is_sorted(linhas.begin(), linhas.end(),
                             [](const QByteArray &a, const QByteArray &b) { return a.mid(8, 34) < b.mid(8, 34); }));
  std::sort(linhas.begin(), linhas.end());
  // Titles are upper-cased and lose accents and hyphens, so "Banco do Brasil - Movimento" becomes
  // "BANCO DO BRASIL MOVIMENTO". Both the lower-case 'c' and the 'X' nature come out as "M".
  // Accounts without bank data get blank bank fields and the source "   0".
  const QList<QByteArray> esperadas = {
      linha("2010", "111100", "3", "0010", "DISPONIVEL", "D", brancos(4), "", "") + "   0",
      linha("2010", "111201", "3", "0012", "BANCO DO BRASIL MOVIMENTO", "D", "   1", "01234", "12345") + " 100",
      linha("2010", "211101", "9", "", "FORNECEDORES", "M", " 104", "0001", "7771") + "   0",
      linha("2010", "211101", "9", "", "FORNECEDORES", "M", " 104", "0001", "7772") + "   0",
      linha("2010", "411101", "3", "", "CONTRATOS EM EXECUCAO", "M", brancos(4), "", "") + "   0",
  };
  EXPECT_EQ(linhas, esperadas);
  for (const QByteArray &l : linhas)
    EXPECT_EQ(l.size(), 177);

  // "0" marks a file that produced log entries; the fully related chart below yields "1".
  EXPECT_EQ(x.status(QStringLiteral("ContaCont.txt")), QStringLiteral("0"));
  // There is one entry per unrelated account. Account 211101 is logged once despite its two lines,
  // and 411101 is logged because its empty SEQ_TCE counts like a missing one.
  const auto entradas = x.entradas(15);
  ASSERT_EQ(entradas.size(), 2);
  esperaEntrada(entradas[0], 15, QStringLiteral("CONTA CONTABIL"), QStringLiteral("211101"),
                QStringLiteral("INFORMAÇÃO DE RELACIONAMENTO DE CODIGO DO TCE INVÁLIDO (CONTA. 211101)"),
                kSolucaoConta);
  esperaEntrada(entradas[1], 15, QStringLiteral("CONTA CONTABIL"), QStringLiteral("411101"),
                QStringLiteral("INFORMAÇÃO DE RELACIONAMENTO DE CODIGO DO TCE INVÁLIDO (CONTA. 411101)"),
                kSolucaoConta);
}

// Up to 2008 the record stops at 173 characters, without the funding-source field.
TEST_F(ContaContabil, UpTo2008WithoutTheFundingSource) {
  const Execucao x = gera(g, 2008);
  ASSERT_EQ(x.resultado, ResultadoGeracao::ConcluidaComErros);
  auto linhas = g.linhas(QStringLiteral("ContaCont.txt"));
  std::sort(linhas.begin(), linhas.end());
  ASSERT_EQ(linhas.size(), 5);
  // After sorting, index 0 is the general chart's 111100, so index 1 is the bank account line. It
  // equals the base layout with no suffix.
  EXPECT_EQ(linhas[1], linha("2008", "111201", "3", "0012", "BANCO DO BRASIL MOVIMENTO", "D", "   1", "01234", "12345"));
  for (const QByteArray &l : linhas)
    EXPECT_EQ(l.size(), 173);
  // Five lines of 173 characters plus two terminator bytes each give 5 × 175 = 875 bytes. A
  // trailing empty line or a one-byte terminator would change that size.
  EXPECT_EQ(g.arquivo(QStringLiteral("ContaCont.txt")).size(), 5 * (173 + 2));
}

TEST_F(ContaContabil, AFullyRelatedChartWritesNoEntry) {
  // Gives every unrelated account a sequence, covering both the NULL and the empty-string case.
  g.executa(QStringLiteral("UPDATE CONPLA_KVOR SET SEQ_TCE = '0020' WHERE SEQ_TCE IS NULL OR SEQ_TCE = ''"));
  const Execucao x = gera(g);
  // Without entries the run is plain Concluida and the status is "1". The line count stays at 5
  // because only the relationship changes.
  EXPECT_EQ(x.resultado, ResultadoGeracao::Concluida);
  EXPECT_TRUE(x.entradas(15).isEmpty());
  EXPECT_EQ(x.status(QStringLiteral("ContaCont.txt")), QStringLiteral("1"));
  EXPECT_EQ(g.linhas(QStringLiteral("ContaCont.txt")).size(), 5);
}

// Contract records come one per contract and budget-line classification, reached through the
// commitments that name the contract.
TEST(Layouts15a21, ContractsOnePerClassificationAndTheContractTypeTable) {
  test::InstalacaoGeracao g;
  base(g);
  g.executa(QStringLiteral(
      "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, NPROLI, OBJETO, TIPOCO, DTASSI, VIGENI, VIGENF, "
      "VEICPUB, DTPUBL, VALCON, FLEGAL) VALUES ('CT-001/2010', 1, 7, 'PP-004/2010', 'Fornecimento de "
      "material', '1', '2010-03-12', '2010-03-15', '2010-12-31', 'Diário Oficial', '2010-03-16', 84500.00, "
      "'Lei 8.666/93')"));
  // Commitment 100 links CT-001 to FICHA 10, whose classification fills the record's tail.
  // Commitment 101 is on the same budget line and must not add a second line.
  g.executa(QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, CONTRATO) VALUES "
                           "(100, 1, 55, 10, 7, 'CT-001/2010')"));
  // A second commitment on the same budget line adds no line.
  g.executa(QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, CONTRATO) VALUES "
                           "(101, 1, 56, 10, 7, 'CT-001/2010')"));
  // Without commitments, natural person, last day of the month.
  g.executa(QStringLiteral(
      "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, OBJETO, TIPOCO, DTASSI, VIGENI, VALCON) VALUES "
      "('CT-017/2010', 1, 10, 'Locação de ônibus', '5', '2010-03-01', '2010-03-31', 96000)"));
  // Outside the month.
  g.executa(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, TIPOCO, VIGENI, VALCON) VALUES "
                           "('CT-090/2010', 1, 7, '1', '2010-04-01', 1)"));
  // CT-090 (VIGENI in April) and CT-091 (VIGENI in February) fall outside March and must not be
  // written.
  g.executa(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, TIPOCO, VIGENI, VALCON) VALUES "
                           "('CT-091/2010', 1, 7, '1', '2010-02-28', 1)"));

  // Of the four contracts, only CT-001 and CT-017 give lines, which makes two after the sort.
  ASSERT_EQ(gera(g).resultado, ResultadoGeracao::Concluida);
  auto linhas = g.linhas(QStringLiteral("Contrato.txt"));
  std::sort(linhas.begin(), linhas.end());
  ASSERT_EQ(linhas.size(), 2);
  // Worked values: 'PP-004/2010' loses its punctuation and becomes "PP0042010". The CNPJ becomes
  // 14 digits with type "2", and dates are written DDMMYYYY. VALCON 84500.00 becomes 16 digits in
  // cents, "0000000008450000", and "201003" is the month. TIPOCO '1' becomes " 2", just before the
  // closing "N" "N".
  EXPECT_EQ(linhas[1], "9123" + pad("PP0042010", 36) + pad("CT-001/2010", 16) + " 1"
                           + pad("FORNECIMENTO DE MATERIAL", 100) + "2" + "12345678000195"
                           + pad("VIACAO DOESTE", 50) + "12032010" "31122010" + pad("DIARIO OFICIAL", 50)
                           + "16032010" "0000000008450000" "201003" + brancos(30) + "15032010" + brancos(16)
                           + "0201" "0201" "0001" "2" " " "2001" " " "33903900" " 100" "2010" "04" " 122"
                           + "2" " 2" "N" "N");
  // CT-017 has no commitment, so its classification fields are blank except the source "   0" and
  // the year. The CPF is 11 digits padded to 14 with type "1", and 96000 becomes
  // "0000000009600000". The missing end date, publication vehicle and publication date are blank,
  // and TIPOCO '5' becomes "17".
  EXPECT_EQ(linhas[0], "9123" + brancos(36) + pad("CT-017/2010", 16) + " 1" + pad("LOCACAO DE ONIBUS", 100)
                           + "1" + pad("11144477735", 14) + pad("JOSE DA SILVA", 50) + "01032010" + brancos(8)
                           + brancos(50) + brancos(8) + "0000000009600000" "201003" + brancos(30) + "31032010"
                           + brancos(16) + brancos(4 + 4 + 4 + 1 + 1 + 4 + 1 + 8) + "   0" "2010" + brancos(2 + 4)
                           + "2" "17" "N" "N");
  // Both records are 419 characters. The contract type sits at offsets 415 and 416, which the next
  // test reads.
  for (const QByteArray &l : linhas)
    EXPECT_EQ(l.size(), 419);
}

// Checks the mapping from TIPOCO to the court's contract type, one contract per case.
TEST(Layouts15a21, ContractTypeCodes) {
  test::InstalacaoGeracao g;
  base(g);
  struct Caso { const char *tipoco; const char *codigo; };
  // '5', '7', the empty string and NULL all map to "17". Single-digit results are right-aligned,
  // so '1' gives " 2".
  const Caso casos[] = {{"1", " 2"}, {"2", "14"}, {"3", "15"}, {"4", " 9"}, {"5", "17"},
                        {"6", " 4"}, {"7", "17"}, {"8", " 3"}, {"", "17"},  {nullptr, "17"}};
  int n = 0;
  // Codes T0 to T9 carry each case's index, so a line can be matched to its case whatever order
  // the file has.
  for (const Caso &c : casos)
    g.executa(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, TIPOCO, VIGENI, VALCON) VALUES "
                             "('T%1', 1, 7, %2, '2010-03-10', 0)")
                  .arg(n++)
                  .arg(c.tipoco ? QStringLiteral("'%1'").arg(QLatin1String(c.tipoco)) : QStringLiteral("NULL")));
  ASSERT_EQ(gera(g).resultado, ResultadoGeracao::Concluida);
  const auto linhas = g.linhas(QStringLiteral("Contrato.txt"));
  // All ten contracts start on 2010-03-10, so each one must give exactly one line.
  ASSERT_EQ(linhas.size(), std::ssize(casos));
  for (const QByteArray &l : linhas) {
    // Offset 40 is the contract code field, after "9123" and the 36-character bidding field.
    // Trimming "T7" and dropping the letter gives index 7.
    const int i = l.mid(40, 16).trimmed().mid(1).toInt();
    // The two characters at offset 415 are the contract-type field.
    EXPECT_EQ(l.mid(415, 2), QByteArray(casos[i].codigo)) << "TIPOCO " << (casos[i].tipoco ? casos[i].tipoco : "NULL");
  }
}

// Agreement records come one line per commitment of the agreement, matched through VINGRUPO and
// VINCODIGO; an agreement without commitments still gets one line.
TEST(Layouts15a21, AgreementsOneLinePerCommitment) {
  test::InstalacaoGeracao g;
  base(g);
  // ESPECIF holds a CR LF pair, and the record drops it, joining "CRECHE" and "COM". The
  // legislation number keeps its dot and the º sign as one Latin-1 byte, but loses the slash.
  g.executa(QStringLiteral(
      "INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, CODIF, ESPECIF, DATA, DTVENC, DTPUB, LEGISLACAONUM, "
      "VALOR, VINGRUPO, VINCODIGO) VALUES ('CV-003/2010', 1, '700123/2009', 7, 'Construção da creche' || "
      "ASCII_CHAR(13) || ASCII_CHAR(10) || 'com recursos do FNDE', '2010-03-09', '2011-12-31', '2010-03-14', "
      "'Lei Municipal nº 1.301/2010', 1500000, '003', '001')"));
  // Two commitments of the agreement on one budget line: two equal lines.
  g.executa(QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO) "
                           "VALUES (200, 1, 60, 10, 7, '003', '001')"));
  // Commitments 200 and 201 share FICHA 10, so their two lines are identical. Duplicates are kept
  // here, unlike in the contract records.
  g.executa(QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO) "
                           "VALUES (201, 1, 61, 10, 7, '003', '001')"));
  // Without commitments: one line, classification blank.
  g.executa(QStringLiteral("INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, CODIF, DATA, VALOR, VINGRUPO, "
                           "VINCODIGO) VALUES ('CV-004/2010', 1, '12', 9, '2010-03-31', 10.5, '009', '009')"));
  // Only a commitment of another entity; and one outside the month.
  g.executa(QStringLiteral("INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, CODIF, DATA, VALOR, VINGRUPO, "
                           "VINCODIGO) VALUES ('CV-005/2010', 1, '13', 7, '2010-03-20', 1, '005', '005')"));
  // CV-005's only commitment belongs to entity 2. The expected lines show nothing at all for
  // CV-005, not even a blank-classification line.
  g.executa(QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO) "
                           "VALUES (202, 2, 62, 12, 7, '005', '005')"));
  // CV-006 is dated April and stays out.
  g.executa(QStringLiteral("INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, CODIF, DATA, VALOR, VINGRUPO, "
                           "VINCODIGO) VALUES ('CV-006/2010', 1, '14', 7, '2010-04-01', 1, '009', '009')"));

  // The expected result is three lines: two for the creche agreement and one for CV-004.
  ASSERT_EQ(gera(g).resultado, ResultadoGeracao::Concluida);
  auto linhas = g.linhas(QStringLiteral("Convenio.txt"));
  std::sort(linhas.begin(), linhas.end());
  // Worked values: '700123/2009' becomes "7001232009" and VALOR 1500000 becomes
  // "0000000150000000". DATA and DTVENC become "09032010" and "31122011".
  const QByteArray creche = "9123" + pad("7001232009", 16) + brancos(16)
                            + pad("CONSTRUCAO DA CRECHECOM RECURSOS DO FNDE", 60) + brancos(50) + "09032010"
                            + "31122011" + pad("LEI MUNICIPAL N\xBA 1.3012010", 26)
                            + brancos(8) + brancos(50) + "14032010" "0000000150000000" "1 " + brancos(30)
                            + "201003" "09032010" "  02" "0201" "0001" "2" "2001" "33903900" " 100" "20" "04"
                            + " 122" " ";
  // CV-004 has no commitment, so its classification is blank, its source is "   0", and 10.5 is
  // written as "0000000000001050".
  const QByteArray semEmpenho = "9123" + pad("12", 16) + brancos(16) + brancos(60) + brancos(50) + "31032010"
                                + brancos(8) + brancos(26) + brancos(8) + brancos(50) + brancos(8)
                                + "0000000000001050" "1 " + brancos(30) + "201003" "31032010"
                                + brancos(4 + 4 + 4 + 1 + 4 + 8) + "   0" "20" + brancos(2 + 4 + 1);
  // When sorted, "12" precedes "7001232009", so the agreement without commitments comes first.
  ASSERT_EQ(linhas.size(), 3);
  EXPECT_EQ(linhas[0], semEmpenho);
  EXPECT_EQ(linhas[1], creche);
  EXPECT_EQ(linhas[2], creche);
  // 354 characters per agreement record.
  EXPECT_EQ(creche.size(), 354);
}

// Biddings adjudicated and homologated in March, their invitees and quotes.
class Licitacoes : public ::testing::Test {
protected:
  void SetUp() override {
    base(g);
    // The stock items are 001 and 002; the quote for item '999' has no stock row.
    g.executa(QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1) VALUES ('001', 'Papel A4')"));
    g.executa(QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1) VALUES ('002', 'Caneta')"));
    // The columns are NUMLIC, DATAE, DTADJ, DTHOM and DTPUB. Only PP-004 and TP-002 have both
    // adjudication and homologation in March.
    const char *lics[] = {
        "('PP-004/2010', '2010-02-10', '2010-03-10', '2010-03-12', '2010-02-12')",
        "('TP-002/2010', '2010-03-01', '2010-03-29', '2010-03-31', '2010-03-02')",
        "('CC-005/2010', '2010-02-20', NULL, '2010-03-18', '2010-03-05')",         // not adjudicated
        "('CO-001/2010', '2010-01-10', '2010-04-05', '2010-04-09', '2010-01-12')", // April
    };
    for (const char *l : lics)
      g.executa(QStringLiteral("INSERT INTO CADLIC (NUMLIC, DATAE, DTADJ, DTHOM, DTPUB) VALUES ") + QLatin1String(l));
    // The columns are NUMLIC, CODIF, ITEM, CADPRO, FICHA, VAUN1 and SUBEM.
    const char *cotacoes[] = {
        "('PP-004/2010', 7, 1, '001', 10, 21.90, 1)",
        "('PP-004/2010', 7, 2, '002', NULL, 0.855, 0)",  // no budget line: still the same invitee
        "('PP-004/2010', 9, 1, '001', 10, NULL, NULL)",
        "('PP-004/2010', 9, 2, '002', 10, 0, 1)",
        "('PP-004/2010', 9, 3, '999', 10, 5, 0)",        // no stock item
        "('TP-002/2010', 9, 1, '001', 10, 1180000, 2)",
        "('TP-002/2010', 10, 1, '001', NULL, 1245000.5, 0)",
        "('TP-002/2010', 7, 1, '001', 12, 99, 1)",       // another entity's budget line
        "('CC-005/2010', 7, 1, '001', 10, 1, 1)",
        "('CO-001/2010', 7, 1, '001', 10, 1, 1)",
    };
    for (const char *c : cotacoes)
      g.executa(QStringLiteral("INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, CADPRO, FICHA, VAUN1, SUBEM) VALUES ")
                + QLatin1String(c));
  }
  test::InstalacaoGeracao g;
};

// Invitees of the month's biddings, one line per bidding and supplier.
TEST_F(Licitacoes, InviteesOncePerBiddingAndTheInvalidDocumentReportedOnce) {
  const Execucao x = gera(g);
  ASSERT_EQ(x.resultado, ResultadoGeracao::ConcluidaComErros);
  // The bidding number is 36 wide and is followed by "9123" in these two layouts.
  const QByteArray pp = pad("PP-004/2010", 36) + "9123";
  const QByteArray tp = pad("TP-002/2010", 36) + "9123";
  // Each line ends with DTPUB and its month, so PP-004's '2010-02-12' gives "12022010" "201002".
  // TP-002 lists suppliers 9 and 10 only: supplier 7 quoted it only on entity 2's FICHA 12.
  // Supplier 10's quote without a budget line still counts.
  const QList<QByteArray> esperadas = {
      pp + "2" "12345678000195" + pad("VIACAO DOESTE", 50) + "12022010" "201002",
      pp + "1" + pad("1234567800019", 14) + pad("CONSTRUTORA OMEGA", 50) + "12022010" "201002",
      tp + "1" + pad("1234567800019", 14) + pad("CONSTRUTORA OMEGA", 50) + "02032010" "201003",
      tp + "1" + pad("11144477735", 14) + pad("JOSE DA SILVA", 50) + "02032010" "201003",
  };
  // Compared without sorting, so the written order (by bidding, then supplier code) is part of the
  // check.
  EXPECT_EQ(g.linhas(QStringLiteral("ConvLict.txt")), esperadas);

  // The invalid-document entry gives ConvLict.txt the status "0". Cotacao.txt writes the same
  // supplier but gets no entry and keeps "1".
  EXPECT_EQ(x.status(QStringLiteral("ConvLict.txt")), QStringLiteral("0"));
  EXPECT_EQ(x.status(QStringLiteral("Cotacao.txt")), QStringLiteral("1"));
  const auto entradas = x.entradas(19);
  // Supplier 9 is invited to both biddings, yet it gives a single entry.
  ASSERT_EQ(entradas.size(), 1);
  esperaEntrada(entradas[0], 19, QStringLiteral("LICITACOES CONVIDADOS"), QStringLiteral("9"),
                QStringLiteral("CPF/CNPJ INVALIDO (COD. 9)"), kSolucaoFornecedor);
}

// One quote line per bidding, supplier and item, each with a one-character status.
TEST_F(Licitacoes, QuotesWithTheParticipantStatus) {
  ASSERT_EQ(gera(g).resultado, ResultadoGeracao::ConcluidaComErros);
  const QByteArray pp = pad("PP-004/2010", 36) + "9123";
  const QByteArray tp = pad("TP-002/2010", 36) + "9123";
  // treze is the 13-digit document padded to 14; cpf is the 11-digit document padded the same way.
  const QByteArray cnpj = "12345678000195", treze = pad("1234567800019", 14), cpf = pad("11144477735", 14);
  // Prices are in cents over 16 digits: 21.90 gives "...2190", 0.855 rounds to 0.86, and 1245000.5
  // gives "0000000124500050". Supplier 9's item 999 has no stock row and gives no line. Supplier
  // 7's TP-002 quote is on entity 2's budget line and is left out.
  const QList<QByteArray> esperadas = {
      pp + cnpj + "     1" + brancos(32) + "1" "201002" "0000000000002190",  // SUBEM 1
      pp + cnpj + "     2" + brancos(32) + "2" "201002" "0000000000000086",  // four decimals rounded
      pp + treze + "     1" + brancos(32) + "6" "201002" "0000000000000000", // no SUBEM, no price
      pp + treze + "     2" + brancos(32) + "1" "201002" "0000000000000000", // SUBEM 1 without price
      tp + treze + "     1" + brancos(32) + "2" "201003" "0000000118000000", // SUBEM 2 with a price
      tp + cpf + "     1" + brancos(32) + "2" "201003" "0000000124500050",
  };
  // Compared in written order, without sorting.
  EXPECT_EQ(g.linhas(QStringLiteral("Cotacao.txt")), esperadas);
}

// Daily allowances: the client's setting chooses between the allowances
// registered against a liquidation (paid in the month) and the commitment
// details of kind "D" (accounted for in the month).
class Diarias : public ::testing::Test {
protected:
  void SetUp() override {
    base(g);
    // Commitment 100 is estimated ('ES') with SUBEM '3', which the accounted path copies into the
    // subcommitment field.
    g.executa(QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, TPEM, SUBEM) VALUES "
                             "(100, 1, 55, 10, 7, 'ES', '3')"));
    // Payment lines: 300 liquidated on 18/03 and paid on 20/03, 50 paid the same day without a
    // liquidation, and 7 liquidated and paid in February.
    g.executa(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, DTPAG, VAPAG) VALUES (100, 1, '2010-03-18', '2010-03-20', 300)"));
    g.executa(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, DTPAG, VAPAG) VALUES (100, 2, NULL, '2010-03-20', 50)"));
    g.executa(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, DTPAG, VAPAG) VALUES (100, 3, '2010-02-01', '2010-02-02', 7)"));
    // The reason holds a CR LF and 300 x's. The record drops the line break and keeps 200
    // characters.
    g.executa(QStringLiteral(
                  "INSERT INTO DESPESAD (PKEMP, ITEM, TIPO, MOTIVO, DATASAI, DATACHE, MATRICULA, NOMESERV, "
                  "DTPRESTACAO) VALUES (100, 1, 'D', 'Reunião na Secretaria' || ASCII_CHAR(13) || ASCII_CHAR(10) "
                  "|| 'de Estado - %1', '2010-03-09', '2010-03-10', '123-4', 'José da Silva', '2010-03-15')")
                  .arg(QString(300, QLatin1Char('x'))));
    // A ticket, and an allowance accounted for in February.
    g.executa(QStringLiteral("INSERT INTO DESPESAD (PKEMP, ITEM, TIPO, NOMESERV, DTPRESTACAO) VALUES "
                             "(100, 2, 'V', 'Bilhete', '2010-03-15')"));
    // This allowance was accounted for in February, so it does not belong to March.
    g.executa(QStringLiteral("INSERT INTO DESPESAD (PKEMP, ITEM, TIPO, NOMESERV, DTPRESTACAO) VALUES "
                             "(100, 3, 'D', 'Fevereiro', '2010-02-15')"));
    g.executa(QStringLiteral("INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, MATRICULA, NOME, MOTIVO, DT_SAIDA, DT_CHEGADA) "
                             "VALUES (100, 1, '987', 'Maria das Dores', 'Curso de capacitação', '2010-03-01', '2010-03-03')"));
    g.executa(QStringLiteral("INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, MATRICULA, NOME) VALUES (100, 3, '555', 'Paga em fevereiro')"));
  }

  // The allowances by accounting date (payments summed per payment date).
  static QList<QByteArray> prestacoes(const QByteArray &subempenho) {
    // "        55" is commitment number 55, right-aligned in 10.
    const QByteArray inicio = "9123" "0201" "        55";
    // MATRICULA '123-4' gives "1234". The reason joins "SECRETARIA" and "DE" once the line break
    // goes, and is cut at 200 characters.
    const QByteArray resto = pad("1234", 10) + "2010" + pad("JOSE DA SILVA", 50) + brancos(100)
                             + ("REUNIAO NA SECRETARIADE ESTADO " + QByteArray(300, 'X')).left(200) + "09032010"
                             + brancos(5) + "10032010" + brancos(5) + "  1";
    // Allowance item 1 yields one line per payment date of its commitment, February's included.
    // That gives 7.00 on 02/02 and 300 + 50 = 350.00 on 20/03, written as "0000000000035000". The
    // list is already in sorted order.
    return {
        inicio + "02022010" + resto + "0000000000000700" "201003" "0201" + subempenho + "        1",
        inicio + "20032010" + resto + "0000000000035000" "201003" "0201" + subempenho + "        1",
    };
  }

  // Sorted, so the comparison does not depend on the file's line order.
  QList<QByteArray> linhas() {
    auto l = g.linhas(QStringLiteral("Diaria.txt"));
    std::sort(l.begin(), l.end());
    return l;
  }

  test::InstalacaoGeracao g;
};

TEST_F(Diarias, WithoutTheLiquidationSettingTheAccountedAllowances) {
  // NULL, 'N', empty and lower-case 's' all give the accounted allowances; only 'S' switches
  // paths.
  for (const char *valor : {"NULL", "'N'", "''", "'s'"}) {
    g.executa(QStringLiteral("UPDATE CADCLI SET OBRIG_DIARIA_LIQ = ") + QLatin1String(valor));
    ASSERT_EQ(gera(g).resultado, ResultadoGeracao::Concluida) << valor;
    // SUBEM '3' fills the 10-character subcommitment field.
    EXPECT_EQ(linhas(), prestacoes(pad("3", 10))) << valor;
  }
  // With TPEM 'OR' the subcommitment field becomes "         0" instead of SUBEM.
  g.executa(QStringLiteral("UPDATE DESPES SET TPEM = 'OR'"));
  ASSERT_EQ(gera(g).resultado, ResultadoGeracao::Concluida);
  EXPECT_EQ(linhas(), prestacoes("         0"));
}

TEST_F(Diarias, WithTheLiquidationSettingThePaidAllowances) {
  // 'S' switches to the paid allowances registered in TCMCE_DIARIA.
  g.executa(QStringLiteral("UPDATE CADCLI SET OBRIG_DIARIA_LIQ = 'S'"));
  // With TPEM 'GL' the record still takes SUBEM, now '12'.
  g.executa(QStringLiteral("UPDATE DESPES SET TPEM = 'GL', SUBEM = '12'"));
  ASSERT_EQ(gera(g).resultado, ResultadoGeracao::Concluida);
  const QList<QByteArray> esperadas = {
      "9123" "0201" "        55" "20032010" + pad("987", 10) + "2010" + pad("MARIA DAS DORES", 50) + brancos(100)
          + pad("CURSO DE CAPACITACAO", 200) + "01032010" + brancos(5) + "03032010" + brancos(5) + "  1"
          + "0000000000030000" "201003" "0201" + pad("12", 10) + "        1",
  };
  EXPECT_EQ(linhas(), esperadas);
  // 464 characters per allowance record.
  EXPECT_EQ(esperadas[0].size(), 464);
}
