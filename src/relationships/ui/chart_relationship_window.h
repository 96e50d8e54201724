/*
 * Declares the chart-of-accounts relationship dialog, which keeps the data module by reference and
 * owns a RelacionamentoPlanoContas by value, reachable through relacionamento() together with the
 * grid model. The public export, import, save and search methods take their input directly, so a
 * caller can run them without going through the buttons or the file dialog.
 */
#pragma once
#include <QDialog>

#include "relationships/chart_relationship.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTableView;

namespace tcerj {

class MemTableModel;
class Tdm;

// "(KVOR - SIGFIS)": the chart-of-accounts relationship window, thin over
// RelacionamentoPlanoContas.
class TFPlanoContas : public QDialog {
  Q_OBJECT
public:
  explicit TFPlanoContas(Tdm &dm, QWidget *parent = nullptr);

  // Returns a reference to the member m_rel, so it is valid only while the window exists.
  RelacionamentoPlanoContas &relacionamento() { return m_rel; }
  MemTableModel *modelo() const { return m_modelo; }

  // What the buttons do once the file dialog has given a name.
  void exportaPara(const QString &arquivo);
  void importaDe(const QString &arquivo);
  void salva();
  void procura(); // F2

protected:
  void showEvent(QShowEvent *ev) override;
  bool eventFilter(QObject *obj, QEvent *ev) override;

private:
  void abre();
  void mostraContagem();
  void atualizaDescricao();
  void filtroClicado();
  void exporta();
  void importa();

  // Held by reference: the Tdm passed to the constructor must outlive the window.
  Tdm &m_dm;
  RelacionamentoPlanoContas m_rel;
  bool m_aberta = false;
  MemTableModel *m_modelo;
  QLabel *pnlTitulo;
  QPushButton *btnExportar;
  QPushButton *btnImportar;
  QTableView *grdDados;
  QLabel *lblTCE;
  QLabel *pnlDescricao;
  QLabel *lblF2;
  QCheckBox *chSemRelacionamento;
  QPushButton *btnSalvar;
  QPushButton *btnFechar;
  QStatusBar *stbStatus;
  QLabel *pnlRegistros;
};

} // namespace tcerj
