// "Conferir Arquivos" against the run whose files it reads: the monthly run
// (which ends by checking its own set) and the check alone of the set it
// wrote, each the best of R, by the clock and in processor time. The check
// should cost less than a tenth of the run.
//
//   tcerj-bench-conferencia [--mes MM] [--entidade N] [--repeticoes R]
//
// The installation is found like the program finds it (TCERJ_HOME). Build a
// large one first:  tcerj-demo --destino DIR --escala 100
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

#include "generation/check/court_file_check.h"
#include "generation/generation_run.h"
#include "isql_floor.h"
#include "platform/host.h"
#include "shell/data_module.h"

using namespace tcerj;
using namespace tcerj::bench;

namespace {
class Silencioso final : public ObservadorGeracao {
public:
  void arquivoConcluido(const EstadoArquivo &) override {}
};
} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser p;
  const QCommandLineOption mes(QStringLiteral("mes"), {}, QStringLiteral("MM"), QStringLiteral("03"));
  const QCommandLineOption entidade(QStringLiteral("entidade"), {}, QStringLiteral("N"), QStringLiteral("1"));
  const QCommandLineOption repeticoes(QStringLiteral("repeticoes"), {}, QStringLiteral("R"), QStringLiteral("3"));
  p.addOptions({mes, entidade, repeticoes});
  p.addHelpOption();
  p.process(app);

  auto dm = conectaInstalacao();
  if (!dm)
    return 3;
  const int mexer = dm->qrCliente().value(QStringLiteral("MEXER")).toInt();
  QTemporaryDir saida;
  EntradasGeracao e;
  e.mes = p.value(mes).toInt();
  e.nome = QStringLiteral("BENCHMARK");
  e.cpf = QStringLiteral("11144477735");
  e.inicioMandato = QDate(2009, 1, 1);
  e.caminho = saida.path() + QLatin1Char('/');
  e.empresa = codigoEmpresa(p.value(entidade));
  e.unidade = dm->cdsEmpresa(e.empresa.value_or(0)).value(QStringLiteral("CODAUDESP")).toString();
  if (e.unidade.isEmpty())
    e.unidade = QStringLiteral("1");
  const int r = qMax(1, p.value(repeticoes).toInt());

  double execucao = 1e18, execucaoCpu = 1e18, conferencia = 1e18, conferenciaCpu = 1e18;
  ResultadoConferencia resultado;
  bool conferidaNaGeracao = false;
  for (int i = 0; i < r; ++i) {
    ErrorLog log;
    Silencioso nenhum;
    QElapsedTimer t;
    double c0 = cpuMs(RUSAGE_SELF);
    t.start();
    const FimGeracao fim = GenerationRun(dm->conexao(), log, nenhum).executa(e, mexer);
    execucao = qMin(execucao, t.nsecsElapsed() / 1e6);
    execucaoCpu = qMin(execucaoCpu, cpuMs(RUSAGE_SELF) - c0);
    conferidaNaGeracao = fim.conferencia.has_value() && fim.conferencia->limpo();

    c0 = cpuMs(RUSAGE_SELF);
    t.start();
    resultado = confereArquivos(saida.path(), parametrosDaConferencia(e, mexer));
    conferencia = qMin(conferencia, t.nsecsElapsed() / 1e6);
    conferenciaCpu = qMin(conferenciaCpu, cpuMs(RUSAGE_SELF) - c0);
  }
  qint64 bytes = 0;
  for (const QFileInfo &i : QDir(saida.path()).entryInfoList({QStringLiteral("*.txt")}, QDir::Files))
    bytes += i.size();

  std::printf("arquivos %lld, linhas %lld, %.1f MB; problemas nos arquivos: %lld, erros nos dados: %lld%s\n",
              static_cast<long long>(resultado.arquivos.size()), static_cast<long long>(resultado.linhas),
              bytes / (1024.0 * 1024.0),
              static_cast<long long>(resultado.achados.size() - resultado.errosDeDados() + resultado.omitidos),
              static_cast<long long>(resultado.errosDeDados()),
              conferidaNaGeracao ? "; a geracao conferiu o seu conjunto sem problemas" : "");
  std::printf("%-24s %11s %11s\n", "", "relogio ms", "cpu ms");
  std::printf("%-24s %11.1f %11.1f\n", "geracao (com conferencia)", execucao, execucaoCpu);
  std::printf("%-24s %11.1f %11.1f\n", "conferencia", conferencia, conferenciaCpu);
  std::printf("%-24s %11.3f %11.3f\n", "conferencia / geracao", conferencia / execucao, conferenciaCpu / execucaoCpu);
  std::printf("memoria servida por: %s\n", qPrintable(alocadorDeMemoria()));
  return 0;
}
