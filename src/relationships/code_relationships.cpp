/*
 * Reads relationship rows from the accounting database into MemTables and describes how each
 * relationship table is written back. Each gateway function names the table, its key column and
 * the editable columns, with their types and widths. leConsulta is the shared reader that
 * leReceitas builds on. The description helpers look codes up in a loaded court table. alteraTodas
 * rewrites one column across every shown row, for the "mark all" and "change all dates" actions.
 */
#include "relationships/code_relationships.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "formatting/entity_entry.h"
#include "relationships/court_tables.h"

namespace tcerj {

namespace {

using Tipo = GatewayColumn::Tipo;
// The indent that starts both the funding-source and the revenue description panel texts.
const QString kEspacosDescricao(17, QLatin1Char(' '));

// Sets a column on every row shown. Rows are followed by id: a change may move
// a row when the table is sorted by that column.
void alteraTodas(MemTable &tabela, const QString &coluna, const QString &valor) {
  // Ids are collected before any change because positions can move once a value changes. For
  // example, in a table sorted by EXP_TCE, setting row 0 from "N" to "S" can send it to the end,
  // and walking by position would then skip one row and visit another twice.
  QList<int> ids;
  for (int i = 0; i < tabela.quantidade(); ++i)
    ids << tabela.idDaLinha(i);
  for (int id : std::as_const(ids)) {
    // A negative position means the id no longer maps to a shown row; that row is skipped rather
    // than written at a wrong position.
    const int p = tabela.posicaoDoId(id);
    if (p >= 0)
      tabela.alteraLinha(p, coluna, valor);
  }
}

} // namespace

// Errors from prepare and exec go through falha, which takes the database's reason and closes the
// destination. A failure of carregaConsulta passes on its own reason instead.
bool leConsulta(QSqlDatabase db, const QString &sql, const QVariantList &valores, MemTable &destino,
                QString *erro) {
  QSqlQuery q(db);
  // The rows are read once, in order, straight into the table, so the query needs no backward
  // scrolling.
  q.setForwardOnly(true);
  const auto falha = [&] {
    if (erro)
      *erro = mensagemDoBanco(q.lastError());
    destino.fecha();
    return false;
  };
  if (!q.prepare(sql))
    return falha();
  // Values are bound by position, so the list order must match the order of the ? placeholders in
  // `sql`.
  for (const QVariant &v : valores)
    q.addBindValue(v);
  if (!q.exec())
    return falha();
  QString motivo;
  if (!destino.carregaConsulta(q, &motivo)) {
    if (erro)
      *erro = motivo;
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- entities

TableGateway gatewayEntidades() {
  return TableGateway(QStringLiteral("TABEMPRESA"),
                      {{QStringLiteral("EMPRESA"), Tipo::Inteiro, true},
                       {QStringLiteral("CODAUDESP"), Tipo::Inteiro}},
                      TableGateway::Condicao::ChaveEAlterados);
}

// ---------------------------------------------------------------- funding sources

TableGateway gatewayFontes() {
  return TableGateway(QStringLiteral("FONCODIGO"),
                      {{QStringLiteral("FONCODIGO"), Tipo::Texto, true},
                       {QStringLiteral("FONCODIGOTCE"), Tipo::Texto, false, kLarguraFonteTce}},
                      TableGateway::Condicao::ChaveEAlterados);
}

// left() returns a shorter code whole; "123456" becomes "1234", and "12" stays "12".
QString codigoFonteTce(const QString &codigo) { return codigo.left(kLarguraFonteTce); }

QString descricaoFonte(const TabelaDoTribunal &tabela, const QString &codigoTce) {
  if (!tabela.existe())
    return QString();
  // linhaDe looks the code up through the table's chaveDe, so it compares what that key function
  // makes of the code. A table that is not loaded gives no row.
  const auto linha = tabela.linhaDe(codigoTce);
  // Only the description follows the indent; unlike descricaoReceita, the code itself is not
  // repeated.
  return linha ? kEspacosDescricao + linha->value(QStringLiteral("DESCRICAO")) : QString();
}

// ---------------------------------------------------------------- revenue lines

std::optional<QStringList> entidadesReceita(QSqlDatabase db, QString *erro) {
  // The text is put together here rather than in SQL: a cast of the number to
  // two characters fails for an entity numbered from 100 on.
  QSqlQuery q(db);
  // The query reads each entity once, in name order, and needs no scrolling back.
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY NOME"))) {
    if (erro)
      *erro = mensagemDoBanco(q.lastError());
    return std::nullopt;
  }
  // The consolidated entry always comes first, so position 0 of the list means every entity. Each
  // later entry is the number, " - " and the name; EMPRESA 105 with NOME "X" gives "105 - X".
  QStringList r{kConsolidado};
  while (q.next())
    r << q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString();
  return r;
}

std::optional<int> empresaDaEntrada(const QString &entrada) { return entidadeDaEntrada(entrada); }

bool leReceitas(QSqlDatabase db, std::optional<int> empresa, MemTable &destino, QString *erro) {
  QString sql = QStringLiteral(
      "SELECT RECDIS.BALCO_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, RECDIS.BALCO, RECDIS.EXP_TCE "
      "FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE RECDIS.EXTRA='N' ");
  QVariantList valores;
  // Without an entity no filter is added and nothing is bound, so the rows of every entity are
  // read.
  if (empresa) {
    sql += QStringLiteral("AND RECDIS.EMPRESA = ? ");
    valores << *empresa;
  }
  sql += QStringLiteral("ORDER BY RECDIS.FICHA");
  if (!leConsulta(db, sql, valores, destino, erro))
    return false;
  // The table is also sorted by FICHA in memory, so its own order no longer depends on the query's
  // ORDER BY.
  destino.ordena(QStringList{QStringLiteral("FICHA")});
  // Makes the first row in FICHA order the current row.
  destino.primeiro();
  return true;
}

TableGateway gatewayReceitas() {
  return TableGateway(QStringLiteral("RECDIS"),
                      {{QStringLiteral("FICHA"), Tipo::Inteiro, true},
                       {QStringLiteral("BALCO_TCE"), Tipo::Texto, false, kLarguraReceitaTce},
                       {QStringLiteral("EXP_TCE"), Tipo::Texto}});
}

void marcaExportacao(MemTable &tabela, bool exporta) {
  alteraTodas(tabela, QStringLiteral("EXP_TCE"), exporta ? QStringLiteral("S") : QStringLiteral("N"));
}

QString descricaoReceita(const TabelaDoTribunal &tabela, const QString &balcoTce) {
  // An empty code, a missing file or a table not loaded all give an empty panel, with no lookup.
  if (!tabela.existe() || !tabela.carregada() || balcoTce.isEmpty())
    return QString();
  // The code is used as written, without chaveDe, which is why a code written with points is not
  // found.
  const int p = tabela.tabela().posicaoDaChave({balcoTce});
  if (p < 0)
    return QString();
  return kEspacosDescricao + balcoTce + QStringLiteral("  ")
         + tabela.tabela().valor(p, QStringLiteral("DESCRICAO"));
}

// ---------------------------------------------------------------- budget lines

const QString kSqlFichasDespesa = QStringLiteral(
    "SELECT\n"
    " A.FICHA, A.DT_INSERIR, A.EMPRESA, A.CATEC, A.CODLO, A.PROJATIV, A.FONCODIGO,\n"
    " A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, (A.PODER||A.ORGAO) AS ORGAO\n"
    "FROM DESDIS A\n"
    " WHERE A.EXTRA = 'N'\n"
    "GROUP BY\n"
    " A.FICHA, A.DT_INSERIR, A.EMPRESA, A.CATEC, A.CODLO, A.PROJATIV,\n"
    " A.FONCODIGO, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, A.PODER, A.ORGAO");

TableGateway gatewayFichasDespesa() {
  return TableGateway(QStringLiteral("DESDIS"), {{QStringLiteral("FICHA"), Tipo::Inteiro, true},
                                                  {QStringLiteral("DT_INSERIR"), Tipo::Data}});
}

void alteraTodasAsDatas(MemTable &tabela, const QDate &data) {
  // The date is stored as eight digits in year, month, day order, the same text on every row.
  alteraTodas(tabela, QStringLiteral("DT_INSERIR"), data.toString(QStringLiteral("yyyyMMdd")));
}

} // namespace tcerj
