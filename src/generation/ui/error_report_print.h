#pragma once

class QWidget;

namespace tcerj {

class ErrorLog;
class Tdm;

// "Imprimir Erros": the error report of the log, previewed on screen (print and
// save as PDF from there). "Aguarde..." shows while the installation record is
// read and the pages are laid out. An empty log previews a report without
// entries. Returns when the preview closes.
void imprimeRelatorioErros(const ErrorLog &log, Tdm &dm, QWidget *parent = nullptr);

} // namespace tcerj
