#pragma once
#include <QStyledItemDelegate>

#include "data/mem_table_model.h"

class QTableView;

namespace tcerj {

// Paints cells with the model's colours alone: the style's own selection and
// focus drawing would hide the current-row colour. A date column is edited in
// the date editor (CaixaData): Enter, Tab or the arrows on a date that does
// not exist say "Data Inválida!" and keep the editor open; a cell left by the
// mouse opens again with the text as typed and says the same. Esc cancels the
// cell.
class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const override;
  void setEditorData(QWidget *editor, const QModelIndex &index) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
  bool eventFilter(QObject *obj, QEvent *ev) override;

private:
  // A refused date whose editor was closed under it: the cell opens again
  // with this text.
  mutable QPersistentModelIndex m_reabrir;
  mutable QString m_textoReaberto;
};

// Sets a grid over the model: whole rows selected, the shared delegate, the
// view's current row kept equal to the table's, and a click on a column title
// sorting by it (ORDENA_COLUNA). Read-only unless the model has editable
// columns; then a double click, F2 or typing edits the current cell.
void configuraGrade(QTableView *grade, MemTableModel *modelo);

// The text of the count panels: "12 Registro Encontrados".
QString textoRegistros(int quantidade);

} // namespace tcerj
