/*
 * Builds the printed error report: a header taken from the client record, an A4 definition that
 * groups rows by TIPO and then by ID, and a row table filled from the log.
 */
#include "generation/error_report.h"

#include <QVariant>

namespace tcerj {

const QString kTituloRelatorioErros = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES");

// Every value is read as text and trimmed; the exercise gets its label in front.
CabecalhoErros cabecalhoErros(const QSqlRecord &cadcli) {
  auto valor = [&cadcli](const char *campo) {
    return cadcli.value(QString::fromLatin1(campo)).toString().trimmed();
  };
  return {QStringLiteral("Exercício: ") + valor("MEXER"), valor("CLNT1"), valor("ENDERE"), valor("CGC")};
}

ReportDefinition relatorioErros(const CabecalhoErros &cab) {
  using namespace rpt;
  const QString arial = QStringLiteral("Arial");
  ReportDefinition d;
  d.name = kTituloRelatorioErros;
  d.page.size = QPageSize::A4;
  d.page.orientation = QPageLayout::Portrait;
  d.page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
  const double largura = d.page.contentWidth(); // 197.3 mm

  // The header band holds the exercise, page number, title, municipality, address, CGC and a rule
  // beneath them.
  d.pageHeader = ReportBand(30);
  d.pageHeader << text(0, 0, 70, 5, cab.exercicio).font(arial, 9).bold()
               << pageNumber(largura - 70, 0, 70, 5).font(arial, 8).right()
               << text(0, 5.5, largura, 6.5, kTituloRelatorioErros).font(arial, 12).bold().center()
               << text(0, 13, largura, 5, cab.municipio).font(arial, 10).bold().center()
               << text(0, 18, largura, 4.5, cab.endereco).font(arial, 9).center()
               << text(0, 22.5, largura, 4.5, cab.cgc).font(arial, 9).center()
               << line(0, 28.5, largura, 28.5).pen(0.3);

  // The kind of record: a little room between kinds, the band below names it.
  ReportGroup tipo;
  // The outer group breaks when the TIPO text changes; its header band is only spacing.
  tipo.key = [](const ReportRow &r) { return r.value(QStringLiteral("TIPO")).toString(); };
  tipo.header = ReportBand(2);

  // The faulty record: its band and its error never part across pages.
  ReportGroup id;
  id.key = [](const ReportRow &r) { return r.value(QStringLiteral("ID")).toString(); };
  // Keeps each record's header band and its detail together across a page break.
  id.keepTogether = true;
  id.header = ReportBand(6);
  id.header.shaded(QColor(0xD9, 0xD9, 0xD9));
  id.header << text(1, 0.5, 11, 5, QStringLiteral("Tipo:")).font(arial, 9).bold()
            << field(12, 0.5, 100, 5, QStringLiteral("TIPO")).font(arial, 9)
            << text(114, 0.5, 8, 5, QStringLiteral("ID:")).font(arial, 9).bold()
            << field(122, 0.5, largura - 123, 5, QStringLiteral("ID")).font(arial, 9);
  // TIPO is the outer group and ID the inner one.
  d.groups = {tipo, id};

  // ERRO holds up to 256 characters, more than a line: it wraps as well,
  // pushing the solution box down.
  d.detail = ReportBand(13);
  // ERRO and SOLUCAO grow with their text; the empty text at the foot keeps room beneath the
  // solution box.
  d.detail << text(1, 1, 15, 4.5, QStringLiteral("Erro:")).font(arial, 9).bold().top()
           << field(17, 1, largura - 18, 4.5, QStringLiteral("ERRO")).font(arial, 9).grows()
           << text(1, 7, 15, 4.5, QStringLiteral("Solução:")).font(arial, 9).bold().top()
           << field(17, 6.5, largura - 18, 5.5, QStringLiteral("SOLUCAO")).font(arial, 9).grows().framed()
           // keeps a little room under the box however far it grew
           << text(0, 12.5, 1, 0.5, QString());

  d.pageFooter = ReportBand(3);
  d.pageFooter << line(0, 1.5, largura, 1.5).pen(0.3);
  return d;
}

ReportRowTable linhasRelatorioErros(const ErrorLog &log) {
  // The column names match the ones the field bands read.
  ReportRowTable t({QStringLiteral("SEQ"), QStringLiteral("STATUS"), QStringLiteral("TIPO"),
                    QStringLiteral("ID"), QStringLiteral("ERRO"), QStringLiteral("SOLUCAO")});
  // Texts are trimmed so the fixed-width padding of the log does not print; rows keep the log's
  // order.
  for (const EntradaErro &e : log.entradas())
    t.add({e.seq, e.status.trimmed(), e.tipo.trimmed(), e.id.trimmed(), e.erro.trimmed(),
           e.solucao.trimmed()});
  return t;
}

} // namespace tcerj
