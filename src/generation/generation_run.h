#pragma once
#include <QDate>
#include <QList>
#include <QStringList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "generation/check/court_file_check.h"
#include "generation/error_log.h"
#include "generation/layout.h"
#include "generation/layouts/layout_registry.h"
#include "platform/message_types.h"

namespace tcerj {

// The inputs of a run, typed: the windows and the command line turn what was
// typed into these, and the run refuses what they cannot be.
struct EntradasGeracao {
  int mes = 0;                        // 1 to 12; 0 when no month was chosen
  QString nome;                       // responsible secretary
  QString cpf;
  std::optional<QDate> inicioMandato; // none when left empty; a date that does not exist is refused
  QString ato;                        // the act as kept: "2 - Decreto"
  QString caminho;                    // output folder text; a file path is this text + file name
  std::optional<int> empresa;         // entity code; none when what was typed is no number
  QString nomeEmpresa;
  QString unidade;                    // court unit code
  bool ignorarContas = false;
};

// The month as the period list shows it and TCERJPARAM.INI keeps it, "03 -
// Março"; empty for a month that is none.
QString textoDoPeriodo(int mes);
// The month of such a text (its first two characters), 0 when it names none.
int mesDoPeriodo(const QString &texto);
// The entity code as typed or kept: none when it is not a number.
std::optional<int> codigoEmpresa(const QString &texto);
// A date as typed, dd/mm/yyyy: none when nothing was typed, an invalid date
// when what was typed is no date.
std::optional<QDate> dataDigitada(const QString &texto);

// The control an input check points at (the window moves the focus there).
enum class ControleEntrada { Nenhum, Mes, Nome, Cpf, DataInicio, Caminho, Empresa, Unidade, Tabelas };

struct VerificacaoEntradas {
  bool ok = true;
  ControleEntrada controle = ControleEntrada::Nenhum;
  QString mensagem;
  MessageIcon icone = MessageIcon::Information;
};

// A row of the status list: status "2" being filled, "1" written, "0" written
// with data errors, "3" no row (file deleted), kStatusNaoGerado not written (a
// layout this version lacks, or a file the disk did not take whole, deleted).
struct EstadoArquivo {
  QString arquivo;
  QString status;
  qint64 linhas = 0;
  QString data;     // dd/mm/yyyy of the run
  QString tamanho;  // "1,5 Kb"
  QString caminho;  // full path
};

// Follows a run. The window and the command line are two of these.
class ObservadorGeracao {
public:
  virtual ~ObservadorGeracao() = default;
  virtual void arquivoIniciado(const QString &arquivo, const QString &titulo) { Q_UNUSED(arquivo); Q_UNUSED(titulo); }
  // The final state of the file's row. A file the run did not finish (a
  // cancel or an error inside it) comes with kStatusNaoGerado: it was deleted.
  virtual void arquivoConcluido(const EstadoArquivo &estado) = 0;
  // After every record of the file being written (`quantidade` so far): keep
  // it cheap. False stops the run inside the layout; the file in progress is
  // then deleted, never left half-written. The window lets its events through
  // here now and then, so that it repaints and "Cancelar" is taken.
  virtual bool registrosEscritos(qint64 quantidade) { Q_UNUSED(quantidade); return true; }
  virtual void layoutsConcluidos(int feitos, int total) { Q_UNUSED(feitos); Q_UNUSED(total); }
  // Asked after each layout: false stops the run there ("Cancelar").
  virtual bool podeContinuar() { return true; }
  // After registrosEscritos or podeContinuar said stop: empty for a cancel, or
  // what went wrong on the observer's side (a setting it could not use), which
  // stops the run as an error does.
  virtual QString falha() const { return {}; }
  // How the end message tells where the data errors are read: the window
  // has a button, the command line names LOG_ERROS.XML.
  virtual QString ondeConferirErros() const { return QStringLiteral("Clique em Visualizar Erros para Conferir!"); }
};

enum class ResultadoGeracao {
  Concluida, // every file without data errors
  ConcluidaComErros,
  Incompleta,      // some court files this version cannot write yet
  EntradaRecusada, // a check failed; nothing written
  Cancelada,
  Interrompida,       // an unexpected error (database, a value)
  ArquivoNaoGravado,  // a court file could not be written whole: deleted, and the run stopped there
  ArquivosComDefeito, // the files written fail their own check: a fault of this program, not of the data
};

// How a run ended, as the window and the command line show it.
struct FimGeracao {
  ResultadoGeracao resultado = ResultadoGeracao::Concluida;
  Message mensagem;                                   // the end message: icon, caption, text
  ControleEntrada controle = ControleEntrada::Nenhum; // a refused input: where the focus goes
  QStringList naoGerados;  // files this version cannot write
  QStringList naoGravados; // what could not be saved, one message each
  // The check of the files this run wrote (confereArquivos), made at its end
  // when it went through or was cancelled.
  std::optional<ResultadoConferencia> conferencia;
};

// The warning about the court unit code (entity without one, or unit left empty).
extern const QString kAvisoUnidadeGestora;

// The period texts of a month: "'01.MM.yyyy'" and "'LD.MM.yyyy'".
QString sDtIniDe(int mes, int ano);
QString sDtFimDe(int mes, int ano);

// The caption of a status code ("2", "1", "0", "3") in the status list's legend.
QString legendaStatus(const QString &status);

// The size as the status list shows it: kilobytes with up to two decimals, " Kb".
QString tamanhoEmKb(qint64 bytes);

// What a check of the run's files asks (confereArquivos): the inputs' month,
// unit and options, in the exercise `mexer`.
ParametrosConferencia parametrosDaConferencia(const EntradasGeracao &e, int mexer);

// The state every layout sees, from the inputs (which must have passed the checks).
ContextoGeracao contextoDe(const QSqlDatabase &db, const EntradasGeracao &e, int mexer);
// The layout's query text with the run's values written in place of its
// parameters (integers, DATE 'yyyy-mm-dd'): what the database's own client
// runs as the floor of the benchmark. Never used to run the generation.
QString consultaComValores(const Layout &layout, const ContextoGeracao &ctx, bool descrita = false);
// The same for the layout's prior query (Layout::sqlPrevio); empty when it has none.
QString consultaPreviaComValores(const Layout &layout, const ContextoGeracao &ctx);
// Prepares the layout's query, binds the run's parameters and executes it.
bool abreConsultaDoLayout(QSqlQuery &q, const Layout &layout, const ContextoGeracao &ctx, QString *erro);

// Status of a file the run could not write ("Não Gerado" in the legend): a
// layout this version lacks, or a file the disk did not take whole.
inline const QString kStatusNaoGerado = QStringLiteral("N");

// One generation run over the accounting connection.
class GenerationRun {
public:
  GenerationRun(QSqlDatabase db, ErrorLog &log, ObservadorGeracao &observador);

  // The checks of the inputs, in their order; the first failure is returned
  // (nothing is shown or written).
  VerificacaoEntradas verifica(const EntradasGeracao &e) const;

  // Checks, resets the error log, keeps the inputs in TCERJPARAM.INI, writes
  // the layouts in order and returns how it ended, with the end message; it
  // shows nothing. `mexer` is the exercise year.
  // The whole court table: a layout not built yet is listed as "Não Gerado".
  FimGeracao executa(const EntradasGeracao &e, int mexer);
  // Only the given layouts (tests, single files).
  FimGeracao executa(const EntradasGeracao &e, int mexer, const QList<Layout> &layouts);
  FimGeracao executa(const EntradasGeracao &e, int mexer, const QList<EntradaRegistro> &passos);

  // Files of the program's own kept with the run.
  static QString arquivoParametros(); // TCERJPARAM.INI in the data folder
  static QString arquivoLog();        // LOG_ERROS.XML in the program folder

  // Writes the inputs to TCERJPARAM.INI, section PCERJ, all or none; false
  // with the reason in `erro`.
  static bool gravaParametros(const EntradasGeracao &e, QString *erro = nullptr);
  // Reads the inputs of the last run (empty fields when none).
  static EntradasGeracao leParametros();

private:
  struct Execucao;
  // One layout: its file written whole, or deleted. False when the observer
  // stopped the run inside it; an error throws ErroGeracao.
  bool geraArquivo(Execucao &x, const Layout &layout);
  // The end of a run that went through or was cancelled, and of one stopped by an error.
  FimGeracao conclui(Execucao &x, bool cancelada);
  FimGeracao concluiSemDefeito(Execucao &x, const QString &naoGravados); // the run's set passed its check
  FimGeracao interrompe(Execucao &x, const ErroGeracao &erro);
  // Records whether `arquivo` was saved; a later success clears an earlier failure.
  void anotaGravacao(const QString &arquivo, bool gravado, const QString &motivo);
  QString avisoNaoGravados() const; // the end message's list, empty when all was saved
  FimGeracao fim(ResultadoGeracao r, MessageIcon icone, const QString &texto,
                 const QString &titulo = kCaptionAtencao) const;

  QSqlDatabase m_db;
  ErrorLog &m_log;
  ObservadorGeracao &m_obs;
  QStringList m_naoGerados;
  QList<std::pair<QString, QString>> m_falhasGravacao; // file, message
  QStringList m_naoGravados;
};

} // namespace tcerj
