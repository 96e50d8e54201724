#pragma once
#include <QDialog>

#include "responsible/responsible_register.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace tcerj {

class ListaResponsaveisModel;
class GuardaEdicoes;
class Tdm;

// "Cadastro de Responsáveis": the persons who sign the reports, per entity
// (table RESPONSAVEIS). Browsing or editing; a record in edit is never
// dropped silently: a failed save keeps it in edit with what was typed, and
// leaving it (another record, "&Inserir", "&Voltar") asks first.
class TFrmCadResponsaveis : public QDialog {
  Q_OBJECT
public:
  explicit TFrmCadResponsaveis(Tdm &dm, QWidget *parent = nullptr);

  CadastroResponsaveis &cadastro() { return m_cadastro; }

public Q_SLOTS:
  void inserir();
  void alterar();
  void excluir();
  void ok();
  void cancelar();
  void pesquisar();
  void primeiro();
  void anterior();
  void proximo();
  void ultimo();
  void pesquisaEmpresa(); // the entity lookup button
  // "&Voltar", Esc and closing the window: a record in edit asks first.
  void reject() override;

protected:
  void showEvent(QShowEvent *ev) override;
  bool eventFilter(QObject *obj, QEvent *ev) override;

private:
  void abre();
  void criaCadastro(QWidget *pagina);
  void criaVisualizar(QWidget *pagina);
  void travaCampos(bool trava); // BLOQUEIA_CAMPOS / LIBERA_CAMPOS
  void mostraRegistro();
  void recarregaLista();
  void mostraQuantidade();
  void navega(Navegacao para);
  void abreDaLista(const QModelIndex &indice);
  bool podeDeixarEdicao();
  void trocaAssinatura();
  void trocaResponsabilidade();
  void saiEmpresa();
  EntradaResponsavel entrada() const;
  QWidget *campoDe(CampoResponsavel campo) const;

  CadastroResponsaveis m_cadastro;
  Tdm &m_dm;
  ListaResponsaveisModel *m_modelo;
  bool m_aberta = false;
  bool m_pesquisando = false;
  GuardaEdicoes *m_guarda = nullptr; // the record in edit, before it is left

  QLabel *pnlTitulo;
  QTabWidget *pgcResponsaveis;
  QLineEdit *CodResp;
  QLineEdit *edEmpresa;
  QPushButton *btnEmpresa;
  QLabel *lblEmpresa;
  QLineEdit *edNome;
  QLineEdit *edMatricula;
  QLineEdit *edCargo;
  QGroupBox *pnlCombos;
  QComboBox *ComboAssina;
  QComboBox *ComboResp;
  QLabel *lblNota;
  QLineEdit *edPesquisar;
  QGroupBox *rdOpcao;
  QRadioButton *rbCodigo;
  QRadioButton *rbDescricao;
  QPushButton *btnPesquisar;
  QTableView *grdLista;
  QLabel *pnlRegistros;
  QPushButton *btnPrimeiro;
  QPushButton *btnAnterior;
  QPushButton *btnProximo;
  QPushButton *btnUltimo;
  QPushButton *btnInserir;
  QPushButton *btnAlterar;
  QPushButton *btnExcluir;
  QPushButton *btnOk;
  QPushButton *btnCancelar;
  QPushButton *btnVoltar;
};

// The menu's "Cadastro de Responsáveis (Bco de Dados)": the register, modal.
void abreCadastroResponsaveis(Tdm &dm, QWidget *parent);

} // namespace tcerj
