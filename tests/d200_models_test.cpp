// The D200 models 2, 5 and 6 and table A: each report written to a PDF and
// read back (title, header, the rows, totals worked out by hand here,
// signatures, page n of m), on a small database made for each case and on
// the demo's March 2010; and their windows driven as a clerk would.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "annexes/d200_models.h"
#include "annexes/ui/annex_catalogue_window.h"
#include "annexes/ui/annex_openers.h"
#include "annexes/ui/d200_windows.h"
#include "platform/host.h"
#include "shell/configuration.h"
#include "shell/data_module.h"
#include "support/demo_cache.h"
#include "support/demo_fixture.h"
#include "support/installation.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "support/recording_presenter.h"

// Lets gtest print QString values, quoted, in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace tcerj;

namespace {

// The literals hold UTF-8 accented text, which QString would not take as Latin-1.
QString u(const char *s) { return QString::fromUtf8(s); }

// The day the reports are made, printed as "Data: 05/04/2010" by model 6.
const QDate kHoje(2010, 4, 5);

// A report written to a PDF and read back.
struct Pdf {
  test::TextoPdf texto;
  // Filled in from the document's pageCount(), not read from the PDF.
  int paginas = 0;
  // Joins the pages with form feeds, for the text shown in failure messages.
  QString todo() const { return texto.paginas.join(QLatin1Char('\f')); }
  // The simplified lines of a page (1-based).
  QStringList pagina(int n) const {
    QStringList r;
    for (const auto &l : texto.linhas)
      if (l.first == n)
        r << l.second;
    return r;
  }
  // Matches any line that contains the text. For example, "( 31/03/2010 ) 0,00" is found in the
  // middle of a summary line.
  bool tem(const QString &t) const { return texto.linhaDe(t) >= 0; }
  // Adds up the occurrences on each line, so a phrase repeated on one line counts more than once.
  int vezes(const QString &t) const {
    int n = 0;
    for (const auto &l : texto.linhas)
      n += int(l.second.count(t));
    return n;
  }
};

Pdf lePdf(const ReportDocument &doc) {
  // One temporary folder and a counter shared by every call in the run, so each PDF gets its own
  // file name. A failed write is recorded, and the file is still read.
  static QTemporaryDir dir;
  static int n = 0;
  const QString arquivo = dir.filePath(QStringLiteral("r%1.pdf").arg(++n));
  QString erro;
  EXPECT_TRUE(doc.writePdf(arquivo, &erro)) << erro.toStdString();
  Pdf p;
  p.texto.le(arquivo);
  p.paginas = doc.pageCount();
  return p;
}

// When the builder fails, its error is recorded and an empty Pdf with no pages or lines is
// returned, so later expectations fail instead of dereferencing nothing.
Pdf lePdf(const std::optional<RelatorioAnexo> &r, const QString &erro) {
  EXPECT_TRUE(r) << erro.toStdString();
  if (!r)
    return {};
  const ReportDocument doc = r->documento();
  EXPECT_TRUE(doc.ok()) << doc.error().toStdString();
  return lePdf(doc);
}

// ---------------------------------------------------------------- a small database

class D200 : public ::testing::Test {
protected:
  // Connects, then seeds the installation row for city VALE AZUL. It adds three entities: 1 with
  // no address or CNPJ, 2 with its own of each, and 123. It also adds two funding sources whose
  // court codes are 100 and 200, and three suppliers.
  void SetUp() override {
    ASSERT_TRUE(dm.conecta());
    executa(u("INSERT INTO CADCLI (MEXER, CLNT1, ENDERE, CGC, CID, EMPRESA) VALUES "
              "(2010, 'PREFEITURA MUNICIPAL DE VALE AZUL', 'PRAÇA DA MATRIZ, 10', '11.222.333/0001-81', 'VALE AZUL', 1)"));
    executa(u("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME, ENDERECO, CGC) VALUES "
              "(1, 'PREFEITURA', 'N', NULL, NULL)"));
    executa(u("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME, ENDERECO, CGC) VALUES "
              "(2, 'CÂMARA MUNICIPAL DE VALE AZUL', 'T', 'RUA DO PAÇO, 2', '22.333.444/0001-05')"));
    executa(u("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (123, 'FUNDO DE SAÚDE')"));
    executa(u("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES ('001', 'ORDINÁRIOS', 'O', '100')"));
    executa(u("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES ('002', 'CONVÊNIOS', 'V', '200')"));
    executa(u("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'ANA PAULA ROCHA')"));
    executa(u("INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'BRUNO DE SÁ')"));
    // The doubled quote is SQL escaping for CARLA D'ÁVILA.
    executa(u("INSERT INTO DESFOR (CODIF, NOME) VALUES (3, 'CARLA D''ÁVILA')"));
  }
  // A failed statement is reported with the SQL and the engine's text. Because of the ASSERT, only
  // the helper returns, and SetUp goes on with its next statement.
  void executa(const QString &sql) {
    QSqlQuery q(dm.conexao());
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  }
  // Inserts a budget line, with EXTRA always 'N'. The appropriation is written with two decimals,
  // and the credit kind is quoted only when given; otherwise it is NULL.
  void ficha(int ficha, int empresa, const char *fongrupo, const char *foncodigo, double dotac,
             const char *credito = nullptr, const char *programa = "0002") {
    executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PROGRAMA, FONGRUPO, FONCODIGO, EXTRA, DOTAC, CREDITO) "
                           "VALUES (%1, %2, '%3', '%4', '%5', 'N', %6, %7)")
                .arg(ficha)
                .arg(empresa)
                .arg(u(programa), u(fongrupo), u(foncodigo))
                .arg(dotac, 0, 'f', 2)
                .arg(credito ? QStringLiteral("'%1'").arg(u(credito)) : QStringLiteral("NULL")));
  }
  // Binds values positionally, so names with quotes need no escaping. The bind list puts empresa
  // before codigo, as the column list does, although the parameters come in the other order.
  void signatario(int codigo, int empresa, const char *nome, const char *cargo, const char *matricula,
                  const char *relat, const char *resp) {
    QSqlQuery q(dm.conexao());
    ASSERT_TRUE(q.prepare(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, MATRICULA, TIPO_RELAT, TIPO_RESP) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)")));
    for (const QVariant &v : QVariantList{empresa, codigo, u(nome), u(cargo), u(matricula), u(relat), u(resp)})
      q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  }

  // Members are built in declaration order, so the installation and the message recorder exist
  // before dm is built and outlive it.
  test::Instalacao inst;
  test::RecordingPresenter mensagens;
  Tdm dm;
};

// ---------------------------------------------------------------- model 2

class Modelo2 : public D200 {
protected:
  void SetUp() override {
    D200::SetUp();
    ficha(10, 1, "01", "001", 1000);
    ficha(20, 2, "01", "001", 1000);
    // Dates that interleave the two entities.
    const struct {
      int pkemp, ficha, codif;
      const char *data;
      const char *valor;
      const char *proc;
      const char *prestacao;
      const char *obs;
    } adiantamentos[] = {
        {1, 10, 1, "2010-03-15", "1234.56", "P-0001/2010", "2010-04-10", "Aprovada."},
        {2, 20, 2, "2010-01-20", "300.00", "C-0007/2010", nullptr, nullptr},
        {3, 10, 3, "2010-02-01", "80.10", "P-0002/2010", "2010-02-20", "Prestação parcial."},
        {4, 20, 1, "2010-03-31", "45.00", "C-0009/2010", nullptr, "Pendente."},
    };
    for (const auto &a : adiantamentos) {
      // EMPRESA is 0 on every advance, yet the report groups them by entity. The grouping follows
      // the entity of the budget line: pkemp 1 and 3 land with entity 1.
      executa(QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, PROC) "
                             "VALUES (%1, 0, %1, %2, %3, 'AD', '%4', %5, '%6')")
                  .arg(a.pkemp)
                  .arg(a.ficha)
                  .arg(a.codif)
                  .arg(u(a.data), u(a.valor), u(a.proc)));
      // The accountability date and the note are written as NULL when absent.
      executa(QStringLiteral("INSERT INTO DESPESAD (PKEMP, ITEM, TIPO, DTPRESTACAO, OBS) VALUES (%1, 1, 'A', %2, %3)")
                  .arg(a.pkemp)
                  .arg(a.prestacao ? QStringLiteral("'%1'").arg(u(a.prestacao)) : QStringLiteral("NULL"))
                  .arg(a.obs ? QStringLiteral("'%1'").arg(u(a.obs)) : QStringLiteral("NULL")));
    }
    // An ordinary commitment is no advance.
    executa(u("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, PROC) "
              "VALUES (9, 9, 10, 2, 'OR', '2010-03-01', 999.99, 'X-9')"));
    executa(u("INSERT INTO DESPESAD (PKEMP, ITEM, TIPO) VALUES (9, 1, 'A')"));
    // The signers are registered for entity 1 only, yet the test expects them on both pages.
    signatario(1, 1, "MARIA DA PENHA", "Contadora", "10.101-1", "ELABORADO", "CONTADOR");
    signatario(2, 1, "JOSÉ DO PATROCÍNIO", "Secretário de Finanças", "20.202-2", "CONFERIDO", "SECRETÁRIO DE FINANÇAS");
    signatario(3, 1, "PREFEITO JOÃO", "Prefeito", "", "VISTO", "PREFEITO MUNICIPAL");
  }
};

TEST_F(Modelo2, EachEntitysAdvancesFormOneGroupOnItsOwnPageByDate) {
  QString erro;
  const Pdf p = lePdf(relatorioModelo2(dm.conexao(), kHoje, &erro), erro);
  // One page per entity.
  ASSERT_EQ(p.paginas, 2) << p.todo().toStdString();
  for (int pg = 1; pg <= 2; ++pg) {
    const QString texto = p.pagina(pg).join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(u("DEMONSTRATIVO DOS ADIANTAMENTOS CONCEDIDOS")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de 2").arg(pg))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u("Exercício: 2010")));
    EXPECT_TRUE(texto.contains(u("PREFEITURA MUNICIPAL DE VALE AZUL")));
    EXPECT_TRUE(texto.contains(u("Deliberação TCE-RJ Nº 200/96 - Modelo 2")));
    EXPECT_TRUE(texto.contains(u("RESPONSÁVEL")));
    // The signature boxes of every page, with the register's names.
    for (const char *t : {"Elaborado por", "Conferido por", "Visto", "MARIA DA PENHA", "JOSÉ DO PATROCÍNIO",
                          "PREFEITO JOÃO", "10.101-1"})
      EXPECT_TRUE(texto.contains(u(t))) << pg << " " << t;
    EXPECT_FALSE(texto.contains(u("X-9"))) << "not an advance";
  }
  // Entity 1 on the first page, its two advances by date; entity 2 on the second.
  const QString p1 = p.pagina(1).join(QLatin1Char('\n'));
  const QString p2 = p.pagina(2).join(QLatin1Char('\n'));
  EXPECT_TRUE(p1.contains(u("Órgão / Entidade / Fundo: PREFEITURA"))) << p1.toStdString();
  EXPECT_FALSE(p1.contains(u("CÂMARA")));
  EXPECT_TRUE(p2.contains(u("Órgão / Entidade / Fundo: CÂMARA MUNICIPAL DE VALE AZUL")));
  EXPECT_TRUE(p1.contains(u("Município: VALE AZUL")));
  // By date within an entity: 01/02 comes before 15/03 on page 1, and 20/01 before 31/03 on page
  // 2.
  EXPECT_LT(p1.indexOf(u("CARLA D'ÁVILA")), p1.indexOf(u("ANA PAULA ROCHA")));
  EXPECT_LT(p2.indexOf(u("BRUNO DE SÁ")), p2.indexOf(u("ANA PAULA ROCHA")));
  // A line: date, amount, process, the limit 60 days later, accountability.
  const int l = p.texto.linhaDe(u("ANA PAULA ROCHA 15/03/2010"));
  ASSERT_GE(l, 0) << p1.toStdString();
  EXPECT_EQ(p.texto.linhas[l].second,
            u("ANA PAULA ROCHA 15/03/2010 1.234,56 P-0001/2010 14/05/2010 P-0001/2010 10/04/2010 10/04/2010 Aprovada."));
  EXPECT_TRUE(p.tem(u("CARLA D'ÁVILA 01/02/2010 80,10 P-0002/2010 02/04/2010")));
  // Without an accountability date, the line ends after the repeated process number.
  EXPECT_TRUE(p.tem(u("BRUNO DE SÁ 20/01/2010 300,00 C-0007/2010 21/03/2010 C-0007/2010")));
}

// ---------------------------------------------------------------- model 5

class Modelo5 : public D200 {
protected:
  void SetUp() override {
    D200::SetUp();
    // The programs 0010, 0011 and 0020 appear as the program column of the printed rows.
    ficha(10, 1, "01", "001", 1000, nullptr, "0010");
    ficha(11, 1, "02", "002", 1000, nullptr, "0011");
    ficha(20, 2, "01", "001", 1000, nullptr, "0020");
    // Entity 1: 1.000,00 committed, 600,00 liquidated, 100,00 paid: 500,00
    // processed, 400,00 not processed. 2.500,50 committed and not liquidated.
    executa(u("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEC, TPEM, DATAE, VADEM, PROC) "
              "VALUES (1, 101, 10, 1, '3.3.90.30', 'OR', '2010-02-01', 1000, 'PR-101')"));
    // One sub-commitment liquidates 600 and pays 100.
    executa(u("INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (1, 1, '2010-03-01', 600, '2010-03-02', 100)"));
    executa(u("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEC, TPEM, DATAE, VADEM, PROC) "
              "VALUES (2, 102, 11, 3, '4.4.90.52', 'OR', '2010-05-01', 2500.50, 'PR-102')"));
    // Entity 2: 300,00 not processed.
    executa(u("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEC, TPEM, DATAE, VADEM, PROC) "
              "VALUES (3, 201, 20, 2, '3.3.90.39', 'OR', '2010-06-01', 300, 'PC-201')"));
    signatario(1, 1, "MARIA DA PENHA", "Contadora", "10.101-1", "ELABORADO", "CONTADOR");
  }
};

// Each row prints the order number, process, supplier, program, the first two parts of CATEC, the
// source's court code, NEMPG and the amount. For example, source 001 gives 100 and source 002
// gives 200.
TEST_F(Modelo5, ProcessedOfThePresetEntityOrNotProcessedOfAll) {
  QString erro;
  ParametrosModelo5 p;
  p.empresa = 1;
  p.hoje = kHoje;
  const Pdf processados = lePdf(relatorioModelo5(dm.conexao(), p, &erro), erro);
  EXPECT_TRUE(processados.tem(u("RELAÇÃO DE RESTOS A PAGAR")));
  EXPECT_TRUE(processados.tem(u("Processados ( X )")));
  EXPECT_TRUE(processados.tem(u("NãoProcessados ( )")));
  EXPECT_TRUE(processados.tem(u("1 PR-101 ANA PAULA ROCHA 0010 3.3 100 101 500,00")))
      << processados.todo().toStdString();
  EXPECT_FALSE(processados.tem(u("PR-102"))) << "nothing processed there";
  EXPECT_TRUE(processados.tem(u("TOTAL / TRANSPORTE 500,00")));
  EXPECT_TRUE(processados.tem(u("Página 1 de 1")));
  EXPECT_TRUE(processados.tem(u("Nº da Conta Bancária: 100")));
  EXPECT_TRUE(processados.tem(u("MARIA DA PENHA")));
  EXPECT_TRUE(processados.tem(u("Deliberação TCE-RJ Nº 200/96 - Modelo 5")));

  // Not processed, entity 1: 1.000 - 600 = 400,00, plus 2.500,50 with nothing liquidated, gives
  // 2.900,50.
  p.processados = false;
  const Pdf entidade = lePdf(relatorioModelo5(dm.conexao(), p, &erro), erro);
  EXPECT_TRUE(entidade.tem(u("1 PR-101 ANA PAULA ROCHA 0010 3.3 100 101 400,00")));
  EXPECT_TRUE(entidade.tem(u("2 PR-102 CARLA D'ÁVILA 0011 4.4 200 102 2.500,50")));
  EXPECT_FALSE(entidade.tem(u("PC-201"))) << "another entity";
  EXPECT_TRUE(entidade.tem(u("TOTAL / TRANSPORTE 2.900,50")));

  // Consolidated takes every entity and ignores empresa. Entity 2's 300,00 is added for 3.200,50,
  // and the numbering goes on to 3.
  p.consolidado = true;
  p.empresa = 99; // ignored
  const Pdf todas = lePdf(relatorioModelo5(dm.conexao(), p, &erro), erro);
  EXPECT_TRUE(todas.tem(u("Processados ( )")));
  EXPECT_TRUE(todas.tem(u("NãoProcessados ( X )")));
  EXPECT_TRUE(todas.tem(u("3 PC-201 BRUNO DE SÁ 0020 3.3 100 201 300,00"))) << todas.todo().toStdString();
  EXPECT_TRUE(todas.tem(u("TOTAL / TRANSPORTE 3.200,50")));
}

// ---------------------------------------------------------------- model 6

class Modelo6 : public D200 {
protected:
  void SetUp() override {
    D200::SetUp();
    executa(u("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC) VALUES ('111-1', 1, '001', '0001', '001-0001-111-1')"));
    executa(u("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC) VALUES ('222-2', 1, '104', '0002', '104-0002-222-2')"));
    executa(u("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC) VALUES ('333-3', 2, '237', '0003', '237-0003-333-3')"));
    // The cash book of 111-1.
    const char *caixa[] = {
        // REG, DTLAN, CHEQN, NOME, CREDI, DEBIT, DTCONCILIA
        "1, '2010-01-01', NULL, 'Saldo de Balanço de 2009', 10000, 0, '2010-01-01'",
        "2, '2010-03-10', '000101', 'Cheque a fornecedor', 0, 1500.25, NULL",   // cheque not cleared
        "3, '2010-03-20', '000102', 'Cheque de diárias', 0, 300, '2010-04-02'", // cleared in April
        "4, '2010-03-25', '000099', 'Cheque compensado', 0, 99.99, '2010-03-26'", // cleared: out
        "5, '2010-03-31', NULL, 'Depósito do dia', 2000.10, 0, NULL",         // not credited
        "6, '2010-04-02', '000103', 'Cheque de abril', 0, 50, NULL",           // after the month: out
    };
    // Each row string is split at its first comma. The REG goes first and the rest after it, with
    // the account put in between to match the column list.
    for (const char *c : caixa)
      executa(u("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CHEQN, NOME, CREDI, DEBIT, DTCONCILIA) VALUES (") +
              QStringLiteral("%1, '111-1', %2)").arg(u(c).section(QLatin1Char(','), 0, 0),
                                                    u(c).section(QLatin1Char(','), 1)));
    // The statement of 111-1.
    const char *extrato[] = {
        // NLANC, DTCONTABILIZADO, DTCONCILIA, CHEQN, NOME, CREDI, DEBIT
        "1, NULL, '2010-03-30', NULL, 'Tarifa bancária', 0, 12.50",            // annex II
        "2, '2010-04-05', '2010-03-31', NULL, 'Tarifa de talonário', 0, 7.50",  // annex II
        "3, '2010-04-02', '2010-03-31', NULL, 'Rendimento', 321.09, 0",         // annex III
        "4, '2010-03-15', '2010-03-15', NULL, 'Tarifa já contabilizada', 0, 5", // booked: out
    };
    for (const char *e : extrato)
      executa(u("INSERT INTO ORDCAIBANCO (NLANC, CONTA, DTCONTABILIZADO, DTCONCILIA, CHEQN, NOME, CREDI, DEBIT) VALUES (") +
              QStringLiteral("%1, '111-1', %2)").arg(u(e).section(QLatin1Char(','), 0, 0),
                                                    u(e).section(QLatin1Char(','), 1)));
    // periodoDoMes gives an optional, dereferenced here for March 2010.
    periodo = *periodoDoMes(3, 2010);
  }
  // The signatures are read from the database and the program's INI when this is called, so any
  // INI a test needs must be written before the call.
  ParametrosModelo6 parametros(const QString &conta) {
    ParametrosModelo6 p;
    p.conta = conta;
    p.empresa = 1;
    p.periodo = periodo;
    p.referencia = QStringLiteral("03");
    p.hoje = kHoje;
    p.assinaturas = assinaturasModelo6(dm.conexao(), iniDoPrograma(), 1);
    return p;
  }
  PeriodoMes periodo;
};

TEST_F(Modelo6, TheFourListsTheirTotalsTheSummaryAndTheSignatures) {
  // KVOR.INI is written in code page 1252.
  inst.escreveKvorIni(inst.kvorIniPadrao(u("[DUVUD]\r\nCONT_RESP=MARIA DA PENHA\r\nCONT_CARGO=Contadora\r\n"
                                           "CONT_MATRI=10.101-1\r\nTESO_NOMECONF=TOMÉ TESOUREIRO\r\n"
                                           "TESO_CARGOCONF=Tesoureiro\r\nTESO_MATRICONF=30.303-3\r\n")
                                             .toLatin1()));
  QString erro;
  // The INI above is already on disk here, so its signers are the ones used.
  const Pdf p = lePdf(relatorioModelo6(dm.conexao(), parametros(QStringLiteral("111-1")), &erro), erro);
  const QString t = p.todo();
  EXPECT_TRUE(p.tem(u("CONCILIAÇÃO BANCÁRIA")));
  EXPECT_TRUE(p.tem(QStringLiteral("Página 1 de %1").arg(p.paginas)));
  EXPECT_TRUE(p.tem(u("Entidade: PREFEITURA MUNICIPAL DE VALE AZUL")));
  EXPECT_TRUE(p.tem(u("Município: VALE AZUL Mês: Março de 2010"))) << t.toStdString();
  EXPECT_TRUE(p.tem(u("Conta Bancária nº: 001-0001-111-1 Banco: 001")));
  EXPECT_TRUE(p.tem(u("Demonstração da Conta:")));

  // Cheques issued and not cleared by the end of March: 1.500,25 + 300,00.
  EXPECT_TRUE(p.tem(u("CHEQUES EMITIDOS E AINDA NÃO PROCESSADOS")));
  EXPECT_TRUE(p.tem(u("000101 R$ 1.500,25")));
  EXPECT_TRUE(p.tem(u("000102 R$ 300,00")));
  EXPECT_FALSE(p.tem(u("000099"))) << "cleared in March";
  EXPECT_FALSE(p.tem(u("000103"))) << "issued in April";
  EXPECT_TRUE(p.tem(u("Total R$ 1.800,25")));
  // Annex I: the deposit not credited.
  EXPECT_TRUE(p.tem(u("31/03/2010 Depósito do dia R$ 2.000,10")));
  EXPECT_TRUE(p.tem(u("Total R$ 2.000,10")));
  EXPECT_FALSE(p.tem(u("Saldo de Balanço")));
  // Annex II: debits of the statement not in the books by the end of March.
  EXPECT_TRUE(p.tem(u("Tarifa bancária R$ 12,50")));
  EXPECT_TRUE(p.tem(u("05/04/2010 Tarifa de talonário R$ 7,50")));
  EXPECT_TRUE(p.tem(u("Total R$ 20,00")));
  EXPECT_FALSE(p.tem(u("Tarifa já contabilizada")));
  // Annex III: the credit.
  EXPECT_TRUE(p.tem(u("02/04/2010 Rendimento R$ 321,09")));
  EXPECT_TRUE(p.tem(u("Total R$ 321,09")));
  // The lists in their order.
  EXPECT_LT(p.texto.linhaDe(u("CHEQUES")), p.texto.linhaDe(u("DEPÓSITOS AINDA NÃO CREDITADOS NO EXTRATO")));
  EXPECT_LT(p.texto.linhaDe(u("DEPÓSITOS AINDA")), p.texto.linhaDe(u("DÉBITOS VÁRIOS NÃO CONTABILIZADOS")));
  EXPECT_LT(p.texto.linhaDe(u("DÉBITOS VÁRIOS")), p.texto.linhaDe(u("CRÉDITOS VÁRIOS NÃO CONTABILIZADOS")));

  // Summary. V2 = 2.000,10 + 20,00; V4 = 1.800,25 + 321,09; V5 = V2 - V4.
  // V1, the books: 10.000 + 2.000,10 - 1.500,25 - 300 - 99,99 = 10.099,86.
  // V3, the statement: items reconciled by March 31 not booked by then, or
  // booked in an earlier year: -12,50 - 7,50 + 321,09 = 301,09.
  EXPECT_TRUE(p.tem(u("SALDO DO EXTRATO DE CONTA NO ÚLTIMO DIA DO MÊS ( 31/03/2010 ) 301,09"))) << t.toStdString();
  // 2.000,10 + 20,00 = 2.020,10 and 1.800,25 + 321,09 = 2.121,34. The subtotal is 2.020,10 -
  // 2.121,34 = -101,24, and the last line shows V1.
  EXPECT_TRUE(p.tem(u("2 - Débitos vários não contabilizados - ANEXO II (SOMAR) 2.020,10")));
  EXPECT_TRUE(p.tem(u("4 - Créditos vários não contabilizados - ANEXO III (SUBTRAIR) 2.121,34")));
  EXPECT_TRUE(p.tem(u("SUB-TOTAL -101,24")));
  EXPECT_TRUE(p.tem(u("SALDO QUE TEM QUE COINCIDIR COM OS REGISTRO CONTÁBEIS: 10.099,86")));

  // Signatures of KVOR.INI, dated the day of the report.
  EXPECT_TRUE(p.tem(u("Responsável pela Contabilidade: MARIA DA PENHA")));
  EXPECT_TRUE(p.tem(u("Responsável pelos Cheques: TOMÉ TESOUREIRO"))) << p.todo().toStdString();
  EXPECT_TRUE(p.tem(u("Cargo: Tesoureiro Matricula: 30.303-3")));
  EXPECT_TRUE(p.tem(u("Cargo: Contadora Matricula: 10.101-1")));
  // One date and one signature line for each of the two signers.
  EXPECT_EQ(p.vezes(u("Data: 05/04/2010")), 2);
  EXPECT_EQ(p.vezes(u("Assinatura")), 2);
  // The model's footer appears once on every page.
  EXPECT_EQ(p.vezes(u("Deliberação TCE-RJ Nº 200/96 - Modelo 6")), p.paginas);
}

TEST_F(Modelo6, AnAccountWithoutMovementPrintsEmptyListsAndZeros) {
  // The register took the INI keys in: the signers come from it.
  signatario(1, 1, "MARIA DA PENHA", "Contadora", "10.101-1", "ELABORADO", "CONTADOR");
  signatario(2, 1, "TOMÉ TESOUREIRO", "Tesoureiro", "30.303-3", "CONFERIDO", "TESOUREIRO");
  QString erro;
  const Pdf p = lePdf(relatorioModelo6(dm.conexao(), parametros(QStringLiteral("222-2")), &erro), erro);
  EXPECT_TRUE(p.tem(u("Conta Bancária nº: 104-0002-222-2 Banco: 104")));
  // One zero total for each of the four lists.
  EXPECT_EQ(p.vezes(u("Total R$ 0,00")), 4) << p.todo().toStdString();
  for (const char *cabecalho : {"CHEQUES EMITIDOS", "ANEXO I", "ANEXO II", "ANEXO III"})
    EXPECT_TRUE(p.tem(u(cabecalho))) << cabecalho;
  EXPECT_TRUE(p.tem(u("( 31/03/2010 ) 0,00")));
  EXPECT_TRUE(p.tem(u("(SOMAR) 0,00")));
  EXPECT_TRUE(p.tem(u("(SUBTRAIR) 0,00")));
  EXPECT_TRUE(p.tem(u("SUB-TOTAL 0,00")));
  EXPECT_TRUE(p.tem(u("REGISTRO CONTÁBEIS: 0,00")));
  EXPECT_TRUE(p.tem(u("Responsável pela Contabilidade: MARIA DA PENHA")));
  EXPECT_TRUE(p.tem(u("Responsável pelos Cheques: TOMÉ TESOUREIRO"))) << p.todo().toStdString();
  EXPECT_EQ(p.paginas, 1);
}

TEST_F(Modelo6, AnAccountOfAnotherEntityOrAFailedQueryIsToldInPortuguese) {
  QString erro;
  ParametrosModelo6 outra = parametros(QStringLiteral("333-3")); // of entity 2, asked for entity 1
  // 333-3 belongs to entity 2, so asking for it under entity 1 is refused with the message below.
  EXPECT_FALSE(relatorioModelo6(dm.conexao(), outra, &erro));
  EXPECT_EQ(erro, u("A conta bancária \"333-3\" não foi encontrada na entidade 1."));
  erro.clear();
  // A default QSqlDatabase is invalid, and the failure still comes with a non-empty message.
  EXPECT_FALSE(relatorioModelo6(QSqlDatabase(), parametros(QStringLiteral("111-1")), &erro));
  EXPECT_FALSE(erro.isEmpty());
}

// The window, with the reports taken instead of the preview.
class JanelaModelo6 : public Modelo6 {
protected:
  void SetUp() override {
    Modelo6::SetUp();
    // Each report the window would preview is written to a PDF and kept in docs instead. indiceMes
    // is zero-based, so 2 is March.
    TfrmRelatorioAnexo::setReceptorDeRelatorios([this](const ReportDocument &d) { docs.push_back(lePdf(d)); });
    contexto.db = dm.conexao();
    contexto.CODEMP = 2;
    contexto.AnoATUAL = QStringLiteral("2010");
    contexto.MesRef = QStringLiteral("03");
    contexto.indiceMes = 2;
    contexto.periodo = periodo;
    janela = new TfrmModelo6(contexto);
    janela->REFERENCIA = QStringLiteral("03");
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
  }
  // The receptor is cleared so that later tests preview normally again. The QPointer's data() is
  // null if the window is already gone, and deleting null does nothing.
  void TearDown() override {
    TfrmRelatorioAnexo::setReceptorDeRelatorios({});
    delete janela.data();
  }
  template <class W> W *c(const char *nome) {
    // Looks the child up by object name and records a failure when it is missing, so the caller
    // gets null.
    W *x = janela->findChild<W *>(QString::fromLatin1(nome));
    EXPECT_NE(x, nullptr) << nome;
    return x;
  }
  void ok() { QTest::mouseClick(c<QPushButton>("btnOk"), Qt::LeftButton); }
  // Drains the recorded messages, so each check sees only those shown since the previous call.
  QStringList textos() {
    QStringList r;
    for (const Message &m : mensagens.mensagens)
      r << m.text;
    mensagens.mensagens.clear();
    return r;
  }

  ContextoAnexo contexto;
  QPointer<TfrmModelo6> janela;
  std::vector<Pdf> docs;
};

TEST_F(JanelaModelo6, OneAccountFromTheSearchAndTheCataloguesEntityBecomesThePresetOne) {
  EXPECT_EQ(janela->windowTitle(), u("TCE - RJ"));
  EXPECT_EQ(c<QLabel>("pnlTitulo")->text(), u(" Conciliação Bancária"));
  // Opening the window stored the context's entity 2 under EMPRESA in the user registry.
  EXPECT_EQ(leRegistroUsuario(QStringLiteral("Software\\KVOR8"), QStringLiteral("EMPRESA")), u("2"));
  EXPECT_FALSE(c<QGroupBox>("grpEntidade")->isVisible());

  // Typed, not searched: its entity is not known.
  QTest::keyClicks(c<QLineEdit>("edConta"), QStringLiteral("111-1"));
  ok();
  EXPECT_EQ(textos(), QStringList{u("Empresa Não Localizada!")});
  EXPECT_TRUE(docs.empty());

  // Gives the account together with its entity, which typing alone does not supply.
  janela->escolheConta(QStringLiteral("111-1"), 1);
  ok();
  ASSERT_EQ(docs.size(), 1u);
  EXPECT_TRUE(docs[0].tem(u("Conta Bancária nº: 001-0001-111-1")));
  EXPECT_TRUE(textos().isEmpty());
  // The window stays open after printing.
  EXPECT_TRUE(janela->isVisible());
}

TEST_F(JanelaModelo6, EveryAccountOfAnEntityOnePreviewEachThenFim) {
  // Checking "every account" shows the entity box. Each OK that lacks a usable entity is refused
  // with a message and makes no report.
  QTest::mouseClick(c<QCheckBox>("chTodas"), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(c<QCheckBox>("chTodas")->isChecked());
  EXPECT_TRUE(c<QGroupBox>("grpEntidade")->isVisible());
  ok();
  EXPECT_EQ(textos(), QStringList{u("Selecione uma Empresa Antes de Continuar!")});
  QTest::keyClicks(c<QLineEdit>("edEmpresa"), QStringLiteral("7"));
  ok();
  EXPECT_EQ(textos(), QStringList{u("Nenhuma Conta Encontrada para Essa Entidade!")});
  c<QLineEdit>("edEmpresa")->setText(QStringLiteral("1"));
  ok();
  // Entity 1 yields one report per account, 111-1 then 222-2, followed by "FIM !" and an emptied
  // account field.
  EXPECT_EQ(textos(), QStringList{u("FIM !")});
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_TRUE(docs[0].tem(u("001-0001-111-1")));
  EXPECT_TRUE(docs[1].tem(u("104-0002-222-2")));
  EXPECT_TRUE(c<QLineEdit>("edConta")->text().isEmpty());
}

TEST_F(JanelaModelo6, ADatabaseErrorIsShownAndTheWindowStaysReady) {
  // A window on a connection of its own, which goes away under it.
  QSqlDatabase propria = QSqlDatabase::cloneDatabase(dm.conexao(), QStringLiteral("modelo6-propria"));
  {
    ASSERT_TRUE(propria.open()) << propria.lastError().text().toStdString();
    ContextoAnexo c = contexto;
    c.db = propria;
    auto *w = new TfrmModelo6(c);
    QPointer<TfrmModelo6> vigia(w);
    w->REFERENCIA = QStringLiteral("03");
    w->show();
    w->escolheConta(QStringLiteral("111-1"), 1);
    // Closed after the account is chosen, so the OK click meets a dead connection.
    propria.close();
    QTest::mouseClick(w->findChild<QPushButton *>(u("btnOk")), Qt::LeftButton);
    const QStringList t = textos();
    ASSERT_EQ(t.size(), 1);
    // Told in Portuguese (the engine's own words, when it has any, follow).
    EXPECT_TRUE(t[0].contains(u("banco de dados")) || t[0].startsWith(u("Erro na base de dados")))
        << t[0].toStdString();
    EXPECT_TRUE(docs.empty());
    EXPECT_TRUE(w->isVisible()) << "the window stays for another try";
    // Reopening the same connection lets the next OK print.
    ASSERT_TRUE(propria.open());
    QTest::mouseClick(w->findChild<QPushButton *>(u("btnOk")), Qt::LeftButton);
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_TRUE(docs.back().tem(u("001-0001-111-1")));
    delete vigia.data();
    propria.close();
  }
  // The window, its context copy and this handle must all be released before the connection name
  // is removed. Qt warns when a removed connection is still in use.
  propria = QSqlDatabase();
  QSqlDatabase::removeDatabase(QStringLiteral("modelo6-propria"));
}

// ---------------------------------------------------------------- table A

class QuadroA : public D200 {
protected:
  void SetUp() override {
    D200::SetUp();
    // Lines: 1 supplementary (appropriation), 2 special (no appropriation,
    // no credit kind), 3 extraordinary, 4 ordinary line added during the year
    // (supplementary), 5 agreement source of a supplementary line.
    ficha(1, 1, "01", "001", 100000);
    ficha(2, 1, "01", "001", 0);
    ficha(3, 1, "01", "001", 0, "EX");
    ficha(4, 2, "01", "001", 0, "OR");
    ficha(5, 1, "02", "002", 50000.50);
    executa(u("INSERT INTO CADDECRETO (DECRETO, EMPRESA, LEI, DTLAN, DATAPUB) VALUES ('010/2010', 1, '100/2009', '2010-03-05', '2010-03-06')"));
    executa(u("INSERT INTO CADDECRETO (DECRETO, EMPRESA, LEI, DTLAN, DATAPUB) VALUES ('011/2010', 1, '100/2009', '2010-03-20', '2010-03-22')"));
    executa(u("INSERT INTO CADDECRETO (DECRETO, EMPRESA, LEI, DTLAN, DATAPUB) VALUES ('004/2010', 1, '100/2009', '2010-02-05', '2010-02-06')"));
    executa(u("INSERT INTO CADDECRETO (DECRETO, EMPRESA, LEI, DTLAN, DATAPUB) VALUES ('012/2010', 1, '100/2009', '2010-03-25', '2010-03-25')"));
    const char *alteracoes[] = {
        // REG, FICHA, DECRETO, IE, DTLAN, VALOR
        "1, 1, '010/2010', 1, '2010-03-05', 1000.00",   // S: annulment column
        "2, 2, '010/2010', 1, '2010-03-05', -1000.00",  // the reduction: no column
        "3, 1, '010/2010', 3, '2010-03-05', 2500.25",   // S: surplus
        "4, 5, '010/2010', 2, '2010-03-05', 700.00",    // S: excess, agreements
        "5, 2, '010/2010', 2, '2010-03-05', 400.00",    // E: excess, others
        "6, 3, '011/2010', 4, '2010-03-20', 9000.00",   // Ex: credit operation
        "7, 4, '011/2010', 5, '2010-03-20', 150.00",    // S: surplus (reopened)
        "8, 1, '004/2010', 3, '2010-02-05', 777.00",    // February: not in March
        "9, 2, '012/2010', 1, '2010-03-25', -50.00",    // only a reduction: the row is left out
    };
    for (const char *a : alteracoes)
      executa(u("INSERT INTO DESALD (REG, FICHA, DECRETO, IE, DTLAN, VALOR) VALUES (") + u(a) + QLatin1Char(')'));
    signatario(1, 2, "CONTADOR DA CÂMARA", "Contador", "1", "ELABORADO", "CONTADOR");
    signatario(2, 2, "PRESIDENTE", "Presidente", "2", "VISTO", "PREFEITO MUNICIPAL");
  }
  // March 2010 for entity 2, whose name, address and CNPJ head the report.
  ParametrosQuadroA marco() {
    ParametrosQuadroA p;
    p.inicio = QDate(2010, 3, 1);
    p.fim = QDate(2010, 3, 31);
    p.empresa = 2;
    p.ano = QStringLiteral("2010");
    return p;
  }
};

TEST_F(QuadroA, DecreesByCreditTypeTotalsAndTheBudgetFromInitialToFinal) {
  QString erro;
  const Pdf p = lePdf(relatorioQuadroA(dm.conexao(), marco(), &erro), erro);
  const QString t = p.todo();
  EXPECT_TRUE(p.tem(u("QUADRO A - CONSOLIDADO (REF. AO OFÍCIO-CIRCULAR Nº 08/2011 - PRS/GAP)")));
  EXPECT_TRUE(p.tem(u("REFERÊNTE AO PERÍODO DE 01/03/2010 ATÉ 31/03/2010"))) << t.toStdString();
  EXPECT_TRUE(p.tem(u("Deliberação TCE-RJ Nº 199")));
  // The chosen entity prints its own name, address and CNPJ.
  EXPECT_TRUE(p.tem(u("CÂMARA MUNICIPAL DE VALE AZUL")));
  EXPECT_TRUE(p.tem(u("RUA DO PAÇO, 2")));
  EXPECT_TRUE(p.tem(u("22.333.444/0001-05")));
  EXPECT_TRUE(p.tem(u("Exercício: 2010")));
  EXPECT_TRUE(p.tem(u("Página 1 de 1")));

  // One row per decree and credit type, by decree.
  const int s010 = p.texto.linhaDe(u("100/2009 010/2010 06/03/2010 2.500,25 700,00 0,00 1.000,00 0,00 S"));
  const int e010 = p.texto.linhaDe(u("100/2009 010/2010 06/03/2010 0,00 0,00 400,00 0,00 0,00 E"));
  const int ex011 = p.texto.linhaDe(u("100/2009 011/2010 22/03/2010 0,00 0,00 0,00 0,00 9.000,00 Ex"));
  const int s011 = p.texto.linhaDe(u("100/2009 011/2010 22/03/2010 150,00 0,00 0,00 0,00 0,00 S"));
  EXPECT_GE(s010, 0) << t.toStdString();
  EXPECT_GE(e010, 0);
  EXPECT_GE(ex011, 0);
  EXPECT_GE(s011, 0);
  // Decree 010's rows come before decree 011's.
  EXPECT_LT(std::max(s010, e010), std::min(ex011, s011));
  EXPECT_FALSE(p.tem(u("004/2010"))) << "published in February";
  EXPECT_FALSE(p.tem(u("012/2010"))) << "all five amounts 0";
  // Surplus total: 2.500,25 + 150,00 = 2.650,25. The other columns each hold one row's amount.
  EXPECT_TRUE(p.tem(u("TOTAL 2.650,25 700,00 400,00 1.000,00 9.000,00")));
  EXPECT_TRUE(p.tem(u("* S - Suplementar E - Especial Ex - Extraordinário")));

  // (A) 100.000 + 50.000,50; credits of the period with IE >= 1 and VALOR > 0:
  // Ex 9.000; S 1.000 + 2.500,25 + 700 + 150; E 400; (C) -1.000.
  EXPECT_TRUE(p.tem(u("(A) Orçamento Inicial - LOA 150.000,50")));
  EXPECT_TRUE(p.tem(u("Créditos Extraordinários 9.000,00")));
  // 1.000 + 2.500,25 + 700 + 150 = 4.350,25.
  EXPECT_TRUE(p.tem(u("Créditos Suplementares 4.350,25")));
  EXPECT_TRUE(p.tem(u("Créditos Especiais 400,00")));
  EXPECT_TRUE(p.tem(u("(C) Anulação de Dotação (deduzir) -1.000,00")));
  // (D) = 150.000,50 + 9.000 + 4.350,25 + 400 - 1.000.
  EXPECT_TRUE(p.tem(u("(D) ORÇAMENTO FINAL APURADO (A+B-C) 162.750,75")));
  const int b = p.texto.linhaDe(u("(B) Alterações"));
  ASSERT_GE(b, 0);
  // The (B) heading carries no amount on its line.
  EXPECT_EQ(p.texto.linhas[b].second, u("(B) Alterações"));

  for (const char *s : {"Assinatura do Prefeito", "Assinatura do Contador - CRC/RJ", "Assinatura do Controle Interno",
                        "CONTADOR DA CÂMARA", "PRESIDENTE"})
    EXPECT_TRUE(p.tem(u(s))) << s;
}

TEST_F(QuadroA, TheWindowTakesBothDatesOrElseTheMonth) {
  std::vector<Pdf> docs;
  TfrmRelatorioAnexo::setReceptorDeRelatorios([&](const ReportDocument &d) { docs.push_back(lePdf(d)); });
  ContextoAnexo c;
  c.db = dm.conexao();
  // Entity 0 makes the report consolidated, headed by the installation's name.
  c.CODEMP = 0;
  c.AnoATUAL = QStringLiteral("2010");
  c.indiceMes = 1; // February, chosen in the catalogue
  auto *w = new TfrmQuadroA(c);
  QPointer<TfrmQuadroA> vigia(w);
  w->show();
  auto *ini = w->findChild<QLineEdit *>(u("edDataIni"));
  auto *fim = w->findChild<QLineEdit *>(u("edDataFim"));
  auto *mes = w->findChild<QComboBox *>(u("cboMes"));
  auto *ok = w->findChild<QPushButton *>(u("btnOk"));
  ASSERT_TRUE(ini && fim && mes && ok);
  EXPECT_EQ(mes->currentText(), u("02 - Fevereiro"));

  // With no dates typed, the period is the chosen month, February, so decree 004 appears.
  QTest::mouseClick(ok, Qt::LeftButton);
  ASSERT_EQ(docs.size(), 1u);
  EXPECT_TRUE(docs[0].tem(u("REFERÊNTE AO PERÍODO DE 01/02/2010 ATÉ 28/02/2010")));
  EXPECT_TRUE(docs[0].tem(u("004/2010")));
  EXPECT_TRUE(docs[0].tem(u("PREFEITURA MUNICIPAL DE VALE AZUL"))) << "consolidated: the installation's name";

  QTest::keyClicks(ini, QStringLiteral("01032010"));
  QTest::mouseClick(ok, Qt::LeftButton);
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_TRUE(docs[1].tem(u("01/02/2010 ATÉ 28/02/2010"))) << "one date: the month";

  // With both dates given they are used as typed: 22/03 keeps decree 011 and leaves out February's
  // 004.
  QTest::keyClicks(fim, QStringLiteral("22032010"));
  QTest::mouseClick(ok, Qt::LeftButton);
  ASSERT_EQ(docs.size(), 3u);
  EXPECT_TRUE(docs[2].tem(u("REFERÊNTE AO PERÍODO DE 01/03/2010 ATÉ 22/03/2010")));
  EXPECT_TRUE(docs[2].tem(u("011/2010")));
  EXPECT_FALSE(docs[2].tem(u("004/2010")));
  EXPECT_TRUE(mensagens.mensagens.isEmpty());

  // An impossible date is refused with the date echoed back. No report is added and the window
  // stays open.
  fim->setText(QStringLiteral("31022010"));
  QTest::mouseClick(ok, Qt::LeftButton);
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].text, u("Data Inválida!\n\nData Final: 31/02/2010"));
  EXPECT_EQ(docs.size(), 3u);
  EXPECT_TRUE(w->isVisible());
  TfrmRelatorioAnexo::setReceptorDeRelatorios({});
  delete vigia.data();
}

// ---------------------------------------------------------------- from the catalogue

// The catalogue's rows open their windows: model 2 prints at once, model 5
// filters by the preset entity, table A starts on the catalogue's month.
TEST_F(Modelo5, TheCatalogueOpensModels2And5AndTableAOnItsMonth) {
  std::vector<Pdf> docs;
  TfrmRelatorioAnexo::setReceptorDeRelatorios([&](const ReportDocument &d) { docs.push_back(lePdf(d)); });
  // The preset entity 1 is stored before the catalogue opens. Index 2 of the month box is March.
  gravaRegistroUsuario(QStringLiteral("Software\\KVOR8"), QStringLiteral("EMPRESA"), QStringLiteral("1"));
  TfrmRJ_ANEXOS catalogo(dm);
  catalogo.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&catalogo));
  catalogo.findChild<QComboBox *>(u("cboMes"))->setCurrentIndex(2);
  // Finds a catalogue row by its model name, or -1 when there is none.
  const auto linha = [](const char *modelo) {
    for (int i = 0; i < catalogoAnexos().size(); ++i)
      if (catalogoAnexos()[i].modelo == u(modelo))
        return i;
    return -1;
  };

  catalogo.abreAnexo(linha("MODELO 2"));
  ASSERT_EQ(docs.size(), 1u) << "printed at once, without a window";
  EXPECT_TRUE(docs[0].tem(u("DEMONSTRATIVO DOS ADIANTAMENTOS CONCEDIDOS")));
  // The catalogue's model marks the row as opened.
  EXPECT_TRUE(catalogo.modelo().aberto(linha("MODELO 2")));

  QString mesDoQuadro;
  // The handler runs while abreAnexo opens the window, so mesDoQuadro is set by the time abreAnexo
  // returns.
  test::quandoAbrir<TfrmQuadroA>([&](TfrmQuadroA *w) {
    mesDoQuadro = w->findChild<QComboBox *>(u("cboMes"))->currentText();
    QTest::mouseClick(w->botaoOk(), Qt::LeftButton);
    w->close();
  });
  catalogo.abreAnexo(linha("Quadro A"));
  EXPECT_EQ(mesDoQuadro, u("03 - Março"));
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_TRUE(docs[1].tem(u("REFERÊNTE AO PERÍODO DE 01/03/2010 ATÉ 31/03/2010")));

  test::quandoAbrir<TfrmModelo5>([&](TfrmModelo5 *w) {
    EXPECT_EQ(w->REFERENCIA, u("03"));
    // Choosing "not processed" gives 2.900,50, the figure for entity 1 alone, as in
    // ProcessedOfThePresetEntityOrNotProcessedOfAll.
    w->findChild<QRadioButton *>(u("rbNao"))->setChecked(true);
    QTest::mouseClick(w->botaoOk(), Qt::LeftButton);
    w->close();
  });
  catalogo.abreAnexo(linha("MODELO 5"));
  ASSERT_EQ(docs.size(), 3u);
  EXPECT_TRUE(docs[2].tem(u("TOTAL / TRANSPORTE 2.900,50"))) << "the preset entity 1 alone";
  EXPECT_TRUE(mensagens.mensagens.isEmpty()) << mensagens.mensagens.value(0).text.toStdString();
  TfrmRelatorioAnexo::setReceptorDeRelatorios({});
}

// ---------------------------------------------------------------- the demo, March 2010

class DemoD200 : public test::DemoConectada {
protected:
  QSqlDatabase db() { return dm_->conexao(); }

  test::RecordingPresenter mensagens_;
};

TEST_F(DemoD200, MarchPrintsEveryModelWithItsRowsAndSigners) {
  QString erro;
  const Pdf m2 = lePdf(relatorioModelo2(db(), kHoje, &erro), erro);
  // The demo's advances cover three entities, each on its own page.
  EXPECT_EQ(m2.paginas, 3) << "one page per entity";
  EXPECT_EQ(m2.vezes(u("Órgão / Entidade / Fundo:")), 3);
  EXPECT_TRUE(m2.tem(u("Cristiane Moura Falcão")));
  EXPECT_TRUE(m2.tem(u("Joaquim Tavares Brandão"))) << "the finance secretary checks";

  ParametrosModelo5 p5;
  p5.empresa = 1;
  p5.hoje = kHoje;
  p5.processados = false;
  const Pdf m5 = lePdf(relatorioModelo5(db(), p5, &erro), erro);
  EXPECT_FALSE(m5.texto.comecandoPor(u("1 ")).isEmpty()) << m5.todo().toStdString();
  EXPECT_TRUE(m5.tem(u("TOTAL / TRANSPORTE")));
  EXPECT_TRUE(m5.tem(u("Márcia Guimarães d'Ávila")));

  ParametrosModelo6 p6;
  p6.conta = QStringLiteral("12345-6");
  p6.empresa = 1;
  p6.periodo = *periodoDoMes(3, 2010);
  p6.referencia = QStringLiteral("03");
  p6.hoje = kHoje;
  p6.assinaturas = assinaturasModelo6(db(), iniDoPrograma(), 1);
  const Pdf m6 = lePdf(relatorioModelo6(db(), p6, &erro), erro);
  EXPECT_TRUE(m6.tem(u("850776 R$ 2.750,00")));
  EXPECT_TRUE(m6.tem(u("Depósito de arrecadação do dia R$ 18.430,27")));
  EXPECT_TRUE(m6.tem(u("Tarifa de manutenção de conta R$ 87,40")));
  EXPECT_TRUE(m6.tem(u("Rendimento de aplicação automática R$ 1.320,55")));
  EXPECT_TRUE(m6.tem(u("Responsável pela Contabilidade: Márcia Guimarães d'Ávila")));
  EXPECT_TRUE(m6.tem(u("Responsável pelos Cheques: Rosângela Pires de Araújo")));

  p6.conta = QStringLiteral("89012-3");
  // An account with no movement in March: four empty lists and a zero subtotal.
  const Pdf vazia = lePdf(relatorioModelo6(db(), p6, &erro), erro);
  EXPECT_EQ(vazia.vezes(u("Total R$ 0,00")), 4);
  EXPECT_TRUE(vazia.tem(u("SUB-TOTAL 0,00")));

  ParametrosQuadroA pa;
  pa.inicio = QDate(2010, 3, 1);
  pa.fim = QDate(2010, 3, 31);
  pa.empresa = 1;
  pa.ano = QStringLiteral("2010");
  const Pdf qa = lePdf(relatorioQuadroA(db(), pa, &erro), erro);
  EXPECT_TRUE(qa.tem(u("012/2010")));
  EXPECT_TRUE(qa.tem(u("013/2010")));
  // Decree 005/2010 falls outside March and is left out.
  EXPECT_FALSE(qa.tem(u("005/2010")));
  EXPECT_TRUE(qa.tem(u("Aurélio Fontoura Bragança")));
  EXPECT_TRUE(qa.tem(u("(D) ORÇAMENTO FINAL APURADO")));
}

} // namespace
