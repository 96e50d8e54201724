#pragma once
#include <QTableView>

#include "data/ui/data_grid.h"

class QLabel;
class QWidget;

namespace tcerj {

class MemTable;
class TableGateway;
class Tdm;

// The grid of a relationship window: a QTableView that can take the value of
// the cell being edited before a save ("post the row being edited").
class GradeEdicao : public QTableView {
  Q_OBJECT
public:
  using QTableView::QTableView;
  // The open cell editor, if any, writes its value to the model and closes.
  // False, with the editor kept open and the clerk told, when it holds a
  // date that does not exist.
  bool confirmaEdicao();
  // The open cell editor, if any, closes without writing.
  void cancelaEdicao();
};

// The editor of a column: at most `largura` characters (0: no limit), or
// whole numbers only (an optional minus sign and up to 9 digits). Painted
// like every other cell.
class DelegateEdicao : public GridDelegate {
  Q_OBJECT
public:
  enum class Tipo { Texto, Inteiro };
  DelegateEdicao(QObject *parent, Tipo tipo, int largura = 0)
      : GridDelegate(parent), m_tipo(tipo), m_largura(largura) {}
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const override;

private:
  Tipo m_tipo;
  int m_largura;
};

// "&OK" / "&Salvar" of a relationship window: the cell being edited is taken,
// the table's pending edits go to the database in one transaction through the
// gateway, and the user is told: `sucesso` when everything was written,
// otherwise what failed and why, the edits staying pending on the screen.
// True when everything was written. A date cell that holds no date stops it
// before anything is written.
bool salvaEdicoes(GradeEdicao *grade, Tdm &dm, MemTable &tabela, const TableGateway &gateway,
                  const QString &sucesso);

// The bottom panel "TCE-RJ: " followed by the court description (pnlDescricao).
QWidget *criaPainelDescricao(QWidget *pai, QLabel **descricao);

} // namespace tcerj
