// tcerj-gerar: the monthly generation of the court files from a terminal.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlRecord>
#include <atomic>
#include <csignal>
#include <thread>
#ifdef Q_OS_UNIX
#include <pthread.h>
#include <signal.h>
#endif
#include <cstdio>

#include "generation/check/court_file_check.h"
#include "generation/generation_run.h"
#include "platform/localization.h"
#include "shell/program_version.h"
#include "platform/messages.h"
#include "shell/data_module.h"

using namespace tcerj;

namespace {

enum Saida { Sucesso = 0, ComErros = 1, EntradaRecusada = 2, FalhaBanco = 3, Cancelada = 4, Incompleta = 5,
             NaoGravado = 6, ArquivosComDefeito = 7 };

std::atomic<bool> g_interrompido{false};
extern "C" void aoInterromper(int) { g_interrompido = true; }

// The stops that cancel the run. On POSIX they are taken by a thread of their
// own: blocked everywhere else before any other thread exists, so that no
// call of the database engine's threads is cut short by them (a read that
// fails with EINTR would end the run as a lost connection).
void escutaInterrupcoes() {
#ifdef Q_OS_UNIX
  static sigset_t sinais;
  sigemptyset(&sinais);
  for (int s : {SIGINT, SIGTERM, SIGHUP})
    sigaddset(&sinais, s);
  pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
  std::thread([] {
    int recebido = 0;
    while (sigwait(&sinais, &recebido) == 0)
      g_interrompido = true;
  }).detach();
  // A reader of the output that went away is no reason to stop half-way.
  std::signal(SIGPIPE, SIG_IGN);
#else
  std::signal(SIGINT, aoInterromper);
  std::signal(SIGTERM, aoInterromper);
#endif
}

void escreve(FILE *f, const QString &texto) {
  std::fputs(texto.toLocal8Bit().constData(), f);
  std::fputc('\n', f);
  std::fflush(f);
}

// Messages of the checks and of the database go to standard error; once the
// files are being written, the run's own messages follow its lines on
// standard output.
class Mensagens final : public MessagePresenter {
public:
  MessageAnswer present(const Message &m) override {
    const bool erro = m.icon == MessageIcon::Error || !emExecucao;
    escreve(erro ? stderr : stdout, m.text);
    return m.icon == MessageIcon::Question ? MessageAnswer::No : MessageAnswer::Ok;
  }
  bool emExecucao = false;
};

class Terminal final : public ObservadorGeracao {
public:
  explicit Terminal(Mensagens &m) : m_mensagens(m) {}
  void arquivoIniciado(const QString &, const QString &) override { m_mensagens.emExecucao = true; }
  void arquivoConcluido(const EstadoArquivo &e) override {
    QString linha = e.arquivo + QLatin1Char('\t') + legendaStatus(e.status);
    if (e.status == QLatin1String("1") || e.status == QLatin1String("0"))
      linha += QLatin1Char('\t') + QString::number(e.linhas) + QLatin1Char('\t') + e.tamanho;
    escreve(stdout, linha);
  }
  bool podeContinuar() override { return !g_interrompido; }
  bool registrosEscritos(qint64) override { return !g_interrompido; }
  // No button here: the end message names the log file.
  QString ondeConferirErros() const override {
    return QStringLiteral("Confira os Erros em: ") + QDir::toNativeSeparators(GenerationRun::arquivoLog());
  }

private:
  Mensagens &m_mensagens;
};

// --saida names a folder: the files go inside it whether or not the text ends
// with a separator (the window's box keeps the accounting system's rule, where
// the file name follows the text as typed).
QString pastaDeSaida(const QString &texto) {
  if (texto.isEmpty() || texto.endsWith(QLatin1Char('/')) || texto.endsWith(QLatin1Char('\\')))
    return texto;
  return texto + QDir::separator();
}

const char *const kAjuda =
    "Gera os arquivos do SIGFIS (TCE-RJ) de um mês, como a janela \"Gerar Arquivos\".\n"
    "\n"
    "Uso:\n"
    "  tcerj-gerar --mes MM --entidade N [--unidade CODIGO] --saida PASTA --nome NOME\n"
    "              --cpf CPF --inicio-mandato DD/MM/AAAA [--ato TEXTO]\n"
    "              [--ignorar-contas-sem-relacionamento]\n"
    "  tcerj-gerar --conferir PASTA --mes MM --entidade N [--unidade CODIGO]\n"
    "              [--ignorar-contas-sem-relacionamento]\n"
    "\n"
    "  --mes MM              mês de referência (01 a 12) do exercício da base de dados\n"
    "  --entidade N          código da entidade contábil (TABEMPRESA.EMPRESA)\n"
    "  --unidade CODIGO      código da unidade gestora no SIGFIS; sem ele, o da entidade\n"
    "  --saida PASTA         pasta dos arquivos, com ou sem / (ou \\) no fim; criada\n"
    "                        quando a pasta que a contém existe\n"
    "  --nome NOME           nome do secretário municipal responsável\n"
    "  --cpf CPF             CPF do responsável\n"
    "  --inicio-mandato DATA início do mandato, DD/MM/AAAA\n"
    "  --ato TEXTO           tipo de ato jurídico (\"1 - Lei\", \"2 - Decreto\", ...)\n"
    "  --ignorar-contas-sem-relacionamento\n"
    "                        omite as contas sem relacionamento com o plano do TCE\n"
    "  --conferir PASTA      não gera: confere os arquivos do SIGFIS já gravados na\n"
    "                        pasta contra os leiautes do exercício (largura das\n"
    "                        linhas, CR LF, caracteres, números, datas, mês de\n"
    "                        referência, unidade gestora, arquivos que o exercício\n"
    "                        não tem, códigos das tabelas do TCE) e lista cada\n"
    "                        problema: arquivo, linha, campo e o que está errado\n"
    "\n"
    "A configuração (KVOR.INI) é lida da pasta do programa ou da pasta indicada pela\n"
    "variável de ambiente TCERJ_HOME, como no programa de janelas.\n"
    "\n"
    "Saída: uma linha por arquivo, na ordem de geração: nome, tabulação, situação e,\n"
    "para os arquivos gravados, tabulação, número de linhas, tabulação e tamanho.\n"
    "Depois, a mensagem final. As mensagens de verificação vão para a saída de erros.\n"
    "Ctrl-C, o fechamento do terminal ou SIGTERM cancelam a geração: o arquivo em\n"
    "andamento não é gravado (o da geração anterior fica como estava) e os já\n"
    "gravados ficam.\n"
    "\n"
    "-h, --help ou --ajuda mostra esta ajuda; --version ou --versao, a versão do programa.\n"
    "\n"
    "Com --conferir: 0 nenhum problema encontrado, 1 problemas listados na saída,\n"
    "2 entrada recusada (mês, entidade ou pasta), 3 erro na base de dados.\n"
    "\n"
    "Códigos de saída:\n"
    "  0  todos os arquivos gerados sem erros nos dados\n"
    "  1  gerados, com erros nos dados (veja LOG_ERROS.XML na pasta do programa)\n"
    "  2  entrada recusada, ou outra geração em andamento (nada foi gravado)\n"
    "  3  erro na base de dados (danificada, em uso por outro programa, acesso\n"
    "     recusado, servidor fora do ar) ou geração interrompida por um erro\n"
    "  4  cancelada\n"
    "  5  gerados, mas alguns arquivos não existem nesta versão (listados na saída de erros)\n"
    "  6  algo não foi gravado (disco cheio, pasta somente leitura...): um arquivo\n"
    "     do SIGFIS (apagado, geração interrompida), LOG_ERROS.XML ou TCERJPARAM.INI;\n"
    "     a mensagem final diz o quê e por quê\n"
    "  7  gerados, mas os arquivos não passaram na conferência feita ao fim de toda\n"
    "     geração (um defeito do programa: não envie os arquivos)\n";

// --conferir: the court files of a folder checked against the layouts of
// the exercise, for the month and entity given; nothing is written.
int confere(const QString &pasta, const EntradasGeracao &e, int mexer) {
  if (e.mes == 0) {
    escreve(stderr, QStringLiteral("Informe o mês de referência (--mes 01 a 12)."));
    return EntradaRecusada;
  }
  if (!e.empresa) {
    escreve(stderr, QStringLiteral("Informe o código da entidade (--entidade N)."));
    return EntradaRecusada;
  }
  if (e.unidade.trimmed().isEmpty()) {
    escreve(stderr, kAvisoUnidadeGestora);
    return EntradaRecusada;
  }
  if (mexer < 1 || mexer > 9999) {
    escreve(stderr, QStringLiteral("O Exercício da Base de Dados (CADCLI.MEXER) Não é um Ano Válido!"));
    return EntradaRecusada;
  }
  if (pasta.trimmed().isEmpty() || !QFileInfo(pasta).isDir()) {
    escreve(stderr, QStringLiteral("A pasta \"%1\" não existe.").arg(pasta));
    return EntradaRecusada;
  }
  const ResultadoConferencia r = confereArquivos(pasta, parametrosDaConferencia(e, mexer));
  for (const AchadoConferencia &a : r.achados)
    escreve(stdout, a.texto());
  for (const QString &linha : r.resumo())
    escreve(stdout, linha);
  return r.limpo() ? Sucesso : ComErros;
}

} // namespace

int main(int argc, char **argv) {
  if (pedeVersao(argc, argv)) {
    std::printf("%s\n", qPrintable(linhaDeVersao(QStringLiteral("tcerj-gerar"))));
    return Sucesso;
  }
  // Ctrl-C, a closed terminal and a stop asked by the system are a cancel:
  // the file in progress is given up whole, the ones written stay.
  escutaInterrupcoes();
  QCoreApplication app(argc, argv);

  instalaPortugues(app);
  QCoreApplication::setApplicationName(QStringLiteral("TCE-RJ"));

  QCommandLineParser p;
  p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption ajuda(QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("ajuda")});
  const QCommandLineOption mes(QStringLiteral("mes"), {}, QStringLiteral("MM"));
  const QCommandLineOption entidade(QStringLiteral("entidade"), {}, QStringLiteral("N"));
  const QCommandLineOption unidade(QStringLiteral("unidade"), {}, QStringLiteral("CODIGO"));
  const QCommandLineOption saida(QStringLiteral("saida"), {}, QStringLiteral("PASTA"));
  const QCommandLineOption nome(QStringLiteral("nome"), {}, QStringLiteral("NOME"));
  const QCommandLineOption cpf(QStringLiteral("cpf"), {}, QStringLiteral("CPF"));
  const QCommandLineOption inicio(QStringLiteral("inicio-mandato"), {}, QStringLiteral("DATA"));
  const QCommandLineOption ato(QStringLiteral("ato"), {}, QStringLiteral("TEXTO"));
  const QCommandLineOption contas(QStringLiteral("ignorar-contas-sem-relacionamento"));
  const QCommandLineOption conferir(QStringLiteral("conferir"), {}, QStringLiteral("PASTA"));
  p.addOptions({ajuda, mes, entidade, unidade, saida, nome, cpf, inicio, ato, contas, conferir});
  if (!p.parse(app.arguments())) {
    escreve(stderr, p.errorText());
    escreve(stderr, QStringLiteral("Use --help para ver as opções."));
    return EntradaRecusada;
  }
  if (p.isSet(ajuda)) {
    std::fputs(kAjuda, stdout);
    return Sucesso;
  }

  Mensagens mensagens;
  setMessagePresenter(&mensagens);
  Tdm dm;
  // The data module keeps why the database failed; it is printed here.
  const auto falhaBanco = [&dm] {
    mostraMensagens(dm.tomaFalhas());
    return FalhaBanco;
  };
  if (!dm.conecta())
    return falhaBanco();
  // A database that opens but cannot be read (a damaged file) stops here,
  // before any of its empty answers is taken for an input.
  const int mexer = dm.qrCliente().value(QStringLiteral("MEXER")).toInt();
  if (!dm.erroBanco().isEmpty())
    return falhaBanco();

  EntradasGeracao e;
  // A month the option does not name is no month: the run refuses it.
  bool mesOk = false;
  const int numeroMes = p.value(mes).trimmed().toInt(&mesOk);
  e.mes = mesOk && numeroMes >= 1 && numeroMes <= 12 ? numeroMes : 0;
  e.nome = p.value(nome);
  e.cpf = p.value(cpf);
  e.inicioMandato = dataDigitada(p.value(inicio));
  e.ato = p.value(ato);
  e.caminho = pastaDeSaida(p.value(saida));
  e.empresa = codigoEmpresa(p.value(entidade));
  e.ignorarContas = p.isSet(contas);
  if (e.empresa) {
    const QSqlRecord empresa = dm.cdsEmpresa(*e.empresa);
    if (!dm.erroBanco().isEmpty())
      return falhaBanco();
    e.nomeEmpresa = empresa.value(QStringLiteral("NOME")).toString();
    // An entity without a unit code has none: a NULL read as text would be "0".
    const QVariant codaudesp = empresa.value(QStringLiteral("CODAUDESP"));
    e.unidade = p.isSet(unidade) ? p.value(unidade) : codaudesp.isNull() ? QString() : codaudesp.toString();
  } else {
    e.unidade = p.value(unidade);
  }

  if (p.isSet(conferir))
    return confere(p.value(conferir), e, mexer);

  ErrorLog log;
  Terminal terminal(mensagens);
  GenerationRun run(dm.conexao(), log, terminal);
  // Stopped before the run began: nothing was touched.
  if (g_interrompido) {
    escreve(stdout, QStringLiteral("Operação Cancelada!!"));
    return Cancelada;
  }
  const FimGeracao fim = run.executa(e, mexer);
  mostraMensagem(fim.mensagem);
  switch (fim.resultado) {
  case ResultadoGeracao::EntradaRecusada: return EntradaRecusada;
  case ResultadoGeracao::Interrompida: return FalhaBanco;
  case ResultadoGeracao::ArquivoNaoGravado: return NaoGravado;
  case ResultadoGeracao::ArquivosComDefeito: return ArquivosComDefeito;
  case ResultadoGeracao::Concluida:
  case ResultadoGeracao::ConcluidaComErros:
  case ResultadoGeracao::Incompleta:
  case ResultadoGeracao::Cancelada:
    break;
  }
  // Files written, but the log or the settings were not: the end message said so.
  if (!fim.naoGravados.isEmpty())
    return NaoGravado;
  if (fim.resultado == ResultadoGeracao::Cancelada)
    return Cancelada;
  if (fim.resultado == ResultadoGeracao::Incompleta) {
    escreve(stderr, QStringLiteral("Arquivos não gerados nesta versão: ") + fim.naoGerados.join(QStringLiteral(", ")));
    return Incompleta;
  }
  return fim.resultado == ResultadoGeracao::ConcluidaComErros ? ComErros : Sucesso;
}
