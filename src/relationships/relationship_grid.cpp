/*
 * Implements the grid model the relationship windows share. Each cell's background is picked from
 * CoresGrade by three things in turn: whether the row is current, whether the window's marker
 * function marks the cell, and the row's parity. Display text may pass through a format registered
 * per column. One column title may be drawn bold and underlined. formataQuantia is the amount
 * format that windows register for money columns.
 */
#include "relationships/relationship_grid.h"

#include <QFont>
#include <QLocale>

namespace tcerj {

ModeloRelacionamento::ModeloRelacionamento(MemTable *tabela, QList<GridColumn> colunas, CoresGrade cores,
                                           QObject *parent)
    : MemTableModel(tabela, std::move(colunas), parent), m_cores(std::move(cores)) {}

// Returns false when there is no marker, no table or a row out of range, so data() can ask about
// any index without checking first.
bool ModeloRelacionamento::marcada(int linha, const QString &campo) const {
  const MemTable *t = tabela();
  if (!m_marcador || !t || linha < 0 || linha >= t->quantidade())
    return false;
  return m_marcador(t->linha(linha), campo);
}

// Only BackgroundRole is announced, so views repaint the colours without refetching text. An empty
// grid emits nothing, because index(-1, -1) would be invalid.
void ModeloRelacionamento::redesenha() {
  if (rowCount() > 0 && columnCount() > 0)
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

QVariant ModeloRelacionamento::data(const QModelIndex &index, int role) const {
  const MemTable *t = tabela();
  if (!index.isValid() || !t || index.row() >= t->quantidade())
    return {};
  const QString c = campo(index.column());
  switch (role) {
  case Qt::BackgroundRole: {
    const bool atual = index.row() == t->atual();
    const bool marca = marcada(index.row(), c);
    // The current row always wins. A marked cell on it gets marcadaSelecionada only if that colour
    // is valid. For example, with the default CoresGrade a marked cell on the current row shows
    // plain selecionada.
    if (atual)
      return marca && m_cores.marcadaSelecionada.isValid() ? m_cores.marcadaSelecionada : m_cores.selecionada;
    if (marca)
      return m_cores.marcada;
    // Row 0 is the first record and takes faixaImpar, so the 1st, 3rd, ... records share one band.
    return index.row() % 2 == 0 ? m_cores.faixaImpar : m_cores.faixaPar;
  }
  case Qt::ForegroundRole:
    return cores::kTexto;
  case Qt::DisplayRole: {
    // The format receives the raw text stored in the table. Columns with no format fall back to
    // the base model's text.
    const auto f = m_formatos.constFind(c);
    if (f != m_formatos.cend())
      return (*f)(t->valor(index.row(), c));
    return MemTableModel::data(index, role);
  }
  default:
    return MemTableModel::data(index, role);
  }
}

QVariant ModeloRelacionamento::headerData(int section, Qt::Orientation o, int role) const {
  if (role == Qt::FontRole && o == Qt::Horizontal && !m_destacado.isEmpty() && campo(section) == m_destacado) {
    QFont f;
    f.setBold(true);
    f.setUnderline(true);
    return f;
  }
  return MemTableModel::headerData(section, o, role);
}

QString formataQuantia(const QString &valor) {
  if (valor.trimmed().isEmpty())
    return QString();
  bool ok = false;
  const double v = valor.toDouble(&ok);
  if (!ok)
    return valor;
  QLocale l;
  // Clears OmitGroupSeparator so thousands separators appear even if the default locale's options
  // would drop them.
  l.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
  return l.toString(v, 'f', 2);
}

} // namespace tcerj
