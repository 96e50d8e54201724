#pragma once
#include "annexes/d200_models.h"
#include "annexes/ui/annex_report_window.h"
#include "data/ui/date_editor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace tcerj {

// Model 5, " RELAÇÃO DE RESTOS A PAGAR": processed or not, consolidated or
// the preset entity of the program.
class TfrmModelo5 : public TfrmRelatorioAnexo {
  Q_OBJECT
public:
  explicit TfrmModelo5(const ContextoAnexo &contexto, QWidget *parent = nullptr);

protected:
  std::optional<RelatorioAnexo> monta(QString *erro) override;

private:
  QRadioButton *rbSim;
  QRadioButton *rbNao;
  QCheckBox *chConsolidado;
};

// Model 6, " Conciliação Bancária": one account chosen in the account search,
// or every account of one entity, one preview after the other.
class TfrmModelo6 : public TfrmRelatorioAnexo {
  Q_OBJECT
public:
  explicit TfrmModelo6(const ContextoAnexo &contexto, QWidget *parent = nullptr);

  bool imprime() override;
  // What the account search gave (the search's OK).
  void escolheConta(const QString &conta, int empresa);
  void pesquisaConta();
  void pesquisaEntidade();

protected:
  std::optional<RelatorioAnexo> monta(QString *erro) override;
  void showEvent(QShowEvent *ev) override;

private:
  std::optional<RelatorioAnexo> montaConta(const QString &conta, int empresa, QString *erro);

  std::optional<int> m_empresaConta; // the account's entity, known from the search
  bool m_mostrada = false;
  QLineEdit *edConta;
  QToolButton *btnPesquisaConta;
  QCheckBox *chTodas;
  QGroupBox *grpEntidade;
  QLineEdit *edEmpresa;
  QToolButton *btnPesquisaEmpresa;
  QLabel *lblEmpresa;
};

// Table A, " QUADRO A - CONSOLIDADO": a period, or a month of the working year.
class TfrmQuadroA : public TfrmRelatorioAnexo {
  Q_OBJECT
public:
  explicit TfrmQuadroA(const ContextoAnexo &contexto, QWidget *parent = nullptr);

protected:
  std::optional<RelatorioAnexo> monta(QString *erro) override;

private:
  CaixaData *edDataIni;
  CaixaData *edDataFim;
  QComboBox *cboMes;
};

} // namespace tcerj
