/*
 * Turns query rows into the values and fixed-width fields the layouts write, and keeps the run's
 * look-up caches. When a query first executes, its record is resolved once into a ColunasConsulta.
 * Linha::atual then copies the current row by position, and Linha reads values back by name
 * through that shared index. ContextoGeracao keeps its prepared statements, funding-source codes,
 * existence answers and court item tables for as long as the context lives. A bad number from the
 * data is logged and written as "0", which also drops the file status to "0". Program or database
 * faults throw ErroGeracao and stop the run.
 */
#include "generation/layout.h"

#include <QSqlError>
#include <QSqlField>

#include "formatting/decimal_value.h"
#include "formatting/field_rules.h"
#include "formatting/general_functions.h"
#include "generation/error_log.h"
#include "data/database_error.h"
#include "relationships/court_tables.h"

namespace tcerj {

// Names are upper-cased so a lookup ignores how the driver cases them. m_nomes keeps every name in
// position order, duplicates included, so quantidade() equals the record's field count.
ColunasConsulta::ColunasConsulta(const QSqlRecord &descricao, QString origem)
    : m_origem(std::move(origem)) {
  for (int i = 0; i < descricao.count(); ++i) {
    const QString nome = descricao.fieldName(i).toUpper();
    m_nomes << nome;
    // The first of two columns with one name is the one read, as by name.
    if (!m_indices.contains(nome))
      m_indices.insert(nome, i);
  }
}

int ColunasConsulta::indice(const QString &coluna) const {
  // The layouts name their columns in upper case: found as given, without a copy.
  auto it = m_indices.constFind(coluna);
  // The second try upper-cases a name given in lower or mixed case, so "valor" still finds
  // "VALOR".
  if (it == m_indices.constEnd())
    it = m_indices.constFind(coluna.toUpper());
  if (it == m_indices.constEnd())
    throw ErroGeracao(QStringLiteral("%1: a coluna %2 não existe na consulta (erro do programa)")
                          .arg(m_origem, coluna));
  return *it;
}

Linha::Linha(std::shared_ptr<const ColunasConsulta> colunas, QVariantList valores,
             ContextoGeracao *contexto)
    : m_colunas(std::move(colunas)), m_valores(std::move(valores)), m_contexto(contexto) {}

// Reads positions 0..n-1 of the current row, so `colunas` must come from the record of this same
// query; preparada keeps the two together per SQL text.
Linha Linha::atual(const QSqlQuery &q, const std::shared_ptr<const ColunasConsulta> &colunas,
                   ContextoGeracao *contexto) {
  QVariantList valores;
  const int n = colunas->quantidade();
  valores.reserve(n);
  for (int i = 0; i < n; ++i)
    valores << q.value(i);
  return Linha(colunas, std::move(valores), contexto);
}

QVariant Linha::valor(const QString &coluna) const {
  // A default Linha (what consulta returns when no row matched) has no columns, and reading it is
  // a program error rather than an empty value; callers test vazia() first.
  if (!m_colunas)
    throw ErroGeracao(QStringLiteral("leitura da coluna %1 sem linha (erro do programa)").arg(coluna));
  return m_valores.value(m_colunas->indice(coluna));
}

QString Linha::texto(const QString &coluna) const {
  const QVariant v = valor(coluna);
  // Tested before the type switch, so a null date or number gives "" instead of a formatted value.
  if (v.isNull())
    return {};
  switch (v.typeId()) {
  case QMetaType::QDate:
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  case QMetaType::QDateTime:
    return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  // Example: 1234.5 gives "1234,5" and 0.1 gives "0,1".
  case QMetaType::Double: {
    // As the machine writes a number: shortest exact form, decimal comma.
    QString s = QString::number(v.toDouble(), 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
  }
  // Strings, integers, and the exact numerics that the HighPrecision policy makes Qt return as
  // text pass through unchanged.
  default:
    return v.toString();
  }
}

QDate Linha::data(const QString &coluna) const {
  const QVariant v = valor(coluna);
  // A timestamp is cut to its date; any other type goes through toDate, so a null or non-date
  // value gives an invalid QDate.
  if (v.typeId() == QMetaType::QDateTime)
    return v.toDateTime().date();
  return v.toDate();
}

bool abreComParametros(QSqlQuery &q, const QString &sql, const ContextoGeracao &ctx, QString *erro) {
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  if (!q.prepare(sql)) {
    if (erro) *erro = databaseErrorMessage(q.lastError());
    return false;
  }
  // Each named parameter is bound only when its name appears in the prepared text, so a query may
  // use any subset of the five.
  const QString texto = q.lastQuery();
  if (texto.contains(QLatin1String(":EMPRESA")))
    q.bindValue(QStringLiteral(":EMPRESA"), ctx.empresa);
  if (texto.contains(QLatin1String(":DTINI")))
    q.bindValue(QStringLiteral(":DTINI"), ctx.dtIni);
  if (texto.contains(QLatin1String(":DTFIM")))
    q.bindValue(QStringLiteral(":DTFIM"), ctx.dtFim);
  if (texto.contains(QLatin1String(":ANO")))
    q.bindValue(QStringLiteral(":ANO"), ctx.ano);
  if (texto.contains(QLatin1String(":MES")))
    q.bindValue(QStringLiteral(":MES"), ctx.mes);
  // The message is written only when `erro` is not null; false is returned either way.
  if (!q.exec()) {
    if (erro) *erro = databaseErrorMessage(q.lastError());
    return false;
  }
  return true;
}

QString Layout::tipoDoLog() const {
  // A tipoErro set by the layout always wins over the heading.
  if (!tipoErro.isEmpty())
    return tipoErro;
  // "21. DIARIA" -> "DIARIA"
  const int ponto = titulo.indexOf(QLatin1String(". "));
  // A heading without ". " is passed whole to TIRA_ACENTO.
  return TIRA_ACENTO(ponto >= 0 ? titulo.mid(ponto + 2) : titulo);
}

void ContextoGeracao::ESCREVE_ERRO(int seq, const QString &tipo, const QString &id,
                                   const QString &erro, const QString &solucao) {
  ESCREVE_ERRO_SEM_STATUS(seq, tipo, id, erro, solucao);
  // The status becomes "0" even when no log is attached.
  status = QStringLiteral("0");
}

void ContextoGeracao::ESCREVE_ERRO_SEM_STATUS(int seq, const QString &tipo, const QString &id,
                                              const QString &erro, const QString &solucao) {
  // With no log the entry is dropped, and the status is left unchanged.
  if (log)
    log->ESCREVE_ERRO(seq, tipo, id, erro, solucao);
}

// The first call with a given SQL text prepares it; later calls rebind the values by position and
// execute the same statement again. A prepare or exec failure throws.
ContextoGeracao::Preparada &ContextoGeracao::preparada(const QString &sql,
                                                       const QVariantList &valores) {
  auto it = m_preparadas.find(sql);
  if (it == m_preparadas.end()) {
    auto q = std::make_shared<QSqlQuery>(db);
    q->setForwardOnly(true);
    q->setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q->prepare(sql))
      throw ErroGeracao(q->lastError().text());
    // Stored without columns: they are resolved below, after the first execution.
    it = m_preparadas.insert(sql, Preparada{q, nullptr});
  }
  QSqlQuery &q = *it->query;
  for (int i = 0; i < valores.size(); ++i)
    q.bindValue(i, valores[i]);
  if (!q.exec())
    throw ErroGeracao(q.lastError().text());
  // The origin is the layout current at this first execution. Later layouts that run the same text
  // keep that name in their column errors.
  if (!it->colunas) {
    const QString origem = layoutAtual ? layoutAtual->titulo : QStringLiteral("Consulta");
    it->colunas = std::make_shared<const ColunasConsulta>(q.record(), origem);
  }
  return *it;
}

Linha ContextoGeracao::consulta(const QString &sql, const QVariantList &valores) {
  Preparada &p = preparada(sql, valores);
  Linha r = p.query->next() ? Linha::atual(*p.query, p.colunas, this) : Linha();
  // finish() releases the result set, so the cached statement can be executed again with new
  // values. Only the first row is read.
  p.query->finish();
  return r;
}

QList<Linha> ContextoGeracao::consultaTodas(const QString &sql, const QVariantList &valores) {
  Preparada &p = preparada(sql, valores);
  QList<Linha> linhas;
  while (p.query->next())
    linhas << Linha::atual(*p.query, p.colunas, this);
  p.query->finish();
  return linhas;
}

QString ContextoGeracao::DEVOLVE_FONTE(const QString &codigo) {
  const auto achado = m_fontes.constFind(codigo);
  if (achado != m_fontes.constEnd())
    return *achado;
  const Linha r = consulta(
      QStringLiteral("SELECT  FONCODIGO.FONCODIGOTCE FROM FONCODIGO WHERE FONCODIGO.FONCODIGO = ?"),
      {codigo});
  // An unrelated code gives "0", and that answer is cached too, so the code is not queried again.
  const QString fonte = r.vazia() ? QStringLiteral("0") : r.texto(QStringLiteral("FONCODIGOTCE"));
  m_fontes.insert(codigo, fonte);
  return fonte;
}

bool ContextoGeracao::existe(const QString &sql, const QVariant &valor) {
  // operator[] creates an empty inner map the first time a SQL text is seen.
  QHash<QString, bool> &vistos = m_existentes[sql];
  // The key is the value's text, so the integer 5 and the string "5" share one answer.
  const QString chave = valor.toString();
  const auto achado = vistos.constFind(chave);
  if (achado != vistos.constEnd())
    return *achado;
  const bool encontrado = !consulta(sql, {valor}).vazia();
  vistos.insert(chave, encontrado);
  return encontrado;
}

const TabelaDoTribunal &ContextoGeracao::tabela(std::shared_ptr<TabelaDoTribunal> &cache, int tipo) {
  // The cache is filled only after both the load and the existence check pass. A failure leaves it
  // empty, so the next call tries again and throws again.
  if (!cache) {
    const auto t = static_cast<TabelaTribunal>(tipo);
    auto nova = std::make_shared<TabelaDoTribunal>(t);
    QString erro;
    if (!nova->carrega(&erro))
      throw ErroGeracao(erro);
    if (!nova->existe())
      throw ErroGeracao(QStringLiteral("Não Foi Localizado o Arquivo de Parâmetros \"%1\" (%2)!")
                            .arg(definicaoTabela(t).nome, arquivoTabela(t)));
    cache = std::move(nova);
  }
  return *cache;
}

void ContextoGeracao::usaTabelas(std::shared_ptr<TabelaDoTribunal> despesa,
                                 std::shared_ptr<TabelaDoTribunal> receita) {
  // Passing null for either table makes its next use load it from the tables folder.
  m_despesa = std::move(despesa);
  m_receita = std::move(receita);
}

const TabelaDoTribunal &ContextoGeracao::tabelaDespesa() {
  return tabela(m_despesa, static_cast<int>(TabelaTribunal::EspDespesa));
}

const TabelaDoTribunal &ContextoGeracao::tabelaReceita() {
  return tabela(m_receita, static_cast<int>(TabelaTribunal::EspReceita));
}

QString ContextoGeracao::numeroObrigatorio(const QVariant &valor, const QString &coluna) {
  if (!valor.isNull()) {
    // Exact text of the number; the precision the record wants is applied later.
    if (const auto t = VALOR_DECIMAL(18, valor))
      return *t;
  }
  const QString tipo = layoutAtual ? layoutAtual->tipoDoLog() : QStringLiteral("REGISTRO");
  // Example: idRegistroAtual "123/2010" and coluna "VALOR" give "123/2010 - VALOR"; an empty ID
  // gives "VALOR".
  const QString id = idRegistroAtual.isEmpty() ? coluna : idRegistroAtual + QStringLiteral(" - ") + coluna;
  const QString achado = valor.isNull() ? QStringLiteral("NULO")
                                        : QStringLiteral("NÃO NUMÉRICO (\"%1\")").arg(valor.toString());
  // The entry's sequence is the layout's number, 0 when no layout is set; ESCREVE_ERRO also sets
  // the status to "0".
  ESCREVE_ERRO(layoutAtual ? layoutAtual->numero : 0, tipo, id,
               QStringLiteral("VALOR %1 NA COLUNA %2, GRAVADO COMO ZERO (%3. %4)")
                   .arg(achado, coluna, tipo, idRegistroAtual),
               QStringLiteral("CORRIJA O VALOR NO SISTEMA DE CONTABILIDADE E GERE O ARQUIVO NOVAMENTE"));
  return QStringLiteral("0");
}

namespace campo {

Field unidade(const ContextoGeracao &c) { return {4, FORMATA_NUMERO(c.unidade, 4)}; }
Field texto(int largura, const QString &valor) { return {largura, valor}; }
Field limpo(int largura, const QString &valor) { return {largura, LIMPA_TEXTO(valor)}; }
Field numero(int largura, const QString &valor) { return {largura, FORMATA_NUMERO(valor, largura)}; }
Field data(const Linha &l, const QString &coluna) { return {8, FORMATA_DATA(l.valor(coluna))}; }
Field branco(int largura) { return {largura, QString()}; }

// Unlike campo::valor, nothing is logged here: a rejected value throws.
Field valorDe(const QVariant &v, int largura, int decimais) {
  // The layout computed this value; one that is not a number is a fault of
  // the program, not of the data (columns go through numeroObrigatorio).
  const auto texto = VALOR_DECIMAL(decimais, v);
  if (!texto)
    throw ErroGeracao(QStringLiteral("'%1' não é um valor numérico válido").arg(v.toString()));
  return {largura, FORMATA_VALOR(*texto, largura)};
}

Field valor(const Linha &l, const QString &coluna, int largura) {
  ContextoGeracao *c = l.contexto();
  const QVariant v = l.valor(coluna);
  // A row built without a context cannot log, so a bad value throws in valorDe instead of being
  // written as zero.
  if (!c)
    return valorDe(v, largura);
  return valorDe(c->numeroObrigatorio(v, coluna), largura);
}

Field competencia(const Linha &l, const QString &ano, const QString &mes) {
  // Example: ANO 2010 and MES 3 give "2010" + "03" = "201003", formatted to width 6.
  return {6, FORMATA_NUMERO(l.texto(ano) + PREENCHE_ZEROS(l.texto(mes), 2), 6)};
}

QString catec8(const Linha &l, const QString &coluna) {
  // left(8) keeps at most 8 characters, and fewer when the text is shorter.
  return SO_NUMEROS(l.texto(coluna)).left(8);
}

// Examples: "1234" gives "1", "0123" gives "3", and empty text gives "".
QString tipoProjAtiv(const QString &projativ) {
  const QString p = LIMPA_TEXTO(projativ).left(1);
  return p == QLatin1String("0") ? QStringLiteral("3") : p;
}

Field subempenho(const Linha &l) {
  const QString tpem = l.texto(QStringLiteral("TPEM"));
  // The comparison is exact and case-sensitive.
  if (tpem == QLatin1String("GL") || tpem == QLatin1String("ES"))
    return limpo(10, l.texto(QStringLiteral("SUBEM")));
  return numero(10, QStringLiteral("0"));
}

} // namespace campo
} // namespace tcerj
