// tcerj-demo: builds the demo installation of a fictional municipality, or an
// empty accounting database, for trying the program, for tests and for
// benchmarks.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

#include "platform/localization.h"
#include "shell/program_version.h"
#include "demo/demo_installation.h"
#include "platform/database_builder.h"

namespace {

// Command-line entry point that builds either an empty accounting database file or a demo
// installation of a fictional municipality, then reports the outcome. The version request is
// answered from the raw arguments before QCoreApplication exists. The options are then parsed, and
// exactly one of --destino or --banco-vazio selects the path. Exit status is 0 on success, 1 when
// creation fails or the target file exists, and 2 for usage errors. escreve writes one line in the
// local 8-bit encoding and flushes at once, so progress lines appear in order while the build
// runs.
void escreve(FILE *saida, const QString &texto) {
  std::fputs(texto.toLocal8Bit().constData(), saida);
  std::fputc('\n', saida);
  std::fflush(saida);
}

} // namespace

int main(int argc, char **argv) {
  // Checked first so the version prints without parsing the options or creating the application
  // object.
  if (tcerj::pedeVersao(argc, argv)) {
    std::printf("%s\n", qPrintable(tcerj::linhaDeVersao(QStringLiteral("tcerj-demo"))));
    return 0;
  }
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tcerj-demo"));

  QCommandLineParser args;
  args.setApplicationDescription(QStringLiteral(
      "Cria uma instalação de demonstração (município fictício, exercício 2010) ou um banco de dados vazio."));
  args.addHelpOption();
  const QCommandLineOption destino(QStringLiteral("destino"),
                                   QStringLiteral("Pasta da instalação de demonstração (a pasta do programa)."),
                                   QStringLiteral("PASTA"));
  const QCommandLineOption escala(QStringLiteral("escala"),
                                  QStringLiteral("Multiplica o volume do movimento (1 = cerca de mil empenhos)."),
                                  QStringLiteral("N"), QStringLiteral("1"));
  const QCommandLineOption substituir(QStringLiteral("substituir"),
                                      QStringLiteral("Substitui uma pasta de destino que já existe e não está vazia."));
  const QCommandLineOption bancoVazio(QStringLiteral("banco-vazio"),
                                      QStringLiteral("Cria apenas um banco de dados vazio neste arquivo."),
                                      QStringLiteral("ARQUIVO"));
  // Answered before the parser (pedeVersao); declared so that the help lists it.
  const QCommandLineOption versao(QStringList{QStringLiteral("version"), QStringLiteral("versao")},
                                  QStringLiteral("Mostra a versão do programa."));
  args.addOptions({destino, escala, substituir, bancoVazio, versao});
  // process() handles --help and rejects unknown options by itself, ending the program before the
  // checks below.
  args.process(app);

  // Equality catches both wrong cases: both options given (true == true) or neither (false ==
  // false). Each ends with exit code 2 and the help text.
  if (args.isSet(bancoVazio) == args.isSet(destino)) {
    escreve(stderr, QStringLiteral("tcerj-demo: informe --destino PASTA ou --banco-vazio ARQUIVO (um dos dois)."));
    escreve(stderr, args.helpText());
    return 2;
  }

  if (args.isSet(bancoVazio)) {
    // Made absolute so the messages show where the file really went, whatever the working
    // directory.
    const QString arquivo = QFileInfo(args.value(bancoVazio)).absoluteFilePath();
    // Any existing path blocks creation unless --substituir is given.
    if (QFileInfo::exists(arquivo) && !args.isSet(substituir)) {
      escreve(stderr, QStringLiteral("tcerj-demo: %1 já existe; use --substituir para recriá-lo.").arg(arquivo));
      return 1;
    }
    QString motivo;
    // On failure, criaBancoVazio fills motivo with the reason printed below.
    if (!tcerj::criaBancoVazio(arquivo, {QStringLiteral("FSCKVOR8"), QStringLiteral("wumb")}, &motivo)) {
      escreve(stderr, QStringLiteral("tcerj-demo: %1").arg(motivo));
      return 1;
    }
    escreve(stdout, QStringLiteral("Banco de dados vazio criado em %1").arg(arquivo));
    return 0;
  }

  bool numero = false;
  // The default is "1". Text that is not an integer, such as "abc" or "2.5", leaves numero false.
  // "0" parses but fails the n < 1 test.
  const int n = args.value(escala).toInt(&numero);
  if (!numero || n < 1) {
    escreve(stderr, QStringLiteral("tcerj-demo: --escala espera um número inteiro maior que zero, não \"%1\".")
                        .arg(args.value(escala)));
    return 2;
  }
  tcerj::demo::OpcoesDemo opcoes;
  opcoes.destino = args.value(destino);
  opcoes.escala = n;
  opcoes.substituir = args.isSet(substituir);
  tcerj::demo::ResumoDemo resumo;
  QString motivo;
  // The callback echoes each build step to stdout as it happens.
  const bool ok = tcerj::demo::criaInstalacaoDemo(opcoes, &resumo, &motivo,
                                                  [](const QString &passo) { escreve(stdout, passo); });
  if (!ok) {
    escreve(stderr, QStringLiteral("tcerj-demo: %1").arg(motivo));
    return 1;
  }
  // Sums every table counted in resumo.linhas, not only the three named in the summary line.
  qint64 total = 0;
  for (const qint64 l : resumo.linhas)
    total += l;
  escreve(stdout, QStringLiteral("Instalação de demonstração criada em %1").arg(resumo.destino));
  escreve(stdout, QStringLiteral("  banco: %1").arg(resumo.banco));
  escreve(stdout, QStringLiteral("  %1 linhas (%2 empenhos, %3 pagamentos/liquidações, %4 lançamentos contábeis)")
                      .arg(total)
                      .arg(resumo.linhas.value(QStringLiteral("DESPES")))
                      .arg(resumo.linhas.value(QStringLiteral("DESSUB")))
                      .arg(resumo.linhas.value(QStringLiteral("CONDIA"))));
  escreve(stdout, QStringLiteral("  tempo: esquema %1 ms, dados %2 ms, total %3 ms")
                      .arg(resumo.msEsquema)
                      .arg(resumo.msDados)
                      .arg(resumo.msTotal));
  return 0;
}
