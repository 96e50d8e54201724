#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "reports/report_data.h"
#include "reports/report_definition.h"

namespace tcerj {

// One step of the order in which the court's system (SIGFIS) takes the text
// files: the file and the menu of that system under which it is imported.
struct PassoImportacao {
  QString arquivo;
  QString menu;
  // The list line: the file name padded with blanks to 19 characters, "|", the menu.
  QString linha() const;
};

// The court's import order, 55 steps. It names files this program does not
// write (other systems feed them) and leaves out some it does write.
const QList<PassoImportacao> &sequenciaImportacao();

// The import list of the files found in the output folder: four header lines
// (a 98-character title, the folder text, 98 "=" and an empty line), then, for
// every step whose file exists, its line and 98 "-". `edCaminho` is the output
// folder text as the generation window holds it: a file's path is that text
// followed by the file name. Names are matched without regard to case, as the
// court's files are named on the machines that write them.
QStringList listaImportacao(const QString &edCaminho);
// The same, as the text of the list window (lines joined by "\n").
QString textoListaImportacao(const QString &edCaminho);

extern const QString kTituloSequencia;      // "SEQUENCIA DE IMPORTAÇÃO"
extern const QString kSubtituloSequencia;   // "LISTA PARA IMPORTAÇÃO SIGFIS"
extern const QString kFimSequencia;         // "F I M"

// The printed list: letter-size paper, 6.35 mm margins; a page header with the
// two titles centred and "Pag. 01 de 02"; the body is the list text, running
// on over as many pages as it needs; "F I M" at the end.
ReportDefinition relatorioSequenciaImportacao();
// The one row the printed list reads (column TEXTO).
ReportRowTable linhasSequenciaImportacao(const QString &texto);

} // namespace tcerj
