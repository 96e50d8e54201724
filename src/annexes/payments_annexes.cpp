/*
 * Builds the two payments reports from a period filter: annex IX and the education payments annex.
 * For each report, a consulta function assembles the SQL text and its bound values clause by
 * clause, keeping both in the same order. A definicao function then lays out the page header, the
 * column list with its totals and the signature summary. A relatorio function reads the
 * installation record, starts fetching the rows and attaches them to the definition's single
 * section. The education report also adds a VADEM_TOTAL column to each row, so its committed total
 * counts each commitment once.
 */
#include "annexes/payments_annexes.h"

#include <QSqlError>
#include <QSqlQuery>

#include "annexes/annex_frame.h"
#include "formatting/search_filter.h"
#include "reports/column_table.h"
#include "reports/report_formats.h"
#include "data/table_gateway.h"

namespace tcerj {

using namespace rpt;

namespace {

const QString kArial = QStringLiteral("Arial");
// Thousands separators and two decimals; the second section prints negatives with a leading minus.
const QString kMascara = QStringLiteral("#,0.00;-#,0.00");

// A typed value compared with a column: cast to its own length, so that a
// text longer than the column matches nothing instead of failing the query.
QString parametroTexto(const QString &valor) {
  // The cast length follows the bound text and is at least 1, so an empty value still gives a
  // valid VARCHAR(1); for example, "01%" gives CAST(? AS VARCHAR(3)).
  return QStringLiteral("CAST(? AS VARCHAR(%1))").arg(qMax(1, int(valor.size())));
}

// The budget/extra-budgetary condition: one box alone narrows, both or
// neither leave every line in.
void condicaoTipo(const TipoDespesaPagamentos &t, const QString &coluna, QString &sql, QVariantList &valores) {
  // Equal flags mean both boxes are ticked or both are clear; either way neither a clause nor a
  // value is added, so sql and valores stay in step.
  if (t.orcamentaria == t.extraOrcamentaria)
    return;
  sql += QStringLiteral(" AND (%1 = ?)").arg(coluna);
  // Budget-only binds 'N' and extra-budgetary-only binds 'S' against the given column.
  valores << (t.orcamentaria ? QStringLiteral("N") : QStringLiteral("S"));
}

} // namespace

// Only the first row is read. An empty cadcli still yields a ClientePagamentos with every field
// empty, not nullopt. Columns are read by name, so their order in the table does not matter.
std::optional<ClientePagamentos> clientePagamentos(QSqlDatabase db, QString *erro) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("select * from cadcli"))) {
    if (erro)
      *erro = mensagemDoBanco(q.lastError());
    return std::nullopt;
  }
  ClientePagamentos c;
  if (q.next()) {
    c.clnt1 = q.value(QStringLiteral("CLNT1")).toString();
    c.pren = q.value(QStringLiteral("PREN")).toString();
    c.pre = q.value(QStringLiteral("PRE")).toString();
    c.conn = q.value(QStringLiteral("CONN")).toString();
    c.con = q.value(QStringLiteral("CON")).toString();
  }
  return c;
}

namespace {

// Every header text is Arial; the size is 9 points unless given.
ReportElement texto(double x, double y, double w, double h, const QString &t, double tamanho = 9) {
  return text(x, y, w, h, t).font(kArial, tamanho);
}

// CLNT1 and the titles, the filter line (when there is one), the type line
// (when it says something), then the page number at the left and the period
// at the right.
ReportBand cabecalho(double largura, const ClientePagamentos &cliente, const QStringList &titulos,
                     const QString &filtro, const QString &tipo, const QString &periodo) {
  ReportBand b;
  // Each line is placed at the running y, which then advances, so the band ends as tall as the
  // stacked lines. With two titles, a filter and a type line: 6 + 5 + 5 + 4.5 + 4.5 + 6 = 31.
  double y = 0;
  b << texto(0, y, largura, 6, cliente.clnt1, 11).bold().center();
  y += 6;
  for (const QString &t : titulos) {
    b << texto(0, y, largura, 5, t, 10).bold().center();
    y += 5;
  }
  // An empty filter or type line takes no height, so the lines below move up.
  for (const QString &linha : {filtro, tipo})
    if (!linha.isEmpty()) {
      b << texto(0, y, largura, 4.5, linha, 8).center();
      y += 4.5;
    }
  b << pageNumber(0, y, 60, 5).font(kArial, 8);
  // The period shares the page number's row, right-aligned in the last 90 units of the width.
  b << texto(largura - 90, y, 90, 5, periodo, 8).right();
  y += 6;
  b.height = y;
  return b;
}

// "Total Geral" in the section's footer, the signatures of the mayor (left)
// and the accountant (right) in the summary.
void assinaturas(ReportDefinition &d, const ClientePagamentos &c) {
  // Two signers, each with a name and a post, drawn as lines across the content width with no
  // date: the mayor first, the accountant second.
  const ReportBand bloco = blocoAssinaturas({{{}, c.pren, c.pre, {}}, {{}, c.conn, c.con, {}}},
                                            EstiloAssinatura::Linhas, d.page.contentWidth(), QDate());
  // The summary is 8 taller than the block and every element moves down 8, which leaves a gap
  // between the list's total and the signatures.
  d.summary = ReportBand(bloco.height + 8);
  for (ReportElement e : bloco.elements) {
    e.y += 8;
    d.summary << e;
  }
}

// By default a column is left-aligned and vertically centred, with no mask and no total. A
// non-empty total becomes the name of the column's total in ColumnTable, which
// definicaoAnexoPagamentos later looks up by that name.
ListColumn coluna(const QString &titulo, const QString &campo, double largura, const QString &mascara = {},
                  Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter, const QString &total = {}) {
  return {titulo, campo, largura, mascara, alinhamento, total};
}

// The 7.5-point Arial used both by the list and by the hand-built detail cells of the education
// annex.
ReportFont fonteLista() {
  ReportFont f;
  f.family = kArial;
  f.size = 7.5;
  return f;
}

} // namespace

QString linhaTipoPagamentos(const TipoDespesaPagamentos &t) {
  // The checks run in this order, so both boxes ticked returns empty before the single-box cases
  // are reached.
  if (t.orcamentaria && t.extraOrcamentaria)
    return QString();
  if (t.orcamentaria)
    return QStringLiteral("ORÇAMENTÁRIA");
  if (t.extraOrcamentaria)
    return QStringLiteral("EXTRA ORÇAMENTÁRIA");
  return QStringLiteral("Orçamentário e Extra-Orçamentário");
}

QString linhaPeriodoPagamentos(const QDate &inicio, const QDate &fim) {
  return QStringLiteral("Período: ") + formataData(inicio) + QStringLiteral(" até ") + formataData(fim);
}

std::optional<QString> confirmaPeriodo(const QDate &inicio, const QDate &fim) {
  // Only validity is checked; a start date after the end date passes.
  if (!inicio.isValid() || !fim.isValid())
    return kMsgPeriodoVazio;
  return std::nullopt;
}

// ------------------------------------------------------------------ annex IX

ConsultaPagamentos consultaAnexoIX(const FiltroAnexoIX &f) {
  ConsultaPagamentos c;
  // The two dates are bound first because they fill the procedure's two parameters, which come
  // before every placeholder in the WHERE clause.
  c.valores << f.inicio << f.fim;
  // The first cheque record of the order (lowest REG) gives both the account
  // and the document. "REG + 0" keeps the search on the order's few records
  // (index on ORDPG) instead of walking the whole key index in REG order.
  c.sql = QStringLiteral(
      "SELECT VW.NEMPG, DP.DATAE, VW.VAPAG, DP.DESCO, VW.DTPAG, CQ.CONTA, CQ.CHEQN AS NROCHEQUE, "
      "DP.PROC, DF.NOME "
      "FROM VIEWVAPAG_ORDPG(?, ?) VW "
      "INNER JOIN DESPES DP ON DP.PKEMP = VW.PKEMP "
      "INNER JOIN DESDIS DD ON DD.FICHA = VW.FICHA "
      "INNER JOIN DESFOR DF ON DF.CODIF = VW.CODIF "
      "LEFT JOIN CHEQORD CQ ON CQ.REG = "
      "(SELECT MIN(C.REG + 0) FROM CHEQORD C WHERE C.ORDPG = VW.ORDPG) "
      "WHERE DD.FICHA IS NOT NULL");
  // With 0, no entity clause is added and no value is bound.
  if (f.empresa != 0) {
    c.sql += QStringLiteral(" AND DD.EMPRESA = ?");
    c.valores << f.empresa;
  }
  // Always there: an empty group matches every group, never a commitment
  // without one.
  const QString grupo = escapaLike(f.vingrupo.trimmed()) + QLatin1Char('%');
  // The cast is sized to the pattern, % included: group "01" gives "01%" and VARCHAR(3).
  c.sql += QStringLiteral(" AND DP.VINGRUPO LIKE %1 ESCAPE '\\'").arg(parametroTexto(grupo));
  c.valores << grupo;
  // The code clause is added only when a code is typed, unlike the group clause, which is always
  // there.
  if (!f.vincodigo.trimmed().isEmpty()) {
    const QString codigo = escapaLike(f.vincodigo.trimmed()) + QLatin1Char('%');
    c.sql += QStringLiteral(" AND DP.VINCODIGO LIKE %1 ESCAPE '\\'").arg(parametroTexto(codigo));
    c.valores << codigo;
  }
  condicaoTipo(f.tipo, QStringLiteral("DD.EXTRA"), c.sql, c.valores);
  // The account is compared with equality, not LIKE. CQ comes from a LEFT JOIN, so a payment
  // without a cheque record has a null CONTA and drops out whenever an account is given.
  if (!f.conta.trimmed().isEmpty()) {
    c.sql += QStringLiteral(" AND CQ.CONTA = %1").arg(parametroTexto(f.conta.trimmed()));
    c.valores << f.conta.trimmed();
  }
  // ORDPG, PKEMP and NUMSUB break ties after the three printed keys.
  c.sql += QStringLiteral(" ORDER BY VW.NEMPG, DP.DATAE, VW.DTPAG, VW.ORDPG, VW.PKEMP, VW.NUMSUB");
  return c;
}

// A code is shown only together with a group. With a group and no code, the line ends in
// "VINCODIGO = ".
QString linhaFiltroAnexoIX(const FiltroAnexoIX &f) {
  QString linha;
  if (!f.vingrupo.trimmed().isEmpty())
    linha = QStringLiteral("VINGRUPO = ") + f.vingrupo.trimmed() + QStringLiteral(" VINCODIGO = ") +
            f.vincodigo.trimmed();
  if (!f.conta.trimmed().isEmpty())
    linha += QStringLiteral(" - CONTA BANCÁRIA: ") + f.conta.trimmed() + QStringLiteral(" -");
  return linha;
}

ReportDefinition definicaoAnexoIX(const FiltroAnexoIX &f, const ClientePagamentos &cliente) {
  ReportDefinition d;
  d.name = QStringLiteral("Relação de Pagamentos Realizados");
  d.page.size = QPageSize::Letter;
  d.page.orientation = QPageLayout::Landscape;
  d.page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
  const double largura = d.page.contentWidth();

  // The filter and type lines may be empty; cabecalho then leaves them out and takes no height for
  // them.
  d.pageHeader = cabecalho(largura, cliente,
                           {QStringLiteral("ANEXO IX"), QStringLiteral("RELAÇÃO DE PAGAMENTOS REALIZADOS")},
                           linhaFiltroAnexoIX(f), linhaTipoPagamentos(f.tipo),
                           linhaPeriodoPagamentos(f.inicio, f.fim));

  const auto direita = Qt::AlignRight | Qt::AlignVCenter;
  const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
  // Credor is declared with width 0 and is widened below to take whatever the other columns leave.
  QVector<ListColumn> colunas = {
      coluna(QStringLiteral("Nº do\nEmpenho"), QStringLiteral("NEMPG"), 20, {}, direita),
      coluna(QStringLiteral("Data do\nEmpenho"), QStringLiteral("DATAE"), 22, kFormatoData, centro),
      coluna(QStringLiteral("Valor Pago"), QStringLiteral("VAPAG"), 30, kMascara, direita, QStringLiteral("VAPAG")),
      coluna(QStringLiteral("Descontos"), QStringLiteral("DESCO"), 26, kMascara, direita, QStringLiteral("DESCO")),
      coluna(QStringLiteral("Data do\nPagamento"), QStringLiteral("DTPAG"), 22, kFormatoData, centro),
      coluna(QStringLiteral("Conta\nPagadora"), QStringLiteral("CONTA"), 26, {}, centro),
      coluna(QStringLiteral("Nº do\nDocumento"), QStringLiteral("NROCHEQUE"), 26, {}, centro),
      coluna(QStringLiteral("Credor"), QStringLiteral("NOME"), 0)};
  // Credor's 0 adds nothing, so ocupada sums the other seven columns: 20 + 22 + 30 + 26 + 22 + 26
  // + 26 = 172. Credor gets largura - 172.
  double ocupada = 0;
  for (const ListColumn &c : colunas)
    ocupada += c.width;
  colunas.last().width = largura - ocupada;

  ReportSection s;
  s.name = QStringLiteral("Pagamentos");
  // applyTo fills the section's bands and totals from the columns; VAPAG and DESCO are the only
  // totals, labelled "Total Geral".
  ColumnTable(colunas).rowHeight(4.5).font(fonteLista()).totalLabel(QStringLiteral("Total Geral")).applyTo(s);
  d.sections << s;
  // assinaturas replaces d.summary, so it is called once the definition is otherwise complete.
  assinaturas(d, cliente);
  return d;
}

// ------------------------------------------------------------------ payments annex (education)

ConsultaPagamentos consultaAnexoPagamentos(const FiltroAnexoPagamentos &f) {
  ConsultaPagamentos c;
  // As in annex IX, the period fills the procedure's two parameters ahead of the WHERE
  // placeholders.
  c.valores << f.inicio << f.fim;
  // One line per commitment and payment date. The commitment's amount is the
  // same on every payment of it: taken once (MAX), not once per payment.
  c.sql = QStringLiteral(
      "SELECT P.NEMPG, E.DATAE, P.DTPAG, F.NOME, E.PRODU, "
      "D.PROGRAMA, M.NOME AS PROGRAMA_NOME, "
      "D.FONGRUPO, G.FONGRUPODESC, D.FONCODIGO, C.FONCODIGODESC, "
      "D.VINGRUPO, D.VINCODIGO, V.VINCODIGONOME, "
      "MAX(E.VADEM) AS VADEM, SUM(P.VAPAG) AS VAPAG, P.PKEMP "
      "FROM VIEWVAPAG_ORDPG(?, ?) P "
      "INNER JOIN DESPES E ON E.PKEMP = P.PKEMP "
      "INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
      "INNER JOIN DESFOR F ON F.CODIF = P.CODIF "
      "LEFT JOIN TABPROGRAMA M ON M.PROGRAMA = D.PROGRAMA "
      "LEFT JOIN FONGRUPO G ON G.FONGRUPO = D.FONGRUPO "
      "LEFT JOIN FONCODIGO C ON C.FONCODIGO = D.FONCODIGO "
      "LEFT JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO "
      "WHERE (D.FICHA IS NOT NULL)");
  if (f.empresa != 0) {
    c.sql += QStringLiteral(" AND (D.EMPRESA = ?)");
    c.valores << f.empresa;
  }
  c.sql += QStringLiteral(" AND (D.FUNCAO = ?)");
  // Function 12 is always required, bound as the text "12".
  c.valores << QStringLiteral("12");
  if (f.somenteFundeb) {
    // Both sides are compared upper-cased, so a stored "fm" or "Fo" also matches.
    c.sql += QStringLiteral(" AND ((UPPER(D.TIPO) = ?) OR (UPPER(D.TIPO) = ?))");
    c.valores << QStringLiteral("FM") << QStringLiteral("FO");
  }
  condicaoTipo(f.tipo, QStringLiteral("D.EXTRA"), c.sql, c.valores);
  // Every non-aggregated column appears in GROUP BY, PKEMP included, so two commitments with the
  // same number stay on separate lines. PKEMP comes before DTPAG in ORDER BY, which keeps a
  // commitment's dates adjacent; the VADEM_TOTAL computation in relatorioAnexoPagamentos depends
  // on that.
  c.sql += QStringLiteral(
      " GROUP BY P.NEMPG, E.DATAE, P.PKEMP, P.DTPAG, F.NOME, E.PRODU, D.PROGRAMA, M.NOME, "
      "D.FONGRUPO, G.FONGRUPODESC, D.FONCODIGO, C.FONCODIGODESC, "
      "D.VINGRUPO, D.VINCODIGO, V.VINCODIGONOME "
      "ORDER BY P.NEMPG, E.DATAE, P.PKEMP, P.DTPAG");
  return c;
}

QString linhaFiltroAnexoPagamentos(const FiltroAnexoPagamentos &f) {
  // The trailing space stays, so the following " - " part reads after two spaces. The entity is
  // padded to two digits: 3 gives "03".
  QString linha = QStringLiteral("Função = 12 ");
  if (f.empresa != 0)
    linha += QStringLiteral(" - Empresa = ") + QString::number(f.empresa).rightJustified(2, QLatin1Char('0'));
  if (f.somenteFundeb)
    linha += QStringLiteral(" - Tipo = \"FM\",\"FO\"");
  return linha;
}

ReportDefinition definicaoAnexoPagamentos(const FiltroAnexoPagamentos &f, const ClientePagamentos &cliente) {
  ReportDefinition d;
  d.name = QStringLiteral("Relação de Pagamentos Realizados da Educação");
  d.page.size = QPageSize::A4;
  d.page.orientation = QPageLayout::Landscape;
  d.page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
  const double largura = d.page.contentWidth();

  d.pageHeader = cabecalho(largura, cliente, {QStringLiteral("RELAÇÃO DE PAGAMENTOS REALIZADOS")},
                           linhaFiltroAnexoPagamentos(f), linhaTipoPagamentos(f.tipo),
                           linhaPeriodoPagamentos(f.inicio, f.fim));

  const auto direita = Qt::AlignRight | Qt::AlignVCenter;
  const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
  QVector<ListColumn> colunas = {
      coluna(QStringLiteral("Nº do\nEmpenho"), QStringLiteral("NEMPG"), 16, {}, direita),
      coluna(QStringLiteral("Data do\nEmpenho"), QStringLiteral("DATAE"), 18, kFormatoData, centro),
      coluna(QStringLiteral("Favorecido"), QStringLiteral("NOME"), 50),
      coluna(QStringLiteral("Objeto"), QStringLiteral("PRODU"), 0),
      coluna(QStringLiteral("Programa de\nTrabalho"), QStringLiteral("PROGRAMA"), 22, {}, centro),
      coluna(QStringLiteral("Fonte"), QStringLiteral("FONCODIGO"), 12, {}, centro),
      coluna(QStringLiteral("Valor\nEmpenhado"), QStringLiteral("VADEM"), 28, kMascara, direita, QStringLiteral("VADEM")),
      coluna(QStringLiteral("Data do\nPagamento"), QStringLiteral("DTPAG"), 20, kFormatoData, centro),
      coluna(QStringLiteral("Valor Pago"), QStringLiteral("VAPAG"), 28, kMascara, direita, QStringLiteral("VAPAG"))};
  // colunas[3] is Objeto (PRODU), the column declared with width 0. The others sum to 16 + 18 + 50
  // + 22 + 12 + 28 + 20 + 28 = 194, so Objeto gets largura - 194. Reordering the list must keep
  // this index on PRODU.
  double ocupada = 0;
  for (const ListColumn &c : colunas)
    ocupada += c.width;
  colunas[3].width = largura - ocupada;

  ReportSection s;
  s.name = QStringLiteral("Pagamentos da Educação");
  const ColumnTable tabela =
      ColumnTable(colunas).rowHeight(4.5).font(fonteLista()).totalLabel(QStringLiteral("Total Geral"));
  // applyTo runs first for the header, footer and totals; the detail it builds is replaced just
  // below.
  tabela.applyTo(s);
  // The line grows with the object (and a long name), wrapped at words; the
  // cells' frames grow with it.
  s.detail = ReportBand(4.5);
  double x = 0;
  for (const ListColumn &c : colunas) {
    // Each field sits 0.6 in from the sides and 0.4 from the top of its 4.5-high cell, so its text
    // stays inside the frame drawn around it.
    ReportElement e = field(x + 0.6, 0.4, c.width - 1.2, 3.7, c.field, c.mask);
    e.fontSpec = fonteLista();
    e.alignment = c.alignment;
    if (c.field == QStringLiteral("PRODU") || c.field == QStringLiteral("NOME"))
      e.grows();
    // Each cell gets a field and a frame, and x advances by the cell's width, so the frames tile
    // the row without gaps.
    s.detail << e << box(x, 0, c.width, 4.5).stretches();
    x += c.width;
  }
  // The committed amount counts each commitment once (see VADEM_TOTAL).
  for (ReportTotal &t : s.totals)
    if (t.name == QStringLiteral("VADEM"))
      t.field = QStringLiteral("VADEM_TOTAL");
  d.sections << s;
  assinaturas(d, cliente);
  return d;
}

// ------------------------------------------------------------------ reading them

namespace {

const QString kFalhaLeitura = QStringLiteral("Não foi possível ler os pagamentos do período.\n");

} // namespace

ConsultaPagamentos consultaRecurDaConta(const QString &conta) {
  const QString c = conta.trimmed();
  // The account is trimmed once, and that same text is both bound and used to size the cast.
  return {QStringLiteral("select conta, recur from descon where conta = %1").arg(parametroTexto(c)), {c}};
}

std::optional<QString> recurDaConta(QSqlDatabase db, const QString &conta, QString *erro) {
  const ConsultaPagamentos c = consultaRecurDaConta(conta);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // Values are bound in the order consultaRecurDaConta lists them; a failure in either prepare or
  // exec gives nullopt.
  bool ok = q.prepare(c.sql);
  if (ok) {
    for (const QVariant &v : c.valores)
      q.addBindValue(v);
    ok = q.exec();
  }
  if (!ok) {
    if (erro)
      *erro = mensagemDoBanco(q.lastError());
    return std::nullopt;
  }
  // Index 1 is recur, the second selected column; with no matching account the result is an empty
  // string, not nullopt.
  return q.next() ? q.value(1).toString() : QString();
}

std::optional<RelatorioAnexo> relatorioAnexoIX(QSqlDatabase db, const FiltroAnexoIX &f, QString *erro) {
  QString motivo;
  const auto cliente = clientePagamentos(db, &motivo);
  const ConsultaPagamentos c = consultaAnexoIX(f);
  // A whole year runs to thousands of pages: the rows are fetched while the
  // first ones are laid out.
  const auto linhas = cliente ? linhasDaConsultaAoLado(db, c.sql, c.valores, &motivo, kFalhaLeitura) : nullptr;
  if (!linhas) {
    if (erro)
      *erro = kFalhaLeitura + motivo;
    return std::nullopt;
  }
  RelatorioAnexo r{definicaoAnexoIX(f, *cliente), nullptr};
  // The definition has exactly one section, the payments list, which takes the fetched rows.
  r.definicao.sections[0].rows = linhas;
  return r;
}

std::optional<RelatorioAnexo> relatorioAnexoPagamentos(QSqlDatabase db, const FiltroAnexoPagamentos &f,
                                                       QString *erro) {
  QString motivo;
  const auto cliente = clientePagamentos(db, &motivo);
  const ConsultaPagamentos c = consultaAnexoPagamentos(f);
  // A year runs to thousands of pages, as annex IX: fetched while laid out.
  const auto lidas = cliente ? linhasDaConsultaAoLado(db, c.sql, c.valores, &motivo, kFalhaLeitura) : nullptr;
  if (!lidas) {
    if (erro)
      *erro = kFalhaLeitura + motivo;
    return std::nullopt;
  }
  RelatorioAnexo r{definicaoAnexoPagamentos(f, *cliente), nullptr};
  // VADEM_TOTAL: the commitment's amount on its first line and 0 on the
  // others (the query orders a commitment's lines together, PKEMP before the
  // payment date), so that the total counts each commitment once.
  const ReportColumns colunas(lidas->columns().value_or(QStringList()));
  const int iPkemp = colunas.indexOf(QStringLiteral("PKEMP"));
  const int iVadem = colunas.indexOf(QStringLiteral("VADEM"));
  r.definicao.sections[0].rows =
      comColunas(lidas, {QStringLiteral("VADEM_TOTAL")}, [iPkemp, iVadem]() -> CalculoDeLinha {
        return [iPkemp, iVadem, primeira = true, anterior = QVariant()](const ReportRow &l) mutable {
          const QVariant pkemp = l.value(iPkemp);
          // Rows with PKEMP 7, 7, 9 and VADEM 100, 100, 50 give VADEM_TOTAL 100, 0, 50, so the
          // total is 150 instead of 250. If a commitment's rows were not adjacent, its amount
          // would be counted again.
          const QVariant valor = primeira || pkemp != anterior ? l.value(iVadem) : QVariant(0.0);
          primeira = false;
          anterior = pkemp;
          return QVariantList{valor};
        };
      });
  return r;
}

} // namespace tcerj
