// Model 6: the bank reconciliation.
#include "annexes/d200_models.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "annexes/d200_parts.h"
#include "formatting/general_functions.h"
#include "reports/column_table.h"
#include "platform/ini_file.h"
#include "reports/report_formats.h"
#include "data/database_error.h"
#include "responsible/report_signers.h"
#include "responsible/signer_keys.h"

namespace tcerj {

using d200::texto;

namespace {

// This mask is used only for the summary box. The listed sections use kFormatoMoeda instead.
const QString kMascaraResumo = QStringLiteral("#,0.00");

// One amount of the summary from its query; a query that sums no row (an
// account without movement) gives 0.
std::optional<Decimal> saldo(QSqlDatabase db, const QString &sql, const QVariantList &valores, QString *erro) {
  QSqlQuery q(db);
  // Forward-only is enough here because only the first row is read.
  q.setForwardOnly(true);
  if (!q.prepare(sql)) {
    if (erro)
      *erro = databaseErrorMessage(q.lastError());
    return std::nullopt;
  }
  for (const QVariant &v : valores)
    q.addBindValue(v);
  if (!q.exec()) {
    if (erro)
      *erro = databaseErrorMessage(q.lastError());
    return std::nullopt;
  }
  // No row gives 0. A NULL or unconvertible first value also gives 0, through value_or.
  if (!q.next())
    return Decimal(0);
  return Decimal::fromVariant(q.value(0)).value_or(Decimal(0));
}

// Lookups run first for the given entity and then for entity 0, trying the responsibilities in the
// order given within each. The first non-blank name wins. For example, with entity 3 and {A, B}
// the order is (3,A), (3,B), (0,A), (0,B). If none is found, the role comes back with an empty
// name, cargo and matricula.
Signatario doRegistro(QSqlDatabase db, int empresa, const QString &papel, const QString &relat,
                      const QStringList &responsabilidades) {
  for (const int e : {empresa, 0}) {
    for (const QString &resp : responsabilidades) {
      const AssinantesRelatorio a = assinantesDoRelatorio(db, e, relat, resp);
      if (!a.coluna(QStringLiteral("NOME")).trimmed().isEmpty())
        return {papel, a.coluna(QStringLiteral("NOME")), a.coluna(QStringLiteral("CARGO")),
                a.coluna(QStringLiteral("MATRICULA"))};
    }
    // When the entity is already 0, the second pass would repeat the same lookups, so the loop
    // stops after one pass.
    if (empresa == 0)
      break;
  }
  return {papel, {}, {}, {}};
}

Signatario signatario(const IniFile &ini, const SignatarioIni &chaves, const QString &papel) {
  const DadosSignatario s = leSignatario(ini, chaves);
  return {papel, s.nome, s.cargo, s.matricula};
}

} // namespace

// Each role is taken first from the program's ini file. Only a blank name there makes it fall back
// to the registry lookups, with entity 0 as the last resort. Contabilidade tries CONTADOR under
// ELABORADO. Cheques tries the cheques responsibility and then TESOUREIRO under CONFERIDO.
AssinaturasModelo6 assinaturasModelo6(QSqlDatabase db, const QString &iniPrograma, int empresa) {
  const IniFile ini(iniPrograma);
  const QString contabilidade = QStringLiteral("Responsável pela Contabilidade");
  const QString cheques = QStringLiteral("Responsável pelos Cheques");
  AssinaturasModelo6 a;
  a.contabilidade = signatario(ini, signatarios::contador(), contabilidade);
  if (a.contabilidade.nome.trimmed().isEmpty())
    a.contabilidade = doRegistro(db, empresa, contabilidade, QStringLiteral("ELABORADO"), {QStringLiteral("CONTADOR")});
  a.cheques = signatario(ini, signatarios::tesoureiro(), cheques);
  if (a.cheques.nome.trimmed().isEmpty())
    a.cheques = doRegistro(db, empresa, cheques, QStringLiteral("CONFERIDO"),
                           {QStringLiteral("RESPONSÁVEL PELOS CHEQUES"), QStringLiteral("TESOUREIRO")});
  return a;
}

// Returns the entity's account codes ordered by CONTA. An entity without accounts gives an empty
// list, and std::nullopt means only that the query failed.
std::optional<QStringList> contasDaEntidade(QSqlDatabase db, int empresa, QString *erro) {
  auto t = linhasDaConsulta(db, QStringLiteral("SELECT CONTA FROM DESCON WHERE EMPRESA = ? ORDER BY CONTA"),
                            {empresa}, erro);
  if (!t)
    return std::nullopt;
  QStringList r;
  for (int i = 0; i < t->count(); ++i)
    r << t->at(i).value(0).toString();
  return r;
}

std::optional<RelatorioAnexo> relatorioModelo6(QSqlDatabase db, const ParametrosModelo6 &p, QString *erro) {
  const QDate fim = p.periodo.fim();
  // An invalid period end means no reference month was chosen.
  if (!fim.isValid()) {
    if (erro)
      *erro = QStringLiteral("Escolha o Mês de Referência !");
    return std::nullopt;
  }
  // The queries use the year of the period's end. The header below prints the client's year.
  const int ano = fim.year();
  std::optional<d200::Cliente> cliente = d200::leCliente(db, erro);
  if (!cliente)
    return std::nullopt;
  auto conta = linhasDaConsulta(
      db, QStringLiteral("SELECT * FROM DESCON WHERE DESCON.CONTA = ? AND DESCON.EMPRESA = ? ORDER BY DESCON.CONTA"),
      {p.conta, p.empresa}, erro);
  if (!conta)
    return std::nullopt;
  // An account not found under the chosen entity is an error, not an empty report. If several rows
  // match, only the first is used.
  if (conta->count() == 0) {
    if (erro)
      *erro = QStringLiteral("A conta bancária \"%1\" não foi encontrada na entidade %2.").arg(p.conta).arg(p.empresa);
    return std::nullopt;
  }
  const ReportRow linhaConta = conta->at(0);

  // The four lists. E is the month's last day, Y its year.
  auto cheques = linhasDaConsulta(
      db,
      QStringLiteral("SELECT CONTA, CAST(DTLAN AS DATE) AS DTLAN, CHEQN, NOME, SUM(CREDI) AS CREDI, SUM(DEBIT) AS DEBIT "
                     "FROM ORDCAI WHERE (DTCONCILIA IS NULL OR DTCONCILIA > ?) "
                     "AND CONTA = ? AND DTLAN <= ? AND DEBIT <> 0 "
                     "AND ((NOME NOT LIKE 'Saldo de B%') OR (NOME IS NULL)) "
                     "GROUP BY CONTA, DTLAN, CHEQN, NOME "
                     "UNION "
                     "SELECT CONTA, CAST(DTCONTABILIZADO AS DATE), CHEQN, NOME, SUM(CREDI), SUM(DEBIT) FROM ORDCAIBANCO "
                     "WHERE CONTA = ? AND DEBIT <> 0 AND (DTCONCILIA IS NULL OR "
                     "(EXTRACT(YEAR FROM DTCONTABILIZADO) < ? AND DTCONCILIA > ?)) "
                     "GROUP BY CONTA, DTCONTABILIZADO, CHEQN, NOME "
                     "ORDER BY 3, 2"),
      {fim, p.conta, fim, p.conta, ano, fim}, erro);
  if (!cheques)
    return std::nullopt;
  // Same shape as the cheques, but for credits, and ordered by date first, then by number.
  auto anexo1 = linhasDaConsulta(
      db,
      QStringLiteral("SELECT CONTA, CAST(DTLAN AS DATE) AS DTLAN, CHEQN, NOME, SUM(CREDI) AS CREDI, SUM(DEBIT) AS DEBIT "
                     "FROM ORDCAI WHERE (DTCONCILIA IS NULL OR DTCONCILIA > ?) "
                     "AND CONTA = ? AND DTLAN <= ? AND CREDI <> 0 "
                     "AND ((NOME NOT LIKE 'Saldo de B%') OR (NOME IS NULL)) "
                     "GROUP BY CONTA, DTLAN, CHEQN, NOME "
                     "UNION "
                     "SELECT CONTA, CAST(DTCONTABILIZADO AS DATE), CHEQN, NOME, SUM(CREDI), SUM(DEBIT) "
                     "FROM ORDCAIBANCO WHERE CREDI <> 0 AND CONTA = ? "
                     "AND (DTCONCILIA IS NULL OR (EXTRACT(YEAR FROM DTCONTABILIZADO) < ? AND DTCONCILIA > ?)) "
                     "GROUP BY CONTA, DTCONTABILIZADO, CHEQN, NOME "
                     "ORDER BY 2, 3"),
      {fim, p.conta, fim, p.conta, ano, fim}, erro);
  if (!anexo1)
    return std::nullopt;
  // These are bank entries reconciled by the month's end but posted after it or not posted at all.
  // %1 chooses the side: DEBIT for Annex II, CREDI for Annex III. Rows with a zero amount on that
  // side are left out.
  const QString naoContabilizados =
      QStringLiteral("SELECT * FROM ORDCAIBANCO WHERE CONTA = ? AND "
                     "((DTCONCILIA <= ? AND (DTCONTABILIZADO > ? OR DTCONTABILIZADO IS NULL))) AND %1 <> 0 "
                     "ORDER BY DTCONCILIA, NLANC");
  auto anexo2 = linhasDaConsulta(db, naoContabilizados.arg(QStringLiteral("DEBIT")), {p.conta, fim, fim}, erro);
  if (!anexo2)
    return std::nullopt;
  auto anexo3 = linhasDaConsulta(db, naoContabilizados.arg(QStringLiteral("CREDI")), {p.conta, fim, fim}, erro);
  if (!anexo3)
    return std::nullopt;

  // The balances. COALESCE: an account with credits only (or debits only)
  // still has a balance.
  const std::optional<Decimal> v1 = saldo(
      db,
      QStringLiteral("SELECT COALESCE(SUM(CREDI), 0) - COALESCE(SUM(DEBIT), 0) AS SALDO_CONT FROM ORDCAI "
                     "WHERE DTLAN <= ? AND CONTA = ?"),
      {fim, p.conta}, erro);
  if (!v1)
    return std::nullopt;
  // Bank balance from the procedure over the account, the first day of the year and the month's
  // end. It is printed as the first line of the summary.
  const std::optional<Decimal> v3 = saldo(
      db,
      QStringLiteral("SELECT COALESCE(SUM(CREDI), 0) - COALESCE(SUM(DEBIT), 0) AS SALDO_BANCO "
                     "FROM PROCEDURE_ORDCAIBANCO(?, ?, ?) "
                     "WHERE DTCONCILIA <= ? "
                     "AND ((DTCONTABILIZADO IS NULL OR DTCONTABILIZADO > ?) "
                     "OR (EXTRACT(YEAR FROM DTCONTABILIZADO) < ?)) "
                     "AND EXTRACT(YEAR FROM DTCONCILIA) >= ?"),
      {p.conta, QDate(ano, 1, 1), fim, fim, fim, ano, ano}, erro);
  if (!v3)
    return std::nullopt;

  // The frame is read only after every query has succeeded.
  std::optional<MolduraAnexo> m = d200::moldura(db, QStringLiteral("CONCILIAÇÃO BANCÁRIA"), 6, erro);
  if (!m)
    return std::nullopt;

  RelatorioAnexo r;
  ReportDefinition &d = r.definicao;
  d.name = QStringLiteral("Modelo 6 - Conciliação Bancária %1").arg(p.conta);
  d.page.orientation = QPageLayout::Portrait;
  const double largura = d.page.contentWidth();

  // The account.
  const QString mes = NOME_MES(QString::number(p.referencia.toInt())).value_or(QString());
  ReportBand cab(25);
  cab << texto(0, 1, 22, 5, QStringLiteral("Entidade:")).bold();
  cab << texto(22, 1, largura - 22, 5, cliente->nome);
  cab << texto(0, 6.5, 22, 5, QStringLiteral("Município:")).bold();
  cab << texto(22, 6.5, largura * 0.5 - 22, 5, cliente->cidade);
  cab << texto(largura * 0.5, 6.5, 12, 5, QStringLiteral("Mês:")).bold();
  cab << texto(largura * 0.5 + 12, 6.5, largura * 0.5 - 12, 5, mes + QStringLiteral(" de ") + cliente->ano);
  cab << texto(0, 12, 38, 5, QStringLiteral("Conta Bancária nº:")).bold();
  cab << texto(38, 12, largura * 0.5 - 38, 5, linhaConta.value(QStringLiteral("CONTAC")).toString());
  cab << texto(largura * 0.5, 12, 14, 5, QStringLiteral("Banco:")).bold();
  cab << texto(largura * 0.5 + 14, 12, largura * 0.5 - 14, 5, linhaConta.value(QStringLiteral("BANCO")).toString());
  cab << texto(0, 19, largura, 5, QStringLiteral("Demonstração da Conta:")).bold();
  d.title = cab;

  const QString moeda = kFormatoMoeda;
  const ReportFont fonte{QStringLiteral("Arial"), 8};
  const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
  const Qt::Alignment centro = Qt::AlignCenter;
  // Title lines are stacked 4.5 units apart starting at y = 2. For example, two lines sit at 2 and
  // 6.5, which makes the header 2 + 9 + 0.5 = 11.5 tall. The header repeats on continued pages.
  const auto secao = [&](const QString &nome, const QStringList &titulo, std::shared_ptr<ReportRowTable> linhas,
                         const QVector<ListColumn> &colunas) {
    ReportSection s;
    s.name = nome;
    s.rows = linhas;
    double y = 2;
    for (const QString &t : titulo) {
      s.header << texto(0, y, largura, 4.5, t, 9.5).bold().center();
      y += 4.5;
    }
    s.header.height = y + 0.5;
    s.repeatHeader = true;
    ColumnTable(colunas).font(fonte).applyTo(s);
    return s;
  };
  const double wValor = 40;
  d.sections = {
      secao(QStringLiteral("cheques"), {QStringLiteral("CHEQUES  EMITIDOS E AINDA NÃO PROCESSADOS ")}, cheques,
            {{QStringLiteral("Número"), QStringLiteral("CHEQN"), largura - wValor, {}, centro},
             {QStringLiteral("Valor"), QStringLiteral("DEBIT"), wValor, moeda, direita, QStringLiteral("CHEQUES")}}),
      secao(QStringLiteral("anexo I"), {QStringLiteral("ANEXO I"), QStringLiteral("DEPÓSITOS AINDA NÃO CREDITADOS NO EXTRATO")},
            anexo1,
            {{QStringLiteral("Data"), QStringLiteral("DTLAN"), 24, kFormatoData, centro},
             {QStringLiteral("Número"), QStringLiteral("CHEQN"), 28, {}, centro},
             {QStringLiteral("Natureza do Crédito"), QStringLiteral("NOME"), largura - 24 - 28 - wValor},
             {QStringLiteral("Valor"), QStringLiteral("CREDI"), wValor, moeda, direita, QStringLiteral("ANEXO_I")}}),
      secao(QStringLiteral("anexo II"), {QStringLiteral("ANEXO II"), QStringLiteral("DÉBITOS VÁRIOS NÃO CONTABILIZADOS")},
            anexo2,
            {{QStringLiteral("Data"), QStringLiteral("DTCONTABILIZADO"), 24, kFormatoData, centro},
             {QStringLiteral("Natureza do Crédito"), QStringLiteral("NOME"), largura - 24 - wValor},
             {QStringLiteral("Valor"), QStringLiteral("DEBIT"), wValor, moeda, direita, QStringLiteral("ANEXO_II")}}),
      secao(QStringLiteral("anexo III"), {QStringLiteral("ANEXO III"), QStringLiteral("CRÉDITOS VÁRIOS NÃO CONTABILIZADOS")},
            anexo3,
            {{QStringLiteral("Data"), QStringLiteral("DTCONTABILIZADO"), 24, kFormatoData, centro},
             {QStringLiteral("Natureza do Crédito"), QStringLiteral("NOME"), largura - 24 - wValor},
             {QStringLiteral("Valor"), QStringLiteral("CREDI"), wValor, moeda, direita, QStringLiteral("ANEXO_III")}}),
  };
  // V2 = Annex I + Annex II, V4 = cheques + Annex III, and V5 = V2 − V4. V5 is listed after the
  // two totals it reads.
  d.totals = {ReportTotal::formula(QStringLiteral("V2"), QStringLiteral("ANEXO_I + ANEXO_II")),
              ReportTotal::formula(QStringLiteral("V4"), QStringLiteral("CHEQUES + ANEXO_III")),
              ReportTotal::formula(QStringLiteral("V5"), QStringLiteral("V2 - V4"))};

  // The summary box.
  ReportBand resumo;
  // The value column ends 2 units inside the box, and the "(SOMAR)" and "(SUBTRAIR)" labels sit in
  // the 28 units just to its left.
  const double xv = largura - wValor - 2; // the values' column
  const double xs = xv - 28;             // "(SOMAR)", "(SUBTRAIR)"
  const double topo = 4;
  double y = topo + 1;
  // Each label line takes 5 units and moves y down. The captured y is the shared cursor for the
  // whole box.
  const auto linha = [&](const QString &t, bool negrito = false) {
    ReportElement e = texto(3, y, xs - 5, 5, t);
    if (negrito)
      e.bold();
    resumo << e;
    y += 5;
  };
  // This copies the given element and places it in the value column at the given height, bold, 9
  // points and right-aligned, whatever position and font it came with.
  const auto valor = [&](double yy, const ReportElement &e) {
    ReportElement v = e;
    v.x = xv;
    v.y = yy;
    v.w = wValor;
    v.h = 5;
    v.fontSpec = ReportFont{QStringLiteral("Arial"), 9};
    v.fontSpec.bold = true;
    v.right();
    resumo << v;
  };
  // The height is kept before linha advances y, so the value lines up with the first of its two
  // label lines.
  const double ySaldo = y;
  linha(QStringLiteral("SALDO DO EXTRATO DE CONTA NO ÚLTIMO DIA DO MÊS"), true);
  linha(QStringLiteral("saldo dos Anexo I e Anexo II"));
  resumo << texto(xs, ySaldo, 28, 5, QStringLiteral("( ") + p.periodo.sDtFimBarra + QStringLiteral(" )")).center();
  // The bank balance is formatted now, as fixed text. The V2, V4 and V5 amounts are totals filled
  // in when the report is printed.
  valor(ySaldo, rpt::text(0, 0, 0, 0, formataNumero(*v3, kMascaraResumo)));
  y += 1;
  linha(QStringLiteral("1 - Depósitos ainda não creditados no extrato - ANEXO I"));
  const double ySomar = y;
  linha(QStringLiteral("2 - Débitos vários não contabilizados - ANEXO II"));
  resumo << texto(xs, ySomar, 28, 5, QStringLiteral("(SOMAR)")).center();
  valor(ySomar, rpt::total(0, 0, 0, 0, QStringLiteral("V2"), ReportScope::Report, kMascaraResumo));
  // Tracing y from topo = 4: the lines start at 5 and 10, then 16 and 21, then 27 and 32, then 38
  // (sub-total) and 44 (accounting balance), ending at y = 49. The box is therefore 49.5 − 4 =
  // 45.5 tall and the band 50 tall.
  y += 1;
  linha(QStringLiteral("3 - Cheques emitidos e ainda não apresentados"));
  const double ySubtrair = y;
  linha(QStringLiteral("4 - Créditos vários não contabilizados - ANEXO III"));
  resumo << texto(xs, ySubtrair, 28, 5, QStringLiteral("(SUBTRAIR)")).center();
  valor(ySubtrair, rpt::total(0, 0, 0, 0, QStringLiteral("V4"), ReportScope::Report, kMascaraResumo));
  y += 1;
  const double ySub = y;
  linha(QStringLiteral("SUB-TOTAL"), true);
  valor(ySub, rpt::total(0, 0, 0, 0, QStringLiteral("V5"), ReportScope::Report, kMascaraResumo));
  y += 1;
  const double yContabil = y;
  linha(QStringLiteral("SALDO QUE TEM QUE COINCIDIR COM OS REGISTRO CONTÁBEIS:"), true);
  valor(yContabil, rpt::text(0, 0, 0, 0, formataNumero(*v1, kMascaraResumo)));
  resumo << rpt::box(0, topo, largura, y + 0.5 - topo);
  resumo.height = y + 1;
  d.summary = resumo;

  // Unlike model 2, the frame is applied last, after the signers, their style and the date have
  // been set.
  m->assinaturas = {p.assinaturas.contabilidade, p.assinaturas.cheques};
  m->estilo = EstiloAssinatura::Campos;
  m->data = p.hoje;
  m->aplica(d);
  return r;
}

} // namespace tcerj
