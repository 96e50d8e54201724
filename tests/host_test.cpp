#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/host.h"
#include "support/installation.h"

using namespace tcerj;

TEST(Host, ProgramFolderComesFromTcerjHome) {
  QTemporaryDir dir;
  test::EnvVar home("TCERJ_HOME", dir.path());
  EXPECT_EQ(pastaPrograma(), dir.path() + QStringLiteral("/"));
  test::EnvVar semHome("TCERJ_HOME", QString());
  EXPECT_EQ(pastaPrograma(), QCoreApplication::applicationDirPath() + QStringLiteral("/"));
}

TEST(Host, WindowsTextsBecomeHostPaths) {
#ifndef Q_OS_WIN
  EXPECT_EQ(caminhoHost(QStringLiteral("/dados/KVOR_8\\TABDEF\\")), QStringLiteral("/dados/KVOR_8/TABDEF/"));
#endif
}

TEST(Host, UserRegistryValuesRoundTrip) {
  QTemporaryDir dir;
  test::EnvVar registro("TCERJ_REGISTRO", dir.filePath(QStringLiteral("registro.ini")));
  const QString chave = QStringLiteral("Software\\KVOR8");
  EXPECT_EQ(leRegistroUsuario(chave, QStringLiteral("MULT")), QString());
  gravaRegistroUsuario(chave, QStringLiteral("MULT"), QStringLiteral("SIM"));
  gravaRegistroUsuario(chave, QStringLiteral("EMPRESA"), QStringLiteral("1"));
  EXPECT_EQ(leRegistroUsuario(chave, QStringLiteral("MULT")), QStringLiteral("SIM"));
  EXPECT_EQ(leRegistroUsuario(chave, QStringLiteral("EMPRESA")), QStringLiteral("1"));
  EXPECT_EQ(leRegistroUsuario(QStringLiteral("Software\\OUTRO"), QStringLiteral("MULT")), QString());
}

// The build links jemalloc ahead of the C library; a linker that dropped it,
// or put it after, would leave glibc serving the process without a word.
TEST(Host, MemoryIsServedByTheAllocatorTheBuildLinks) {
#ifdef TCERJ_JEMALLOC
  EXPECT_TRUE(alocadorDeMemoria().startsWith(QStringLiteral("libjemalloc"))) << qPrintable(alocadorDeMemoria());
#else
  GTEST_SKIP() << "build without jemalloc";
#endif
}

TEST(Host, StartsAProgramWithoutWaiting) {
#ifndef Q_OS_WIN
  QTemporaryDir dir;
  const QString marca = dir.filePath(QStringLiteral("iniciado com espaço"));
  const QString sinal = dir.filePath(QStringLiteral("pode seguir"));
  // The program waits for a signal that the test gives only after it got
  // control back: had EXECUTA_PROGRAMA waited, it would never return.
  ASSERT_TRUE(EXECUTA_PROGRAMA(
      QStringLiteral("/bin/sh -c \"while [ ! -e '%1' ]; do sleep 0.05; done; touch '%2'\"").arg(sinal, marca)));
  EXPECT_FALSE(QFile::exists(marca));
  QFile s(sinal);
  ASSERT_TRUE(s.open(QIODevice::WriteOnly));
  s.close();
  QElapsedTimer t;
  t.start();
  while (!QFile::exists(marca) && t.elapsed() < 60000)
    QThread::msleep(20);
  EXPECT_TRUE(QFile::exists(marca));
#endif
  EXPECT_FALSE(EXECUTA_PROGRAMA(QStringLiteral("/nao/existe/programa")));
  EXPECT_FALSE(EXECUTA_PROGRAMA(QStringLiteral("   ")));
}
