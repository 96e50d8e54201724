/*
 * Runs a whole file generation against a test installation that holds a database, court tables
 * under TABDEF and an output folder. A GenerationRun takes the inputs, the year and a list of
 * layouts. Each layout gives a file name, a record width, an SQL text, and a function that turns
 * one row into fixed-width fields, which is why some tests build their own layouts. A test
 * observer records the files started, the titles, each file's status and the records seen, and it
 * can cancel or stop the run. The tests check the result code, the single message shown, and the
 * files left on disk, including the saved parameters and the error log. ErrorLog and the run lock
 * are tested here too.
 */
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "generation/generation_run.h"
#include "generation/run_lock.h"
#include "data/data_packet.h"
#include "platform/host.h"
#include "relationships/court_tables.h"
#include "support/generation_fixture.h"
#include "support/input_cases.h"

using namespace tcerj;

// Dates are quoted as dd.mm.yyyy, and the end date uses the month's last day. tamanhoEmKb divides
// by 1024 and rounds to two decimals with a comma, dropping a zero fraction: 1536 gives 1,5 Kb,
// 2048 gives 2 Kb, and 91 (an 89-byte record plus CRLF) gives 0,0889, shown as 0,09 Kb.
TEST(GenerationRun, PeriodTexts) {
  EXPECT_EQ(sDtIniDe(3, 2010), QStringLiteral("'01.03.2010'"));
  EXPECT_EQ(sDtFimDe(3, 2010), QStringLiteral("'31.03.2010'"));
  EXPECT_EQ(sDtFimDe(2, 2012), QStringLiteral("'29.02.2012'"));
  EXPECT_EQ(sDtFimDe(12, 2010), QStringLiteral("'31.12.2010'"));
  EXPECT_EQ(tamanhoEmKb(1536), QStringLiteral("1,5 Kb"));
  EXPECT_EQ(tamanhoEmKb(2048), QStringLiteral("2 Kb"));
  EXPECT_EQ(tamanhoEmKb(89 + 2), QStringLiteral("0,09 Kb"));
}

// Each case breaks one input and also clears a later one. The expected control is always the
// earlier input, which shows the checks run in a fixed order and stop at the first failure. A
// non-numeric entity code such as "1 OR 1=1" is refused just like a missing entity.
TEST(GenerationRun, ChecksRunInOrderAndRefuseWithoutWritingAnything) {
  test::InstalacaoGeracao g;
  const QString td = g.inst.raizKvor() + QStringLiteral("TABDEF/");
  struct Caso {
    const char *nome;
    std::function<void(EntradasGeracao &)> muda;
    ControleEntrada controle;
    QString inicioMensagem;
    MessageIcon icone = MessageIcon::Information;
  } casos[] = {
      {"no month", [](EntradasGeracao &e) { e.mes = 0; e.nome.clear(); },
       ControleEntrada::Mes, QStringLiteral("Escolha o Mês de Referência!")},
      {"no name", [](EntradasGeracao &e) { e.nome = QStringLiteral("  "); e.cpf.clear(); },
       ControleEntrada::Nome, QStringLiteral("O Campo Nome do Responsável não pode Ficar em Branco!")},
      {"no CPF", [](EntradasGeracao &e) { e.cpf.clear(); e.caminho.clear(); },
       ControleEntrada::Cpf, QStringLiteral("O Campo CPF do Responsável")},
      {"no folder", [](EntradasGeracao &e) { e.caminho.clear(); e.empresa.reset(); },
       ControleEntrada::Caminho, QStringLiteral("Caminho Inválido!")},
      {"folder two levels down", [&](EntradasGeracao &e) { e.caminho = g.saida() + QStringLiteral("a/b/"); },
       ControleEntrada::Caminho, QStringLiteral("Caminho Inválido!")},
      {"no entity", [](EntradasGeracao &e) { e.empresa.reset(); e.unidade.clear(); },
       ControleEntrada::Empresa, QStringLiteral("Escolha uma Entidade Contábil!")},
      {"entity not a number", [](EntradasGeracao &e) { e.empresa = codigoEmpresa(QStringLiteral("1 OR 1=1")); },
       ControleEntrada::Empresa, QStringLiteral("Escolha uma Entidade Contábil!")},
      {"no unit", [](EntradasGeracao &e) { e.unidade.clear(); },
       ControleEntrada::Unidade, QStringLiteral("Antes de Gerar os Arquivos"), MessageIcon::Warning},
  };
  for (const Caso &c : casos) {
    EntradasGeracao e = g.entradas();
    c.muda(e);
    ErrorLog log;
    test::ObservadorTeste obs;
    GenerationRun run(g.db(), log, obs);
    // The fixture's message sink is shared across cases, so it is emptied before each run to count
    // only that run's messages.
    g.mensagens.mensagens.clear();
    const FimGeracao fim = test::gera(run, e, 2010, layoutsDaGeracao());
    EXPECT_EQ(fim, ResultadoGeracao::EntradaRecusada) << c.nome;
    EXPECT_EQ(fim.controle, c.controle) << c.nome;
    ASSERT_EQ(g.mensagens.mensagens.size(), 1) << c.nome;
    EXPECT_TRUE(g.mensagens.mensagens[0].text.startsWith(c.inicioMensagem)) << c.nome;
    EXPECT_EQ(g.mensagens.mensagens[0].caption, QStringLiteral("Atenção")) << c.nome;
    EXPECT_EQ(g.mensagens.mensagens[0].icon, c.icone) << c.nome;
    EXPECT_TRUE(obs.iniciados.isEmpty()) << c.nome;
    // A refused run starts no file and never saves the inputs to the parameters file.
    EXPECT_FALSE(QFile::exists(GenerationRun::arquivoParametros())) << c.nome;
  }

  // The checks both front ends share.
  for (const test::CasoEntrada &c : test::casosDeEntrada()) {
    EntradasGeracao e = g.entradas();
    test::aplicaCaso(e, c);
    ErrorLog log;
    test::ObservadorTeste obs;
    // verifica runs only the checks and returns ok, the control to focus, the message and the
    // icon, without generating anything.
    const VerificacaoEntradas v = GenerationRun(g.db(), log, obs).verifica(e);
    EXPECT_FALSE(v.ok) << c.nome;
    EXPECT_EQ(v.controle, c.controle) << c.nome;
    EXPECT_TRUE(v.mensagem.startsWith(c.inicioMensagem)) << c.nome << ": " << v.mensagem.toStdString();
    EXPECT_EQ(v.icone, c.icone) << c.nome;
  }

  // The court tables, each missing in turn, in their order.
  const char *tabelas[][2] = {{"FONTE_RECURSO_RJ.XML", "FONTE DE RECURSO"},
                              {"ESP_DESPESA_RJ.XML", "ESPECIFICAÇÃO DA DESPESA"},
                              {"ESP_RECEITA_RJ.XML", "ESPECIFICAÇÃO DA RECEITA"},
                              {"PLANO_CONTAS_RJ.XML", "ELENCO DE CONTA CONTÁBIL"}};
  for (const auto &t : tabelas) {
    // Every table is restored, then this one and every table after it in the array are removed,
    // because the address comparison selects same or later. Only the first missing table in check
    // order can then be reported, and the message names it.
    g.escreveTabelasCorte();
    for (const auto &u : tabelas)
      if (&u >= &t)
        QFile::remove(td + QString::fromLatin1(u[0]));
    ErrorLog log;
    test::ObservadorTeste obs;
    const VerificacaoEntradas v = GenerationRun(g.db(), log, obs).verifica(g.entradas());
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.mensagem, QStringLiteral("Não Foi Localizado o Arquivo de Parâmetros \"%1\"!\n"
                                         "Faça uma Atualização do Módulo \"Definições de Tabelas\", "
                                         "antes de Continuar!").arg(QString::fromUtf8(t[1])));
  }
}

TEST(GenerationRun, FolderOneLevelDownIsCreatedAndATypedFolderIsUsedAsTyped) {
  test::InstalacaoGeracao g;
  EntradasGeracao e = g.entradas();
  // The new folder sits one level below an existing one, so it is created. Because no separator is
  // added, file names are joined straight onto the typed text.
  e.caminho = g.saida() + QStringLiteral("nova");  // no trailing separator
  ErrorLog log;
  test::ObservadorTeste obs;
  GenerationRun run(g.db(), log, obs);
  // One TABORGAO row linked through DESORC to entity 1 gives Orgao.txt a single record.
  g.executa(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('1', '02', 'GABINETE')"));
  g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO) VALUES (1, 1, '1', '02')"));
  EXPECT_EQ(test::gera(run, e, 2010, layoutsDaGeracao()), ResultadoGeracao::Concluida);
  EXPECT_TRUE(QFileInfo(g.saida() + QStringLiteral("nova")).isDir());
  // The file name follows the folder text directly.
  EXPECT_TRUE(QFile::exists(g.saida() + QStringLiteral("novaOrgao.txt")));
}

// A layout with rows gets status 1, with its path, line count and size. Every other layout gets
// status 3 with an empty path, and any file of that name left by an earlier run is removed.
TEST(GenerationRun, StatusRowsNoRowFilesAndTheEndMessage) {
  test::InstalacaoGeracao g;
  g.executa(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('1', '02', 'GABINETE')"));
  g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO) VALUES (1, 1, '1', '02')"));
  // A file left by an earlier run for a layout that now has no row goes away.
  QFile velho(g.saida() + QStringLiteral("AdCont.txt"));
  ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
  velho.write("antigo\r\n");
  velho.close();

  ErrorLog log;
  test::ObservadorTeste obs;
  GenerationRun run(g.db(), log, obs);
  ASSERT_EQ(test::gera(run, g.entradas(), 2010, layoutsDaGeracao()), ResultadoGeracao::Concluida);

  // There is one status per layout, reported in layout order starting with AdCont.txt.
  ASSERT_EQ(obs.estados.size(), layoutsDaGeracao().size());
  EXPECT_EQ(obs.iniciados.first(), QStringLiteral("AdCont.txt"));
  EXPECT_EQ(obs.titulos.first(), QStringLiteral("1. ADITIVO DE CONTRATO"));
  for (const EstadoArquivo &s : obs.estados) {
    if (s.arquivo == QLatin1String("Orgao.txt")) {
      EXPECT_EQ(s.status, QStringLiteral("1"));
      EXPECT_EQ(s.linhas, 1);
      EXPECT_EQ(s.caminho, g.saida() + QStringLiteral("Orgao.txt"));
      // The 89-byte record plus CRLF is 91 bytes, shown as 0,09 Kb.
      EXPECT_EQ(s.tamanho, QStringLiteral("0,09 Kb"));
    } else {
      EXPECT_EQ(s.status, QStringLiteral("3")) << s.arquivo.toStdString();
      EXPECT_TRUE(s.caminho.isEmpty());
      EXPECT_FALSE(QFile::exists(g.saida() + s.arquivo)) << s.arquivo.toStdString();
    }
  }
  ASSERT_EQ(g.mensagens.mensagens.size(), 1);
  EXPECT_EQ(g.mensagens.mensagens[0].text,
            QStringLiteral("Operação Concluida com Sucesso!\n\nArquivos Gerados em: ") + g.saida());

  // The inputs were kept, and a second window reads them back.
  const EntradasGeracao lidas = GenerationRun::leParametros();
  const EntradasGeracao e = g.entradas();
  EXPECT_EQ(lidas.mes, e.mes);
  EXPECT_EQ(lidas.nome, e.nome);
  EXPECT_EQ(lidas.cpf, e.cpf);
  EXPECT_EQ(lidas.inicioMandato, e.inicioMandato);
  EXPECT_EQ(lidas.ato, e.ato);
  EXPECT_EQ(lidas.caminho, e.caminho);
  EXPECT_EQ(lidas.empresa, e.empresa);
  EXPECT_EQ(lidas.nomeEmpresa, e.nomeEmpresa);
  EXPECT_EQ(lidas.unidade, e.unidade);

  // The log file is a data packet with the six fields, empty after a clean run.
  DataPacket p;
  // Even a run with no errors writes the log as a data packet, with its six fields and no rows.
  ASSERT_TRUE(readDataPacket(GenerationRun::arquivoLog(), &p));
  QStringList nomes;
  for (const auto &c : p.campos)
    nomes << c.nome;
  EXPECT_EQ(nomes, (QStringList{"SEQ", "STATUS", "TIPO", "ID", "ERRO", "SOLUCAO"}));
  EXPECT_TRUE(p.linhas.isEmpty());
}

TEST(GenerationRun, CancelStopsAfterTheLayoutInProgress) {
  test::InstalacaoGeracao g;
  ErrorLog log;
  test::ObservadorTeste obs;
  // The observer asks to cancel once two layouts are done. The run finishes the layout in progress
  // and starts no other, so exactly two files are started and reported.
  obs.cancelarApos = 2;
  GenerationRun run(g.db(), log, obs);
  EXPECT_EQ(test::gera(run, g.entradas(), 2010, layoutsDaGeracao()), ResultadoGeracao::Cancelada);
  EXPECT_EQ(obs.estados.size(), 2);
  EXPECT_EQ(obs.iniciados.size(), 2);
  ASSERT_EQ(g.mensagens.mensagens.size(), 1);
  EXPECT_EQ(g.mensagens.mensagens[0].text, QStringLiteral("Operação Cancelada!!"));
}

TEST(GenerationRun, AFolderThatCannotBeWrittenInterruptsTheRunAndKeepsEarlierFiles) {
  test::InstalacaoGeracao g;
  EntradasGeracao e = g.entradas();
  // A folder in place of the first file: it cannot be created.
  QDir().mkpath(g.saida() + QStringLiteral("AdCont.txt"));
  ErrorLog log;
  test::ObservadorTeste obs;
  GenerationRun run(g.db(), log, obs);
  const FimGeracao fim = test::gera(run, e, 2010, layoutsDaGeracao());
  EXPECT_EQ(fim, ResultadoGeracao::ArquivoNaoGravado);
  EXPECT_TRUE(test::erroDe(fim).startsWith(QStringLiteral("Não foi possível gravar o arquivo AdCont.txt")));
  ASSERT_EQ(obs.estados.size(), 1);
  EXPECT_EQ(obs.estados[0].status, kStatusNaoGerado);
  ASSERT_EQ(g.mensagens.mensagens.size(), 1);
  EXPECT_EQ(g.mensagens.mensagens[0].icon, MessageIcon::Error);
  // What failed and what to do.
  const QString &texto = g.mensagens.mensagens[0].text;
  EXPECT_TRUE(texto.contains(QStringLiteral(": já existe uma pasta com esse nome"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Renomeie a pasta que tem o nome do arquivo, ou escolha outra pasta de "
                                            "saída, e gere os arquivos novamente.")))
      << texto.toStdString();
  EXPECT_EQ(obs.estados[0].arquivo, QStringLiteral("AdCont.txt"));
  EXPECT_TRUE(QFileInfo(g.saida() + QStringLiteral("AdCont.txt")).isDir()) << "the folder in the way is left alone";
}

TEST(GenerationRun, AStopAskedBetweenRecordsGivesUpTheUnfinishedFileAndEndsTheRun) {
  test::InstalacaoGeracao g;
  // Three records for Orgao.txt, a file of an earlier run for it and for the next layout.
  for (int i = 1; i <= 3; ++i) {
    g.executa(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('1', '0%1', 'ORGAO %1')").arg(i));
    g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO) VALUES (%1, 1, '1', '0%1')").arg(i));
  }
  const QList<Layout> layouts = layoutsDaGeracao();
  qsizetype orgao = -1;
  // The index of Orgao.txt is needed both for the expected status count and to find the layout
  // after it, whose earlier file must stay untouched.
  for (qsizetype i = 0; i < layouts.size(); ++i)
    if (layouts[i].arquivo == QLatin1String("Orgao.txt"))
      orgao = i;
  ASSERT_GE(orgao, 0);
  ASSERT_LT(orgao + 1, layouts.size());
  const QString seguinte = layouts[orgao + 1].arquivo;
  for (const QString &nome : {QStringLiteral("Orgao.txt"), seguinte}) {
    QFile f(g.saida() + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo\r\n");
  }

  ErrorLog log;
  test::ObservadorTeste obs;
  obs.pararEm = QStringLiteral("Orgao.txt");
  // The observer asks to stop at the second record of Orgao.txt. The run drops the unfinished
  // file, keeps the earlier Orgao.txt unchanged, leaves no .parcial file and ends as cancelled.
  obs.pararNoRegistro = 2;
  GenerationRun run(g.db(), log, obs);
  EXPECT_EQ(test::gera(run, g.entradas(), 2010, layoutsDaGeracao()), ResultadoGeracao::Cancelada);
  EXPECT_EQ(obs.registros, 2) << "the run stops at the record it was told, not at the end of the layout";
  // Statuses exist up to and including Orgao.txt, so there are orgao + 1 of them, and nothing
  // after it is started.
  ASSERT_EQ(obs.estados.size(), orgao + 1);
  EXPECT_EQ(obs.estados.last().arquivo, QStringLiteral("Orgao.txt"));
  EXPECT_EQ(obs.estados.last().status, kStatusNaoGerado);
  EXPECT_EQ(g.arquivo(QStringLiteral("Orgao.txt")), QByteArray("antigo\r\n"))
      << "never left half-written: the file of the earlier run stays as it was";
  EXPECT_FALSE(QFile::exists(g.saida() + QStringLiteral("Orgao.txt.parcial")));
  EXPECT_EQ(g.arquivo(seguinte), QByteArray("antigo\r\n")) << "the layouts after it are not touched";
  ASSERT_EQ(g.mensagens.mensagens.size(), 1);
  EXPECT_EQ(g.mensagens.mensagens[0].text, QStringLiteral("Operação Cancelada!!"));
}

// Every file of a run is written from the database as the run found it: an
// entity another program adds while the first file is written is in none of
// the files. The run leaves no transaction behind.
TEST(GenerationRun, EveryFileSeesTheDatabaseAsTheRunFoundIt) {
  test::InstalacaoGeracao g;
  const QString outra = QStringLiteral("OutroPrograma");
  {
    // A second connection, cloned from the run's own, plays the other program. It inserts an
    // entity while the run is writing its first file.
    QSqlDatabase db = QSqlDatabase::cloneDatabase(g.db(), outra);
    ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
  }
  // Each generated layout lists entity names in a 10-wide field. The callback, when given, runs
  // before each record is built.
  auto entidades = [](const QString &arquivo, std::function<void()> aoEscrever) {
    Layout l;
    l.numero = 99;
    l.titulo = QStringLiteral("99. TESTE");
    l.arquivo = arquivo;
    l.largura = [](const ContextoGeracao &) { return 10; };
    l.sql = [](const ContextoGeracao &) { return QStringLiteral("SELECT NOME FROM TABEMPRESA ORDER BY EMPRESA"); };
    l.registro = [aoEscrever](const Linha &linha, ContextoGeracao &) {
      if (aoEscrever)
        aoEscrever();
      return QList<Field>{{10, linha.texto(QStringLiteral("NOME"))}};
    };
    return l;
  };
  bool inserida = false;
  // The insert happens only once, at the first record of Um.txt. Both files still show only
  // PREFEITURA, so every layout of the run reads the state found at the start.
  const auto insere = [&] {
    if (inserida)
      return;
    inserida = true;
    QSqlQuery q(QSqlDatabase::database(outra, false));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')")))
        << q.lastError().text().toStdString();
  };

  ErrorLog log;
  test::ObservadorTeste obs;
  GenerationRun run(g.db(), log, obs);
  EXPECT_EQ(test::gera(run, g.entradas(), 2010, {entidades(QStringLiteral("Um.txt"), insere),
                                             entidades(QStringLiteral("Dois.txt"), {})}),
            ResultadoGeracao::Concluida);
  EXPECT_TRUE(inserida);
  EXPECT_EQ(g.linhas(QStringLiteral("Um.txt")), QList<QByteArray>{"PREFEITURA"});
  EXPECT_EQ(g.linhas(QStringLiteral("Dois.txt")), QList<QByteArray>{"PREFEITURA"});

  // The next run sees the new entity: nothing of the first one is left open.
  QSqlDatabase db = g.db();
  // Starting a transaction on the run's connection succeeds only if the run closed its own,
  // whether by commit or rollback.
  ASSERT_TRUE(db.transaction()) << "a transaction of the run is still open";
  db.rollback();
  EXPECT_EQ(test::gera(GenerationRun(g.db(), log, obs), g.entradas(), 2010, {entidades(QStringLiteral("Um.txt"), {})}),
            ResultadoGeracao::Concluida);
  // The second run sees CAMARA, padded with four spaces to the width of 10. PREFEITURA already
  // fills all 10.
  EXPECT_EQ(g.linhas(QStringLiteral("Um.txt")), (QList<QByteArray>{"PREFEITURA", "CAMARA    "}));
  QSqlDatabase::database(outra, false).close();
  QSqlDatabase::removeDatabase(outra);
}

// ESCREVE_ERRO returns true for a new entry and false for one whose tipo and id match an earlier
// entry regardless of case, even with a different seq and text. The callback runs only for entries
// actually added.
TEST(ErrorLogTest, OneEntryPerTipoAndIdWhateverTheCaseAndTheFileHoldsThem) {
  ErrorLog log;
  int avisos = 0;
  log.setAoRegistrar([&](const EntradaErro &) { ++avisos; });
  EXPECT_TRUE(log.ESCREVE_ERRO(19, QStringLiteral("LICITACOES CONVIDADOS"), QStringLiteral("abc"),
                               QStringLiteral("CPF/CNPJ INVALIDO (COD. abc)"), QStringLiteral("CORRIJA")));
  EXPECT_FALSE(log.ESCREVE_ERRO(15, QStringLiteral("licitacoes convidados"), QStringLiteral("ABC"),
                                QStringLiteral("outro"), QStringLiteral("outra")));
  EXPECT_TRUE(log.ESCREVE_ERRO(15, QStringLiteral("CONTA CONTABIL"), QStringLiteral("111"),
                               QStringLiteral("SEM RELACIONAMENTO"), QString(300, QLatin1Char('x'))));
  ASSERT_EQ(log.entradas().size(), 2);
  EXPECT_EQ(avisos, 2);
  EXPECT_TRUE(log.erroNaExecucao());
  const EntradaErro &e = log.entradas()[0];
  EXPECT_EQ(e.seq, 19);
  EXPECT_EQ(e.status, QStringLiteral("E"));
  // tipo is padded to 60 characters. corrigir gives the solution cut to 250, while solucao, and
  // the saved file, keep all 300.
  EXPECT_EQ(e.tipo, QStringLiteral("LICITACOES CONVIDADOS").leftJustified(60));
  EXPECT_EQ(e.erro.trimmed(), QStringLiteral("CPF/CNPJ INVALIDO (COD. abc)"));
  EXPECT_EQ(log.entradas()[1].corrigir().size(), 250);

  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("LOG_ERROS.XML"));
  ASSERT_TRUE(log.salva(arquivo));
  ErrorLog lido;
  ASSERT_TRUE(lido.carrega(arquivo));
  ASSERT_EQ(lido.entradas().size(), 2);
  EXPECT_EQ(lido.entradas()[1].solucao, QString(300, QLatin1Char('x')));
  EXPECT_EQ(lido.entradas()[0].id, e.id);

  // reset empties the log and clears the error flag.
  log.reset();
  EXPECT_TRUE(log.vazio());
  EXPECT_FALSE(log.erroNaExecucao());
}

// A second run on the same installation or output folder is refused at once,
// naming who holds it, and touches nothing; once the first ends, it goes.
TEST(GenerationRun, ASecondRunAtTheSameTimeIsRefusedNamingTheFirst) {
  test::InstalacaoGeracao g;
  g.executa(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('1', '02', 'GABINETE')"));
  g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO) VALUES (1, 1, '1', '02')"));
  // The parameters file's folder is locked as well as the output folder, so holding either lock
  // refuses a run.
  const QString dados = QFileInfo(GenerationRun::arquivoParametros()).absolutePath();
  for (const QString &pasta : {QDir::cleanPath(g.saida()), dados}) {
    SCOPED_TRACE(pasta.toStdString());
    QString recusa;
    // The test takes the lock itself to stand in for a first run. The second run is refused with a
    // message naming the folder, and it starts no file and saves nothing.
    std::optional<TravaGeracao> primeira = TravaGeracao::adquire({pasta}, &recusa);
    ASSERT_TRUE(primeira) << recusa.toStdString();
    ErrorLog log;
    test::ObservadorTeste obs;
    GenerationRun run(g.db(), log, obs);
    const FimGeracao fim = run.executa(g.entradas(), 2010, layoutsDaGeracao());
    EXPECT_EQ(fim, ResultadoGeracao::EntradaRecusada);
    EXPECT_TRUE(fim.mensagem.text.startsWith(QStringLiteral("Já Existe uma Geração de Arquivos em Andamento!")))
        << fim.mensagem.text.toStdString();
    EXPECT_TRUE(fim.mensagem.text.contains(QDir::toNativeSeparators(pasta)) || fim.mensagem.text.contains(pasta))
        << fim.mensagem.text.toStdString();
    EXPECT_TRUE(obs.iniciados.isEmpty());
    EXPECT_FALSE(QFile::exists(GenerationRun::arquivoParametros()));
    EXPECT_FALSE(QFile::exists(g.saida() + QStringLiteral("Orgao.txt")));

    // Once the lock is released the same run succeeds, and at the end it removes the lock file it
    // created.
    primeira->libera();
    EXPECT_EQ(run.executa(g.entradas(), 2010, layoutsDaGeracao()), ResultadoGeracao::Concluida);
    EXPECT_TRUE(QFile::exists(g.saida() + QStringLiteral("Orgao.txt")));
    EXPECT_FALSE(QFile::exists(pasta + QLatin1Char('/') + TravaGeracao::kNomeArquivo)) << "released at the end";
    // These files are removed so that the next folder's pass again starts with no parameters file
    // and no Orgao.txt, which it checks.
    QFile::remove(GenerationRun::arquivoParametros());
    QFile::remove(g.saida() + QStringLiteral("Orgao.txt"));
  }
}

// A name pasted with a tab, a 0x01 and a DEL into the accounting system
// reaches the court file with spaces in their places, at the record's width.
TEST(GenerationRun, ControlCharactersOfTheDatabaseNeverReachACourtFile) {
  test::InstalacaoGeracao g;
  {
    QSqlQuery q(g.db());
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('1', '02', ?)")));
    // The tab, 0x01 and DEL each become a space and the text is uppercased. The name sits at
    // offset 12 in a 50-wide field of an 89-byte record.
    q.addBindValue(QString::fromUtf16(u"Secretaria\tde\x01Obras\x7f" "Publicas"));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  }
  g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO) VALUES (1, 1, '1', '02')"));
  ErrorLog log;
  test::ObservadorTeste obs;
  GenerationRun run(g.db(), log, obs);
  ASSERT_EQ(run.executa(g.entradas(), 2010, layoutsDaGeracao()), ResultadoGeracao::Concluida);
  const QList<QByteArray> linhas = g.linhas(QStringLiteral("Orgao.txt"));
  ASSERT_EQ(linhas.size(), 1);
  EXPECT_EQ(linhas[0].size(), 89);
  EXPECT_EQ(linhas[0].mid(12, 50), QByteArray("SECRETARIA DE OBRAS PUBLICAS").leftJustified(50, ' '));
  for (char b : linhas[0])
    EXPECT_FALSE(static_cast<unsigned char>(b) < 0x20 || b == 0x7F) << int(b);
}

namespace {

// Every file under a folder with its bytes, to prove a run wrote nothing.
QMap<QString, QByteArray> conteudoDe(const QString &pasta) {
  // Walks all files, hidden ones included, through every subfolder, keyed by full path. A file
  // that cannot be read is stored as a marker, so a change in readability still shows up as a
  // difference.
  QMap<QString, QByteArray> r;
  QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    r.insert(it.filePath(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ilegível>"));
  }
  return r;
}

} // namespace

// The court tables are read and checked when the run starts: one that cannot
// serve stops it there, naming the table, its file and why, with every file
// of the earlier run (court files, log, settings) as it was.
TEST(GenerationRun, ACourtTableThatCannotServeStopsTheRunBeforeAnyFile) {
  test::InstalacaoGeracao g;
  g.executa(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('1', '02', 'GABINETE')"));
  g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO) VALUES (1, 1, '1', '02')"));
  {
    // A first complete run leaves court files, a log and parameters behind, so there is something
    // for the refused run to leave unchanged.
    ErrorLog log;
    test::ObservadorTeste obs;
    ASSERT_EQ(test::gera(GenerationRun(g.db(), log, obs), g.entradas(), 2010, layoutsDaGeracao()),
              ResultadoGeracao::Concluida);
    ASSERT_TRUE(QFile::exists(g.saida() + QStringLiteral("Orgao.txt")));
  }
  const QString td = g.inst.raizKvor() + QStringLiteral("TABDEF/");
  // bytes overwrites one table file with raw bytes. pacote writes a well-formed data packet with
  // the given string columns, each 20 wide, and one row only if asked.
  const auto bytes = [&](const char *arquivo, const QByteArray &b) {
    QFile f(td + QString::fromLatin1(arquivo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(b), b.size());
  };
  const auto pacote = [&](const char *arquivo, const QStringList &colunas, bool comLinha) {
    DataPacket p;
    for (const QString &c : colunas)
      p.campos.append({c, QStringLiteral("string"), 20});
    if (comLinha)
      p.linhas = {{{colunas.first(), QStringLiteral("1")}}};
    bytes(arquivo, serializeDataPacket(p));
  };
  struct Caso {
    const char *nome;
    std::function<void()> estraga;
    const char *arquivo;
    const char *tabela;
    const char *motivo;
  } casos[] = {
      {"empty file", [&] { bytes("FONTE_RECURSO_RJ.XML", QByteArray()); }, "FONTE_RECURSO_RJ.XML",
       "FONTE DE RECURSO", "o arquivo está vazio (0 bytes)"},
      {"garbage", [&] { bytes("PLANO_CONTAS_RJ.XML", QByteArray("\x01\xff<<PK\x03\x04 lixo", 16)); },
       "PLANO_CONTAS_RJ.XML", "ELENCO DE CONTA CONTÁBIL", "XML inválido"},
      {"a column missing",
       [&] { pacote("ESP_DESPESA_RJ.XML", {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")}, true); },
       "ESP_DESPESA_RJ.XML", "ESPECIFICAÇÃO DA DESPESA", "faltam as colunas TIPO"},
      {"no row",
       [&] {
         pacote("ESP_RECEITA_RJ.XML",
                {QStringLiteral("ANO"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO")},
                false);
       },
       "ESP_RECEITA_RJ.XML", "ESPECIFICAÇÃO DA RECEITA", "a tabela não tem nenhuma linha"},
  };
  for (const Caso &c : casos) {
    // All four tables are restored before one is broken, so each case fails only for its own
    // reason.
    g.escreveTabelasCorte();
    c.estraga();
    // The output folder, the log and the settings of the earlier run.
    const auto estado = [&] {
      QMap<QString, QByteArray> r = conteudoDe(g.saida());
      for (const QString &f : {GenerationRun::arquivoLog(), GenerationRun::arquivoParametros()}) {
        QFile a(f);
        r.insert(f, a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray("<ausente>"));
      }
      return r;
    };
    const QMap<QString, QByteArray> antes = estado();
    // The snapshot must hold at least Orgao.txt, the log and the parameters file.
    ASSERT_GE(antes.size(), 3);
    ErrorLog log;
    test::ObservadorTeste obs;
    g.mensagens.mensagens.clear();
    // The refusal comes with control Tabelas and a warning message that names the table, its full
    // path and the reason, with no file started and every earlier file byte for byte as it was.
    const FimGeracao fim = test::gera(GenerationRun(g.db(), log, obs), g.entradas(), 2010, layoutsDaGeracao());
    EXPECT_EQ(fim, ResultadoGeracao::EntradaRecusada) << c.nome;
    EXPECT_EQ(fim.controle, ControleEntrada::Tabelas) << c.nome;
    ASSERT_EQ(g.mensagens.mensagens.size(), 1) << c.nome;
    const QString texto = g.mensagens.mensagens[0].text;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível ler a tabela \"%1\" do arquivo %2")
                                     .arg(QString::fromUtf8(c.tabela), td + QString::fromLatin1(c.arquivo))))
        << c.nome << ": " << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c.motivo))) << c.nome << ": " << texto.toStdString();
    EXPECT_EQ(g.mensagens.mensagens[0].icon, MessageIcon::Warning) << c.nome;
    EXPECT_TRUE(obs.iniciados.isEmpty()) << c.nome;
    EXPECT_TRUE(estado() == antes) << c.nome;
  }
}

// The tables a layout reads come from the run's start: a table gone while
// the run goes on does not stop it half-way.
TEST(GenerationRun, LayoutsUseTheTablesReadAtTheStart) {
  test::InstalacaoGeracao g;
  const QString receita = g.inst.raizKvor() + QStringLiteral("TABDEF/ESP_RECEITA_RJ.XML");
  Layout apaga;
  apaga.numero = 98;
  apaga.titulo = QStringLiteral("98. TESTE");
  apaga.arquivo = QStringLiteral("Um.txt");
  apaga.largura = [](const ContextoGeracao &) { return 4; };
  apaga.sql = [](const ContextoGeracao &) { return QStringLiteral("SELECT 1 AS N FROM RDB$DATABASE"); };
  // The first layout deletes the receita table file at its one record, since RDB$DATABASE has a
  // single row.
  apaga.registro = [receita](const Linha &, ContextoGeracao &) {
    QFile::remove(receita);
    return QList<Field>{{4, QStringLiteral("APAG")}};
  };
  Layout le = apaga;
  le.numero = 99;
  le.titulo = QStringLiteral("99. TESTE");
  le.arquivo = QStringLiteral("Dois.txt");
  le.largura = [](const ContextoGeracao &) { return 10; };
  // The second layout still finds code 11120410 after the file is gone. That shows the tables were
  // loaded once at the start and are not read again per layout.
  le.registro = [](const Linha &, ContextoGeracao &ctx) {
    const auto linha = ctx.tabelaReceita().linhaDe(QStringLiteral("11120410"));
    return QList<Field>{{10, linha ? linha->value(QStringLiteral("DESCRICAO")) : QStringLiteral("SEM TABELA")}};
  };
  ErrorLog log;
  test::ObservadorTeste obs;
  const FimGeracao fim = test::gera(GenerationRun(g.db(), log, obs), g.entradas(), 2010, {apaga, le});
  EXPECT_EQ(fim, ResultadoGeracao::Concluida);
  EXPECT_FALSE(QFile::exists(receita));
  EXPECT_EQ(g.linhas(QStringLiteral("Dois.txt")), QList<QByteArray>{"IPTU      "});
}
