#pragma once
#include <QDialog>
#include <memory>
#include <optional>

#include "shell/data_module.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;

namespace tcerj {

class GradeEdicao;
class MemTable;
class ModeloRelacionamento;
class TabelaDoTribunal;

// "Relacionamento da Receita Orçamentária": each budget revenue line (RECDIS)
// with the court's revenue item BALCO_TCE, typed or picked with F2 from the
// court's revenue table (TFLReceita). "Aplicar" lists the lines of the chosen
// entity ("<CONSOLIDADO>": all). The grid's pop-up menu marks or unmarks every
// line listed for export (EXP_TCE) and saves.
class TFM9 : public QDialog {
  Q_OBJECT
public:
  explicit TFM9(Tdm &dm, QWidget *parent = nullptr);
  ~TFM9() override;

  MemTable &tabela() { return *m_tabela; }
  bool salva();                  // "&Salvar"
  void aplica();                 // "Aplicar"
  void escolheCodigo();          // F2
  bool marcaTodos(bool exporta); // "Marcar Todos os Itens" / "Desmarcar Todos os Itens"

protected:
  void showEvent(QShowEvent *ev) override;
  bool eventFilter(QObject *obj, QEvent *ev) override;

private:
  void abre();
  bool leLinhas(std::optional<int> empresa);
  void mostraDescricao();
  void mostraContagem();

  Tdm &m_dm;
  std::optional<ConexaoEmUso> m_uso;
  bool m_aberta = false;
  std::unique_ptr<TabelaDoTribunal> m_tribunal;
  MemTable *m_tabela;
  ModeloRelacionamento *m_modelo;
  QLabel *pnlTitulo;
  QLabel *lblPreencha;
  QGroupBox *grpEntidade;
  QComboBox *cbEntidade;
  QPushButton *btnAplicar;
  GradeEdicao *grdReceitas;
  QMenu *mnuGrade;
  QAction *mnuMarcarTodos;
  QAction *mnuDesmarcarTodos;
  QLabel *pnlDescricao;
  QLabel *lblNavegacao;
  QLabel *lblRelacionar;
  QPushButton *btnSalvar;
  QPushButton *btnVoltar;
  QStatusBar *stbStatus;
  QLabel *pnlRegistros;
};

} // namespace tcerj
