#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/host.h"
#include "shell/configuration.h"
#include "shell/connection.h"
#include "shell/data_module.h"
#include "support/installation.h"
#include "support/recording_presenter.h"
#include "support/test_db.h"

using namespace tcerj;

namespace {

void executa(Tdm &dm, const QString &sql) {
  QSqlQuery q(dm.conexao());
  ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
}

// Every file under a folder with its size and time, to prove nothing was written.
QStringList retrato(const QString &pasta) {
  QStringList r;
  QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    r << it.filePath() + QString::number(it.fileInfo().size())
             + it.fileInfo().lastModified().toString(Qt::ISODateWithMs);
  }
  r.sort();
  return r;
}

} // namespace

TEST(Connection, EmbeddedInstallationOpensAndSharedDataSetsRead) {
  test::Instalacao inst;
  test::RecordingPresenter mensagens;
  EXPECT_TRUE(TESTA_CONEXAO(QStringLiteral("KVOR2010.FDB"), QStringLiteral("D")));

  Tdm dm;
  ASSERT_TRUE(dm.conecta());
  executa(dm, QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1) VALUES (2010, 'Município de Três Águas')"));
  executa(dm, QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
  EXPECT_EQ(dm.qrCliente().value(QStringLiteral("CLNT1")).toString(),
            QStringLiteral("Município de Três Águas"));
  EXPECT_EQ(dm.qrCliente().value(QStringLiteral("MEXER")).toInt(), 2010);
  EXPECT_EQ(dm.qrEntidade(1), std::optional<QString>(QStringLiteral("PREFEITURA")));
  EXPECT_EQ(dm.qrEntidade(2), std::nullopt);
  EXPECT_EQ(dm.cdsEmpresa(1).value(QStringLiteral("NOME")).toString(), QStringLiteral("PREFEITURA"));
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
}

TEST(Connection, UnreachableDatabaseKeepsTheFatalMessageAndWritesNothing) {
  struct Caso {
    const char *nome;
    QByteArray kvorIni; // "" = no KVOR.INI at all
    const char *motivo; // what the real attempt's message says
  } casos[] = {
      {"no KVOR.INI", QByteArray(), "O arquivo da base de dados não foi encontrado."},
      {"missing keys", "[KVOR]\r\n", "O arquivo da base de dados não foi encontrado."},
      {"wrong year", "[KVOR]\r\nANO=2009\r\nAno=2009\r\nCaminho_Base_Dados=@/\r\n",
       "O arquivo da base de dados não foi encontrado."},
      {"wrong root", "[KVOR]\r\nANO=2010\r\nAno=2010\r\nCaminho_Base_Dados=/nao/existe/KVOR_8/\r\n",
       "O arquivo da base de dados não foi encontrado."},
      {"stopped server", "[KVOR]\r\nANO=2010\r\nAno=2010\r\nServidor=127.0.0.1/30599\r\n"
                         "SO_Servidor=LINUX\r\nCaminho_Base_Dados=@/\r\n",
       "O servidor da base de dados não respondeu."},
  };
  for (const Caso &c : casos) {
    test::Instalacao inst;
    if (c.kvorIni.isNull())
      QFile::remove(inst.kvorIni());
    else
      inst.escreveKvorIni(QByteArray(c.kvorIni).replace("@/", inst.raizKvor().toUtf8()));
    const QStringList antes = retrato(inst.pasta());

    test::RecordingPresenter mensagens;
    Tdm dm;
    EXPECT_FALSE(dm.conecta()) << c.nome;
    EXPECT_TRUE(dm.finalizar()) << c.nome;
    EXPECT_TRUE(dm.qrCliente().isEmpty()) << c.nome;
    // The fatal message, then the real attempt's reason; once, not again on
    // later use; kept for the caller, nothing shown.
    EXPECT_TRUE(mensagens.mensagens.isEmpty()) << c.nome;
    const QList<Message> falhas = dm.tomaFalhas();
    ASSERT_EQ(falhas.size(), 2) << c.nome;
    EXPECT_EQ(falhas[0].text,
              QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    for (const Message &m : falhas) {
      EXPECT_EQ(m.caption, QStringLiteral("Erro na Base de Dados"));
      EXPECT_EQ(m.icon, MessageIcon::Error);
    }
    EXPECT_TRUE(falhas[1].text.startsWith(QString::fromUtf8(c.motivo)))
        << c.nome << ": " << falhas[1].text.toStdString();
    EXPECT_TRUE(falhas[1].text.contains(QStringLiteral("Mensagem do banco de dados: ")));
    EXPECT_FALSE(dm.conecta()) << c.nome;
    EXPECT_TRUE(dm.falhas().isEmpty()) << c.nome;
    EXPECT_EQ(retrato(inst.pasta()), antes) << c.nome;
  }
}

TEST(Connection, SaveGuardCommitsOrRollsBackAndNestsInAnOuterSave) {
  test::Instalacao inst;
  Tdm dm;
  ASSERT_TRUE(dm.conecta());
  auto conta = [&] {
    QSqlQuery q(dm.conexao());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA"));
    q.next();
    return q.value(0).toInt();
  };
  {
    TransacaoBanco t(dm);
    ASSERT_TRUE(t.iniciada());
    executa(dm, QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'A')"));
  } // no commit: rolled back
  EXPECT_EQ(conta(), 0);
  {
    TransacaoBanco externa(dm);
    {
      TransacaoBanco interna(dm);
      executa(dm, QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'B')"));
      EXPECT_TRUE(interna.commit()); // the outer save decides
    }
    EXPECT_TRUE(dm.emTransacao());
    EXPECT_TRUE(externa.commit());
  }
  EXPECT_FALSE(dm.emTransacao());
  EXPECT_EQ(conta(), 1);
}

// A server installation: host:path through a real Firebird server that the
// test command starts on a private port.
class ServerConnection : public ::testing::Test {
protected:
  void SetUp() override {
    servidor = qEnvironmentVariable("TCERJ_TEST_FB_SERVER");
    pastaServidor = qEnvironmentVariable("TCERJ_TEST_FB_DIR");
    if (servidor.isEmpty() || pastaServidor.isEmpty())
      GTEST_SKIP() << "no private Firebird server (scripts/test.sh starts one)";
    raiz = pastaServidor + QStringLiteral("/conexao-%1/KVOR_8/").arg(QCoreApplication::applicationPid());
    QDir().mkpath(raiz + QStringLiteral("ARQ2010"));
    for (const QString &p : {pastaServidor + QStringLiteral("/conexao-%1").arg(QCoreApplication::applicationPid()),
                             raiz, raiz + QStringLiteral("ARQ2010")})
      QFile(p).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                              | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                              | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    ASSERT_FALSE(test::bancoNovo(raiz + QStringLiteral("ARQ2010")).isEmpty());
  }
  void TearDown() override {
    if (!raiz.isEmpty())
      QDir(QFileInfo(raiz).dir().path()).removeRecursively();
  }
  QByteArray kvorIni(const QString &host, const QByteArray &senha = {}) const {
    QByteArray ini = "[KVOR]\r\nANO=2010\r\nAno=2010\r\nServidor=" + host.toUtf8()
                     + "\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=" + raiz.toUtf8()
                     + "\r\nDiretorio_Servidor=" + raiz.toUtf8() + "\r\n";
    if (!senha.isEmpty())
      ini += "[DUVUD]\r\nSENHA_BANCO=" + senha + "\r\n";
    return ini;
  }
  QString servidor, pastaServidor, raiz;
};

TEST_F(ServerConnection, OpensThroughTheServerAndFailsWhenDownOrRefused) {
  test::Instalacao inst(false);
  test::RecordingPresenter mensagens;

  inst.escreveKvorIni(kvorIni(servidor));
  EXPECT_TRUE(nomeDoBanco(arquivoDoBanco()).startsWith(servidor + QLatin1Char(':')));
  {
    Tdm dm;
    ASSERT_TRUE(dm.conecta()) << (dm.falhas().isEmpty() ? std::string() : dm.falhas().last().text.toStdString());
    QSqlQuery q(dm.conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1) VALUES (2010, 'Três Rios')")));
    EXPECT_EQ(dm.qrCliente().value(QStringLiteral("CLNT1")).toString(), QStringLiteral("Três Rios"));
  }
  EXPECT_TRUE(mensagens.mensagens.isEmpty());

  struct Caso {
    const char *nome;
    QByteArray ini;
    const char *motivo;
  } falhas[] = {
      {"wrong password", kvorIni(servidor, "errada"), "O acesso à base de dados foi recusado"},
      {"server down", kvorIni(QStringLiteral("127.0.0.1/30599")), "O servidor da base de dados não respondeu."},
  };
  for (const Caso &c : falhas) {
    inst.escreveKvorIni(c.ini);
    mensagens.mensagens.clear();
    EXPECT_FALSE(TESTA_CONEXAO(arquivoDoBanco(), QStringLiteral("D"))) << c.nome;
    Tdm dm;
    EXPECT_FALSE(dm.conecta()) << c.nome;
    EXPECT_TRUE(mensagens.mensagens.isEmpty()) << c.nome;
    const QList<Message> falhas = dm.falhas();
    ASSERT_EQ(falhas.size(), 2) << c.nome;
    EXPECT_EQ(falhas[0].text, kMensagemBancoNaoEncontrado);
    EXPECT_TRUE(falhas[1].text.startsWith(QString::fromUtf8(c.motivo)))
        << c.nome << ": " << falhas[1].text.toStdString();
    for (const Message &m : falhas) {
      EXPECT_EQ(m.caption, QStringLiteral("Erro na Base de Dados"));
      // The password never reaches a message.
      EXPECT_FALSE(m.text.contains(QStringLiteral("errada")));
    }
  }
}
