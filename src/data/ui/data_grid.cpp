/*
 * Sets up table grids over MemTableModel and supplies their delegate. GridDelegate gives date
 * columns a CaixaData editor and writes it to the model only when it is empty or holds a real
 * date. On an invalid date it remembers the cell and the typed text, and a queued edit reopens the
 * cell with them. Its event filter holds back navigation keys until the date passes.
 * configuraGrade keeps the view's current row and the table's current row in step both ways, and
 * sorts on header clicks.
 */
#include "data/ui/data_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QTableView>
#include <QTimer>

#include "data/ui/date_editor.h"

namespace tcerj {

namespace {

// False for any model that is not a MemTableModel, so those cells get the default editor.
bool ehColunaData(const QModelIndex &index) {
  const auto *m = qobject_cast<const MemTableModel *>(index.model());
  return m && m->ehData(m->campo(index.column()));
}

} // namespace

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const {
  if (!ehColunaData(index))
    return QStyledItemDelegate::createEditor(parent, option, index);
  auto *e = new CaixaData(parent);
  e->setFrame(false);
  return e;
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
  auto *data = qobject_cast<CaixaData *>(editor);
  if (!data) {
    QStyledItemDelegate::setEditorData(editor, index);
    return;
  }
  // A reopened cell gets its typed text back and is marked modified, so celulaDigitada sees it as
  // pending. m_reabrir is then cleared, so later opens read from the model.
  if (m_reabrir.isValid() && m_reabrir == index) {
    data->setText(m_textoReaberto);
    data->setModified(true);
    m_reabrir = QPersistentModelIndex();
    return;
  }
  data->setText(index.data(Qt::EditRole).toString());
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const {
  auto *data = qobject_cast<CaixaData *>(editor);
  if (!data) {
    QStyledItemDelegate::setModelData(editor, model, index);
    return;
  }
  // Vazia writes an empty string; Valida writes dd/MM/yyyy.
  if (data->estado() != CaixaData::Estado::Invalida) {
    model->setData(index, data->textoNormalizado(), Qt::EditRole);
    return;
  }
  // The editor is closing (the mouse went elsewhere): the cell opens again
  // with what was typed, once the view has done with the click.
  auto *view = qobject_cast<QAbstractItemView *>(editor->parentWidget() ? editor->parentWidget()->parentWidget()
                                                                         : nullptr);
  // The editor sits in the viewport, whose parent is the view. With no view, nothing is remembered
  // and the model is left unchanged.
  if (!view)
    return;
  m_reabrir = QPersistentModelIndex(index);
  m_textoReaberto = data->text();
  QPointer<QAbstractItemView> v(view);
  QPersistentModelIndex celula(index);
  // Runs after the current event. The QPointer and the persistent index skip the reopen if the
  // view was destroyed or the row removed. confereOuAvisa then warns and takes focus.
  QTimer::singleShot(0, view, [v, celula] {
    if (!v || !v->isVisible() || !celula.isValid())
      return;
    v->setCurrentIndex(celula);
    v->edit(celula);
    if (auto *e = qobject_cast<CaixaData *>(v->indexWidget(celula)))
      e->confereOuAvisa();
  });
}

bool GridDelegate::eventFilter(QObject *obj, QEvent *ev) {
  // While the date is invalid, the keys that would commit or leave the cell are swallowed. Other
  // keys, Esc among them, go to the base filter.
  if (auto *data = qobject_cast<CaixaData *>(obj); data && ev->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent *>(ev)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      if (!data->confereOuAvisa())
        return true;
      break;
    default:
      break;
    }
  }
  return QStyledItemDelegate::eventFilter(obj, ev);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // Without the selected and focus states, the model's own colours show for the current row.
  option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
}

void configuraGrade(QTableView *grade, MemTableModel *modelo) {
  grade->setModel(modelo);
  grade->setItemDelegate(new GridDelegate(grade));
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->setSelectionMode(QAbstractItemView::SingleSelection);
  // Editing is enabled only for an editable model.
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
  // Without a table there is no sorting or row sync.
  if (!tabela)
    return;
  QObject::connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, grade,
                   [modelo](int secao) { ORDENA_COLUNA(modelo->tabela(), modelo->campo(secao)); });

  // A negative position clears the selection. The current column is kept, and the view moves only
  // when the row differs. That check ends the loop with currentRowChanged, which calls vaiPara
  // only when the rows differ.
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
  // Matches the view to the table's current row at setup.
  mostraAtual(tabela->atual());
}

QString textoRegistros(int quantidade) {
  return QString::number(quantidade) + QStringLiteral(" Registro Encontrados");
}

} // namespace tcerj
