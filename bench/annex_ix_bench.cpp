// Annex IX of a whole year rendered to PDF against its floor: the database's
// own client (isql-fb) executing the report's own query text, with the same
// values in place, and fetching every row (output discarded), on the same
// database in the same benchmark run. Prints the rows, the pages, the floor,
// the report's time from the query to the PDF file and from the query to the
// document the preview shows, their ratios to the floor, by the clock and in
// processor time (every thread of the process), and the peak memory.
//
//   tcerj-bench-anexo-ix [--ano AAAA] [--mes MM] [--entidade N] [--repeticoes R] [--pdf ARQUIVO]
//                        [--medir anexo|previa]
//
// The whole year unless a month is given. The peak memory of a process is the
// largest of all it did: `--medir` runs one of the two roads alone (the other
// prints as 0), so that each road's peak can be told apart.
//
// The installation is found like the program finds it (TCERJ_HOME). Build a
// large one first:  tcerj-demo --destino DIR --escala 100
// isql-fb is taken from TCERJ_ISQL when set, else from the path.
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <optional>
#include <cstdio>
#include <sys/resource.h>

#include "annexes/payments_annexes.h"
#include "platform/host.h"
#include "platform/messages.h"
#include "shell/configuration.h"
#include "shell/data_module.h"
#include "isql_floor.h"

using namespace tcerj;
using namespace tcerj::bench;

namespace {

// The query with its values written in, for isql (which has no parameters):
// each "?" outside a quoted text, in order.
QString comValores(const ConsultaPagamentos &c) {
  QString r;
  int k = 0;
  bool aspas = false;
  for (const QChar ch : c.sql) {
    if (ch == QLatin1Char('\''))
      aspas = !aspas;
    if (ch != QLatin1Char('?') || aspas) {
      r += ch;
      continue;
    }
    const QVariant v = c.valores.value(k++);
    if (v.metaType().id() == QMetaType::QDate)
      r += QStringLiteral("DATE '%1'").arg(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    else if (v.metaType().id() == QMetaType::Int)
      r += QString::number(v.toInt());
    else
      r += QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
  }
  return r;
}

} // namespace

int main(int argc, char **argv) {
  // Fonts need a GUI application; no window is shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCommandLineParser p;
  const QCommandLineOption ano(QStringLiteral("ano"), {}, QStringLiteral("AAAA"));
  const QCommandLineOption mes(QStringLiteral("mes"), {}, QStringLiteral("MM"));
  const QCommandLineOption entidade(QStringLiteral("entidade"), {}, QStringLiteral("N"), QStringLiteral("0"));
  const QCommandLineOption repeticoes(QStringLiteral("repeticoes"), {}, QStringLiteral("R"), QStringLiteral("3"));
  const QCommandLineOption pdf(QStringLiteral("pdf"), {}, QStringLiteral("ARQUIVO"));
  const QCommandLineOption medir(QStringLiteral("medir"), {}, QStringLiteral("anexo|previa"));
  p.addOptions({ano, mes, entidade, repeticoes, pdf, medir});
  p.addHelpOption();
  p.process(app);
  const QString soUm = p.value(medir);
  if (!soUm.isEmpty() && soUm != QLatin1String("anexo") && soUm != QLatin1String("previa")) {
    std::fprintf(stderr, "--medir: anexo ou previa\n");
    return 2;
  }
  const bool medeAnexo = soUm != QLatin1String("previa");
  const bool medePrevia = soUm != QLatin1String("anexo");

  auto dm = conectaInstalacao();
  if (!dm)
    return 3;
  const QString banco = dm->conexao().databaseName();
  const int exercicio = p.isSet(ano) ? p.value(ano).toInt() : dm->qrCliente().value(QStringLiteral("MEXER")).toInt();
  FiltroAnexoIX filtro;
  filtro.inicio = QDate(exercicio, p.isSet(mes) ? p.value(mes).toInt() : 1, 1);
  filtro.fim = p.isSet(mes) ? filtro.inicio.addMonths(1).addDays(-1) : QDate(exercicio, 12, 31);
  filtro.empresa = p.value(entidade).toInt();
  const int r = qMax(1, p.value(repeticoes).toInt());
  const QString consulta = comValores(consultaAnexoIX(filtro));

  // Taken in rounds, so that a slow spell of a shared machine weighs on the
  // floor and the report alike: each round runs isql (the floor, less the
  // cost of starting isql and attaching: a script with no real query), then
  // the report "anexo" from the query to the PDF file (what salvaPdf does: the
  // rows fetched, laid out and drawn at once), then "previa" from the query to
  // the laid-out document the preview shows, each on a connection of its own
  // opened for it. The embedded engine gives the file to one process at a
  // time: our connection is closed while isql runs.
  const DatabaseLogin login = loginDoBanco();
  QTemporaryDir scripts;
  const QString vazio = scripts.filePath(QStringLiteral("vazio.sql"));
  const QString anexo = scripts.filePath(QStringLiteral("anexo.sql"));
  gravaScript(vazio, {QStringLiteral("SELECT 1 FROM RDB$DATABASE")});
  gravaScript(anexo, {consulta});
  QTemporaryDir saida;
  const QString arquivo = saida.filePath(QStringLiteral("anexo_ix.pdf"));
  Tempo partida{1e18, 1e18}, piso{1e18, 1e18}, anexoPdf{1e18, 1e18}, previa{1e18, 1e18};
  QVector<double> razoesAnexo, razoesPrevia; // per round, by the clock
  int paginas = 0;
  qint64 linhas = 0;
  const auto mede = [](const std::function<bool()> &trabalho) -> std::optional<Tempo> {
    const double cpu0 = cpuMs(RUSAGE_SELF);
    QElapsedTimer t;
    t.start();
    if (!trabalho())
      return std::nullopt;
    return Tempo{t.nsecsElapsed() / 1e6, cpuMs(RUSAGE_SELF) - cpu0};
  };
  const auto menor = [](Tempo &m, const Tempo &t) { m = {qMin(m.parede, t.parede), qMin(m.cpu, t.cpu)}; };
  for (int i = 0; i < r; ++i) {
    dm.reset();
    QSqlDatabase::removeDatabase(QStringLiteral("Conexao"));
    const Tempo v = tempoIsql(banco, login, vazio);
    const Tempo t = tempoIsql(banco, login, anexo);
    if (t.parede < 0 || v.parede < 0) {
      std::fprintf(stderr, "isql falhou na consulta do anexo IX:\n%s\n", qUtf8Printable(consulta));
      return 3;
    }
    const Tempo pisoRodada{qMax(0.0, t.parede - v.parede), qMax(0.0, t.cpu - v.cpu)};
    menor(partida, v);
    menor(piso, pisoRodada);
    dm = std::make_unique<Tdm>();
    if (!dm->conecta())
      return 3;
    QString erro;
    const auto a = !medeAnexo ? std::optional<Tempo>(Tempo{0, 0}) : mede([&] {
      const auto relatorio = relatorioAnexoIX(dm->conexao(), filtro, &erro);
      return relatorio && relatorio->salvaPdf(arquivo, &erro);
    });
    if (medeAnexo && medePrevia) {
      // Attached anew, like isql: the engine's cache as cold for one as for the other.
      dm.reset();
      QSqlDatabase::removeDatabase(QStringLiteral("Conexao"));
      dm = std::make_unique<Tdm>();
      if (!dm->conecta())
        return 3;
    }
    std::optional<Tempo> b;
    if (a && !medePrevia)
      b = Tempo{0, 0};
    else if (a)
      b = mede([&] {
      const auto relatorio = relatorioAnexoIX(dm->conexao(), filtro, &erro);
      if (!relatorio)
        return false;
      const ReportDocument doc = relatorio->documento();
      paginas = doc.pageCount();
      if (!doc.ok())
        erro = doc.error();
      return doc.ok();
    });
    if (!a || !b) {
      std::fprintf(stderr, "%s\n", qUtf8Printable(erro));
      return 3;
    }
    menor(anexoPdf, *a);
    menor(previa, *b);
    if (pisoRodada.parede > 1) {
      razoesAnexo << a->parede / pisoRodada.parede;
      razoesPrevia << b->parede / pisoRodada.parede;
    }
  }
  {
    QSqlQuery q(dm->conexao());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM (") + consulta + QStringLiteral(")"));
    if (q.next())
      linhas = q.value(0).toLongLong();
  }
  if (p.isSet(pdf) && medeAnexo) {
    QFile::remove(p.value(pdf));
    QFile::copy(arquivo, p.value(pdf));
  }
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);

  std::printf("anexo IX de %s a %s, entidade %d\n", qUtf8Printable(filtro.inicio.toString(QStringLiteral("dd/MM/yyyy"))),
              qUtf8Printable(filtro.fim.toString(QStringLiteral("dd/MM/yyyy"))), filtro.empresa);
  // The best of the rounds, each against the best floor; then the median of
  // each round's report against its own floor.
  std::printf("%-9s %9s %8s %10s %10s %7s %10s %7s\n", "tempo", "linhas", "paginas", "piso ms", "anexo ms",
              "razao", "previa ms", "razao");
  const auto linha = [&](const char *nome, double p, double a, double v) {
    std::printf("%-9s %9lld %8d %10.1f %10.1f %7.2f %10.1f %7.2f\n", nome, static_cast<long long>(linhas), paginas,
                p, a, p > 1 ? a / p : 0.0, v, p > 1 ? v / p : 0.0);
  };
  linha("relogio", piso.parede, anexoPdf.parede, previa.parede);
  linha("cpu", piso.cpu, anexoPdf.cpu, previa.cpu);
  const auto mediana = [](QVector<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0.0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  };
  std::printf("razao de cada rodada, mediana (relogio): anexo %.2f, previa %.2f\n", mediana(razoesAnexo),
              mediana(razoesPrevia));
  std::printf("pico de memoria: %.1f MB (isql: partida e conexao %.1f ms, %.1f ms de cpu, descontadas)\n",
              uso.ru_maxrss / 1024.0, partida.parede, partida.cpu);
  std::printf("memoria servida por: %s\n", qPrintable(alocadorDeMemoria()));
  return 0;
}
