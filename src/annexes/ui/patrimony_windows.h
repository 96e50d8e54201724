#pragma once
// The report windows of the patrimony models 11, 12, 17 and 18 and of the
// stock inventory, model 20: their options over the report frame; the reports
// are built by annexes/patrimony_models and annexes/stock_models.
#include "annexes/ui/annex_report_window.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tcerj {

// Model 11, " BENS PATRIMONIAIS": the inventory at 31/12 of the year before
// or of the working year.
class TfrmModelo11 : public TfrmRelatorioAnexo {
  Q_OBJECT
public:
  explicit TfrmModelo11(const ContextoAnexo &contexto, QWidget *parent = nullptr);
  QRadioButton *rbAnoAnterior;
  QRadioButton *rbAnoAtual;
  QCheckBox *chNovaPagina;

protected:
  std::optional<RelatorioAnexo> monta(QString *erro) override;
};

// Model 12, " BENS PATRIMONIAS": the movement statement, analytic or summary.
class TfrmModelo12 : public TfrmRelatorioAnexo {
  Q_OBJECT
public:
  explicit TfrmModelo12(const ContextoAnexo &contexto, QWidget *parent = nullptr);
  QRadioButton *rbAnalitico;
  QRadioButton *rbSintetico;
  QCheckBox *chNovaPagina; // enabled for the analytic option only

protected:
  std::optional<RelatorioAnexo> monta(QString *erro) override;
};

// Model 17, the definitive disposal term, with the text " Tendo em vista:"
// kept in TCERJMODELO17.txt of the data folder.
class TfrmModelo17 : public TfrmRelatorioAnexo {
  Q_OBJECT
public:
  explicit TfrmModelo17(const ContextoAnexo &contexto, QWidget *parent = nullptr);
  QPlainTextEdit *memTendoEmVista;
  QPushButton *btnSalvar;
  // "&Salvar": rewrites the file with the box's lines.
  bool salva();

protected:
  std::optional<RelatorioAnexo> monta(QString *erro) override;
};

// Model 18, the individual record of each good.
class TfrmModelo18 : public TfrmRelatorioAnexo {
  Q_OBJECT
public:
  explicit TfrmModelo18(const ContextoAnexo &contexto, QWidget *parent = nullptr);
  QRadioButton *rbTodos;
  QRadioButton *rbBaixados;

protected:
  std::optional<RelatorioAnexo> monta(QString *erro) override;
};

// Model 20, " BENS EM ALMOXARIFADO": the stock inventory per sector or as a whole.
class TfrmModelo20 : public TfrmRelatorioAnexo {
  Q_OBJECT
public:
  explicit TfrmModelo20(const ContextoAnexo &contexto, QWidget *parent = nullptr);
  QRadioButton *rbSetor;
  QRadioButton *rbGeral;

protected:
  std::optional<RelatorioAnexo> monta(QString *erro) override;
};

} // namespace tcerj
