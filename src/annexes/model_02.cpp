// Model 2: the advances granted.
#include "annexes/d200_models.h"

#include "annexes/d200_parts.h"
#include "reports/column_table.h"
#include "reports/report_formats.h"

namespace tcerj {

using d200::texto;

// Three reads come first: the client's record, the model 2 frame, and the advances of kind AD.
// Each read is given erro, and any failure ends the build with std::nullopt before anything is
// laid out, so a failed read never yields a partly built definition.
std::optional<RelatorioAnexo> relatorioModelo2(QSqlDatabase db, const QDate &hoje, QString *erro) {
  std::optional<d200::Cliente> cliente = d200::leCliente(db, erro);
  if (!cliente)
    return std::nullopt;
  std::optional<MolduraAnexo> m =
      d200::moldura(db, QStringLiteral("DEMONSTRATIVO DOS ADIANTAMENTOS CONCEDIDOS"), 2, erro);
  if (!m)
    return std::nullopt;
  // One entity's advances form one group: by entity first, then by date
  // (by date alone, an entity would start a new group, and a new page, every
  // time another entity's advance came between two of its own).
  auto linhas = linhasDaConsulta(
      db,
      QStringLiteral("SELECT E.EMPRESA, E.NOME, D.CODIF, F.NOME AS FORNECEDOR, D.VADEM, D.PROC, D.DATAE, "
                     "(D.DATAE+60) AS DTLIMITE, D.PROC AS PROC_AD, A.DTPRESTACAO, A.DTPRESTACAO AS DTPRESTACAO_AD, "
                     "A.OBS FROM DESPES D "
                     "INNER JOIN DESDIS I ON I.FICHA = D.FICHA "
                     "INNER JOIN TABEMPRESA E ON E.EMPRESA = I.EMPRESA "
                     "INNER JOIN DESPESAD A ON A.PKEMP = D.PKEMP "
                     "INNER JOIN DESFOR F ON F.CODIF = D.CODIF "
                     "WHERE D.TPEM = ? "
                     "ORDER BY E.EMPRESA, D.DATAE, D.PKEMP, A.ITEM"),
      {QStringLiteral("AD")}, erro);
  if (!linhas)
    return std::nullopt;

  RelatorioAnexo r;
  ReportDefinition &d = r.definicao;
  d.name = QStringLiteral("Modelo 2 - Adiantamentos Concedidos");
  d.page.orientation = QPageLayout::Landscape;
  // The frame takes today's date before it is applied to the definition.
  m->data = hoje;
  m->aplica(d);
  // This is read after the orientation is set, so the columns below are sized against the
  // landscape content width.
  const double largura = d.page.contentWidth();

  const QString mascara = kFormatoValorSinal;
  ColumnTable t({{QStringLiteral("RESPONSÁVEL"), QStringLiteral("FORNECEDOR"), 60},
                 {QStringLiteral("DATA"), QStringLiteral("DATAE"), 22, kFormatoData, Qt::AlignCenter},
                 {QStringLiteral("VALOR\nCONCEDIDO R$"), QStringLiteral("VADEM"), 28, mascara, Qt::AlignRight | Qt::AlignVCenter},
                 {QStringLiteral("PROCESSO Nº"), QStringLiteral("PROC"), 28, {}, Qt::AlignCenter},
                 {QStringLiteral("DATA LIMITE\nPARA APLICAÇÃO"), QStringLiteral("DTLIMITE"), 28, kFormatoData, Qt::AlignCenter},
                 {QStringLiteral("COMPROVAÇÃO\nPROCESSO Nº"), QStringLiteral("PROC_AD"), 28, {}, Qt::AlignCenter},
                 {QStringLiteral("DATA"), QStringLiteral("DTPRESTACAO"), 22, kFormatoData, Qt::AlignCenter},
                 {QStringLiteral("DATA DA\nAPROVAÇÃO"), QStringLiteral("DTPRESTACAO_AD"), 22, kFormatoData, Qt::AlignCenter},
                 {QStringLiteral("OBSERVAÇÕES"), QStringLiteral("OBS"), 0}});
  // The last column takes what the page leaves.
  QVector<ListColumn> colunas = t.columns();
  // The other columns add up to 60+22+28+28+28+28+22+22 = 238, so with a content width of 270 the
  // observations column gets 270 − 238 = 32. The width 0 in its declaration only marks it as the
  // column that takes the rest.
  colunas.last().width = largura - (t.width() - colunas.last().width);
  // The table is built again from the adjusted copy, because t still has the observations column
  // at width 0.
  ColumnTable tabela(colunas);
  tabela.font(ReportFont{QStringLiteral("Arial"), 8});

  ReportSection s;
  s.name = QStringLiteral("adiantamentos");
  s.rows = linhas;
  ReportGroup g;
  g.field = QStringLiteral("EMPRESA");
  // Each entity's advances begin a new page. repeatHeader brings the entity line and the column
  // titles back on the pages that continue a group.
  g.newPage = true;
  g.repeatHeader = true;
  ReportBand cab(14);
  cab << texto(0, 1, 55, 5, QStringLiteral("Órgão / Entidade / Fundo:")).bold();
  // This is a field, not fixed text, so it shows the entity of the group being printed. The
  // municipality and the year next to it come from the client's record and are the same on every
  // page.
  cab << rpt::field(55, 1, largura * 0.55 - 55, 5, QStringLiteral("NOME")).font(QStringLiteral("Arial"), 9);
  cab << texto(largura * 0.55, 1, 20, 5, QStringLiteral("Município:")).bold();
  cab << texto(largura * 0.55 + 20, 1, largura * 0.25 - 20, 5, cliente->cidade);
  cab << texto(largura * 0.8, 1, 20, 5, QStringLiteral("Exercício:")).bold();
  cab << texto(largura * 0.8 + 20, 1, largura * 0.2 - 20, 5, cliente->ano);
  const ReportBand titulos = tabela.titles();
  // Each element is taken by value, so moving it down leaves titulos unchanged. The 8 units put
  // the column titles under the entity line.
  for (ReportElement e : titulos.elements) {
    e.y += 8;
    cab << e;
  }
  // This replaces the starting height of 14: the 8 units of the entity line plus the titles' own
  // height.
  cab.height = 8 + titulos.height;
  g.header = cab;
  s.groups = {g};
  s.detail = tabela.detail();
  d.sections = {s};

  // An empty band is passed because this model has no carried-over total above the signature
  // boxes. Signers are read for entity 0.
  d200::rodapeComQuadros(d, ReportBand(), d200::assinantesDosQuadros(db, 0), d200::linhaDoModelo(2));
  return r;
}

} // namespace tcerj
