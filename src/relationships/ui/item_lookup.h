#pragma once
#include <QDialog>

#include "data/mem_table.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;

namespace tcerj {

class MemTableModel;

// The court item lookup. Its mode is the Tag: 1 revenue items
// (ESP_RECEITA_RJ.XML, the 2008 edition only), 2 expense items
// (ESP_DESPESA_RJ.XML). The caller sets the caption, the title, optionally the
// search text, and DEVOLVE "SIM" when it wants a code back: then Enter or a
// double click on the grid close with OK and the caller reads codigo().
// Without DEVOLVE it is a plain consultation that only "&OK" and "&Voltar"
// close.
class TFLReceita : public QDialog {
  Q_OBJECT
public:
  explicit TFLReceita(QWidget *parent = nullptr);

  enum Modo { Receita = 1, Despesa = 2 };
  void setTag(int modo) { m_tag = modo; }
  int tag() const { return m_tag; }
  void setTitulo(const QString &titulo);
  void setPesquisa(const QString &texto);
  void setDevolve(const QString &devolve) { m_devolve = devolve; }
  QString devolve() const { return m_devolve; }

  QString codigo() const; // CODIGO of the current row; empty when none
  DataPacketRow linhaAtual() const;
  MemTable &tabela() { return *m_tabela; }

protected:
  void showEvent(QShowEvent *ev) override;
  bool eventFilter(QObject *obj, QEvent *ev) override;

private:
  void carrega();
  void pesquisa();
  void escolhe();
  void imprime(); // "Imprimir": the rows shown, previewed at the page width
  void mostraContagem();

  int m_tag = Receita;
  QString m_devolve;
  bool m_carregada = false;
  MemTable *m_tabela;
  MemTableModel *m_modelo;
  QLabel *pnlTitulo;
  QLineEdit *edPesquisa;
  QTableView *grdDados;
  QPushButton *btnOK;
  QPushButton *btnImprimir;
  QPushButton *btnVoltar;
  QStatusBar *stbStatus;
  QLabel *pnlRegistros;
};

// The main menu's "Consulta Tabela de Itens de Receita" (modo 1) and
// "Consulta Tabela de Itens de Despesa" (modo 2): the item lookup as a plain
// consultation, modal over `parent`.
void abreConsultaItens(int modo, QWidget *parent);

} // namespace tcerj
