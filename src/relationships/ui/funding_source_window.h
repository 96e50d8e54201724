#pragma once
#include <QDialog>
#include <memory>
#include <optional>

#include "shell/data_module.h"

class QLabel;
class QPushButton;

namespace tcerj {

class GradeEdicao;
class MemTable;
class ModeloRelacionamento;
class TabelaDoTribunal;

// "(KVOR - SIGFIS)", the funding-source relationship: each funding source of
// the accounting system (FONCODIGO) with the court's code FONCODIGOTCE (4
// characters; a longer code is cut). F2 picks the code from the court's table
// (TFLFonte); the panel below the grid describes the current row's code; a
// missing code, or one whose digits the court table lacks, is marked.
class TFFonte : public QDialog {
  Q_OBJECT
public:
  explicit TFFonte(Tdm &dm, QWidget *parent = nullptr);
  ~TFFonte() override;

  MemTable &tabela() { return *m_tabela; }
  bool salva();          // "&OK"
  void escolheCodigo();  // F2

protected:
  void showEvent(QShowEvent *ev) override;
  bool eventFilter(QObject *obj, QEvent *ev) override;

private:
  void abre();
  void mostraDescricao();

  Tdm &m_dm;
  std::optional<ConexaoEmUso> m_uso;
  bool m_aberta = false;
  std::unique_ptr<TabelaDoTribunal> m_tribunal;
  MemTable *m_tabela;
  ModeloRelacionamento *m_modelo;
  QLabel *pnlTitulo;
  GradeEdicao *grdFontes;
  QLabel *pnlDescricao;
  QLabel *lblLocalizar;
  QPushButton *btnOK;
  QPushButton *btnVoltar;
};

} // namespace tcerj
