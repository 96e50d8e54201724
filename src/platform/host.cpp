#include "platform/host.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <memory>

namespace tcerj {

QString pastaPrograma() {
  QString pasta = qEnvironmentVariable("TCERJ_HOME").trimmed();
  if (pasta.isEmpty())
    pasta = QCoreApplication::applicationDirPath();
  pasta = QDir::fromNativeSeparators(QDir(pasta).absolutePath());
  if (!pasta.endsWith(QLatin1Char('/')))
    pasta += QLatin1Char('/');
  return pasta;
}

QString caminhoHost(const QString &textoWindows) {
#ifdef Q_OS_WIN
  return textoWindows;
#else
  QString s = textoWindows;
  s.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return s;
#endif
}

namespace {
IniciadorDeProgramas &iniciador() {
  static IniciadorDeProgramas f;
  return f;
}
} // namespace

void setIniciadorDeProgramas(IniciadorDeProgramas f) { iniciador() = std::move(f); }

bool EXECUTA_PROGRAMA(const QString &linhaDeComando) {
  QStringList partes = QProcess::splitCommand(linhaDeComando);
  if (partes.isEmpty())
    return false;
  const QString programa = partes.takeFirst();
  if (iniciador())
    return iniciador()(programa, partes);
  return QProcess::startDetached(programa, partes);
}

namespace {

std::unique_ptr<QSettings> store(const QString &chave) {
  const QString substituto = qEnvironmentVariable("TCERJ_REGISTRO");
  std::unique_ptr<QSettings> s;
  if (!substituto.isEmpty()) {
    s = std::make_unique<QSettings>(substituto, QSettings::IniFormat);
  } else {
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\") + chave,
                                       QSettings::NativeFormat);
#else
    s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                    QStringLiteral("tcerj"), QStringLiteral("registro"));
#endif
  }
  QString grupo = chave;
  grupo.replace(QLatin1Char('\\'), QLatin1Char('/'));
  s->beginGroup(grupo);
  return s;
}

} // namespace

QString leRegistroUsuario(const QString &chave, const QString &valor) {
  return store(chave)->value(valor).toString();
}

void gravaRegistroUsuario(const QString &chave, const QString &valor, const QString &dado) {
  auto s = store(chave);
  s->setValue(valor, dado);
  s->sync();
}

} // namespace tcerj
