#pragma once
#include <QDialog>

#include "data/mem_table.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;

namespace tcerj {

class MemTableModel;

// The court chart lookup ("SIGFIS - Elenco de Contas TCE - RJ"). The caller
// sets FILTRO (the first character of the accounting account code) and the
// title, shows it modally and, when it closes with OK, reads CONTA and SEQ of
// the current row. The caller makes sure PLANO_CONTAS_RJ.XML exists.
class TFLTCE : public QDialog {
  Q_OBJECT
public:
  explicit TFLTCE(QWidget *parent = nullptr);

  void setFiltro(const QString &filtro) { m_filtro = filtro; }
  QString filtro() const { return m_filtro; }
  void setTitulo(const QString &titulo);

  // The current row's columns; empty when there is no row.
  QString conta() const;
  QString seq() const;
  QString tipo() const;
  DataPacketRow linhaAtual() const;

  MemTable &tabela() { return *m_tabela; }

  static inline const QString kMensagemTipoN =
      QStringLiteral("CONTAS do Tipo \"N\" não podem Receber Lançamento.!");

protected:
  void showEvent(QShowEvent *ev) override;
  bool eventFilter(QObject *obj, QEvent *ev) override;

private:
  void carrega();
  void pesquisa(bool peloCheck);
  void escolhe(); // Enter or double click
  void mostraContagem();

  QString m_filtro;
  bool m_carregada = false;
  MemTable *m_tabela;
  MemTableModel *m_modelo;
  QLabel *pnlTitulo;
  QLineEdit *edPesquisa;
  QTableView *grdDados;
  QCheckBox *chFiltro;
  QPushButton *btnOK;
  QPushButton *btnVoltar;
  QStatusBar *stbStatus;
  QLabel *pnlRegistros;
};

} // namespace tcerj
