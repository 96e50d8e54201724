/*
 * Builds the stock inventory report of model 20. sqlModelo20 picks either the per-destination or
 * the whole-stock balance procedure. modelo20 runs it from January 1 of the context's year to the
 * end of the reference month and lays out a list grouped by destination. Each destination starts a
 * page, repeats its header with the destination and the city, and closes with its total and three
 * signature boxes. When the context, the month or the query fails, the message stays in r.erro and
 * the report comes back unfinished.
 */
#include "annexes/stock_models.h"

#include "formatting/general_functions.h"
#include "reports/column_table.h"
#include "reports/report_formats.h"
#include "responsible/signer_keys.h"

namespace tcerj {

using namespace rpt;

// Without the split by destination, every row gets DESTINO '000000000' and DESCDESTINO 'GERAL', so
// the DESTINO grouping in modelo20 forms a single group. The named parameters are filled by
// modelo20.
QString sqlModelo20(bool porSetor) {
  // Every entity's stock (-1); the product mask takes every code.
  return QStringLiteral("SELECT B.GRUPO, B.NOME_GRUPO, B.SUBGRUPO, B.NOME_SUBGRUPO, B.PRODUTO, B.DESCRICAO, "
                        "B.UNIDADE, B.DESCRICAO_DETALHADA, ")
         + (porSetor ? QStringLiteral("B.DESTINO, B.DESCDESTINO, ")
                     : QStringLiteral("'000000000' AS DESTINO, 'GERAL' AS DESCDESTINO, "))
         + QStringLiteral("B.SALDO_ANTERIOR, B.ENTRADA, B.SAIDA, B.SALDO_ATUAL, B.VALOR_ANTERIOR, B.VALOR_ENTRADA, "
                          "B.VALOR_SAIDA, B.VALOR_ATUAL, B.PRECO_MEDIO, P.BALCO FROM ")
         + (porSetor ? QStringLiteral("BALANCETE_COMPRAS_DESTINO(:EMPRESA, :DATA_INI, :DATA_FIM, '___.___.___', '%') B ")
                     : QStringLiteral("BALANCETE_COMPRAS(:EMPRESA, :DATA_INI, :DATA_FIM, '___.___.___') B "))
         + QStringLiteral("INNER JOIN CADEST P ON P.CADPRO = B.PRODUTO ")
         + (porSetor ? QStringLiteral("ORDER BY B.DESTINO, B.DESCRICAO") : QStringLiteral("ORDER BY B.DESCRICAO"));
}

RelatorioModelo modelo20(QSqlDatabase db, const OpcoesModelo20 &o) {
  RelatorioModelo r;
  auto ctx = contextoPatrimonio(db, &r.erro);
  if (!ctx)
    return r;
  const QDate fim(ctx->ano, o.mes, ULTIMO_DIA(o.mes, ctx->ano));
  // A month outside 1 to 12 cannot form a valid date, so the report stops here with the month in
  // the message.
  if (!fim.isValid()) {
    r.erro = QStringLiteral("Mês de referência inválido: %1.").arg(o.mes);
    return r;
  }
  // Entity -1 and the year-to-date period; a query failure leaves its reason in r.erro.
  auto linhas = LinhasConsulta::executa(db, sqlModelo20(o.porSetor),
                                        {{QStringLiteral("EMPRESA"), -1},
                                         {QStringLiteral("DATA_INI"), QDate(ctx->ano, 1, 1)},
                                         {QStringLiteral("DATA_FIM"), fim}},
                                        &r.erro);
  if (!linhas)
    return r;

  ReportDefinition &d = r.definicao;
  d.name = QStringLiteral("Modelo 20 - Bens em Almoxarifado");
  d.page.orientation = QPageLayout::Landscape;
  const double largura = d.page.contentWidth();
  const auto direita = Qt::AlignRight | Qt::AlignVCenter;
  const QString qtd = QStringLiteral("#,0.00;(#,0.00)");
  ColumnTable t({
      col(QStringLiteral("Código de\nClassificação"), QStringLiteral("BALCO"), 22, {}, Qt::AlignCenter),
      // The amounts as wide as the largest a NUMERIC(15,2) holds, the text takes the rest.
      col(QStringLiteral("Especificação"), QStringLiteral("DESCRICAO"), 78),
      col(QStringLiteral("Unidade\nMedida"), QStringLiteral("UNIDADE"), 14, {}, Qt::AlignCenter),
      col(QStringLiteral("Saldo do\nPeríodo Anterior"), QStringLiteral("SALDO_ANTERIOR"), 26, qtd, direita),
      col(QStringLiteral("Entradas"), QStringLiteral("ENTRADA"), 24, qtd, direita),
      col(QStringLiteral("Saidas"), QStringLiteral("SAIDA"), 24, qtd, direita),
      col(QStringLiteral("Quantidade\nInventariada"), QStringLiteral("SALDO_ATUAL"), 26, qtd, direita),
      col(QStringLiteral("Unitário"), QStringLiteral("PRECO_MEDIO"), 33, kFormatoValor, direita),
      col(QStringLiteral("Total"), QStringLiteral("VALOR_ATUAL"), 37, kFormatoValor, direita,
          QStringLiteral("VALOR_ATUAL")),
  });

  ReportSection s;
  s.name = QStringLiteral("ESTOQUE");
  s.rows = linhas;
  ReportGroup destino;
  destino.field = QStringLiteral("DESTINO");
  // Each destination opens a new page, and its 12-high header, with the destination and city
  // lines, repeats on continuation pages.
  destino.newPage = true;
  destino.repeatHeader = true;
  destino.header = ReportBand(12);
  destino.header << text(0, 1, 40, 5, QStringLiteral("Unidade de Controle")).font(QStringLiteral("Arial"), 9).bold()
                 << field(40, 1, largura - 40, 5, QStringLiteral("DESCDESTINO")).font(QStringLiteral("Arial"), 9)
                 << text(0, 6, 40, 5, QStringLiteral("Município")).font(QStringLiteral("Arial"), 9).bold()
                 << text(40, 6, largura - 40, 5, ctx->cidade).font(QStringLiteral("Arial"), 9);
  // The column titles go under the destination lines; each band is given as a start column, a span
  // and a caption.
  empilha(destino.header, titulosComFaixas(t, {{4, 2, QStringLiteral("Movimentação em QTD")},
                                                 {7, 2, QStringLiteral("Valor R$")}}));
  // The label is set before totals() builds the group footer so that it appears there; the Group
  // scope sums each destination on its own.
  t.totalLabel(QStringLiteral("A TRANSPORTAR/TOTAL"));
  destino.footer = t.totals(ReportScope::Group);
  // Each destination's pages are signed under its total.
  const QVector<Signatario> assinaturas = {
      signatarioDoIni(db, o.empresa, signatarios::almoxarifado(), QStringLiteral("Elaborado por")),
      signatarioDoIni(db, o.empresa, signatarios::conferenciaAlmox(), QStringLiteral("Conferido por")),
      signatarioDoIni(db, o.empresa, signatarios::vistoAlmox(), QStringLiteral("Visto")),
  };
  destino.keepTogether = false;
  destino.footer.breaks << destino.footer.height + 6; // the total may stay where the signatures do not fit
  // The signatures stack 6 below the total, which is the break point added just above.
  empilha(destino.footer, blocoAssinaturas(assinaturas, EstiloAssinatura::Quadros, largura, fim), 6);
  s.groups = {destino};
  // The detail row comes from the same table; only DESCRICAO grows, so long descriptions wrap.
  s.detail = t.detail();
  for (ReportElement &e : s.detail.elements)
    if (e.field == QLatin1String("DESCRICAO"))
      e.grows();
  s.totals = t.totalDefinitions();
  d.sections << s;

  // The context's frame is copied, so title and footer are set for this report without changing
  // ctx.
  MolduraAnexo m = ctx->moldura;
  m.titulo = QStringLiteral("BENS EM ALMOXARIFADO - ARROLAMENTO DAS EXISTÊNCIAS EM %1").arg(dataBarra(fim));
  m.rodape = QStringLiteral("Deliberação TCE-RJ Nº 200/96 - Modelo 20");
  m.aplica(d);
  return r;
}

} // namespace tcerj
