/*
 * Shows a MemTable in a QTableView through the configured columns. MemTableModel follows the
 * table's reset, current-row and row-change signals and emits dataChanged, so row colours repaint.
 * GridDelegate clears the selected and focus states, leaving BackgroundRole to colour the current
 * row. configuraGrade makes a header click sort by that column, and keeps the table's current row
 * and the view's current row in step in both directions.
 */
#include "platform/ui/data_grid.h"

#include <QHeaderView>
#include <QTableView>

namespace tcerj {

MemTableModel::MemTableModel(MemTable *tabela, QList<GridColumn> colunas, QObject *parent)
    : QAbstractTableModel(parent), m_tabela(tabela), m_colunas(std::move(colunas)) {
  if (!tabela)
    return;
  // The cached current row lets atualMudou repaint the row that stops being current.
  m_atual = tabela->atual();
  connect(tabela, &MemTable::reiniciada, this, &MemTableModel::reinicia);
  connect(tabela, &MemTable::atualAlterado, this, &MemTableModel::atualMudou);
  connect(tabela, &MemTable::linhaAlterada, this, &MemTableModel::linhaMudou);
}

QString MemTableModel::campo(int coluna) const {
  return coluna >= 0 && coluna < m_colunas.size() ? m_colunas[coluna].campo : QString();
}

int MemTableModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() || !m_tabela ? 0 : m_tabela->quantidade();
}

int MemTableModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant MemTableModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || !m_tabela || index.row() >= m_tabela->quantidade())
    return {};
  const GridColumn &c = m_colunas[index.column()];
  const DataPacketRow &linha = m_tabela->linha(index.row());
  switch (role) {
  case Qt::DisplayRole:
    return linha.value(c.campo);
  case Qt::TextAlignmentRole:
    return QVariant::fromValue(c.alinhamento);
  // Precedence: the marked colour, then the current row, then a title row, then the stripes; row
  // index 0 gets kFaixaImpar.
  case Qt::BackgroundRole:
    if (m_marcada && m_marcada(linha, c.campo))
      return m_corMarcada;
    if (index.row() == m_tabela->atual())
      return cores::kSelecionada;
    if (m_titulo && m_titulo(linha))
      return cores::kTitulo;
    // Records count from 1: the first row is an odd record.
    return index.row() % 2 == 0 ? cores::kFaixaImpar : cores::kFaixaPar;
  case Qt::ForegroundRole:
    // Title text colour is used only where neither the current-row nor the marked background is
    // painted.
    if (index.row() != m_tabela->atual() && m_titulo && m_titulo(linha)
        && !(m_marcada && m_marcada(linha, c.campo)))
      return cores::kTextoTitulo;
    return cores::kTexto;
  default:
    return {};
  }
}

QVariant MemTableModel::headerData(int section, Qt::Orientation o, int role) const {
  // Vertical headers and out-of-range sections fall back to the base class.
  if (o != Qt::Horizontal || section < 0 || section >= m_colunas.size())
    return QAbstractTableModel::headerData(section, o, role);
  if (role == Qt::DisplayRole)
    return m_colunas[section].titulo;
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(m_colunas[section].alinhamento);
  return {};
}

void MemTableModel::reinicia() {
  beginResetModel();
  m_atual = m_tabela ? m_tabela->atual() : -1;
  endResetModel();
}

void MemTableModel::atualMudou(int posicao) {
  const int antes = m_atual;
  m_atual = posicao;
  // Both rows repaint: moving from 3 to 5 emits dataChanged for row 3, then row 5; -1 or
  // out-of-range positions are skipped.
  for (int p : {antes, posicao})
    if (p >= 0 && p < rowCount())
      linhaMudou(p);
}

void MemTableModel::linhaMudou(int posicao) {
  if (posicao >= 0 && posicao < rowCount() && columnCount() > 0)
    Q_EMIT dataChanged(index(posicao, 0), index(posicao, columnCount() - 1));
}

void GridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // Without this, the style would paint its selection highlight over the BackgroundRole colours.
  option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
}

void configuraGrade(QTableView *grade, MemTableModel *modelo) {
  grade->setModel(modelo);
  grade->setItemDelegate(new GridDelegate(grade));
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->setSelectionMode(QAbstractItemView::SingleSelection);
  grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade->setSortingEnabled(false);
  grade->setWordWrap(false);
  // Row height is the font height plus 4 pixels.
  grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 4);
  grade->horizontalHeader()->setSectionsClickable(true);
  grade->horizontalHeader()->setHighlightSections(false);

  MemTable *tabela = modelo->tabela();
  if (!tabela)
    return;
  QObject::connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, grade,
                   [modelo](int secao) { ORDENA_COLUNA(modelo->tabela(), modelo->campo(secao)); });

  const auto mostraAtual = [grade, modelo](int posicao) {
    if (posicao < 0) {
      grade->selectionModel()->clear();
      return;
    }
    // Keeps the column the user is on; with no current index, column -1 becomes 0.
    const int coluna = std::max(grade->currentIndex().column(), 0);
    // Acting only on a different row stops the feedback with the currentRowChanged handler below.
    if (grade->currentIndex().row() != posicao) {
      const QModelIndex i = modelo->index(posicao, coluna);
      grade->selectionModel()->setCurrentIndex(
          i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      grade->scrollTo(i);
    }
  };
  QObject::connect(tabela, &MemTable::atualAlterado, grade, mostraAtual);
  QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, grade,
                   [tabela](const QModelIndex &atual) {
                     // Invalid indexes and the row already current are ignored, so a change coming
                     // from mostraAtual does not call vaiPara back.
                     if (atual.isValid() && atual.row() != tabela->atual())
                       tabela->vaiPara(atual.row());
                   });
  // Shows the table's current row at once, before any signal arrives.
  mostraAtual(tabela->atual());
}

QString textoRegistros(int quantidade) {
  return QString::number(quantidade) + QStringLiteral(" Registro Encontrados");
}

} // namespace tcerj
