// The patrimony and stock models (11, 12, 17, 18, 20, 21) read back from
// their PDF over a small database whose figures are worked out by hand below,
// the working file of model 21, and amounts written out in words.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "annexes/model21.h"
#include "annexes/patrimony_models.h"
#include "annexes/stock_models.h"
#include "formatting/amount_in_words.h"
#include "platform/cp1252.h"
#include "data/data_packet.h"
#include "reports/report_renderer.h"
#include "support/installation.h"
#include "support/pdf_text.h"
#include "support/test_db.h"

using namespace tcerj;

namespace {

// Turns UTF-8 literals into QString, since the expected texts carry accents.
QString u(const char *s) { return QString::fromUtf8(s); }

TEST(AmountInWords, BrazilianPortugueseUpToTheBillions) {
  // Round millions and billions take "de reais". Half a cent rounds up (0.005 gives "um centavo")
  // while 0.004 gives "zero reais". A negative amount starts with "menos".
  const struct {
    const char *valor, *extenso;
  } casos[] = {
      {"0.01", "um centavo"},
      {"0.50", "cinquenta centavos"},
      {"1.00", "um real"},
      {"1.01", "um real e um centavo"},
      {"2.00", "dois reais"},
      {"14.15", "catorze reais e quinze centavos"},
      {"100.00", "cem reais"},
      {"101.00", "cento e um reais"},
      {"110.00", "cento e dez reais"},
      {"1000.00", "mil reais"},
      {"1100.00", "mil e cem reais"},
      {"1120.00", "mil cento e vinte reais"},
      {"2021.00", "dois mil e vinte e um reais"},
      {"200000.00", "duzentos mil reais"},
      {"100000.00", "cem mil reais"},
      {"101000.00", "cento e um mil reais"},
      {"1000001.00", "um milhão e um reais"},
      {"1100000.00", "um milhão e cem mil reais"},
      {"1000000.00", "um milhão de reais"},
      {"2000000.00", "dois milhões de reais"},
      {"2000000.30", "dois milhões de reais e trinta centavos"},
      {"1500000.00", "um milhão e quinhentos mil reais"},
      {"1000120.00", "um milhão, cento e vinte reais"},
      {"1001001.01", "um milhão, mil e um reais e um centavo"},
      {"1234567.89", "um milhão, duzentos e trinta e quatro mil quinhentos e sessenta e sete reais e oitenta e nove centavos"},
      {"999999999.99", "novecentos e noventa e nove milhões, novecentos e noventa e nove mil novecentos e noventa e "
                       "nove reais e noventa e nove centavos"},
      {"1000000000.00", "um bilhão de reais"},
      {"1000000000.01", "um bilhão de reais e um centavo"},
      {"2001000000.00", "dois bilhões e um milhão de reais"},
      {"0.004", "zero reais"},
      {"0.005", "um centavo"},
      {"-3.00", "menos três reais"},
  };
  // value_or puts a visible marker in the failure message when valorPorExtenso gives no text.
  for (const auto &c : casos)
    EXPECT_EQ(valorPorExtenso(*Decimal::fromText(QString::fromLatin1(c.valor))).value_or(u("<nada>")), u(c.extenso))
        << c.valor;
  // Ten to the twelfth is beyond billions, so no text is produced.
  EXPECT_FALSE(valorPorExtenso(*Decimal::fromText(QStringLiteral("1000000000000"))).has_value());
}

// The database of every model below:
//  control units 10 "Gabinete do Prefeito" (entity 1) and 20 "Plenário da Câmara" (entity 2);
//  goods (value, acquired, disposed; movements):
//   1 Mesa de reunião     331101 unit 10, 1000.00, 10/05/2009;           A 1000.00
//   2 Armário de aço      331101 unit 10,  500.00, 01/01/2008, 15/12/2009; A 500.00, B -500.00
//   3 Cadeira da mesa     331101 unit 20,  300.00, 05/03/2010;           A 300.00, R 10.00 on 25/03/2010
//   4 Veículo de passeio  331102 unit 20,  250.50, 03/03/2009, 10/03/2010; A 250.50, B -250.50
//   5 Microfone sem fio   331101 unit 20,  100.00, 07/07/2007;           A 100.00, R 20.00 (2009), R 5.00 (31/03/2010)
//   6 Ventilador          331103 unit 10,    0.00, 02/02/2010;           A 0.00
//   7 Impressora matricial 331102 unit 10,  80.00, 01/01/2006, 20/03/2010; A 80.00, B -80.00
//  stock: destination 000000001 (entity 1) and 000000002 (entity 2); paper
//  (221103) and a computer (331103, permanent material).
class Modelos : public ::testing::Test {
protected:
  // Runs once for the suite: a temporary folder, an installation with its KVOR.INI, a new database
  // opened on the "modelos" connection, and the rows that every model test reads.
  static void SetUpTestSuite() {
    pasta_ = std::make_unique<QTemporaryDir>();
    instalacao_ = std::make_unique<test::Instalacao>(false);
    // The INI text is converted to CP1252, with CRLF line ends. It gives the preparer's and the
    // checker's names and numbers, which models 11 and 12 print, and two stores signers, which
    // model 20 prints.
    instalacao_->escreveKvorIni(instalacao_->kvorIniPadrao(paraCp1252(u(
        "[DUVUD]\r\nELABORADOR=Benedita O'Connor\r\nELE_MAT=10.744-6\r\nCONFERIDOR=Raul Pompéia\r\nCON_MAT=10.801-9\r\n"
        "ALMOX_RESP=Sebastião Lírio\r\nALMOX_MATRI=10.502-3\r\nALMOX_NOMEVISTO=Conceição Mendes\r\n"
        "ALMOX_MATRIVISTO=10.611-2\r\n"))));
    // bancoNovo creates the database file inside the suite's folder, so it is removed along with
    // the folder.
    const QString arquivo = test::bancoNovo(pasta_->path());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("modelos"));
    db.setDatabaseName(arquivo);
    db.setUserName(test::loginPadrao().usuario);
    db.setPassword(test::loginPadrao().senha);
    // Sets the connection's character set to UTF8, so the accented names round-trip.
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
    // Builds an INSERT with one "?" per value and binds the values in order. ASSERT inside this
    // lambda returns only from the lambda, so a failed insert is reported and setup goes on.
    auto insere = [&](const char *tabela, const char *colunas, const QVariantList &valores) {
      QStringList marcas;
      for (int i = 0; i < valores.size(); ++i)
        marcas << QStringLiteral("?");
      QSqlQuery q(db);
      ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(QString::fromLatin1(tabela), QString::fromLatin1(colunas), marcas.join(','))));
      for (const QVariant &v : valores)
        q.addBindValue(v);
      ASSERT_TRUE(q.exec()) << tabela << ": " << q.lastError().text().toStdString();
    };
    // A null QVariant, bound as SQL NULL, for goods with no disposal date or no notes.
    const QVariant nulo;
    // ESTOQUE_SETOR starts as "1"; the model 21 test switches it between "1" and NULL.
    insere("CADCLI", "MEXER, CLNT1, ENDERE, CGC, CID, EMPRESA, ESTOQUE_SETOR",
           {2010, u("Prefeitura Municipal de Rio Claro"), u("Praça da Matriz, 1"), "29.000.111/0001-00", u("Rio Claro"),
            1, "1"});
    insere("TABEMPRESA", "EMPRESA, NOME, MNOME, ENDERECO, CGC",
           {1, u("PREFEITURA MUNICIPAL DE RIO CLARO"), "T", u("Praça da Matriz, 1"), "29.000.111/0001-00"});
    insere("TABEMPRESA", "EMPRESA, NOME, MNOME, ENDERECO, CGC",
           {2, u("CÂMARA MUNICIPAL DE RIO CLARO"), "T", u("Rua Direita, 20"), "30.000.222/0001-00"});
    insere("PT_CADPATD", "CODIGO_DES, NAUNI_DES", {1, u("Administração Direta")});
    // Both control units hang from unit 1, whose name the reports print as the Unidade de
    // Controle.
    insere("PT_CADPATS", "CODIGO_SET, NOSET_SET, EMPRESA_SET, CODIGO_DES_SET", {10, u("Gabinete do Prefeito"), 1, 1});
    insere("PT_CADPATS", "CODIGO_SET, NOSET_SET, EMPRESA_SET, CODIGO_DES_SET", {20, u("Plenário da Câmara"), 2, 1});
    for (const auto &t : {std::pair{"A", "Aquisição"}, std::pair{"B", "Baixa"}, std::pair{"R", "Reavaliação"}})
      insere("PT_TIPOMOV", "CODIGO_TMV, DESCRICAO_TMV", {t.first, u(t.second)});
    // Account 331103 holds only the fan of value 0 and the stock computer, so the patrimony
    // reports can leave it out as all zero.
    for (const auto &c : {std::pair{"331100", "BENS MÓVEIS"}, std::pair{"331101", "Móveis e Utensílios"},
                          std::pair{"331102", "Veículos"}, std::pair{"331103", "Equipamentos de Informática"}})
      insere("CONPLA", "BALCO, TITCO", {c.first, u(c.second)});
    // grupo becomes the second part of the classification shown in the reports, e.g. account
    // 331101 with group 1 prints as "331101 001".
    struct Bem { int codigo, empresa; const char *descricao, *balco; int grupo, setor; double valor; QDate entrada; QVariant baixa; };
    const Bem bens[] = {
        {1, 1, "Mesa de reunião", "331101", 1, 10, 1000.00, QDate(2009, 5, 10), nulo},
        {2, 1, "Armário de aço", "331101", 1, 10, 500.00, QDate(2008, 1, 1), QDate(2009, 12, 15)},
        {3, 2, "Cadeira da mesa diretora", "331101", 1, 20, 300.00, QDate(2010, 3, 5), nulo},
        {4, 2, "Veículo de passeio", "331102", 2, 20, 250.50, QDate(2009, 3, 3), QDate(2010, 3, 10)},
        {5, 2, "Microfone sem fio", "331101", 1, 20, 100.00, QDate(2007, 7, 7), nulo},
        {6, 1, "Ventilador de teto", "331103", 3, 10, 0.00, QDate(2010, 2, 2), nulo},
        {7, 1, "Impressora matricial", "331102", 2, 10, 80.00, QDate(2006, 1, 1), QDate(2010, 3, 20)},
    };
    // Counter shared by every movement: it gives CODIGO_MOV and the document text "DOC-n".
    int mov = 0;
    auto movimento = [&](const Bem &b, const char *tipo, QDate data, double valor, const char *historico) {
      ++mov;
      insere("PT_MOVBEM", "CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, BALCO_MOV, CODIGO_SET_MOV, "
                          "DOCUMENTO_MOV, HISTORICO_MOV",
             {mov, b.codigo, tipo, data, valor, b.balco, b.setor, QStringLiteral("DOC-%1").arg(mov), u(historico)});
    };
    for (const Bem &b : bens) {
      // The inventory number is the code padded to six digits, so 7 gives "000007". Only good 1
      // has notes, and DTPAG_PAT gets the disposal date or NULL.
      insere("PT_CADPAT", "CODIGO_PAT, EMPRESA_PAT, DISCR_PAT, BALCO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, QUAN_PAT, OBS_PAT, "
                          "CODIGO_SET_ATU_PAT, VALAQU_PAT, DATAE_PAT, DTPAG_PAT",
             {b.codigo, b.empresa, u(b.descricao), b.balco, b.grupo, QStringLiteral("%1").arg(b.codigo, 6, 10, QChar('0')),
              1, b.codigo == 1 ? QVariant(u("Sala de reuniões")) : nulo, b.setor, b.valor, b.entrada, b.baixa});
      // Each good gets an acquisition for its value on its entry date, plus, when disposed of, a
      // movement of minus that value on the disposal date.
      movimento(b, "A", b.entrada, b.valor, "Aquisição - NF");
      if (!b.baixa.isNull())
        movimento(b, "B", b.baixa.toDate(), -b.valor, "Baixa por inservibilidade");
    }
    // bens[2] is good 3 and bens[4] is good 5. Good 5 is worth 100 + 20 = 120 at the end of 2009
    // and 125 at the end of March 2010.
    movimento(bens[2], "R", QDate(2010, 3, 25), 10.00, "Reavaliação");
    movimento(bens[4], "R", QDate(2009, 6, 30), 20.00, "Reavaliação");
    movimento(bens[4], "R", QDate(2010, 3, 31), 5.00, "Reavaliação");

    insere("DESTINO", "COD, EMPRESA, DESCR", {"000000001", 1, u("Almoxarifado Central")});
    insere("DESTINO", "COD, EMPRESA, DESCR", {"000000002", 2, u("Almoxarifado da Câmara")});
    insere("CADEST", "CADPRO, DISC1, UNID1, BALCO", {"001.001.001", u("Papel A4"), "RES", "221103"});
    insere("CADEST", "CADPRO, DISC1, UNID1, BALCO", {"004.001.001", u("Microcomputador"), "UN", "331103"});
    struct Mov { int empresa; const char *destino, *produto; QDate data; const char *tipo; double quant, valor; };
    // E entries and S exits, with quantity and total value. The paper of entity 1 ends March at 10
    // + 5 - 4 = 11 units worth 120.
    const Mov estoque[] = {
        {1, "000000001", "001.001.001", QDate(2009, 12, 10), "E", 10, 100.00},
        {1, "000000001", "001.001.001", QDate(2010, 3, 5), "E", 5, 60.00},
        {1, "000000001", "001.001.001", QDate(2010, 3, 20), "S", 4, 40.00},
        {2, "000000002", "001.001.001", QDate(2010, 2, 10), "E", 2, 24.00},
        {1, "000000001", "004.001.001", QDate(2010, 3, 15), "E", 1, 2000.00},
    };
    int reg = 0;
    for (const Mov &m : estoque)
      insere("MOVEST", "REG, EMPRESA, DESTINO, CADPRO, DATA, TIPO, QUANT, VALOR",
             {++reg, m.empresa, m.destino, m.produto, m.data, m.tipo, m.quant, m.valor});
    struct Resp { int empresa, codigo; const char *nome, *cargo, *matricula, *resp, *relat; };
    // Entity 2's three signers are printed by model 21. The one row of entity 1 gives model 20's
    // approval signer.
    const Resp responsaveis[] = {
        {2, 1, "Wagner Lobo", "Encarregado do Almoxarifado", "210-4", "RESP. PELOS BENS ALMOXARIFADO", "ELABORADO"},
        {2, 2, "Irene Paes", "Diretora Administrativa", "205-7", "COORD. GERAL ALMOXARIFADO", "CONFERIDO"},
        {2, 3, "Lúcia Sampaio", "Presidente da Câmara", "", "SECRETÁRIO DE ADMINISTRAÇÃO", "VISTO"},
        // The stores' approval signer of model 20 is not in KVOR.INI: the register gives it.
        {1, 4, "Hélio Valadares", "Secretário de Administração", "10.020-8", "SECRETÁRIO DE ADMINISTRAÇÃO", "VISTO"},
    };
    for (const Resp &r : responsaveis)
      insere("RESPONSAVEIS", "EMPRESA, CODIGO, NOME, CARGO, MATRICULA, TIPO_RESP, TIPO_RELAT",
             {r.empresa, r.codigo, u(r.nome), u(r.cargo), u(r.matricula), u(r.resp), u(r.relat)});
  }

  // The connection is closed before removeDatabase. The installation and the folder go last,
  // removing the database file.
  static void TearDownTestSuite() {
    QSqlDatabase::database(QStringLiteral("modelos")).close();
    QSqlDatabase::removeDatabase(QStringLiteral("modelos"));
    instalacao_.reset();
    pasta_.reset();
  }

  // Every test reads through the connection opened by SetUpTestSuite.
  static QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("modelos")); }

  // The report laid out and read back from its PDF.
  struct Lido : test::TextoPdf {
    // Pages counted from the laid-out document, not from the extracted text.
    int paginas = 0;
    // Expected texts are normalized the same way as the extracted lines, so both sides compare in
    // one form.
    static QString nfkc(const QString &t) { return t.normalized(QString::NormalizationForm_KC); }
    // True when linhaDe finds the text on some line.
    bool contem(const QString &t) const { return linhaDe(nfkc(t)) >= 0; }
    int pagina(const QString &t) const { return paginaDe(nfkc(t)); }
    // The line holding every piece, in order; empty when none.
    QString linha(const QStringList &pedacos) const {
      // Each piece is searched from where the previous one ended, so {"A", "B"} matches "A x B"
      // but not "B x A". The first line that holds every piece is returned.
      for (const auto &l : linhas) {
        qsizetype pos = 0;
        bool todos = true;
        for (const QString &p : pedacos) {
          pos = l.second.indexOf(nfkc(p), pos);
          if (pos < 0) {
            todos = false;
            break;
          }
          pos += nfkc(p).size();
        }
        if (todos)
          return l.second;
      }
      return {};
    }
  };
  static Lido le(const RelatorioModelo &r) {
    Lido lido;
    EXPECT_TRUE(r.ok()) << r.erro.toStdString();
    // On a failed model, it returns an empty Lido with zero pages, so the later checks fail rather
    // than read a missing PDF.
    if (!r.ok())
      return lido;
    const ReportDocument doc = ReportEngine::layout(r.definicao);
    EXPECT_TRUE(doc.ok()) << doc.error().toStdString();
    QTemporaryDir dir;
    QString erro;
    // The PDF lives in a local temporary folder, which is deleted once it has been read back.
    EXPECT_TRUE(doc.writePdf(dir.filePath(QStringLiteral("r.pdf")), &erro)) << erro.toStdString();
    lido.le(dir.filePath(QStringLiteral("r.pdf")));
    lido.paginas = doc.pageCount();
    // pdftotext gives "fi" as its ligature.
    for (auto &l : lido.linhas)
      l.second = l.second.normalized(QString::NormalizationForm_KC);
    return lido;
  }

  // Static, so the installation and the database last for the whole suite.
  static std::unique_ptr<QTemporaryDir> pasta_;
  static std::unique_ptr<test::Instalacao> instalacao_;
};
std::unique_ptr<QTemporaryDir> Modelos::pasta_;
std::unique_ptr<test::Instalacao> Modelos::instalacao_;

} // namespace

// Model 11 lists what was held on 31 December: acquired by then, not disposed
// of by then, valued by its movements up to that day.
TEST_F(Modelos, Model11InventoryOfEitherYearEndWithUnitTotalsAndSigners) {
  // At 31/12/2009, unit 10 holds good 1 (1000) and good 7 (80), as good 2 left on 15/12/2009; unit
  // 20 holds good 4 (250.50) and good 5 (120), 1450.50 in all. At 31/12/2010, unit 10 holds goods
  // 1 and 6 (1000 + 0); unit 20 holds good 3 (310) and good 5 (125).
  const struct {
    bool anoAnterior;
    const char *titulo;
    QStringList bens, ausentes;
    const char *totalGabinete, *totalPlenario, *totalGeral;
  } casos[] = {
      {true, "ARROLAMENTO DAS EXISTÊNCIAS EM 31/12/2009",
       {u("Mesa de reunião"), u("Impressora matricial"), u("Veículo de passeio"), u("Microfone sem fio")},
       {u("Armário de aço"), u("Cadeira da mesa"), u("Ventilador")},
       "R$ 1.080,00", "R$ 370,50", "R$ 1.450,50"},
      {false, "ARROLAMENTO DAS EXISTÊNCIAS EM 31/12/2010",
       {u("Mesa de reunião"), u("Ventilador"), u("Cadeira da mesa"), u("Microfone sem fio")},
       {u("Armário de aço"), u("Veículo de passeio"), u("Impressora matricial")},
       "R$ 1.000,00", "R$ 435,00", "R$ 1.435,00"},
  };
  for (const auto &c : casos) {
    OpcoesModelo11 o;
    o.anoAnterior = c.anoAnterior;
    // The signing date is printed as given, as 05/04/2010.
    o.dataAssinatura = QDate(2010, 4, 5);
    const Lido pdf = le(modelo11(db(), o));
    EXPECT_TRUE(pdf.contem(u("BENS PATRIMONIAS - ") + u(c.titulo))) << c.titulo;
    EXPECT_TRUE(pdf.contem(u("Prefeitura Municipal de Rio Claro")));
    EXPECT_TRUE(pdf.contem(u("Exercício: 2010")));
    for (const QString &b : c.bens)
      EXPECT_TRUE(pdf.contem(b)) << c.titulo << " " << b.toStdString();
    for (const QString &b : c.ausentes)
      EXPECT_FALSE(pdf.contem(b)) << c.titulo << " " << b.toStdString();
    // linha checks that the label and its value come out on the same line.
    EXPECT_FALSE(pdf.linha({u("Órgão / Entidade"), u("Gabinete do Prefeito")}).isEmpty());
    EXPECT_FALSE(pdf.linha({u("Unidade de Controle"), u("Administração Direta")}).isEmpty());
    EXPECT_FALSE(pdf.linha({u("A TRANSPORTAR/TOTAL"), u(c.totalGabinete)}).isEmpty()) << c.titulo;
    EXPECT_FALSE(pdf.linha({u("A TRANSPORTAR/TOTAL"), u(c.totalPlenario)}).isEmpty()) << c.titulo;
    EXPECT_FALSE(pdf.linha({u("TOTAL GERAL"), u(c.totalGeral)}).isEmpty()) << c.titulo;
    EXPECT_TRUE(pdf.contem(u("Deliberação TCE-RJ Nº 200/96 - Modelo 11")));
    EXPECT_TRUE(pdf.contem(u("Benedita O'Connor")));
    EXPECT_TRUE(pdf.contem(u("Raul Pompéia")));
    EXPECT_TRUE(pdf.contem(u("10.801-9")));
    EXPECT_TRUE(pdf.contem(u("05/04/2010")));
  }
  // A line of a good: classification and group, inventory number, quantity and value twice.
  OpcoesModelo11 o;
  // A good's full line under the default options, ending with the notes that only good 1 has.
  EXPECT_FALSE(le(modelo11(db(), o))
                   .linha({u("331101 001"), u("000001"), u("Mesa de reunião"), u("UN"), u("1"), u("R$ 1.000,00"),
                           u("R$ 1.000,00"), u("Sala de reuniões")})
                   .isEmpty());
  // With a page per entity, the goods of entities 1 and 2 land on different pages.
  o.novaPaginaPorOrgao = true;
  const Lido porOrgao = le(modelo11(db(), o));
  EXPECT_EQ(porOrgao.paginas, 2);
  EXPECT_NE(porOrgao.pagina(u("Mesa de reunião")), porOrgao.pagina(u("Microfone sem fio")));
}

// Model 12: balances at the year's start, entries and exits of the period and
// the balance at the month's end, per control unit and account or per account;
// an account whose four sums are 0 (the fan bought for nothing) is left out.
TEST_F(Modelos, Model12MovementAnalyticAndSummary) {
  // March asks for the period from 01/01 to 31/03/2010, with opening balances at 31/12/2009.
  OpcoesModelo12 o;
  o.mes = 3;
  o.dataAssinatura = QDate(2010, 4, 5);
  const Lido a = le(modelo12(db(), o));
  EXPECT_TRUE(a.contem(u("DEMONSTRATIVO DA MOVIMENTAÇÃO DE 01/01/2010 A 31/03/2010")));
  EXPECT_TRUE(a.contem(u("31/12/2009")));
  // Unit 20's 331101 opens with good 5 at 120 and takes in good 3 for 300. Its closing 435 exceeds
  // 120 + 300 by the revaluations of 10 and 5, which are not counted as entries. Disposals show as
  // negative exits.
  const QStringList linhas[] = {
      {u("331101"), u("Móveis e Utensílios"), u("R$ 1.000,00"), u("R$ 0,00"), u("R$ 0,00"), u("R$ 1.000,00")},
      {u("331102"), u("Veículos"), u("R$ 80,00"), u("R$ 0,00"), u("-R$ 80,00"), u("R$ 0,00")},
      {u("331101"), u("Móveis e Utensílios"), u("R$ 120,00"), u("R$ 300,00"), u("R$ 0,00"), u("R$ 435,00")},
      {u("331102"), u("Veículos"), u("R$ 250,50"), u("R$ 0,00"), u("-R$ 250,50"), u("R$ 0,00")},
      {u("A TRANSPORTAR/TOTAL"), u("R$ 1.080,00"), u("R$ 0,00"), u("-R$ 80,00"), u("R$ 1.000,00")},
      {u("A TRANSPORTAR/TOTAL"), u("R$ 370,50"), u("R$ 300,00"), u("-R$ 250,50"), u("R$ 435,00")},
      {u("TOTAL GERAL"), u("R$ 1.450,50"), u("R$ 300,00"), u("-R$ 330,50"), u("R$ 1.435,00")},
  };
  for (const QStringList &l : linhas)
    EXPECT_FALSE(a.linha(l).isEmpty()) << l.join(" | ").toStdString();
  EXPECT_FALSE(a.contem(u("Equipamentos de Informática")));
  EXPECT_FALSE(a.linha({u("Órgão / Entidade"), u("CÂMARA MUNICIPAL DE RIO CLARO")}).isEmpty());
  EXPECT_LT(a.linhaDe(u("CÂMARA MUNICIPAL")), a.linhaDe(u("PREFEITURA MUNICIPAL DE RIO CLARO")));
  EXPECT_TRUE(a.contem(u("Deliberação TCE-RJ Nº 200/96 - Modelo 12")));
  EXPECT_FALSE(a.linha({u("Nome"), u("Benedita O'Connor")}).isEmpty());
  // Both entities fit on one page unless a page per entity is asked for.
  EXPECT_EQ(a.paginas, 1);
  o.novaPaginaPorOrgao = true;
  EXPECT_EQ(le(modelo12(db(), o)).paginas, 2);

  // The summary adds the units per account: 331101 opens at 1000 + 120 = 1120 and closes at 1000 +
  // 435 = 1435.
  o.analitico = false;
  const Lido s = le(modelo12(db(), o));
  EXPECT_TRUE(s.contem(u("DEMONSTRATIVO DA MOVIMENTAÇÃO (RESUMO) DE 01/01/2010 A 31/03/2010")));
  const QStringList resumo[] = {
      {u("331101"), u("Móveis e Utensílios"), u("R$ 1.120,00"), u("R$ 300,00"), u("R$ 0,00"), u("R$ 1.435,00")},
      {u("331102"), u("Veículos"), u("R$ 330,50"), u("R$ 0,00"), u("-R$ 330,50"), u("R$ 0,00")},
      {u("TOTAL GERAL"), u("R$ 1.450,50"), u("R$ 300,00"), u("-R$ 330,50"), u("R$ 1.435,00")},
  };
  for (const QStringList &l : resumo)
    EXPECT_FALSE(s.linha(l).isEmpty()) << l.join(" | ").toStdString();
  EXPECT_FALSE(s.contem(u("Órgão / Entidade")));
  EXPECT_FALSE(s.contem(u("Equipamentos de Informática")));
}

// Model 17: the goods disposed of in the month, each entity on its page, with
// the text of the box and its file.
TEST_F(Modelos, Model17DisposalTermAndItsTextFile) {
  QTemporaryDir dados;
  QString erro;
  // With no file yet, reading gives an empty list and leaves erro empty.
  EXPECT_TRUE(leTextoModelo17(dados.path(), &erro).isEmpty());
  EXPECT_TRUE(erro.isEmpty());
  const QStringList texto = {u("o laudo nº 12/2010 da comissão "), u("de avaliação.")};
  // The file is written in CP1252 with each line ended by CRLF, and the trailing blank of the
  // first line is kept.
  ASSERT_TRUE(gravaTextoModelo17(dados.path(), texto, &erro)) << erro.toStdString();
  QFile f(dados.filePath(QStringLiteral("TCERJMODELO17.txt")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), paraCp1252(u("o laudo nº 12/2010 da comissão \r\nde avaliação.\r\n")));
  EXPECT_EQ(leTextoModelo17(dados.path()), texto);

  OpcoesModelo17 o;
  o.mes = 3;
  o.tendoEmVista = texto;
  const Lido pdf = le(modelo17(db(), o));
  EXPECT_TRUE(pdf.contem(u("TERMO DE BAIXA DEFINITIVA")));
  EXPECT_TRUE(pdf.contem(u("Mês de Março de 2010")));
  EXPECT_TRUE(pdf.contem(u("Os bens abaixo relacionados foram definitivamente baixados do patrimônio.")));
  // The lines are joined as they are, so the kept trailing blank is what separates "comissão" from
  // "de".
  EXPECT_TRUE(pdf.contem(u("Tendo em vista: o laudo nº 12/2010 da comissão de avaliação.")));
  EXPECT_FALSE(pdf.linha({u("Município"), u("Rio Claro")}).isEmpty());
  // March disposals are good 7 on 20/03 (entity 1) and good 4 on 10/03 (entity 2), each on its own
  // page; good 2 left in 2009.
  EXPECT_EQ(pdf.paginas, 2);
  EXPECT_EQ(pdf.pagina(u("Impressora matricial")), 1);
  EXPECT_EQ(pdf.pagina(u("Veículo de passeio")), 2);
  // The disposal's value is shown as the negative movement, -80.
  EXPECT_FALSE(pdf.linha({u("331102 002"), u("000007"), u("Impressora matricial"), u("UN"), u("-R$ 80,00")}).isEmpty());
  EXPECT_FALSE(pdf.contem(u("Mesa de reunião")));
  EXPECT_FALSE(pdf.contem(u("Observações")));
  EXPECT_TRUE(pdf.contem(u("Deliberação TCE-RJ Nº 200/96 - Modelo 17")));
  EXPECT_FALSE(pdf.linha({u("Elaborado por"), u("Conferido por"), u("Visto")}).isEmpty());
}

// Model 18: a page per good with its movements of the working year.
TEST_F(Modelos, Model18RecordOfEachGoodAllOrDisposedOnly) {
  // Goods 3, 4, 5, 6 and 7 each have a 2010 movement and get one page each, in code order, so good
  // 3 is on page 1 and good 6 on page 4.
  const Lido todos = le(modelo18(db(), {}));
  EXPECT_TRUE(todos.contem(u("FICHA INDIVIDUAL DE BENS PATRIMONIAIS - FBP")));
  EXPECT_EQ(todos.paginas, 5); // goods 3, 4, 5, 6 and 7 moved in 2010
  const int pagina = todos.pagina(u("Cadeira da mesa diretora"));
  EXPECT_EQ(pagina, 1);
  EXPECT_FALSE(todos.linha({u("Nº de Inventário:"), u("000003")}).isEmpty());
  EXPECT_FALSE(todos.linha({u("Código de Classificação:"), u("331101 001")}).isEmpty());
  EXPECT_FALSE(todos.linha({u("Órgão / Entidade"), u("CÂMARA MUNICIPAL DE RIO CLARO")}).isEmpty());
  // Each movement line carries its document, which begins with "DOC-".
  EXPECT_FALSE(todos.linha({u("Aquisição"), u("05/03/2010"), u("R$ 300,00"), u("DOC-")}).isEmpty());
  EXPECT_FALSE(todos.linha({u("Reavaliação"), u("25/03/2010"), u("R$ 10,00")}).isEmpty());
  EXPECT_EQ(todos.pagina(u("Ventilador de teto")), 4);
  EXPECT_FALSE(todos.contem(u("Mesa de reunião"))); // moved only in 2009
  EXPECT_TRUE(todos.contem(u("Deliberação TCE-RJ Nº 200/96 - Modelo 18")));

  OpcoesModelo18 o;
  // Only goods 4 and 7 were disposed of in 2010. Their acquisitions lie in earlier years, so
  // "Aquisição" does not appear at all.
  o.somenteBaixados = true;
  const Lido baixados = le(modelo18(db(), o));
  EXPECT_EQ(baixados.paginas, 2);
  EXPECT_EQ(baixados.pagina(u("Veículo de passeio")), 1);
  EXPECT_EQ(baixados.pagina(u("Impressora matricial")), 2);
  EXPECT_FALSE(baixados.linha({u("Baixa"), u("10/03/2010"), u("-R$ 250,50"), u("Baixa por inservibilidade")}).isEmpty());
  EXPECT_FALSE(baixados.contem(u("Aquisição")));
}

// Model 20: the stock per destination (a page each) or as a whole.
TEST_F(Modelos, Model20StockInventoryPerSectorAndGeneral) {
  // March gives the stock on 31/03/2010, with each destination on its own page.
  OpcoesModelo20 o;
  o.mes = 3;
  const Lido setor = le(modelo20(db(), o));
  EXPECT_TRUE(setor.contem(u("BENS EM ALMOXARIFADO - ARROLAMENTO DAS EXISTÊNCIAS EM 31/03/2010")));
  EXPECT_EQ(setor.paginas, 2);
  EXPECT_EQ(setor.pagina(u("Almoxarifado Central")), 1);
  EXPECT_EQ(setor.pagina(u("Almoxarifado da Câmara")), 2);
  // Paper of the central store: 10 + 5 - 4 = 11 worth 100 + 60 - 40 = 120.
  EXPECT_FALSE(setor.linha({u("221103"), u("Papel A4"), u("RES"), u("10,00"), u("5,00"), u("4,00"), u("11,00"),
                            u("10,91"), u("120,00")})
                   .isEmpty());
  // The computer is counted here, though model 21 leaves it out of consumption.
  EXPECT_FALSE(setor.linha({u("331103"), u("Microcomputador"), u("UN"), u("0,00"), u("1,00"), u("0,00"), u("1,00"),
                            u("2.000,00"), u("2.000,00")})
                   .isEmpty());
  // The central store's total is 120 + 2000 = 2120; the Câmara's store holds only its 24 of paper.
  EXPECT_FALSE(setor.linha({u("A TRANSPORTAR/TOTAL"), u("2.120,00")}).isEmpty());
  EXPECT_FALSE(setor.linha({u("A TRANSPORTAR/TOTAL"), u("24,00")}).isEmpty());
  EXPECT_FALSE(setor.linha({u("Município"), u("Rio Claro")}).isEmpty());
  // Signers: two from KVOR.INI, the approval from the register; the month's end as the date.
  EXPECT_FALSE(setor.linha({u("Nome"), u("Sebastião Lírio"), u("Nome"), u("Conceição Mendes"), u("Nome"),
                            u("Hélio Valadares")})
                   .isEmpty());
  EXPECT_TRUE(setor.contem(u("31/03/2010")));
  EXPECT_TRUE(setor.contem(u("Deliberação TCE-RJ Nº 200/96 - Modelo 20")));

  // As a whole, the paper is 10 before, 5 + 2 in, 4 out, 13 left, worth 120 + 24 = 144. 144 / 13 =
  // 11.0769 shows as 11,08, and the total is 144 + 2000 = 2144.
  o.porSetor = false;
  const Lido geral = le(modelo20(db(), o));
  EXPECT_EQ(geral.paginas, 1);
  EXPECT_FALSE(geral.linha({u("Unidade de Controle"), u("GERAL")}).isEmpty());
  EXPECT_FALSE(geral.linha({u("Papel A4"), u("10,00"), u("7,00"), u("4,00"), u("13,00"), u("11,08"), u("144,00")})
                   .isEmpty());
  EXPECT_FALSE(geral.linha({u("A TRANSPORTAR/TOTAL"), u("2.144,00")}).isEmpty());
}

// Model 21's figures for March 2010 (worked out from the fixture above):
//  consumption, entity 1: paper of the central store: 100.00 before, 60.00 in,
//   40.00 out (the computer, a permanent-material product, is left out);
//   entity 2: 24.00 before; every entity: the two added up;
//  permanent (accounts 331...), entity 1: goods 1 and 7 worth 1000 + 80 at the
//   end of February, none bought, good 7 (80.00) disposed of; entity 2: goods
//   4 and 5 worth 250.50 + 120, good 3 bought for 300.00 (counted once though
//   it moved twice), good 4 (250.50) disposed of; every entity: each one's own
//   figures added up;
//  both: the two, the stock being 03 - 05 of the whole record;
//  February, permanent, entity 1: goods 1 and 7 (good 2 was disposed of in
//   2009), nothing bought for a price nor disposed of.
TEST_F(Modelos, Model21FiguresOfTheMonthForEachMaterialAndEntity) {
  const struct {
    TipoMaterial tipo;
    int empresa;
    bool porSetor;
    const char *saldo, *compras, *requisicoes, *estoque, *declaracao;
    int mes = 3;
  } casos[] = {
      {TipoMaterial::Consumo, 1, true, "100", "60", "40", "120",
       "de Material de Consumo, importa em R$ 120,00 ( CENTO E VINTE REAIS )"},
      {TipoMaterial::Consumo, 2, true, "24", "0", "0", "24", "importa em R$ 24,00 ( VINTE E QUATRO REAIS )"},
      {TipoMaterial::Consumo, 0, true, "124", "60", "40", "144", "R$ 144,00"},
      {TipoMaterial::Permanente, 1, true, "1080", "0", "80", "1000",
       "de Material Permanente, importa em R$ 1.000,00 ( MIL REAIS )"},
      {TipoMaterial::Permanente, 2, true, "370.50", "300", "250.50", "420",
       "R$ 420,00 ( QUATROCENTOS E VINTE REAIS )"},
      {TipoMaterial::Permanente, 0, true, "1450.50", "300", "330.50", "1420", "R$ 1.420,00"},
      {TipoMaterial::Ambos, 1, true, "1180", "60", "120", "1120",
       "de Material de Consumo e de Material Permanente, importa em R$ 1.120,00 ( MIL CENTO E VINTE REAIS )"},
      // One stock for the whole client: the permanent goods of every entity.
      {TipoMaterial::Permanente, 1, false, "1450.50", "300", "330.50", "1420", "R$ 1.420,00"},
      {TipoMaterial::Consumo, 1, false, "100", "60", "40", "120", "R$ 120,00"},
      // February: entity 1 disposed of nothing; its goods' value is still there.
      {TipoMaterial::Permanente, 1, true, "1080", "0", "0", "1080", "em 28/02/2010 de Material Permanente", 2},
  };
  // Parses a literal into a Decimal; every literal in the cases is valid.
  const auto dec = [](const char *t) { return *Decimal::fromText(QString::fromLatin1(t)); };
  for (const auto &c : casos) {
    QSqlQuery q(db());
    // ESTOQUE_SETOR "1" keeps the stock per entity, while NULL makes one stock for the whole
    // client, as the porSetor false cases expect.
    ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE CADCLI SET ESTOQUE_SETOR = ?")));
    q.addBindValue(c.porSetor ? QVariant(QStringLiteral("1")) : QVariant());
    ASSERT_TRUE(q.exec());
    const std::string caso = std::to_string(int(c.tipo)) + "/" + std::to_string(c.empresa) + (c.porSetor ? "/setor" : "");
    QString erro;
    // The period is given as entity, year and month. Entity 0 stands for every entity, as the
    // cases show.
    const auto r = calculaModelo21(db(), {c.empresa, 2010, c.mes}, c.tipo, &erro);
    ASSERT_TRUE(r.has_value()) << erro.toStdString();
    EXPECT_EQ(r->empresa, c.empresa) << caso;
    EXPECT_EQ(r->saldoAnterior, dec(c.saldo)) << caso << " " << r->saldoAnterior.exactText().toStdString();
    EXPECT_EQ(r->compras, dec(c.compras)) << caso << " " << r->compras.exactText().toStdString();
    EXPECT_EQ(r->requisicaoUso, dec(c.requisicoes)) << caso << " " << r->requisicaoUso.exactText().toStdString();
    // Donations, transfers and returns are zero here, so entries are the opening balance plus
    // purchases. E.g. for consumption of entity 1, 100 + 60 = 160 in, 40 out, 120 left.
    EXPECT_EQ(r->somaEntradas, dec(c.saldo) + dec(c.compras)) << caso;
    EXPECT_EQ(r->somaSaidas, dec(c.requisicoes)) << caso;
    EXPECT_EQ(r->valoresEstoque, dec(c.estoque)) << caso << " " << r->valoresEstoque.exactText().toStdString();
    EXPECT_TRUE(r->doacoes.isZero() && r->transferencias.isZero() && r->devolucoes.isZero() && r->baixas.isZero());
    // The declaration opens with the month's last day: 28 for February 2010, 31 for March.
    EXPECT_TRUE(r->valorExtenso.startsWith(u("Declaro que o estoque em %1/%2/2010 de Material")
                                               .arg(c.mes == 2 ? 28 : 31)
                                               .arg(c.mes, 2, 10, QLatin1Char('0'))))
        << caso;
    EXPECT_TRUE(r->valorExtenso.contains(u(c.declaracao))) << caso << ": " << r->valorExtenso.toStdString();
  }
  QSqlQuery q(db());
  // Puts back the per-entity setting that the fixture started with.
  ASSERT_TRUE(q.exec(QStringLiteral("UPDATE CADCLI SET ESTOQUE_SETOR = '1'")));
  QString erro;
  // Without a material type, no figures are produced and erro holds the message to show.
  EXPECT_FALSE(calculaModelo21(db(), {1, 2010, 3}, TipoMaterial::Nenhum, &erro).has_value());
  EXPECT_EQ(erro, u("Escolha um Tipo antes de Prosseguir!"));
}

// The working record in MODELO21_RJ.XML, and the statement printed from it.
TEST_F(Modelos, Model21WorkingFileAndStatement) {
  QString erro;
  // For entity 2 with both materials: the opening balance is 24 + 370.50 = 394.50, purchases 300
  // and requisitions 250.50.
  auto r = calculaModelo21(db(), {2, 2010, 3}, TipoMaterial::Ambos, &erro);
  ASSERT_TRUE(r.has_value()) << erro.toStdString();
  // Consumption (24, 0, 0) and permanent (370.50, 300, 250.50); a donation typed in.
  r->doacoes = *Decimal::fromText(QStringLiteral("100.25"));
  // recalcula rebuilds the sums from the edited parts: entries 394.50 + 300 + 100.25 = 794.75,
  // stock 794.75 - 250.50 = 544.25.
  r->recalcula();
  EXPECT_EQ(r->somaEntradas, *Decimal::fromText(QStringLiteral("794.75")));
  EXPECT_EQ(r->valoresEstoque, *Decimal::fromText(QStringLiteral("544.25")));
  // The declaration is rebuilt by hand, since recalcula does not change valorExtenso in what this
  // test relies on.
  r->valorExtenso = declaracaoModelo21(TipoMaterial::Ambos, QDate(2010, 3, 31), r->valoresEstoque);

  QTemporaryDir dados;
  // Writes MODELO21_RJ.XML into the given folder, which is then read back as a plain data packet.
  ASSERT_TRUE(gravaModelo21(dados.path(), *r, &erro)) << erro.toStdString();
  DataPacket p;
  ASSERT_TRUE(readDataPacket(dados.filePath(QStringLiteral("MODELO21_RJ.XML")), &p, &erro)) << erro.toStdString();
  QStringList tipos;
  // Describes each field as name:type, adding :width only when the width is not zero.
  for (const DataPacketField &f : p.campos)
    tipos << f.nome + QLatin1Char(':') + f.tipo + (f.largura ? QStringLiteral(":%1").arg(f.largura) : QString());
  EXPECT_EQ(tipos.join(' '), u("Empresa:i4 SALDO_ANTERIOR:r8 COMPRAS:r8 DOACOES:r8 TRANSFERENCIAS:r8 DEVOLUCOES:r8 "
                               "SOMA_ENTRADAS:r8 REQUISICAO_USO:r8 BAIXAS:r8 SOMA_SAIDAS:r8 VALORES_ESTOQUE:r8 "
                               "VALOREXTENSO:string:255"));
  ASSERT_EQ(p.linhas.size(), 1);
  // Amounts are stored as exact decimal text, so 100.25 reads back unchanged.
  EXPECT_EQ(p.linhas[0].value(QStringLiteral("DOACOES")), QStringLiteral("100.25"));
  // The record rebuilt from the packet must equal the one that was written, the declaration
  // included.
  EXPECT_EQ(registroDoPacote(p), r);

  CabecalhoModelo21 c;
  c.entidade = {u("CÂMARA MUNICIPAL DE RIO CLARO"), u("Rua Direita, 20"), u("30.000.222/0001-00"), u("Rio Claro")};
  c.ano = QStringLiteral("2010");
  // The signers come from RESPONSAVEIS rows of entity 2.
  c.assinaturas = assinaturasModelo21(db(), 2);
  const Lido pdf = le(relatorioModelo21(db(), *r, TipoMaterial::Ambos, QDate(2010, 3, 31), c));
  EXPECT_EQ(pdf.paginas, 1);
  for (const char *t : {"BENS EM ALMOXARIFADO", "DEMONSTRATIVO MENSAL DAS OPERAÇÕES", "Rua Direita, 20",
                        "CNPJ: 30.000.222/0001-00", "Exercício: 2010", "Deliberação TCE-RJ Nº 200/96 - Modelo 21"})
    EXPECT_TRUE(pdf.contem(u(t))) << t;
  EXPECT_FALSE(pdf.linha({u("Órgão / Entidade"), u("CÂMARA MUNICIPAL DE RIO CLARO")}).isEmpty());
  EXPECT_FALSE(pdf.linha({u("Município"), u("Rio Claro"), u("Mês de Março de 2010")}).isEmpty());
  // The heading marks both material boxes with an x, since the type is Ambos.
  EXPECT_FALSE(pdf.linha({u("x"), u("01 - MATERIAL PERMANENTE"), u("x"), u("02 - MATERIAL DE CONSUMO")}).isEmpty());
  const QStringList linhas[] = {
      {u("01 - SALDO DO MÊS ANTERIOR"), u("R$ 394,50")},
      {u("- Compras (1)"), u("R$ 300,00")},
      {u("- Doações (2)"), u("R$ 100,25")},
      {u("- Transferências (3)"), u("R$ 0,00")},
      {u("- Devoluções (4)"), u("R$ 0,00")},
      {u("03 - SOMA ENTRADAS (01 + 02)"), u("R$ 794,75")},
      {u("- Requisições para uso (5)"), u("R$ 250,50")},
      {u("- Baixas (6)"), u("R$ 0,00")},
      {u("05 - SOMA SAIDAS (04)"), u("R$ 250,50")},
      {u("06 - VALORES EM ESTOQUE EM 31/03/2010 (03 - 05)"), u("R$ 544,25")},
  };
  for (const QStringList &l : linhas)
    EXPECT_FALSE(pdf.linha(l).isEmpty()) << l.join(" | ").toStdString();
  EXPECT_TRUE(pdf.contem(u("02 - ENTRADAS")));
  EXPECT_TRUE(pdf.contem(u("04 - SAÍDAS")));
  // The closing amount, 544.25, is written out in words in upper case.
  EXPECT_TRUE(pdf.contem(u("QUINHENTOS E QUARENTA E QUATRO REAIS E VINTE E CINCO CENTAVOS )")));
  for (const char *t : {"Responsável pelos Bens em Almoxarifado", "Responsável pela Conferência", "Responsável pelo Visto"})
    EXPECT_TRUE(pdf.contem(u(t))) << t;
  // The three signers of entity 2 print side by side on one line, in register code order.
  EXPECT_FALSE(pdf.linha({u("Wagner Lobo"), u("Irene Paes"), u("Lúcia Sampaio")}).isEmpty());
  EXPECT_FALSE(pdf.linha({u("Encarregado do Almoxarifado"), u("Diretora Administrativa"), u("Presidente da Câmara")})
                   .isEmpty());
  EXPECT_FALSE(pdf.linha({u("210-4"), u("205-7")}).isEmpty());
  // The statement's date is printed once under each of the three signatures.
  EXPECT_FALSE(pdf.linha({u("31/03/2010"), u("31/03/2010"), u("31/03/2010")}).isEmpty());
}

