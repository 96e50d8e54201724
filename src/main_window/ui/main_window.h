#pragma once
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QPushButton;
class QVBoxLayout;

namespace tcerj {

class Tdm;

// The application's title, also the caption of the standard error box.
inline const QString kTituloAplicacao = QStringLiteral("TCE-RJ");

// The frame of the program: the menu bar that opens every other window
// modally, the top band with the preset entity and "Sair", the side bar with
// the two working windows ("Gerar Arquivos", "ANEXOS") and the status bar with
// the exercise and the municipality. It holds at most one working window at a
// time, filling the area beside the side bar.
class TFrmPrincipalRJ : public QMainWindow {
  Q_OBJECT
public:
  explicit TFrmPrincipalRJ(Tdm &dm, QWidget *parent = nullptr);
  ~TFrmPrincipalRJ() override;

  // What the window does when it is shown: the preset entity, the status
  // panels from the installation record (normally the first use of the
  // database) and the title. False when the database cannot be reached: the
  // fatal message has been shown and the program must end. Runs once; a show
  // runs it when the caller did not.
  bool carrega();

  // The working window open now (nullptr when none).
  QWidget *filho() const { return m_filho; }
  // Makes `novo` the working window, closing the one open first. When the
  // open one refuses to close (a generation in progress becomes a cancel)
  // `novo` is dropped and false is returned.
  bool abreFilho(QWidget *novo);

  // The files "Acerta Cadastros Duplicador  (Fornecedores)" looks for in the
  // program's folder, in order: Mesclador.exe, and elsewhere than on Windows
  // first the same name without ".exe".
  static QStringList arquivosMesclador();
  static QString enderecoMesclador(); // MESCLADOR_URL of section DUVUD

public Q_SLOTS:
  void gerarArquivos(); // "Gerar Arquivos"
  void anexos();        // "ANEXOS": the annex catalogue
  void sair();          // "Sair": the working window first, then the program
  void acertaCadastrosDuplicados();
  void caminhoEditor();

protected:
  void showEvent(QShowEvent *ev) override;
  // Closing the frame asks every window holding input not saved first
  // (GuardaEdicoes), then closes the working window. During a generation
  // the working window asks whether to cancel it; if so, the frame closes
  // once the run has stopped, otherwise both stay open.
  void closeEvent(QCloseEvent *ev) override;

private:
  void criaMenu();
  QWidget *criaFaixaSuperior();
  QWidget *criaBarraLateral();
  void criaBarraStatus();
  // A menu item that opens its window when triggered.
  QAction *item(QMenu *menu, const char *nome, const QString &texto, const std::function<void()> &abre);
  void entidadePredefinida();
  bool fechaFilho();
  // While a generation runs, the menus and the side bar wait.
  void travaDuranteGeracao(bool travada);

  Tdm &m_dm;
  bool m_carregada = false;
  bool m_entidadeAtiva = false;
  bool m_sairAposFilho = false; // the program closes when the working window has
  QPointer<QWidget> m_filho;

  QLabel *LBLENTIDADE;
  QPushButton *btnSair;
  QToolButton *spSIGFIS;
  QToolButton *spANEXOS;
  QWidget *pnlLateral;
  QWidget *pnlFilho;
  QVBoxLayout *m_layoutFilho;
  QLabel *stbExercicio;
  QLabel *stbMunicipio;
  QLabel *stbEmpresa;
};

} // namespace tcerj
