/*
 * Turns the keys of KVOR.INI into folder paths, database names and the database login.
 * PASTA_CONFIGURACAO chooses between the program folder and a per-user private copy, and
 * leConfiguracaoKvor reads section KVOR from whichever of the two it picks. devolveCaminho maps a
 * folder kind to a path for a local or a server installation, and nomeDoBanco builds on it.
 * DEVOLVE_CAMINHO and nomeDoBanco reread the file on every call, so none of these functions keeps
 * any state.
 */
#include "shell/configuration.h"

#include <QDir>
#include <QFile>

#include "platform/host.h"
#include "platform/ini_file.h"

namespace tcerj {
namespace {

const QString kSecaoKvor = QStringLiteral("KVOR");
const QString kSecaoDuvud = QStringLiteral("DUVUD");

// R up to the first "KVOR_8" (any case), which is written in upper case.
QString ateKvor8(const QString &raiz) {
  // The search compares case-insensitively at each position, and the match is replaced by the
  // upper-case mark: "c:\sis\kvor_8\dados\" becomes "c:\sis\KVOR_8". Without a match the text is
  // returned unchanged.
  static const QString marca = QStringLiteral("KVOR_8");
  for (qsizetype i = 0; i < raiz.size(); ++i)
    if (raiz.mid(i, marca.size()).toUpper() == marca)
      return raiz.left(i) + marca;
  return raiz;
}

QString comTabdef(const QString &prefixo) {
  // A separator is added only when needed: "c:\sis\KVOR_8" and "c:\sis\KVOR_8\" both give
  // "c:\sis\KVOR_8\TABDEF\".
  return prefixo.endsWith(QLatin1Char('\\')) ? prefixo + QStringLiteral("TABDEF\\")
                                             : prefixo + QStringLiteral("\\TABDEF\\");
}

} // namespace

QString iniDoPrograma() { return pastaPrograma() + kArquivoKvorIni; }

QString pastaPrivada(const QString &appdata) {
  const QString a = appdata.trimmed();
  if (a.isEmpty())
    return {};
  // The separator is chosen to match the text: any '/' in APPDATA means '/', and otherwise '\'.
  const QString s = a.contains(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral("\\");
  return a + s + QStringLiteral("Vantrela") + s + QStringLiteral("KVOR_8") + s;
}

QString PASTA_CONFIGURACAO(const QString &nome) {
  const QString programa = pastaPrograma();
  const QString privada = caminhoHost(pastaPrivada(qEnvironmentVariable("APPDATA")));
  const QString ts = IniFile(programa + kArquivoKvorIni)
                         .readString(kSecaoKvor, QStringLiteral("TERMINAL_SERVICES"),
                                     QStringLiteral("N"));
  // The private copy is used only when APPDATA is set and TERMINAL_SERVICES is exactly "S" after
  // trimming; a missing key counts as "N".
  if (privada.isEmpty() || ts.trimmed() != QLatin1String("S"))
    return programa;
  if (!QFile::exists(privada + nome)) {
    // An existing private copy is never refreshed; a failed copy falls back.
    if (!QDir().mkpath(privada) || !QFile::copy(programa + nome, privada + nome))
      return programa;
  }
  // This check repeats the existence test so that any case where the private file is still absent
  // returns the program folder.
  return QFile::exists(privada + nome) ? privada : programa;
}

ConfiguracaoKvor leConfiguracaoKvor() {
  const IniFile ini(PASTA_CONFIGURACAO(kArquivoKvorIni) + kArquivoKvorIni);
  ConfiguracaoKvor c;
  c.ano = ini.readString(kSecaoKvor, QStringLiteral("Ano"));
  c.servidor = ini.readString(kSecaoKvor, QStringLiteral("Servidor"));
  c.soServidor = ini.readString(kSecaoKvor, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
  c.caminhoBaseDados = ini.readString(kSecaoKvor, QStringLiteral("Caminho_Base_Dados"));
  c.diretorioServidor = ini.readString(kSecaoKvor, QStringLiteral("Diretorio_Servidor"));
  c.diretorioServidorTabdef = ini.readString(kSecaoKvor, QStringLiteral("Diretorio_Servidor_TABDEF"));
  return c;
}

QString devolveCaminho(const QString &tipo, const ConfiguracaoKvor &c) {
  const QString t = tipo.toUpper();
  const QString arq = QStringLiteral("ARQ") + c.ano;
  // A blank TABDEF key means the server directory is used for the shared tables.
  const QString tabdef =
      c.diretorioServidorTabdef.trimmed().isEmpty() ? c.diretorioServidor : c.diretorioServidorTabdef;
  // An empty Servidor means a local installation: "D" and "B" then give the same folder,
  // caminhoBaseDados + "ARQ" + ano + "\" (with ano "1", "…ARQ1\").
  if (c.servidor.isEmpty()) {
    if (t == QLatin1String("D") || t == QLatin1String("B"))
      return c.caminhoBaseDados + arq + QLatin1Char('\\');
    if (t == QLatin1String("TD"))
      return comTabdef(ateKvor8(c.caminhoBaseDados));
    return {};
  }
  // The server's separator ends only the "B" form; "D" always ends with '\'.
  const QString sep = c.soServidor == QLatin1String("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
  if (t == QLatin1String("D"))
    return c.diretorioServidor + arq + QLatin1Char('\\');
  if (t == QLatin1String("B"))
    return c.servidor + QLatin1Char(':') + c.caminhoBaseDados + arq + sep;
  if (t == QLatin1String("TD"))
    return comTabdef(ateKvor8(tabdef));
  return {};
}

QString DEVOLVE_CAMINHO(const QString &tipo) { return devolveCaminho(tipo, leConfiguracaoKvor()); }

QString pastaHost(const QString &tipo) { return caminhoHost(DEVOLVE_CAMINHO(tipo)); }

QString nomeDoBanco(const QString &arquivo, const QString &tipo) {
  const ConfiguracaoKvor c = leConfiguracaoKvor();
  QString t = tipo;
  // Only the first 'D' of any case becomes 'B', so "D" asks for the database folder; in a local
  // installation that is the same path.
  if (const qsizetype d = t.indexOf(QLatin1Char('D'), 0, Qt::CaseInsensitive); d >= 0)
    t[d] = QLatin1Char('B');
  const QString nome = devolveCaminho(t, c) + arquivo;
  // The server reads its own path form; only a local path is this host's.
  return c.servidor.isEmpty() ? caminhoHost(nome) : nome;
}

QString arquivoDoBanco() {
  return QStringLiteral("KVOR")
         + IniFile(iniDoPrograma()).readString(kSecaoKvor, QStringLiteral("ANO"))
         + QStringLiteral(".FDB");
}

DatabaseLogin loginDoBanco() {
  const IniFile ini(iniDoPrograma());
  return {ini.readString(kSecaoDuvud, QStringLiteral("USUARIO_BANCO"), QStringLiteral("FSCKVOR8")),
          ini.readString(kSecaoDuvud, QStringLiteral("SENHA_BANCO"), QStringLiteral("wumb"))};
}

} // namespace tcerj
