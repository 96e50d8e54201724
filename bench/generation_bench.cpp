// Compares, layout by layout, the time of a generation run with the time of
// its bare queries (rows fetched, nothing written) on the same database.
//
//   tcerj-bench-geracao [--mes MM] [--entidade N] [--repeticoes R]
//
// The installation is found like the program finds it (TCERJ_HOME). Build a
// large one first: tcerj-demo --destino DIR --escala 100.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>

#include "formatting/general_functions.h"
#include "generation/generation_run.h"
#include "shell/data_module.h"

using namespace tcerj;

namespace {

class Cronometro final : public ObservadorGeracao {
public:
  void arquivoIniciado(const QString &arquivo, const QString &) override {
    atual = arquivo;
    relogio.start();
  }
  void arquivoConcluido(const EstadoArquivo &e) override {
    ms[atual] += relogio.nsecsElapsed() / 1e6;
    linhas[atual] = e.linhas;
  }
  QString atual;
  QElapsedTimer relogio;
  QHash<QString, double> ms;
  QHash<QString, qint64> linhas;
};

class Silencio final : public MessagePresenter {
  MessageAnswer present(const Message &) override { return MessageAnswer::Ok; }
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

  Tdm dm;
  if (!dm.conecta())
    return 3;
  const int mexer = dm.qrCliente().value(QStringLiteral("MEXER")).toInt();
  QTemporaryDir saida;
  EntradasGeracao e;
  const QString mm = p.value(mes).rightJustified(2, QLatin1Char('0'));
  e.cboMes = mm + QStringLiteral(" - ") + NOME_MES(mm).value_or(QString());
  e.edNome = QStringLiteral("BENCHMARK");
  e.edCPF = QStringLiteral("11144477735");
  e.evDtInicio = QStringLiteral("01/01/2009");
  e.edCaminho = saida.path() + QLatin1Char('/');
  e.edEmpresa = p.value(entidade);
  e.edUnidade = dm.cdsEmpresa(e.edEmpresa.toInt()).value(QStringLiteral("CODAUDESP")).toString();
  if (e.edUnidade.isEmpty())
    e.edUnidade = QStringLiteral("1");

  Silencio silencio;
  setMessagePresenter(&silencio);
  const int r = qMax(1, p.value(repeticoes).toInt());
  QHash<QString, double> bare;
  Cronometro geracao;
  for (int i = 0; i < r; ++i) {
    // Bare queries: the same text and parameters, every column read.
    ContextoGeracao ctx = contextoDe(dm.conexao(), e, mexer);
    for (const Layout &l : layoutsDaGeracao()) {
      QElapsedTimer t;
      t.start();
      QSqlQuery q(dm.conexao());
      QString erro;
      if (!abreConsultaDoLayout(q, l, ctx, &erro)) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(l.arquivo), qUtf8Printable(erro));
        return 3;
      }
      while (q.next()) {
        const QSqlRecord rec = q.record();
        for (int c = 0; c < rec.count(); ++c)
          (void)rec.value(c);
      }
      bare[l.arquivo] += t.nsecsElapsed() / 1e6;
    }
    ErrorLog log;
    GenerationRun(dm.conexao(), log, geracao).executa(e, mexer);
  }

  std::printf("%-18s %8s %12s %12s %7s\n", "arquivo", "linhas", "consulta ms", "geracao ms", "razao");
  double totalBare = 0, totalGeracao = 0;
  for (const Layout &l : layoutsDaGeracao()) {
    const double b = bare[l.arquivo] / r, g = geracao.ms[l.arquivo] / r;
    totalBare += b;
    totalGeracao += g;
    std::printf("%-18s %8lld %12.1f %12.1f %7.2f\n", qUtf8Printable(l.arquivo),
                static_cast<long long>(geracao.linhas[l.arquivo]), b, g, b > 0 ? g / b : 0.0);
  }
  std::printf("%-18s %8s %12.1f %12.1f %7.2f\n", "total", "", totalBare, totalGeracao,
              totalBare > 0 ? totalGeracao / totalBare : 0.0);
  return 0;
}
