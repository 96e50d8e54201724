#pragma once
#include <QDialog>
#include <QSqlDatabase>

#include "data/data_packet.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tcerj {

class MemTable;
class ModeloRelacionamento;

// "Pesquisa de contas": the bank accounts (DESCON), narrowed by the account
// number typed ("N Conta", beginning with the first word, as MONTA_FILTRO)
// and the bank ("N Banco"). When it closes with OK the caller reads the
// current row; the account taken is remembered for the rest of the run and
// is current again the next time the search opens.
class TFrmpesqconta : public QDialog {
  Q_OBJECT
public:
  explicit TFrmpesqconta(QSqlDatabase db, QWidget *parent = nullptr);

  QString conta() const;
  QString empresa() const;
  DataPacketRow linhaAtual() const;
  MemTable &tabela() { return *m_tabela; }

  void procura(); // "&Procurar"
  void ok();      // "&Ok"

  // The account last taken with "&Ok" in this run.
  static QString ultimaConta();
  static void esqueceUltimaConta();

protected:
  void showEvent(QShowEvent *ev) override;
  bool eventFilter(QObject *obj, QEvent *ev) override;

private:
  void le(const QString &sql, const QVariantList &valores);

  QSqlDatabase m_db;
  bool m_aberta = false;
  MemTable *m_tabela;
  ModeloRelacionamento *m_modelo;
  QLabel *lblDica;
  QLineEdit *edConta;
  QLineEdit *edBanco;
  QPushButton *btnProcurar;
  QTableView *grdContas;
  QPushButton *btnOk;
  QPushButton *btnCancela;
};

} // namespace tcerj
