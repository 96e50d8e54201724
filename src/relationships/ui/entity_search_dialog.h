#pragma once
#include <QDialog>
#include <QSqlDatabase>

class QLabel;
class QPushButton;
class QTableView;

namespace tcerj {

class MemTable;
class MemTableModel;

// The entity lookup ("Pesquisa de Entidades"): the accounting entities by
// name. When it closes with OK the caller reads the current row's EMPRESA,
// NOME and CODAUDESP (the court's unit code, empty when not related).
class TFrmPesquisaEmpresa : public QDialog {
  Q_OBJECT
public:
  explicit TFrmPesquisaEmpresa(QSqlDatabase db, QWidget *parent = nullptr);

  QString empresa() const;
  QString nome() const;
  QString codaudesp() const;

protected:
  void showEvent(QShowEvent *ev) override;

private:
  void abreConsulta();
  void escolhe();

  QSqlDatabase m_db;
  MemTable *m_tabela;
  MemTableModel *m_modelo;
  QLabel *pnlTitulo;
  QTableView *grdEmpresa;
  QPushButton *btnOk;
  QPushButton *btnVoltar;
};

} // namespace tcerj
