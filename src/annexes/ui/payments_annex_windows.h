#pragma once
#include <QDate>
#include <QHash>
#include <functional>
#include <optional>
#include <utility>

#include "annexes/payments_annexes.h"
#include "annexes/ui/annex_report_window.h"
#include "data/ui/date_editor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tcerj {

// The inputs both payment windows share: the period (masked boxes that may be
// left empty, proposed as the catalogue's month) and the entity list
// ("00 - CONSOLIDADO" first; an entity is read as the whole number before
// " - ", so 123 stays 123).
class JanelaPagamentos : public TfrmRelatorioAnexo {
  Q_OBJECT
public:
  JanelaPagamentos(const ContextoAnexo &contexto, const QString &titulo, QWidget *parent);

  // The period typed; an invalid QDate for an empty or impossible date.
  QDate dataInicial() const;
  QDate dataFinal() const;
  int empresa() const; // 0 for "00 - CONSOLIDADO"
  TipoDespesaPagamentos tipo() const;

  CaixaData *edDataIni;
  CaixaData *edDataFim;
  QComboBox *cboEmpresa;
  QCheckBox *chkOrcamentaria;
  QCheckBox *chkExtra;

protected:
  // The period, or nullopt after telling the user (focus on "Data Inicial:").
  std::optional<std::pair<QDate, QDate>> periodo();
  // Builds the report with the wait window shown; the reason in `erro` when
  // it could not be read.
  std::optional<RelatorioAnexo> comEspera(const std::function<std::optional<RelatorioAnexo>(QString *)> &f,
                                          QString *erro);
  // Enter in a box moves to the next input instead of printing.
  void encadeiaEnter(QWidget *de, QWidget *para);
  bool eventFilter(QObject *obj, QEvent *ev) override;

private:
  QHash<QObject *, QWidget *> m_proximo;
};

// ANEXO IX, " Relação de Pagamentos Realizados": one line per payment of the
// period, narrowed by bank account, entity, link and expense type.
class TFAnexo_IX : public JanelaPagamentos {
  Q_OBJECT
public:
  explicit TFAnexo_IX(const ContextoAnexo &contexto, QWidget *parent = nullptr);

  FiltroAnexoIX filtro() const;

  QLineEdit *edConta;
  QPushButton *btnConta;
  QLabel *lblRecur;
  QLineEdit *edVinGrupo;
  QLineEdit *edVinCodigo;
  QPushButton *btnVinculo;

  void pesquisaConta();   // the bank-account search
  void pesquisaVinculo(); // the link search
  void saiuDaConta();     // the account's RECUR beside the box

protected:
  std::optional<RelatorioAnexo> monta(QString *erro) override;
  PreviewOptions opcoesPreview() const override;
  bool eventFilter(QObject *obj, QEvent *ev) override;
};

// "Quadro", " Relação de Pagamentos Realizados da Educação": the payments on
// function 12 lines, one line per commitment and payment date.
class TFAnexo_Pagamentos : public JanelaPagamentos {
  Q_OBJECT
public:
  explicit TFAnexo_Pagamentos(const ContextoAnexo &contexto, QWidget *parent = nullptr);

  FiltroAnexoPagamentos filtro() const;

  QCheckBox *chkFuncao12;
  QCheckBox *chkFundeb;

protected:
  std::optional<RelatorioAnexo> monta(QString *erro) override;
};

} // namespace tcerj
