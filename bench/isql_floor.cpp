/*
 * Helpers shared by the benchmarks: connecting to the installation with messages silenced, reading
 * processor time, and timing isql-fb over a script. gravaScript writes the script first; tempoIsql
 * then runs it against the database file and returns that one process's clock and processor
 * milliseconds.
 */
#include "isql_floor.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <cstdio>

namespace tcerj::bench {

namespace {

QString programaIsql() {
  const QString env = qEnvironmentVariable("TCERJ_ISQL");
  return env.isEmpty() ? QStringLiteral("isql-fb") : env;
}

} // namespace

std::unique_ptr<Tdm> conectaInstalacao() {
  // Static, because its address is handed to setMessagePresenter and must stay valid after this
  // function returns.
  static Silencio silencio;
  setMessagePresenter(&silencio);
  auto dm = std::make_unique<Tdm>();
  if (dm->conecta())
    return dm;
  std::fprintf(stderr, "base de dados inacessível; crie uma com tcerj-demo --destino DIR --escala 100 "
                       "e aponte TCERJ_HOME para DIR\n");
  return nullptr;
}

double cpuMs(int quem) {
  rusage u{};
  getrusage(quem, &u);
  // User plus system time in milliseconds. For example, 1 s and 500000 µs give 1500.
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

Tempo tempoIsql(const QString &banco, const DatabaseLogin &login, const QString &script) {
  QProcess p;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  // The password travels in the environment, not on the command line.
  ambiente.insert(QStringLiteral("ISC_PASSWORD"), login.senha);
  p.setProcessEnvironment(ambiente);
  p.setStandardOutputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  // RUSAGE_CHILDREN counts only children that have been waited for, so the difference after
  // waitForFinished is this isql's time.
  const double cpu0 = cpuMs(RUSAGE_CHILDREN);
  QElapsedTimer t;
  t.start();
  p.start(programaIsql(), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                           QStringLiteral("-user"), login.usuario, QStringLiteral("-i"), script, banco});
  if (!p.waitForFinished(-1) || p.exitCode() != 0)
    return {};
  return {t.nsecsElapsed() / 1e6, cpuMs(RUSAGE_CHILDREN) - cpu0};
}

bool gravaScript(const QString &arquivo, const QStringList &consultas) {
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  QTextStream s(&f);
  // With SET BAIL ON, isql stops at a failing statement, so the failure shows as a nonzero exit
  // code.
  s << "SET HEADING OFF;\nSET BAIL ON;\n";
  for (const QString &c : consultas)
    s << c << ";\n";
  s << "EXIT;\n";
  s.flush();
  return s.status() == QTextStream::Ok && f.error() == QFileDevice::NoError;
}

} // namespace tcerj::bench
