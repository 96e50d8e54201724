#include <QDir>
#include <QMap>
#include <QSet>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <signal.h>

#include "generation/layouts/layout_registry.h"
#include "data/data_packet.h"
#include "platform/ini_file.h"
#include "support/faulty_folder.h"
#include "support/demo_cache.h"
#include "support/generation_fixture.h"
#include "support/input_cases.h"

using namespace tcerj;

namespace {

// Mounts of these tests stay inside this process and the program it starts.
[[maybe_unused]] const bool g_namespace = test::mountNamespacePrivate();

struct Resultado {
  int saida;
  QStringList linhas;
  QString erros;
};

// The embedded engine gives the file to one process at a time: the fixture
// lets go of it before the program runs.
Resultado gerar(const QStringList &args, test::InstalacaoGeracao *g = nullptr) {
  if (g)
    g->dm.desconecta();
  QProcess p;
  p.start(QStringLiteral(TCERJ_GERAR), args);
  EXPECT_TRUE(p.waitForFinished(120000));
  const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
  return {p.exitCode(), out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
          QString::fromLocal8Bit(p.readAllStandardError())};
}

QStringList argumentos(const test::InstalacaoGeracao &g) {
  return {QStringLiteral("--mes"), QStringLiteral("3"), QStringLiteral("--entidade"), QStringLiteral("1"),
          QStringLiteral("--saida"), g.saida(), QStringLiteral("--nome"), QStringLiteral("Ana"),
          QStringLiteral("--cpf"), QStringLiteral("111.444.777-35"),
          QStringLiteral("--inicio-mandato"), QStringLiteral("01/01/2009")};
}

} // namespace

TEST(Cli, WritesTheFilesAndReportsOneLinePerLayout) {
  test::InstalacaoGeracao g;
  g.executa(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('1', '02', 'GABINETE')"));
  g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO) VALUES (1, 1, '1', '02')"));
  const Resultado r = gerar(argumentos(g), &g);
  QStringList faltando;
  for (const EntradaRegistro &e : registroDeLayouts())
    if (!e.layout)
      faltando << e.arquivo;
  EXPECT_EQ(r.saida, faltando.isEmpty() ? 0 : 5) << r.erros.toStdString();
  EXPECT_EQ(r.linhas.first(), QStringLiteral("AdCont.txt\tNenhuma Informação Encontrada"));
  EXPECT_TRUE(r.linhas.contains(QStringLiteral("Orgao.txt\tGerado com Sucesso\t1\t0,09 Kb")));
  for (const QString &f : faltando)
    EXPECT_TRUE(r.linhas.contains(f + QStringLiteral("\tNão Gerado"))) << f.toStdString();
  if (faltando.isEmpty()) {
    EXPECT_EQ(r.linhas.value(r.linhas.size() - 2), QStringLiteral("Operação Concluida com Sucesso!"));
    EXPECT_EQ(r.linhas.last(), QStringLiteral("Arquivos Gerados em: ") + g.saida());
  } else {
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Arquivos não gerados nesta versão: ") + faltando.join(QStringLiteral(", "))));
    EXPECT_FALSE(r.linhas.join(QLatin1Char('\n')).contains(QStringLiteral("Sucesso!")));
  }
  // Without --unidade the unit is the entity's own court code.
  EXPECT_TRUE(g.arquivo(QStringLiteral("Orgao.txt")).startsWith("20109123"));
}

// --saida names a folder, with or without a separator at its end: the files
// go inside it (created when its parent exists), never beside it.
TEST(Cli, TheOutputOptionIsAFolderWhetherOrNotItEndsWithASeparator) {
  test::InstalacaoGeracao g;
  g.executa(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('1', '02', 'GABINETE')"));
  g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO) VALUES (1, 1, '1', '02')"));
  QStringList args = argumentos(g);
  const QString pasta = g.saida() + QStringLiteral("marco");
  args[args.indexOf(QStringLiteral("--saida")) + 1] = pasta;
  const Resultado r = gerar(args, &g);
  EXPECT_TRUE(r.saida == 0 || r.saida == 5) << r.erros.toStdString();
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/Orgao.txt")));
  EXPECT_TRUE(QDir(g.saida()).entryList({QStringLiteral("marco*.txt")}, QDir::Files).isEmpty())
      << "no file named after the folder beside it";
}

TEST(Cli, RefusedInputsAndAnUnreachableDatabase) {
  test::InstalacaoGeracao g;
  for (const test::CasoEntrada &c : test::casosDeEntrada()) {
    QStringList args = argumentos(g);
    const int i = args.indexOf(c.opcao);
    if (i >= 0)
      args[i + 1] = c.valor;
    else
      args << c.opcao << c.valor;
    const Resultado r = gerar(args, &g);
    EXPECT_EQ(r.saida, 2) << c.nome;
    EXPECT_TRUE(r.linhas.isEmpty()) << c.nome;
    EXPECT_TRUE(r.erros.startsWith(c.inicioMensagem)) << c.nome << ": " << r.erros.toStdString();
  }
  // Without KVOR.INI the first line names it, by its full path; then why the
  // database was not reached.
  QFile::remove(g.inst.kvorIni());
  const Resultado r = gerar(argumentos(g), &g);
  EXPECT_EQ(r.saida, 3);
  EXPECT_TRUE(r.erros.startsWith(QStringLiteral("Arquivo de configuração KVOR.INI não encontrado: ")
                                 + QDir::toNativeSeparators(g.inst.kvorIni())
                                 + QStringLiteral(" !!! O Sistema será finalizado.\n")))
      << r.erros.toStdString();
  EXPECT_TRUE(r.erros.contains(QStringLiteral("O arquivo da base de dados não foi encontrado.")));
  EXPECT_FALSE(r.erros.contains(QStringLiteral("Base de Dados do sistema não encontrada")));
}

TEST(Cli, HelpIsInPortuguese) {
  const Resultado r = gerar({QStringLiteral("--help")});
  EXPECT_EQ(r.saida, 0);
  EXPECT_TRUE(r.linhas.join(QLatin1Char('\n')).contains(QStringLiteral("Códigos de saída")));
}

// ---------------------------------------------------------------------------
// Faults: a full disk, read-only folders, a damaged or locked database, and
// values that would break the files. Each shows the files as they were, the
// message and the exit code.

namespace {

QByteArray bytes(const QString &arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void escreve(const QString &arquivo, const QByteArray &conteudo) {
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(conteudo);
}

QString pastaDados(const test::InstalacaoGeracao &g) { return g.inst.raizKvor() + QStringLiteral("ARQ2010/"); }

QString nativa(const QString &pasta) { return QDir::toNativeSeparators(QDir(pasta).absolutePath()); }

const QByteArray kParametrosAnteriores = "[PCERJ]\r\nNOME=Secretário Anterior\r\nPERIODO=02 - Fevereiro\r\n"
                                         "[DUVUD]\r\nPNLERRO=50\r\n";
const QByteArray kLogAnterior = "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA>"
                                "<FIELDS><FIELD attrname=\"SEQ\" fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA>"
                                "<ROWDATA><ROW SEQ=\"99\"/></ROWDATA></DATAPACKET>\r\n";

// An organ (layout 42 writes a line) and a title account without a court
// relationship whose code holds a control character (layout 15 logs it).
void dadosComErro(test::InstalacaoGeracao &g) {
  g.executa(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('1', '02', 'GABINETE')"));
  g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO) VALUES (1, 1, '1', '02')"));
  g.executa(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('1' || ASCII_CHAR(7) || '1100', "
                           "'CONTA' || ASCII_CHAR(1) || 'TITULO', 'D')"));
}

} // namespace

TEST(CliFalhas, AFullDataFolderKeepsTheSettingsFileAndTheRunSaysSo) {
  test::InstalacaoGeracao g;
  dadosComErro(g);
  escreve(pastaDados(g) + QStringLiteral("TCERJPARAM.INI"), kParametrosAnteriores);
  g.dm.desconecta();
  test::PastaComFalha cheia(pastaDados(g), test::PastaComFalha::Tipo::DiscoCheio, {QStringLiteral("KVOR2010.FDB")});
  const Resultado r = gerar(argumentos(g));
  EXPECT_EQ(r.saida, 6) << r.erros.toStdString();
  EXPECT_EQ(bytes(pastaDados(g) + QStringLiteral("TCERJPARAM.INI")), kParametrosAnteriores);
  // (Standard output without its blank lines.)
  const QString saida = r.linhas.join(QLatin1Char('\n'));
  EXPECT_TRUE(saida.contains(QStringLiteral("Arquivos Gerados Com Erro, Confira os Erros em: ")
                             + QDir::toNativeSeparators(g.inst.pasta() + QStringLiteral("LOG_ERROS.XML"))
                             + QStringLiteral("\nATENÇÃO, Não Foi Possível Gravar:\n"
                                              "- Não foi possível gravar o arquivo TCERJPARAM.INI na pasta ")
                             + nativa(pastaDados(g)) + QStringLiteral(": não há espaço livre no disco")))
      << saida.toStdString();
  // The court files, in another folder, were written.
  EXPECT_TRUE(r.linhas.contains(QStringLiteral("Orgao.txt\tGerado com Sucesso\t1\t0,09 Kb")));
}

TEST(CliFalhas, ReadOnlyProgramAndDataFoldersKeepTheOldLogAndSettingsAndTheRunSaysSo) {
  test::InstalacaoGeracao g;
  dadosComErro(g);
  escreve(g.inst.pasta() + QStringLiteral("LOG_ERROS.XML"), kLogAnterior);
  escreve(pastaDados(g) + QStringLiteral("TCERJPARAM.INI"), kParametrosAnteriores);
  g.dm.desconecta();
  test::PastaComFalha programa(g.inst.pasta(), test::PastaComFalha::Tipo::SomenteLeitura,
                               {QStringLiteral("KVOR_8"), QStringLiteral("saida")});
  test::PastaComFalha dados(pastaDados(g), test::PastaComFalha::Tipo::SomenteLeitura,
                            {QStringLiteral("KVOR2010.FDB")});
  const Resultado r = gerar(argumentos(g));
  EXPECT_EQ(r.saida, 6) << r.erros.toStdString();
  EXPECT_EQ(bytes(g.inst.pasta() + QStringLiteral("LOG_ERROS.XML")), kLogAnterior);
  EXPECT_EQ(bytes(pastaDados(g) + QStringLiteral("TCERJPARAM.INI")), kParametrosAnteriores);
  const QString saida = r.linhas.join(QLatin1Char('\n'));
  EXPECT_TRUE(saida.contains(QStringLiteral("Arquivos Gerados Com Erro, Confira os Erros em: ")
                             + QDir::toNativeSeparators(g.inst.pasta() + QStringLiteral("LOG_ERROS.XML"))
                             + QStringLiteral("\nATENÇÃO, Não Foi Possível Gravar:\n")))
      << saida.toStdString();
  for (const QString &arquivo : {g.inst.pasta() + QStringLiteral("LOG_ERROS.XML"),
                                 pastaDados(g) + QStringLiteral("TCERJPARAM.INI")}) {
    const QFileInfo f(arquivo);
    EXPECT_TRUE(saida.contains(QStringLiteral("- Não foi possível gravar o arquivo %1 na pasta %2: ")
                                   .arg(f.fileName(), nativa(f.path()))))
        << f.fileName().toStdString() << "\n" << saida.toStdString();
  }
  EXPECT_TRUE(saida.contains(QStringLiteral("somente leitura"))) << saida.toStdString();
}

TEST(CliFalhas, ACourtFileCutShortByAFullDiskIsDeletedAndMarkedNotWritten) {
  test::InstalacaoGeracao g;
  dadosComErro(g);
  g.dm.desconecta();
  test::PastaComFalha cheia(g.saida(), test::PastaComFalha::Tipo::DiscoCheio);
  const Resultado r = gerar(argumentos(g));
  EXPECT_EQ(r.saida, 6) << r.erros.toStdString();
  // ContaCont.txt is the first file with lines: not written, deleted, and the run stopped there.
  EXPECT_TRUE(r.linhas.contains(QStringLiteral("ContaCont.txt\tNão Gerado"))) << r.linhas.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(r.linhas.contains(QStringLiteral("Contrato.txt\tNenhuma Informação Encontrada")));
  EXPECT_FALSE(QFile::exists(g.saida() + QStringLiteral("ContaCont.txt")));
  EXPECT_TRUE(r.erros.contains(QStringLiteral("Não foi possível gravar o arquivo ContaCont.txt na pasta ")
                               + nativa(g.saida()) + QStringLiteral(": ") + cheia.motivoEsperado()))
      << r.erros.toStdString();
  EXPECT_TRUE(r.erros.contains(QStringLiteral("O arquivo incompleto foi apagado e a geração foi interrompida.")));
  // The log of what was found so far is kept.
  ErrorLog log;
  EXPECT_TRUE(log.carrega(g.inst.pasta() + QStringLiteral("LOG_ERROS.XML")));
  EXPECT_EQ(log.entradas().size(), 1);
}

TEST(CliFalhas, ADamagedOrLockedDatabaseGivesTheEnginesReasonAndExitCodeThree) {
  {
    // A truncated file opens, but nothing can be read from it.
    test::InstalacaoGeracao g;
    g.dm.desconecta();
    QFile banco(g.inst.arquivoBanco());
    ASSERT_TRUE(banco.resize(banco.size() / 3));
    const Resultado r = gerar(argumentos(g));
    EXPECT_EQ(r.saida, 3);
    EXPECT_TRUE(r.erros.startsWith(QStringLiteral("O arquivo da base de dados está danificado")))
        << r.erros.toStdString();
    EXPECT_TRUE(r.erros.contains(QStringLiteral("File size is less than expected"))) << r.erros.toStdString();
    EXPECT_FALSE(r.erros.contains(QStringLiteral("unprepared")));
    EXPECT_FALSE(r.erros.contains(QStringLiteral("Unidade Gestora")));
    EXPECT_TRUE(r.linhas.isEmpty());
    EXPECT_FALSE(QFile::exists(g.inst.pasta() + QStringLiteral("LOG_ERROS.XML")));
  }
  {
    // Held by another program: this test process keeps it open.
    test::InstalacaoGeracao g;
    escreve(pastaDados(g) + QStringLiteral("TCERJPARAM.INI"), kParametrosAnteriores);
    const Resultado r = gerar(argumentos(g));
    EXPECT_EQ(r.saida, 3);
    EXPECT_TRUE(r.erros.startsWith(QStringLiteral("Base de Dados do sistema em uso por outro programa: ")
                                   + QDir::toNativeSeparators(g.inst.arquivoBanco())
                                   + QStringLiteral(" !!! O Sistema será finalizado.\n")))
        << r.erros.toStdString();
    EXPECT_TRUE(r.erros.contains(QStringLiteral("A base de dados está em uso por outro programa"))) << r.erros.toStdString();
    EXPECT_TRUE(r.erros.contains(QStringLiteral("already opened"))) << r.erros.toStdString();
    EXPECT_EQ(bytes(pastaDados(g) + QStringLiteral("TCERJPARAM.INI")), kParametrosAnteriores);
    EXPECT_TRUE(r.linhas.isEmpty());
  }
}

// A court table that cannot serve stops the run before any file, saying which
// and why: exit code 2, the earlier run's files as they were.
TEST(CliFalhas, AnEmptyOrGarbageCourtTableStopsTheRunBeforeAnyFile) {
  test::InstalacaoGeracao g;
  dadosComErro(g);
  ASSERT_EQ(gerar(argumentos(g), &g).saida, 1);
  const QByteArray orgao = bytes(g.saida() + QStringLiteral("Orgao.txt"));
  const QByteArray log = bytes(g.inst.pasta() + QStringLiteral("LOG_ERROS.XML"));
  const QByteArray parametros = bytes(pastaDados(g) + QStringLiteral("TCERJPARAM.INI"));
  const QString td = g.inst.raizKvor() + QStringLiteral("TABDEF/");
  const struct {
    const char *arquivo;
    QByteArray bytes;
    const char *inicio;
  } casos[] = {
      {"FONTE_RECURSO_RJ.XML", QByteArray(), "Não foi possível ler a tabela \"FONTE DE RECURSO\""},
      {"PLANO_CONTAS_RJ.XML", QByteArray("\x00\x01garbage\xff", 11),
       "Não foi possível ler a tabela \"ELENCO DE CONTA CONTÁBIL\""},
  };
  for (const auto &c : casos) {
    g.escreveTabelasCorte();
    escreve(td + QString::fromLatin1(c.arquivo), c.bytes);
    const Resultado r = gerar(argumentos(g), &g);
    EXPECT_EQ(r.saida, 2) << c.arquivo;
    EXPECT_TRUE(r.erros.startsWith(QString::fromUtf8(c.inicio))) << r.erros.toStdString();
    EXPECT_TRUE(r.erros.contains(QString::fromLatin1(c.arquivo))) << r.erros.toStdString();
    EXPECT_TRUE(r.linhas.isEmpty()) << c.arquivo;
    EXPECT_EQ(bytes(g.saida() + QStringLiteral("Orgao.txt")), orgao) << c.arquivo;
    EXPECT_EQ(bytes(g.inst.pasta() + QStringLiteral("LOG_ERROS.XML")), log) << c.arquivo;
    EXPECT_EQ(bytes(pastaDados(g) + QStringLiteral("TCERJPARAM.INI")), parametros) << c.arquivo;
  }
}

TEST(CliFalhas, ControlCharactersAndLineBreaksInValuesLeaveFilesTheirReadersTake) {
  test::InstalacaoGeracao g;
  dadosComErro(g);
  QStringList args = argumentos(g);
  args[args.indexOf(QStringLiteral("--nome")) + 1] = QStringLiteral("FULANO\n[DUVUD]\nPNLERRO=abc");
  const Resultado r = gerar(args, &g);
  // Data errors (1), or data errors and files this version lacks (5).
  EXPECT_TRUE(r.saida == 1 || r.saida == 5) << r.saida << r.erros.toStdString();
  // TCERJPARAM.INI: the name on one line, no section added.
  const IniFile parametros(pastaDados(g) + QStringLiteral("TCERJPARAM.INI"));
  EXPECT_EQ(parametros.readString(QStringLiteral("PCERJ"), QStringLiteral("NOME")),
            QStringLiteral("FULANO [DUVUD] PNLERRO=abc"));
  EXPECT_EQ(parametros.readString(QStringLiteral("DUVUD"), QStringLiteral("PNLERRO"), QStringLiteral("-")),
            QStringLiteral("-"));
  EXPECT_EQ(GenerationRun::leParametros().nome, QStringLiteral("FULANO [DUVUD] PNLERRO=abc"));
  // LOG_ERROS.XML: the account code's BEL written as "?", and the file reads back.
  DataPacket log;
  QString erro;
  ASSERT_TRUE(readDataPacket(g.inst.pasta() + QStringLiteral("LOG_ERROS.XML"), &log, &erro)) << erro.toStdString();
  ASSERT_EQ(log.linhas.size(), 1);
  EXPECT_EQ(log.linhas[0].value(QStringLiteral("ID")).trimmed(), QStringLiteral("1?1100"));
}

TEST(Cli, AnInterruptedRunSaysWhyOnStandardErrorAndListsTheFileAsNotGenerated) {
  test::InstalacaoGeracao g;
  // A folder where the first file should go: it cannot be created.
  ASSERT_TRUE(QDir().mkpath(g.saida() + QStringLiteral("AdCont.txt")));
  const Resultado r = gerar(argumentos(g), &g);
  EXPECT_EQ(r.saida, 6);
  EXPECT_EQ(r.linhas, QStringList{QStringLiteral("AdCont.txt\tNão Gerado")});
  EXPECT_TRUE(r.erros.startsWith(QStringLiteral("Não foi possível gravar o arquivo AdCont.txt na pasta ")))
      << r.erros.toStdString();
  EXPECT_TRUE(r.erros.contains(QStringLiteral("já existe uma pasta com esse nome"))) << r.erros.toStdString();
  EXPECT_TRUE(r.erros.contains(QStringLiteral("e gere os arquivos novamente."))) << r.erros.toStdString();
}

// ---------------------------------------------------------------------------
// The whole run on the demo installation: the 44 files of March 2010 as the
// court takes them, the log of the demo's deliberate faults, a month without
// some movements, and the exercises before and after the carried-over file.

namespace {

class DemoCompleta : public ::testing::Test {
protected:
  void SetUp() override {
    QString motivo;
    ASSERT_TRUE(test::copiaDemo(pasta.filePath(QStringLiteral("demo")), &resumo, &motivo)) << motivo.toStdString();
    home = std::make_unique<test::EnvVar>("TCERJ_HOME", resumo.destino);
  }

  QString saida() const { return pasta.filePath(QStringLiteral("saida")) + QLatin1Char('/'); }
  QString log() const {
    return QDir::toNativeSeparators(QDir(resumo.destino).absoluteFilePath(QStringLiteral("LOG_ERROS.XML")));
  }
  Resultado gera(const char *mes) {
    return gerar({QStringLiteral("--mes"), QString::fromLatin1(mes), QStringLiteral("--entidade"), QStringLiteral("1"),
                  QStringLiteral("--saida"), saida(), QStringLiteral("--nome"), QStringLiteral("DEMONSTRACAO"),
                  QStringLiteral("--cpf"), QStringLiteral("11144477735"), QStringLiteral("--inicio-mandato"),
                  QStringLiteral("01/01/2009")});
  }

  // The demo's database, opened for one statement and let go at once: the
  // program needs it to itself.
  QStringList valores(const QString &sql) {
    QStringList r;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("demo-cli"));
      db.setDatabaseName(resumo.banco);
      db.setUserName(QStringLiteral("FSCKVOR8"));
      db.setPassword(QStringLiteral("wumb"));
      db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
      if (!db.open()) {
        ADD_FAILURE() << db.lastError().text().toStdString();
      } else {
        QSqlQuery q(db);
        if (!q.exec(sql))
          ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        while (q.isSelect() && q.next())
          r << q.value(0).toString();
        q.finish();
        db.commit();
        db.close();
      }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("demo-cli"));
    return r;
  }

  // The file name of each status line, and its situation.
  static QStringList arquivos(const Resultado &r) {
    QStringList a;
    for (const QString &l : r.linhas)
      if (l.contains(QLatin1Char('\t')))
        a << l.section(QLatin1Char('\t'), 0, 0);
    return a;
  }
  static QString situacao(const Resultado &r, const QString &arquivo) {
    for (const QString &l : r.linhas)
      if (l.section(QLatin1Char('\t'), 0, 0) == arquivo)
        return l.section(QLatin1Char('\t'), 1);
    return QStringLiteral("<sem linha>");
  }

  // What a reader of the court's files finds: lines split at every line
  // feed, each ending CR LF, of the layout's width, in code page 1252 with
  // no control character and no byte that the code page leaves undefined.
  void confereArquivo(const QString &arquivo, int largura, qint64 linhasInformadas) {
    SCOPED_TRACE(arquivo.toStdString());
    QFile f(saida() + arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> linhas = bytes.split('\n');
    linhas.removeLast();
    EXPECT_EQ(linhas.size(), linhasInformadas);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
      const QByteArray &l = linhas[i];
      ASSERT_EQ(l.size(), largura + 1) << "line " << i + 1;
      ASSERT_TRUE(l.endsWith('\r')) << "line " << i + 1;
      for (qsizetype k = 0; k + 1 < l.size(); ++k) {
        const auto b = static_cast<unsigned char>(l[k]);
        ASSERT_FALSE(b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            << "line " << i + 1 << ", column " << k + 1 << ": byte " << int(b);
      }
    }
  }

  QTemporaryDir pasta;
  demo::ResumoDemo resumo;
  std::unique_ptr<test::EnvVar> home;
};

ContextoGeracao exercicio(int ano) {
  EntradasGeracao e;
  e.mes = 3;
  e.empresa = 1;
  return contextoDe(QSqlDatabase(), e, ano);
}

} // namespace

TEST_F(DemoCompleta, March2010WritesThe44FilesInTheCourtsOrderAtTheirWidthsAndLogsEachDemoFaultOnce) {
  const Resultado r = gera("03");
  EXPECT_EQ(r.saida, 1) << r.erros.toStdString();

  // Every file of the court's table, in its order, with lines.
  QStringList ordem;
  for (const EntradaRegistro &e : registroDeLayouts())
    ordem << e.arquivo;
  ASSERT_EQ(ordem.size(), 44);
  EXPECT_EQ(arquivos(r), ordem);
  // The files whose data the demo spoils on purpose (layout 45 logs and keeps
  // its status, so PartLic.txt is not among them).
  const QStringList comErro = {"AdConv.txt", "ContaCont.txt", "ConvLict.txt", "Empenho.txt", "EspDesp.txt",
                               "EspRec.txt",  "Fonte.txt",     "NotaFiscal.txt", "PrevRec.txt", "RecLanc.txt"};
  const ContextoGeracao c = exercicio(2010);
  for (const EntradaRegistro &e : registroDeLayouts()) {
    const QStringList partes = situacao(r, e.arquivo).split(QLatin1Char('\t'));
    ASSERT_EQ(partes.size(), 3) << e.arquivo.toStdString() << ": " << partes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(partes[0], comErro.contains(e.arquivo) ? QStringLiteral("Dados incorretos no arquivo")
                                                     : QStringLiteral("Gerado com Sucesso"))
        << e.arquivo.toStdString();
    ASSERT_NE(e.layout, nullptr) << e.arquivo.toStdString();
    confereArquivo(e.arquivo, e.layout->largura(c), partes[1].toLongLong());
  }
  // The end message: the normal one of a run with data errors, nothing more.
  EXPECT_EQ(r.linhas.mid(44), QStringList{QStringLiteral("Arquivos Gerados Com Erro, Confira os Erros em: ") + log()});
  EXPECT_FALSE(r.linhas.join(QLatin1Char('\n')).contains(QStringLiteral("Clique em Visualizar Erros")));
  EXPECT_TRUE(r.erros.isEmpty()) << r.erros.toStdString();

  // The log: one entry per fault the demo plants for the municipality in
  // March, and no (TIPO, ID) twice.
  ErrorLog gravado;
  QString motivo;
  ASSERT_TRUE(gravado.carrega(log(), &motivo)) << motivo.toStdString();
  QStringList entradas;
  QSet<QString> chaves;
  for (const EntradaErro &x : gravado.entradas()) {
    entradas << QStringLiteral("%1|%2|%3").arg(x.seq).arg(x.tipo.trimmed(), x.id.trimmed());
    EXPECT_FALSE(chaves.contains((x.tipo + QLatin1Char('|') + x.id).toCaseFolded())) << entradas.last().toStdString();
    chaves << (x.tipo + QLatin1Char('|') + x.id).toCaseFolded();
  }
  const auto empenho = [&](const QString &onde) {
    const QStringList n = valores(QStringLiteral("SELECT D.NEMPG FROM DESPES D WHERE ") + onde);
    EXPECT_EQ(n.size(), 1) << onde.toStdString();
    return n.value(0);
  };
  const QStringList esperadas = {
      // The agreement amendment whose value was never typed.
      QStringLiteral("2|ADITIVO DE CONVENIO|CV-011/2009/3º TERMO - VALOR"),
      // The bank account nobody related to the court's chart, moved in March
      // (111901 keeps a stale sequence and is written without entry).
      QStringLiteral("15|CONTA CONTABIL|311207"),
      // The mistyped CPF (7) and the 13-digit CNPJ (8) quoting in the
      // tenders homologated in March, and taking part in them.
      QStringLiteral("19|LICITACOES CONVIDADOS|7"),
      QStringLiteral("19|LICITACOES CONVIDADOS|8"),
      QStringLiteral("45|MODULO|7"),
      QStringLiteral("45|MODULO|8"),
      // Commitments: the mistyped CPF, the payroll without document, a
      // contract and a tender that their registers lack.
      QStringLiteral("26|EMPENHOS|7"),
      QStringLiteral("26|EMPENHOS|10"),
      QStringLiteral("26|EMPENHOS|COD. CT-999/2009 - EMP. ") + empenho(QStringLiteral("D.CONTRATO = 'CT-999/2009'")),
      QStringLiteral("26|EMPENHOS|COD. CC-077/2009 - EMP. ") + empenho(QStringLiteral("D.NUMLIC = 'CC-077/2009'")),
      // The expense item the court's table lacks; the revenue lines related
      // to a code the table lacks and to none.
      QStringLiteral("27|ESPECIFICACAO DA RECEITA|3.3.90.93.00"),
      QStringLiteral("28|ESPECIFICACAO DA RECEITA|11212599"),
      QStringLiteral("28|ESPECIFICACAO DA RECEITA|"),
      // The funding source without court code.
      QStringLiteral("32|FONTE DE RECURSO|099"),
      // The invoice without amount of the mistyped CPF's commitment.
      QStringLiteral("37|NOTA FISCAL|")
          + empenho(QStringLiteral("EXISTS (SELECT 1 FROM NOTA N WHERE N.PKEMP = D.PKEMP AND N.VALOR IS NULL)")),
      // Forecasts on items that are no posting items of the court: the
      // grouping code, the code typed without points (also collected in
      // March, logged once) and the intra-budget item.
      QStringLiteral("47|PREVEISAO DA RECEITA|1.1.1.2.00.00"),
      QStringLiteral("47|PREVEISAO DA RECEITA|1900000000"),
      QStringLiteral("47|PREVEISAO DA RECEITA|7.7.2.1.00.00"),
  };
  for (const QString &e : esperadas)
    EXPECT_TRUE(entradas.contains(e)) << e.toStdString() << "\n" << entradas.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(entradas.size(), esperadas.size()) << entradas.join(QLatin1Char('\n')).toStdString();
}

// February: the files without rows show "3" with no count, date or size, and
// the file March left in the folder is gone; the others are written.
TEST_F(DemoCompleta, FebruaryShowsTheFilesWithoutRowsAndRemovesWhatMarchLeft) {
  ASSERT_EQ(gera("03").saida, 1);
  const Resultado r = gera("02");
  EXPECT_TRUE(r.saida == 0 || r.saida == 1) << r.saida << r.erros.toStdString();
  QStringList ordem;
  for (const EntradaRegistro &e : registroDeLayouts())
    ordem << e.arquivo;
  EXPECT_EQ(arquivos(r), ordem);
  QStringList semLinhas;
  const ContextoGeracao c = exercicio(2010);
  for (const EntradaRegistro &e : registroDeLayouts()) {
    const QString s = situacao(r, e.arquivo);
    if (s == QStringLiteral("Nenhuma Informação Encontrada")) {
      semLinhas << e.arquivo;
      EXPECT_FALSE(QFile::exists(saida() + e.arquivo)) << e.arquivo.toStdString();
    } else {
      const QStringList partes = s.split(QLatin1Char('\t'));
      ASSERT_EQ(partes.size(), 3) << e.arquivo.toStdString() << ": " << s.toStdString();
      EXPECT_TRUE(partes[0] == QLatin1String("Gerado com Sucesso") || partes[0] == QLatin1String("Dados incorretos no arquivo"))
          << e.arquivo.toStdString() << ": " << s.toStdString();
      confereArquivo(e.arquivo, e.layout->largura(c), partes[1].toLongLong());
    }
  }
  // The demo's amendments, tickets, tenders, works and allowances are all of
  // March (or later); its chart, sources and organs have no month.
  for (const char *arquivo : {"AdCont.txt", "AdConv.txt", "Bilhete.txt", "Diaria.txt", "Licitaca.txt", "Obra.txt",
                              "PubLic.txt", "Contrato.txt", "Convenio.txt"})
    EXPECT_TRUE(semLinhas.contains(QString::fromLatin1(arquivo))) << arquivo;
  for (const char *arquivo : {"ContaCont.txt", "Fonte.txt", "Orgao.txt", "UnidOrca.txt", "Empenho.txt"})
    EXPECT_FALSE(semLinhas.contains(QString::fromLatin1(arquivo))) << arquivo;
}

// The carried-over payments file exists from the exercise 2009: in 2008 the
// run has no line for it and leaves the file of an earlier run alone, and the
// accounts file has no funding-source field.
TEST_F(DemoCompleta, Exercise2008HasNoCarriedOverFileAnd2009Has) {
  ASSERT_EQ(gera("03").saida, 1);
  const QByteArray restosDe2010 = bytes(saida() + QStringLiteral("Restosap.txt"));
  ASSERT_FALSE(restosDe2010.isEmpty());
  for (const int ano : {2008, 2009}) {
    SCOPED_TRACE(ano);
    valores(QStringLiteral("UPDATE CADCLI SET MEXER = %1").arg(ano));
    const Resultado r = gera("03");
    EXPECT_TRUE(r.saida == 0 || r.saida == 1) << r.saida << r.erros.toStdString();
    QStringList ordem;
    for (const EntradaRegistro &e : registroDeLayouts())
      if (ano > 2008 || e.arquivo != QLatin1String("Restosap.txt"))
        ordem << e.arquivo;
    EXPECT_EQ(arquivos(r), ordem);
    if (ano == 2008) {
      EXPECT_EQ(bytes(saida() + QStringLiteral("Restosap.txt")), restosDe2010);
    } else {
      EXPECT_EQ(situacao(r, QStringLiteral("Restosap.txt")), QStringLiteral("Nenhuma Informação Encontrada"));
      EXPECT_FALSE(QFile::exists(saida() + QStringLiteral("Restosap.txt")));
    }
    const QStringList conta = situacao(r, QStringLiteral("ContaCont.txt")).split(QLatin1Char('\t'));
    ASSERT_EQ(conta.size(), 3);
    confereArquivo(QStringLiteral("ContaCont.txt"), ano == 2008 ? 173 : 177, conta[1].toLongLong());
  }
}

namespace {

// The court files of a folder, by name (the partial files of a writer apart).
QMap<QString, QByteArray> arquivosDaPasta(const QString &pasta) {
  QMap<QString, QByteArray> r;
  for (const QFileInfo &i : QDir(pasta).entryInfoList({QStringLiteral("*.txt"), QStringLiteral("*.TXT")}, QDir::Files)) {
    QFile f(i.absoluteFilePath());
    if (f.open(QIODevice::ReadOnly))
      r.insert(i.fileName(), f.readAll());
  }
  return r;
}

void poeArquivos(const QString &pasta, const QMap<QString, QByteArray> &arquivos) {
  QDir(pasta).removeRecursively();
  QDir().mkpath(pasta);
  for (auto it = arquivos.begin(); it != arquivos.end(); ++it) {
    QFile f(pasta + it.key());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(it.value());
  }
}

} // namespace

// A run stopped at any moment (killed, its terminal closed, asked to stop)
// leaves every court file of the folder as the earlier run left it, or whole
// from this run; a stop it is told of is a cancel. The folder holds March;
// the run writes February, whose whole set is known from a run of its own.
TEST_F(DemoCompleta, AnInterruptionAtAnyMomentLeavesEachFileAsItWasOrWhole) {
  ASSERT_EQ(gera("02").saida, 1);
  const QMap<QString, QByteArray> fevereiro = arquivosDaPasta(saida());
  ASSERT_EQ(gera("03").saida, 1);
  const QMap<QString, QByteArray> marco = arquivosDaPasta(saida());
  ASSERT_NE(fevereiro, marco);

  struct Caso {
    const char *nome;
    int sinal;
    int aposLinhas; // status lines read before the signal; 0: once the program is up, before its first file
  } casos[] = {
      {"killed at the start", SIGKILL, 0},   {"killed half-way", SIGKILL, 20},
      {"stopped at the start", SIGTERM, 0},  {"stopped half-way", SIGTERM, 20},
      {"terminal closed", SIGHUP, 10},       {"Ctrl-C", SIGINT, 30},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    poeArquivos(saida(), marco);
    QProcess p;
    p.start(QStringLiteral(TCERJ_GERAR),
            {QStringLiteral("--mes"), QStringLiteral("02"), QStringLiteral("--entidade"), QStringLiteral("1"),
             QStringLiteral("--saida"), saida(), QStringLiteral("--nome"), QStringLiteral("DEMONSTRACAO"),
             QStringLiteral("--cpf"), QStringLiteral("11144477735"), QStringLiteral("--inicio-mandato"),
             QStringLiteral("01/01/2009")});
    ASSERT_TRUE(p.waitForStarted());
    // A signal before main() is the system's to handle, not the program's.
    if (c.aposLinhas == 0)
      p.waitForReadyRead(300);
    int linhas = 0;
    QByteArray lido;
    while (linhas < c.aposLinhas && p.state() == QProcess::Running) {
      p.waitForReadyRead(100);
      const QByteArray novo = p.readAllStandardOutput();
      lido += novo;
      linhas += int(novo.count('\n'));
    }
    ASSERT_EQ(p.state(), QProcess::Running) << "the run ended before it could be stopped";
    ::kill(pid_t(p.processId()), c.sinal);
    ASSERT_TRUE(p.waitForFinished(60000));
    lido += p.readAllStandardOutput();

    if (c.sinal == SIGKILL) {
      EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    } else {
      EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(p.exitCode(), 4) << lido.toStdString();
      EXPECT_TRUE(QString::fromLocal8Bit(lido).contains(QStringLiteral("Operação Cancelada!!"))) << lido.toStdString();
      EXPECT_TRUE(QDir(saida()).entryList({QStringLiteral("*.parcial")}, QDir::Files).isEmpty())
          << "a stop it was told of leaves nothing beside the files";
    }
    const QMap<QString, QByteArray> agora = arquivosDaPasta(saida());
    int novos = 0;
    for (const QString &nome : QSet<QString>(marco.keyBegin(), marco.keyEnd()) +
                                   QSet<QString>(fevereiro.keyBegin(), fevereiro.keyEnd())) {
      const std::optional<QByteArray> era = marco.contains(nome) ? std::optional(marco[nome]) : std::nullopt;
      const std::optional<QByteArray> inteiro =
          fevereiro.contains(nome) ? std::optional(fevereiro[nome]) : std::nullopt;
      const std::optional<QByteArray> e = agora.contains(nome) ? std::optional(agora[nome]) : std::nullopt;
      EXPECT_TRUE(e == era || e == inteiro) << nome.toStdString() << ": neither as it was nor whole";
      if (e != era)
        ++novos;
    }
    if (c.aposLinhas >= 20)
      EXPECT_GT(novos, 0) << "the run had written files before it was stopped";
    // The next run finds nothing in its way.
    const Resultado r = gera("02");
    EXPECT_EQ(r.saida, 1) << r.erros.toStdString();
    EXPECT_EQ(arquivosDaPasta(saida()), fevereiro);
    EXPECT_TRUE(QDir(saida()).entryList({QStringLiteral("*.parcial")}, QDir::Files).isEmpty());
  }
}
