#pragma once
#include <QDialog>
#include <optional>

#include "shell/data_module.h"

class QLabel;
class QPushButton;

namespace tcerj {

class CaixaData;
class GradeEdicao;
class MemTable;
class ModeloRelacionamento;

// "Fichas de Despesa": the expense budget lines with the date (DT_INSERIR)
// that decides in which month's appropriations file each is sent to the
// court. The date is typed in the grid, or set on every line with "Alterar
// Todas"; "&Salvar" writes the changed dates; "&Voltar" drops them, once the
// clerk agrees, and closes.
class TfrmDateDesdis : public QDialog {
  Q_OBJECT
public:
  explicit TfrmDateDesdis(Tdm &dm, QWidget *parent = nullptr);
  ~TfrmDateDesdis() override;

  MemTable &tabela() { return *m_tabela; }
  bool salva();        // "&Salvar"
  void alteraTodas();  // "Alterar Todas"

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
  QLabel *lblReferencia;
  CaixaData *edData;
  QLabel *lblNota;
  QPushButton *btnAlterarTodas;
  GradeEdicao *grdFichas;
  QPushButton *btnSalvar;
  QPushButton *btnVoltar;
};

} // namespace tcerj
