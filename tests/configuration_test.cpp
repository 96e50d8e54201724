/*
 * Checks how KVOR.INI keys become folders, database names and logins. devolveCaminho and
 * pastaPrivada are exercised as pure functions on given values. The other tests write a real
 * KVOR.INI through test::Instalacao and read it back through the global lookups. TERMINAL_SERVICES
 * decides whether those lookups read a per-user copy under APPDATA, which is made once and not
 * refreshed. The last test counts disk reads to prove that one parse of the file serves every key.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/ini_file.h"
#include "shell/configuration.h"
#include "support/installation.h"

using namespace tcerj;

TEST(Configuration, FolderKindsFromTheKeys) {
  ConfiguracaoKvor local;
  local.ano = QStringLiteral("2010");
  local.caminhoBaseDados = QStringLiteral("C:\\KVOR_8\\");

  ConfiguracaoKvor servidor;
  servidor.ano = QStringLiteral("2010");
  servidor.servidor = QStringLiteral("srv");
  servidor.soServidor = QStringLiteral("LINUX");
  servidor.caminhoBaseDados = QStringLiteral("/dados/KVOR_8/");
  servidor.diretorioServidor = QStringLiteral("\\\\srv\\KVOR_8\\");

  // Each variant copies a base configuration and changes one key, so a failing case points at that
  // key alone.
  ConfiguracaoKvor semBarra = local;
  semBarra.caminhoBaseDados = QStringLiteral("C:\\KVOR_8");
  ConfiguracaoKvor minusculo = local;
  minusculo.caminhoBaseDados = QStringLiteral("D:\\Sistemas\\kvor_8\\dados\\");
  ConfiguracaoKvor linuxMinusculo = servidor;
  linuxMinusculo.soServidor = QStringLiteral("linux");
  ConfiguracaoKvor tabdefBranco = servidor;
  tabdefBranco.diretorioServidorTabdef = QStringLiteral("   ");
  ConfiguracaoKvor tabdefProprio = servidor;
  tabdefProprio.diretorioServidorTabdef = QStringLiteral("\\\\tab\\Kvor_8\\x\\");
  ConfiguracaoKvor semKvor8 = local;
  semKvor8.caminhoBaseDados = QStringLiteral("E:\\CONTAB\\");
  ConfiguracaoKvor vazio;

  struct Caso {
    const char *nome;
    const ConfiguracaoKvor *c;
    const char *tipo, *esperado;
  } casos[] = {
      {"local D", &local, "D", "C:\\KVOR_8\\ARQ2010\\"},
      {"local B", &local, "B", "C:\\KVOR_8\\ARQ2010\\"},
      {"local TD", &local, "TD", "C:\\KVOR_8\\TABDEF\\"},
      {"kind in lower case", &local, "td", "C:\\KVOR_8\\TABDEF\\"},
      {"server D", &servidor, "D", "\\\\srv\\KVOR_8\\ARQ2010\\"},
      {"server B", &servidor, "B", "srv:/dados/KVOR_8/ARQ2010/"},
      {"server TD", &servidor, "TD", "\\\\srv\\KVOR_8\\TABDEF\\"},
      {"no trailing separator", &semBarra, "D", "C:\\KVOR_8ARQ2010\\"},
      {"kvor_8 in lower case", &minusculo, "TD", "D:\\Sistemas\\KVOR_8\\TABDEF\\"},
      {"SO_Servidor linux", &linuxMinusculo, "B", "srv:/dados/KVOR_8/ARQ2010\\"},
      {"blank TABDEF root", &tabdefBranco, "TD", "\\\\srv\\KVOR_8\\TABDEF\\"},
      {"own TABDEF root", &tabdefProprio, "TD", "\\\\tab\\KVOR_8\\TABDEF\\"},
      {"root without KVOR_8", &semKvor8, "TD", "E:\\CONTAB\\TABDEF\\"},
      {"missing keys", &vazio, "D", "ARQ\\"},
      {"unknown kind", &local, "X", ""},
  };
  // Expected paths are plain concatenation. With no trailing separator, "C:\\KVOR_8" + "ARQ2010\\"
  // gives "C:\\KVOR_8ARQ2010\\". With no keys, "ARQ" + empty year + "\\" gives "ARQ\\". A server's
  // B kind is servidor + ":" + caminhoBaseDados + "ARQ2010", ending in "/" only for SO_Servidor
  // exactly "LINUX". An unknown kind gives an empty string.
  for (const Caso &c : casos)
    EXPECT_EQ(devolveCaminho(QString::fromLatin1(c.tipo), *c.c), QString::fromLatin1(c.esperado))
        << c.nome;
}

TEST(Configuration, PrivateFolderText) {
  // Surrounding blanks are trimmed. The separators of the result follow the input: backslashes for
  // the drive path, slashes for the Unix-style one.
  EXPECT_EQ(pastaPrivada(QStringLiteral(" C:\\Users\\ana\\AppData\\Roaming ")),
            QStringLiteral("C:\\Users\\ana\\AppData\\Roaming\\Vantrela\\KVOR_8\\"));
  EXPECT_EQ(pastaPrivada(QStringLiteral("/home/ana/.appdata")),
            QStringLiteral("/home/ana/.appdata/Vantrela/KVOR_8/"));
  // A blank folder gives a null QString, not a bare suffix.
  EXPECT_EQ(pastaPrivada(QStringLiteral("  ")), QString());
}

TEST(Configuration, TerminalServicesSelectsThePrivateCopyOnlyForS) {
  test::Instalacao inst(false);
  QTemporaryDir appdata;
  const QString privada = appdata.path() + QStringLiteral("/Vantrela/KVOR_8/");
  struct Caso {
    const char *valor;
    bool privada;
  } casos[] = {{"s", false}, {"SIM", false}, {"N", false}, {" S ", true}};
  for (const Caso &c : casos) {
    // The private folder is wiped before each case, so the existence check below reflects only
    // this case's lookup.
    QDir(privada).removeRecursively();
    // The extra key sharing the TERMINAL_SERVICES prefix must not change the outcome; only the
    // key's own value decides.
    inst.escreveKvorIni(inst.kvorIniPadrao("TERMINAL_SERVICES_X=1\r\n").replace(
        "TERMINAL_SERVICES=N", QByteArray("TERMINAL_SERVICES=") + c.valor));
    test::EnvVar env("APPDATA", appdata.path());
    // The lookup itself creates the private copy, which is why the existence check comes after it.
    EXPECT_EQ(PASTA_CONFIGURACAO(kArquivoKvorIni), c.privada ? privada : inst.pasta()) << c.valor;
    EXPECT_EQ(QFile::exists(privada + kArquivoKvorIni), c.privada) << c.valor;
  }
  // No APPDATA: the program folder's copy.
  test::EnvVar semAppdata("APPDATA", QString());
  // With APPDATA empty there is nowhere for a private copy, so the program folder is used even
  // though the last case wrote S.
  EXPECT_EQ(PASTA_CONFIGURACAO(kArquivoKvorIni), inst.pasta());
}

TEST(Configuration, PrivateCopyIsNeverRefreshedAndIsWhatFoldersRead) {
  test::Instalacao inst(false);
  QTemporaryDir appdata;
  test::EnvVar env("APPDATA", appdata.path());
  inst.escreveKvorIni(inst.kvorIniPadrao().replace("TERMINAL_SERVICES=N", "TERMINAL_SERVICES=S"));
  // This first lookup creates the private copy while the year is 2010.
  const QString d1 = DEVOLVE_CAMINHO(QStringLiteral("D"));
  EXPECT_EQ(caminhoHost(d1), inst.raizKvor() + QStringLiteral("ARQ2010/"));

  // The program folder's copy changes; the private copy made before does not.
  inst.escreveKvorIni(inst.kvorIniPadrao().replace("TERMINAL_SERVICES=N", "TERMINAL_SERVICES=S")
                          .replace("Ano=2010", "Ano=2011"));
  // The 2011 written afterwards is not seen, because the private copy is never refreshed from the
  // program folder.
  EXPECT_EQ(DEVOLVE_CAMINHO(QStringLiteral("D")), d1);
  // ANO of the database file always comes from the program folder.
  EXPECT_EQ(arquivoDoBanco(), QStringLiteral("KVOR2010.FDB"));
}

TEST(Configuration, DatabaseNameAndLogin) {
  test::Instalacao inst(false);
  // With the default installation the database name is the data file's path, and the login falls
  // back to the built-in user.
  EXPECT_EQ(nomeDoBanco(QStringLiteral("KVOR2010.FDB"), QStringLiteral("D")), inst.arquivoBanco());
  EXPECT_EQ(loginDoBanco().usuario, QStringLiteral("FSCKVOR8"));
  EXPECT_EQ(loginDoBanco().senha, QStringLiteral("wumb"));

  // A server installation: Servidor is host/port, the database root is Unix-style, and the [DUVUD]
  // section overrides the login.
  inst.escreveKvorIni("[KVOR]\r\nANO=2010\r\nAno=2010\r\nServidor=10.0.0.5/3051\r\n"
                      "SO_Servidor=LINUX\r\nCaminho_Base_Dados=/srv/KVOR_8/\r\n"
                      "[DUVUD]\r\nUSUARIO_BANCO=CONTAB\r\nSENHA_BANCO=s3gr3d0\r\n");
  EXPECT_EQ(nomeDoBanco(arquivoDoBanco()), QStringLiteral("10.0.0.5/3051:/srv/KVOR_8/ARQ2010/KVOR2010.FDB"));
  EXPECT_EQ(loginDoBanco().usuario, QStringLiteral("CONTAB"));
  EXPECT_EQ(loginDoBanco().senha, QStringLiteral("s3gr3d0"));
}

// The configuration asks KVOR.INI for a key at a time (the folder kinds, the
// database, the login): all of them cost one reading of the file.
TEST(Configuration, KvorIniIsReadOnceForAllItsKeys) {
  test::Instalacao inst(false);
  {
    QFile f(inst.kvorIni());
    // setFileTime needs an open file, hence ReadWrite. The modification time is moved an hour into
    // the past, away from the current second.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  }
  const qint64 antes = IniFile::readsFromDisk(iniDoPrograma());
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(pastaHost(QStringLiteral("D")), inst.raizKvor() + QStringLiteral("ARQ2010/"));
    EXPECT_EQ(DEVOLVE_CAMINHO(QStringLiteral("TD")), DEVOLVE_CAMINHO(QStringLiteral("TD")));
    EXPECT_EQ(nomeDoBanco(arquivoDoBanco()), inst.arquivoBanco());
    EXPECT_EQ(loginDoBanco().usuario, QStringLiteral("FSCKVOR8"));
  }
  // Twenty rounds of folder, database and login lookups must cost exactly one read from disk.
  EXPECT_EQ(IniFile::readsFromDisk(iniDoPrograma()) - antes, 1);
}
