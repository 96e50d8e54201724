/*
 * Builds the fixed list of annexes once and hands out the same list on every call, formats the
 * twelve reference-month labels and a month's period texts, and reads the entity list, the working
 * year and an entity's header texts from TABEMPRESA and CADCLI. Each database read gives nullopt
 * or an empty text on failure and, when `erro` is given, fills it through databaseErrorMessage.
 * Retorna_Entidade answers one field by running the whole dadosDaEntidade read, and Retorna_Cargo
 * passes its arguments straight to assinantesDoRelatorio.
 */
#include "annexes/annex_catalogue.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "formatting/entity_entry.h"
#include "formatting/general_functions.h"
#include "data/database_error.h"
#include "responsible/report_signers.h"

namespace tcerj {

// The list is a function-local static built by an immediately called lambda, so it is built on the
// first call and every later call returns a reference to that same vector.
const QVector<ItemCatalogo> &catalogoAnexos() {
  static const QVector<ItemCatalogo> itens = [] {
    // The literals carry accented letters, so they are read as UTF-8; an item whose third field is
    // `{}` has no Word file and is a report window.
    const auto u = [](const char *s) { return QString::fromUtf8(s); };
    return QVector<ItemCatalogo>{
        {u("MODELO 1"), u("Relação dos Responsáveis - *doc"), u("Modelo.01.doc")},
        {u("MODELO 2"), u("Demonstrativos dos Adiantamentos Concedidos"), {}},
        {u("MODELO 5"), u("Relação de Restos a Pagar"), {}},
        {u("MODELO 6"), u("Conciliação Bancária"), {}},
        {u("MODELO 7"), u("Termo de Verificação dos Valores Existentes na Tesouraria - *doc"), u("Modelo.07.doc")},
        {u("MODELO 8"), u("Relatório do Responsável pelo Setor Contábil - *doc"), u("Modelo.08.doc")},
        {u("MODELO 9"), u("Termo de Transferência de Responsabilidade - *doc"), u("Modelo.09.doc")},
        {u("MODELO 10"), u("Termo de Entrega de Bens e Valores - *doc"), u("Modelo.10.doc")},
        {u("MODELO 11"), u("Bens Patrimoniais (Arrolamento das Existências)"), {}},
        {u("MODELO 12"), u("Bens Patrimoniais (Demonstrativo da Movimentação)"), {}},
        {u("MODELO 13"), u("Termo de Conferência Anual - *doc"), u("Modelo.13.doc")},
        {u("MODELO 14"), u("Pronunciamento do Diregente - *doc"), u("Modelo.14.doc")},
        {u("MODELO 15"), u("Declaração do Responsável pelo Setor Contábil - *doc"), u("Modelo.15.doc")},
        {u("MODELO 16"), u("Termo de Transferência de Responsabilidade - *doc"), u("Modelo.16.doc")},
        {u("MODELO 17"), u("Bens Patrimoniais (Termo de Baixa Definitiva)"), {}},
        {u("MODELO 18"), u("Ficha Individual de Bens Patrimoniais - FBP"), {}},
        {u("MODELO 19"), u("Termo de Entrega de Bens e Valores - *doc"), u("Modelo.19.doc")},
        {u("MODELO 20"), u("Bens em Almoxarifado (Arrolamento das Existências)"), {}},
        {u("MODELO 21"), u("Bens em Almoxarifado - Demonstrativo Mensal das Operações"), {}},
        {u("MODELO 22"), u("Bens em Almoxarifado - Termo de Verficação - *doc"), u("Modelo.22.doc")},
        {u("MODELO 23"), u("Bens em Almoxarifado - Pronunciamento do Dirigente - *doc"), u("Modelo.23.doc")},
        {u("MODELO 24"), u("Bens em Almoxarifado - Declaração do Responsável Pelo Setor Contábil - *doc"),
         u("Modelo.24.doc")},
        {u("MODELO 25"), u("Bens em Almoxarifado - Termo de Transferência de Responsabilidade - *doc"),
         u("Modelo.25.doc")},
        {u("MODELO 26"), u("Bens em Almoxarifado - Termo de Entrega de Bens e Valores - *doc"),
         u("Modelo.26.doc")},
        {u("ANEXO IX"), u("Relação de Pagamentos Realizados"), {}},
        {u("Quadro"), u("Relação de Pagamentos Realizados da Educação"), {}},
        {u("Quadro A"), u("Consolidado"), {}},
    };
  }();
  return itens;
}

QStringList mesesDeReferencia() {
  QStringList r;
  // The month number is padded to two digits with '0' (3 gives "03"), and the name is taken by
  // dereferencing what NOME_MES returns for the number as text.
  for (int m = 1; m <= 12; ++m)
    r << QStringLiteral("%1 - %2").arg(m, 2, 10, QLatin1Char('0')).arg(*NOME_MES(QString::number(m)));
  return r;
}

std::optional<PeriodoMes> periodoDoMes(int mes, int ano) {
  const int ultimo = ULTIMO_DIA(mes, ano);
  // A last day of 0 from ULTIMO_DIA is taken as a month outside 1 to 12; the year bound keeps "%4"
  // to exactly four digits.
  if (ultimo == 0 || ano < 1 || ano > 9999)
    return std::nullopt;
  const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
  const QString aaaa = QStringLiteral("%1").arg(ano, 4, 10, QLatin1Char('0'));
  const QString dd = QStringLiteral("%1").arg(ultimo, 2, 10, QLatin1Char('0'));
  PeriodoMes p;
  p.mes = mes;
  p.ano = ano;
  // With month 3 and a last day of 31 the four texts are "01.03.YYYY", "31.03.YYYY", "01/03/YYYY"
  // and "31/03/YYYY".
  p.sDtIniMes = QStringLiteral("01.") + mm + QLatin1Char('.') + aaaa;
  p.sDtFimMes = dd + QLatin1Char('.') + mm + QLatin1Char('.') + aaaa;
  p.sDtIniBarra = QStringLiteral("01/") + mm + QLatin1Char('/') + aaaa;
  p.sDtFimBarra = dd + QLatin1Char('/') + mm + QLatin1Char('/') + aaaa;
  return p;
}

std::optional<QStringList> listaEntidadesAnexos(QSqlDatabase db, QString *erro) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"))) {
    if (erro)
      *erro = databaseErrorMessage(q.lastError());
    return std::nullopt;
  }
  // The consolidated entry always comes first, even when TABEMPRESA has no rows, and then one
  // entry per entity in EMPRESA order.
  QStringList r{kEntradaConsolidado};
  while (q.next())
    r << entradaDaEntidade(q.value(0).toInt(), q.value(1).toString());
  return r;
}

QString anoDeTrabalho(QSqlDatabase db, QString *erro) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT MEXER FROM CADCLI"))) {
    if (erro)
      *erro = databaseErrorMessage(q.lastError());
    return {};
  }
  // Only the first CADCLI row is read; an empty table gives the empty text with `erro` left
  // untouched, just like an unreadable year except for the message.
  return q.next() ? q.value(0).toString() : QString();
}

std::optional<DadosEntidade> dadosDaEntidade(QSqlDatabase db, int empresa, QString *erro) {
  QSqlQuery ent(db);
  ent.setForwardOnly(true);
  if (!ent.prepare(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = ?"))) {
    if (erro)
      *erro = databaseErrorMessage(ent.lastError());
    return std::nullopt;
  }
  ent.addBindValue(empresa);
  if (!ent.exec()) {
    if (erro)
      *erro = databaseErrorMessage(ent.lastError());
    return std::nullopt;
  }
  QSqlRecord entidade;
  if (ent.next())
    entidade = ent.record();
  // The entity query is finished before the CADCLI query runs on the same connection.
  ent.finish();
  QSqlQuery cli(db);
  cli.setForwardOnly(true);
  if (!cli.exec(QStringLiteral("SELECT * FROM CADCLI"))) {
    if (erro)
      *erro = databaseErrorMessage(cli.lastError());
    return std::nullopt;
  }
  QSqlRecord cliente;
  if (cli.next())
    cliente = cli.record();

  // A missing entity row leaves an empty record whose values read as empty, so MNOME is not "T"
  // and the installation's name and address are used; the comparison is case-sensitive after
  // trimming.
  const bool propria = entidade.value(QStringLiteral("MNOME")).toString().trimmed() == QLatin1String("T");
  DadosEntidade d;
  d.nome = propria ? entidade.value(QStringLiteral("NOME")).toString() : cliente.value(QStringLiteral("CLNT1")).toString();
  d.endereco = propria ? entidade.value(QStringLiteral("ENDERECO")).toString()
                       : cliente.value(QStringLiteral("ENDERE")).toString();
  d.cidade = cliente.value(QStringLiteral("CID")).toString();
  d.cnpj = propria ? entidade.value(QStringLiteral("CGC")).toString() : QString();
  return d;
}

QString Retorna_Entidade(QSqlDatabase db, const QString &campo, int empresa, QString *erro) {
  const std::optional<DadosEntidade> d = dadosDaEntidade(db, empresa, erro);
  if (!d)
    return {};
  // " nome " and "Nome" both match NOME; an unknown field gives the empty text without setting
  // `erro`.
  const QString c = campo.trimmed().toUpper();
  if (c == QLatin1String("NOME"))
    return d->nome;
  if (c == QLatin1String("ENDERECO"))
    return d->endereco;
  if (c == QLatin1String("CIDADE"))
    return d->cidade;
  if (c == QLatin1String("CNPJ"))
    return d->cnpj;
  return {};
}

QString Retorna_Cargo(QSqlDatabase db, const QString &tipoRelat, const QString &tipoResp, int empresa,
                      const QString &coluna) {
  // Whatever assinantesDoRelatorio finds for the entity, report type and responsibility, only the
  // named column is returned.
  return assinantesDoRelatorio(db, empresa, tipoRelat, tipoResp).coluna(coluna);
}

} // namespace tcerj
