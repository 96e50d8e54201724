#pragma once
#include <QDialog>
#include <optional>

#include "shell/data_module.h"

class QLabel;
class QPushButton;

namespace tcerj {

class GradeEdicao;
class MemTable;
class ModeloRelacionamento;

// "Relacionamento das Entidades Contábeis (KVOR - SIGFIS)": each accounting
// entity (TABEMPRESA) with its SIGFIS managing-unit code CODAUDESP, typed in
// the grid as a whole number. "&OK" writes the changed codes; "&Voltar"
// closes, leaving unsaved edits unwritten once the clerk agrees to drop them. An entity without a code is marked.
class TFSIGFISEntidade : public QDialog {
  Q_OBJECT
public:
  explicit TFSIGFISEntidade(Tdm &dm, QWidget *parent = nullptr);
  ~TFSIGFISEntidade() override;

  MemTable &tabela() { return *m_tabela; }
  bool salva(); // "&OK"

protected:
  void showEvent(QShowEvent *ev) override;

private:
  void abre();

  Tdm &m_dm;
  std::optional<ConexaoEmUso> m_uso;
  bool m_aberta = false;
  MemTable *m_tabela;
  ModeloRelacionamento *m_modelo;
  QLabel *pnlTitulo;
  GradeEdicao *grdEntidades;
  QPushButton *btnOK;
  QPushButton *btnVoltar;
};

} // namespace tcerj
