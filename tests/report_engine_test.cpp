/*
 * Tests of the report engine: definitions built in code are laid out over small row tables,
 * written to PDF and read back as text per page, lines in reading order and word boxes, with the
 * pdfinfo and pdffonts tools for page size, page count, creator and fonts. basico gives the common
 * A4 definition with a page header, a page footer carrying page N of M and a detail line, and each
 * test adds groups, sections, summaries, breaks or growing text to it. monta rewinds the table
 * before each layout, so one table can be laid out or saved more than once. The last tests feed
 * reports from a Qt item model, an SQL query and rows fetched on a connection of their own, and
 * check that a source failing midway or an unwritable path gives an error instead of a partial
 * report.
 */
#include <gtest/gtest.h>

#include "support/pdf_text.h"

#include <QProcess>
#include <QPrinter>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <algorithm>

#include "annexes/annex_report.h"
#include "formatting/general_functions.h"
#include "reports/column_table.h"
#include "reports/report_formats.h"
#include "reports/report_renderer.h"
#include "reports/ui/report_print.h"
#include "support/test_db.h"

using namespace tcerj;
using namespace tcerj::rpt;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

using test::executaFerramenta;

// A report written to PDF and read back the way a person reads it.
class PdfLido : public test::TextoPdf {
public:
  // The PDF goes to r.pdf in a temporary folder that belongs to this object and is removed with
  // it. The text is read even when writing failed; ok records the result.
  PdfLido(const ReportDocument &doc) {
    caminho = pasta.filePath(QStringLiteral("r.pdf"));
    QString erro;
    ok = doc.writePdf(caminho, &erro);
    EXPECT_TRUE(ok) << erro.toStdString();
    le(caminho, false);
  }
  // Reads a file already written, by salvaPdf or a printer; the temporary folder stays unused.
  explicit PdfLido(const QString &arquivo) : TextoPdf(arquivo, false), caminho(arquivo) {}

  // Kept for pdfinfo, pdffonts and word-box reads of the same file.
  QString caminho;
  bool ok = true;

  // The lines holding any of the markers, simplified, in reading order.
  QStringList marcados(const QRegularExpression &re) const {
    // Each match is collected, not its whole line, several per line in order; each entry of linhas
    // pairs a page number with a line's text.
    QStringList r;
    for (const auto &l : linhas) {
      auto it = re.globalMatch(l.second);
      while (it.hasNext())
        r << it.next().captured(0).simplified();
    }
    return r;
  }
  // The pdfinfo output for the file, used for page count, page size, Creator and Producer.
  QString info() const { return executaFerramenta(QStringLiteral("pdfinfo"), {caminho}); }

private:
  QTemporaryDir pasta;
};

// A4 portrait with 10 mm margins, a 10 mm header and footer and 10 mm detail
// lines: 257 mm of body, room for 25 detail lines on a page.
ReportDefinition basico() {
  // A4 is 297 mm tall: 297 − 20 of margins − 10 of header − 10 of footer leaves 257, and 257 / 10
  // gives 25 whole lines.
  ReportDefinition d;
  d.name = QStringLiteral("Teste");
  d.page.margins = QMarginsF(10, 10, 10, 10);
  d.pageHeader = ReportBand(10);
  d.pageHeader << text(0, 0, 100, 6, QStringLiteral("CABECALHO")).bold();
  d.pageFooter = ReportBand(10);
  // Zero-padded to two digits, it prints "Pag. 01 de 02"; right-aligned from 120 to 190 mm, the
  // right edge of a 210 mm page with 10 mm margins.
  d.pageFooter << pageNumber(120, 2, 70, 6, QStringLiteral("Pag. %1 de %2")).zeroPadded(2).right();
  d.detail = ReportBand(10);
  d.detail << field(0, 2, 100, 6, QStringLiteral("NOME"));
  return d;
}

ReportDocument monta(const ReportDefinition &d, ReportRowTable &t) {
  // Layout consumes the rows, so a table laid out before, or saved with salvaPdf after, would
  // otherwise give nothing.
  t.rewind();
  return ReportEngine::layout(d, t);
}

TEST(ReportEngine, GroupsBreakWhereTheKeyChangesNotWhereItSorts) {
  ReportDefinition d = basico();
  ReportGroup tipo;
  tipo.field = QStringLiteral("TIPO");
  tipo.header = ReportBand(8);
  // An empty format, and the element text "Tipo: %1" takes the key in place of %1.
  tipo.header << field(0, 1, 80, 6, QStringLiteral("TIPO")).format(QString()).bold();
  tipo.header.elements.last().text = QStringLiteral("Tipo: %1");
  tipo.footer = ReportBand(8);
  // The footer is given the group's last row: "Fim A" is printed after e3, not after the B row
  // that ends the group.
  tipo.footer << computed(0, 1, 60, 6, [](const ReportRow &r) {
    return QStringLiteral("Fim %1").arg(r.value(QStringLiteral("TIPO")).toString());
  });
  tipo.footer << count(70, 1, 40, 6, ReportScope::Group);
  tipo.footer.elements.last().text = QStringLiteral("itens %1");
  ReportGroup id;
  id.field = QStringLiteral("ID");
  id.header = ReportBand(8).shaded(QColor(0xDD, 0xDD, 0xDD));
  id.header << field(10, 1, 80, 6, QStringLiteral("ID"));
  id.header.elements.last().text = QStringLiteral("ID: %1");
  d.groups = {tipo, id};
  d.detail = ReportBand(8);
  d.detail << field(20, 1, 80, 6, QStringLiteral("NOME"));

  ReportRowTable t({QStringLiteral("TIPO"), QStringLiteral("ID"), QStringLiteral("NOME")});
  // Rows A1, A1, A2, B2, A2: the outer key changes twice and returns to A, while ID stays 2 from
  // e3 to e5.
  t.add({"A", "1", "e1"}).add({"A", "1", "e2"}).add({"A", "2", "e3"}).add({"B", "2", "e4"})
      .add({"A", "2", "e5"});
  const PdfLido pdf(monta(d, t));
  const QStringList seq = pdf.marcados(
      QRegularExpression(QStringLiteral("Tipo: \\w|ID: \\w|e\\d|Fim \\w|itens \\d")));
  // The outer break from A to B opens ID 2 again even though ID did not change, and "itens" counts
  // only the rows of its own TIPO group.
  EXPECT_EQ(seq.join(QLatin1Char(',')).toStdString(),
            "Tipo: A,ID: 1,e1,e2,ID: 2,e3,Fim A,itens 3,"
            "Tipo: B,ID: 2,e4,Fim B,itens 1,"
            // A comes back after B: a new group, even with the same key as the first
            "Tipo: A,ID: 2,e5,Fim A,itens 1");
}

struct CasoJunto {
  // Whether the group is kept together, and so on which page its header lands.
  bool manterJunto;
  int paginaDoCabecalho;
};

class KeepTogether : public ::testing::TestWithParam<CasoJunto> {};

// G1 takes 10 + 20 × 10 = 210 mm, leaving 47; G2 needs 70. Kept together it moves whole to page 2;
// otherwise its header and three lines fill page 1 and the rest continue on page 2.
TEST_P(KeepTogether, GroupThatDoesNotFitMovesWholeToTheNextPage) {
  ReportDefinition d = basico();
  ReportGroup g;
  g.field = QStringLiteral("G");
  g.keepTogether = GetParam().manterJunto;
  g.header = ReportBand(10);
  g.header << field(0, 2, 100, 6, QStringLiteral("G"));
  g.header.elements.last().text = QStringLiteral("Grupo %1");
  d.groups = {g};
  ReportRowTable t({QStringLiteral("G"), QStringLiteral("NOME")});
  // G1: header + 20 lines = 210 mm of the 257; G2: header + 6 lines = 70 mm.
  for (int i = 1; i <= 20; ++i)
    t.add({"G1", QStringLiteral("um%1").arg(i, 2, 10, QLatin1Char('0'))});
  for (int i = 1; i <= 6; ++i)
    t.add({"G2", QStringLiteral("dois%1").arg(i)});
  const PdfLido pdf(monta(d, t));
  ASSERT_EQ(pdf.paginas.size(), 2);
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("Grupo G1")), 1);
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("Grupo G2")), GetParam().paginaDoCabecalho);
  if (GetParam().manterJunto) {
    for (int i = 1; i <= 6; ++i)
      EXPECT_EQ(pdf.paginaDe(QStringLiteral("dois%1").arg(i)), 2) << i;
  } else {
    // Only the ends are checked: dois1 stays on page 1 and dois6 goes on.
    EXPECT_EQ(pdf.paginaDe(QStringLiteral("dois1")), 1);
    EXPECT_EQ(pdf.paginaDe(QStringLiteral("dois6")), 2);
  }
  // Nothing is lost or repeated when the group is laid out a second time.
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(pdf.marcados(QRegularExpression(QStringLiteral("dois%1").arg(i))).size(), 1);
  // The page header once on each page.
  EXPECT_EQ(pdf.marcados(QRegularExpression(QStringLiteral("CABECALHO"))).size(), 2);
  // Page 1 already shows "de 02": the total is known before any page is printed.
  EXPECT_EQ(pdf.marcados(QRegularExpression(QStringLiteral("Pag\\. \\d\\d de \\d\\d"))),
            QStringList({QStringLiteral("Pag. 01 de 02"), QStringLiteral("Pag. 02 de 02")}));
}

INSTANTIATE_TEST_SUITE_P(Casos, KeepTogether,
                         ::testing::Values(CasoJunto{true, 2}, CasoJunto{false, 1}));

// The straight road to a file draws each page while the next are laid out,
// and the page count at the end: the same pages as a document laid out first.
TEST(ReportEngine, PagesDrawnAsTheyAreLaidOutAreThePagesOfTheDocument) {
  ReportDefinition d = basico();
  ReportGroup g;
  g.field = QStringLiteral("G");
  // Groups take 7, 11, 15, 3… rows (3 + 4 × (k mod 4)), so several do not fit where they start and
  // are laid out again.
  g.keepTogether = true; // a group that starts again on the next page
  g.header = ReportBand(10);
  g.header << field(0, 2, 100, 6, QStringLiteral("G"));
  g.header.elements.last().text = QStringLiteral("Grupo %1");
  g.footer = ReportBand(10);
  g.footer << count(0, 2, 100, 6, ReportScope::Group);
  g.footer.elements.last().text = QStringLiteral("itens %1");
  d.groups = {g};
  d.summary = ReportBand(10);
  d.summary << text(0, 2, 100, 6, QStringLiteral("FIM"));
  ReportRowTable t({QStringLiteral("G"), QStringLiteral("NOME")});
  for (int k = 1; k <= 9; ++k)
    for (int i = 1; i <= 3 + 4 * (k % 4); ++i)
      t.add({QStringLiteral("G%1").arg(k), QStringLiteral("n%1_%2").arg(k).arg(i)});
  const PdfLido documento(monta(d, t));
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("direto.pdf"));
  // monta left the table at its end; salvaPdf reads it again from the start.
  t.rewind();
  QString erro;
  ASSERT_TRUE(salvaPdf(d, t, arquivo, &erro)) << erro.toStdString();
  const PdfLido direto(arquivo);
  ASSERT_GE(documento.paginas.size(), 4);
  // Compared as the text of every page, in order.
  EXPECT_EQ(direto.paginas, documento.paginas);
}

// Rows that stop with a failure: the report is never shown with part of them.
class FonteQueFalha : public ReportRowSource {
public:
  // Gives n1 to nN and then reports the end, and only then an error, so the engine must check
  // error() after the last row.
  explicit FonteQueFalha(int linhas) : linhas_(linhas) {}
  bool next(ReportRow &row) override {
    if (feitas_ >= linhas_)
      return false;
    row = ReportRow(colunas_, {QStringLiteral("n%1").arg(++feitas_)});
    return true;
  }
  std::optional<QStringList> columns() const override { return colunas_->names(); }
  QString error() const override {
    // Empty until every row is given.
    return feitas_ >= linhas_ ? QStringLiteral("Conexão perdida no meio da leitura.") : QString();
  }

private:
  // One set of column names shared by every row.
  std::shared_ptr<const ReportColumns> colunas_ =
      std::make_shared<const ReportColumns>(QStringList{QStringLiteral("NOME")});
  int linhas_, feitas_ = 0;
};

// First the layout alone, then salvaPdf over a file already there, to show that a failing source
// leaves its contents untouched.
TEST(ReportEngine, RowsThatFailMidwayGiveNoReportAndLeaveTheFileAsItWas) {
  const ReportDefinition d = basico();
  {
    FonteQueFalha fonte(60);
    QVector<int> progresso;
    // Progress values are collected; the test accepts no calls or only negative ones.
    const ReportDocument doc = ReportEngine::layout(d, fonte, [&](int p) { progresso << p; });
    EXPECT_FALSE(doc.ok());
    EXPECT_EQ(doc.error(), QStringLiteral("Conexão perdida no meio da leitura."));
    // No pages at all, not the pages laid out before the failure.
    EXPECT_EQ(doc.pageCount(), 0);
    // A source that cannot tell how many rows come keeps the bar busy.
    EXPECT_TRUE(progresso.isEmpty() || *std::max_element(progresso.cbegin(), progresso.cend()) < 0);
  }
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
  QFile antigo(arquivo);
  ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
  // Old contents that must still be there after the failed save.
  antigo.write("anterior");
  antigo.close();
  FonteQueFalha fonte(60);
  QString erro;
  EXPECT_FALSE(salvaPdf(d, fonte, arquivo, &erro));
  EXPECT_EQ(erro, QStringLiteral("Conexão perdida no meio da leitura."));
  ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
  EXPECT_EQ(antigo.readAll(), QByteArray("anterior"));
}

// A kept-together group that does not fit where it starts moves to a new page
// only when that leaves no more than a third of the page empty; otherwise it
// runs on from where it starts, divided between its rows.
struct CasoLonga {
  int linhasAntes;      // rows of the group before it (each 10 mm, header 10 mm)
  int paginaDaPrimeira; // page of the long group's first row
};

class KeptTogetherLong : public ::testing::TestWithParam<CasoLonga> {};

// G2 takes 10 + 40 × 10 = 410 mm, more than a page, so it can never fit whole and must run over
// pages either way.
TEST_P(KeptTogetherLong, GroupTallerThanAPageMovesOnlyWhenLittleOfThePageIsLeft) {
  ReportDefinition d = basico();
  ReportGroup g;
  g.field = QStringLiteral("G");
  g.keepTogether = true;
  g.header = ReportBand(10);
  g.header << field(0, 2, 100, 6, QStringLiteral("G"));
  d.groups = {g};
  ReportRowTable t({QStringLiteral("G"), QStringLiteral("NOME")});
  for (int i = 1; i <= GetParam().linhasAntes; ++i)
    t.add({"G1", QStringLiteral("antes%1").arg(i)});
  for (int i = 1; i <= 40; ++i)
    t.add({"G2", QStringLiteral("linha%1").arg(i, 2, 10, QLatin1Char('0'))});
  const PdfLido pdf(monta(d, t));
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("antes1")), 1);
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("linha01")), GetParam().paginaDaPrimeira);
  // The header has no text pattern, so it prints the key "G2" alone.
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("G2")), GetParam().paginaDaPrimeira) << "the header stays with its rows";
  // All 40 rows appear, once each, wherever the group was divided.
  EXPECT_EQ(pdf.marcados(QRegularExpression(QStringLiteral("linha\\d\\d"))).size(), 40);
}

// 257 mm of body: after one row of G1, 237 mm would be left empty (G2 runs
// on from page 1); after 18 rows, 67 mm (less than a third: G2 moves).
INSTANTIATE_TEST_SUITE_P(Casos, KeptTogetherLong, ::testing::Values(CasoLonga{1, 1}, CasoLonga{18, 2}));

TEST(ReportEngine, NewPagePerGroupStartsEveryGroupOnItsOwnPage) {
  ReportDefinition d = basico();
  ReportGroup g;
  g.field = QStringLiteral("G");
  // Every group starts a page, the first included; X, Y and Z give exactly 3 pages.
  g.newPage = true;
  g.header = ReportBand(10);
  g.header << field(0, 2, 100, 6, QStringLiteral("G"));
  g.header.elements.last().text = QStringLiteral("Grupo %1");
  d.groups = {g};
  ReportRowTable t({QStringLiteral("G"), QStringLiteral("NOME")});
  t.add({"X", "x1"}).add({"X", "x2"}).add({"Y", "y1"}).add({"Z", "z1"}).add({"Z", "z2"});
  const PdfLido pdf(monta(d, t));
  ASSERT_EQ(pdf.paginas.size(), 3);
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("Grupo X")), 1);
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("x2")), 1);
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("Grupo Y")), 2);
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("Grupo Z")), 3);
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("z2")), 3);
}

TEST(ReportEngine, GrowingBoxPushesWhatLiesBelowIt) {
  ReportDefinition d = basico();
  // A 16 mm band: the error at 0, the label and the growing framed box at 5, and the second error
  // line at 11, under the box.
  d.detail = ReportBand(16);
  d.detail << field(0, 0, 100, 5, QStringLiteral("ERRO"));
  d.detail.elements.last().text = u("Erro: %1");
  d.detail << text(0, 5, 20, 5, u("Solução:")).bold();
  // The box is 60 mm wide and grows to fit its text.
  d.detail << field(22, 5, 60, 5, QStringLiteral("SOLUCAO")).grows().framed();
  d.detail << field(0, 11, 100, 5, QStringLiteral("ERRO"));
  d.detail.elements.last().text = QStringLiteral("Depois de %1");
  QStringList palavras;
  for (int i = 1; i <= 40; ++i)
    palavras << QStringLiteral("pal%1").arg(i, 2, 10, QLatin1Char('0'));
  ReportRowTable t({QStringLiteral("ERRO"), QStringLiteral("SOLUCAO")});
  // The first row's 40 words need many lines; the second's single word fits the box as designed.
  t.add({"E1", palavras.join(QLatin1Char(' '))}).add({"E2", "curta"});
  const ReportDocument doc = monta(d, t);

  ASSERT_EQ(doc.pageCount(), 1);
  const QVector<PlacedBand> &p = doc.page(0);
  // One page: the header, the two detail bands and the footer, placed in order.
  ASSERT_EQ(p.size(), 4); // header, two details, footer
  EXPECT_GT(p[1].height, 16.0 + 10.0) << "40 words in 60 mm take many lines";
  // The second band starts exactly where the grown first one ends.
  EXPECT_DOUBLE_EQ(p[2].y, p[1].y + p[1].height);
  EXPECT_DOUBLE_EQ(p[2].height, 16.0) << "a short text leaves the band as designed";

  const PdfLido pdf(doc);
  // linhaDe gives −1 for text not found; the assertion below needs the first row printed.
  const int erro1 = pdf.linhaDe(QStringLiteral("Erro: E1"));
  const int primeira = pdf.linhaDe(QStringLiteral("pal01"));
  const int ultima = pdf.linhaDe(QStringLiteral("pal40"));
  const int depois1 = pdf.linhaDe(QStringLiteral("Depois de E1"));
  const int erro2 = pdf.linhaDe(QStringLiteral("Erro: E2"));
  ASSERT_GE(erro1, 0);
  EXPECT_GT(ultima - primeira, 2) << "the text wrapped inside its box";
  EXPECT_LT(erro1, primeira);
  EXPECT_LT(ultima, depois1) << "the element under the box moved below the grown text";
  EXPECT_LT(depois1, erro2) << "the next band moved below the grown one";
  EXPECT_EQ(pdf.marcados(QRegularExpression(QStringLiteral("pal\\d\\d"))).size(), 40);
}

TEST(ReportEngine, GrowingBandThatNoLongerFitsGoesWholeToTheNextPage) {
  ReportDefinition d = basico();
  d.detail = ReportBand(10);
  d.detail << field(0, 2, 30, 6, QStringLiteral("NOME"));
  d.detail << field(40, 2, 40, 6, QStringLiteral("TEXTO")).grows();
  ReportRowTable t({QStringLiteral("NOME"), QStringLiteral("TEXTO")});
  // 24 lines take 240 mm of the 257, leaving 17.
  for (int i = 1; i <= 24; ++i)
    t.add({QStringLiteral("r%1").arg(i, 2, 10, QLatin1Char('0')), "x"});
  QStringList muito;
  for (int i = 0; i < 30; ++i)
    muito << QStringLiteral("palavra");
  // Thirty words in a 40 mm box grow the last band beyond 17 mm, so it moves whole: no part of r25
  // stays on page 1.
  t.add({"r25", muito.join(QLatin1Char(' '))});
  const PdfLido pdf(monta(d, t));
  ASSERT_EQ(pdf.paginas.size(), 2);
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("r24")), 1);
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("r25")), 2);
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("palavra")), 2);
}

TEST(ReportEngine, TextLongerThanAPageRunsOnOverTheNextPages) {
  ReportDefinition d = basico();
  d.detail = ReportBand(20);
  d.detail << text(0, 0, 100, 6, QStringLiteral("ANTES DO TEXTO"));
  // 150 lines of monospaced text, far taller than one page, which the engine must divide across
  // pages.
  d.detail << field(0, 6, 150, 6, QStringLiteral("TEXTO")).font(QStringLiteral("Courier New"), 9).grows();
  d.detail << text(0, 14, 100, 6, QStringLiteral("FINAL"));
  QStringList linhas;
  for (int i = 1; i <= 150; ++i)
    linhas << QStringLiteral("Arquivo%1.txt |Informes/Item %1").arg(i, 3, 10, QLatin1Char('0'));
  ReportRowTable t({QStringLiteral("TEXTO")});
  t.add({linhas.join(QLatin1Char('\n'))});
  const PdfLido pdf(monta(d, t));
  ASSERT_GE(pdf.paginas.size(), 3);
  // Every line once, in order, each page under its header; the end after the last line.
  const QStringList lidas = pdf.marcados(QRegularExpression(QStringLiteral("Arquivo\\d{3}")));
  ASSERT_EQ(lidas.size(), 150);
  for (int i = 0; i < 150; ++i)
    EXPECT_EQ(lidas[i], QStringLiteral("Arquivo%1").arg(i + 1, 3, 10, QLatin1Char('0')));
  // A header on each page the text runs over.
  EXPECT_EQ(pdf.marcados(QRegularExpression(QStringLiteral("CABECALHO"))).size(), pdf.paginas.size());
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("ANTES DO TEXTO")), 1);
  // The element below the text goes with its end onto the last page.
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("FINAL")), pdf.paginas.size());
  EXPECT_GT(pdf.linhaDe(QStringLiteral("FINAL")), pdf.linhaDe(QStringLiteral("Arquivo150")));
  for (int p = 1; p <= pdf.paginas.size(); ++p)
    EXPECT_TRUE(pdf.paginas[p - 1].contains(QStringLiteral("Pag. %1 de %2")
                                                .arg(p, 2, 10, QLatin1Char('0'))
                                                .arg(pdf.paginas.size(), 2, 10, QLatin1Char('0'))));
  // No line is painted into the footer's room: the footer stays the last line of each page.
  for (int p = 1; p < pdf.paginas.size(); ++p) {
    // Trimmed, so a trailing line break does not make the last line empty.
    const QStringList l = pdf.paginas[p - 1].trimmed().split(QLatin1Char('\n'));
    EXPECT_TRUE(l.last().contains(QStringLiteral("Pag."))) << p;
  }
}

TEST(ReportEngine, PageNOfMIsRightOnEveryPage) {
  ReportDefinition d = basico();
  // The second page number sits in the header with the default text, which is not zero-padded.
  d.pageHeader << pageNumber(120, 0, 70, 6).right(); // default "Página %1 de %2"
  ReportRowTable t({QStringLiteral("NOME")});
  // 60 rows at 25 a page: 25, 25 and 10.
  for (int i = 1; i <= 60; ++i) // 25 a page: 3 pages
    t.add({QStringLiteral("n%1").arg(i)});
  const PdfLido pdf(monta(d, t));
  ASSERT_EQ(pdf.paginas.size(), 3);
  // pdfinfo agrees with the pages the text was read from.
  EXPECT_TRUE(pdf.info().contains(QRegularExpression(QStringLiteral("Pages:\\s+3"))));
  for (int p = 1; p <= 3; ++p) {
    EXPECT_TRUE(pdf.paginas[p - 1].contains(QStringLiteral("Pag. 0%1 de 03").arg(p))) << p;
    EXPECT_TRUE(pdf.paginas[p - 1].contains(u("Página %1 de 3").arg(p))) << p;
  }
  // n25 ends page 1 and n26 opens page 2.
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("n25")), 1);
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("n26")), 2);
}

TEST(ReportEngine, AmountsAndDatesAreFormattedInThePrintedPage) {
  ReportDefinition d = basico();
  d.detail = ReportBand(8);
  // kFormatoMoeda puts "R$" in front, and a minus before it when negative.
  d.detail << field(0, 1, 40, 6, QStringLiteral("VALOR"), kFormatoMoeda).right();
  // kFormatoValor prints negatives in parentheses: −1234.56 becomes "(1.234,56)".
  d.detail << field(50, 1, 40, 6, QStringLiteral("VALOR"), kFormatoValor).right();
  // kFormatoData prints the date alone, and drops the time of a date-time.
  d.detail << field(100, 1, 40, 6, QStringLiteral("DATA"), kFormatoData);
  ReportRowTable t({QStringLiteral("VALOR"), QStringLiteral("DATA")});
  // A date on the first row, a date-time on the second.
  t.add({1234.56, QDate(2010, 3, 15)}).add({-1234.56, QDateTime(QDate(2010, 12, 1), QTime(13, 5))});
  const PdfLido pdf(monta(d, t));
  const int l1 = pdf.linhaDe(QStringLiteral("R$ 1.234,56"));
  const int l2 = pdf.linhaDe(QStringLiteral("-R$ 1.234,56"));
  ASSERT_GE(l1, 0);
  ASSERT_GE(l2, 0);
  EXPECT_TRUE(pdf.linhas[l1].second.contains(QStringLiteral("15/03/2010")));
  EXPECT_TRUE(pdf.linhas[l1].second.contains(QRegularExpression(QStringLiteral("\\s1\\.234,56"))));
  EXPECT_TRUE(pdf.linhas[l2].second.contains(QStringLiteral("(1.234,56)")));
  EXPECT_TRUE(pdf.linhas[l2].second.contains(QStringLiteral("01/12/2010")));
  EXPECT_FALSE(pdf.linhas[l2].second.contains(QStringLiteral("13:05")));
}

// Four scopes of one sum: Report in the page footer gives the running total, Page restarts each
// page, Group each group, and Report again in the summary gives the grand total.
TEST(ReportEngine, SumsPerGroupPageRunningTotalAndSummary) {
  ReportDefinition d = basico();
  d.detail = ReportBand(10);
  d.detail << field(0, 2, 40, 6, QStringLiteral("NOME"));
  d.detail << rowNumber(50, 2, 20, 6);
  d.detail.elements.last().text = QStringLiteral("item %1");
  d.pageFooter << sum(0, 2, 60, 6, QStringLiteral("VALOR"), ReportScope::Report, kFormatoValor);
  d.pageFooter.elements.last().text = QStringLiteral("Transporte %1");
  d.pageFooter << sum(60, 2, 50, 6, QStringLiteral("VALOR"), ReportScope::Page, kFormatoValor);
  d.pageFooter.elements.last().text = QStringLiteral("Pagina %1");
  ReportGroup g;
  g.field = QStringLiteral("G");
  // Each group takes 100 mm, header, 8 lines and footer, so a third one does not fit where it
  // starts and moves.
  g.keepTogether = true; // moves back and forth: totals must not count a row twice
  g.header = ReportBand(10);
  g.header << field(0, 2, 60, 6, QStringLiteral("G"));
  g.footer = ReportBand(10);
  g.footer << sum(0, 2, 80, 6, QStringLiteral("VALOR"), ReportScope::Group, kFormatoValor);
  g.footer.elements.last().text = QStringLiteral("Soma grupo %1");
  d.groups = {g};
  d.summary = ReportBand(10);
  d.summary << sum(0, 2, 100, 6, QStringLiteral("VALOR"), ReportScope::Report, kFormatoMoeda);
  d.summary.elements.last().text = QStringLiteral("Total geral %1");

  ReportRowTable t({QStringLiteral("G"), QStringLiteral("NOME"), QStringLiteral("VALOR")});
  int n = 0;
  for (int grupo = 1; grupo <= 5; ++grupo)
    for (int i = 0; i < 8; ++i, ++n)
      t.add({QStringLiteral("grupo%1").arg(grupo), QStringLiteral("nome%1").arg(n, 2, 10, QLatin1Char('0')),
             QStringLiteral("1000.50")}); // amounts as text, the way some drivers give them
  const PdfLido pdf(monta(d, t));
  ASSERT_GE(pdf.paginas.size(), 2);

  // Running totals: what was printed on this page and the ones before.
  int linhasAteAqui = 0;
  // The expected totals come from the rows each page shows, so the test does not depend on where
  // the breaks fall.
  for (int p = 1; p <= pdf.paginas.size(); ++p) {
    // Counted by page: linhas pairs a page number with a line's text.
    const int naPagina = int(std::count_if(pdf.linhas.begin(), pdf.linhas.end(), [p](const auto &l) {
      return l.first == p && l.second.contains(QRegularExpression(QStringLiteral("nome\\d\\d")));
    }));
    linhasAteAqui += naPagina;
    EXPECT_TRUE(pdf.paginas[p - 1].contains(
        QStringLiteral("Transporte ") + formataNumero(1000.5 * linhasAteAqui, kFormatoValor)))
        << "page " << p;
    EXPECT_TRUE(pdf.paginas[p - 1].contains(
        QStringLiteral("Pagina ") + formataNumero(1000.5 * naPagina, kFormatoValor)))
        << "page " << p;
  }
  EXPECT_EQ(linhasAteAqui, 40);
  EXPECT_EQ(pdf.marcados(QRegularExpression(QStringLiteral("Soma grupo 8\\.004,00"))).size(), 5);
  EXPECT_GE(pdf.linhaDe(QStringLiteral("Total geral R$ 40.020,00")), 0);
  // Rows are numbered through the report, across groups and pages.
  EXPECT_TRUE(pdf.linhas[pdf.linhaDe(QStringLiteral("nome39"))].second.contains(QStringLiteral("item 40")));
}

TEST(ReportEngine, ReportWithoutRowsStillPrintsHeadersAndSummary) {
  ReportDefinition d = basico();
  ReportGroup g;
  g.field = QStringLiteral("G");
  g.header = ReportBand(10);
  // A group header is printed only when a row opens the group; with no rows it never appears.
  g.header << text(0, 0, 50, 6, QStringLiteral("NUNCA"));
  d.groups = {g};
  d.title = ReportBand(10);
  d.title << text(0, 0, 100, 6, QStringLiteral("TITULO")).center();
  d.summary = ReportBand(10);
  d.summary << count(0, 0, 100, 6, ReportScope::Report);
  d.summary.elements.last().text = QStringLiteral("Registros: %1");
  // A source that gives no rows at all.
  EmptyRowSource vazio;
  const PdfLido pdf(ReportEngine::layout(d, vazio));
  ASSERT_EQ(pdf.paginas.size(), 1);
  // The page header comes before the title.
  EXPECT_LT(pdf.linhaDe(QStringLiteral("CABECALHO")), pdf.linhaDe(QStringLiteral("TITULO")));
  // The summary still prints, counting 0 rows.
  EXPECT_LT(pdf.linhaDe(QStringLiteral("TITULO")), pdf.linhaDe(QStringLiteral("Registros: 0")));
  EXPECT_EQ(pdf.linhaDe(QStringLiteral("NUNCA")), -1);
  EXPECT_GE(pdf.linhaDe(QStringLiteral("Pag. 01 de 01")), 0);
}

// The summary ends with signatures; it may be divided from them (its break)
// when moving it whole would leave more than a third of the page empty, and a
// summary of signatures alone that moves to a new page takes the totals line
// with it.
struct CasoResumo {
  int linhas;         // detail lines of 10 mm before the summary
  bool comQuebra;     // the summary may be divided before its signatures
  int paginaDoResumo; // page of "RESUMO" (0: no such text)
  int paginaDaAssinatura;
  int paginaDoTotal;
};

class SummaryAndSignatures : public ::testing::TestWithParam<CasoResumo> {};

TEST_P(SummaryAndSignatures, NoPageLeftMostlyEmptyNorSignaturesAlone) {
  const CasoResumo &c = GetParam();
  ReportDefinition d = basico();
  ReportSection s;
  s.name = QStringLiteral("LISTA");
  // The rows belong to the section, and the report is laid out without a source.
  auto linhas = std::make_shared<ReportRowTable>(QStringList{QStringLiteral("NOME")});
  for (int i = 1; i <= c.linhas; ++i)
    linhas->add({QStringLiteral("item%1").arg(i, 2, 10, QLatin1Char('0'))});
  s.rows = linhas;
  s.detail = d.detail;
  s.footer = ReportBand(10);
  // Counts the section's rows: "TOTAL 9" for 9 lines.
  s.footer << count(0, 2, 100, 6, ReportScope::Section);
  s.footer.elements.last().text = QStringLiteral("TOTAL %1");
  // The report's own detail band is replaced with an empty one.
  d.detail = ReportBand();
  d.sections << s;
  // 150 mm of summary, then 60 mm of signatures.
  if (c.comQuebra) {
    d.summary = ReportBand(210);
    // The box runs from 10 to 150 mm, where the break divides the 210 mm summary from its
    // signatures.
    d.summary << text(0, 0, 100, 6, QStringLiteral("RESUMO")) << box(0, 10, 180, 140);
    d.summary.breaks << 150;
  } else {
    d.summary = ReportBand(60);
  }
  // The signature line and text are put after the break in the 210 mm band (190 and 191 mm) and at
  // 40 and 41 mm in the 60 mm band.
  const double topo = c.comQuebra ? 150 : 0;
  d.summary << line(10, topo + 40, 90, topo + 40) << text(10, topo + 41, 80, 6, QStringLiteral("ASSINATURA"));
  const PdfLido pdf(ReportEngine::layout(d));
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("RESUMO")), c.paginaDoResumo);
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("ASSINATURA")), c.paginaDaAssinatura);
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("TOTAL %1").arg(c.linhas)), c.paginaDoTotal);
  // The total moved with the signatures is printed only once.
  EXPECT_EQ(pdf.marcados(QRegularExpression(QStringLiteral("TOTAL \\d+"))).size(), 1);
  EXPECT_EQ(pdf.marcados(QRegularExpression(QStringLiteral("item\\d\\d"))).size(), c.linhas);
}

// 257 mm of body.
INSTANTIATE_TEST_SUITE_P(Casos, SummaryAndSignatures,
                         ::testing::Values(
                             // 9 lines and the total: 100 mm; 157 left, more than a third: the
                             // summary stays, its signatures go on.
                             CasoResumo{9, true, 1, 2, 1},
                             // 17 lines and the total: 180 mm; 77 left, less than a third: whole to page 2.
                             CasoResumo{17, true, 2, 2, 1},
                             // signatures alone (60 mm) after 21 lines and the total (220 mm):
                             // the total goes with them.
                             CasoResumo{21, false, 0, 2, 2},
                             // ...and stay where they fit.
                             CasoResumo{18, false, 0, 1, 1}));

// The column titles of a list wrap inside their cells, however long: the
// heading band is as tall as the title that takes most lines, and no word
// of a title lies outside its frame.
TEST(ReportEngine, ColumnTitlesWrapInsideTheirCells) {
  // Each column gives a title, field, width, and optionally a format and alignment; the first
  // title holds an explicit line break.
  ColumnTable t({{u("Saldo do\nPeríodo Anterior"), QStringLiteral("A"), 26, QStringLiteral("#,0.00"), Qt::AlignRight},
                 {u("DATA LIMITE PARA APLICAÇÃO"), QStringLiteral("B"), 28},
                 {QStringLiteral("Total"), QStringLiteral("C"), 30}});
  ReportFont f;
  f.size = 9;
  t.font(f);
  const ReportBand titulos = t.titles();
  EXPECT_GT(titulos.height, 10.0) << "three lines do not fit two lines' height";
  ReportDefinition d = basico();
  ReportSection s;
  s.name = QStringLiteral("LISTA");
  s.rows = std::make_shared<ReportRowTable>(QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  // The section takes its bands from the table; its rows stay empty, so only the headings print.
  t.applyTo(s);
  d.detail = ReportBand();
  d.sections << s;
  const ReportDocument doc = ReportEngine::layout(d);
  const PdfLido pdf(doc);
  const QVector<test::PalavraPdf> palavras = test::palavrasDoPdf(pdf.caminho);
  constexpr double pt = 72.0 / 25.4;
  const double esquerda = d.page.margins.left();
  int vistas = 0;
  for (const PlacedBand &b : doc.page(0)) {
    // The heading band is the one with three elements whose first text is the first column's
    // title.
    if (b.band->elements.size() != 3 || b.band->elements[0].text != t.columns()[0].title)
      continue;
    for (int i = 0; i < 3; ++i) {
      const ReportElement &e = b.band->elements[i];
      // Each cell is the element's width by the height recorded for it in the placed band, moved
      // from millimetres to points.
      const QRectF celula(QPointF((esquerda + e.x) * pt, (b.y + e.y) * pt), QSizeF(e.w * pt, b.heights[i] * pt));
      for (const QString &w : e.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const auto achada = std::find_if(palavras.begin(), palavras.end(), [&](const test::PalavraPdf &p) {
          return p.texto == w && celula.adjusted(-0.5, -0.5, 0.5, 0.5).contains(p.caixa);
        });
        EXPECT_NE(achada, palavras.end()) << w.toStdString() << " outside its title's cell";
        ++vistas;
      }
    }
  }
  // 4 + 4 + 1 words: one heading band found, with every word inside its frame.
  EXPECT_EQ(vistas, 9);
}

// The file names the program that made it, and its version.
TEST(ReportEngine, PdfCreatorAndProducerAreThisProgram) {
  const PdfLido pdf(ReportEngine::layout(basico()));
  // The version string comes from VERSAO_PROGRAMA.
  const QString esperado = QStringLiteral("tcerj ") + VERSAO_PROGRAMA();
  for (const char *campo : {"Creator", "Producer"}) {
    // pdfinfo writes "Creator:" and "Producer:" lines; the value is the rest of the line.
    const auto m = QRegularExpression(QStringLiteral("%1:\\s+(.*)\\n").arg(QLatin1String(campo))).match(pdf.info());
    EXPECT_EQ(m.captured(1).trimmed(), esperado) << campo;
  }
}

TEST(ReportEngine, BandsLeftOutByTheirConditionTakeNoRoom) {
  ReportDefinition d = basico();
  // Rows named "oculta" are left out by the detail's condition.
  d.detail.printWhen = [](const ReportRow &r) { return r.value(QStringLiteral("NOME")).toString() != u("oculta"); };
  d.summary = ReportBand(10);
  d.summary << count(0, 2, 60, 6, ReportScope::Report);
  ReportRowTable t({QStringLiteral("NOME")});
  for (int i = 1; i <= 25; ++i)
    t.add({i % 2 ? QStringLiteral("v%1").arg(i) : QStringLiteral("oculta")});
  const PdfLido pdf(monta(d, t));
  // Had the hidden rows kept their room, 25 × 10 mm + 10 of summary = 260 mm would pass the 257 of
  // the body.
  EXPECT_EQ(pdf.paginas.size(), 1) << "13 lines shown out of 25 fit one page";
  EXPECT_EQ(pdf.linhaDe(QStringLiteral("oculta")), -1);
  EXPECT_GE(pdf.linhaDe(QStringLiteral("v25")), 0);
}

struct CasoPapel {
  QPageSize::PageSizeId papel;
  QPageLayout::Orientation orientacao;
  // Page width and height in points, as pdfinfo reports them.
  double largura, altura; // points
};

class Papel : public ::testing::TestWithParam<CasoPapel> {};

TEST_P(Papel, PdfPageHasThePaperAndOrientationOfTheDefinition) {
  ReportDefinition d = basico();
  d.page.size = GetParam().papel;
  d.page.orientation = GetParam().orientacao;
  ReportRowTable t({QStringLiteral("NOME")});
  t.add({"linha"});
  const PdfLido pdf(monta(d, t));
  const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(pdf.info());
  ASSERT_TRUE(m.hasMatch()) << pdf.info().toStdString();
  // Compared with 1 pt of tolerance: A4 is 595.3 × 841.9 pt, Letter 612 × 792.
  EXPECT_NEAR(m.captured(1).toDouble(), GetParam().largura, 1.0);
  EXPECT_NEAR(m.captured(2).toDouble(), GetParam().altura, 1.0);
  // The footer sits at the bottom whatever the paper: it follows the last line.
  EXPECT_LT(pdf.linhaDe(QStringLiteral("linha")), pdf.linhaDe(QStringLiteral("Pag. 01 de 01")));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Papel,
    ::testing::Values(CasoPapel{QPageSize::A4, QPageLayout::Portrait, 595.3, 841.9},
                      CasoPapel{QPageSize::A4, QPageLayout::Landscape, 841.9, 595.3},
                      CasoPapel{QPageSize::Letter, QPageLayout::Portrait, 612, 792},
                      CasoPapel{QPageSize::Letter, QPageLayout::Landscape, 792, 612}));

TEST(ReportEngine, RequestedFamiliesFallBackToTheSameStyle) {
  ReportDefinition d = basico();
  d.pageHeader.elements.clear();
  d.pageHeader << text(0, 0, 100, 6, QStringLiteral("Serifada")).font(QStringLiteral("Times New Roman"), 9);
  d.pageHeader << text(100, 0, 80, 6, QStringLiteral("Corrida")).font(QStringLiteral("Arial"), 9);
  ReportRowTable t({QStringLiteral("NOME")});
  // The table has no rows; the two headers are what is checked.
  const PdfLido pdf(monta(d, t));
  EXPECT_GE(pdf.linhaDe(QStringLiteral("Serifada")), 0) << "text must be extractable";
  const QString fontes = executaFerramenta(QStringLiteral("pdffonts"), {pdf.caminho});
  // Serif, Times or Tinos are accepted for the serif request, and Sans, Arial or Arimo for the
  // sans one below.
  EXPECT_TRUE(fontes.contains(QRegularExpression(QStringLiteral("Serif|Times|Tinos")))) << fontes.toStdString();
  EXPECT_TRUE(fontes.contains(QRegularExpression(QStringLiteral("Sans|Arial|Arimo")))) << fontes.toStdString();
}

TEST(ReportEngine, AccentedTextSurvivesThePdf) {
  ReportDefinition d = basico();
  d.pageHeader.elements.clear();
  d.pageHeader << text(0, 0, 190, 6, u("RELATORIO DE ERROS EXPORTAÇÃO SAGRES - Solução"));
  ReportRowTable t({QStringLiteral("NOME")});
  // Accented and apostrophe text in the rows as well as the header.
  t.add({u("São João d'Aldeia")});
  const PdfLido pdf(monta(d, t));
  EXPECT_GE(pdf.linhaDe(u("EXPORTAÇÃO SAGRES - Solução")), 0);
  EXPECT_GE(pdf.linhaDe(u("São João d'Aldeia")), 0);
}

TEST(ReportEngine, PrinterGetsTheSamePagesAndHonoursARange) {
  ReportDefinition d = basico();
  ReportRowTable t({QStringLiteral("NOME")});
  for (int i = 1; i <= 60; ++i)
    t.add({QStringLiteral("n%1").arg(i)});
  const ReportDocument doc = monta(d, t);
  QTemporaryDir pasta;
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setOutputFormat(QPrinter::PdfFormat);
  impressora.setOutputFileName(pasta.filePath(QStringLiteral("impresso.pdf")));
  impressora.setPrintRange(QPrinter::PageRange);
  // Pages 2 and 3 of 3.
  impressora.setFromTo(2, 3);
  ASSERT_TRUE(imprimeRelatorio(doc, impressora));
  const PdfLido pdf(impressora.outputFileName());
  ASSERT_EQ(pdf.paginas.size(), 2);
  // The first printed page is page 2 of the document, keeping its number and total, and opening
  // with n26.
  EXPECT_TRUE(pdf.paginas[0].contains(QStringLiteral("Pag. 02 de 03")));
  EXPECT_TRUE(pdf.paginas[0].contains(QStringLiteral("n26")));
  EXPECT_TRUE(pdf.paginas[1].contains(QStringLiteral("Pag. 03 de 03")));
}

TEST(ReportEngine, UnwritablePathIsReported) {
  ReportDefinition d = basico();
  ReportRowTable t({QStringLiteral("NOME")});
  QString erro;
  // The folder does not exist, so the file cannot be written.
  EXPECT_FALSE(salvaPdf(d, t, QStringLiteral("/nao/existe/pasta/r.pdf"), &erro));
  EXPECT_FALSE(erro.isEmpty());
}

TEST(ReportRowSources, ModelRowsFeedAReportByColumnTitle) {
  QStandardItemModel m(0, 2);
  // Model rows are read by the header labels.
  m.setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
  m.appendRow({new QStandardItem(QStringLiteral("11110000")), new QStandardItem(u("Receita Tributária"))});
  m.appendRow({new QStandardItem(QStringLiteral("11120000")), new QStandardItem(u("Impostos"))});
  ReportDefinition d = basico();
  // Lower case in the field still finds the DESCRICAO column.
  d.detail << field(40, 2, 100, 6, QStringLiteral("descricao")); // found without regard to case
  // The first detail element from basico reads NOME, which the model lacks, so it is pointed at
  // CODIGO.
  d.detail.elements.first().field = QStringLiteral("CODIGO");
  ModelRowSource fonte(m);
  const PdfLido pdf(ReportEngine::layout(d, fonte));
  const int l = pdf.linhaDe(QStringLiteral("11110000"));
  ASSERT_GE(l, 0);
  EXPECT_TRUE(pdf.linhas[l].second.contains(u("Receita Tributária")));
  EXPECT_LT(l, pdf.linhaDe(QStringLiteral("11120000")));
}

QSqlDatabase abreModelo(const QString &banco, const QString &conexao) {
  // A Firebird connection under its own name, using the default test login.
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), conexao);
  db.setDatabaseName(banco);
  db.setUserName(test::loginPadrao().usuario);
  db.setPassword(test::loginPadrao().senha);
  // UTF8 as the connection character set, so accented text comes back as written.
  db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
  // The result is not checked here; callers assert isOpen.
  db.open();
  return db;
}

TEST(ReportRowSources, QueryRowsFeedAReportWithTheirTypes) {
  const QString banco = test::bancoModelo();
  ASSERT_FALSE(banco.isEmpty());
  const QString conexao = QStringLiteral("relatorio");
  {
    // The connection and query live in this block so they are gone before removeDatabase below.
    QSqlDatabase db = abreModelo(banco, conexao);
    ASSERT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
    QSqlQuery q(db);
    // Two rows from the one-row system table: a NUMERIC, a DATE and a string, so the source must
    // keep the column types.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "SELECT CAST(-1234.5 AS NUMERIC(15,2)) AS VALOR, CAST('2010-03-15' AS DATE) AS DATAE, "
        "'texto' AS NOME FROM RDB$DATABASE "
        "UNION ALL SELECT 10, CAST('2010-04-01' AS DATE), 'outro' FROM RDB$DATABASE")))
        << q.lastError().text().toStdString();
    ReportDefinition d = basico();
    d.detail << field(40, 2, 40, 6, QStringLiteral("VALOR"), kFormatoValor);
    // Field names are matched regardless of case: "DataE" finds DATAE, which prints as a date.
    d.detail << field(90, 2, 40, 6, QStringLiteral("DataE"));
    d.summary = ReportBand(10);
    d.summary << sum(0, 2, 80, 6, QStringLiteral("VALOR"), ReportScope::Report, kFormatoMoeda);
    SqlQueryRowSource fonte(q);
    const PdfLido pdf(ReportEngine::layout(d, fonte));
    const int l = pdf.linhaDe(QStringLiteral("texto"));
    ASSERT_GE(l, 0);
    EXPECT_TRUE(pdf.linhas[l].second.contains(QStringLiteral("(1.234,50)")));
    EXPECT_TRUE(pdf.linhas[l].second.contains(QStringLiteral("15/03/2010")));
    // −1234.50 + 10 = −1224.50, printed with the currency mask.
    EXPECT_GE(pdf.linhaDe(QStringLiteral("-R$ 1.224,50")), 0);
    db.close();
  }
  QSqlDatabase::removeDatabase(conexao);
}

// Rows fetched on a thread and a connection of their own while the report is
// laid out: the rows of the query, in its order; a fetch that fails midway
// fails the report with the reason given and the database's words.
TEST(ReportRowSources, RowsFetchedAlongsideAreTheQuerysAndAFailureMidwayFailsTheReport) {
  const QString banco = test::bancoModelo();
  ASSERT_FALSE(banco.isEmpty());
  const QString conexao = QStringLiteral("ao-lado");
  {
    QSqlDatabase db = abreModelo(banco, conexao);
    ASSERT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
    // Numbers 1 to 300, each giving 1000 / (I − parameter): with 1000 nothing divides by zero,
    // with 200 row 200 does.
    const QString numeros = QStringLiteral(
        "WITH RECURSIVE N (I) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 300) "
        "SELECT I AS NUMERO, 1000 / (I - CAST(? AS INTEGER)) AS V FROM N");
    QString erro;
    // Rows read the ordinary way, kept whole to compare with those fetched alongside.
    const auto esperadas = linhasDaConsulta(db, numeros, {1000}, &erro);
    ASSERT_TRUE(esperadas) << erro.toStdString();
    // The same query fetched alongside, with "Falhou: " put before any error.
    const auto lidas = linhasDaConsultaAoLado(db, numeros, {1000}, &erro, QStringLiteral("Falhou: "));
    ASSERT_TRUE(lidas) << erro.toStdString();
    EXPECT_EQ(lidas->columns(), esperadas->columns());
    ReportRow r;
    int n = 0;
    for (; lidas->next(r); ++n) {
      ASSERT_LT(n, esperadas->count());
      EXPECT_EQ(r.value(0), esperadas->at(n).value(0));
      EXPECT_EQ(r.value(1), esperadas->at(n).value(1));
    }
    EXPECT_EQ(n, 300);
    EXPECT_TRUE(lidas->error().isEmpty());
    // Read once: a report laid out again from them says so instead of
    // printing an empty list.
    EXPECT_FALSE(lidas->rewind());
    ReportDefinition lista = basico();
    lista.detail = ReportBand(10);
    lista.detail << field(0, 2, 100, 6, QStringLiteral("NUMERO"));
    const RelatorioAnexo relatorio{lista, linhasDaConsultaAoLado(db, numeros, {1000}, &erro)};
    ASSERT_TRUE(relatorio.linhas) << erro.toStdString();
    // 300 rows at 25 a page need 12 pages; the test asks for at least 10.
    const ReportDocument primeira = relatorio.documento();
    EXPECT_TRUE(primeira.ok()) << primeira.error().toStdString();
    EXPECT_GE(primeira.pageCount(), 10);
    // A second layout from the same rows fails with a message instead of printing an empty list.
    const ReportDocument segunda = relatorio.documento();
    EXPECT_FALSE(segunda.ok());
    EXPECT_TRUE(segunda.error().contains(QStringLiteral("já foram lidas"))) << segunda.error().toStdString();

    // Row 200 divides by zero: rows came before it, then the failure.
    const auto falha = linhasDaConsultaAoLado(db, numeros, {200}, &erro, QStringLiteral("Falhou: "));
    ASSERT_TRUE(falha) << "the query runs; it fails when row 200 is fetched";
    ReportDefinition d = basico();
    d.detail = ReportBand(10);
    d.detail << field(0, 2, 100, 6, QStringLiteral("NUMERO"));
    const ReportDocument doc = ReportEngine::layout(d, *falha);
    EXPECT_FALSE(doc.ok());
    EXPECT_TRUE(doc.error().startsWith(QStringLiteral("Falhou: "))) << doc.error().toStdString();
    // Longer than the 8 characters of "Falhou: ", so the database's own words follow the prefix.
    EXPECT_GT(doc.error().size(), 8);

    // A query that cannot run is told before any row.
    EXPECT_EQ(linhasDaConsultaAoLado(db, QStringLiteral("SELECT X FROM TABELA_QUE_NAO_HA"), {}, &erro), nullptr);
    EXPECT_FALSE(erro.isEmpty());
    db.close();
  }
  QSqlDatabase::removeDatabase(conexao);
}

} // namespace
