#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/data_packet.h"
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
  QFile::remove(g.inst.kvorIni());
  const Resultado r = gerar(argumentos(g), &g);
  EXPECT_EQ(r.saida, 3);
  EXPECT_TRUE(r.erros.contains(QStringLiteral("Base de Dados do sistema não encontrada")));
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
    EXPECT_TRUE(r.erros.contains(QStringLiteral("O arquivo da base de dados está danificado"))) << r.erros.toStdString();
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
    EXPECT_TRUE(r.erros.contains(QStringLiteral("A base de dados está em uso por outro programa"))) << r.erros.toStdString();
    EXPECT_TRUE(r.erros.contains(QStringLiteral("already opened"))) << r.erros.toStdString();
    EXPECT_EQ(bytes(pastaDados(g) + QStringLiteral("TCERJPARAM.INI")), kParametrosAnteriores);
    EXPECT_TRUE(r.linhas.isEmpty());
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
  EXPECT_EQ(GenerationRun::leParametros().edNome, QStringLiteral("FULANO [DUVUD] PNLERRO=abc"));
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

TEST(Cli, WithDataErrorsTheEndMessageNamesTheErrorLogFile) {
  QTemporaryDir pasta;
  demo::ResumoDemo resumo;
  QString motivo;
  ASSERT_TRUE(test::copiaDemo(pasta.filePath(QStringLiteral("demo")), &resumo, &motivo)) << motivo.toStdString();
  test::EnvVar home("TCERJ_HOME", resumo.destino);
  const QString saida = pasta.filePath(QStringLiteral("saida")) + QLatin1Char('/');
  const Resultado r = gerar({QStringLiteral("--mes"), QStringLiteral("03"), QStringLiteral("--entidade"),
                             QStringLiteral("1"), QStringLiteral("--saida"), saida, QStringLiteral("--nome"),
                             QStringLiteral("DEMONSTRACAO"), QStringLiteral("--cpf"), QStringLiteral("11144477735"),
                             QStringLiteral("--inicio-mandato"), QStringLiteral("01/01/2009")});
  const QString tudo = r.linhas.join(QLatin1Char('\n'));
  const QString log = QDir::toNativeSeparators(QDir(resumo.destino).absoluteFilePath(QStringLiteral("LOG_ERROS.XML")));
  EXPECT_TRUE(tudo.contains(QStringLiteral("Arquivos Gerados Com Erro, Confira os Erros em: ") + log))
      << tudo.toStdString();
  EXPECT_FALSE(tudo.contains(QStringLiteral("Clique em Visualizar Erros")));
  EXPECT_TRUE(QFile::exists(log));
}
