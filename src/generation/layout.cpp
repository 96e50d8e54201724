#include "generation/layout.h"

#include <QSqlError>

#include "formatting/decimal_value.h"
#include "formatting/field_rules.h"
#include "generation/error_log.h"

namespace tcerj {

void ContextoGeracao::ESCREVE_ERRO(int seq, const QString &tipo, const QString &id,
                                   const QString &erro, const QString &solucao) {
  if (log)
    log->ESCREVE_ERRO(seq, tipo, id, erro, solucao);
  status = QStringLiteral("0");
}

QSqlRecord ContextoGeracao::consulta(const QString &sql, const QVariantList &valores) {
  auto &q = m_preparadas[sql];
  if (!q) {
    q = std::make_shared<QSqlQuery>(db);
    q->setForwardOnly(true);
    q->setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q->prepare(sql)) {
      const QString e = q->lastError().text();
      q.reset();
      m_preparadas.remove(sql);
      throw ErroGeracao(e);
    }
  }
  for (int i = 0; i < valores.size(); ++i)
    q->bindValue(i, valores[i]);
  if (!q->exec())
    throw ErroGeracao(q->lastError().text());
  QSqlRecord r = q->next() ? q->record() : QSqlRecord();
  q->finish();
  return r;
}

QString ContextoGeracao::DEVOLVE_FONTE(const QString &codigo) {
  const QSqlRecord r = consulta(
      QStringLiteral("SELECT  FONCODIGO.FONCODIGOTCE FROM FONCODIGO WHERE FONCODIGO.FONCODIGO = ?"),
      {codigo});
  if (r.isEmpty())
    return QStringLiteral("0");
  return Linha(r).texto(QStringLiteral("FONCODIGOTCE"));
}

QVariant Linha::valor(const QString &coluna) const { return m_r.value(coluna); }

QString Linha::texto(const QString &coluna) const {
  const QVariant v = m_r.value(coluna);
  if (v.isNull())
    return {};
  switch (v.typeId()) {
  case QMetaType::QDate:
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  case QMetaType::QDateTime:
    return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  case QMetaType::Double: {
    // As the machine writes a number: shortest exact form, decimal comma.
    QString s = QString::number(v.toDouble(), 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
  }
  default:
    return v.toString();
  }
}

QDate Linha::data(const QString &coluna) const {
  const QVariant v = m_r.value(coluna);
  if (v.typeId() == QMetaType::QDateTime)
    return v.toDateTime().date();
  return v.toDate();
}

namespace campo {

Field unidade(const ContextoGeracao &c) { return {4, FORMATA_NUMERO(c.unidade, 4)}; }
Field texto(int largura, const QString &valor) { return {largura, valor}; }
Field limpo(int largura, const QString &valor) { return {largura, LIMPA_TEXTO(valor)}; }
Field numero(int largura, const QString &valor) { return {largura, FORMATA_NUMERO(valor, largura)}; }
Field data(const Linha &l, const QString &coluna) { return {8, FORMATA_DATA(l.valor(coluna))}; }
Field branco(int largura) { return {largura, QString()}; }

Field valorDe(const QVariant &v, int largura, int decimais) {
  // A null amount is written as zero, like the columns the queries protect
  // with COALESCE: one empty column must not stop the whole month's files.
  const QVariant efetivo = v.isNull() ? QVariant(0) : v;
  const auto texto = VALOR_DECIMAL(decimais, efetivo);
  if (!texto)
    throw ErroGeracao(QStringLiteral("'%1' não é um valor numérico válido").arg(v.toString()));
  return {largura, FORMATA_VALOR(*texto, largura)};
}

Field valor(const Linha &l, const QString &coluna, int largura) {
  return valorDe(l.valor(coluna), largura);
}

Field competencia(const Linha &l, const QString &ano, const QString &mes) {
  return {6, FORMATA_NUMERO(l.texto(ano) + PREENCHE_ZEROS(l.texto(mes), 2), 6)};
}

QString catec8(const Linha &l, const QString &coluna) {
  return SO_NUMEROS(l.texto(coluna)).left(8);
}

QString tipoProjAtiv(const QString &projativ) {
  const QString p = LIMPA_TEXTO(projativ).left(1);
  return p == QLatin1String("0") ? QStringLiteral("3") : p;
}

Field subempenho(const Linha &l) {
  const QString tpem = l.texto(QStringLiteral("TPEM"));
  if (tpem == QLatin1String("GL") || tpem == QLatin1String("ES"))
    return limpo(10, l.texto(QStringLiteral("SUBEM")));
  return numero(10, QStringLiteral("0"));
}

} // namespace campo
} // namespace tcerj
