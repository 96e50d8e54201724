#pragma once
#include <QString>

#include "generation/check/court_file_check.h"
#include "reports/report_data.h"
#include "reports/report_definition.h"

namespace tcerj {

extern const QString kTituloConferencia; // "CONFERÊNCIA DOS ARQUIVOS DO SIGFIS"

// The findings of a check as a report: A4 landscape, the folder, the period
// and unit asked for and the summary (mixed months or entities, the counts,
// what could not be checked) under the title, then a group per file and one
// line per finding (line, field, its text, what is wrong, growing when long).
ReportDefinition relatorioConferencia(const ResultadoConferencia &r, const ParametrosConferencia &p);

// The findings as the report reads them: ARQUIVO, LINHA, CAMPO, CONTEUDO,
// PROBLEMA, in the check's order (texts as the grid shows them).
ReportRowTable linhasRelatorioConferencia(const ResultadoConferencia &r);

// The texts of a finding's columns, shared by the grid and the report.
QString textoLinha(const AchadoConferencia &a);    // "12", empty for the file as a whole
QString textoProblema(const AchadoConferencia &a); // the description, marked when the data's
} // namespace tcerj
