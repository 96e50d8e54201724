#include "data/ui/data_grid.h"

#include <QHeaderView>
#include <QTableView>

namespace tcerj {

void GridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
}

void configuraGrade(QTableView *grade, MemTableModel *modelo) {
  grade->setModel(modelo);
  grade->setItemDelegate(new GridDelegate(grade));
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->setSelectionMode(QAbstractItemView::SingleSelection);
  grade->setEditTriggers(modelo->editavel()
                             ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
  grade->setSortingEnabled(false);
  grade->setWordWrap(false);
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
    const int coluna = std::max(grade->currentIndex().column(), 0);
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
                     if (atual.isValid() && atual.row() != tabela->atual())
                       tabela->vaiPara(atual.row());
                   });
  mostraAtual(tabela->atual());
}

QString textoRegistros(int quantidade) {
  return QString::number(quantidade) + QStringLiteral(" Registro Encontrados");
}

} // namespace tcerj
