/*
 * Builds the error report from the log, with a header taken from the installation record, and lays
 * out its pages under a wait window. Once that window is gone, it shows any connection failures
 * from reading the record, then opens a modal preview.
 */
#include "generation/ui/error_report_print.h"

#include "data/ui/connection_failures.h"
#include "generation/error_report.h"
#include "reports/ui/report_preview.h"
#include "platform/ui/wait_window.h"
#include "shell/data_module.h"

namespace tcerj {

void imprimeRelatorioErros(const ErrorLog &log, Tdm &dm, QWidget *parent) {
  ReportDocument doc;
  {
    WaitScope aguarde(parent);
    const ReportDefinition def = relatorioErros(cabecalhoErros(dm.qrCliente()));
    ReportRowTable linhas = linhasRelatorioErros(log);
    doc = ReportEngine::layout(def, linhas, [&aguarde](int p) { aguarde.window().setPercent(p); });
  }
  // This comes after the wait scope has closed, so a failure message never sits under
  // "Aguarde...".
  mostraFalhasDaConexao(dm);
  PreviewOptions opcoes;
  opcoes.caption = kTituloRelatorioErros;
  ReportPreview preview(std::move(doc), opcoes, parent);
  preview.setObjectName(QStringLiteral("previewRelatorioErros"));
  preview.exec();
}

} // namespace tcerj
