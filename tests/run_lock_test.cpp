#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

#include "generation/run_lock.h"
#include "platform/host.h"
#include "support/faulty_folder.h"

using namespace tcerj;
using namespace std::chrono_literals;

namespace {

[[maybe_unused]] const bool g_namespace = test::mountNamespacePrivate();

const char *const kPastaDisputa = "TCERJ_TESTE_TRAVA_PASTA";

QString arquivoTrava(const QString &pasta) { return QDir(pasta).filePath(TravaGeracao::kNomeArquivo); }

QByteArray conteudo(const QString &caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A lock file as another run (or another version) leaves it, last touched `idade` ago.
void escreveTrava(const QString &pasta, const QByteArray &texto, std::chrono::seconds idade) {
  QFile f(arquivoTrava(pasta));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(texto);
  f.flush();
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-idade.count()), QFileDevice::FileModificationTime));
}

QByteArray textoDeTrava(const QString &computador, qint64 processo) {
  return QStringLiteral("COMPUTADOR=%1\r\nUSUARIO=maria\r\nPROCESSO=%2\r\nINICIO=2026-03-05T14:07:09.000Z\r\n")
      .arg(computador)
      .arg(processo)
      .toUtf8();
}

// The id of a process of this computer that has ended.
qint64 processoTerminado() {
  QProcess p;
  p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=-*")});
  if (!p.waitForStarted())
    return 0;
  const qint64 pid = p.processId();
  p.waitForFinished();
  return pid;
}

// What the folder holds besides the lock: a taken-over file moved aside must be gone.
QStringList sobras(const QString &pasta) {
  QStringList nomes = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
  nomes.removeAll(TravaGeracao::kNomeArquivo);
  return nomes;
}

} // namespace

TEST(RunLock, SecondRunIsRefusedNamingWhoHoldsItUntilTheFirstEnds) {
  QTemporaryDir instalacao, saida, livre;
  const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
  QString recusa;
  auto primeira = TravaGeracao::adquire({instalacao.path(), saida.path(), saida.path() + QStringLiteral("/")}, &recusa);
  ASSERT_TRUE(primeira) << qPrintable(recusa);
  const QDateTime depois = QDateTime::currentDateTime().addSecs(1);
  EXPECT_TRUE(QFile::exists(arquivoTrava(instalacao.path())));
  EXPECT_TRUE(QFile::exists(arquivoTrava(saida.path())));

  // Either folder held refuses the run, and a refused run leaves no lock behind.
  for (const QString &ocupada : {instalacao.path(), saida.path()}) {
    SCOPED_TRACE(ocupada.toStdString());
    recusa.clear();
    EXPECT_FALSE(TravaGeracao::adquire({livre.path(), ocupada}, &recusa));
    EXPECT_FALSE(QFile::exists(arquivoTrava(livre.path())));
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("Já Existe uma Geração de Arquivos em Andamento!\n\nIniciada em ")))
        << qPrintable(recusa);
    EXPECT_TRUE(recusa.contains(QStringLiteral(" no computador %1 (pasta %2).").arg(nomeComputador(),
                                                                                     QDir::toNativeSeparators(ocupada))))
        << qPrintable(recusa);
    if (!nomeUsuario().isEmpty())
      EXPECT_TRUE(recusa.contains(QStringLiteral(" por %1 no computador").arg(nomeUsuario()))) << qPrintable(recusa);
    EXPECT_TRUE(recusa.endsWith(QStringLiteral("\n\nAguarde o fim dessa geração e gere os arquivos novamente.")));
    const auto m = QRegularExpression(QStringLiteral("Iniciada em (\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d) por")).match(recusa);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(recusa);
    const QDateTime inicio = QDateTime::fromString(m.captured(1), QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    EXPECT_TRUE(inicio >= antes && inicio <= depois) << qPrintable(m.captured(1));
  }

  primeira.reset();
  EXPECT_FALSE(QFile::exists(arquivoTrava(instalacao.path())));
  EXPECT_FALSE(QFile::exists(arquivoTrava(saida.path())));
  EXPECT_TRUE(TravaGeracao::adquire({saida.path()}, &recusa)) << qPrintable(recusa);
}

TEST(RunLock, StaleLocksAreTakenOverLiveOnesRespected) {
  const qint64 vivo = QCoreApplication::applicationPid();
  const qint64 morto = processoTerminado();
  ASSERT_GT(morto, 0);
  const QString aqui = nomeComputador();
  const struct {
    const char *caso;
    QByteArray texto;
    std::chrono::seconds idade;
    bool tomada;
  } casos[] = {
      {"this computer, process ended", textoDeTrava(aqui, morto), 0s, true},
      {"this computer, process running", textoDeTrava(aqui, vivo), 0s, false},
      {"this computer, id reused, untouched too long", textoDeTrava(aqui, vivo), 31min, true},
      {"another computer, touched lately", textoDeTrava(QStringLiteral("OUTRA-MAQUINA"), morto), 29min, false},
      {"another computer, untouched too long", textoDeTrava(QStringLiteral("OUTRA-MAQUINA"), vivo), 31min, true},
      {"nothing written, just created", QByteArray(), 0s, false},
      {"nothing written, left by a crash", QByteArray(), 2min, true},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.caso);
    QTemporaryDir pasta;
    escreveTrava(pasta.path(), c.texto, c.idade);
    QString recusa;
    auto trava = TravaGeracao::adquire({pasta.path()}, &recusa);
    EXPECT_EQ(bool(trava), c.tomada) << qPrintable(recusa);
    EXPECT_EQ(sobras(pasta.path()), QStringList());
    if (c.tomada) {
      EXPECT_TRUE(conteudo(arquivoTrava(pasta.path())).contains("PROCESSO=" + QByteArray::number(vivo) + "\r\n"));
      continue;
    }
    EXPECT_EQ(conteudo(arquivoTrava(pasta.path())), c.texto);
    if (c.texto.contains("OUTRA-MAQUINA")) {
      // The holder's own clock and zone are UTC in the file, the clerk's local time in the message.
      const QString inicio = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9), Qt::UTC)
                                 .toLocalTime()
                                 .toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
      EXPECT_TRUE(recusa.contains(QStringLiteral("Iniciada em %1 por maria no computador OUTRA-MAQUINA (pasta ").arg(inicio)))
          << qPrintable(recusa);
    }
    if (c.texto.isEmpty())
      EXPECT_TRUE(recusa.contains(QStringLiteral(" por desconhecido no computador desconhecido "))) << qPrintable(recusa);
  }
}

// Computers whose clocks disagree by more than the lock's validity: ages are
// told by the folder's file system, so a live lock stays live and a dead one
// is taken over whatever each computer's clock says.
TEST(RunLock, ClocksThatDisagreeNeitherTakeALiveLockNorKeepADeadOne) {
  const auto relogio = [](std::chrono::minutes desvio) {
    return [desvio] { return QDateTime::currentDateTime().addSecs(std::chrono::seconds(desvio).count()); };
  };
  const struct {
    const char *caso;
    std::chrono::minutes holder, reader; // each computer's clock, off by
    bool vivo;                           // a holder running, or a lock left 40 minutes ago
    bool tomada;
  } casos[] = {
      {"the holder's clock 40 minutes behind", -40min, 0min, true, false},
      {"the reader's clock 40 minutes ahead", 0min, 40min, true, false},
      {"a dead lock, the reader's clock an hour behind", 0min, -60min, false, true},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.caso);
    QTemporaryDir pasta;
    QString recusa;
    std::optional<TravaGeracao> dono;
    if (c.vivo) {
      dono = TravaGeracao::adquire({pasta.path()}, &recusa, {20ms, 30min, relogio(c.holder)});
      ASSERT_TRUE(dono) << qPrintable(recusa);
      QThread::msleep(200); // renewed a few times
    } else {
      escreveTrava(pasta.path(), textoDeTrava(QStringLiteral("OUTRA-MAQUINA"), 1), 40min);
    }
    auto trava = TravaGeracao::adquire({pasta.path()}, &recusa, {2min, 30min, relogio(c.reader)});
    EXPECT_EQ(bool(trava), c.tomada) << qPrintable(recusa);
    EXPECT_EQ(sobras(pasta.path()), QStringList()) << "the probe of the folder's time is removed";
  }
}

// A long run keeps its lock fresh, so another computer never takes it for a crashed one.
TEST(RunLock, HolderTouchesItsLockWhileItRuns) {
  QTemporaryDir pasta;
  const PrazosTrava curtos{50ms, 1s};
  QString recusa;
  auto trava = TravaGeracao::adquire({pasta.path()}, &recusa, curtos);
  ASSERT_TRUE(trava) << qPrintable(recusa);
  QThread::msleep(1500);
  EXPECT_FALSE(TravaGeracao::adquire({pasta.path()}, &recusa, curtos));
  EXPECT_TRUE(recusa.startsWith(QStringLiteral("Já Existe"))) << qPrintable(recusa);
}

// A run whose lock was taken over (it looked dead) must not remove the new holder's lock when it ends.
TEST(RunLock, EndingRunLeavesTheLockOfTheRunThatTookItOver) {
  QTemporaryDir pasta;
  const PrazosTrava semRenovacao{1h, 100ms};
  QString recusa;
  auto antiga = TravaGeracao::adquire({pasta.path()}, &recusa, semRenovacao);
  ASSERT_TRUE(antiga) << qPrintable(recusa);
  const QByteArray daAntiga = conteudo(arquivoTrava(pasta.path()));
  QThread::msleep(250);
  auto nova = TravaGeracao::adquire({pasta.path()}, &recusa, semRenovacao);
  ASSERT_TRUE(nova) << qPrintable(recusa);
  const QByteArray daNova = conteudo(arquivoTrava(pasta.path()));
  EXPECT_NE(daNova, daAntiga);
  antiga.reset();
  EXPECT_EQ(conteudo(arquivoTrava(pasta.path())), daNova);
  nova.reset();
  EXPECT_FALSE(QFile::exists(arquivoTrava(pasta.path())));
}

// One contender of RunLock.OneOfRacingProcessesWins; runs only when started by it.
TEST(RunLockProcesso, Disputa) {
  const QString pasta = qEnvironmentVariable(kPastaDisputa);
  if (pasta.isEmpty())
    GTEST_SKIP() << "started by RunLock.OneOfRacingProcessesWins only";
  auto espera = [&](const char *nome, bool ocupada) {
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(QDir(pasta).filePath(QString::fromLatin1(nome))) && t.elapsed() < 30000)
      if (!ocupada)
        QThread::msleep(5);
  };
  // A busy wait, so that the contenders leave together and overlap inside the
  // take-over; sleeping, they would leave one by one.
  espera("vai", true);
  QString recusa;
  auto trava = TravaGeracao::adquire({pasta}, &recusa);
  std::printf("%s\n", trava ? "GANHOU" : qPrintable(QStringLiteral("PERDEU ") + recusa.section(QLatin1Char('\n'), 0, 0)));
  std::fflush(stdout);
  if (trava)
    espera("fim", false);
}

TEST(RunLock, OneOfRacingProcessesWins) {
  constexpr int kDisputantes = 8;
  for (const bool comTravaMorta : {false, true}) {
    SCOPED_TRACE(comTravaMorta ? "over a crashed run's lock" : "over a free folder");
    QTemporaryDir pasta;
    if (comTravaMorta)
      escreveTrava(pasta.path(), textoDeTrava(nomeComputador(), processoTerminado()), 0s);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(kPastaDisputa), pasta.path());
    std::vector<std::unique_ptr<QProcess>> disputantes;
    for (int i = 0; i < kDisputantes; ++i) {
      auto p = std::make_unique<QProcess>();
      p->setProcessEnvironment(ambiente);
      p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RunLockProcesso.Disputa")});
      ASSERT_TRUE(p->waitForStarted());
      disputantes.push_back(std::move(p));
    }
    QThread::msleep(300); // all of them up and waiting for the start
    QFile(QDir(pasta.path()).filePath(QStringLiteral("vai"))).open(QIODevice::WriteOnly);

    // The winner holds its lock until every loser has answered.
    QElapsedTimer relogio;
    relogio.start();
    auto terminados = [&] {
      // A QProcess learns that its process ended only inside its own wait.
      return std::count_if(disputantes.begin(), disputantes.end(), [](const auto &p) {
        return p->state() == QProcess::NotRunning || p->waitForFinished(5);
      });
    };
    while (terminados() < kDisputantes - 1 && relogio.elapsed() < 20000) {
    }
    QFile(QDir(pasta.path()).filePath(QStringLiteral("fim"))).open(QIODevice::WriteOnly);

    int ganhadores = 0, perdedores = 0;
    for (auto &p : disputantes) {
      ASSERT_TRUE(p->state() == QProcess::NotRunning || p->waitForFinished(60000));
      const QString saida = QString::fromUtf8(p->readAllStandardOutput());
      if (saida.contains(QStringLiteral("GANHOU\n")))
        ++ganhadores;
      else if (saida.contains(QStringLiteral("PERDEU Já Existe uma Geração de Arquivos em Andamento!")))
        ++perdedores;
      else
        ADD_FAILURE() << qPrintable(saida);
    }
    EXPECT_EQ(ganhadores, 1);
    EXPECT_EQ(perdedores, kDisputantes - 1);
    EXPECT_FALSE(QFile::exists(arquivoTrava(pasta.path())));
    EXPECT_EQ(sobras(pasta.path()), QStringList({QStringLiteral("fim"), QStringLiteral("vai")}));
  }
}

// A folder that cannot take the lock file stops the run before it starts: it never goes on unlocked.
TEST(RunLock, FolderThatRefusesTheLockFileRefusesTheRun) {
  for (const auto tipo : {test::PastaComFalha::Tipo::DiscoCheio, test::PastaComFalha::Tipo::SomenteLeitura}) {
    QTemporaryDir boa, ruim;
    test::PastaComFalha falha(ruim.path(), tipo);
    SCOPED_TRACE(falha.motivoEsperado().toStdString() + (falha.real() ? " (real)" : " (simulated)"));
    QString recusa;
    EXPECT_FALSE(TravaGeracao::adquire({boa.path(), ruim.path()}, &recusa));
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("Não foi possível gravar o arquivo TCERJGERACAO.LCK na pasta %1: ")
                                      .arg(QDir::toNativeSeparators(ruim.path()))))
        << qPrintable(recusa);
    EXPECT_TRUE(recusa.contains(falha.motivoEsperado())) << qPrintable(recusa);
    EXPECT_TRUE(recusa.contains(QStringLiteral("A geração de arquivos não foi iniciada"))) << qPrintable(recusa);
    EXPECT_FALSE(QFile::exists(arquivoTrava(boa.path())));
    EXPECT_FALSE(QFile::exists(arquivoTrava(ruim.path())));

    // Asked to go on there, the lock holds the other folder only.
    auto trava = TravaGeracao::adquire({boa.path(), ruim.path()}, &recusa, {}, TravaGeracao::SemArquivo::Segue);
    ASSERT_TRUE(trava) << qPrintable(recusa);
    EXPECT_TRUE(QFile::exists(arquivoTrava(boa.path())));
    EXPECT_FALSE(QFile::exists(arquivoTrava(ruim.path())));
    trava->libera();
    EXPECT_FALSE(QFile::exists(arquivoTrava(boa.path())));
  }
}
