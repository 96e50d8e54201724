#pragma once
#include <QDialog>
#include <functional>
#include <optional>

#include "annexes/annex_catalogue.h"
#include "annexes/annex_report.h"
#include "reports/ui/report_preview.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tcerj {

// The frame of every annex report window: modal, released when it closes, a
// top panel with the report's name, the inputs of the model, and the buttons
// "&OK" (or "Imprimir") that builds the report and shows it in the preview,
// and "&Voltar" that closes.
//
// A model window is small: it puts its inputs in entradas() and builds its
// report in monta(), from the inputs and contexto() (the catalogue's entity,
// working year, month and period texts):
//
//   class TfrmModelo5 : public TfrmRelatorioAnexo {
//     std::optional<RelatorioAnexo> monta(QString *erro) override {
//       ... return relatorioModelo5(contexto().db, parametros, erro);
//     }
//   };
//
// A report that cannot be built (a database error) shows its reason and
// leaves the window as it was, ready for another try.
class TfrmRelatorioAnexo : public QDialog {
  Q_OBJECT
public:
  TfrmRelatorioAnexo(const ContextoAnexo &contexto, const QString &legenda, const QString &painel,
                     QWidget *parent = nullptr, const QString &textoOk = QStringLiteral("&OK"));

  // The two-digit reference month the catalogue passes (empty for none).
  QString REFERENCIA;

  const ContextoAnexo &contexto() const { return m_contexto; }
  QWidget *entradas() const { return m_entradas; } // the model's inputs go here
  QPushButton *botaoOk() const { return btnOk; }

  // "&OK": builds the report and shows it. False when it could not be built
  // (the reason was shown).
  virtual bool imprime();

  // Shows a built report: laid out (with the wait window), then in the
  // preview, or handed to the tests' receiver. False, with the message shown,
  // when it cannot be laid out.
  static bool exibe(const RelatorioAnexo &relatorio, const PreviewOptions &opcoes, QWidget *parent);

  // Tests take every report the windows would show here instead of the
  // preview; an empty function restores the preview.
  using Receptor = std::function<void(const ReportDocument &)>;
  static void setReceptorDeRelatorios(Receptor receptor);

protected:
  // The report of the inputs. nullopt with `erro` set: the database's reason,
  // shown by imprime(); nullopt with `erro` empty: an input check that has
  // told the user already (and put the focus on the input).
  virtual std::optional<RelatorioAnexo> monta(QString *erro) = 0;
  // The preview's options: maximised, 100 %, the window's caption.
  virtual PreviewOptions opcoesPreview() const;

private:
  ContextoAnexo m_contexto;
  QLabel *pnlTitulo;
  QWidget *m_entradas;
  QPushButton *btnOk;
  QPushButton *btnVoltar;
};

// Shows the wait window while `trabalho` runs (creating a report window,
// building a report printed at once).
void comJanelaDeEspera(QWidget *parent, const std::function<void()> &trabalho);

} // namespace tcerj
