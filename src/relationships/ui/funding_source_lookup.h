#pragma once
#include <QDialog>

#include "data/mem_table.h"

class QLabel;
class QPushButton;
class QStatusBar;
class QTableView;

namespace tcerj {

class MemTableModel;

// The court funding-source lookup ("SIGFIS - Fonte de Recurso"). Needs no
// inputs; when it closes with OK the caller reads CODIGO of the current row.
// Without FONTE_RECURSO_RJ.XML it says so and offers no rows.
class TFLFonte : public QDialog {
  Q_OBJECT
public:
  explicit TFLFonte(QWidget *parent = nullptr);

  QString codigo() const; // empty when there is no row
  DataPacketRow linhaAtual() const;
  MemTable &tabela() { return *m_tabela; }

protected:
  void showEvent(QShowEvent *ev) override;
  bool eventFilter(QObject *obj, QEvent *ev) override;

private:
  void escolhe();

  bool m_carregada = false;
  MemTable *m_tabela;
  MemTableModel *m_modelo;
  QLabel *pnlTitulo;
  QTableView *grdDados;
  QPushButton *btnOK;
  QPushButton *btnVoltar;
  QStatusBar *stbStatus;
  QLabel *pnlRegistros;
};

} // namespace tcerj
