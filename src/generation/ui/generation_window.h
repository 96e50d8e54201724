#pragma once
#include <QElapsedTimer>
#include <QList>
#include <QWidget>

#include "generation/error_log.h"
#include "generation/generation_run.h"
#include "generation/layout.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace tcerj {

class CaixaData;
class ListaStatus;
class PainelErros;
class Tdm;

// The generation window: the inputs of a run, the status list of the files
// written and the error log of the run. The run itself is GenerationRun; the
// window is its observer on the user-interface thread, letting pending events
// through when a status row is added, after each layout and, inside a layout,
// every kIntervaloPintura ms between records: the window repaints and a click
// on "Cancelar" stops the run at the next record (the unfinished file is
// deleted and its row says "Não Gerado").
//
// The main window creates it as its working child:
//   auto *w = new TfrmGeraArquivoTXT(dm, this);
// it also works as a top-level window. The inputs of the last run are read
// when it is first shown.
class TfrmGeraArquivoTXT : public QWidget, private ObservadorGeracao {
  Q_OBJECT
public:
  explicit TfrmGeraArquivoTXT(Tdm &dm, QWidget *parent = nullptr);
  ~TfrmGeraArquivoTXT() override;

  // The run's inputs as the controls hold them now.
  EntradasGeracao entradas() const;
  int mexer() const { return m_mexer; }
  ErrorLog &log() { return m_log; }
  bool executando() const { return m_executando; }
  ResultadoGeracao ultimoResultado() const { return m_resultado; }
  // A close asked for during a run: the window closes once the run has stopped.
  bool fechamentoPendente() const { return m_fecharAoTerminar; }

  // How often, at most, the window lets events through between the records
  // of a layout.
  static constexpr int kIntervaloPintura = 50; // ms
  // Tests ask for every record (0) so that a cancel lands where they want.
  void setIntervaloPintura(int ms) { m_intervaloPintura = ms; }

  // The layouts a run writes: every court layout unless told otherwise.
  // Runs only these layouts (tests).
  void setLayouts(const QList<Layout> &layouts);

  // Images of the status codes ("2", "1", "0", "3") and of the legend's
  // "Não Gerado" (any other code).
  static QIcon imagemStatus(const QString &codigo);

  // Share of the status list when the error panel opens, from PNLERRO of
  // section DUVUD in TCERJPARAM.INI: 70 when absent or "99", else the whole
  // number (kept within 0..100). Nullopt when the value is not a whole number.
  static std::optional<int> percentualLista(QString *valorLido = nullptr);

public Q_SLOTS:
  void gerar();        // "Gerar Arquivos"
  void cancelar();     // "Cancelar"
  void imprimeErros(); // "Imprimir Erros": previews the error report of the last run

Q_SIGNALS:
  // The error report of the last run is wanted (the report window prints it).
  void imprimirErros();
  // A status row was added ("2") or completed with its final code.
  void linhaStatusAdicionada(const QString &arquivo);
  void linhaStatusConcluida(const QString &arquivo, const QString &codigo);
  // A run starts (the main window locks its menus) and ends, however it ended.
  void geracaoIniciada();
  void geracaoTerminada(tcerj::ResultadoGeracao resultado);
  // The per-file bar was brought up to `registros` records during a layout.
  void registrosMostrados(qint64 registros);

protected:
  void showEvent(QShowEvent *ev) override;
  void closeEvent(QCloseEvent *ev) override;
  bool eventFilter(QObject *obj, QEvent *ev) override;
  // The folder dialog; returns the host folder chosen, empty when cancelled.
  virtual QString escolhePasta(const QString &inicial);

private:
  void criaControles();
  QWidget *criaPainelErro();
  void carregaParametros();
  void escolheCaminho();
  void escolheEntidade();
  void consultaEntidade(); // the typed code, when the entity field is left
  void emExecucao(bool sim);
  void mostraRegistros(qint64 registros);
  void preparaExecucao();
  void mostraPainelErro();
  void escondePainelErro();
  void acrescentaErro(const EntradaErro &e);
  void focaControle(ControleEntrada c);

  // ObservadorGeracao
  void arquivoIniciado(const QString &arquivo, const QString &titulo) override;
  void arquivoConcluido(const EstadoArquivo &estado) override;
  bool registrosEscritos(qint64 quantidade) override;
  void layoutsConcluidos(int feitos, int total) override;
  bool podeContinuar() override;
  QString falha() const override { return m_falha; }

  Tdm &m_dm;
  int m_mexer = 0;
  bool m_parametrosLidos = false;
  bool m_executando = false;
  bool m_preparada = false;
  bool m_parar = false;
  QString m_falha; // what stops the run on the window's side (see ObservadorGeracao::falha)
  bool m_fecharAoTerminar = false;
  int m_intervaloPintura = kIntervaloPintura;
  QElapsedTimer m_relogio;   // since the window last let events through
  qint64 m_tetoParte = 0;    // the per-file bar's scale while a layout runs
  QString m_empresaConsultada; // the entity code whose name lblNome shows
  ResultadoGeracao m_resultado = ResultadoGeracao::Concluida;
  QList<EntradaRegistro> m_passos;
  ErrorLog m_log;
  bool m_emArquivo = false; // a status row waits for its final state

  QLabel *pTitulo;
  QWidget *pnlEntradas;
  QComboBox *cboMes;
  QLineEdit *edNome;
  QLineEdit *edCPF;
  CaixaData *evDtInicio;
  QComboBox *cbAto;
  QLineEdit *edCaminho;
  QPushButton *btnAbrir;
  QLineEdit *edEmpresa;
  QLabel *lblNome;
  QPushButton *btnEntidade;
  QLineEdit *edUnidade;
  QCheckBox *chContas;
  QPushButton *btnGeraArq;
  QPushButton *BitParar;
  QPushButton *btnVisualizar;
  QPushButton *BtnImportar;
  QLabel *lblStatus;
  QProgressBar *GParte;
  QProgressBar *GTodos;
  QSplitter *splStatus;
  ListaStatus *pnlStatus;
  PainelErros *pnlErro;
};

} // namespace tcerj
