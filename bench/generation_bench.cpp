// The monthly run against its floor: the database's own client (isql-fb)
// executing the run's own query texts (a layout's prior look-up included),
// with the run's values in place, and fetching every row (output discarded),
// on the same database in the same benchmark run. Prints per layout and in
// total: rows, the floor of the queries as the accounting system writes them
// ("descrito"), the floor, the run's queries alone through its own driver
// ("consulta"), the run and the ratio of run to floor; the totals also in
// processor time; and the run's peak memory.
//
//   tcerj-bench-geracao [--mes MM] [--entidade N] [--repeticoes R]
//
// The installation is found like the program finds it (TCERJ_HOME). Build a
// large one first:  tcerj-demo --destino DIR --escala 100
// isql-fb is taken from TCERJ_ISQL when set, else from the path.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <sys/resource.h>

#include "formatting/general_functions.h"
#include "generation/generation_run.h"
#include "platform/host.h"
#include "shell/configuration.h"
#include "shell/data_module.h"
#include "isql_floor.h"

using namespace tcerj;
using namespace tcerj::bench;

namespace {

class Cronometro final : public ObservadorGeracao {
public:
  void arquivoIniciado(const QString &arquivo, const QString &) override {
    atual = arquivo;
    relogio.start();
  }
  void arquivoConcluido(const EstadoArquivo &e) override {
    ms[atual] = relogio.nsecsElapsed() / 1e6;
    linhas[atual] = e.linhas;
  }
  QString atual;
  QElapsedTimer relogio;
  QHash<QString, double> ms;
  QHash<QString, qint64> linhas;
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
  const QString banco = dm->conexao().databaseName();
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

  // The layouts of this run and their query texts with the values in place.
  QList<const Layout *> layouts;
  QStringList consultas, descritas, previas;
  {
    const ContextoGeracao ctx = contextoDe(dm->conexao(), e, mexer);
    for (const EntradaRegistro &x : registroDeLayouts())
      if (x.layout && x.layout->existeEm(ctx)) {
        layouts << x.layout.get();
        consultas << consultaComValores(*x.layout, ctx);
        previas << consultaPreviaComValores(*x.layout, ctx);
        descritas << consultaComValores(*x.layout, ctx, true);
      }
  }

  // The floor. The embedded engine gives the file to one process at a time:
  // our connection is closed while isql runs. Each figure is the best of R,
  // less the cost of starting isql and attaching (a script with no query).
  dm.reset();
  QSqlDatabase::removeDatabase(QStringLiteral("Conexao"));
  const DatabaseLogin login = loginDoBanco();
  QTemporaryDir scripts;
  const QString vazio = scripts.filePath(QStringLiteral("vazio.sql"));
  gravaScript(vazio, {QStringLiteral("SELECT 1 FROM RDB$DATABASE")});
  double partida = 1e18, partidaCpu = 1e18;
  for (int i = 0; i < r; ++i) {
    const double c0 = cpuMs(RUSAGE_CHILDREN);
    partida = qMin(partida, tempoIsql(banco, login, vazio).parede);
    partidaCpu = qMin(partidaCpu, cpuMs(RUSAGE_CHILDREN) - c0);
  }
  const auto melhorDe = [&](const QString &script) {
    double melhor = 1e18;
    for (int i = 0; i < r; ++i) {
      const double t = tempoIsql(banco, login, script).parede;
      if (t < 0)
        return -1.0;
      melhor = qMin(melhor, t);
    }
    return qMax(0.0, melhor - partida);
  };
  QHash<const Layout *, double> piso, pisoDescrito;
  for (int k = 0; k < layouts.size(); ++k) {
    const QString script = scripts.filePath(QStringLiteral("l%1.sql").arg(k));
    // A layout that reads a look-up whole before its records runs two queries.
    gravaScript(script, previas[k].isEmpty() ? QStringList{consultas[k]} : QStringList{previas[k], consultas[k]});
    piso[layouts[k]] = melhorDe(script);
    pisoDescrito[layouts[k]] = piso[layouts[k]];
    if (descritas[k] != consultas[k]) {
      const QString d = scripts.filePath(QStringLiteral("d%1.sql").arg(k));
      gravaScript(d, {descritas[k]});
      pisoDescrito[layouts[k]] = melhorDe(d);
    }
    if (piso[layouts[k]] < 0 || pisoDescrito[layouts[k]] < 0) {
      std::fprintf(stderr, "isql falhou em %s\n", qUtf8Printable(layouts[k]->arquivo));
      return 3;
    }
  }
  const QString todas = scripts.filePath(QStringLiteral("todas.sql"));
  QStringList daGeracao;
  for (int k = 0; k < layouts.size(); ++k) {
    if (!previas[k].isEmpty())
      daGeracao << previas[k];
    daGeracao << consultas[k];
  }
  gravaScript(todas, daGeracao);
  const QString todasDescritas = scripts.filePath(QStringLiteral("descritas.sql"));
  gravaScript(todasDescritas, descritas);

  // The totals, taken in turns (floor, described floor, run) so that a change
  // in the machine's load falls on all three alike. Each run attaches anew,
  // like isql: both start with the engine's cache empty.
  double pisoTotal = 1e18, pisoDescritoTotal = 1e18, execucao = 1e18;
  // Processor time as well: the clock swings with whatever else the machine runs.
  double pisoCpu = 1e18, pisoDescritoCpu = 1e18, execucaoCpu = 1e18;
  QHash<QString, double> melhorLayout;
  QHash<QString, qint64> linhas;
  for (int i = 0; i < r; ++i) {
    const double c0 = cpuMs(RUSAGE_CHILDREN);
    const double p = tempoIsql(banco, login, todas).parede;
    const double c1 = cpuMs(RUSAGE_CHILDREN);
    const double d = tempoIsql(banco, login, todasDescritas).parede;
    pisoCpu = qMin(pisoCpu, qMax(0.0, c1 - c0 - partidaCpu));
    pisoDescritoCpu = qMin(pisoDescritoCpu, qMax(0.0, cpuMs(RUSAGE_CHILDREN) - c1 - partidaCpu));
    if (p < 0 || d < 0) {
      std::fprintf(stderr, "isql falhou no roteiro de todas as consultas\n");
      return 3;
    }
    pisoTotal = qMin(pisoTotal, qMax(0.0, p - partida));
    pisoDescritoTotal = qMin(pisoDescritoTotal, qMax(0.0, d - partida));

    dm = std::make_unique<Tdm>();
    if (!dm->conecta())
      return 3;
    Cronometro geracao;
    ErrorLog log;
    QElapsedTimer t;
    const double g0 = cpuMs(RUSAGE_SELF);
    t.start();
    GenerationRun(dm->conexao(), log, geracao).executa(e, mexer);
    execucao = qMin(execucao, t.nsecsElapsed() / 1e6);
    execucaoCpu = qMin(execucaoCpu, cpuMs(RUSAGE_SELF) - g0);
    for (auto it = geracao.ms.cbegin(); it != geracao.ms.cend(); ++it)
      melhorLayout[it.key()] = melhorLayout.contains(it.key()) ? qMin(melhorLayout[it.key()], it.value()) : it.value();
    linhas = geracao.linhas;
    if (i + 1 < r) {
      dm.reset();
      QSqlDatabase::removeDatabase(QStringLiteral("Conexao"));
    }
  }
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  // The engine's page cache lives in this process: the peak memory holds it.
  double cacheMb = -1;
  {
    QSqlQuery q(dm->conexao());
    if (q.exec(QStringLiteral("SELECT MON$PAGE_BUFFERS, MON$PAGE_SIZE FROM MON$DATABASE")) && q.next())
      cacheMb = q.value(0).toDouble() * q.value(1).toDouble() / (1024.0 * 1024.0);
  }

  // The run's queries alone through the run's own connection and driver,
  // parameters bound, every column of every row read by position, nothing
  // written: what the run costs before its records.
  QHash<const Layout *, double> consulta;
  {
    const ContextoGeracao ctx = contextoDe(dm->conexao(), e, mexer);
    for (const Layout *l : layouts) {
      double melhor = 1e18;
      for (int i = 0; i < r; ++i) {
        QElapsedTimer t;
        t.start();
        QSqlQuery q(dm->conexao());
        QString erro;
        if (!abreConsultaDoLayout(q, *l, ctx, &erro)) {
          std::fprintf(stderr, "%s: %s\n", qUtf8Printable(l->arquivo), qUtf8Printable(erro));
          return 3;
        }
        const int n = q.record().count();
        while (q.next())
          for (int k = 0; k < n; ++k)
            (void)q.value(k);
        melhor = qMin(melhor, t.nsecsElapsed() / 1e6);
      }
      consulta[l] = melhor;
    }
  }

  // "piso" runs the run's own queries; "descrito" the queries as the
  // accounting system has always run them (they differ where the run uses an
  // equivalent, cheaper query).
  std::printf("%-18s %9s %11s %11s %11s %11s %7s\n", "arquivo", "linhas", "descrito ms", "piso ms",
              "consulta ms", "geracao ms", "razao");
  qint64 totalLinhas = 0;
  double totalConsulta = 0;
  for (const Layout *l : layouts) {
    const double b = piso[l], g = melhorLayout.value(l->arquivo);
    totalLinhas += linhas.value(l->arquivo);
    totalConsulta += consulta[l];
    std::printf("%-18s %9lld %11.1f %11.1f %11.1f %11.1f %7.2f\n", qUtf8Printable(l->arquivo),
                static_cast<long long>(linhas.value(l->arquivo)), pisoDescrito[l], b, consulta[l], g,
                b > 1 ? g / b : 0.0);
  }
  std::printf("%-18s %9lld %11.1f %11.1f %11.1f %11.1f %7.2f\n", "total", static_cast<long long>(totalLinhas),
              pisoDescritoTotal, pisoTotal, totalConsulta, execucao, pisoTotal > 0 ? execucao / pisoTotal : 0.0);
  std::printf("%-18s %9s %11.1f %11.1f %11s %11.1f %7.2f\n", "total cpu", "", pisoDescritoCpu, pisoCpu, "",
              execucaoCpu, pisoCpu > 0 ? execucaoCpu / pisoCpu : 0.0);
  std::printf("pico de memoria da geracao: %.1f MB, dos quais ate %.1f MB de cache da base "
              "(isql: partida e conexao %.1f ms, %.1f ms de cpu, descontadas)\n",
              uso.ru_maxrss / 1024.0, cacheMb, partida, partidaCpu);
  std::printf("memoria servida por: %s\n", qPrintable(alocadorDeMemoria()));
  return 0;
}
