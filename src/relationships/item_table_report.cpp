/*
 * Builds the printed listing of a court item table. It makes the report layout, with a title,
 * column headings and one detail line per row. It also makes the row data that feeds the CODIGO,
 * DESCRICAO and TIPO fields. modo 2 picks the expense title and any other value the revenue title;
 * both use the same layout.
 */
#include "relationships/item_table_report.h"

namespace tcerj {

QString tituloTabelaItens(int modo) {
  return modo == 2 ? QStringLiteral("TABELA DA ESPECIFICAÇÃO DA DESPESA  -  TCE - RJ")
                   : QStringLiteral("TABELA DA ESPECIFICAÇÃO DA RECEITA  -  TCE - RJ");
}

ReportDefinition relatorioTabelaItens(int modo) {
  using namespace rpt;
  const QString times = QStringLiteral("Times New Roman");
  ReportDefinition d;
  d.name = tituloTabelaItens(modo);
  d.page.size = QPageSize::A4;
  d.page.orientation = QPageLayout::Portrait;
  // In millimetres: 210 minus twice 6.35 leaves 197.3 across the page.
  d.page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);

  // Columns across the 197.3 mm between the margins.
  constexpr double xCodigo = 2, wCodigo = 22;
  constexpr double xDescricao = 26, wDescricao = 150;
  // The type column ends at 178 + 16 = 194, inside the 197.3 available.
  constexpr double xTipo = 178, wTipo = 16;

  d.pageHeader = ReportBand(13);
  // In the 13-high header the title sits at 1, the headings at 8 and the rule at 12.8, just inside
  // the band.
  d.pageHeader << text(0, 1, d.page.contentWidth(), 5, d.name).font(times, 9).bold().underline().center()
               << text(xCodigo, 8, wCodigo, 4.5, QStringLiteral("CÓDIGO")).font(times, 9).bold()
               << text(xDescricao, 8, wDescricao, 4.5, QStringLiteral("DESCRIÇÃO")).font(times, 9).bold()
               << text(xTipo, 8, wTipo, 4.5, QStringLiteral("LANÇ.")).font(times, 9).bold().center()
               << line(0, 12.8, d.page.contentWidth(), 12.8);

  // The band height equals the field height, so the detail lines follow each other with no gap.
  d.detail = ReportBand(4.2);
  d.detail << field(xCodigo, 0, wCodigo, 4.2, QStringLiteral("CODIGO")).font(times, 9)
           << field(xDescricao, 0, wDescricao, 4.2, QStringLiteral("DESCRICAO")).font(times, 9)
           << field(xTipo, 0, wTipo, 4.2, QStringLiteral("TIPO")).font(times, 9).center();

  d.pageFooter = ReportBand(5);
  return d;
}

ReportRowTable linhasTabelaItens(const MemTable &tabela) {
  const QStringList colunas = {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                               QStringLiteral("TIPO")};
  ReportRowTable linhas(colunas);
  // Rows follow the table's current order and filter. Values are added in the order of `colunas`,
  // so each one lines up with its column name in ReportRowTable.
  for (int i = 0; i < tabela.quantidade(); ++i) {
    QVariantList valores;
    for (const QString &c : colunas)
      valores.append(tabela.valor(i, c));
    linhas.add(valores);
  }
  return linhas;
}

} // namespace tcerj
