// Model 5: the remaining payables.
#include "annexes/d200_models.h"

#include "annexes/d200_parts.h"
#include "reports/column_table.h"
#include "reports/report_formats.h"

namespace tcerj {

using d200::texto;

std::optional<RelatorioAnexo> relatorioModelo5(QSqlDatabase db, const ParametrosModelo5 &p, QString *erro) {
  std::optional<d200::Cliente> cliente = d200::leCliente(db, erro);
  if (!cliente)
    return std::nullopt;
  // The year must parse as a number and also make a valid 31 December. "20A4" fails the parse, and
  // "0" parses but fails the date, because QDate has no year 0.
  bool anoValido = false;
  const int ano = cliente->ano.toInt(&anoValido);
  if (!anoValido || !QDate(ano, 12, 31).isValid()) {
    if (erro)
      *erro = QStringLiteral("O exercício do cadastro do cliente (CADCLI.MEXER) não é um ano válido: \"%1\".")
                  .arg(cliente->ano);
    return std::nullopt;
  }
  std::optional<MolduraAnexo> m = d200::moldura(db, QStringLiteral("RELAÇÃO DE RESTOS A PAGAR"), 5, erro);
  if (!m)
    return std::nullopt;

  // The column is one of two names of the procedure, never a typed value.
  const QString coluna = p.processados ? QStringLiteral("PROCESSADO") : QStringLiteral("NPROCESSADO");
  // Both %1 occurrences take the same column name, so the amount selected and the positive-amount
  // filter always refer to the same kind of payable. Rows with a zero or negative amount in that
  // column are dropped.
  QString sql = QStringLiteral("SELECT D.PROC, F.NOME, T.FONCODIGOTCE, B.PROGRAMA, A.GRUPO, A.NEMPG, A.%1 AS VADEM "
                               "FROM CALCULA_APAGAR(?) A "
                               "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                               "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
                               "INNER JOIN DESFOR F ON F.CODIF = A.CODIF "
                               "INNER JOIN FONCODIGO T ON T.FONCODIGO = B.FONCODIGO "
                               "WHERE (B.EXTRA = 'N' OR B.BALCO LIKE '3211%') AND A.%1 > 0 ")
                    .arg(coluna);
  // Bind values follow the order of the placeholders: first the year-end date for
  // CALCULA_APAGAR(?), then the entity, only when the report is not consolidated. A consolidated
  // report therefore covers every entity.
  QVariantList valores{QDate(ano, 12, 31)};
  if (!p.consolidado) {
    sql += QStringLiteral("AND B.EMPRESA = ? ");
    valores << p.empresa;
  }
  // ORDER BY is added last so that it follows the optional entity filter in the SQL.
  sql += QStringLiteral("ORDER BY A.NEMPG");
  // A large municipality's payables run to thousands of lines: fetched while
  // laid out.
  auto lidas = linhasDaConsultaAoLado(db, sql, valores, erro);
  if (!lidas)
    return std::nullopt;
  // ITEM: the line's position in the list.
  auto linhas = comColunas(lidas, {QStringLiteral("ITEM")}, []() -> CalculoDeLinha {
    return [item = 0](const ReportRow &) mutable { return QVariantList{++item}; };
  }, true);

  RelatorioAnexo r;
  ReportDefinition &d = r.definicao;
  d.name = QStringLiteral("Modelo 5 - Restos a Pagar");
  d.page.orientation = QPageLayout::Landscape;
  m->data = p.hoje;
  m->aplica(d);
  const double largura = d.page.contentWidth();

  const QString mascara = kFormatoValor;
  ColumnTable base({{QStringLiteral("ITEM"), QStringLiteral("ITEM"), 14, {}, Qt::AlignCenter},
                    {QStringLiteral("Processo"), QStringLiteral("PROC"), 30, {}, Qt::AlignCenter},
                    {QStringLiteral("Nome / Razão Social"), QStringLiteral("NOME"), 0},
                    {QStringLiteral("Programas\nde Trabalho"), QStringLiteral("PROGRAMA"), 24, {}, Qt::AlignCenter},
                    {QStringLiteral("Grupo"), QStringLiteral("GRUPO"), 18, {}, Qt::AlignCenter},
                    {QStringLiteral("Fonte"), QStringLiteral("FONCODIGOTCE"), 18, {}, Qt::AlignCenter},
                    {QStringLiteral("Nº do\nEmpenho"), QStringLiteral("NEMPG"), 22, {}, Qt::AlignCenter},
                    {QStringLiteral("Valor R$"), QStringLiteral("VADEM"), 34, mascara, Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("RESTOS")}});
  QVector<ListColumn> colunas = base.columns();
  // Name / Razão Social takes what is left after the fixed columns. They add up to
  // 14+30+24+18+18+22+34 = 160, so with a content width of 270 it gets 110.
  colunas[2].width = largura - (base.width() - colunas[2].width);
  ColumnTable tabela(colunas);
  tabela.font(ReportFont{QStringLiteral("Arial"), 8});

  // Under the frame: the entity, the municipality, the year, the source of
  // the first line of the page and the kind of payables chosen.
  ReportBand cab(14);
  cab << texto(0, 1, 55, 5, QStringLiteral("Órgão / Entidade / Fundo:")).bold();
  cab << texto(55, 1, largura * 0.45 - 55, 5, cliente->nome);
  cab << texto(largura * 0.45, 1, 20, 5, QStringLiteral("Município:")).bold();
  cab << texto(largura * 0.45 + 20, 1, largura * 0.2 - 20, 5, cliente->cidade);
  cab << texto(largura * 0.65, 1, 20, 5, QStringLiteral("Exercício:")).bold();
  cab << texto(largura * 0.65 + 20, 1, 15, 5, cliente->ano);
  cab << texto(largura * 0.78, 1, 40, 5, QStringLiteral("Nº da Conta Bancária:")).bold();
  cab << rpt::field(largura * 0.78 + 40, 1, largura * 0.22 - 40, 5, QStringLiteral("FONCODIGOTCE"))
             .font(QStringLiteral("Arial"), 9);
  // Exactly one of the two boxes gets the X, depending on p.processados.
  cab << texto(0, 7, 40, 5, QStringLiteral("Processados ( %1 )").arg(p.processados ? QStringLiteral("X") : QStringLiteral(" ")));
  cab << texto(45, 7, 45, 5, QStringLiteral("NãoProcessados ( %1 )").arg(p.processados ? QStringLiteral(" ") : QStringLiteral("X")));
  // This band goes into the definition's page header rather than into a group header, so it
  // appears on each page.
  d200::acrescentaAoCabecalho(d, cab);

  ReportSection s;
  s.name = QStringLiteral("restos a pagar");
  s.rows = linhas;
  tabela.applyTo(s);
  d.sections = {s};

  // The running sum of the list up to each page, carried to the next.
  ReportBand transporte(6);
  // After the width adjustment above, the columns fill the content width exactly, so the last
  // (value) column begins at the content width minus its own width.
  const double xValor = largura - colunas.last().width;
  transporte << texto(xValor - 50, 0, 50, 6, QStringLiteral("TOTAL / TRANSPORTE")).bold().right().framed();
  // Report scope makes this sum cumulative: each page shows the total of every line printed so
  // far, not just that page's lines.
  transporte << rpt::sum(xValor, 0, colunas.last().width, 6, QStringLiteral("VADEM"), ReportScope::Report, mascara)
                    .font(QStringLiteral("Arial"), 9)
                    .bold()
                    .right()
                    .framed();
  // Signers come from entity 0 when the report is consolidated, otherwise from the chosen entity.
  d200::rodapeComQuadros(d, transporte, d200::assinantesDosQuadros(db, p.consolidado ? 0 : p.empresa),
                         d200::linhaDoModelo(5));
  return r;
}

} // namespace tcerj
