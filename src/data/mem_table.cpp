// The in-memory table in one file, past the size the rest of the program
// keeps to: its rows, the edits pending on them, the filter, the order and the
// search all work on the same row store and its indexes, and split apart they
// would each reach into the others' state.
#include "data/mem_table.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace tcerj {

// ---------------------------------------------------------------- RowFilter

struct RowFilter::No {
  // A node is a leaf condition (Condicao), which uses coluna, op, valor and maiusculo, or an AND
  // or OR of its two children.
  enum class Tipo { Condicao, E, Ou } tipo = Tipo::Condicao;
  QString coluna;
  Operador op = Operador::Igual;
  QString valor;
  bool maiusculo = false;
  // The children are set only on E and Ou nodes. Nodes are immutable and shared, so combining
  // filters copies pointers and never the trees.
  std::shared_ptr<const No> a, b;
};

// Every leaf is built here; the public constructors differ only in operator and case flag.
RowFilter RowFilter::folha(const QString &coluna, Operador op, const QString &valor,
                           bool maiusculo) {
  auto no = std::make_shared<No>();
  no->coluna = coluna;
  no->op = op;
  no->valor = valor;
  no->maiusculo = maiusculo;
  RowFilter f;
  f.m_no = std::move(no);
  return f;
}

RowFilter RowFilter::igual(const QString &c, const QString &v) { return folha(c, Operador::Igual, v, false); }
RowFilter RowFilter::comecaCom(const QString &c, const QString &v) { return folha(c, Operador::ComecaCom, v, false); }
RowFilter RowFilter::contem(const QString &c, const QString &v) { return folha(c, Operador::Contem, v, false); }
RowFilter RowFilter::contemMaiusculo(const QString &c, const QString &v) { return folha(c, Operador::Contem, v, true); }

// An empty side is dropped, so combining with an empty filter returns the other one unchanged.
// Combining two empty filters stays empty and accepts every row.
RowFilter RowFilter::junta(bool e, const RowFilter &a, const RowFilter &b) {
  if (a.vazio())
    return b;
  if (b.vazio())
    return a;
  auto no = std::make_shared<No>();
  no->tipo = e ? No::Tipo::E : No::Tipo::Ou;
  no->a = a.m_no;
  no->b = b.m_no;
  RowFilter f;
  f.m_no = std::move(no);
  return f;
}

RowFilter RowFilter::operator&&(const RowFilter &outro) const { return junta(true, *this, outro); }
RowFilter RowFilter::operator||(const RowFilter &outro) const { return junta(false, *this, outro); }

namespace {

// A column the row lacks reads as an empty string, so Igual with an empty value accepts it, and
// ComecaCom and Contem with an empty value accept every row. When maiusculo is set, only the row's
// value is upper-cased.
bool avalia(const RowFilter::Operador op, const QString &coluna, bool maiusculo,
            const QString &valor, const DataPacketRow &linha) {
  QString v = linha.value(coluna);
  if (maiusculo)
    v = v.toUpper();
  switch (op) {
  case RowFilter::Operador::Igual: return v == valor;
  case RowFilter::Operador::ComecaCom: return v.startsWith(valor);
  case RowFilter::Operador::Contem: return v.contains(valor);
  }
  return false;
}

// Evaluation is recursive and short-circuits: the right child of an AND is not read when the left
// one fails.
template <typename No>
bool aceitaNo(const No &no, const DataPacketRow &linha) {
  switch (no.tipo) {
  case No::Tipo::E: return aceitaNo(*no.a, linha) && aceitaNo(*no.b, linha);
  case No::Tipo::Ou: return aceitaNo(*no.a, linha) || aceitaNo(*no.b, linha);
  case No::Tipo::Condicao: break;
  }
  return avalia(no.op, no.coluna, no.maiusculo, no.valor, linha);
}

// dentroDeE tells an OR node whether it sits under an AND, so only there does it get parentheses.
// For example, (A OR B) AND C prints as "(A OR B) AND C", while a top-level A OR B prints bare.
template <typename No>
QString textoNo(const No &no, bool dentroDeE) {
  if (no.tipo == No::Tipo::E)
    return textoNo(*no.a, true) + QStringLiteral(" AND ") + textoNo(*no.b, true);
  if (no.tipo == No::Tipo::Ou) {
    const QString t = textoNo(*no.a, false) + QStringLiteral(" OR ") + textoNo(*no.b, false);
    return dentroDeE ? QLatin1Char('(') + t + QLatin1Char(')') : t;
  }
  // Values are printed as given, between quotes; this text is for reading and is never evaluated.
  const QString col = no.maiusculo ? QStringLiteral("UPPER(%1)").arg(no.coluna) : no.coluna;
  switch (no.op) {
  case RowFilter::Operador::Igual: return col + QStringLiteral(" = '") + no.valor + QLatin1Char('\'');
  // A prefix match is written the client data set's way, as equality with a trailing asterisk:
  // "CONTA = '1*'".
  case RowFilter::Operador::ComecaCom: return col + QStringLiteral(" = '") + no.valor + QStringLiteral("*'");
  case RowFilter::Operador::Contem: return col + QStringLiteral(" LIKE '%") + no.valor + QStringLiteral("%'");
  }
  return {};
}

} // namespace

// A filter with no node accepts every row.
bool RowFilter::aceita(const DataPacketRow &linha) const {
  return !m_no || aceitaNo(*m_no, linha);
}

QString RowFilter::texto() const { return m_no ? textoNo(*m_no, false) : QString(); }

// ---------------------------------------------------------------- MemTable

namespace {
// Shared empty row returned by reference for positions outside the shown rows, so callers never
// get a dangling reference.
const DataPacketRow kLinhaVazia;
}

MemTable::MemTable(QObject *parent) : QObject(parent) {}

// On a read failure the previous contents are dropped too, so the table never keeps old rows
// beside a reported error.
bool MemTable::carrega(const QString &arquivo, QString *erro) {
  DataPacket p;
  if (!readDataPacket(arquivo, &p, erro)) {
    fecha();
    return false;
  }
  carregaPacote(std::move(p));
  return true;
}

// Loading restarts the edit record and shows the rows unfiltered by position, with the first row
// current. The sort order and filter are kept and applied to the new rows.
void MemTable::carregaPacote(DataPacket pacote) {
  m_campos = std::move(pacote.campos);
  m_linhas = std::move(pacote.linhas);
  m_ativa = true;
  iniciaControle();
  reconstroi(false);
}

namespace {

// Every integer width, unsigned ones included, is stored as "i4". Any type not listed, booleans
// and byte arrays among them, becomes text.
QString tipoDoPacote(QMetaType::Type t) {
  switch (t) {
  case QMetaType::Int:
  case QMetaType::LongLong:
  case QMetaType::Short:
  case QMetaType::UInt:
  case QMetaType::ULongLong:
  case QMetaType::UShort:
    return QStringLiteral("i4");
  case QMetaType::Double:
  case QMetaType::Float:
    return QStringLiteral("r8");
  case QMetaType::QDate:
    return QStringLiteral("date");
  case QMetaType::QDateTime:
    return QStringLiteral("dateTime");
  default:
    return QStringLiteral("string");
  }
}

// Dates and timestamps get the packet's fixed formats; every other type uses QVariant's own
// conversion to text.
QString textoDoPacote(const QVariant &v) {
  switch (v.typeId()) {
  case QMetaType::QDate:
    return v.toDate().toString(QStringLiteral("yyyyMMdd"));
  case QMetaType::QDateTime:
    return v.toDateTime().toString(QStringLiteral("yyyyMMddTHH:mm:sszzz"));
  case QMetaType::Double:
  case QMetaType::Float:
    // The shortest text that reads back as the same number: 0.1 stays "0.1".
    return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
  default:
    return v.toString();
  }
}

} // namespace

// The query must already have been executed as a SELECT. Rows are read from its current position
// forward, so rows it has already passed are not loaded.
bool MemTable::carregaConsulta(QSqlQuery &consulta, QString *erro) {
  if (!consulta.isActive() || !consulta.isSelect()) {
    if (erro)
      *erro = consulta.lastError().text().trimmed().isEmpty()
                  ? QStringLiteral("A consulta não foi executada.")
                  : consulta.lastError().text();
    fecha();
    return false;
  }
  DataPacket p;
  const QSqlRecord r = consulta.record();
  for (int i = 0; i < r.count(); ++i) {
    DataPacketField f;
    f.nome = r.fieldName(i);
    f.tipo = tipoDoPacote(QMetaType::Type(r.field(i).metaType().id()));
    // A width is recorded only for text columns whose length the driver reports as positive.
    if (f.tipo == QLatin1String("string") && r.field(i).length() > 0)
      f.largura = r.field(i).length();
    p.campos.append(f);
  }
  // The table may be saved: its columns must be names the file can carry.
  if (const QString motivo = invalidFieldNames(p.campos); !motivo.isEmpty()) {
    if (erro)
      *erro = motivo;
    fecha();
    return false;
  }
  while (consulta.next()) {
    DataPacketRow linha;
    for (int i = 0; i < p.campos.size(); ++i) {
      // NULL has no value; any other text is kept as read, blanks included.
      const QVariant v = consulta.value(i);
      if (!v.isNull())
        linha.insert(p.campos[i].nome, presentText(textoDoPacote(v)));
    }
    p.linhas.append(linha);
  }
  // An error raised while stepping through the rows discards all rows read so far and closes the
  // table.
  if (consulta.lastError().isValid()) {
    if (erro)
      *erro = consulta.lastError().text();
    fecha();
    return false;
  }
  carregaPacote(std::move(p));
  return true;
}

// Every row gets a fresh id from m_proximoId, which is never reset, so no id repeats while the
// table lives, even across reloads. This keeps stale ids held by callers from matching new rows.
void MemTable::iniciaControle() {
  m_controle.clear();
  m_controle.reserve(m_linhas.size());
  for (qsizetype i = 0; i < m_linhas.size(); ++i)
    m_controle.append(Controle{m_proximoId++, RowState::Unchanged, {}});
  m_apagadas.clear();
}

// Linear search over the stored rows; ids are unique, so the first match is the only one.
int MemTable::indiceDoId(int id) const {
  for (int i = 0; i < m_controle.size(); ++i)
    if (m_controle[i].id == id)
      return i;
  return -1;
}

bool MemTable::defineCampos(const QList<DataPacketField> &campos, QString *erro) {
  if (const QString motivo = invalidFieldNames(campos); !motivo.isEmpty()) {
    if (erro)
      *erro = motivo;
    return false;
  }
  carregaPacote(DataPacket{campos, {}});
  return true;
}

// Saves the stored rows as they are now, pending edits applied and deleted rows left out.
bool MemTable::grava(const QString &arquivo, QString *erro) const {
  return writeDataPacket(arquivo, pacote(), erro);
}

DataPacket MemTable::pacote() const { return DataPacket{m_campos, m_linhas}; }

// Clears the edit record, so pending changes and deletions are lost. The sort order, index
// definitions and filter stay set.
void MemTable::fecha() {
  m_ativa = false;
  m_campos.clear();
  m_linhas.clear();
  iniciaControle();
  reconstroi(false);
}

int MemTable::indiceCampo(const QString &nome) const {
  for (int i = 0; i < m_campos.size(); ++i)
    if (m_campos[i].nome == nome)
      return i;
  return -1;
}

// The flag is set after the list overload clears it, so only this call marks the order as a plain
// column list for colunasOrdem.
void MemTable::ordena(const QStringList &colunas) {
  QList<SortKey> chaves;
  for (const QString &c : colunas)
    chaves.append(SortKey{c, false});
  ordena(chaves);
  m_ordemSimples = true;
}

// A key list has no index name, so the active index is forgotten.
void MemTable::ordena(const QList<SortKey> &chaves) {
  m_ordem = chaves;
  m_ordemSimples = false;
  m_indiceAtivo.clear();
  reconstroi(true);
}

// Empty after a named index or a key list, even when one of them sorts by a single ascending
// column.
QStringList MemTable::colunasOrdem() const {
  QStringList r;
  if (m_ordemSimples)
    for (const SortKey &k : m_ordem)
      r.append(k.coluna);
  return r;
}

void MemTable::limpaIndices() { m_indices.clear(); }

void MemTable::adicionaIndice(const IndexDef &indice) { m_indices.append(indice); }

// The index's keys are copied into m_ordem, so later changes to the definitions do not affect the
// active order.
bool MemTable::ativaIndice(const QString &nome) {
  for (const IndexDef &d : std::as_const(m_indices)) {
    if (d.nome == nome) {
      m_ordem = d.colunas;
      m_ordemSimples = false;
      m_indiceAtivo = nome;
      reconstroi(true);
      return true;
    }
  }
  return false;
}

void MemTable::filtra(const RowFilter &filtro) {
  m_filtro = filtro;
  reconstroi(false);
}

// Maps a shown position to its stored row through m_visiveis.
const DataPacketRow &MemTable::linha(int posicao) const {
  if (posicao < 0 || posicao >= m_visiveis.size())
    return kLinhaVazia;
  return m_linhas[m_visiveis[posicao]];
}

QString MemTable::valor(int posicao, const QString &coluna) const {
  return linha(posicao).value(coluna);
}

// -1 is accepted only when no rows are shown; with rows present the current position must be one
// of them. The signal is sent only when the position really changes.
bool MemTable::vaiPara(int posicao) {
  if (posicao < -1 || posicao >= m_visiveis.size() || (posicao == -1 && !m_visiveis.isEmpty()))
    return false;
  if (posicao != m_atual) {
    m_atual = posicao;
    Q_EMIT atualAlterado(m_atual);
  }
  return true;
}

const DataPacketRow &MemTable::linhaAtual() const { return linha(m_atual); }

QString MemTable::valorAtual(const QString &coluna) const { return linhaAtual().value(coluna); }

namespace {

// Integer columns order by value, text columns by their characters; a column
// with no value comes before any value.
int comparaValores(const DataPacketRow &a, const DataPacketRow &b, const QString &coluna,
                   bool inteiro) {
  const auto ia = a.constFind(coluna), ib = b.constFind(coluna);
  const bool temA = ia != a.constEnd(), temB = ib != b.constEnd();
  if (!temA || !temB)
    return int(temA) - int(temB);
  if (inteiro) {
    const qlonglong x = ia->toLongLong(), y = ib->toLongLong();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return QString::compare(*ia, *ib, Qt::CaseSensitive);
}

} // namespace

// Compares on the first nChaves sort keys only, which lets posicaoDaChave match a key shorter than
// the order.
int MemTable::compara(const DataPacketRow &a, const DataPacketRow &b, int nChaves) const {
  for (int i = 0; i < nChaves && i < m_ordem.size(); ++i) {
    const SortKey &k = m_ordem[i];
    const int c = indiceCampo(k.coluna);
    // Only "i4" columns compare as numbers; a key naming no column of the table compares as text.
    const bool inteiro = c >= 0 && m_campos[c].tipo == QLatin1String("i4");
    int r = comparaValores(a, b, k.coluna, inteiro);
    if (k.descendente)
      r = -r;
    if (r != 0)
      return r;
  }
  return 0;
}

bool MemTable::menor(int a, int b) const {
  return compara(m_linhas[a], m_linhas[b], m_ordem.size()) < 0;
}

// Recomputes the shown rows from scratch: filter, then order, then the current row. The current
// row is remembered by its stored index, so it can be found again after moving.
void MemTable::reconstroi(bool manterAtual) {
  const int atualAntes = (m_atual >= 0 && m_atual < m_visiveis.size()) ? m_visiveis[m_atual] : -1;
  m_visiveis.clear();
  m_visiveis.reserve(m_linhas.size());
  for (int i = 0; i < m_linhas.size(); ++i)
    if (m_filtro.aceita(m_linhas[i]))
      m_visiveis.append(i);
  // A stable sort keeps stored order among rows with equal keys, so rows tied on every key keep
  // the order they were stored in.
  if (!m_ordem.isEmpty())
    std::stable_sort(m_visiveis.begin(), m_visiveis.end(),
                     [this](int a, int b) { return menor(a, b); });
  // Without manterAtual, or when the old current row is now hidden, the first shown row becomes
  // current, or -1 when none is shown.
  int novo = m_visiveis.isEmpty() ? -1 : 0;
  if (manterAtual && atualAntes >= 0) {
    const int p = int(m_visiveis.indexOf(atualAntes));
    if (p >= 0)
      novo = p;
  }
  m_atual = novo;
  // Both signals are sent on every rebuild, even when the current position is unchanged.
  Q_EMIT reiniciada();
  Q_EMIT atualAlterado(m_atual);
}

// Needs m_visiveis sorted by m_ordem, which reconstroi guarantees; at most as many values as sort
// keys may be given.
int MemTable::posicaoDaChave(const QStringList &valores) const {
  if (m_ordem.isEmpty() || valores.isEmpty() || valores.size() > m_ordem.size())
    return -1;
  DataPacketRow chave;
  for (int i = 0; i < valores.size(); ++i)
    chave.insert(m_ordem[i].coluna, valores[i]);
  const int n = int(valores.size());
  // Binary search for the first shown row that is not below the key. For example, with order CONTA
  // and shown values 1, 3, 3, 5, the key 3 lands on the first 3, at position 1.
  const auto it = std::lower_bound(m_visiveis.cbegin(), m_visiveis.cend(), chave,
                                   [this, n](int linha, const DataPacketRow &k) {
                                     return compara(m_linhas[linha], k, n) < 0;
                                   });
  // Past the end means every row is below the key.
  if (it == m_visiveis.cend())
    return -1;
  // Exact text equality: an integer column that compares equal by value may
  // be written differently ("07" and "7").
  const DataPacketRow &achada = m_linhas[*it];
  for (int i = 0; i < n; ++i) {
    const auto v = achada.constFind(m_ordem[i].coluna);
    if (v == achada.constEnd() || *v != valores[i])
      return -1;
  }
  return int(it - m_visiveis.cbegin());
}

bool MemTable::procuraChave(const QStringList &valores) {
  const int p = posicaoDaChave(valores);
  return p >= 0 && vaiPara(p);
}

bool MemTable::localiza(const QStringList &colunas, const QStringList &valores) {
  if (colunas.size() != valores.size() || colunas.isEmpty())
    return false;
  for (int p = 0; p < m_visiveis.size(); ++p) {
    const DataPacketRow &l = m_linhas[m_visiveis[p]];
    bool ok = true;
    for (int i = 0; ok && i < colunas.size(); ++i) {
      const auto v = l.constFind(colunas[i]);
      ok = v != l.constEnd() && *v == valores[i];
    }
    if (ok)
      return vaiPara(p);
  }
  return false;
}

// Values pass through presentText before storing. The row is marked Inserted and the table becomes
// active even if it was closed.
void MemTable::acrescenta(const DataPacketRow &linha) {
  DataPacketRow valores = linha;
  for (QString &v : valores)
    v = presentText(v);
  m_linhas.append(valores);
  m_controle.append(Controle{m_proximoId++, RowState::Inserted, {}});
  m_ativa = true;
  // The new row is the last stored one; it becomes current only if the filter shows it.
  const int nova = int(m_linhas.size()) - 1;
  reconstroi(false);
  const int p = int(m_visiveis.indexOf(nova));
  if (p >= 0)
    vaiPara(p);
}

void MemTable::alteraAtual(const QString &coluna, const QString &valor) {
  alteraLinha(m_atual, coluna, valor);
}

// Positions outside the shown rows are ignored.
void MemTable::alteraLinha(int posicao, const QString &coluna, const QString &valor) {
  if (posicao < 0 || posicao >= m_visiveis.size())
    return;
  const int indice = m_visiveis[posicao];
  DataPacketRow &l = m_linhas[indice];
  const auto antes = l.constFind(coluna);
  // A null value on an absent column, or the same text already present, changes nothing and sends
  // no signal.
  if (valor.isNull() ? antes == l.constEnd() : (antes != l.constEnd() && *antes == valor))
    return;
  Controle &c = m_controle[indice];
  // The values as read are saved only on the first edit of an unchanged row. Inserted rows stay
  // Inserted and keep no original.
  if (c.estado == RowState::Unchanged) {
    c.original = l;
    c.estado = RowState::Changed;
  }
  if (valor.isNull())
    l.remove(coluna);
  else
    l.insert(coluna, valor);
  // Typing a value back as it was leaves nothing to save.
  if (c.estado == RowState::Changed && l == c.original) {
    c.estado = RowState::Unchanged;
    c.original.clear();
  }
  // The id is taken before any rebuild, because the position may change when the row moves or is
  // filtered out.
  const int id = c.id;
  // The row may leave the filter or move in the order.
  const bool visivel = m_filtro.aceita(l);
  const bool ordemMuda = std::any_of(m_ordem.cbegin(), m_ordem.cend(),
                                     [&](const SortKey &k) { return k.coluna == coluna; });
  if (!visivel || ordemMuda)
    reconstroi(true);
  else
    Q_EMIT linhaAlterada(posicao);
  // Sent after the rebuild, with the row's new position, or -1 if the filter now hides it.
  Q_EMIT campoAlterado(posicaoDoId(id), coluna);
}

void MemTable::apagaAtual() { apagaLinha(m_atual); }

// A deleted row leaves the store at once; only rows that came from the database are kept aside,
// with their values as read, for saving the deletion.
void MemTable::apagaLinha(int posicao) {
  if (posicao < 0 || posicao >= m_visiveis.size())
    return;
  const int indice = m_visiveis[posicao];
  // The current row's stored index is taken before removal, so it can be found again once the
  // later indexes shift down by one.
  const int indiceAtual = m_atual >= 0 ? m_visiveis[m_atual] : -1;
  const Controle c = m_controle[indice];
  if (c.estado != RowState::Inserted)
    m_apagadas.append(Apagada{c.id, c.estado == RowState::Changed ? c.original : m_linhas[indice]});
  m_linhas.removeAt(indice);
  m_controle.removeAt(indice);
  reconstroi(false);
  // When the deleted row was current, the same position stays current, clamped to the new last
  // row. For example, deleting position 4 of 5 makes 3 current, and deleting the only row gives
  // -1.
  if (indiceAtual == indice || indiceAtual < 0)
    vaiPara(std::min(posicao, int(m_visiveis.size()) - 1));
  else
    vaiPara(int(m_visiveis.indexOf(indiceAtual > indice ? indiceAtual - 1 : indiceAtual)));
}

RowState MemTable::estado(int posicao) const {
  if (posicao < 0 || posicao >= m_visiveis.size())
    return RowState::Unchanged;
  return m_controle[m_visiveis[posicao]].estado;
}

int MemTable::idDaLinha(int posicao) const {
  if (posicao < 0 || posicao >= m_visiveis.size())
    return -1;
  return m_controle[m_visiveis[posicao]].id;
}

// Goes from id to stored index, then to shown position.
int MemTable::posicaoDoId(int id) const {
  const int i = indiceDoId(id);
  return i < 0 ? -1 : int(m_visiveis.indexOf(i));
}

// In an inserted row every column that has a value counts as changed. In a changed row a column
// counts when it was added, removed or altered.
bool MemTable::celulaAlterada(int posicao, const QString &coluna) const {
  if (posicao < 0 || posicao >= m_visiveis.size())
    return false;
  const int i = m_visiveis[posicao];
  const Controle &c = m_controle[i];
  // Inserted rows have nothing as read.
  if (c.estado == RowState::Inserted)
    return m_linhas[i].contains(coluna);
  if (c.estado != RowState::Changed)
    return false;
  const auto a = m_linhas[i].constFind(coluna), o = c.original.constFind(coluna);
  const bool temA = a != m_linhas[i].constEnd(), temO = o != c.original.constEnd();
  return temA != temO || (temA && *a != *o);
}

// An inserted row has no original, so an empty string is returned. An unchanged row's current
// values are its original ones.
QString MemTable::valorOriginal(int posicao, const QString &coluna) const {
  if (posicao < 0 || posicao >= m_visiveis.size())
    return {};
  const int i = m_visiveis[posicao];
  const Controle &c = m_controle[i];
  switch (c.estado) {
  case RowState::Inserted: return {};
  case RowState::Changed: return c.original.value(coluna);
  default: return m_linhas[i].value(coluna);
  }
}

bool MemTable::temPendentes() const {
  if (!m_apagadas.isEmpty())
    return true;
  return std::any_of(m_controle.cbegin(), m_controle.cend(),
                     [](const Controle &c) { return c.estado != RowState::Unchanged; });
}

// A deleted row carries only its values as read; its current values and column list stay empty.
QList<PendingChange> MemTable::pendentes() const {
  QList<PendingChange> r;
  for (const Apagada &a : m_apagadas)
    r.append(PendingChange{a.id, RowState::Deleted, a.original, {}, {}});
  for (int i = 0; i < m_linhas.size(); ++i) {
    const Controle &c = m_controle[i];
    if (c.estado == RowState::Unchanged)
      continue;
    PendingChange p{c.id, c.estado, c.original, m_linhas[i], {}};
    // Columns from both the current and the original row are checked, so a removed value is listed
    // too. For an inserted row the original is empty, so every column with a value is listed.
    QStringList nomes = m_linhas[i].keys();
    for (const QString &k : c.original.keys())
      if (!nomes.contains(k))
        nomes << k;
    for (const QString &k : std::as_const(nomes)) {
      const auto a = m_linhas[i].constFind(k), o = c.original.constFind(k);
      const bool temA = a != m_linhas[i].constEnd(), temO = o != c.original.constEnd();
      if (temA != temO || (temA && *a != *o))
        p.colunas << k;
    }
    r.append(p);
  }
  return r;
}

// Deleted rows are searched first. A restored row goes to the end of the store with its old id,
// and its place in the order comes from the rebuild.
bool MemTable::reverte(int id) {
  for (qsizetype a = 0; a < m_apagadas.size(); ++a) {
    if (m_apagadas[a].id != id)
      continue;
    m_linhas.append(m_apagadas[a].original);
    m_controle.append(Controle{id, RowState::Unchanged, {}});
    m_apagadas.removeAt(a);
    reconstroi(true);
    return true;
  }
  // Unchanged rows and unknown ids are refused. A reverted insert leaves the table entirely.
  const int i = indiceDoId(id);
  if (i < 0 || m_controle[i].estado == RowState::Unchanged)
    return false;
  if (m_controle[i].estado == RowState::Inserted) {
    m_linhas.removeAt(i);
    m_controle.removeAt(i);
  } else {
    m_linhas[i] = m_controle[i].original;
    m_controle[i] = Controle{id, RowState::Unchanged, {}};
  }
  reconstroi(true);
  return true;
}

// The list is taken once before any revert; this works because ids do not change as rows move or
// are removed.
void MemTable::reverteTudo() {
  for (const PendingChange &p : pendentes())
    reverte(p.id);
}

// A deletion's record is dropped, so it will not be written again. A changed or inserted row
// becomes Unchanged, with its current values as the new original.
void MemTable::confirma(int id) {
  for (qsizetype a = 0; a < m_apagadas.size(); ++a) {
    if (m_apagadas[a].id == id) {
      m_apagadas.removeAt(a);
      return;
    }
  }
  const int i = indiceDoId(id);
  if (i < 0 || m_controle[i].estado == RowState::Unchanged)
    return;
  m_controle[i].estado = RowState::Unchanged;
  m_controle[i].original.clear();
  // Only a repaint is needed, since neither the values nor the order change.
  const int p = int(m_visiveis.indexOf(i));
  if (p >= 0)
    Q_EMIT linhaAlterada(p);
}

// ---------------------------------------------------------------- ORDENA_COLUNA

void ORDENA_COLUNA(MemTable *tabela, const QString &coluna) {
  // Everything else works through MemTable's public calls, so the index pair replaces any other
  // index definitions the table had.
  if (!tabela || !tabela->ativa() || coluna.isEmpty() || tabela->indiceCampo(coluna) < 0)
    return;
  const QString asc = QStringLiteral("idx") + coluna + QStringLiteral("Asc");
  const QString dec = QStringLiteral("idx") + coluna + QStringLiteral("Dec");
  const auto fazPar = [&] {
    tabela->limpaIndices();
    tabela->adicionaIndice(IndexDef{asc, {SortKey{coluna, false}}});
    tabela->adicionaIndice(IndexDef{dec, {SortKey{coluna, true}}});
  };
  // The active index name tells which direction to switch to. When the current index has been
  // removed from the list, the pair is made again first.
  const QString ativo = tabela->indiceAtivo();
  if (ativo == asc) {
    if (!tabela->ativaIndice(dec)) {
      fazPar();
      tabela->ativaIndice(dec);
    }
  } else if (ativo == dec) {
    if (!tabela->ativaIndice(asc)) {
      fazPar();
      tabela->ativaIndice(asc);
    }
  } else if (tabela->colunasOrdem() == QStringList{coluna}) {
    fazPar();
    tabela->ativaIndice(dec);
  } else {
    fazPar();
    tabela->ativaIndice(asc);
  }
  // Whatever the order was, the first shown row becomes current.
  tabela->primeiro();
}

} // namespace tcerj
