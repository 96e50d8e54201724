#pragma once
#include <QStyledItemDelegate>

#include "data/mem_table_model.h"

class QTableView;

namespace tcerj {

// Paints cells with the model's colours alone: the style's own selection and
// focus drawing would hide the current-row colour.
class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// Sets a grid over the model: whole rows selected, the shared delegate, the
// view's current row kept equal to the table's, and a click on a column title
// sorting by it (ORDENA_COLUNA). Read-only unless the model has editable
// columns; then a double click, F2 or typing edits the current cell.
void configuraGrade(QTableView *grade, MemTableModel *modelo);

// The text of the count panels: "12 Registro Encontrados".
QString textoRegistros(int quantidade);

} // namespace tcerj
