/*
 * Adapts a MemTable to Qt's table model, with one grid row per table row and one grid column per
 * GridColumn, each cell read through the column's field name. data() builds a cell's text,
 * colours, font and tooltip from the table's current row, its pending changes and the window's
 * heading and marking predicates. setData() turns typed dates back into the stored form and hands
 * the value to MemTable::alteraLinha. The table's signals drive repaints: a reset rebuilds the
 * whole model, while a change of current row or an edited row repaints only the rows involved.
 */
#include "data/mem_table_model.h"

#include <QDate>
#include <QFont>
#include <algorithm>

namespace tcerj {

namespace {

// kFormatoPacote is how the table stores dates; kFormatoTela is how they are shown and typed.
const QString kFormatoPacote = QStringLiteral("yyyyMMdd");
const QString kFormatoTela = QStringLiteral("dd/MM/yyyy");

// A value that does not parse as a stored date, such as an empty or malformed one, is shown
// exactly as it is.
QString dataNaTela(const QString &valor) {
  const QDate d = QDate::fromString(valor, kFormatoPacote);
  return d.isValid() ? d.toString(kFormatoTela) : valor;
}

} // namespace

MemTableModel::MemTableModel(MemTable *tabela, QList<GridColumn> colunas, QObject *parent)
    : QAbstractTableModel(parent), m_tabela(tabela), m_colunas(std::move(colunas)) {
  // With no table the model stays empty: rowCount() returns 0 and no signal is connected.
  if (!tabela)
    return;
  // Seeds the previous current row, so the first atualMudou() also repaints the row that was
  // current when the model was built.
  m_atual = tabela->atual();
  connect(tabela, &MemTable::reiniciada, this, &MemTableModel::reinicia);
  connect(tabela, &MemTable::atualAlterado, this, &MemTableModel::atualMudou);
  connect(tabela, &MemTable::linhaAlterada, this, &MemTableModel::linhaMudou);
}

QString MemTableModel::campo(int coluna) const {
  // An out-of-range column gives an empty field name instead of indexing past the list.
  return coluna >= 0 && coluna < m_colunas.size() ? m_colunas[coluna].campo : QString();
}

bool MemTableModel::editavel() const {
  return std::any_of(m_colunas.cbegin(), m_colunas.cend(),
                     [](const GridColumn &c) { return c.editavel; });
}

bool MemTableModel::ehData(const QString &campo) const {
  // The type comes from the table's field description; an unknown field, or a table that is gone,
  // is not a date.
  const int i = m_tabela ? m_tabela->indiceCampo(campo) : -1;
  return i >= 0 && m_tabela->campos()[i].tipo == QLatin1String("date");
}

int MemTableModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() || !m_tabela ? 0 : m_tabela->quantidade();
}

int MemTableModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant MemTableModel::data(const QModelIndex &index, int role) const {
  // A row at or past the table's count gives nothing rather than reading past the table.
  if (!index.isValid() || !m_tabela || index.row() >= m_tabela->quantidade())
    return {};
  const GridColumn &c = m_colunas[index.column()];
  const DataPacketRow &linha = m_tabela->linha(index.row());
  switch (role) {
  case Qt::DisplayRole:
  case Qt::EditRole:
    // Display and edit give the same dd/MM/yyyy text, which setData() compares the editor's text
    // against.
    return ehData(c.campo) ? dataNaTela(linha.value(c.campo)) : linha.value(c.campo);
  case Qt::TextAlignmentRole:
    return QVariant::fromValue(c.alinhamento);
  case Qt::BackgroundRole:
    // The order of these checks sets priority: a marked cell beats the current row, which beats a
    // heading row, which beats the banding.
    if (m_marcada && m_marcada(linha, c.campo))
      return m_corMarcada;
    if (index.row() == m_tabela->atual())
      return cores::kSelecionada;
    if (m_titulo && m_titulo(linha))
      return cores::kTitulo;
    // Records count from 1: the first row is an odd record.
    return index.row() % 2 == 0 ? cores::kFaixaImpar : cores::kFaixaPar;
  case Qt::ForegroundRole:
    // White text is used only where the heading background actually shows, so a current row or a
    // marked cell keeps black text.
    if (index.row() != m_tabela->atual() && m_titulo && m_titulo(linha)
        && !(m_marcada && m_marcada(linha, c.campo)))
      return cores::kTextoTitulo;
    return cores::kTexto;
  case Qt::FontRole:
    if (m_tabela->celulaAlterada(index.row(), c.campo)) {
      QFont f;
      f.setBold(true);
      return f;
    }
    return {};
  case Qt::ToolTipRole:
    if (m_tabela->celulaAlterada(index.row(), c.campo)) {
      // An inserted row has no value read, so its tooltip says only that the record is new.
      if (m_tabela->estado(index.row()) == RowState::Inserted)
        return QStringLiteral("Registro novo, ainda não gravado");
      const QString o = m_tabela->valorOriginal(index.row(), c.campo);
      return QStringLiteral("Alterado, ainda não gravado. Valor anterior: %1")
          .arg(o.isEmpty() ? QStringLiteral("(vazio)") : (ehData(c.campo) ? dataNaTela(o) : o));
    }
    return {};
  case PapelAlterada:
    return m_tabela->celulaAlterada(index.row(), c.campo);
  case PapelOriginal:
    return m_tabela->valorOriginal(index.row(), c.campo);
  case PapelEstado:
    return int(m_tabela->estado(index.row()));
  default:
    return {};
  }
}

Qt::ItemFlags MemTableModel::flags(const QModelIndex &index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && index.column() < m_colunas.size() && m_colunas[index.column()].editavel)
    f |= Qt::ItemIsEditable;
  return f;
}

bool MemTableModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  // Only the edit role on an editable column of an existing row is accepted; false tells the view
  // that the value was refused.
  if (role != Qt::EditRole || !index.isValid() || !m_tabela || index.row() >= rowCount()
      || !m_colunas[index.column()].editavel)
    return false;
  const QString campo = m_colunas[index.column()].campo;
  QString texto = value.toString();
  // An editor closed on the text it was given changes nothing: the value read
  // (an empty text, blanks, a date as stored) stays as it was.
  if (texto == data(index, Qt::EditRole).toString())
    return true;
  if (ehData(campo)) {
    const QString t = texto.trimmed();
    // Typed dates must be dd/MM/yyyy; a blank entry clears the date and anything else is refused.
    const QDate d = QDate::fromString(t, kFormatoTela);
    if (!t.isEmpty() && !d.isValid())
      return false; // not a date: the cell keeps its value
    texto = t.isEmpty() ? QString() : d.toString(kFormatoPacote);
  }
  // An emptied cell holds no value, as the database's NULL.
  m_tabela->alteraLinha(index.row(), campo, texto.isEmpty() ? QString() : texto);
  return true;
}

QVariant MemTableModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || section < 0 || section >= m_colunas.size())
    return QAbstractTableModel::headerData(section, o, role);
  if (role == Qt::DisplayRole)
    return m_colunas[section].titulo;
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(m_colunas[section].alinhamento);
  return {};
}

void MemTableModel::reinicia() {
  // m_atual is refreshed inside the reset, so views rebuilt at endResetModel see the new current
  // row.
  beginResetModel();
  m_atual = m_tabela ? m_tabela->atual() : -1;
  endResetModel();
}

void MemTableModel::atualMudou(int posicao) {
  const int antes = m_atual;
  m_atual = posicao;
  // Repaints both the row that stopped being current and the new one, so both backgrounds change;
  // -1 or a row out of range is skipped.
  for (int p : {antes, posicao})
    if (p >= 0 && p < rowCount())
      linhaMudou(p);
}

void MemTableModel::linhaMudou(int posicao) {
  // One dataChanged covers every column of the row; nothing is emitted when there are no columns,
  // because index(posicao, -1) would be invalid.
  if (posicao >= 0 && posicao < rowCount() && columnCount() > 0)
    Q_EMIT dataChanged(index(posicao, 0), index(posicao, columnCount() - 1));
}

} // namespace tcerj
