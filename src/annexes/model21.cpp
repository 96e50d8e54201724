/*
 * Works out model 21's monthly stock figures from the database, keeps them in a data packet file
 * and lays out the printed statement. calculaModelo21 runs the consumption query, the three
 * permanent-material queries, or both, each adding its rows into one record. recalcula then
 * derives the sums, and the declaration is built from the resulting stock. kColunas ties each
 * column name to a member of the record, so the packet writer, the packet reader and the report's
 * row all share one set of columns in one order. The report lays the record out as the single row
 * of a section, then stacks the signature boxes into the summary after the frame is applied.
 */
#include "annexes/model21.h"

#include <QDir>

#include "formatting/amount_in_words.h"
#include "formatting/general_functions.h"
#include "reports/report_formats.h"
#include "responsible/report_signers.h"

namespace tcerj {

using namespace rpt;

namespace {

const QString kArial = QStringLiteral("Arial");

// Every row's own figures add up: one row per entity when every entity counts.
bool soma(QSqlDatabase db, const QString &sql, const QVariantMap &parametros,
          const QList<std::pair<QString, Decimal *>> &colunas, QString *erro) {
  // Figures are added into their targets, not assigned, so several queries can feed the same
  // member; with "Ambos", consumption and permanent purchases both add into `compras`. A null or
  // non-numeric value counts as zero, and a query that fails to run leaves the targets as they
  // were.
  auto linhas = LinhasConsulta::executa(db, sql, parametros, erro);
  if (!linhas)
    return false;
  ReportRow r;
  // With the stock held per sector, the query gives one row per entity and all of them are added
  // up.
  while (linhas->next(r))
    for (const auto &[coluna, destino] : colunas)
      *destino += Decimal::fromVariant(r.value(coluna)).value_or(Decimal());
  return true;
}

// Always appended after a WHERE clause already present, binding the :EMPRESA value.
QString condicaoEntidade(const QString &coluna) { return QStringLiteral(" AND (%1 = :EMPRESA)").arg(coluna); }

// Only the printed figures pass through double; the packet file keeps each Decimal's exact text.
QVariant numero(const Decimal &d) { return d.toDouble(); }

} // namespace

void RegistroModelo21::recalcula() {
  // Entries include the previous balance (01 + 02). For example, a balance of 100, purchases of 50
  // and requisitions of 30 give entries of 150, exits of 30 and a stock of 120. Donations,
  // transfers, returns and disposals stay zero unless the record is corrected by hand.
  somaEntradas = saldoAnterior + compras + doacoes + transferencias + devolucoes;
  somaSaidas = requisicaoUso + baixas;
  valoresEstoque = somaEntradas - somaSaidas;
}

// calculaModelo21 treats an invalid resulting date as no period chosen.
QDate PeriodoModelo21::fim() const { return QDate(ano, mes, ULTIMO_DIA(mes, ano)); }

QString sqlConsumoModelo21(bool porSetor, bool umaEntidade) {
  QString sql = QStringLiteral("SELECT ");
  // Without sectors a constant 1 stands for the entity, so GROUP BY 1 folds everything into one
  // row.
  sql += porSetor ? QStringLiteral("D.EMPRESA, ") : QStringLiteral("1 AS EMPRESA, ");
  sql += QStringLiteral("COALESCE(SUM(B.VALOR_ANTERIOR), 0) AS SALDO_ANTERIOR, "
                        "COALESCE(SUM(B.VALOR_ENTRADA), 0) AS COMPRAS, "
                        "COALESCE(SUM(B.VALOR_SAIDA), 0) AS REQUISICOES_USO, "
                        "COALESCE(SUM(B.VALOR_ATUAL), 0) AS VALORES_ESTOQUE FROM ");
  // Without sectors, the procedure's own :EMPRESA argument does the filtering (-1 for every
  // entity); with sectors, the filter goes on the destination's entity below.
  sql += porSetor ? QStringLiteral("BALANCETE_COMPRAS_DESTINO(:EMPRESA, :DATA_INI, :DATA_FIM, '%', '%') B "
                                   "RIGHT JOIN DESTINO D ON D.COD = B.DESTINO ")
                  : QStringLiteral("BALANCETE_COMPRAS(:EMPRESA, :DATA_INI, :DATA_FIM, '___.___.___') B ");
  // The permanent-material accounts come from the patrimony tables.
  sql += QStringLiteral("INNER JOIN CADEST P ON P.CADPRO = B.PRODUTO "
                        "WHERE (P.BALCO IS NULL OR P.BALCO NOT LIKE '331%')");
  if (porSetor && umaEntidade)
    sql += condicaoEntidade(QStringLiteral("D.EMPRESA"));
  return sql + QStringLiteral(" GROUP BY 1");
}

QString sqlPermanenteModelo21(ParteModelo21 parte, bool porSetor, bool umaEntidade) {
  // Each part yields the entity column, then one sum under the alias that soma reads. Disposals
  // are aliased REQUISICOES_USO and so land in `requisicaoUso`.
  QString sql = porSetor ? QStringLiteral("SELECT C.EMPRESA_PAT, ") : QStringLiteral("SELECT 1 AS EMPRESA, ");
  switch (parte) {
  case ParteModelo21::SaldoAnterior:
    // What the goods were worth at the end of the previous month: their
    // movements up to it (a disposal is a movement of minus the good's value).
    sql += QStringLiteral("COALESCE(SUM(M.VALOR_MOV), 0) AS SALDO_ANTERIOR FROM PT_CADPAT C "
                          "INNER JOIN PT_MOVBEM M ON M.CODIGO_PAT_MOV = C.CODIGO_PAT ");
    break;
  case ParteModelo21::Compras:
    // Each good acquired in the month, once.
    sql += QStringLiteral("COALESCE(SUM(C.VALAQU_PAT), 0) AS COMPRAS FROM PT_CADPAT C ");
    break;
  case ParteModelo21::Baixas:
    // The value of the goods disposed of in the month: their disposal movements.
    sql += QStringLiteral("COALESCE(SUM(ABS(M.VALOR_MOV)), 0) AS REQUISICOES_USO FROM PT_CADPAT C "
                          "INNER JOIN PT_MOVBEM M ON M.CODIGO_PAT_MOV = C.CODIGO_PAT ");
    break;
  }
  sql += QStringLiteral("WHERE C.BALCO_PAT LIKE '331%'");
  if (umaEntidade)
    sql += condicaoEntidade(QStringLiteral("C.EMPRESA_PAT"));
  switch (parte) {
  // The balance binds only :DATA_INI, so calculaModelo21 removes DATA_FIM from its map for this
  // part. For March 2010, it sums the movements dated before 1 March.
  case ParteModelo21::SaldoAnterior: sql += QStringLiteral(" AND M.DATA_MOV < :DATA_INI"); break;
  case ParteModelo21::Compras: sql += QStringLiteral(" AND C.DATAE_PAT >= :DATA_INI AND C.DATAE_PAT <= :DATA_FIM"); break;
  case ParteModelo21::Baixas:
    // Disposal movements carry minus the good's value; ABS in the select turns them into a
    // positive exit.
    sql += QStringLiteral(" AND M.TIPO_MOV = 'B' AND M.DATA_MOV >= :DATA_INI AND M.DATA_MOV <= :DATA_FIM");
    break;
  }
  return sql + QStringLiteral(" GROUP BY 1");
}

std::optional<RegistroModelo21> calculaModelo21(QSqlDatabase db, const PeriodoModelo21 &p, TipoMaterial tipo,
                                                QString *erro) {
  // A missing type and an invalid month give the same message.
  if (tipo == TipoMaterial::Nenhum || !p.fim().isValid()) {
    if (erro)
      *erro = QStringLiteral("Escolha um Tipo antes de Prosseguir!");
    return std::nullopt;
  }
  auto ctx = contextoPatrimonio(db, erro);
  if (!ctx)
    return std::nullopt;
  // The stock is held per sector only when the context's estoqueSetor is the text "1".
  const bool porSetor = ctx->estoqueSetor == QLatin1String("1");
  RegistroModelo21 r;
  r.empresa = p.empresa;

  if (temConsumo(tipo)) {
    // The stock procedures take -1 for every entity.
    const QVariantMap par = {{QStringLiteral("EMPRESA"), p.empresa == 0 ? -1 : p.empresa},
                             {QStringLiteral("DATA_INI"), p.inicio()},
                             {QStringLiteral("DATA_FIM"), p.fim()}};
    // The entity filter is added only when an entity was chosen, and only the per-sector text uses
    // it.
    if (!soma(db, sqlConsumoModelo21(porSetor, p.empresa != 0), par,
              {{QStringLiteral("SALDO_ANTERIOR"), &r.saldoAnterior},
               {QStringLiteral("COMPRAS"), &r.compras},
               {QStringLiteral("REQUISICOES_USO"), &r.requisicaoUso}},
              erro))
      return std::nullopt;
  }

  if (temPermanente(tipo)) {
    // With one stock for the whole client, every entity's goods count.
    const bool umaEntidade = porSetor && p.empresa != 0;
    // :EMPRESA is bound only when the query text carries it (umaEntidade), so the map holds just
    // the names the text uses.
    QVariantMap par = {{QStringLiteral("DATA_INI"), p.inicio()}, {QStringLiteral("DATA_FIM"), p.fim()}};
    if (umaEntidade)
      par.insert(QStringLiteral("EMPRESA"), p.empresa);
    QVariantMap parSaldo = par;
    parSaldo.remove(QStringLiteral("DATA_FIM"));
    // The queries run in order and the first failure stops the rest, leaving its reason in `erro`;
    // whatever the earlier ones added to `r` is discarded with it.
    if (!soma(db, sqlPermanenteModelo21(ParteModelo21::SaldoAnterior, porSetor, umaEntidade), parSaldo,
              {{QStringLiteral("SALDO_ANTERIOR"), &r.saldoAnterior}}, erro)
        || !soma(db, sqlPermanenteModelo21(ParteModelo21::Compras, porSetor, umaEntidade), par,
                 {{QStringLiteral("COMPRAS"), &r.compras}}, erro)
        || !soma(db, sqlPermanenteModelo21(ParteModelo21::Baixas, porSetor, umaEntidade), par,
                 {{QStringLiteral("REQUISICOES_USO"), &r.requisicaoUso}}, erro))
      return std::nullopt;
  }

  // The sums are computed only after every query has added in, so "Ambos" gives one stock figure
  // for both materials.
  r.recalcula();
  r.valorExtenso = declaracaoModelo21(tipo, p.fim(), r.valoresEstoque);
  return r;
}

QString declaracaoModelo21(TipoMaterial tipo, const QDate &fim, const Decimal &valor) {
  QString material;
  // Nenhum leaves the material empty. If valorPorExtenso gives nothing, the parentheses hold no
  // words.
  switch (tipo) {
  case TipoMaterial::Consumo: material = QStringLiteral("de Material de Consumo"); break;
  case TipoMaterial::Permanente: material = QStringLiteral("de Material Permanente"); break;
  case TipoMaterial::Ambos: material = QStringLiteral("de Material de Consumo e de Material Permanente"); break;
  case TipoMaterial::Nenhum: break;
  }
  return QStringLiteral("Declaro que o estoque em %1 %2, importa em R$ %3 ( %4 )")
      .arg(dataBarra(fim), material, formataNumero(valor, QStringLiteral("#,0.00")),
           valorPorExtenso(valor).value_or(QString()).toUpper());
}

// ------------------------------------------------------------------ the working file

namespace {

struct ColunaModelo21 {
  const char *nome;
  Decimal RegistroModelo21::*valor;
};
// The order of this table fixes the order of the packet's fields and of the report row's columns.
const ColunaModelo21 kColunas[] = {
    {"SALDO_ANTERIOR", &RegistroModelo21::saldoAnterior}, {"COMPRAS", &RegistroModelo21::compras},
    {"DOACOES", &RegistroModelo21::doacoes},              {"TRANSFERENCIAS", &RegistroModelo21::transferencias},
    {"DEVOLUCOES", &RegistroModelo21::devolucoes},        {"SOMA_ENTRADAS", &RegistroModelo21::somaEntradas},
    {"REQUISICAO_USO", &RegistroModelo21::requisicaoUso}, {"BAIXAS", &RegistroModelo21::baixas},
    {"SOMA_SAIDAS", &RegistroModelo21::somaSaidas},       {"VALORES_ESTOQUE", &RegistroModelo21::valoresEstoque},
};

} // namespace

// The packet has one Empresa field (i4), one r8 field per kColunas entry and a VALOREXTENSO string
// of up to 255 characters, all in a single row. The decimals are written as their exact text, so
// no rounding goes into the file.
DataPacket pacoteModelo21(const RegistroModelo21 &r) {
  DataPacket p;
  p.campos << DataPacketField{QStringLiteral("Empresa"), QStringLiteral("i4"), 0};
  DataPacketRow linha;
  linha.insert(QStringLiteral("Empresa"), QString::number(r.empresa));
  for (const ColunaModelo21 &c : kColunas) {
    p.campos << DataPacketField{QString::fromLatin1(c.nome), QStringLiteral("r8"), 0};
    linha.insert(QString::fromLatin1(c.nome), (r.*c.valor).exactText());
  }
  p.campos << DataPacketField{QStringLiteral("VALOREXTENSO"), QStringLiteral("string"), 255};
  linha.insert(QStringLiteral("VALOREXTENSO"), r.valorExtenso);
  p.linhas << linha;
  return p;
}

std::optional<RegistroModelo21> registroDoPacote(const DataPacket &p) {
  // A packet needs exactly one row, an integer Empresa and a decimal in every kColunas column, or
  // nothing is returned. The sums are taken as stored, not recalculated, so hand corrections
  // survive.
  if (p.linhas.size() != 1)
    return std::nullopt;
  const DataPacketRow &l = p.linhas.first();
  RegistroModelo21 r;
  bool ok = false;
  r.empresa = l.value(QStringLiteral("Empresa")).toInt(&ok);
  if (!ok)
    return std::nullopt;
  for (const ColunaModelo21 &c : kColunas) {
    const auto v = Decimal::fromText(l.value(QString::fromLatin1(c.nome)));
    if (!v)
      return std::nullopt;
    r.*c.valor = *v;
  }
  r.valorExtenso = l.value(QStringLiteral("VALOREXTENSO"));
  return r;
}

bool gravaModelo21(const QString &pastaDados, const RegistroModelo21 &r, QString *erro) {
  return writeDataPacket(QDir(pastaDados).filePath(kArquivoModelo21), pacoteModelo21(r), erro);
}

// ------------------------------------------------------------------ the report

QVector<Signatario> assinaturasModelo21(QSqlDatabase db, int empresa) {
  struct Quadro { const char *titulo, *relat, *resp; };
  // This has the same box shape as the D200 models, but with the storehouse's responsibility
  // names; the accented texts go through UTF-8.
  const Quadro quadros[] = {
      {"Responsável pelos Bens em Almoxarifado", "ELABORADO", "RESP. PELOS BENS ALMOXARIFADO"},
      {"Responsável pela Conferência", "CONFERIDO", "COORD. GERAL ALMOXARIFADO"},
      {"Responsável pelo Visto", "VISTO", "SECRETÁRIO DE ADMINISTRAÇÃO"},
  };
  QVector<Signatario> r;
  for (const Quadro &q : quadros) {
    const AssinantesRelatorio a =
        assinantesDoRelatorio(db, empresa, QString::fromLatin1(q.relat), QString::fromUtf8(q.resp));
    r << Signatario{QString::fromUtf8(q.titulo), a.coluna(QStringLiteral("NOME")), a.coluna(QStringLiteral("CARGO")),
                    a.coluna(QStringLiteral("MATRICULA"))};
  }
  return r;
}

RelatorioModelo relatorioModelo21(QSqlDatabase db, const RegistroModelo21 &r, TipoMaterial tipo,
                                  const QDate &fim, const CabecalhoModelo21 &c) {
  RelatorioModelo rel;
  // When the frame cannot be read, the report comes back with `erro` set and an empty definition.
  std::optional<MolduraAnexo> m = MolduraAnexo::doBanco(db, &rel.erro);
  if (!m)
    return rel;
  ReportDefinition &d = rel.definicao;
  d.name = QStringLiteral("Modelo 21 - Bens em Almoxarifado");
  d.page.orientation = QPageLayout::Portrait;
  const double largura = d.page.contentWidth();

  // The record is the one row of the statement.
  QStringList colunas{QStringLiteral("EMPRESA")};
  // The values follow `colunas` one for one, starting with the entity.
  QVariantList valores{r.empresa};
  for (const ColunaModelo21 &col : kColunas) {
    colunas << QString::fromLatin1(col.nome);
    valores << numero(r.*col.valor);
  }
  colunas << QStringLiteral("VALOREXTENSO");
  valores << r.valorExtenso;
  // A one-row table, so the section's detail band is printed exactly once.
  auto linhas = std::make_shared<ReportRowTable>(colunas);
  linhas->add(valores);

  ReportSection s;
  s.name = QStringLiteral("DEMONSTRATIVO");
  s.rows = linhas;
  ReportBand &b = s.detail;
  const QString mes = QStringLiteral("Mês de %1 de %2")
                          .arg(NOME_MES(QString::number(fim.month())).value_or(QString()))
                          .arg(fim.year());
  // The city is 95 narrower than the name, which leaves room for the 60-wide month text on the
  // right of the same line.
  b << text(0, 1, 35, 5, QStringLiteral("Órgão / Entidade")).font(kArial, 9).bold()
    << text(35, 1, largura - 35, 5, c.entidade.nome).font(kArial, 9)
    << text(0, 6, 35, 5, QStringLiteral("Município")).font(kArial, 9).bold()
    << text(35, 6, largura - 95, 5, c.entidade.cidade).font(kArial, 9)
    << text(largura - 60, 6, 60, 5, mes).font(kArial, 9).bold().right();
  // Each material that is included gets an "x" in its framed box; "Ambos" marks both.
  const auto marca = [&](bool on) { return on ? QStringLiteral("x") : QString(); };
  b << text(0, 13, 6, 5, marca(temPermanente(tipo))).font(kArial, 9).bold().center().framed()
    << text(8, 13, 80, 5, QStringLiteral("01 - MATERIAL PERMANENTE")).font(kArial, 9)
    << text(largura / 2, 13, 6, 5, marca(temConsumo(tipo))).font(kArial, 9).bold().center().framed()
    << text(largura / 2 + 8, 13, 80, 5, QStringLiteral("02 - MATERIAL DE CONSUMO")).font(kArial, 9);

  struct Linha { QString texto; const char *coluna; bool destaque; };
  const QString em = QStringLiteral("EM ") + dataBarra(fim);
  const Linha linhasDoQuadro[] = {
      {QStringLiteral("01 - SALDO DO MÊS ANTERIOR"), "SALDO_ANTERIOR", true},
      {QStringLiteral("02 - ENTRADAS"), nullptr, true},
      {QStringLiteral("      - Compras (1)"), "COMPRAS", false},
      {QStringLiteral("      - Doações (2)"), "DOACOES", false},
      {QStringLiteral("      - Transferências (3)"), "TRANSFERENCIAS", false},
      {QStringLiteral("      - Devoluções (4)"), "DEVOLUCOES", false},
      {QStringLiteral("03 - SOMA ENTRADAS (01 + 02)"), "SOMA_ENTRADAS", true},
      {QStringLiteral("04 - SAÍDAS"), nullptr, true},
      {QStringLiteral("      - Requisições para uso (5)"), "REQUISICAO_USO", false},
      {QStringLiteral("      - Baixas (6)"), "BAIXAS", false},
      {QStringLiteral("05 - SOMA SAIDAS (04)"), "SOMA_SAIDAS", true},
      {QStringLiteral("06 - VALORES EM ESTOQUE ") + em + QStringLiteral(" (03 - 05)"), "VALORES_ESTOQUE", true},
  };
  // The label column leaves 55 for the figures. The twelve rows, 6 high each, run from 21 to 93;
  // the declaration then starts at 98 and the band is 106 high.
  const double rotulo = largura - 55;
  double y = 21;
  for (const Linha &l : linhasDoQuadro) {
    b << text(0, y, rotulo, 6, QStringLiteral(" ") + l.texto).font(kArial, 9).bold(l.destaque).framed();
    // The heading rows "02 - ENTRADAS" and "04 - SAÍDAS" have no column and get an empty framed
    // box in the figure's place.
    if (l.coluna)
      b << field(rotulo, y, 55, 6, QString::fromLatin1(l.coluna), kFormatoMoeda).font(kArial, 9).bold(l.destaque)
               .right().framed();
    else
      b << box(rotulo, y, 55, 6);
    y += 6;
  }
  y += 5;
  // The declaration can grow, so a long amount in words wraps instead of being cut.
  b << field(0, y, largura, 6, QStringLiteral("VALOREXTENSO")).font(kArial, 10).grows();
  b.height = y + 8;
  d.sections << s;

  // The three signature boxes, with the post and the month's end.
  ReportBand assinaturas(44);
  // The width is shared evenly among the signers; qMax keeps zero signers from dividing by zero.
  // With a content width of 180 and three signers, each box is 60 wide.
  const double w = largura / qMax(1, int(c.assinaturas.size()));
  double x = 0;
  for (const Signatario &sg : c.assinaturas) {
    assinaturas << text(x, 0, w, 8, sg.papel).font(kArial, 7).bold().center().framed();
    const QString linhas2[][2] = {{QStringLiteral("Nome:"), sg.nome},
                                  {QStringLiteral("Cargo:"), sg.cargo},
                                  {QStringLiteral("Matrícula:"), sg.matricula},
                                  {QStringLiteral("Data:"), dataBarra(fim)}};
    // Below the 8-high title, four 5-high rows reach 28; the signature line sits at 37, and the
    // frame runs from 8 to 44, the band's height.
    double yy = 8;
    for (const auto &l : linhas2) {
      assinaturas << text(x + 1, yy, 17, 5, l[0]).font(kArial, 8).bold() << text(x + 18, yy, w - 19, 5, l[1]).font(kArial, 8);
      yy += 5;
    }
    assinaturas << line(x + 5, yy + 9, x + w - 5, yy + 9)
                << text(x, yy + 9.5, w, 4, QStringLiteral("Assinatura")).font(kArial, 7).center()
                << box(x, 8, w, 36);
    x += w;
  }

  // The header's entity comes from `c`, not from the database read above.
  m->nome = c.entidade.nome;
  m->endereco = c.entidade.endereco;
  m->cnpj = c.entidade.cnpj;
  m->exercicio = c.ano;
  m->titulo = QStringLiteral("BENS EM ALMOXARIFADO\nDEMONSTRATIVO MENSAL DAS OPERAÇÕES");
  m->rodape = QStringLiteral("Deliberação TCE-RJ Nº 200/96 - Modelo 21");
  // The signatures go after whatever the frame placed in the summary. When that summary is not
  // empty, a break is first recorded at its height plus 8, the same gap passed to empilha.
  m->aplica(d);
  if (!d.summary.elements.isEmpty())
    d.summary.breaks << d.summary.height + 8;
  empilha(d.summary, assinaturas, 8);
  return rel;
}

} // namespace tcerj
