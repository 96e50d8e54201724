/*
 * Tests the report engine: exact decimal sums and their formatting, refusal of definitions that
 * name what does not exist, and a full annex laid out and read back from its PDF. Each report test
 * starts from retrato(), fills sections, groups, totals and a summary, and passes the definition
 * to ReportEngine::layout. The test then checks either the error or the text that Lido extracts
 * page by page. The annex test first reads the shared frame from a freshly created database and
 * applies it to the definition before layout.
 */
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "annexes/annex_frame.h"
#include "formatting/decimal_value.h"
#include "reports/column_table.h"
#include "reports/report_formats.h"
#include "reports/report_renderer.h"
#include "support/pdf_text.h"
#include "support/test_db.h"

using namespace tcerj;
using namespace tcerj::rpt;

namespace {

// Builds a QString from UTF-8, so accented literals compare equal to the text read from the PDF;
// plain ASCII literals use QStringLiteral instead.
QString u(const char *s) { return QString::fromUtf8(s); }

// The text of a laid-out report, page by page, as a person reads the PDF.
struct Lido : test::TextoPdf {
  // Writes the laid-out document to r.pdf in the object's own temporary folder, then reads it back
  // through le. A failed write is reported but does not stop the test, so the line list stays
  // empty and later checks fail.
  explicit Lido(const ReportDocument &doc) {
    QString erro;
    const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
    EXPECT_TRUE(doc.writePdf(arquivo, &erro)) << erro.toStdString();
    le(arquivo);
  }
  // Lines of a page holding the text.
  int conta(int pagina, const QString &t) const {
    // Counts matching lines, not occurrences: each matching line adds the bool as 1. Pages are
    // numbered from 1, as conta(1, ...) is paired with paginas[0]. The match is case-sensitive, so
    // "Subtotal da conta" does not match "Conta 2222-2".
    int n = 0;
    for (const auto &l : linhas)
      n += l.first == pagina && l.second.contains(t);
    return n;
  }
  QTemporaryDir pasta;
};

// Base definition with 10-unit margins on every side; tests override the name as they need.
ReportDefinition retrato() {
  ReportDefinition d;
  d.name = QStringLiteral("Teste");
  d.page.margins = QMarginsF(10, 10, 10, 10);
  return d;
}

} // namespace

// Ten thousand additions of 0.1 must give exactly 1000, which a double accumulator misses. The
// cases fix rounding half away from zero: 2.675 becomes 2,68 and -0.005 becomes -0,01, while
// -0.004 prints 0,00 with no sign.
TEST(Decimal, AddsAndRoundsOnDecimalDigitsNotBinaryFractions) {
  Decimal soma;
  for (int i = 0; i < 10000; ++i)
    soma += *Decimal::fromDouble(0.1);
  EXPECT_EQ(soma, Decimal(1000));
  EXPECT_EQ(*Decimal::fromDouble(0.1) + *Decimal::fromDouble(0.2), *Decimal::fromText("0.3"));

  struct Caso {
    const char *entrada;
    int decimais;
    const char *texto;
  } casos[] = {
      {"2.675", 2, "2,68"},   {"-0.005", 2, "-0,01"}, {"-0.004", 2, "0,00"},
      {"1e3", 2, "1000,00"},  {"0,5", 0, "1"},        {"123456789012345678901.015", 2, "123456789012345678901,02"},
  };
  // Input takes either '.' or ',' as its one decimal separator, while output always uses ','. A
  // 21-digit integer part survives rounding whole.
  for (const Caso &c : casos)
    EXPECT_EQ(Decimal::fromText(QString::fromLatin1(c.entrada))->text(c.decimais),
              QString::fromLatin1(c.texto)) << c.entrada;
  // 10.50 - 0.5 × 21 must be exactly zero, not a tiny residue.
  EXPECT_EQ(*Decimal::fromText("10.50") - *Decimal::fromText("0.5") * Decimal(21), Decimal(0));
  EXPECT_LT(*Decimal::fromText("-2"), *Decimal::fromText("-1.5"));
  // A second separator makes the text unreadable, and an empty QVariant yields no value at all
  // rather than zero.
  EXPECT_FALSE(Decimal::fromText("1,2,3").has_value());
  EXPECT_FALSE(Decimal::fromVariant(QVariant()).has_value());
  // Per the expected strings, kFormatoMoeda puts the minus before "R$" and rounds .885 up to .89,
  // while kFormatoValor shows a negative in parentheses.
  EXPECT_EQ(formataNumero(*Decimal::fromText("-1234567.885"), kFormatoMoeda), u("-R$ 1.234.567,89"));
  EXPECT_EQ(formataNumero(*Decimal::fromText("-1234.5"), kFormatoValor), u("(1.234,50)"));
  EXPECT_EQ(formataNumero(Decimal(), QStringLiteral("#,0.00")), u("0,00"));
}

// Each case spoils an otherwise valid definition in exactly one way. Layout must then fail with
// zero pages and an error that starts with the report's name and quotes the bad name. writePdf
// must return that same error and leave no file behind.
TEST(ReportNames, AnUnknownNameIsAnErrorNamingItNotABlank) {
  struct Caso {
    const char *nome;
    std::function<void(ReportDefinition &)> estraga;
    const char *naMensagem;
  } casos[] = {
      {"field", [](ReportDefinition &d) { d.sections[0].detail << field(0, 0, 30, 5, "VALORR"); }, "\"VALORR\""},
      {"group key", [](ReportDefinition &d) {
         ReportGroup g;
         g.field = "CONTAA";
         d.sections[0].groups = {g};
       }, "\"CONTAA\""},
      {"column sum", [](ReportDefinition &d) { d.sections[0].footer << sum(0, 0, 30, 5, "CREDI", ReportScope::Section, {}); }, "\"CREDI\""},
      {"printed total", [](ReportDefinition &d) { d.summary << total(0, 0, 30, 5, "SALDOO", ReportScope::Report, {}); }, "\"SALDOO\""},
      {"name in an expression", [](ReportDefinition &d) { d.totals << ReportTotal::formula("SALDO", "CHEQUES - DEPOSITOS"); }, "\"DEPOSITOS\""},
      {"total of a missing column", [](ReportDefinition &d) { d.sections[0].totals << ReportTotal::sum("OUTRO", "DEBIT"); }, "\"DEBIT\""},
      {"expression that depends on itself", [](ReportDefinition &d) {
         d.totals << ReportTotal::formula("A", "B + 1") << ReportTotal::formula("B", "A * 2");
       }, "depende de si mesmo"},
      {"broken expression", [](ReportDefinition &d) { d.totals << ReportTotal::formula("X", "CHEQUES + (1"); }, "parêntese"},
  };
  // The base has a section CHEQUES with one row and a total CHEQUES over VALOR. So in "name in an
  // expression" only DEPOSITOS is unknown.
  for (const Caso &c : casos) {
    ReportDefinition d = retrato();
    d.name = QStringLiteral("Conciliação");
    ReportSection s;
    s.name = QStringLiteral("CHEQUES");
    auto linhas = std::make_shared<ReportRowTable>(QStringList{"CONTA", "VALOR"});
    linhas->add({"1", 1.5});
    s.rows = linhas;
    s.detail = ReportBand(5);
    s.detail << field(0, 0, 30, 5, "VALOR");
    s.totals << ReportTotal::sum("CHEQUES", "VALOR");
    d.sections << s;
    // Applied after the base is complete, so the case's change is the only fault in the
    // definition.
    c.estraga(d);
    const ReportDocument doc = ReportEngine::layout(d);
    EXPECT_FALSE(doc.ok()) << c.nome;
    EXPECT_EQ(doc.pageCount(), 0) << c.nome;
    EXPECT_TRUE(doc.error().startsWith(u("O relatório \"Conciliação\" não pode ser montado"))) << c.nome;
    EXPECT_TRUE(doc.error().contains(u(c.naMensagem))) << c.nome << ": " << doc.error().toStdString();
    QTemporaryDir pasta;
    QString erro;
    EXPECT_FALSE(doc.writePdf(pasta.filePath("r.pdf"), &erro)) << c.nome;
    EXPECT_EQ(erro, doc.error());
    EXPECT_FALSE(QFile::exists(pasta.filePath("r.pdf"))) << c.nome;
  }
}

// The sample of an annex: the shared frame read from a real database, two
// sections with their own rows, a group that runs on to the next page with
// its header repeated, exact totals and an expression over them.
TEST(AnnexReport, TwoSectionsAGroupAcrossAPageExactTotalsAndTheSharedFrame) {
  // An empty path means the test database could not be created.
  QTemporaryDir pasta;
  const QString arquivo = test::bancoNovo(pasta.path());
  ASSERT_FALSE(arquivo.isEmpty());
  std::optional<MolduraAnexo> moldura;
  {
    // A named connection keeps this apart from the default one. The inner block ends the query and
    // the database handle before removeDatabase, which Qt requires before a connection can be
    // removed.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("anexo"));
    db.setDatabaseName(arquivo);
    db.setUserName(test::loginPadrao().usuario);
    db.setPassword(test::loginPadrao().senha);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(u("INSERT INTO CADCLI (MEXER, CLNT1, ENDERE, CGC, CID) VALUES "
                         "(2010, 'Prefeitura Municipal de Três Rios', 'Praça São Sebastião, 1', "
                         "'29.138.369/0001-47', 'Três Rios')")));
    // A 40×40 PNG is stored in LOGO so that the frame read below has an image to load.
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    logo.save(&buf, "PNG");
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO LOGO (ID, LOGO) VALUES (1, ?)")));
    q.addBindValue(png);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QString erro;
    moldura = MolduraAnexo::doBanco(db, &erro);
    ASSERT_TRUE(moldura.has_value()) << erro.toStdString();
    q.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("anexo"));
  EXPECT_FALSE(moldura->logo.isNull());
  // The year comes from MEXER in the CADCLI row inserted above.
  EXPECT_EQ(moldura->exercicio, QStringLiteral("2010"));

  ReportDefinition d = retrato();
  d.name = u("Conciliação Bancária");
  moldura->titulo = u("CONCILIAÇÃO BANCÁRIA");
  moldura->rodape = u("Deliberação TCE-RJ Nº 200/96 - Modelo 6");
  // These frame fields are set by the test after reading, not taken from the database.
  moldura->data = QDate(2010, 2, 28);
  moldura->assinaturas = {{u("Responsável pela Contabilidade"), u("Maria da Conceição"), u("Contadora"), "123"},
                          {u("Responsável pelos Cheques"), u("José Antônio"), u("Tesoureiro"), "456"}};

  // Section 1: cheques, two amounts that a binary sum gets wrong.
  ColumnTable cheques({{u("Número"), "CHEQN", 40},
                       {u("Valor"), "DEBIT", 40, QStringLiteral("#,0.00"), Qt::AlignRight | Qt::AlignVCenter, "CHEQUES"}});
  ReportSection s1;
  s1.name = QStringLiteral("CHEQUES");
  s1.header = ReportBand(8);
  s1.header << text(0, 1, 150, 6, u("CHEQUES EMITIDOS E AINDA NÃO PROCESSADOS")).bold();
  cheques.applyTo(s1);
  auto linhasCheques = std::make_shared<ReportRowTable>(QStringList{"CHEQN", "DEBIT"});
  // 0.1 + 0.2 must print as "Total 0,30", the case a binary sum gets wrong.
  linhasCheques->add({"000101", 0.1}).add({"000102", 0.2});
  s1.rows = linhasCheques;

  // Section 2: deposits grouped by account; the second account runs on to the
  // next page and its heading comes again at the top.
  ColumnTable depositos({{"Data", "DTLAN", 30, kFormatoData},
                         {u("Natureza do Crédito"), "NOME", 90},
                         {"Valor", "CREDI", 40, QStringLiteral("#,0.00"), Qt::AlignRight | Qt::AlignVCenter, "DEPOSITOS"}});
  ReportSection s2;
  s2.name = u("ANEXO I");
  // Section 2 follows section 1 on the same page instead of starting a new one.
  s2.newPage = false;
  s2.header = ReportBand(8);
  s2.header << text(0, 1, 150, 6, u("ANEXO I - DEPÓSITOS AINDA NÃO CREDITADOS NO EXTRATO")).bold();
  depositos.applyTo(s2);
  ReportGroup conta;
  conta.field = QStringLiteral("CONTA");
  // Only the group header is repeated after a page break; the section header is not, as the check
  // on the continuation page confirms.
  conta.repeatHeader = true;
  conta.header = ReportBand(7);
  conta.header << field(0, 1, 100, 5, "CONTA").bold();
  // %1 is replaced by the element's value, for example "Conta 2222-2".
  conta.header.elements.last().text = QStringLiteral("Conta %1");
  conta.footer = ReportBand(6);
  conta.footer << total(0, 0, 120, 5, "DEPOSITOS", ReportScope::Group, QStringLiteral("#,0.00"));
  conta.footer.elements.last().text = QStringLiteral("Subtotal da conta %1");
  s2.groups = {conta};
  auto linhasDepositos = std::make_shared<ReportRowTable>(QStringList{"CONTA", "DTLAN", "NOME", "CREDI"});
  // Account 1111-1 gives 3 × 10.05 = 30.15 and account 2222-2 gives 60 × 1.01 = 60.60, so the
  // section total is 90.75. The 60 rows force the page break, and the day 1 + i % 28 stays within
  // February.
  for (int i = 1; i <= 3; ++i)
    linhasDepositos->add({"1111-1", QDate(2010, 2, i), QStringLiteral("Depósito A%1").arg(i), 10.05});
  for (int i = 1; i <= 60; ++i)
    linhasDepositos->add({"2222-2", QDate(2010, 2, 1 + i % 28), QStringLiteral("Depósito B%1").arg(i, 2, 10, QLatin1Char('0')), 1.01});
  s2.rows = linhasDepositos;
  d.sections = {s1, s2};

  // Section 3: an annex without rows still prints its heading and "Total 0,00".
  ReportSection s3;
  s3.name = u("ANEXO II");
  s3.header = ReportBand(8);
  s3.header << text(0, 1, 150, 6, u("ANEXO II - DÉBITOS VÁRIOS NÃO CONTABILIZADOS")).bold();
  ColumnTable({{"Natureza", "NOME", 120}, {"Valor", "DEBIT", 40, QStringLiteral("#,0.00"), Qt::AlignRight | Qt::AlignVCenter, "ANEXO_II"}})
      .applyTo(s3);
  // An empty row table: the section still prints its heading and "Total 0,00".
  s3.rows = std::make_shared<ReportRowTable>(QStringList{"NOME", "DEBIT"});
  d.sections << s3;

  // 90.75 + 0 - 0.30 gives 90.45, expected as "SUB-TOTAL 90,45".
  d.totals << ReportTotal::formula("DIFERENCA", "DEPOSITOS + ANEXO_II - CHEQUES");
  d.summary = ReportBand(8);
  d.summary << total(0, 1, 150, 6, "DIFERENCA", ReportScope::Report, QStringLiteral("#,0.00")).bold();
  d.summary.elements.last().text = QStringLiteral("SUB-TOTAL %1");
  moldura->aplica(d);

  const ReportDocument doc = ReportEngine::layout(d);
  ASSERT_TRUE(doc.ok()) << doc.error().toStdString();
  const Lido pdf(doc);
  const int n = int(pdf.paginas.size());
  // At least two pages, because the second account must cross a break.
  ASSERT_GE(n, 2);

  // Totals: exact, per section, per group and across sections.
  EXPECT_EQ(pdf.conta(1, QStringLiteral("Total 0,30")), 1) << pdf.paginas[0].toStdString();
  EXPECT_GE(pdf.linhaDe(QStringLiteral("Subtotal da conta 30,15")), 0);
  EXPECT_GE(pdf.linhaDe(QStringLiteral("Subtotal da conta 60,60")), 0);
  EXPECT_GE(pdf.linhaDe(QStringLiteral("Total 90,75")), 0);
  EXPECT_GE(pdf.linhaDe(QStringLiteral("Total 0,00")), 0);
  EXPECT_GE(pdf.linhaDe(QStringLiteral("SUB-TOTAL 90,45")), 0);

  // The group that crosses the page break shows its heading and the column
  // titles again at the top of the next page, before its rows.
  const int pContinua = pdf.paginaDe(QStringLiteral("Depósito B60"));
  ASSERT_GT(pContinua, pdf.paginaDe(QStringLiteral("Conta 2222-2")));
  EXPECT_EQ(pdf.conta(pContinua, QStringLiteral("Conta 2222-2")), 1);
  EXPECT_EQ(pdf.conta(pContinua, u("Natureza do Crédito")), 1);
  EXPECT_EQ(pdf.conta(pContinua, u("ANEXO I - DEPÓSITOS")), 0) << "the section's heading is not repeated unless asked";
  // Both indexes start at -1 and keep only the first match on the continuation page. The check at
  // 248 ensures the heading is present there.
  int titulo = -1, primeiraLinha = -1;
  for (int i = 0; i < pdf.linhas.size(); ++i) {
    if (pdf.linhas[i].first != pContinua)
      continue;
    if (titulo < 0 && pdf.linhas[i].second.contains(QStringLiteral("Conta 2222-2")))
      titulo = i;
    if (primeiraLinha < 0 && pdf.linhas[i].second.contains(QStringLiteral("Depósito B")))
      primeiraLinha = i;
  }
  EXPECT_LT(titulo, primeiraLinha);

  // The frame on every page, page numbers running across the sections, and
  // the signatures once, at the end.
  for (int p = 1; p <= n; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(pdf.conta(p, u("Prefeitura Municipal de Três Rios")), 1);
    EXPECT_EQ(pdf.conta(p, u("Praça São Sebastião, 1")), 1);
    EXPECT_EQ(pdf.conta(p, QStringLiteral("CNPJ: 29.138.369/0001-47")), 1);
    EXPECT_EQ(pdf.conta(p, u("Exercício: 2010")), 1);
    EXPECT_EQ(pdf.conta(p, u("Página %1 de %2").arg(p).arg(n)), 1);
    EXPECT_EQ(pdf.conta(p, u("CONCILIAÇÃO BANCÁRIA")), 1);
    EXPECT_EQ(pdf.conta(p, u("Deliberação TCE-RJ Nº 200/96 - Modelo 6")), 1);
    EXPECT_EQ(pdf.conta(p, u("Maria da Conceição")), p == n ? 1 : 0);
  }
  EXPECT_GE(pdf.linhaDe(u("Responsável pela Contabilidade: Maria da Conceição")), 0);
  EXPECT_GE(pdf.linhaDe(u("Responsável pelos Cheques: José Antônio")), 0);
  EXPECT_GE(pdf.linhaDe(QStringLiteral("Data: 28/02/2010")), 0);
  // linhaDe positions follow reading order across pages. So these checks place the summary before
  // the signatures, and the sections in their order.
  EXPECT_LT(pdf.linhaDe(QStringLiteral("SUB-TOTAL")), pdf.linhaDe(u("Responsável pela Contabilidade")));
  // Sections in their order.
  EXPECT_LT(pdf.linhaDe(u("CHEQUES EMITIDOS")), pdf.linhaDe(u("ANEXO I - DEPÓSITOS")));
  EXPECT_LT(pdf.linhaDe(u("Depósito B60")), pdf.linhaDe(u("ANEXO II - DÉBITOS")));
}
