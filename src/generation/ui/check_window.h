#pragma once
#include <QDialog>

#include "generation/check/court_file_check.h"

class QLabel;
class QTableView;

namespace tcerj {

class MemTable;
class MemTableModel;

// "Conferir Arquivos": the findings of a check of a folder of court files,
// one row per finding (file, line, field, its text, what is wrong) under the
// check's summary, like the run's error log; "Imprimir" previews them as a
// report (print or save as PDF there). Shows what it is given: the check is
// confereArquivos.
class TfrmConferencia : public QDialog {
  Q_OBJECT
public:
  TfrmConferencia(ResultadoConferencia resultado, ParametrosConferencia parametros, QWidget *parent = nullptr);

  const ResultadoConferencia &resultado() const { return m_resultado; }

public Q_SLOTS:
  void imprime(); // "Imprimir": the report previewed

private:
  ResultadoConferencia m_resultado;
  ParametrosConferencia m_parametros;
  MemTable *m_achados;
  MemTableModel *m_modelo;
  QLabel *lblResumo;
  QTableView *grdConferencia;
};

} // namespace tcerj
