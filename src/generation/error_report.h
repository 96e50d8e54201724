#pragma once
#include <QSqlRecord>
#include <QString>

#include "generation/error_log.h"
#include "reports/report_data.h"
#include "reports/report_definition.h"

namespace tcerj {

// The header texts of the error report, from the installation record (CADCLI).
struct CabecalhoErros {
  QString exercicio; // "Exercício: " + MEXER
  QString municipio; // CLNT1
  QString endereco;  // ENDERE
  QString cgc;       // CGC
};
CabecalhoErros cabecalhoErros(const QSqlRecord &cadcli);

extern const QString kTituloRelatorioErros; // "RELATORIO DE ERROS EXPORTAÇÃO SAGRES"

// The error report: A4 portrait, 6.35 mm margins. Page header with the year,
// the title, "Página n de m" and the installation's name, address and CGC; a
// group per TIPO and, inside it, a group per ID kept together on a page, whose
// header is a shaded band "Tipo: ... ID: ..."; one detail per entry with
// "Erro:" and a "Solução:" box that grows with its text; a line at the foot of
// every page. Rows are printed in the order given: groups break whenever TIPO
// or ID changes from one row to the next.
ReportDefinition relatorioErros(const CabecalhoErros &cabecalho);

// The log's entries as the report reads them (SEQ, STATUS, TIPO, ID, ERRO,
// SOLUCAO), in log order, the fixed-width texts without their padding.
ReportRowTable linhasRelatorioErros(const ErrorLog &log);

} // namespace tcerj
