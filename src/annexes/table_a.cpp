// Table A: the consolidated budget changes of a period.
#include "annexes/d200_models.h"

#include <QSqlError>
#include <QSqlQuery>

#include "annexes/d200_parts.h"
#include "reports/column_table.h"
#include "reports/report_formats.h"
#include "data/database_error.h"

namespace tcerj {

using d200::texto;

namespace {

// The credit type of the budget line B: supplementary when it had an
// appropriation (or was added as ordinary), extraordinary, otherwise special.
const QString kTipoCredito = QStringLiteral(
    "CASE WHEN (COALESCE(B.DOTAC, 0) <> 0) OR (B.CREDITO = 'OR') THEN 'S' "
    "WHEN B.CREDITO = 'EX' THEN 'Ex' ELSE 'E' END");

} // namespace

std::optional<RelatorioAnexo> relatorioQuadroA(QSqlDatabase db, const ParametrosQuadroA &p, QString *erro) {
  // Both dates must be valid; otherwise the report stops with a message asking for a month or a
  // period.
  if (!p.inicio.isValid() || !p.fim.isValid()) {
    if (erro)
      *erro = QStringLiteral("Escolha o Mês de Referência ou Informe um Período !");
    return std::nullopt;
  }
  // The period is bound twice: first for the decree publication dates, then for the launch dates.
  const QVariantList periodo{p.inicio, p.fim};
  // Rows are grouped by law, decree, date and credit type (position 4 is the CASE), so a decree
  // whose lines are of two credit types gives two rows. Each DESALD value falls into a column by
  // IE: 3 or 5 superávit, 2 split by source group 02/05 versus others, 1 annulment, 4 credit
  // operations. Rows whose five sums are all zero are dropped.
  auto decretos = linhasDaConsulta(
      db,
      QStringLiteral(
          "SELECT LEI, DECRETO, DATAPUB, TIPO, SUPERAVIT, EXCESSO_CONVENIOS, EXCESSO_OUTROS, ANULACAO, OP_CREDITO, "
          "CAST(NULL AS VARCHAR(1)) AS EXCECOES FROM ("
          "SELECT D.LEI, D.DECRETO, D.DATAPUB, %1 AS TIPO, "
          "SUM(CASE WHEN A.IE IN (3, 5) THEN A.VALOR ELSE 0 END) AS SUPERAVIT, "
          "SUM(CASE WHEN A.IE = 2 AND A.VALOR > 0 AND B.FONGRUPO IN ('02', '05') THEN A.VALOR ELSE 0 END) "
          "AS EXCESSO_CONVENIOS, "
          "SUM(CASE WHEN A.IE = 2 AND A.VALOR > 0 AND COALESCE(B.FONGRUPO, '') NOT IN ('02', '05') THEN A.VALOR "
          "ELSE 0 END) AS EXCESSO_OUTROS, "
          "SUM(CASE WHEN A.IE = 1 AND A.VALOR > 0 THEN A.VALOR ELSE 0 END) AS ANULACAO, "
          "SUM(CASE WHEN A.IE = 4 THEN A.VALOR ELSE 0 END) AS OP_CREDITO "
          "FROM CADDECRETO D "
          "INNER JOIN DESALD A ON A.DECRETO = D.DECRETO "
          "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
          "WHERE D.DATAPUB >= ? AND D.DATAPUB <= ? AND A.DTLAN >= ? AND A.DTLAN <= ? "
          "GROUP BY D.LEI, D.DECRETO, D.DATAPUB, 4) "
          "WHERE (SUPERAVIT <> 0) OR (EXCESSO_CONVENIOS <> 0) OR (EXCESSO_OUTROS <> 0) OR (ANULACAO <> 0) "
          "OR (OP_CREDITO <> 0) "
          "ORDER BY DECRETO, DATAPUB, TIPO")
          .arg(kTipoCredito),
      periodo + periodo, erro);
  if (!decretos)
    return std::nullopt;

  // The budget from the initial appropriation to the final one.
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // Positive launches with IE of at least 1 in the period, for the single credit type that the
  // last parameter selects.
  const QString alteracoes = QStringLiteral(
      "SELECT COALESCE(SUM(A.VALOR), 0) FROM DESALD A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
      "WHERE A.DTLAN >= ? AND A.DTLAN <= ? AND A.IE >= 1 AND A.VALOR > 0 AND (%1) = ?")
                                 .arg(kTipoCredito);
  // The alteracoes text appears three times, each copy with its own three parameters. The initial
  // appropriation sums DOTAC over every line, with no period. RDB$DATABASE supplies the single
  // row.
  const QString sql =
      QStringLiteral("SELECT (SELECT COALESCE(SUM(B.DOTAC), 0) FROM DESDIS B), (%1), (%1), (%1), "
                     "(SELECT COALESCE(SUM(A.VALOR), 0) FROM DESALD A WHERE A.DTLAN >= ? AND A.DTLAN <= ? "
                     "AND A.IE = 1 AND A.VALOR > 0) FROM RDB$DATABASE")
          .arg(alteracoes);
  if (!q.prepare(sql)) {
    if (erro)
      *erro = databaseErrorMessage(q.lastError());
    return std::nullopt;
  }
  // Binding Ex, S and E in this order makes columns 1, 2 and 3 the extraordinary, supplementary
  // and special sums that the summary lines read.
  for (const QString &tipo : {QStringLiteral("Ex"), QStringLiteral("S"), QStringLiteral("E")}) {
    q.addBindValue(p.inicio);
    q.addBindValue(p.fim);
    q.addBindValue(tipo);
  }
  // The last two values belong to the annulment subquery, which comes after the three typed ones.
  q.addBindValue(p.inicio);
  q.addBindValue(p.fim);
  // A missing row counts as a failure too.
  if (!q.exec() || !q.next()) {
    if (erro)
      *erro = databaseErrorMessage(q.lastError());
    return std::nullopt;
  }
  // A null or unreadable value counts as zero.
  const auto numero = [&](int i) { return Decimal::fromVariant(q.value(i)).value_or(Decimal(0)); };
  auto resumo = std::make_shared<ReportRowTable>(QStringList{QStringLiteral("DESCRICAO"), QStringLiteral("VALOR")});
  resumo->add({QStringLiteral("(A) Orçamento Inicial - LOA"), numero(0).exactText()});
  // (B) is a heading line with a null value, so it adds nothing to the total.
  resumo->add({QStringLiteral("(B) Alterações"), QVariant()});
  resumo->add({QStringLiteral("        Créditos Extraordinários"), numero(1).exactText()});
  resumo->add({QStringLiteral("        Créditos Suplementares"), numero(2).exactText()});
  resumo->add({QStringLiteral("        Créditos Especiais"), numero(3).exactText()});
  // Annulment is negated so that the column's total gives A + B - C: 1000 + 200 - 50 = 1150.
  resumo->add({QStringLiteral("(C) Anulação de Dotação (deduzir)"), (-numero(4)).exactText()});
  // Releases the result before the frame and the entity are read on the same connection.
  q.finish();

  std::optional<MolduraAnexo> m = d200::moldura(
      db, QStringLiteral("QUADRO A - CONSOLIDADO (REF. AO OFÍCIO-CIRCULAR Nº 08/2011 - PRS/GAP)"), 0, erro);
  if (!m)
    return std::nullopt;
  // The entity's name, address and CNPJ replace those in the frame, and the exercise year comes
  // from the parameters.
  const std::optional<DadosEntidade> entidade = dadosDaEntidade(db, p.empresa, erro);
  if (!entidade)
    return std::nullopt;
  m->nome = entidade->nome;
  m->endereco = entidade->endereco;
  m->cnpj = entidade->cnpj;
  m->exercicio = p.ano;
  m->rodape.clear();

  RelatorioAnexo r;
  ReportDefinition &d = r.definicao;
  d.name = QStringLiteral("Quadro A - Consolidado");
  d.page.orientation = QPageLayout::Landscape;
  m->aplica(d);
  const double largura = d.page.contentWidth();

  ReportBand cab(12);
  // The period takes the left 70% of the width and the deliberation reference the right 30%.
  cab << texto(0, 0, largura * 0.7, 6,
               QStringLiteral("REFERÊNTE AO PERÍODO DE ") + formataData(p.inicio) + QStringLiteral(" ATÉ ") +
                   formataData(p.fim),
               10)
             .bold();
  cab << texto(largura * 0.7, 0, largura * 0.3, 6, QStringLiteral("Deliberação TCE-RJ Nº 199"), 9).italic().right();
  d200::acrescentaAoCabecalho(d, cab);

  const QString mascara = kFormatoValorSinal;
  const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
  const Qt::Alignment centro = Qt::AlignCenter;
  QVector<ListColumn> colunas = {
      {QStringLiteral("LEI\nAUTORIZATIVA"), QStringLiteral("LEI"), 24, {}, centro},
      {QStringLiteral("DECRETO\nNº"), QStringLiteral("DECRETO"), 24, {}, centro},
      {QStringLiteral("DATA DA\nPUBLICAÇÃO DO\nDECRETO"), QStringLiteral("DATAPUB"), 26, kFormatoData, centro},
      {QStringLiteral("FONTE DE RECURSO\nSUPERÁVIT"), QStringLiteral("SUPERAVIT"), 30, mascara, direita,
       QStringLiteral("SUPERAVIT")},
      {QStringLiteral("EXCESSO DE ARRECADAÇÃO\nCONVÊNIOS"), QStringLiteral("EXCESSO_CONVENIOS"), 32, mascara, direita,
       QStringLiteral("EXCESSO_CONVENIOS")},
      {QStringLiteral("EXCESSO DE ARRECADAÇÃO\nOUTROS"), QStringLiteral("EXCESSO_OUTROS"), 32, mascara, direita,
       QStringLiteral("EXCESSO_OUTROS")},
      {QStringLiteral("ANULAÇÃO"), QStringLiteral("ANULACAO"), 28, mascara, direita, QStringLiteral("ANULACAO")},
      {QStringLiteral("OPERAÇÕES DE\nCRÉDITO"), QStringLiteral("OP_CREDITO"), 28, mascara, direita,
       QStringLiteral("OP_CREDITO")},
      {QStringLiteral("TIPO DE\nCRÉDITO *"), QStringLiteral("TIPO"), 18, {}, centro},
      {QStringLiteral("EXCEÇÕES PREVISTAS\nNA LDO (notas\nexplicativa)"), QStringLiteral("EXCECOES"), 0},
  };
  // EXCECOES is declared with width 0; the others sum to 242, so EXCECOES gets largura - 242.
  double ocupado = 0;
  for (const ListColumn &c : colunas)
    ocupado += c.width;
  colunas.last().width = largura - ocupado;
  const ReportFont fonte{QStringLiteral("Arial"), 8};

  ReportSection lista;
  lista.name = QStringLiteral("decretos");
  lista.rows = decretos;
  lista.header.height = 2;
  ColumnTable(colunas).font(fonte).totalLabel(QStringLiteral("TOTAL")).applyTo(lista);
  // The legend goes 1 below the footer that applyTo built, and the footer grows by 6 to hold it.
  const double yNota = lista.footer.height + 1;
  lista.footer << texto(0, yNota, largura, 5,
                        QStringLiteral("* S - Suplementar             E - Especial              Ex - Extraordinário"),
                        8);
  lista.footer.height = yNota + 6;

  ReportSection orcamento;
  orcamento.name = QStringLiteral("orçamento");
  orcamento.rows = resumo;
  orcamento.header.height = 4;
  // The summary's total is named ORCAMENTO_FINAL and adds VALOR over every summary line.
  ColumnTable(QVector<ListColumn>{{QStringLiteral("DESCRIÇÃO"), QStringLiteral("DESCRICAO"), 120},
                                  {QStringLiteral("VALOR (R$)"), QStringLiteral("VALOR"), 40, mascara, direita,
                                   QStringLiteral("ORCAMENTO_FINAL")}})
      .font(fonte)
      .totalLabel(QStringLiteral("(D) ORÇAMENTO FINAL APURADO (A+B-C)"))
      .applyTo(orcamento);
  d.sections = {lista, orcamento};

  // The three lines to sign on, with the names of the register when it has them.
  const int e = p.empresa;
  // The mayor's and the accountant's names come from Retorna_Cargo for the entity; the internal
  // control line has no name.
  const QVector<Signatario> assinaturas = {
      {QStringLiteral("Assinatura do Prefeito"),
       Retorna_Cargo(db, QStringLiteral("VISTO"), QStringLiteral("PREFEITO MUNICIPAL"), e, QStringLiteral("NOME")),
       {}, {}},
      {QStringLiteral("Assinatura do Contador - CRC/RJ"),
       Retorna_Cargo(db, QStringLiteral("ELABORADO"), QStringLiteral("CONTADOR"), e, QStringLiteral("NOME")),
       {}, {}},
      {QStringLiteral("Assinatura do Controle Interno"), {}, {}, {}},
  };
  const ReportBand linhas = blocoAssinaturas(assinaturas, EstiloAssinatura::Linhas, largura, QDate());
  const double topo = 12;
  ReportBand fim;
  // Every signature element moves down 12, and the band grows by the same amount, leaving space
  // above the lines.
  for (ReportElement el : linhas.elements) {
    el.y += topo;
    fim << el;
  }
  fim.height = topo + linhas.height;
  d.summary = fim;
  return r;
}

} // namespace tcerj
