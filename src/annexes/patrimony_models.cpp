/*
 * Builds the patrimony statements of models 11, 12, 17 and 18. Each one fills a RelatorioModelo in
 * the same way: contextoPatrimonio gives the year, the municipality and the frame, and a
 * named-parameter query supplies the rows, sometimes wrapped in LinhasDerivadas to add or filter
 * columns. The rows then feed one ColumnTable-based section with its groups. Last, a copy of the
 * context's frame gets its title, footer and signers and is applied to the definition. A failure
 * leaves the definition empty and the message in erro. Model 17's free text is kept in a CP1252
 * file with CRLF line ends, read and written by the two functions next to it.
 */
#include "annexes/patrimony_models.h"

#include <QDir>
#include <QFile>

#include "formatting/general_functions.h"
#include "reports/column_table.h"
#include "platform/cp1252.h"
#include "platform/file_write.h"
#include "reports/report_formats.h"
#include "responsible/signer_keys.h"

namespace tcerj {

using namespace rpt;

namespace {

// Font family shared by every label and field in this file.
const QString kArial = QStringLiteral("Arial");
const QString kMoeda = kFormatoMoeda;

// Fixed text in Arial, 9 points unless a size is given.
ReportElement rotulo(double x, double y, double w, double h, const QString &t, double tamanho = 9) {
  return text(x, y, w, h, t).font(kArial, tamanho);
}

// Sets only the name and the orientation. Every other page setting stays at ReportDefinition's
// defaults.
ReportDefinition paginaA4(const QString &nome, bool paisagem) {
  ReportDefinition d;
  d.name = nome;
  d.page.orientation = paisagem ? QPageLayout::Landscape : QPageLayout::Portrait;
  return d;
}

// The detail line of a list: the columns framed, the long texts wrapping.
ReportBand linhaDetalhe(const ColumnTable &t, const QStringList &crescem) {
  // Elements are matched by their field name. Fields that are not in the list keep a fixed height.
  ReportBand b = t.detail();
  for (ReportElement &e : b.elements)
    if (crescem.contains(e.field))
      e.grows();
  return b;
}

// A totals line of the list with its own label ("A TRANSPORTAR/TOTAL",
// "TOTAL GERAL") at a scope.
ReportBand linhaTotal(ColumnTable t, const QString &texto, ReportScope escopo) {
  // t is taken by value, so the label is set on this function's own copy.
  t.totalLabel(texto);
  return t.totals(escopo);
}

// For example, BALCO_PAT "123456" with group 7 gives "123456 007". A NULL group gives "123456",
// because trimmed drops the lone space. A non-numeric group becomes "000" through toInt.
QString codigoClassificacao(const ReportRow &r) {
  const QVariant grupo = r.value(QStringLiteral("CODIGO_GRU_PAT"));
  const QString g = grupo.isNull() ? QString() : QStringLiteral("%1").arg(grupo.toInt(), 3, 10, QLatin1Char('0'));
  return (r.value(QStringLiteral("BALCO_PAT")).toString() + QLatin1Char(' ') + g).trimmed();
}

// The goods' columns of models 11 and 17. The amounts are as wide as the
// largest a NUMERIC(15,2) holds with its currency and sign, bold in the totals
// ("-R$ 9.999.999.999.999,99"); the texts take the rest.
QVector<ListColumn> colunasDosBens(bool observacoes) {
  // Both layouts add up to 284: 26+22+88+16+16+40+40+36 with observations, 26+22+124+16+16+40+40
  // without. The Global column reads the same VALOR field as Unitário, and only Global carries a
  // total, VALOR_GLOBAL.
  QVector<ListColumn> c = {
      col(QStringLiteral("Código de\nClassificação"), QStringLiteral("CLASSIFICACAO"), 26, {}, Qt::AlignCenter),
      col(QStringLiteral("Número de\nInventário"), QStringLiteral("CHAPA_PAT"), 22, {}, Qt::AlignCenter),
      col(QStringLiteral("Características de Identificação"), QStringLiteral("DISCR_PAT"), observacoes ? 88 : 124),
      col(QStringLiteral("Unidade\nMedida"), QStringLiteral("UNIDADE_MEDIDA"), 16, {}, Qt::AlignCenter),
      col(QStringLiteral("Quant."), QStringLiteral("QUAN_PAT"), 16, QStringLiteral("#,0"),
          Qt::AlignRight | Qt::AlignVCenter),
      col(QStringLiteral("Unitário"), QStringLiteral("VALOR"), 40, kMoeda, Qt::AlignRight | Qt::AlignVCenter),
      col(QStringLiteral("Global"), QStringLiteral("VALOR"), 40, kMoeda, Qt::AlignRight | Qt::AlignVCenter,
          QStringLiteral("VALOR_GLOBAL")),
  };
  if (observacoes)
    c << col(QStringLiteral("Observações"), QStringLiteral("OBS_PAT"), 36);
  return c;
}

std::shared_ptr<ReportRowSource> comClassificacao(std::shared_ptr<ReportRowSource> linhas) {
  // Every row gets the computed classification and the fixed unit "UN".
  return std::make_shared<LinhasDerivadas>(
      std::move(linhas),
      QList<LinhasDerivadas::Coluna>{
          {QStringLiteral("CLASSIFICACAO"), [](const ReportRow &r) { return QVariant(codigoClassificacao(r)); }},
          {QStringLiteral("UNIDADE_MEDIDA"), [](const ReportRow &) { return QVariant(QStringLiteral("UN")); }}});
}

QVector<Signatario> signatariosPatrimonio(QSqlDatabase db, int empresa) {
  // The two signers are returned in print order: prepared by, then checked by.
  return {signatarioDoIni(db, empresa, signatarios::elaboradorPatrimonio(), QStringLiteral("Elaborado por")),
          signatarioDoIni(db, empresa, signatarios::conferidorPatrimonio(), QStringLiteral("Conferido por"))};
}

QString rodapeModelo(int n) { return QStringLiteral("Deliberação TCE-RJ Nº 200/96 - Modelo %1").arg(n); }

} // namespace

// ------------------------------------------------------------------ model 11

QString textoOpcaoModelo11(int ano) {
  return QStringLiteral("Imprimir Arrolamento das Existências em 31/12/%1").arg(ano);
}

RelatorioModelo modelo11(QSqlDatabase db, const OpcoesModelo11 &o) {
  RelatorioModelo r;
  auto ctx = contextoPatrimonio(db, &r.erro);
  if (!ctx)
    return r;
  // With context year Y, the inventory is taken at 31/12 of Y−1 when the previous year is chosen,
  // otherwise at 31/12 of Y.
  const int anoDoArrolamento = o.anoAnterior ? ctx->ano - 1 : ctx->ano;
  const QDate data(anoDoArrolamento, 12, 31);
  auto linhas = LinhasConsulta::executa(db, kSqlModelo11, {{QStringLiteral("DATA"), data}}, &r.erro);
  if (!linhas)
    return r;

  ReportDefinition &d = r.definicao;
  d = paginaA4(QStringLiteral("Modelo 11 - Bens Patrimoniais"), true);
  const double largura = d.page.contentWidth();
  const ColumnTable t(colunasDosBens(true));

  ReportSection s;
  s.name = QStringLiteral("BENS");
  s.rows = comClassificacao(linhas);
  // The outer group breaks on the entity alone, and a new page for each entity is optional.
  ReportGroup orgao;
  orgao.field = QStringLiteral("DESCR_UNIDADE");
  orgao.newPage = o.novaPaginaPorOrgao;
  ReportGroup unidade;
  // The \x1f separator keeps pairs such as ("AB","C") and ("A","BC") from forming the same key.
  unidade.key = [](const ReportRow &l) {
    return l.value(QStringLiteral("DESCR_UNIDADE")).toString() + QLatin1Char('\x1f')
           + l.value(QStringLiteral("DESCR_SUBUNIDADE")).toString();
  };
  unidade.repeatHeader = true;
  unidade.header = ReportBand(12);
  unidade.header << rotulo(0, 1, 40, 5, QStringLiteral("Órgão / Entidade")).bold()
                 << field(40, 1, largura - 40, 5, QStringLiteral("DESCR_UNIDADE")).font(kArial, 9)
                 << rotulo(0, 6, 40, 5, QStringLiteral("Unidade de Controle")).bold()
                 << field(40, 6, largura - 40, 5, QStringLiteral("DESCR_SUBUNIDADE")).font(kArial, 9);
  // The band spans the two columns starting at index 5, Unitário and Global, under the heading
  // "Valor R$".
  empilha(unidade.header, titulosComFaixas(t, {{5, 2, QStringLiteral("Valor R$")}}));
  unidade.footer = linhaTotal(t, QStringLiteral("A TRANSPORTAR/TOTAL"), ReportScope::Group);
  s.groups = {orgao, unidade};
  s.detail = linhaDetalhe(t, {QStringLiteral("DISCR_PAT"), QStringLiteral("OBS_PAT")});
  // The total definitions come from the table, so the group and section total lines share the
  // VALOR_GLOBAL sum.
  s.totals = t.totalDefinitions();
  s.footer = linhaTotal(t, QStringLiteral("TOTAL GERAL"), ReportScope::Section);
  d.sections << s;

  // A copy, so the context's frame keeps its own title and footer.
  MolduraAnexo m = ctx->moldura;
  m.titulo = QStringLiteral("BENS PATRIMONIAS - ARROLAMENTO DAS EXISTÊNCIAS EM 31/12/%1").arg(anoDoArrolamento);
  m.rodape = rodapeModelo(11);
  m.aplica(d);
  // Every page of the inventory is signed: the boxes sit in the page footer.
  const ReportBand assinaturas = blocoAssinaturas(signatariosPatrimonio(db, o.empresa), EstiloAssinatura::Quadros,
                                                  largura, o.dataAssinatura);
  // Starts empty at height 0 and grows as each band is stacked with a gap of 2.
  ReportBand rodape(0);
  empilha(rodape, assinaturas, 2);
  empilha(rodape, d.pageFooter, 2);
  d.pageFooter = rodape;
  return r;
}

// ------------------------------------------------------------------ model 12

QString sqlModelo12(bool analitico) {
  // The control unit's condition of the analytic statement; the synthetic one
  // sums every unit of an account.
  const QString setor = analitico ? QStringLiteral("        AND (PT_MOVBEM.CODIGO_SET_MOV               = M.CODIGO_SET_MOV)\n")
                                  : QString();
  QString sql;
  // Only the analytic statement selects the entity, the unit code and the unit name used by its
  // groups.
  if (analitico)
    sql += QStringLiteral("SELECT\nCAST(EP.NOME AS VARCHAR(100)) AS DESCR_UNIDADE, M.CODIGO_SET_MOV, "
                          "CAST(SP.NOSET_SET AS VARCHAR(100)) AS DESCR_SUBUNIDADE,\n");
  else
    sql += QStringLiteral("SELECT\n");
  sql += QStringLiteral(
      "COALESCE(M.BALCO_MOV,'000000') AS BALCO,\n"
      "COALESCE(C.TITCO, 'SEM DENOMINAÇÃO') AS TITCO,\n"
      "COALESCE((SUBSTRING(M.BALCO_MOV FROM 1 FOR 4)||'00'),'00000') AS BALCOTITULO,\n"
      "COALESCE((SELECT T.TITCO FROM CONPLA T WHERE substring(T.BALCO from 5 for 2)='00' AND SUBSTRING(T.BALCO FROM 1 "
      "FOR 4) =  SUBSTRING(M.BALCO_MOV FROM 1 FOR 4)),'SEM DENOMINAÇÃO') AS TITULO,\n"
      "    COALESCE((SELECT SUM(PT_MOVBEM.VALOR_MOV) FROM PT_MOVBEM\n"
      "        WHERE\n"
      "            (COALESCE(PT_MOVBEM.BALCO_MOV,'000000') =  COALESCE(M.BALCO_MOV,'000000'))\n");
  sql += setor;
  // SALDO_ANTERIOR sums every movement before DATA_ANT, of any type.
  sql += QStringLiteral(
      "        AND (PT_MOVBEM.DATA_MOV <:DATA_ANT)),0) AS SALDO_ANTERIOR,\n"
      "    COALESCE((SELECT SUM(PT_MOVBEM.VALOR_MOV) FROM PT_MOVBEM\n"
      "        WHERE\n"
      "            (COALESCE(PT_MOVBEM.BALCO_MOV,'000000') = COALESCE(M.BALCO_MOV,'000000'))\n");
  sql += setor;
  // ENTRADAS0 sums type 'A' movements between DATA_INI and DATA_FIM. SAIDAS, below, does the same
  // for type 'B'.
  sql += QStringLiteral(
      "        AND (PT_MOVBEM.TIPO_MOV                     = 'A')\n"
      "        AND (PT_MOVBEM.DATA_MOV >= :DATA_INI) AND  (PT_MOVBEM.DATA_MOV<=:DATA_FIM)),0) AS ENTRADAS0,\n"
      "    COALESCE((SELECT SUM(PT_MOVBEM.VALOR_MOV) FROM PT_MOVBEM\n"
      "        WHERE\n"
      "            (COALESCE(PT_MOVBEM.BALCO_MOV,'000000') = COALESCE(M.BALCO_MOV,'000000'))\n");
  sql += setor;
  sql += QStringLiteral(
      "        AND (PT_MOVBEM.TIPO_MOV                     = 'B')\n"
      "        AND (PT_MOVBEM.DATA_MOV >= :DATA_INI) AND  (PT_MOVBEM.DATA_MOV<=:DATA_FIM)),0) AS SAIDAS,\n"
      "    COALESCE((SELECT SUM(PT_MOVBEM.VALOR_MOV) FROM PT_MOVBEM\n"
      "        WHERE\n"
      "            (COALESCE(PT_MOVBEM.BALCO_MOV,'000000') = COALESCE(M.BALCO_MOV,'000000'))\n");
  sql += setor;
  // SALDO_ATUAL sums every movement up to DATA_FIM. The outer query also keeps only movements up
  // to that day.
  sql += QStringLiteral(
      "        AND (PT_MOVBEM.DATA_MOV <=:DATA_FIM)),0) AS SALDO_ATUAL,\n"
      "        SUM(M.VALOR_MOV)\n"
      "FROM PT_MOVBEM M\n"
      "    INNER JOIN PT_CADPAT P   ON  P.CODIGO_PAT = M.CODIGO_PAT_MOV\n"
      "    LEFT  JOIN PT_CADPATS SP ON SP.CODIGO_SET = M.CODIGO_SET_MOV\n"
      "    LEFT  JOIN TABEMPRESA EP ON EP.EMPRESA    = SP.EMPRESA_SET\n"
      "    LEFT  JOIN CONPLA      C ON  C.BALCO      = M.BALCO_MOV\n"
      "WHERE\n"
      "          (M.DATA_MOV<=:DATA_FIM)\n");
  // The analytic statement groups by entity and unit as well. The synthetic one also drops zero
  // movements and keeps only types 'A' and 'B'.
  if (analitico)
    sql += QStringLiteral("GROUP BY EP.NOME, M.CODIGO_SET_MOV, SP.NOSET_SET, M.BALCO_MOV, C.TITCO\n"
                          "ORDER BY EP.NOME, M.CODIGO_SET_MOV");
  else
    sql += QStringLiteral("      AND (M.VALOR_MOV <> 0)\n"
                          "      AND (M.TIPO_MOV='A' OR M.TIPO_MOV = 'B')\n"
                          "GROUP BY M.BALCO_MOV, C.TITCO\n"
                          "ORDER BY M.BALCO_MOV, C.TITCO");
  return sql;
}

RelatorioModelo modelo12(QSqlDatabase db, const OpcoesModelo12 &o) {
  RelatorioModelo r;
  auto ctx = contextoPatrimonio(db, &r.erro);
  if (!ctx)
    return r;
  const QDate inicio(ctx->ano, 1, 1);
  // If the month is outside 1–12, fim is invalid and the statement stops with an error.
  const QDate fim(ctx->ano, o.mes, ULTIMO_DIA(o.mes, ctx->ano));
  if (!fim.isValid()) {
    r.erro = QStringLiteral("Mês de referência inválido: %1.").arg(o.mes);
    return r;
  }
  // DATA_ANT and DATA_INI are both the first day of the year. The previous balance therefore
  // covers all earlier years, and entries and exits run from January to the end of the chosen
  // month.
  auto consulta = LinhasConsulta::executa(
      db, sqlModelo12(o.analitico),
      {{QStringLiteral("DATA_ANT"), inicio}, {QStringLiteral("DATA_INI"), inicio}, {QStringLiteral("DATA_FIM"), fim}},
      &r.erro);
  if (!consulta)
    return r;
  // Only the accounts with some movement or balance.
  auto comMovimento = [](const ReportRow &l) {
    for (const char *c : {"SALDO_ANTERIOR", "ENTRADAS0", "SAIDAS", "SALDO_ATUAL"}) {
      const auto v = Decimal::fromVariant(l.value(QString::fromLatin1(c)));
      if (v && !v->isZero())
        return true;
    }
    return false;
  };

  ReportDefinition &d = r.definicao;
  d = paginaA4(QStringLiteral("Modelo 12 - Bens Patrimoniais"), true);
  const double largura = d.page.contentWidth();
  const auto direita = Qt::AlignRight | Qt::AlignVCenter;
  // 30 + 94 + 4 × 40 = 284, the same total width as the goods lists.
  const ColumnTable t({
      col(QStringLiteral("Classificação\nPlano Contas"), QStringLiteral("BALCO"), 30, {}, Qt::AlignCenter),
      col(QStringLiteral("Interpretação"), QStringLiteral("TITCO"), 94), // the amounts as wide as the largest
      col(QStringLiteral("Saldo Anterior em\n31/12/%1").arg(ctx->ano - 1), QStringLiteral("SALDO_ANTERIOR"), 40, kMoeda,
          direita, QStringLiteral("SALDO_ANTERIOR")),
      col(QStringLiteral("Entradas"), QStringLiteral("ENTRADAS0"), 40, kMoeda, direita, QStringLiteral("ENTRADAS")),
      col(QStringLiteral("Saídas"), QStringLiteral("SAIDAS"), 40, kMoeda, direita, QStringLiteral("SAIDAS")),
      col(QStringLiteral("Saldo em\n%1").arg(dataBarra(fim)), QStringLiteral("SALDO_ATUAL"), 40, kMoeda, direita,
          QStringLiteral("SALDO_ATUAL")),
  });

  // The band spans Entradas and Saídas, the two columns starting at index 3.
  const ReportBand titulos = titulosComFaixas(t, {{3, 2, QStringLiteral("Movimento do Período")}});
  ReportSection s;
  s.name = QStringLiteral("CONTAS");
  // No columns are added here. The wrapper only applies the movement filter.
  s.rows = std::make_shared<LinhasDerivadas>(consulta, QList<LinhasDerivadas::Coluna>{}, comMovimento);
  s.detail = linhaDetalhe(t, {QStringLiteral("TITCO")});
  s.totals = t.totalDefinitions();
  s.footer = linhaTotal(t, QStringLiteral("TOTAL GERAL"), ReportScope::Section);
  if (o.analitico) {
    ReportGroup orgao;
    orgao.field = QStringLiteral("DESCR_UNIDADE");
    ReportGroup unidade;
    // The key uses the unit's code rather than its name, so two units with the same name stay in
    // separate groups.
    unidade.key = [](const ReportRow &l) {
      return l.value(QStringLiteral("DESCR_UNIDADE")).toString() + QLatin1Char('\x1f')
             + l.value(QStringLiteral("CODIGO_SET_MOV")).toString();
    };
    unidade.newPage = o.novaPaginaPorOrgao;
    unidade.repeatHeader = true;
    unidade.header = ReportBand(12);
    unidade.header << rotulo(0, 1, 40, 5, QStringLiteral("Órgão / Entidade")).bold()
                   << field(40, 1, largura - 40, 5, QStringLiteral("DESCR_UNIDADE")).font(kArial, 9)
                   << rotulo(0, 6, 40, 5, QStringLiteral("Unidade de Controle")).bold()
                   << field(40, 6, largura - 40, 5, QStringLiteral("DESCR_SUBUNIDADE")).font(kArial, 9);
    empilha(unidade.header, titulos);
    unidade.footer = linhaTotal(t, QStringLiteral("A TRANSPORTAR/TOTAL"), ReportScope::Group);
    s.groups = {orgao, unidade};
  } else {
    // Without groups, the titles go in the column header instead of a group header.
    s.columnHeader = titulos;
  }
  d.sections << s;

  MolduraAnexo m = ctx->moldura;
  // "(RESUMO) " appears only in the synthetic statement's title.
  m.titulo = QStringLiteral("DEMONSTRATIVO DA MOVIMENTAÇÃO %1DE %2 A %3")
                 .arg(o.analitico ? QString() : QStringLiteral("(RESUMO) "), dataBarra(inicio), dataBarra(fim));
  m.rodape = rodapeModelo(12);
  m.assinaturas = signatariosPatrimonio(db, o.empresa);
  m.estilo = EstiloAssinatura::Quadros;
  m.data = o.dataAssinatura;
  m.aplica(d);
  return r;
}

// ------------------------------------------------------------------ model 17

QStringList leTextoModelo17(const QString &pastaDados, QString *erro) {
  // A missing file is not an error: it gives an empty list and leaves erro untouched.
  QFile f(QDir(pastaDados).filePath(kArquivoModelo17));
  if (!f.exists())
    return {};
  if (!f.open(QIODevice::ReadOnly)) {
    if (erro)
      *erro = QStringLiteral("Não foi possível ler o arquivo %1: %2")
                  .arg(QDir::toNativeSeparators(f.fileName()), fileErrorReason(f.errorString()));
    return {};
  }
  QString texto = deCp1252(f.readAll());
  // Only one trailing line end is dropped. For example, "a\r\nb\r\n" gives ["a","b"], and
  // "a\r\n\r\n" gives ["a",""].
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (texto.endsWith(QLatin1Char('\n')))
    texto.chop(1);
  return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
}

bool gravaTextoModelo17(const QString &pastaDados, const QStringList &linhas, QString *erro) {
  QByteArray conteudo;
  // Every line ends in CRLF, so a list read back by leTextoModelo17 comes out the same. The
  // exception is a single empty line: "\r\n" reads back as an empty list.
  for (const QString &l : linhas)
    conteudo += paraCp1252(l) + "\r\n";
  return writeFileWhole(QDir(pastaDados).filePath(kArquivoModelo17), conteudo, erro);
}

RelatorioModelo modelo17(QSqlDatabase db, const OpcoesModelo17 &o) {
  RelatorioModelo r;
  auto ctx = contextoPatrimonio(db, &r.erro);
  if (!ctx)
    return r;
  // A month outside 1–12 makes both dates invalid. The check on fim catches it.
  const QDate inicio(ctx->ano, o.mes, 1);
  const QDate fim(ctx->ano, o.mes, ULTIMO_DIA(o.mes, ctx->ano));
  if (!fim.isValid()) {
    r.erro = QStringLiteral("Mês de referência inválido: %1.").arg(o.mes);
    return r;
  }
  auto linhas = LinhasConsulta::executa(
      db, kSqlModelo17, {{QStringLiteral("DATA_INI"), inicio}, {QStringLiteral("DATA_FIM"), fim}}, &r.erro);
  if (!linhas)
    return r;

  ReportDefinition &d = r.definicao;
  d = paginaA4(QStringLiteral("Modelo 17 - Termo de Baixa Definitiva"), true);
  const double largura = d.page.contentWidth();
  const ColumnTable t(colunasDosBens(false));
  const QString mes = QStringLiteral("Mês de %1 de %2")
                          .arg(NOME_MES(QString::number(o.mes)).value_or(QString()))
                          .arg(ctx->ano);
  // The lines are joined with no separator and then trimmed, so their breaks are not kept in the
  // printed text.
  const QString tendoEmVista = QStringLiteral("Tendo em vista: ") + o.tendoEmVista.join(QString()).trimmed();

  ReportSection s;
  s.name = QStringLiteral("BENS");
  s.rows = comClassificacao(linhas);
  // Each entity's control unit on a page of its own, under the term's text.
  ReportGroup unidade;
  // The key joins UNIDADE with the unit name, while the header prints DESCR_UNIDADE.
  unidade.key = [](const ReportRow &l) {
    return l.value(QStringLiteral("UNIDADE")).toString() + QLatin1Char('\x1f')
           + l.value(QStringLiteral("DESCR_SUBUNIDADE")).toString();
  };
  unidade.newPage = true;
  unidade.repeatHeader = true;
  // 36 units hold the month, the fixed sentence, the "tendo em vista" text (which may grow), and
  // the entity, unit and municipality lines.
  unidade.header = ReportBand(36);
  unidade.header << rotulo(0, 1, largura, 5, mes).bold()
                 << rotulo(0, 7, largura, 5,
                           QStringLiteral("Os bens abaixo relacionados foram definitivamente baixados do patrimônio."))
                 << rotulo(0, 13, largura, 5, tendoEmVista).grows()
                 << rotulo(0, 20, 40, 5, QStringLiteral("Órgão / Entidade")).bold()
                 << field(40, 20, largura - 40, 5, QStringLiteral("DESCR_UNIDADE")).font(kArial, 9)
                 << rotulo(0, 25, 40, 5, QStringLiteral("Unidade de Controle")).bold()
                 << field(40, 25, largura - 40, 5, QStringLiteral("DESCR_SUBUNIDADE")).font(kArial, 9)
                 << rotulo(0, 30, 40, 5, QStringLiteral("Município")).bold()
                 << rotulo(40, 30, largura - 40, 5, ctx->cidade);
  empilha(unidade.header, titulosComFaixas(t, {{5, 2, QStringLiteral("Valor R$")}}), 1);
  // Only a total per unit is printed. The section has no footer, so there is no grand total line.
  unidade.footer = linhaTotal(t, QStringLiteral("TOTAL"), ReportScope::Group);
  s.groups = {unidade};
  s.detail = linhaDetalhe(t, {QStringLiteral("DISCR_PAT")});
  s.totals = t.totalDefinitions();
  d.sections << s;

  MolduraAnexo m = ctx->moldura;
  m.titulo = QStringLiteral("TERMO DE BAIXA DEFINITIVA");
  m.rodape = rodapeModelo(17);
  // Three unnamed boxes to be filled in by hand.
  m.assinaturas = {{QStringLiteral("Elaborado por"), {}, {}, {}},
                   {QStringLiteral("Conferido por"), {}, {}, {}},
                   {QStringLiteral("Visto"), {}, {}, {}}};
  m.estilo = EstiloAssinatura::Quadros;
  m.data = QDate(); // signed and dated by hand
  m.aplica(d);
  return r;
}

// ------------------------------------------------------------------ model 18

QString sqlModelo18(bool somenteBaixados) {
  // Only write-offs ('B') when somenteBaixados is set, otherwise types 'A', 'B' and 'R'. The rows
  // are ordered by entity, unit, good and date.
  return QStringLiteral(
             "SELECT  E.NOME, S.NOSET_SET, P.CODIGO_PAT, P.DISCR_PAT, P.CODIGO_GRU_PAT, P.CHAPA_PAT, P.BALCO_PAT,  "
             "M.CODIGO_MOV, M.DATA_MOV, T.DESCRICAO_TMV, M.DOCUMENTO_MOV, M.HISTORICO_MOV, M.VALOR_MOV     "
             "FROM PT_MOVBEM M         INNER JOIN PT_CADPAT  P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV         "
             "LEFT  JOIN PT_TIPOMOV T ON T.CODIGO_TMV = M.TIPO_MOV         "
             "LEFT  JOIN PT_CADPATS S ON S.CODIGO_SET = M.CODIGO_SET_MOV         "
             "LEFT  JOIN TABEMPRESA E ON E.EMPRESA    = S.EMPRESA_SET WHERE     ")
         + (somenteBaixados ? QStringLiteral("(M.TIPO_MOV = 'B')")
                            : QStringLiteral("(M.TIPO_MOV ='A' OR M.TIPO_MOV = 'B' OR M.TIPO_MOV = 'R')"))
         + QStringLiteral(" AND (M.DATA_MOV >=:DATA_INI AND M.DATA_MOV <=:DATA_FIM) "
                          "ORDER BY E.NOME, S.NOSET_SET, P.CODIGO_PAT, M.DATA_MOV");
}

RelatorioModelo modelo18(QSqlDatabase db, const OpcoesModelo18 &o) {
  RelatorioModelo r;
  auto ctx = contextoPatrimonio(db, &r.erro);
  if (!ctx)
    return r;
  // The card covers the whole context year, from 1 January to 31 December.
  auto linhas = LinhasConsulta::executa(
      db, sqlModelo18(o.somenteBaixados),
      {{QStringLiteral("DATA_INI"), QDate(ctx->ano, 1, 1)}, {QStringLiteral("DATA_FIM"), QDate(ctx->ano, 12, 31)}},
      &r.erro);
  if (!linhas)
    return r;

  ReportDefinition &d = r.definicao;
  d = paginaA4(QStringLiteral("Modelo 18 - Ficha Individual de Bens Patrimoniais"), false);
  const double largura = d.page.contentWidth();
  // The fixed columns add up to 30+20+40+27 = 117, so Historico takes the rest of the portrait
  // width.
  const ColumnTable t({
      col(QStringLiteral("Operação"), QStringLiteral("DESCRICAO_TMV"), 30),
      col(QStringLiteral("Data"), QStringLiteral("DATA_MOV"), 20, kFormatoData, Qt::AlignCenter),
      col(QStringLiteral("Valor"), QStringLiteral("VALOR_MOV"), 40, kMoeda, Qt::AlignRight | Qt::AlignVCenter),
      col(QStringLiteral("Documento"), QStringLiteral("DOCUMENTO_MOV"), 27),
      col(QStringLiteral("Historico"), QStringLiteral("HISTORICO_MOV"), largura - 117),
  });

  ReportSection s;
  s.name = QStringLiteral("MOVIMENTOS");
  // Only the classification is added, because the card prints no unit of measure.
  s.rows = std::make_shared<LinhasDerivadas>(
      linhas, QList<LinhasDerivadas::Coluna>{
                  {QStringLiteral("CLASSIFICACAO"), [](const ReportRow &l) { return QVariant(codigoClassificacao(l)); }}});
  ReportGroup bem;
  // Each good gets its own page.
  bem.field = QStringLiteral("CODIGO_PAT");
  bem.newPage = true;
  bem.repeatHeader = true;
  bem.header = ReportBand(33);
  // The width of the label column. Each value starts here and runs to the right margin.
  const double c = 45;
  bem.header << rotulo(0, 1, c, 5, QStringLiteral("Nº de Inventário:")).bold()
             << field(c, 1, largura - c, 5, QStringLiteral("CHAPA_PAT")).font(kArial, 9)
             << rotulo(0, 6, c, 5, QStringLiteral("Código de Classificação:")).bold()
             << field(c, 6, largura - c, 5, QStringLiteral("CLASSIFICACAO")).font(kArial, 9)
             << rotulo(0, 11, c, 5, QStringLiteral("Identificação:")).bold()
             << field(c, 11, largura - c, 5, QStringLiteral("DISCR_PAT")).font(kArial, 9).grows()
             << rotulo(0, 16, c, 5, QStringLiteral("Órgão / Entidade")).bold()
             << field(c, 16, largura - c, 5, QStringLiteral("NOME")).font(kArial, 9)
             << rotulo(0, 21, c, 5, QStringLiteral("Unidade de Controle")).bold()
             << field(c, 21, largura - c, 5, QStringLiteral("NOSET_SET")).font(kArial, 9)
             << rotulo(0, 26, c, 5, QStringLiteral("Município")).bold()
             << rotulo(c, 26, largura - c, 5, ctx->cidade);
  empilha(bem.header, t.titles(), 1);
  s.groups = {bem};
  s.detail = linhaDetalhe(t, {QStringLiteral("HISTORICO_MOV")});
  d.sections << s;

  MolduraAnexo m = ctx->moldura;
  m.titulo = QStringLiteral("FICHA INDIVIDUAL DE BENS PATRIMONIAIS - FBP");
  m.rodape = rodapeModelo(18);
  m.aplica(d);
  return r;
}

} // namespace tcerj
