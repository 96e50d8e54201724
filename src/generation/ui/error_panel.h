#pragma once
#include <QWidget>

#include "generation/error_log.h"

class QTableView;

namespace tcerj {

class MemTable;
class MemTableModel;

// The panel "pnlErro" of the generation window: the run's error log as it
// grows, one row per entry in the order entered. A long text shows whole on
// hover, and the whole entry in a box on a double click.
class PainelErros : public QWidget {
  Q_OBJECT
public:
  PainelErros(const ErrorLog &log, QWidget *parent);

  // Empties the grid for a new run.
  void limpa();
  void acrescenta(const EntradaErro &e);
  // The panel's height that shows eight entries: its title, the grid's column
  // titles and frame, and eight rows.
  int alturaOitoLinhas() const;

protected:
  bool eventFilter(QObject *obj, QEvent *ev) override;

private:
  void mostraDetalhe(const QModelIndex &indice);

  const ErrorLog &m_log;
  MemTable *m_erros;
  MemTableModel *m_modelo;
  QTableView *DBGridLog;
};

} // namespace tcerj
