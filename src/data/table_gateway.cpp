/*
 * Turns a table described as typed columns into parameterised INSERT, UPDATE and DELETE
 * statements, runs them, and translates database errors into Portuguese messages. The constructor
 * checks the description once and keeps the reason in m_erro, and executa() refuses to run while
 * it is set. converte() turns a row's text values into typed QVariants. insere(), altera() and
 * apaga() bind values in the same order the sql* methods place their placeholders; both sides go
 * through escritas(), so column order always follows the description. mensagemDoBanco() and
 * conexaoPerdida() classify a QSqlError by searching its text.
 */
#include "data/table_gateway.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlQuery>

#include "data/database_error.h"

namespace tcerj {

namespace {

bool identificador(const QString &nome) {
  // An upper-case letter, then up to 30 of A-Z, 0-9, _ or $, so 31 characters at most; lower-case
  // or quoted names fail, which keeps names put into the statement text free of SQL syntax.
  static const QRegularExpression re(QStringLiteral("^[A-Z][A-Z0-9_$]{0,30}$"));
  return re.match(nome).hasMatch();
}

// A null QVariant of the column's type, so the driver binds a typed NULL; decimals are bound as
// text, so their NULL is a null string.
QVariant nulo(GatewayColumn::Tipo t) {
  switch (t) {
  case GatewayColumn::Tipo::Inteiro: return QVariant(QMetaType::fromType<qlonglong>());
  case GatewayColumn::Tipo::Decimal: return QVariant(QMetaType::fromType<QString>());
  case GatewayColumn::Tipo::Data: return QVariant(QMetaType::fromType<QDate>());
  case GatewayColumn::Tipo::Texto: break;
  }
  return QVariant(QMetaType::fromType<QString>());
}

QDate leData(const QString &t) {
  // Formats are tried in order and the first valid date wins; text matching none gives an invalid
  // QDate, which the caller reports.
  for (const char *f : {"yyyyMMdd", "dd/MM/yyyy", "yyyy-MM-dd", "dd.MM.yyyy"}) {
    const QDate d = QDate::fromString(t, QLatin1String(f));
    if (d.isValid())
      return d;
  }
  return {};
}

} // namespace

TableGateway::TableGateway(QString tabela, QList<GatewayColumn> colunas, Condicao condicao)
    : m_tabela(std::move(tabela)), m_colunas(std::move(colunas)), m_condicao(condicao) {
  // Each failing check overwrites m_erro, so the last failure found is kept; the key check only
  // runs when nothing else failed.
  m_erro.clear();
  if (!identificador(m_tabela))
    m_erro = QStringLiteral("nome de tabela inválido: %1").arg(m_tabela);
  bool temChave = false;
  QStringList vistos;
  for (const GatewayColumn &c : std::as_const(m_colunas)) {
    if (!identificador(c.nome) || vistos.contains(c.nome))
      m_erro = QStringLiteral("coluna inválida ou repetida em %1: %2").arg(m_tabela, c.nome);
    vistos << c.nome;
    temChave = temChave || c.chave;
  }
  // At least one key column is required, because UPDATE and DELETE find rows by the key alone.
  if (m_erro.isEmpty() && !temChave)
    m_erro = QStringLiteral("a tabela %1 não tem chave descrita").arg(m_tabela);
}

QStringList TableGateway::chave() const {
  QStringList r;
  for (const GatewayColumn &c : m_colunas)
    if (c.chave)
      r << c.nome;
  return r;
}

const GatewayColumn *TableGateway::coluna(const QString &nome) const {
  for (const GatewayColumn &c : m_colunas)
    if (c.nome == nome)
      return &c;
  return nullptr;
}

// Walks the description, not the argument, so the result follows column order, drops unknown names
// and lists each column once even if alteradas repeats it.
QStringList TableGateway::escritas(const QStringList &alteradas) const {
  QStringList r;
  for (const GatewayColumn &c : m_colunas)
    if (alteradas.contains(c.nome))
      r << c.nome;
  return r;
}

// For columns A and B of table T this gives "INSERT INTO T (A, B) VALUES (?, ?)".
QString TableGateway::sqlInsert(const QStringList &colunas) const {
  const QStringList cols = escritas(colunas);
  QStringList marcas;
  for (qsizetype i = 0; i < cols.size(); ++i)
    marcas << QStringLiteral("?");
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
      .arg(m_tabela, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

// Placeholders come as SET values, then key values, then, for ChaveEAlterados, the read values of
// the same columns; with key K and changed A: "UPDATE T SET A = ? WHERE K = ? AND A IS NOT
// DISTINCT FROM ?". IS NOT DISTINCT FROM lets a NULL read value match a NULL still in the row.
QString TableGateway::sqlUpdate(const QStringList &alteradas) const {
  const QStringList cols = escritas(alteradas);
  QStringList sets, onde;
  for (const QString &c : cols)
    sets << c + QStringLiteral(" = ?");
  for (const QString &k : chave())
    onde << k + QStringLiteral(" = ?");
  if (m_condicao == Condicao::ChaveEAlterados)
    for (const QString &c : cols)
      onde << c + QStringLiteral(" IS NOT DISTINCT FROM ?");
  return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
      .arg(m_tabela, sets.join(QStringLiteral(", ")), onde.join(QStringLiteral(" AND ")));
}

QString TableGateway::sqlDelete() const {
  QStringList onde;
  for (const QString &k : chave())
    onde << k + QStringLiteral(" = ?");
  return QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_tabela, onde.join(QStringLiteral(" AND ")));
}

std::optional<QVariantMap> TableGateway::valores(const DataPacketRow &linha, QString *erro) const {
  return converte(linha, false, erro);
}

std::optional<QVariantMap> TableGateway::valoresLidos(const DataPacketRow &linha, QString *erro) const {
  return converte(linha, true, erro);
}

std::optional<QVariantMap> TableGateway::converte(const DataPacketRow &linha, bool comoLido,
                                                  QString *erro) const {
  QVariantMap r;
  for (const GatewayColumn &c : m_colunas) {
    const auto it = linha.constFind(c.nome);
    // A field absent from the row is left out of the map, so altera() can bind a typed NULL for
    // it.
    if (it == linha.constEnd())
      continue;
    const QString t = it->trimmed();
    // A blank non-text value becomes NULL before any parsing, so "  " never fails as a number or a
    // date; texts go on, because a text read as empty must stay as read.
    if (t.isEmpty() && c.tipo != GatewayColumn::Tipo::Texto) {
      r.insert(c.nome, nulo(c.tipo));
      continue;
    }
    const auto falha = [&](const QString &tipo) {
      if (erro)
        *erro = QStringLiteral("O valor \"%1\" da coluna %2 não é %3.").arg(*it, c.nome, tipo);
      return std::nullopt;
    };
    switch (c.tipo) {
    case GatewayColumn::Tipo::Texto: {
      // Values read go through presentText and are never cut, so a condition compares against the
      // text the row held.
      if (comoLido) {
        r.insert(c.nome, presentText(*it));
        break;
      }
      QString v = *it;
      // With cortaEm 4, "ABCDEF" is written as "ABCD"; a text that ends up empty is written as
      // NULL.
      if (c.cortaEm > 0 && v.size() > c.cortaEm)
        v.truncate(c.cortaEm);
      r.insert(c.nome, v.isEmpty() ? nulo(c.tipo) : QVariant(v));
      break;
    }
    case GatewayColumn::Tipo::Inteiro: {
      bool ok = false;
      // Parses the trimmed text; "12a" or a number beyond the range of qlonglong fails.
      const qlonglong v = t.toLongLong(&ok);
      if (!ok)
        return falha(QStringLiteral("um número inteiro"));
      r.insert(c.nome, v);
      break;
    }
    case GatewayColumn::Tipo::Decimal: {
      // Bound as exact text: the database converts it without a binary fraction.
      static const QRegularExpression re(QStringLiteral("^[-+]?\\d+([.,]\\d+)?$"));
      // Accepts an optional sign, digits and at most one separator: "1234,50" is bound as
      // "1234.50", while "1.234,50" is refused.
      if (!re.match(t).hasMatch())
        return falha(QStringLiteral("um número"));
      r.insert(c.nome, QString(t).replace(QLatin1Char(','), QLatin1Char('.')));
      break;
    }
    case GatewayColumn::Tipo::Data: {
      const QDate d = leData(t);
      if (!d.isValid())
        return falha(QStringLiteral("uma data válida"));
      r.insert(c.nome, d);
      break;
    }
    }
  }
  return r;
}

GatewayResult TableGateway::executa(QSqlDatabase db, const QString &sql,
                                    const QVariantList &valores) const {
  GatewayResult r;
  // An invalid description never reaches the database; the result carries the description's
  // reason.
  if (!valido()) {
    r.erro = m_erro;
    return r;
  }
  QSqlQuery q(db);
  if (!q.prepare(sql)) {
    r.erroBanco = q.lastError();
    r.erro = mensagemDoBanco(r.erroBanco);
    r.conexaoPerdida = conexaoPerdida(r.erroBanco);
    return r;
  }
  for (const QVariant &v : valores)
    q.addBindValue(v);
  if (!q.exec()) {
    r.erroBanco = q.lastError();
    r.erro = mensagemDoBanco(r.erroBanco);
    r.conexaoPerdida = conexaoPerdida(r.erroBanco);
    return r;
  }
  r.ok = true;
  // Zero here means the WHERE found no row, as when a ChaveEAlterados condition no longer matches
  // another user's change.
  r.linhas = q.numRowsAffected();
  return r;
}

GatewayResult TableGateway::insere(QSqlDatabase db, const QVariantMap &valores) const {
  // Only keys of valores that the gateway knows are inserted, in description order, matching the
  // placeholders of sqlInsert.
  const QStringList cols = escritas(valores.keys());
  QVariantList v;
  for (const QString &c : cols)
    v << valores.value(c);
  return executa(db, sqlInsert(cols), v);
}

GatewayResult TableGateway::altera(QSqlDatabase db, const QVariantMap &original,
                                   const QVariantMap &novo, const QStringList &alteradas) const {
  const QStringList cols = escritas(alteradas);
  // With nothing known to write no statement runs, and ok only reflects whether the description is
  // valid.
  if (cols.isEmpty()) {
    GatewayResult r;
    r.ok = valido();
    r.erro = m_erro;
    return r;
  }
  QVariantList v;
  for (const QString &c : cols)
    v << (novo.contains(c) ? novo.value(c) : nulo(coluna(c)->tipo));
  for (const QString &k : chave())
    v << original.value(k);
  if (m_condicao == Condicao::ChaveEAlterados)
    for (const QString &c : cols)
      v << (original.contains(c) ? original.value(c) : nulo(coluna(c)->tipo));
  return executa(db, sqlUpdate(cols), v);
}

GatewayResult TableGateway::apaga(QSqlDatabase db, const QVariantMap &original) const {
  QVariantList v;
  for (const QString &k : chave())
    v << original.value(k);
  return executa(db, sqlDelete(), v);
}

QString TableGateway::descreveChave(const DataPacketRow &linha) const {
  QStringList partes;
  for (const QString &k : chave())
    partes << k + QLatin1Char(' ') + linha.value(k);
  return partes.join(QStringLiteral(", "));
}

// ---------------------------------------------------------------- database messages

bool conexaoPerdida(const QSqlError &erro) {
  // Searches the database and driver texts together, ignoring case, for phrases of a broken
  // connection; any match counts as lost.
  const QString t = erro.databaseText() + QLatin1Char(' ') + erro.driverText();
  for (const char *s : {"connection shutdown", "connection lost", "Error reading data from the connection",
                        "Error writing data to the connection", "Unable to complete network request",
                        "connection rejected", "Connection shutdown", "attachment handle",
                        "invalid database handle"})
    if (t.contains(QLatin1String(s), Qt::CaseInsensitive))
      return true;
  return false;
}

QString mensagemDoBanco(const QSqlError &erro) {
  // Prefers the database's own text and falls back to the combined text when the database gave
  // none.
  const QString texto = erro.databaseText().isEmpty() ? erro.text() : erro.databaseText();
  const auto captura = [&texto](const char *padrao) {
    return QRegularExpression(QLatin1String(padrao)).match(texto);
  };
  QString explicacao;
  QRegularExpressionMatch m;
  // Checks run in order and the first match picks the explanation, so a lost connection is
  // reported ahead of any constraint text it might carry.
  if (conexaoPerdida(erro)) {
    explicacao = QStringLiteral("A conexão com o banco de dados foi perdida.");
  } else if ((m = captura("PRIMARY or UNIQUE KEY constraint \"([^\"]+)\" on table \"([^\"]+)\"")).hasMatch()) {
    explicacao = QStringLiteral("Já existe um registro com a mesma chave na tabela %1 (restrição %2).")
                     .arg(m.captured(2), m.captured(1));
  } else if ((m = captura("FOREIGN KEY constraint \"([^\"]+)\" on table \"([^\"]+)\"")).hasMatch()) {
    explicacao = QStringLiteral("O registro depende de outro que não existe, ou outro depende dele "
                                "(restrição %1 da tabela %2).")
                     .arg(m.captured(1), m.captured(2));
  } else if ((m = captura("validation error for column \"?([^,]+?)\"?, value \"\\*\\*\\* null \\*\\*\\*\"")).hasMatch()) {
    explicacao = QStringLiteral("A coluna %1 precisa ser preenchida.")
                     .arg(QString(m.captured(1)).remove(QLatin1Char('"')));
  } else if (texto.contains(QLatin1String("string right truncation"))) {
    explicacao = QStringLiteral("Um texto é maior do que a coluna do banco de dados aceita.");
  } else if (texto.contains(QLatin1String("numeric overflow")) ||
             texto.contains(QLatin1String("numeric value is out of range"))) {
    explicacao = QStringLiteral("Um número é maior do que a coluna do banco de dados aceita.");
  } else if (texto.contains(QLatin1String("conversion error"))) {
    explicacao = QStringLiteral("Um valor não está no formato que a coluna do banco de dados aceita.");
  } else if (texto.contains(QLatin1String("lock conflict")) || texto.contains(QLatin1String("deadlock")) ||
             texto.contains(QLatin1String("update conflicts"))) {
    explicacao = QStringLiteral("O registro está sendo alterado por outro usuário; tente gravar de novo.");
  } else if ((m = captura("exception \\d+\\s*-\\s*(\\w+)\\s*-\\s*(.+?)(\\s+-\\s+At |$)")).hasMatch()) {
    explicacao = QStringLiteral("O banco de dados recusou a alteração: %1").arg(m.captured(2).trimmed());
  } else if (const DatabaseFailure f = classifyDatabaseError(texto); f != DatabaseFailure::Other) {
    // Reaching or reading the database failed, not the change itself.
    explicacao = QString::fromUtf8(databaseFailureMeaning(f));
  } else if (texto.contains(QLatin1String("no permission"))) {
    explicacao = QStringLiteral("O usuário do banco de dados não tem permissão para esta alteração.");
  } else {
    explicacao = QStringLiteral("O banco de dados recusou a operação.");
  }
  // The database text follows the explanation with its whitespace collapsed onto one line; an
  // empty text adds nothing.
  const QString detalhe = texto.simplified();
  return detalhe.isEmpty() ? explicacao
                           : explicacao + QStringLiteral(" (Mensagem do banco: %1)").arg(detalhe);
}

} // namespace tcerj
