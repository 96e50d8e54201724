/*
 * Gives the program its view of the host: its folder, Windows-style paths made local, programs and
 * documents started without waiting, a per-user key-value store, the process's allocator, the
 * computer and user names, and whether a process id is alive. EXECUTA_PROGRAMA and abreDocumento
 * both start through inicia, which calls the function set by setIniciadorDeProgramas when one is
 * set and a detached QProcess otherwise. The user store is opened anew on each read and each
 * write: from the registry on Windows, from an INI file elsewhere, or from the file that
 * TCERJ_REGISTRO names.
 */
#include "platform/host.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <cstdlib>
#include <limits>
#include <memory>
#ifdef Q_OS_LINUX
#include <dlfcn.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace tcerj {

QString pastaPrograma() {
  QString pasta = qEnvironmentVariable("TCERJ_HOME").trimmed();
  if (pasta.isEmpty())
    pasta = QCoreApplication::applicationDirPath();
  // absolutePath resolves a relative TCERJ_HOME against the current folder. The trailing slash
  // added below lets callers append a file name directly.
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
  // A function-local static, built on first use and shared by all starts. It stays empty until
  // setIniciadorDeProgramas gives it a function.
  static IniciadorDeProgramas f;
  return f;
}
} // namespace

void setIniciadorDeProgramas(IniciadorDeProgramas f) { iniciador() = std::move(f); }

namespace {
bool inicia(const QString &programa, const QStringList &argumentos) {
  if (iniciador())
    return iniciador()(programa, argumentos);
  return QProcess::startDetached(programa, argumentos);
}
} // namespace

bool EXECUTA_PROGRAMA(const QString &linhaDeComando) {
  // For example, `"C:\Program Files\x.exe" -a` gives the program `C:\Program Files\x.exe` and one
  // argument `-a`. An empty or blank line gives no parts, so nothing is started.
  QStringList partes = QProcess::splitCommand(linhaDeComando);
  if (partes.isEmpty())
    return false;
  const QString programa = partes.takeFirst();
  return inicia(programa, partes);
}

bool abreDocumento(const QString &arquivo, const QString &programa, QString *motivo) {
  const QString nativo = QDir::toNativeSeparators(arquivo);
  QStringList partes = QProcess::splitCommand(programa.trimmed());
  if (!partes.isEmpty()) {
    const QString executavel = partes.takeFirst();
    // The document goes in as the last argument, after any arguments the configured command line
    // already carries.
    if (inicia(executavel, partes << nativo))
      return true;
    if (motivo)
      *motivo = QStringLiteral("O programa \"%1\" não pôde ser iniciado para abrir o arquivo \"%2\".")
                    .arg(QDir::toNativeSeparators(executavel), nativo);
    return false;
  }
#ifdef Q_OS_WIN
  // Word registers its path here when it is installed.
  const QSettings caminhos(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Winword.exe"),
                           QSettings::NativeFormat);
  const QString word = caminhos.value(QStringLiteral("Default")).toString();
  if (!word.isEmpty() && QFileInfo(word).isFile() && inicia(word, {nativo}))
    return true;
  // Otherwise the program Windows opens the file with.
  if (inicia(QStringLiteral("explorer.exe"), {nativo}))
    return true;
  // Used only for the error text below, as the name of the last program tried.
  const QString desktop = QStringLiteral("explorer.exe");
#elif defined(Q_OS_MACOS)
  const QString desktop = QStringLiteral("open");
  if (inicia(desktop, {nativo}))
    return true;
#else
  const QString desktop = QStringLiteral("xdg-open");
  if (inicia(desktop, {nativo}))
    return true;
#endif
  if (motivo)
    *motivo = QStringLiteral("Nenhum editor pôde ser iniciado para abrir o arquivo \"%1\" (\"%2\" não pôde ser "
                             "executado). Informe o programa que abre os modelos na chave EDITOR_MODELOS da "
                             "seção DUVUD do KVOR.INI.")
                  .arg(nativo, desktop);
  return false;
}

namespace {

std::unique_ptr<QSettings> store(const QString &chave) {
  const QString substituto = qEnvironmentVariable("TCERJ_REGISTRO");
  std::unique_ptr<QSettings> s;
  // On Windows with TCERJ_REGISTRO unset, the native store is opened at the key itself and
  // returned without beginGroup. The other stores use the key as a group with backslashes turned
  // to slashes, so "Software\KVOR8" becomes the group "Software/KVOR8".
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
  // sync writes the value out now, because the QSettings object is destroyed on return.
  s->sync();
}

QString alocadorDeMemoria() {
#ifdef Q_OS_LINUX
  // Where the malloc this code calls lives, after the dynamic linker chose.
  Dl_info info{};
  // dladdr names the shared object that holds the address malloc resolved to.
  void *(*f)(size_t) = &std::malloc;
  if (dladdr(reinterpret_cast<void *>(f), &info) != 0 && info.dli_fname)
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName();
#endif
  return QStringLiteral("sistema");
}

QString nomeComputador() { return QSysInfo::machineHostName(); }

QString nomeUsuario() {
#ifdef Q_OS_WIN
  return qEnvironmentVariable("USERNAME");
#else
  QString nome = qEnvironmentVariable("USER");
  if (nome.isEmpty())
    nome = qEnvironmentVariable("LOGNAME");
  if (nome.isEmpty()) {
    // Services and containers often start without a login environment.
    if (const passwd *pw = ::getpwuid(::geteuid()))
      nome = QString::fromLocal8Bit(pw->pw_name);
  }
  return nome;
#endif
}

bool processoExiste(qint64 pid) {
  if (pid <= 0)
    return false;
#ifdef Q_OS_WIN
  HANDLE h = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (!h)
    return ::GetLastError() == ERROR_ACCESS_DENIED;
  DWORD codigo = 0;
  const bool vivo = ::GetExitCodeProcess(h, &codigo) && codigo == STILL_ACTIVE;
  ::CloseHandle(h);
  return vivo;
#else
  // pid_t may be narrower than qint64. A larger id cannot name a process, and without this check
  // the cast would wrap it.
  if (pid > std::numeric_limits<pid_t>::max())
    return false;
  // Signal 0 only checks for the process. Success means it exists; EPERM means it exists but
  // belongs to another user.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

} // namespace tcerj
