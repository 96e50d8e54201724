/*
 * Builds Firebird database files by running the Firebird command-line tools as child processes.
 * SQL goes to isql through a temporary script file, and gfix switches forced writes. The schema
 * comes from the scripts in the built-in :/db resource. criaBancoVazio chains the steps in order
 * (create, forced writes off, schema, forced writes on) and deletes the file when any step fails.
 */
#include "platform/database_builder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper sits at global scope. It
// registers :/db before the scripts are listed.
static void initDbResource() { Q_INIT_RESOURCE(db); }

namespace tcerj {
namespace {

// A non-empty TCERJ_ISQL overrides the platform default.
QString programaIsql() {
  const QByteArray env = qgetenv("TCERJ_ISQL");
  if (!env.isEmpty())
    return QString::fromLocal8Bit(env);
#ifdef Q_OS_WIN
  return QStringLiteral("isql");
#else
  return QStringLiteral("isql-fb");
#endif
}

QString programaGfix() {
  const QByteArray env = qgetenv("TCERJ_GFIX");
  return env.isEmpty() ? QStringLiteral("gfix") : QString::fromLocal8Bit(env);
}

// Produces an SQL string literal with each single quote doubled, so a'b becomes 'a''b'.
QString literal(const QString &s) {
  QString r = s;
  r.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + r + QLatin1Char('\'');
}

bool rodaIsql(const QString &script, const QStringList &args, QString *motivo) {
  // The script file is deleted when this object leaves scope, after isql has finished with it.
  QTemporaryFile arquivo(QDir::tempPath() + QStringLiteral("/tcerj-isql-XXXXXX.sql"));
  if (!arquivo.open()) {
    if (motivo) *motivo = QStringLiteral("não foi possível criar o script temporário");
    return false;
  }
  arquivo.write(script.toUtf8());
  // The flush lets isql, which opens the file by name, see the whole script.
  arquivo.flush();

  QProcess isql;
  // Merging the channels puts isql's error messages into the output used as the failure reason.
  isql.setProcessChannelMode(QProcess::MergedChannels);
  isql.start(programaIsql(), QStringList{QStringLiteral("-q"), QStringLiteral("-b"),
                                         QStringLiteral("-ch"), QStringLiteral("UTF8")}
                                 + args + QStringList{QStringLiteral("-i"), arquivo.fileName()});
  if (!isql.waitForStarted(30000)) {
    if (motivo) *motivo = QStringLiteral("não foi possível executar %1").arg(programaIsql());
    return false;
  }
  // Nothing is written to isql's input, so closing it gives end of input at once.
  isql.closeWriteChannel();
  isql.waitForFinished(-1);
  const QString saida = QString::fromUtf8(isql.readAll());
  // isql can print "Statement failed" and still exit with 0, so the output is checked as well as
  // the exit code.
  if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0
      || saida.contains(QStringLiteral("Statement failed"))) {
    if (motivo) *motivo = saida.trimmed();
    return false;
  }
  return true;
}

} // namespace

QStringList scriptsDoEsquema() {
  initDbResource();
  // Name order is the run order, so the file names decide which script runs first.
  QStringList nomes = QDir(QStringLiteral(":/db")).entryList(QDir::Files, QDir::Name);
  QStringList textos;
  for (const QString &n : nomes) {
    QFile f(QStringLiteral(":/db/") + n);
    if (f.open(QIODevice::ReadOnly))
      textos << QString::fromUtf8(f.readAll());
  }
  return textos;
}

QString textoDoEsquema() { return scriptsDoEsquema().join(QStringLiteral("\n")); }

bool defineEscritaForcada(const QString &arquivo, const DatabaseLogin &login, bool forcada,
                          QString *motivo) {
  QProcess gfix;
  gfix.setProcessChannelMode(QProcess::MergedChannels);
  // The password goes through the environment, never the command line.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ISC_USER"), login.usuario);
  env.insert(QStringLiteral("ISC_PASSWORD"), login.senha);
  gfix.setProcessEnvironment(env);
  gfix.start(programaGfix(), {QStringLiteral("-write"),
                              forcada ? QStringLiteral("sync") : QStringLiteral("async"), arquivo});
  // Each failure case reports the tool's name and its trimmed output.
  if (!gfix.waitForStarted(30000) || !gfix.waitForFinished(-1) || gfix.exitStatus() != QProcess::NormalExit
      || gfix.exitCode() != 0) {
    if (motivo)
      *motivo = QStringLiteral("%1: %2").arg(programaGfix(), QString::fromLocal8Bit(gfix.readAll()).trimmed());
    return false;
  }
  return true;
}

bool criaBancoVazio(const QString &arquivo, const DatabaseLogin &login, QString *motivo) {
  // Any file already at the path is removed first, so CREATE DATABASE starts with no file there.
  QFile::remove(arquivo);
  const QString cria = QStringLiteral("SET SQL DIALECT 3;\nSET NAMES UTF8;\n"
                                      "CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 16384 "
                                      "DEFAULT CHARACTER SET WIN1252;\nCOMMIT;\n")
                           .arg(literal(arquivo), literal(login.usuario), literal(login.senha));
  QString esquema;
  // Each schema script is followed by its own COMMIT.
  for (const QString &s : scriptsDoEsquema())
    esquema += s + QStringLiteral("\nCOMMIT;\n");
  // The && chain stops at the first failing step. motivo then holds that step's reason, and the
  // later steps do not run.
  const bool ok = rodaIsql(cria, {}, motivo)
                  && defineEscritaForcada(arquivo, login, false, motivo)
                  && executaScriptIsql(arquivo, login, esquema, motivo)
                  && defineEscritaForcada(arquivo, login, true, motivo);
  if (!ok)
    QFile::remove(arquivo);
  return ok;
}

bool executaScriptIsql(const QString &banco, const DatabaseLogin &login, const QString &script,
                       QString *motivo) {
  // Every call connects afresh. The trailing COMMIT commits whatever the script leaves open.
  const QString cabecalho =
      QStringLiteral("SET NAMES UTF8;\nCONNECT %1 USER %2 PASSWORD %3;\n")
          .arg(literal(banco), literal(login.usuario), literal(login.senha));
  return rodaIsql(cabecalho + script + QStringLiteral("\nCOMMIT;\n"), {}, motivo);
}

} // namespace tcerj
