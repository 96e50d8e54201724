/*
 * Drives the database connection end to end. Tdm opens an embedded installation written by
 * test::Instalacao. Each start-up fault is then produced for real and must leave exactly two error
 * messages, kept for the caller, with no change on disk. TransacaoBanco guards are nested on one
 * connection. A server fixture repeats the open and failure paths against a Firebird server given
 * by environment variables. OutroProgramaComOBanco holds the database from a separate isql
 * process, and retrato snapshots a folder. A fault this machine cannot produce is noted and
 * skipped, not failed.
 */
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <functional>
#include <iostream>
#include <memory>
#include <gtest/gtest.h>

#include "platform/host.h"
#include "shell/configuration.h"
#include "shell/connection.h"
#include "shell/data_module.h"
#include "support/faulty_folder.h"
#include "support/installation.h"
#include "support/recording_presenter.h"
#include "support/test_db.h"

using namespace tcerj;

namespace {

// Mounts of this test stay inside its own process.
[[maybe_unused]] const bool g_namespace = test::mountNamespacePrivate();

// ASSERT_TRUE in a helper returns only from the helper, so the calling test keeps running after a
// failed statement.
void executa(Tdm &dm, const QString &sql) {
  QSqlQuery q(dm.conexao());
  ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
}

// Every file under a folder with its size and time, to prove nothing was written.
QStringList retrato(const QString &pasta) {
  QStringList r;
  // Hidden files are included, so any stray file an engine leaves behind also shows up.
  QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    // Path, size and millisecond modification time form one string per file, so a rewrite of equal
    // size still changes the snapshot.
    r << it.filePath() + QString::number(it.fileInfo().size())
             + it.fileInfo().lastModified().toString(Qt::ISODateWithMs);
  }
  // Sorting makes the comparison independent of directory iteration order.
  r.sort();
  return r;
}

} // namespace

TEST(Connection, EmbeddedInstallationOpensAndSharedDataSetsRead) {
  test::Instalacao inst;
  test::RecordingPresenter mensagens;
  // The connection is tested by file name and folder kind before any Tdm exists.
  EXPECT_TRUE(TESTA_CONEXAO(QStringLiteral("KVOR2010.FDB"), QStringLiteral("D")));

  Tdm dm;
  ASSERT_TRUE(dm.conecta());
  executa(dm, QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1) VALUES (2010, 'Município de Três Águas')"));
  executa(dm, QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
  EXPECT_EQ(dm.qrCliente().value(QStringLiteral("CLNT1")).toString(),
            QStringLiteral("Município de Três Águas"));
  EXPECT_EQ(dm.qrCliente().value(QStringLiteral("MEXER")).toInt(), 2010);
  EXPECT_EQ(dm.qrEntidade(1), std::optional<QString>(QStringLiteral("PREFEITURA")));
  // A company code with no row gives nullopt, not an empty name.
  EXPECT_EQ(dm.qrEntidade(2), std::nullopt);
  EXPECT_EQ(dm.cdsEmpresa(1).value(QStringLiteral("NOME")).toString(), QStringLiteral("PREFEITURA"));
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
}

// A second program holding the database: Firebird's isql, connected through
// the embedded engine of its own process, kept waiting on its input.
class OutroProgramaComOBanco {
public:
  explicit OutroProgramaComOBanco(const QString &banco) {
    // TCERJ_ISQL names the isql binary; isql-fb is used when it is unset.
    const QString isql = qEnvironmentVariable("TCERJ_ISQL", QStringLiteral("isql-fb"));
    // Errors and output share one channel, so the error that proves the connection arrives in the
    // stream read below.
    m_isql.setProcessChannelMode(QProcess::MergedChannels);
    m_isql.start(isql, {QStringLiteral("-q")});
    // If isql never starts, m_conectado stays false and the case using it is skipped.
    if (!m_isql.waitForStarted(10000))
      return;
    // isql buffers what it prints to a pipe, but not its errors: a statement
    // that fails on an unknown table tells that the connection is made.
    m_isql.write("CONNECT '" + QFile::encodeName(banco) + "' USER 'FSCKVOR8' PASSWORD 'wumb';\n"
                 "SELECT 1 FROM CONECTADO_SEM_TABELA;\n");
    QByteArray saida;
    // Reading stops once the probe table's name appears, or after ten seconds with no output.
    while (!saida.contains("CONECTADO_SEM_TABELA") && m_isql.waitForReadyRead(10000))
      saida += m_isql.readAll();
    // The unknown-table error shows the SELECT ran on an open connection; the table name alone
    // would not prove that.
    m_conectado = saida.contains("Table unknown") && saida.contains("CONECTADO_SEM_TABELA");
  }
  ~OutroProgramaComOBanco() {
    // QUIT and then closing stdin let isql release the database. Kill is the fallback after ten
    // seconds, and the final wait collects the killed process.
    m_isql.write("QUIT;\n");
    m_isql.closeWriteChannel();
    if (!m_isql.waitForFinished(10000))
      m_isql.kill();
    m_isql.waitForFinished(5000);
  }
  bool conectado() const { return m_conectado; }

private:
  QProcess m_isql;
  bool m_conectado = false;
};

// The faults of a start-up, each made for real: the first line names what
// failed ("não encontrada" only for a file that is not there), the engine's
// reason follows, the program ends, and nothing on disk changes.
TEST(Connection, EachStartUpFaultSaysWhatItIsFirstAndWritesNothing) {
  struct Caso {
    const char *nome;
    // Makes the fault; what it returns keeps it until the case ends (a
    // mount, a second program). nullptr when this machine cannot make it.
    std::function<std::shared_ptr<void>(test::Instalacao &)> faz;
    QString primeiraLinha; // "@" is the installation's folder; "..." ends a prefix
    const char *motivo;    // how the real attempt's message starts
  };
  // Each fault writes KVOR.INI with "@/" replaced by the KVOR root. The returned int exists only
  // to be non-null.
  const auto ini = [](QByteArray conteudo) {
    return [conteudo](test::Instalacao &inst) -> std::shared_ptr<void> {
      inst.escreveKvorIni(QByteArray(conteudo).replace("@/", inst.raizKvor().toUtf8()));
      return std::make_shared<int>(0);
    };
  };
  // Overwrites the database file with the given bytes. It returns nullptr when the write fails, so
  // the case is reported as not made.
  const auto banco = [](QByteArray bytes) {
    return [bytes](test::Instalacao &inst) -> std::shared_ptr<void> {
      QFile f(inst.arquivoBanco());
      if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return nullptr;
      return std::make_shared<int>(0);
    };
  };
  QByteArray lixo;
  // A fixed, repeatable 64 KiB sequence, so the garbage case is the same on every run.
  for (int i = 0; i < 64 * 1024; ++i)
    lixo += char((i * 7919 + 13) % 251);
  // Every fatal first line ends with this suffix.
  const QString fim = QStringLiteral(" !!! O Sistema será finalizado.");
  const Caso casos[] = {
      {"no KVOR.INI",
       [](test::Instalacao &inst) -> std::shared_ptr<void> {
         QFile::remove(inst.kvorIni());
         return std::make_shared<int>(0);
       },
       QStringLiteral("Arquivo de configuração KVOR.INI não encontrado: @KVOR.INI") + fim,
       "O arquivo da base de dados não foi encontrado."},
      {"KVOR.INI that cannot be read",
       [](test::Instalacao &inst) -> std::shared_ptr<void> {
         QFile::remove(inst.kvorIni());
         // A folder in KVOR.INI's place means the name exists but cannot be read as a file.
         QDir().mkpath(inst.kvorIni());
         return std::make_shared<int>(0);
       },
       QStringLiteral("Arquivo de configuração KVOR.INI ilegível: @KVOR.INI (é uma pasta, não um arquivo)") + fim,
       "O arquivo da base de dados não foi encontrado."},
      {"missing keys", ini("[KVOR]\r\n"), kMensagemBancoNaoEncontrado,
       "O arquivo da base de dados não foi encontrado."},
      {"wrong year", ini("[KVOR]\r\nANO=2009\r\nAno=2009\r\nCaminho_Base_Dados=@/\r\n"), kMensagemBancoNaoEncontrado,
       "O arquivo da base de dados não foi encontrado."},
      {"wrong root", ini("[KVOR]\r\nANO=2010\r\nAno=2010\r\nCaminho_Base_Dados=/nao/existe/KVOR_8/\r\n"),
       kMensagemBancoNaoEncontrado, "O arquivo da base de dados não foi encontrado."},
      {"stopped server",
       ini("[KVOR]\r\nANO=2010\r\nAno=2010\r\nServidor=127.0.0.1/30599\r\nSO_Servidor=LINUX\r\n"
           "Caminho_Base_Dados=@/\r\n"),
       QStringLiteral("Servidor da Base de Dados do sistema não respondeu: 127.0.0.1/30599:@KVOR_8/ARQ2010/KVOR2010.FDB")
           + fim,
       "O servidor da base de dados não respondeu."},
      {"empty file", banco(QByteArray()),
       QStringLiteral("Base de Dados do sistema vazia (arquivo de 0 bytes): @KVOR_8/ARQ2010/KVOR2010.FDB") + fim,
       "O arquivo da base de dados está danificado"},
      {"garbage", banco(lixo),
       QStringLiteral("Base de Dados do sistema danificada (incompleta ou não é uma base de dados): "
                      "@KVOR_8/ARQ2010/KVOR2010.FDB")
           + fim,
       "O arquivo da base de dados está danificado"},
      {"held by another program",
       [](test::Instalacao &inst) -> std::shared_ptr<void> {
         // Held only if isql really connected; otherwise nullptr skips the case.
         auto outro = std::make_shared<OutroProgramaComOBanco>(inst.arquivoBanco());
         return outro->conectado() ? outro : nullptr;
       },
       QStringLiteral("Base de Dados do sistema em uso por outro programa: @KVOR_8/ARQ2010/KVOR2010.FDB") + fim,
       "A base de dados está em uso por outro programa"},
      {"read-only disk",
       [](test::Instalacao &inst) -> std::shared_ptr<void> {
         auto ro = std::make_shared<test::PastaComFalha>(inst.raizKvor() + QStringLiteral("ARQ2010"),
                                                         test::PastaComFalha::Tipo::SomenteLeitura);
         // real() tells whether the read-only folder could be made on this machine.
         return ro->real() ? ro : nullptr;
       },
       QStringLiteral("Base de Dados do sistema somente leitura (o arquivo ou o disco não aceita gravação): "
                      "@KVOR_8/ARQ2010/KVOR2010.FDB")
           + fim,
       "Não há permissão para gravar na base de dados"},
  };
  for (const Caso &c : casos) {
    test::Instalacao inst;
    // The returned pointer keeps the fault alive until this iteration ends. For the held-database
    // case, its destruction makes isql quit.
    const std::shared_ptr<void> falha = c.faz(inst);
    if (!falha) {
      // A machine where this process may not mount: the case cannot be made.
      std::cout << "[  NOTE    ] " << c.nome << ": this machine could not make the fault\n";
      continue;
    }
    // The snapshot is taken after the fault is made but before connecting, so it compares only
    // what the connection attempt could write.
    const QStringList antes = retrato(inst.pasta());

    test::RecordingPresenter mensagens;
    Tdm dm;
    EXPECT_FALSE(dm.conecta()) << c.nome;
    EXPECT_TRUE(dm.finalizar()) << c.nome;
    EXPECT_TRUE(dm.qrCliente().isEmpty()) << c.nome;
    // The fatal message, then the real attempt's reason; once, not again on
    // later use; kept for the caller, nothing shown.
    EXPECT_TRUE(mensagens.mensagens.isEmpty()) << c.nome;
    // tomaFalhas hands over the kept messages. The empty falhas() checked after the second conecta
    // shows they are cleared and not added again.
    const QList<Message> falhas = dm.tomaFalhas();
    ASSERT_EQ(falhas.size(), 2) << c.nome;
    // "@" stands for the installation folder, which carries its own trailing separator:
    // "@KVOR.INI" becomes that folder followed by KVOR.INI.
    EXPECT_EQ(falhas[0].text, QString(c.primeiraLinha).replace(QStringLiteral("@"), inst.pasta())) << c.nome;
    for (const Message &m : falhas) {
      EXPECT_EQ(m.caption, QStringLiteral("Erro na Base de Dados"));
      EXPECT_EQ(m.icon, MessageIcon::Error);
    }
    EXPECT_TRUE(falhas[1].text.startsWith(QString::fromUtf8(c.motivo)))
        << c.nome << ": " << falhas[1].text.toStdString();
    EXPECT_TRUE(falhas[1].text.contains(QStringLiteral("Mensagem do banco de dados: ")));
    // A second attempt fails again without producing new messages.
    EXPECT_FALSE(dm.conecta()) << c.nome;
    EXPECT_TRUE(dm.falhas().isEmpty()) << c.nome;
    EXPECT_EQ(retrato(inst.pasta()), antes) << c.nome;
  }
}

TEST(Connection, SaveGuardCommitsOrRollsBackAndNestsInAnOuterSave) {
  test::Instalacao inst;
  Tdm dm;
  ASSERT_TRUE(dm.conecta());
  // Counts rows on the shared connection, outside any guard.
  auto conta = [&] {
    QSqlQuery q(dm.conexao());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA"));
    q.next();
    return q.value(0).toInt();
  };
  {
    // Leaving scope without commit rolls back, so the count below stays zero.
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
      // The inner commit succeeds but does not end the transaction; the check after this block
      // proves it is still open.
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
    // Both variables are needed; without either, the whole fixture is skipped.
    servidor = qEnvironmentVariable("TCERJ_TEST_FB_SERVER");
    pastaServidor = qEnvironmentVariable("TCERJ_TEST_FB_DIR");
    if (servidor.isEmpty() || pastaServidor.isEmpty())
      GTEST_SKIP() << "no private Firebird server (scripts/test.sh starts one)";
    // A folder per process id keeps concurrent runs from sharing a database.
    raiz = pastaServidor + QStringLiteral("/conexao-%1/KVOR_8/").arg(QCoreApplication::applicationPid());
    QDir().mkpath(raiz + QStringLiteral("ARQ2010"));
    // Every folder on the path is opened to all users, so a server process under another account
    // can create and open the files.
    for (const QString &p : {pastaServidor + QStringLiteral("/conexao-%1").arg(QCoreApplication::applicationPid()),
                             raiz, raiz + QStringLiteral("ARQ2010")})
      QFile(p).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                              | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                              | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    // An empty path from bancoNovo means the database could not be created.
    ASSERT_FALSE(test::bancoNovo(raiz + QStringLiteral("ARQ2010")).isEmpty());
  }
  void TearDown() override {
    if (!raiz.isEmpty())
      QDir(QFileInfo(raiz).dir().path()).removeRecursively();
  }
  // The database root and the server folder are both the private root. SENHA_BANCO is written only
  // when a password is given; otherwise the default login applies.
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
  // A server installation's database name starts with the host followed by a colon.
  EXPECT_TRUE(nomeDoBanco(arquivoDoBanco()).startsWith(servidor + QLatin1Char(':')));
  {
    Tdm dm;
    // On failure the last kept message is printed to show the engine's reason.
    ASSERT_TRUE(dm.conecta()) << (dm.falhas().isEmpty() ? std::string() : dm.falhas().last().text.toStdString());
    QSqlQuery q(dm.conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1) VALUES (2010, 'Três Rios')")));
    EXPECT_EQ(dm.qrCliente().value(QStringLiteral("CLNT1")).toString(), QStringLiteral("Três Rios"));
  }
  EXPECT_TRUE(mensagens.mensagens.isEmpty());

  struct Caso {
    const char *nome;
    QByteArray ini;
    const char *primeiraLinha;
    const char *motivo;
  } falhas[] = {
      {"wrong password", kvorIni(servidor, "errada"), "Acesso à Base de Dados do sistema recusado (usuário ou senha): ",
       "O acesso à base de dados foi recusado"},
      {"server down", kvorIni(QStringLiteral("127.0.0.1/30599")),
       "Servidor da Base de Dados do sistema não respondeu: ", "O servidor da base de dados não respondeu."},
  };
  // Each case rewrites KVOR.INI, so every TESTA_CONEXAO and Tdm below reads the failing setup.
  for (const Caso &c : falhas) {
    inst.escreveKvorIni(c.ini);
    // Cleared per case, so the emptiness check covers only this case.
    mensagens.mensagens.clear();
    // The standalone test fails first, before any Tdm is built.
    EXPECT_FALSE(TESTA_CONEXAO(arquivoDoBanco(), QStringLiteral("D"))) << c.nome;
    Tdm dm;
    EXPECT_FALSE(dm.conecta()) << c.nome;
    EXPECT_TRUE(mensagens.mensagens.isEmpty()) << c.nome;
    // Read with falhas(), which leaves the messages in place for the assertions that follow.
    const QList<Message> falhas = dm.falhas();
    ASSERT_EQ(falhas.size(), 2) << c.nome;
    EXPECT_TRUE(falhas[0].text.startsWith(QString::fromUtf8(c.primeiraLinha))) << falhas[0].text.toStdString();
    EXPECT_TRUE(falhas[0].text.endsWith(QStringLiteral(" !!! O Sistema será finalizado.")));
    EXPECT_TRUE(falhas[1].text.startsWith(QString::fromUtf8(c.motivo)))
        << c.nome << ": " << falhas[1].text.toStdString();
    for (const Message &m : falhas) {
      EXPECT_EQ(m.caption, QStringLiteral("Erro na Base de Dados"));
      // The password never reaches a message.
      EXPECT_FALSE(m.text.contains(QStringLiteral("errada")));
    }
  }
}
