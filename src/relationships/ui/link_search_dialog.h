#pragma once
#include <QDialog>
#include <QSqlDatabase>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tcerj {

class MemTable;

// "Pesquisa de Vínculos": the application codes (links) in a tree of their
// groups. The search text narrows the links by name word by word ("fundo;saude":
// names beginning with FUNDO and containing SAUDE); the check box keeps only
// the links that a budget line or a bank account uses. When it closes with OK
// the caller reads the chosen link.
class TFrmPesquisaVinculo : public QDialog {
  Q_OBJECT
public:
  explicit TFrmPesquisaVinculo(QSqlDatabase db, QWidget *parent = nullptr);

  QString vingrupo() const;
  QString vincodigo() const;
  QString vingrupoNome() const;
  QString vincodigoNome() const;
  MemTable &tabela() { return *m_tabela; }

  void pesquisa(); // "&Pesquisar"
  void confirma(); // "&Confirmar"

protected:
  void showEvent(QShowEvent *ev) override;
  bool eventFilter(QObject *obj, QEvent *ev) override;

private:
  void preencheArvore();
  void selecionou();

  QSqlDatabase m_db;
  bool m_aberta = false;
  MemTable *m_tabela;
  QLabel *pnlTitulo;
  QLineEdit *edPesquisa;
  QPushButton *btnPesquisar;
  QTreeWidget *tvVinculos;
  QCheckBox *chkComFicha;
  QPushButton *btnConfirmar;
  QPushButton *btnCancelar;
};

} // namespace tcerj
