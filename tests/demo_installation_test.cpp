// The demo installation built once (scale 1) and examined through the
// queries the program runs for March 2010: every layout and report finds
// rows, and the deliberate data errors are reached by the joins that report
// them.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "annexes/annex_frame.h"
#include "annexes/d200_models.h"
#include "annexes/model21.h"
#include "annexes/patrimony_models.h"
#include "annexes/payments_annexes.h"
#include "annexes/stock_models.h"
#include "demo/court_tables_demo.h"
#include "demo/demo_data.h"
#include "demo/demo_installation.h"
#include "demo/word_models_demo.h"
#include "formatting/documents.h"
#include "formatting/field_rules.h"
#include "formatting/item_code.h"
#include "generation/error_log.h"
#include "generation/generation_run.h"
#include "generation/layouts/layouts.h"
#include "responsible/report_signers.h"
#include "data/data_packet.h"
#include "platform/ini_file.h"
#include "shell/configuration.h"
#include "shell/data_module.h"
#include "support/demo_cache.h"
#include "support/generation_fixture.h"
#include "support/installation.h"
#include "support/recording_presenter.h"
#include "support/test_db.h"

using namespace tcerj;
using namespace tcerj::demo;

namespace {

// The result of open() is not checked here. Callers test isOpen() and report lastError.
QSqlDatabase abre(const QString &arquivo, const QString &nome) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
  db.setDatabaseName(arquivo);
  db.setUserName(QStringLiteral("FSCKVOR8"));
  db.setPassword(QStringLiteral("wumb"));
  db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
  db.open();
  return db;
}

// Entity 1, March 2010, as the generation run puts them into its SQL text.
QString marco(QString sql) {
  // The placeholders are swapped in place, with the dates as quoted dd.mm.yyyy literals, which is
  // how the queries compare them.
  return sql.replace(QStringLiteral("{E}"), QStringLiteral("1"))
      .replace(QStringLiteral("{I}"), QStringLiteral("'01.03.2010'"))
      .replace(QStringLiteral("{F}"), QStringLiteral("'31.03.2010'"));
}

// The installation is built once per test run (the layout cases are a suite
// of their own) and removed when the run ends.
class InstalacaoCompartilhada : public ::testing::Environment {
public:
  // tentou_ makes the build happen at most once per process, even if it fails. Later suites then
  // fail fast in SetUp with the saved motivo_ instead of rebuilding.
  static void constroi() {
    if (tentou_)
      return;
    tentou_ = true;
    pasta_ = std::make_unique<QTemporaryDir>();
    // On success resumo_ holds the database path and the installation folder. Every test then
    // reads these through dir() and db_.
    construida_ = test::copiaDemo(pasta_->filePath(QStringLiteral("demo")), &resumo_, &motivo_);
    if (construida_)
      db_ = abre(resumo_.banco, QStringLiteral("demo-teste"));
  }
  void TearDown() override {
    // The static copy is dropped before removeDatabase, and the folder is deleted last, after the
    // connection holding the database file is closed.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("demo-teste"));
    pasta_.reset();
  }
  static inline std::unique_ptr<QTemporaryDir> pasta_;
  static inline ResumoDemo resumo_;
  static inline bool tentou_ = false;
  static inline bool construida_ = false;
  static inline QString motivo_;
  static inline QSqlDatabase db_;
};
// gtest takes ownership of the environment. Registering it during static initialization makes its
// TearDown run once, after all tests.
[[maybe_unused]] ::testing::Environment *const kAmbiente =
    ::testing::AddGlobalTestEnvironment(new InstalacaoCompartilhada);

class DemoInstallation : public ::testing::Test {
protected:
  using I = InstalacaoCompartilhada;
  // The build is triggered by the first fixture suite, not by the environment. Tests written with
  // TEST, not TEST_F, never cause it.
  static void SetUpTestSuite() { I::constroi(); }
  void SetUp() override {
    ASSERT_TRUE(I::construida_) << I::motivo_.toStdString();
    ASSERT_TRUE(I::db_.isOpen()) << I::db_.lastError().text().toStdString();
  }

  // Every row of a query, as maps from column name to value.
  static QList<QVariantMap> linhas(const QString &sql) {
    QSqlQuery q(I::db_);
    // A forward-only cursor is enough, because the rows are read once, in order.
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
      // The failure is recorded and an empty list is returned, so the caller's own count or
      // content checks fail as well.
      ADD_FAILURE() << sql.toStdString() << "\n" << q.lastError().text().toStdString();
      return {};
    }
    return leLinhas(q);
  }

  static QList<QVariantMap> leLinhas(QSqlQuery &q) {
    QList<QVariantMap> resultado;
    const QSqlRecord r = q.record(); // the column names, once per query
    while (q.next()) {
      QVariantMap linha;
      for (int i = 0; i < r.count(); ++i)
        linha.insert(r.fieldName(i), q.value(i));
      resultado.append(linha);
    }
    return resultado;
  }

  // The built layout that writes `arquivo`.
  static const Layout *layoutDe(const QString &arquivo) {
    // The first layout whose output file name matches exactly, case included.
    for (const Layout &l : layoutsDaGeracao())
      if (l.arquivo == arquivo)
        return &l;
    ADD_FAILURE() << "no layout writes " << arquivo.toStdString();
    return nullptr;
  }

  // The rows of the layout's own query (its prior query with `previa`) as the
  // run opens it for the town hall in March 2010.
  static QList<QVariantMap> linhasDoLayout(const char *arquivo, bool previa = false) {
    const Layout *l = layoutDe(QLatin1String(arquivo));
    if (!l)
      return {};
    // The context is built with an empty output path, because only the query text and its
    // parameters are needed here.
    const ContextoGeracao c = contextoDe(I::db_, entradasDeMarco(QString()), 2010);
    QSqlQuery q(I::db_);
    QString erro;
    // With previa, a layout that has no prior query fails the open just like a query error does.
    const bool aberta = previa ? l->sqlPrevio && abreComParametros(q, l->sqlPrevio(c), c, &erro)
                               : abreConsultaDoLayout(q, *l, c, &erro);
    if (!aberta) {
      ADD_FAILURE() << arquivo << (previa ? " (prior query)" : "") << ": " << erro.toStdString();
      return {};
    }
    return leLinhas(q);
  }

  static QString dir() { return I::resumo_.destino; }

  // March 2010 of the town hall into `saida`, inputs that pass every check.
  // Every run and layout query of this file takes its inputs from here.
  static EntradasGeracao entradasDeMarco(const QString &saida) {
    EntradasGeracao e;
    e.mes = 3;
    e.nome = QStringLiteral("DEMONSTRACAO");
    e.cpf = QStringLiteral("111.444.777-35");
    e.inicioMandato = dataDigitada(QStringLiteral("01/01/2009"));
    e.ato = QStringLiteral("2 - Decreto");
    // A trailing slash is appended, because callers join file names directly onto caminho.
    e.caminho = saida + QLatin1Char('/');
    e.empresa = 1;
    // The town hall's unit code, the same constant the entity table is checked against.
    e.unidade = QString::number(kUnidadePrefeitura);
    return e;
  }

  // The log's entries as "SEQ|TIPO|ID|ERRO|SOLUCAO", texts trimmed.
  static QStringList entradasDoLog(const ErrorLog &log) {
    QStringList r;
    for (const EntradaErro &x : log.entradas())
      r << QStringLiteral("%1|%2|%3|%4|%5").arg(x.seq).arg(x.tipo.trimmed(), x.id.trimmed(), x.erro.trimmed(), x.solucao);
    return r;
  }
};

TEST_F(DemoInstallation, LaysOutTheInstallationFolders) {
  EXPECT_TRUE(QFile::exists(dir() + QStringLiteral("/KVOR.INI")));
  EXPECT_TRUE(QFile::exists(dir() + QStringLiteral("/KVOR_8/ARQ2010/KVOR2010.FDB")));
  for (const char *xml : {"PLANO_CONTAS_RJ.XML", "FONTE_RECURSO_RJ.XML", "ESP_RECEITA_RJ.XML", "ESP_DESPESA_RJ.XML"})
    EXPECT_TRUE(QFile::exists(dir() + QStringLiteral("/KVOR_8/TABDEF/") + QString::fromLatin1(xml))) << xml;
  for (const QString &modelo : nomesDosModelosWord()) {
    QFile f(dir() + QStringLiteral("/KVOR_8/TABDEF/rj/") + modelo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << modelo.toStdString();
    EXPECT_TRUE(f.readAll().startsWith("{\\rtf1")) << modelo.toStdString();
  }
  // No temporary sibling left behind.
  const QStringList irmaos = QDir(I::pasta_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  EXPECT_EQ(irmaos, QStringList{QStringLiteral("demo")});
}

TEST_F(DemoInstallation, KvorIniLeadsTheFolderRulesIntoTheInstallation) {
  QFile f(dir() + QStringLiteral("/KVOR.INI"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray ini = f.readAll();
  EXPECT_EQ(IniFile::lookup(ini, QStringLiteral("KVOR"), QStringLiteral("ANO")), QStringLiteral("2010"));
  EXPECT_EQ(IniFile::lookup(ini, QStringLiteral("KVOR"), QStringLiteral("TERMINAL_SERVICES")), QStringLiteral("N"));
  EXPECT_EQ(IniFile::lookup(ini, QStringLiteral("KVOR"), QStringLiteral("Servidor"), QStringLiteral("x")), QString());
  ConfiguracaoKvor config;
  config.ano = IniFile::lookup(ini, QStringLiteral("KVOR"), QStringLiteral("Ano"));
  config.caminhoBaseDados = IniFile::lookup(ini, QStringLiteral("KVOR"), QStringLiteral("Caminho_Base_Dados"));
  // Both D and B resolve to the year's database folder, and TD to the tables folder. The expected
  // paths mix slashes and backslashes exactly as devolveCaminho returns them.
  EXPECT_EQ(devolveCaminho(QStringLiteral("D"), config), dir() + QStringLiteral("/KVOR_8/ARQ2010\\"));
  EXPECT_EQ(devolveCaminho(QStringLiteral("B"), config), dir() + QStringLiteral("/KVOR_8/ARQ2010\\"));
  EXPECT_EQ(devolveCaminho(QStringLiteral("TD"), config), dir() + QStringLiteral("/KVOR_8\\TABDEF\\"));
  // Through the program's own lookup, with the demo as program folder.
  qputenv("TCERJ_HOME", dir().toLocal8Bit());
  EXPECT_EQ(QDir::cleanPath(pastaHost(QStringLiteral("D"))), dir() + QStringLiteral("/KVOR_8/ARQ2010"));
  EXPECT_EQ(QDir::cleanPath(pastaHost(QStringLiteral("TD"))), dir() + QStringLiteral("/KVOR_8/TABDEF"));
  qunsetenv("TCERJ_HOME");
  // Signer keys for the reports, in code page 1252.
  EXPECT_EQ(IniFile::lookup(ini, QStringLiteral("DUVUD"), QStringLiteral("CONT_RESP")),
            QStringLiteral("Márcia Guimarães d'Ávila"));
}

TEST_F(DemoInstallation, EveryTableHasRows) {
  // Only user tables are listed, excluding views, by the system flag and the absence of view BLR.
  const auto tabelas = linhas(QStringLiteral(
      "SELECT TRIM(RDB$RELATION_NAME) AS NOME FROM RDB$RELATIONS "
      "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
  ASSERT_GT(tabelas.size(), 40);
  for (const QVariantMap &t : tabelas) {
    const QString nome = t.value(QStringLiteral("NOME")).toString();
    // One COUNT query per table. A table left empty is named in the failure message.
    const auto n = linhas(QStringLiteral("SELECT COUNT(*) AS N FROM ") + nome);
    ASSERT_EQ(n.size(), 1);
    EXPECT_GT(n.first().value(QStringLiteral("N")).toInt(), 0) << nome.toStdString();
  }
}

// Every scale builds: the codes of each kind of supplier come from a range of
// their own and never meet (told without building a database), and they are
// the codes the demo writes.
TEST(DemoCodes, SupplierCodesAreDistinctAtEveryScale) {
  for (int escala : {1, 10, 20, 100, 1000}) {
    const QList<int> codigos = codigosFornecedores(escala);
    // The expected count adds the manual suppliers, the routine ones for the scale, and three
    // more.
    EXPECT_EQ(codigos.size(), kFornecedoresManuais + quantosFornecedoresRotina(escala) + 3) << escala;
    // Building a set and comparing sizes finds any code used twice within one scale.
    EXPECT_EQ(QSet<int>(codigos.begin(), codigos.end()).size(), codigos.size()) << "scale " << escala;
  }
}

TEST_F(DemoInstallation, TheSuppliersAreTheCodesOfTheirRanges) {
  QList<int> escritos;
  for (const QVariantMap &l : linhas(QStringLiteral("SELECT CODIF FROM DESFOR ORDER BY CODIF")))
    escritos << l.value(QStringLiteral("CODIF")).toInt();
  QList<int> esperados = codigosFornecedores(1);
  // The database query is ordered by CODIF, so the generated list is sorted before comparing.
  std::sort(esperados.begin(), esperados.end());
  EXPECT_EQ(escritos, esperados);
}

TEST_F(DemoInstallation, EntitiesAndUnitCodes) {
  const auto e = linhas(QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP FROM TABEMPRESA ORDER BY EMPRESA"));
  // Three entities. The first carries the town hall's unit code, the second has some code, and the
  // third has none.
  ASSERT_EQ(e.size(), 3);
  EXPECT_EQ(e[0].value(QStringLiteral("CODAUDESP")).toInt(), kUnidadePrefeitura);
  EXPECT_FALSE(e[1].value(QStringLiteral("CODAUDESP")).isNull());
  EXPECT_TRUE(e[2].value(QStringLiteral("CODAUDESP")).isNull());
  EXPECT_EQ(e[1].value(QStringLiteral("NOME")).toString(), QStringLiteral("CÂMARA MUNICIPAL DE SANTA CECÍLIA D'ITAPERU"));
  const auto c = linhas(QStringLiteral("SELECT MEXER, CLNT1 FROM CADCLI"));
  ASSERT_EQ(c.size(), 1);
  EXPECT_EQ(c[0].value(QStringLiteral("MEXER")).toInt(), 2010);
}

// March 2010 of the town hall through the whole run: every layout of the
// court's table finds rows in the demo and writes them.
TEST_F(DemoInstallation, March2010RunWritesRowsInEveryLayout) {
  QTemporaryDir saida;
  // EnvVar sets TCERJ_HOME for this scope only.
  test::EnvVar home("TCERJ_HOME", dir());
  test::RecordingPresenter mensagens;
  ErrorLog log;
  test::ObservadorTeste obs;
  GenerationRun run(I::db_, log, obs);
  const FimGeracao fim = test::gera(run, entradasDeMarco(saida.path()), 2010);
  ASSERT_TRUE(test::erroDe(fim).isEmpty()) << test::erroDe(fim).toStdString();
  QMap<QString, qint64> linhasDoArquivo;
  for (const EstadoArquivo &s : obs.estados)
    linhasDoArquivo.insert(s.arquivo, s.linhas);
  const QList<EntradaRegistro> &registro = registroDeLayouts();
  // The observer must have seen one final state per registered layout, so no layout was skipped.
  EXPECT_EQ(linhasDoArquivo.size(), registro.size());
  for (const EntradaRegistro &e : registro) {
    EXPECT_GT(linhasDoArquivo.value(e.arquivo), 0) << e.arquivo.toStdString();
    EXPECT_GT(QFileInfo(saida.filePath(e.arquivo)).size(), 0) << e.arquivo.toStdString();
  }
}

// The parts of a layout that the run takes or leaves by the data: each has
// rows of its own in March 2010.
TEST_F(DemoInstallation, EveryPartOfTheLayoutQueriesFindsRowsForMarch2010) {
  // The allowances come through liquidations or through the commitment
  // details, by the client's setting: both kinds are in the demo.
  QSet<QString> textosDaDiaria;
  // Each setting is applied inside a transaction that is rolled back. This way the shared
  // database, which later tests read, keeps its original CADCLI.
  for (const char *porLiquidacao : {"S", "N"}) {
    ASSERT_TRUE(I::db_.transaction());
    QSqlQuery q(I::db_);
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE CADCLI SET OBRIG_DIARIA_LIQ = '%1'").arg(QLatin1String(porLiquidacao))))
        << q.lastError().text().toStdString();
    EXPECT_FALSE(linhasDoLayout("Diaria.txt").isEmpty()) << "OBRIG_DIARIA_LIQ " << porLiquidacao;
    // The layout's SQL text is taken under each setting. Two distinct texts show that the setting
    // chose a different query, not just different rows.
    textosDaDiaria << layoutDe(QStringLiteral("Diaria.txt"))->sql(contextoDe(I::db_, entradasDeMarco(QString()), 2010));
    I::db_.rollback();
  }
  EXPECT_EQ(textosDaDiaria.size(), 2); // each setting took its own query
  // Collected revenue and its deductions (group "9").
  bool receita = false, deducao = false;
  for (const QVariantMap &l : linhasDoLayout("RecLanc.txt"))
    (l.value(QStringLiteral("CODRE")).toString().startsWith(QLatin1Char('9')) ? deducao : receita) = true;
  EXPECT_TRUE(receita);
  EXPECT_TRUE(deducao);
  // Commitments carried over: cancellations and payments.
  QSet<QString> tipos;
  for (const QVariantMap &l : linhasDoLayout("Restosap.txt"))
    tipos << l.value(QStringLiteral("TIPO")).toString();
  EXPECT_EQ(tipos, (QSet<QString>{QStringLiteral("C"), QStringLiteral("P")}));
  // The month's shares of the payments, read before their records.
  EXPECT_FALSE(linhasDoLayout("PagEmp.txt", true).isEmpty());
}

// How many rows each list of a report has: the main body under "", each
// section under its name.
QMap<QString, int> linhasPorLista(const ReportDefinition &d, const std::shared_ptr<ReportRowSource> &corpo = {}) {
  // Drains a row source and counts its rows. A null source counts as 0.
  const auto conta = [](const std::shared_ptr<ReportRowSource> &fonte) {
    int n = 0;
    ReportRow linha;
    while (fonte && fonte->next(linha))
      ++n;
    return n;
  };
  QMap<QString, int> r;
  // The body is counted only when one is given, under the empty name.
  if (corpo)
    r.insert(QString(), conta(corpo));
  for (const ReportSection &s : d.sections)
    r.insert(s.name, conta(s.rows));
  return r;
}

// The annex reports of March 2010 (entity 1) through the program's own report
// functions: every list named below finds rows in the demo.
TEST_F(DemoInstallation, AnnexReportsOfMarch2010ListRows) {
  const QDate hoje(2010, 4, 5);
  const QDate inicio(2010, 3, 1), fim(2010, 3, 31);
  struct Caso {
    const char *relatorio;
    std::function<QMap<QString, int>(QString *)> listas;
    QStringList comLinhas; // empty: every list of the report
  };
  // A missing report gives an empty map, which then fails the non-empty assertion at the loop
  // below.
  const auto anexo = [](const std::optional<RelatorioAnexo> &r) {
    return r ? linhasPorLista(r->definicao, r->linhas) : QMap<QString, int>();
  };
  const auto modelo = [](const RelatorioModelo &r, QString *erro) {
    *erro = r.erro;
    return linhasPorLista(r.definicao);
  };
  const Caso casos[] = {
      {"modelo 2", [&](QString *erro) { return anexo(relatorioModelo2(I::db_, hoje, erro)); },
       {QStringLiteral("adiantamentos")}},
      {"modelo 5",
       [&](QString *erro) {
         ParametrosModelo5 p;
         p.empresa = kPrefeitura;
         p.hoje = hoje;
         return anexo(relatorioModelo5(I::db_, p, erro));
       },
       {QStringLiteral("restos a pagar")}},
      {"modelo 6",
       [&](QString *erro) {
         ParametrosModelo6 p;
         p.conta = QStringLiteral("12345-6");
         p.empresa = kPrefeitura;
         // periodoDoMes is dereferenced directly, on the assumption that March 2010 always yields
         // a period.
         p.periodo = *periodoDoMes(3, 2010);
         p.referencia = QStringLiteral("03");
         p.hoje = hoje;
         return anexo(relatorioModelo6(I::db_, p, erro));
       },
       {}},
      {"quadro A",
       [&](QString *erro) {
         return anexo(relatorioQuadroA(I::db_, {inicio, fim, kPrefeitura, QStringLiteral("2010")}, erro));
       },
       {QStringLiteral("decretos")}},
      {"anexo IX",
       [&](QString *erro) {
         FiltroAnexoIX f;
         f.inicio = inicio;
         f.fim = fim;
         f.empresa = kPrefeitura;
         return anexo(relatorioAnexoIX(I::db_, f, erro));
       },
       {QStringLiteral("Pagamentos")}},
      {"pagamentos da educação",
       [&](QString *erro) {
         FiltroAnexoPagamentos f;
         f.inicio = inicio;
         f.fim = fim;
         f.empresa = kPrefeitura;
         return anexo(relatorioAnexoPagamentos(I::db_, f, erro));
       },
       {QStringLiteral("Pagamentos da Educação")}},
      {"modelo 11", [&](QString *erro) { return modelo(modelo11(I::db_, {true, false, kPrefeitura, hoje}), erro); },
       {QStringLiteral("BENS")}},
      {"modelo 12", [&](QString *erro) { return modelo(modelo12(I::db_, {3, true, false, kPrefeitura, hoje}), erro); },
       {QStringLiteral("CONTAS")}},
      {"modelo 17", [&](QString *erro) { return modelo(modelo17(I::db_, {3, {}}), erro); }, {QStringLiteral("BENS")}},
      {"modelo 18", [&](QString *erro) { return modelo(modelo18(I::db_, {false}), erro); },
       {QStringLiteral("MOVIMENTOS")}},
      {"modelo 20 geral", [&](QString *erro) { return modelo(modelo20(I::db_, {3, false, kPrefeitura}), erro); },
       {QStringLiteral("ESTOQUE")}},
      {"modelo 20 por setor", [&](QString *erro) { return modelo(modelo20(I::db_, {3, true, kPrefeitura}), erro); },
       {QStringLiteral("ESTOQUE")}},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.relatorio);
    QString erro;
    const QMap<QString, int> listas = c.listas(&erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    ASSERT_FALSE(listas.isEmpty());
    // With no names given, every list the report produced must have rows; otherwise only the named
    // ones.
    const QStringList nomes = c.comLinhas.isEmpty() ? listas.keys() : c.comLinhas;
    for (const QString &nome : nomes)
      EXPECT_GT(listas.value(nome), 0) << nome.toStdString();
  }
}

// Model 21 of March 2010: the consumption figures and the permanent goods
// bought and disposed of in the month; the stores' signer and the logo.
TEST_F(DemoInstallation, Model21OfMarch2010HasEveryKindOfFigure) {
  QString erro;
  const auto r = calculaModelo21(I::db_, {kPrefeitura, 2010, 3}, TipoMaterial::Ambos, &erro);
  ASSERT_TRUE(r) << erro.toStdString();
  // Purchases and use requisitions must both be non-zero for March.
  EXPECT_NE(r->compras, Decimal());
  EXPECT_NE(r->requisicaoUso, Decimal());
  // The signer is looked up by the given role and title. An empty NAME column fails with the
  // lookup's own error text.
  const AssinantesRelatorio a =
      assinantesDoRelatorio(I::db_, kPrefeitura, QStringLiteral("CONFERIDO"), QStringLiteral("COORD. GERAL ALMOXARIFADO"));
  EXPECT_FALSE(a.coluna(QStringLiteral("NOME")).isEmpty()) << a.erro.toStdString();
  const auto moldura = MolduraAnexo::doBanco(I::db_);
  ASSERT_TRUE(moldura);
  EXPECT_FALSE(moldura->logo.isNull());
}

TEST_F(DemoInstallation, BidInviteeWithInvalidCpfIsReachedByTheInviteeJoin) {
  const auto r = linhasDoLayout("ConvLict.txt");
  QStringList invalidos;
  // Rows whose document fails the CPF/CNPJ check are collected by supplier code, and code 7 must
  // be among them.
  for (const QVariantMap &l : r)
    if (!VALIDA_CPF_CNPJ(l.value(QStringLiteral("INSMF")).toString()))
      invalidos << l.value(QStringLiteral("CODIF")).toString();
  EXPECT_TRUE(invalidos.contains(QStringLiteral("7"))) << invalidos.join(QLatin1Char(',')).toStdString();
  // The supplier is a natural person (11 digits) whose check digits are wrong.
  const auto f = linhas(QStringLiteral("SELECT INSMF FROM DESFOR WHERE CODIF = 7"));
  ASSERT_EQ(f.size(), 1);
  // SO_NUMEROS strips punctuation. Eleven digits mark a natural person's CPF, not a company's
  // CNPJ.
  EXPECT_EQ(SO_NUMEROS(f[0].value(QStringLiteral("INSMF")).toString()).size(), 11);
}

TEST_F(DemoInstallation, CommitmentsOfMarchCarryEachCheckedError) {
  // The commitments of March for entity 1. Correlated counts tell whether each contract and tender
  // number named on a commitment exists in its register.
  const auto r = linhas(marco(QStringLiteral(
      "SELECT A.NEMPG, A.CONTRATO, A.NUMLIC, C.INSMF, C.CODIF, A.PRODU, "
      "  (SELECT COUNT(*) FROM CONTRATOS K WHERE K.CODIGO = A.CONTRATO) AS TEM_CONTRATO, "
      "  (SELECT COUNT(*) FROM CADLIC L WHERE L.NUMLIC = A.NUMLIC) AS TEM_LICITACAO "
      "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
      "WHERE (B.EMPRESA = {E} OR B.EMPRESA IS NULL) AND (A.VADEM > 0) AND (B.EXTRA = 'N') "
      "AND (A.DATAE >= {I} AND A.DATAE <= {F}) ORDER BY A.NEMPG")));
  int documentoInvalido = 0, contratoAusente = 0, licitacaoAusente = 0, contratoPresente = 0, zeros = 0;
  bool quebra = false, apostrofo = false, longo = false;
  for (const QVariantMap &l : r) {
    const QString insmf = l.value(QStringLiteral("INSMF")).toString();
    if (!VALIDA_CPF_CNPJ(insmf))
      ++documentoInvalido;
    if (SO_NUMEROS(insmf) == QStringLiteral("00000000000"))
      ++zeros;
    if (!l.value(QStringLiteral("CONTRATO")).toString().isEmpty())
      (l.value(QStringLiteral("TEM_CONTRATO")).toInt() == 0 ? contratoAusente : contratoPresente)++;
    if (!l.value(QStringLiteral("NUMLIC")).toString().isEmpty() && l.value(QStringLiteral("TEM_LICITACAO")).toInt() == 0)
      ++licitacaoAusente;
    const QString produ = l.value(QStringLiteral("PRODU")).toString();
    quebra |= produ.contains(QStringLiteral("\r\n"));
    apostrofo |= produ.contains(QLatin1Char('\''));
    // Line breaks are taken out and the text is cleaned before measuring, so the 250 limit applies
    // to what would be written.
    longo |= LIMPA_TEXTO(TIRA_QUEBRA(produ)).size() > 250;
  }
  EXPECT_GE(documentoInvalido, 2); // the mistyped CPF and the payroll without document
  EXPECT_GE(zeros, 1);
  EXPECT_GE(contratoAusente, 1);
  EXPECT_GE(contratoPresente, 1);
  EXPECT_GE(licitacaoAusente, 1);
  EXPECT_TRUE(quebra);
  EXPECT_TRUE(apostrofo);
  EXPECT_TRUE(longo);
  // An all-zero CPF passes the check, so all-zero documents are counted apart from the invalid
  // ones.
  EXPECT_TRUE(VALIDA_CPF_CNPJ(QStringLiteral("000.000.000-00")));
}

TEST_F(DemoInstallation, ChartOfAccountsHasAnAccountWithoutCourtRelationship) {
  // Accounts of entity 1 that have journal entries, with their court SEQ and code.
  const auto r = linhas(QStringLiteral(
      "SELECT DISTINCT K.BALCO, K.SEQ_TCE, K.CODIGO_TCE FROM CONPLA_KVOR K INNER JOIN CONDIA C ON C.BALCO = K.BALCO "
      "AND C.EMPRESA = K.EMPRESA WHERE K.EMPRESA = 1"));
  QStringList semSeq, codigoAusente;
  QStringList contasTce;
  for (const ContaDoTribunal &c : planoDeContasDoTribunal())
    contasTce << c.conta;
  for (const QVariantMap &l : r) {
    if (l.value(QStringLiteral("SEQ_TCE")).toString().isEmpty())
      semSeq << l.value(QStringLiteral("BALCO")).toString();
    const QString codigo = l.value(QStringLiteral("CODIGO_TCE")).toString();
    if (!codigo.isEmpty() && !contasTce.contains(codigo))
      codigoAusente << l.value(QStringLiteral("BALCO")).toString();
  }
  // Exactly one account lacks a SEQ, and exactly one names a court code missing from the court
  // chart.
  EXPECT_EQ(semSeq, QStringList{QStringLiteral("311207")});
  EXPECT_EQ(codigoAusente, QStringList{QStringLiteral("111901")});
  // The unrelated account is a bank account moved in March: with "ignore
  // accounts without relationship" it drops out of the paying accounts.
  const auto pagas = linhasDoLayout("PagEmp.txt", true);
  bool usada = false;
  for (const QVariantMap &l : pagas)
    usada |= l.value(QStringLiteral("BALCO")).toString() == QStringLiteral("311207");
  EXPECT_TRUE(usada);
}

TEST_F(DemoInstallation, PaymentFromFourBankAccountsReachesThePayingAccounts) {
  // Through the joins of the payments file's paying accounts: one commitment
  // paid on one day from four accounts, one more than the file has fields for.
  const auto r = linhas(marco(QStringLiteral(
      "SELECT A.NEMPG, A.DTLAN, COUNT(DISTINCT E.BALCO) AS CONTAS FROM RATEIO_PAGAMENTO A "
      "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESFOR D ON D.CODIF = B.CODIF "
      "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESCON E ON E.CONTA = A.CONTA "
      "INNER JOIN CONPLA_KVOR P ON P.BALCO = E.BALCO AND P.EMPRESA = E.EMPRESA "
      "WHERE (C.EMPRESA = {E} OR C.EMPRESA IS NULL) AND (A.DTLAN >= {I} AND A.DTLAN <= {F}) AND (C.EXTRA = 'N') "
      "AND (NOT D.INSMF IS NULL OR D.INSMF <> '') AND ((B.VADEM > 0) OR (B.TPEM = 'DA' AND B.VADEM < 0)) "
      "GROUP BY A.NEMPG, A.DTLAN HAVING COUNT(DISTINCT E.BALCO) >= 4")));
  EXPECT_FALSE(r.isEmpty());
  // That look-up runs once per payment line: the index it needs carries the
  // selectivity of the loaded rows, not of an empty table.
  const auto s = linhas(QStringLiteral(
      "SELECT RDB$STATISTICS AS S FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_RATEIO_NEMPG_DTLAN'"));
  ASSERT_EQ(s.size(), 1);
  EXPECT_GT(s[0].value(QStringLiteral("S")).toDouble(), 0.0);
}

TEST_F(DemoInstallation, FundingSourcesWithoutOrWithUnknownCourtCode) {
  QStringList codigos;
  for (const FonteDoTribunal &f : fontesDoTribunal())
    codigos << f.codigo;
  const auto r = linhas(QStringLiteral("SELECT FONCODIGO, FONCODIGOTCE FROM FONCODIGO ORDER BY FONCODIGO"));
  QStringList vazias, ausentes;
  for (const QVariantMap &l : r) {
    const QString tce = l.value(QStringLiteral("FONCODIGOTCE")).toString();
    // An empty court code and a code missing from the court sources are two different errors. The
    // code is compared by its digits only.
    if (tce.isEmpty())
      vazias << l.value(QStringLiteral("FONCODIGO")).toString();
    else if (!codigos.contains(SO_NUMEROS(tce)))
      ausentes << l.value(QStringLiteral("FONCODIGO")).toString();
  }
  EXPECT_EQ(vazias, QStringList{QStringLiteral("099")});
  EXPECT_EQ(ausentes, QStringList{QStringLiteral("098")});
  // The source without court code is spent in March (by the health fund).
  EXPECT_FALSE(linhas(marco(QStringLiteral(
      "SELECT A.PKEMP FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.FONCODIGO = '099' "
      "AND A.DATAE >= {I} AND A.DATAE <= {F}"))).isEmpty());
}

// March 2010 through layouts 31 to 35: every file is written, and the one data
// error among them is the funding source without court code, logged once.
TEST_F(DemoInstallation, Layouts31To35WriteEveryFileAndLogTheUnrelatedFundingSourceOnce) {
  test::EnvVar home("TCERJ_HOME", dir());
  test::RecordingPresenter mensagens;
  QTemporaryDir saida;
  EntradasGeracao e = entradasDeMarco(saida.path());
  // The CPF is given without punctuation and the act is cleared, but the run still completes, with
  // errors.
  e.cpf = QStringLiteral("11144477735");
  e.ato.clear();
  ErrorLog log;
  test::ObservadorTeste obs;
  // Only layouts 31 to 35 are run, and the whole run must end as completed with errors.
  EXPECT_EQ(test::gera(GenerationRun(I::db_, log, obs), e, 2010, layouts_31_35()), ResultadoGeracao::ConcluidaComErros);
  const char *arquivos[] = {"FolhaPgt.txt", "Fonte.txt", "ItemLic.txt", "LiqEmp.txt", "MovConta.txt"};
  // States arrive in run order, one per file, so the index matches the list above.
  ASSERT_EQ(obs.estados.size(), int(std::size(arquivos)));
  for (int i = 0; i < obs.estados.size(); ++i) {
    EXPECT_EQ(obs.estados[i].arquivo, QString::fromLatin1(arquivos[i]));
    // Only Fonte.txt, at index 1, ends with status "0": it is the one that logged.
    EXPECT_EQ(obs.estados[i].status, i == 1 ? QStringLiteral("0") : QStringLiteral("1")) << arquivos[i];
    EXPECT_GT(obs.estados[i].linhas, 0) << arquivos[i];
    EXPECT_TRUE(QFile::exists(e.caminho + QString::fromLatin1(arquivos[i]))) << arquivos[i];
  }
  ErrorLog gravado;
  // The log is reread from its file, so this checks what was written to disk, not the in-memory
  // log.
  ASSERT_TRUE(gravado.carrega(GenerationRun::arquivoLog()));
  ASSERT_EQ(gravado.entradas().size(), 1);
  const EntradaErro &x = gravado.entradas().first();
  // The entry carries the funding-source layout's sequence number and the source code as its id.
  EXPECT_EQ(x.seq, 32);
  EXPECT_EQ(x.tipo.trimmed(), QStringLiteral("FONTE DE RECURSO"));
  EXPECT_EQ(x.id.trimmed(), QStringLiteral("099"));
}

TEST_F(DemoInstallation, ExpenseAndRevenueItemsAbsentFromTheCourtTables) {
  InMemoryItemTable despesa, receita;
  // The court item tables are loaded into memory as code-to-type maps for tipoDe.
  for (const ItemDoTribunal &i : itensDeDespesaDoTribunal())
    despesa.adiciona(i.codigo, i.tipo);
  for (const ItemDoTribunal &i : itensDeReceitaDoTribunal())
    receita.adiciona(i.codigo, i.tipo);

  QStringList despesaAusente;
  for (const QVariantMap &l : linhasDoLayout("EspDesp.txt")) {
    const QString catec = l.value(QStringLiteral("CATEC")).toString();
    // The code goes through DEVOLVE_ITEM, then its first 8 characters are reduced to digits and
    // looked up. Only 3.3.90.93.00 must be missing.
    if (!despesa.tipoDe(SO_NUMEROS(DEVOLVE_ITEM(catec, despesa).left(8))))
      despesaAusente << catec;
  }
  EXPECT_EQ(despesaAusente, QStringList{QStringLiteral("3.3.90.93.00")});

  QStringList vazio, ausente;
  QSet<QString> tipos;
  for (const QVariantMap &l : linhasDoLayout("EspRec.txt")) {
    // An empty court code and an unknown one are kept apart, like the funding-source check above.
    // Known codes collect their types, and both "1" and "2" must occur.
    const QString tce = l.value(QStringLiteral("BALCO_TCE")).toString();
    if (tce.isEmpty())
      vazio << l.value(QStringLiteral("CODRE")).toString();
    else if (!receita.tipoDe(tce))
      ausente << tce;
    else
      tipos << *receita.tipoDe(tce);
  }
  EXPECT_EQ(vazio, QStringList{QStringLiteral("1.9.1.1.00.00")});
  EXPECT_EQ(ausente, QStringList{QStringLiteral("11212599")});
  EXPECT_TRUE(tipos.contains(QStringLiteral("1")));
  EXPECT_TRUE(tipos.contains(QStringLiteral("2")));

  // A forecast line on a grouping item, which the forecast check reports.
  QStringList agrupadores;
  for (const QVariantMap &l : linhasDoLayout("PrevRec.txt")) {
    const QString c = DEVOLVE_ITEM(l.value(QStringLiteral("CODRE")).toString(), receita);
    // Any type other than "1" marks a grouping item, on which a forecast line is reported.
    const auto tipo = receita.tipoDe(SO_NUMEROS(c.left(8)));
    if (tipo && *tipo != QStringLiteral("1"))
      agrupadores << l.value(QStringLiteral("CODRE")).toString();
  }
  EXPECT_TRUE(agrupadores.contains(QStringLiteral("1.1.1.2.00.00"))) << agrupadores.join(QLatin1Char(',')).toStdString();
}

// A March 2010 run of the municipality, the one tcerj-gerar makes: the tender,
// program and revenue files come in their places, and the revenue line typed
// on a grouping code is logged once, though the forecast and the collection
// both report it.
TEST_F(DemoInstallation, March2010TenderProgramAndRevenueFilesWithTheRevenueItemLoggedOnce) {
  QTemporaryDir trabalho;
  // The home is given with a trailing slash, and the registry file is kept inside the scratch
  // folder.
  test::EnvVar home("TCERJ_HOME", dir() + QLatin1Char('/'));
  test::EnvVar registro("TCERJ_REGISTRO", trabalho.filePath(QStringLiteral("registro.ini")));
  test::RecordingPresenter mensagens;
  Tdm dm;
  ASSERT_TRUE(dm.conecta());
  // The unit code is read through the data module, so the file check at the end uses what the
  // program itself reads.
  const QString unidade = dm.cdsEmpresa(kPrefeitura).value(QStringLiteral("CODAUDESP")).toString();
  EntradasGeracao e = entradasDeMarco(trabalho.filePath(QStringLiteral("saida")));
  e.nome = QStringLiteral("Ana Secretária");
  e.unidade = unidade;
  QDir().mkpath(e.caminho);
  ErrorLog log;
  test::ObservadorTeste obs;
  GenerationRun run(dm.conexao(), log, obs);
  const FimGeracao fim = test::gera(run, e, 2010);
  ASSERT_TRUE(test::erroDe(fim).isEmpty()) << test::erroDe(fim).toStdString();

  const QStringList arquivos = {QStringLiteral("Licitaca.txt"), QStringLiteral("Programappa.txt"),
                                QStringLiteral("Programa.txt"),  QStringLiteral("ProjAtv.txt"),
                                QStringLiteral("PubLic.txt"),    QStringLiteral("RecLanc.txt")};
  // ASSERT_GE of 1 guarantees a file started before the first tender file, so mid(inicio - 1, ...)
  // stays in range.
  const qsizetype inicio = obs.iniciados.indexOf(arquivos.first());
  ASSERT_GE(inicio, 1);
  // The window is the file before, the six files, and the file after: Processo.txt + six +
  // Regulariza.txt, as eight consecutive starts.
  EXPECT_EQ(obs.iniciados.mid(inicio - 1, arquivos.size() + 2),
            QStringList{QStringLiteral("Processo.txt")} + arquivos + QStringList{QStringLiteral("Regulariza.txt")});
  for (const EstadoArquivo &estado : obs.estados) {
    if (!arquivos.contains(estado.arquivo))
      continue;
    EXPECT_GT(estado.linhas, 0) << estado.arquivo.toStdString();
    // Among the six, only RecLanc.txt ends with status "0".
    EXPECT_EQ(estado.status, estado.arquivo == QLatin1String("RecLanc.txt") ? QStringLiteral("0") : QStringLiteral("1"))
        << estado.arquivo.toStdString();
  }

  int registros = 0;
  for (const EntradaErro &x : log.entradas())
    if (x.tipo.trimmed() == QStringLiteral("PREVEISAO DA RECEITA") && x.id.trimmed() == QStringLiteral("1900000000"))
      ++registros;
  EXPECT_EQ(registros, 1);
  // The line is written all the same, with the accounting code's digits.
  QFile rec(e.caminho + QStringLiteral("RecLanc.txt"));
  ASSERT_TRUE(rec.open(QIODevice::ReadOnly));
  // The expected bytes start with the unit code padded to four digits and end with a 16-digit
  // amount, in the same form the amount-field chain produces.
  EXPECT_TRUE(rec.readAll().contains(FORMATA_NUMERO(unidade, 4).toLatin1() + "1" "19000000" "201003" "0000000000310575"));
}

TEST_F(DemoInstallation, InvoiceWithoutValueAndParticipantWithInvalidDocument) {
  bool notaSemValor = false;
  for (const QVariantMap &l : linhasDoLayout("NotaFiscal.txt"))
    notaSemValor |= l.value(QStringLiteral("VALOR")).isNull();
  EXPECT_TRUE(notaSemValor);
  bool invalido = false, minuscula = false;
  for (const QVariantMap &l : linhasDoLayout("PartLic.txt")) {
    invalido |= !VALIDA_CPF_CNPJ(l.value(QStringLiteral("INSMF")).toString());
    // A lowercase status is one of the deliberate data errors.
    minuscula |= l.value(QStringLiteral("STATUS")).toString() == QStringLiteral("a");
  }
  EXPECT_TRUE(invalido);
  EXPECT_TRUE(minuscula);
}

// The invoices and works of March 2010 through the run itself: the five files
// are written, the work with two contracts gives two lines, and the invoice
// without amount is the one entry, once.
TEST_F(DemoInstallation, InvoicesAndWorksOfMarchWithTheInvoiceErrorOnce) {
  QTemporaryDir saida;
  ASSERT_TRUE(saida.isValid());
  test::EnvVar home("TCERJ_HOME", dir());
  test::RecordingPresenter mensagens;
  EntradasGeracao e = entradasDeMarco(saida.path());
  e.nome = QStringLiteral("Ana Secretária");
  e.nomeEmpresa = QStringLiteral("PREFEITURA");
  ErrorLog log;
  test::ObservadorTeste obs;
  GenerationRun run(I::db_, log, obs);
  const FimGeracao fim = test::gera(run, e, 2010, layouts_37_41());
  // Only layouts 37 to 41 are run, and they must end as completed with errors.
  ASSERT_EQ(fim, ResultadoGeracao::ConcluidaComErros) << test::erroDe(fim).toStdString();

  QStringList estados;
  for (const EstadoArquivo &s : obs.estados)
    estados << s.arquivo + QLatin1Char(' ') + s.status;
  EXPECT_EQ(estados, (QStringList{QStringLiteral("NotaFiscal.txt 0"), QStringLiteral("Obra.txt 1"),
                                  QStringLiteral("ObraContrato.txt 1"), QStringLiteral("ObraFis.txt 1"),
                                  QStringLiteral("ObraMed.txt 1")}));
  // A file that cannot be opened gives no lines, so the count below fails instead of crashing.
  auto linhasDe = [&](const char *arquivo) {
    QFile f(e.caminho + QLatin1String(arquivo));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split('\n') : QList<QByteArray>();
  };
  int contratosDaObra = 0;
  for (const QByteArray &l : linhasDe("ObraContrato.txt"))
    contratosDaObra += l.mid(4, 10) == "0032010   ";
  EXPECT_EQ(contratosDaObra, 2);

  // The commitment of the invoice without amount names the entry.
  QString empenho;
  for (const QVariantMap &l : linhasDoLayout("NotaFiscal.txt"))
    if (l.value(QStringLiteral("VALOR")).isNull())
      empenho = l.value(QStringLiteral("NEMPG")).toString();
  ASSERT_FALSE(empenho.isEmpty());
  ErrorLog gravado;
  ASSERT_TRUE(gravado.carrega(GenerationRun::arquivoLog()));
  ASSERT_EQ(gravado.entradas().size(), 1);
  const EntradaErro &x = gravado.entradas().first();
  EXPECT_EQ(x.seq, 37);
  EXPECT_EQ(x.tipo.trimmed(), QStringLiteral("NOTA FISCAL"));
  EXPECT_EQ(x.id.trimmed(), empenho);
  // The message text, spelling included, is matched exactly as the run writes it.
  EXPECT_EQ(x.erro.trimmed(), QStringLiteral("O VALOR DA NOTA FISCAL ESTA VÁZIO PARA O EMPRENHO \"") + empenho
                                  + QLatin1Char('"'));
}

TEST_F(DemoInstallation, NullDatesAndAmountsOnlyWhereTheQueriesProtectThem) {
  // Amendment without value nor end date (the layout wraps VALOR in COALESCE).
  const auto ad = linhas(marco(QStringLiteral(
      "SELECT VALOR, DATAENCERRAMENTO FROM CONTRATOSADITAMENTO WHERE DTLAN >= {I} AND DTLAN <= {F}")));
  bool semValor = false, semData = false;
  for (const QVariantMap &l : ad) {
    semValor |= l.value(QStringLiteral("VALOR")).isNull();
    semData |= l.value(QStringLiteral("DATAENCERRAMENTO")).isNull();
  }
  EXPECT_TRUE(semValor);
  EXPECT_TRUE(semData);
  // A reversal without liquidation date; quotes without price and SUBEM.
  EXPECT_FALSE(linhas(marco(QStringLiteral(
      "SELECT PKEMP FROM DESPES WHERE VADEM < 0 AND DTLIQ IS NULL AND DATAE >= {I} AND DATAE <= {F}"))).isEmpty());
  EXPECT_FALSE(linhas(QStringLiteral("SELECT * FROM CADPRO WHERE VAUN1 IS NULL AND SUBEM IS NULL")).isEmpty());
  // One agreement amendment without value: written as zero and logged.
  EXPECT_EQ(linhas(marco(QStringLiteral(
      "SELECT TERMO FROM CADCONVADITAMENTO WHERE VALOR IS NULL AND DTLAN >= {I} AND DTLAN <= {F}"))).size(), 1);
  // The other amounts that reach the court files without COALESCE are never
  // null in the demo.
  const char *protegidos[] = {
      "SELECT COUNT(*) FROM RECALP WHERE VALOR IS NULL",
      "SELECT COUNT(*) FROM DESPESAD WHERE TIPO = 'V' AND VALORBILH IS NULL",
      "SELECT COUNT(*) FROM CONTRATOS WHERE VALCON IS NULL",
      "SELECT COUNT(*) FROM CADCONV WHERE VALOR IS NULL",
      "SELECT COUNT(*) FROM DESDIS WHERE DOTAC IS NULL",
      "SELECT COUNT(*) FROM CADPRO P INNER JOIN CADLIC L ON L.NUMLIC = P.NUMLIC WHERE P.QUAN1 IS NULL",
      "SELECT COUNT(*) FROM CONDIA WHERE DEBIT IS NULL OR CREDI IS NULL",
      "SELECT COUNT(*) FROM CADOBRA WHERE VALOR IS NULL OR QUANT IS NULL OR UNIDADE IS NULL",
      "SELECT COUNT(*) FROM CADOBRAMEDICAO WHERE VALOR IS NULL",
      "SELECT COUNT(*) FROM RECDIS WHERE TOTOR IS NULL AND EXTRA = 'N'",
      "SELECT COUNT(*) FROM CADLIC WHERE VALOR IS NULL",
      "SELECT COUNT(*) FROM ORDCAI WHERE CREDI IS NULL OR DEBIT IS NULL",
      "SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE VALOR IS NULL",
      "SELECT COUNT(*) FROM RECEIT WHERE VAREC IS NULL",
      "SELECT COUNT(*) FROM DESSUB WHERE DTPAG IS NOT NULL AND VAPAG IS NULL",
  };
  // Each query returns one count, and first().first() reads its only column from the row map.
  for (const char *sql : protegidos) {
    const auto n = linhas(QString::fromLatin1(sql));
    ASSERT_EQ(n.size(), 1);
    EXPECT_EQ(n.first().first().toInt(), 0) << sql;
  }
}

TEST_F(DemoInstallation, TextsKeepAccentsApostrophesAndLineBreaks) {
  const auto r = linhas(QStringLiteral("SELECT HISTORICO FROM CADDECRETO WHERE DECRETO = '012/2010'"));
  ASSERT_EQ(r.size(), 1);
  // Accents, the apostrophe and the CR LF break must come back byte for byte from the database.
  EXPECT_EQ(r[0].value(QStringLiteral("HISTORICO")).toString(),
            QStringLiteral("Abre créditos adicionais ao orçamento de 2010\r\npara atender às despesas d'Educação e Obras."));
  const auto c = linhas(QStringLiteral("SELECT CLNT1 FROM CADCLI"));
  EXPECT_EQ(c[0].value(QStringLiteral("CLNT1")).toString(), nomeDoCliente());
}

TEST_F(DemoInstallation, CourtTablesMatchTheDemoData) {
  DataPacket receita;
  ASSERT_TRUE(readDataPacket(dir() + QStringLiteral("/KVOR_8/TABDEF/ESP_RECEITA_RJ.XML"), &receita));
  QSet<QString> anos, tiposDe2008;
  // Every revenue item code in the court table must be 8 characters long. Year 2008 must hold both
  // types "0" and "1".
  for (const DataPacketRow &l : receita.linhas) {
    anos << l.value(QStringLiteral("ANO"));
    if (l.value(QStringLiteral("ANO")) == QStringLiteral("2008"))
      tiposDe2008 << l.value(QStringLiteral("TIPO"));
    EXPECT_EQ(l.value(QStringLiteral("CODIGO")).size(), 8);
  }
  EXPECT_TRUE(anos.contains(QStringLiteral("2008")));
  EXPECT_GE(anos.size(), 2);
  EXPECT_TRUE(tiposDe2008.contains(QStringLiteral("0")));
  EXPECT_TRUE(tiposDe2008.contains(QStringLiteral("1")));

  DataPacket plano;
  ASSERT_TRUE(readDataPacket(dir() + QStringLiteral("/KVOR_8/TABDEF/PLANO_CONTAS_RJ.XML"), &plano));
  QMap<QString, QString> seqDaConta;
  QSet<QString> tiposDoPlano;
  for (const DataPacketRow &l : plano.linhas) {
    // Maps each court account to its SEQ, so the entity's relationships can be checked against it
    // below.
    seqDaConta.insert(l.value(QStringLiteral("CONTA")), l.value(QStringLiteral("SEQ")));
    tiposDoPlano << l.value(QStringLiteral("TIPO"));
  }
  EXPECT_EQ(tiposDoPlano, (QSet<QString>{QStringLiteral("S"), QStringLiteral("N")}));
  // Every relationship, but the deliberate one, points to a court account
  // and carries that account's SEQ.
  for (const QVariantMap &l : linhas(QStringLiteral(
           "SELECT BALCO, CODIGO_TCE, SEQ_TCE FROM CONPLA_KVOR WHERE CODIGO_TCE IS NOT NULL AND BALCO <> '111901'"))) {
    const QString codigo = l.value(QStringLiteral("CODIGO_TCE")).toString();
    ASSERT_TRUE(seqDaConta.contains(codigo)) << codigo.toStdString();
    EXPECT_EQ(seqDaConta.value(codigo), l.value(QStringLiteral("SEQ_TCE")).toString()) << codigo.toStdString();
  }

  DataPacket fontes;
  ASSERT_TRUE(readDataPacket(dir() + QStringLiteral("/KVOR_8/TABDEF/FONTE_RECURSO_RJ.XML"), &fontes));
  // The index is checked first, because at() on -1 would be out of range.
  ASSERT_GE(fontes.indiceCampo(QStringLiteral("CODIGO")), 0);
  EXPECT_EQ(fontes.campos.at(fontes.indiceCampo(QStringLiteral("CODIGO"))).largura, 20);
  EXPECT_EQ(fontes.campos.at(fontes.indiceCampo(QStringLiteral("DESCRICAO"))).largura, 80);
}

// March 2010 through layouts 25 to 30: every file is written and each data
// error of the month is logged once, with the run's own texts.
TEST_F(DemoInstallation, March2010WritesLayouts25To30AndLogsEachOfTheirErrorsOnce) {
  QTemporaryDir saida;
  test::EnvVar home("TCERJ_HOME", dir());
  test::RecordingPresenter mensagens;
  const EntradasGeracao e = entradasDeMarco(saida.path());
  ErrorLog log;
  test::ObservadorTeste obs;
  const FimGeracao r = test::gera(GenerationRun(I::db_, log, obs), e, 2010, layouts_25_30());
  ErrorLog gravado;
  // The log is loaded right after the run, but lido is asserted only after the status and file
  // checks, so those still report when the log is missing.
  const bool lido = gravado.carrega(GenerationRun::arquivoLog());
  ASSERT_EQ(r, ResultadoGeracao::ConcluidaComErros);

  QMap<QString, QString> status;
  for (const EstadoArquivo &s : obs.estados)
    status.insert(s.arquivo, s.status);
  const QMap<QString, QString> esperado = {
      {QStringLiteral("Dotacao.txt"), QStringLiteral("1")}, {QStringLiteral("Empenho.txt"), QStringLiteral("0")},
      {QStringLiteral("EspDesp.txt"), QStringLiteral("0")}, {QStringLiteral("EspRec.txt"), QStringLiteral("0")},
      {QStringLiteral("EstorEmp.txt"), QStringLiteral("1")}, {QStringLiteral("Fiscal.txt"), QStringLiteral("1")}};
  EXPECT_EQ(status, esperado);
  for (const QString &arquivo : esperado.keys())
    EXPECT_GT(QFileInfo(saida.filePath(arquivo)).size(), 0) << arquivo.toStdString();

  // The commitments that name a contract and a tender the registers lack.
  auto empenhoDe = [&](const char *coluna, const char *valor) {
    // Returns an empty id when no commitment has the value. The expected entries would then fail
    // to match.
    const auto l = linhas(QStringLiteral("SELECT NEMPG FROM DESPES WHERE %1 = '%2'")
                              .arg(QLatin1String(coluna), QLatin1String(valor)));
    return l.isEmpty() ? QString() : l.first().value(QStringLiteral("NEMPG")).toString();
  };
  const QString semContrato = empenhoDe("CONTRATO", "CT-999/2009");
  const QString semLicitacao = empenhoDe("NUMLIC", "CC-077/2009");
  const QString fornecedor = QStringLiteral("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\" ");
  const QString item = QStringLiteral("INFORME NO MODULO ATUAL MENU \"RELACIONAMENTO DAS TABELAS\", "
                                      "\"RELACIONAMENTO DA RECEITA ORÇAMENTÁRIA");
  const QStringList esperadas = {
      QStringLiteral("26|EMPENHOS|7|CPF/CNPJ INVALIDO (COD. 7)|") + fornecedor,
      QStringLiteral("26|EMPENHOS|10|CPF/CNPJ INVALIDO (COD. 10)|") + fornecedor,
      QStringLiteral("26|EMPENHOS|COD. CT-999/2009 - EMP. %1|NUMERO DO CONTRATO NAO ENCONTRADO (COD. CT-999/2009 - EMP. %1)|"
                     "INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"CONTRATOS\" ").arg(semContrato),
      QStringLiteral("26|EMPENHOS|COD. CC-077/2009 - EMP. %1|NUMERO DA LICITACAO NAO ENCONTRADO (COD. CC-077/2009 - EMP. %1)|"
                     "INFORME NO MODULO COMPRAS MENU \"LICITACOES\"").arg(semLicitacao),
      QStringLiteral("27|ESPECIFICACAO DA RECEITA|3.3.90.93.00|CODIGO INVALIDO (3.3.90.93.00)|"
                     "INFORME NO MODULO CONTAS MENU \"DESPESA\" - \"FICHA DA DESPESA\" - \"MANUTENCAO DAS FICHAS\", ORCAMENTARIO"),
      QStringLiteral("28|ESPECIFICACAO DA RECEITA|11212599|CODIGO INVALIDO (11212599)|") + item,
      QStringLiteral("28|ESPECIFICACAO DA RECEITA||CODIGO INVALIDO ()|") + item,
  };
  ASSERT_TRUE(lido);
  const QStringList entradas = entradasDoLog(gravado);
  // The set comparison catches missing or unexpected entries. The size comparison then catches any
  // entry logged twice.
  EXPECT_EQ(QSet<QString>(entradas.begin(), entradas.end()), QSet<QString>(esperadas.begin(), esperadas.end()));
  EXPECT_EQ(entradas.size(), esperadas.size()) << entradas.join(QLatin1Char('\n')).toStdString();
}

// March 2010 through layouts 42 to 48: every file is written, the payment
// from four bank accounts lists its first three, and each data error of the
// month is logged once, with the run's own texts.
TEST_F(DemoInstallation, March2010WritesLayouts42To48AndLogsEachOfTheirErrorsOnce) {
  QTemporaryDir saida;
  test::EnvVar home("TCERJ_HOME", dir());
  test::RecordingPresenter mensagens;
  const EntradasGeracao e = entradasDeMarco(saida.path());
  ErrorLog log;
  test::ObservadorTeste obs;
  const FimGeracao r = test::gera(GenerationRun(I::db_, log, obs), e, 2010, layouts_42_48());
  ErrorLog gravado;
  const bool lido = gravado.carrega(GenerationRun::arquivoLog());
  ASSERT_EQ(r, ResultadoGeracao::ConcluidaComErros);

  QMap<QString, QString> status;
  for (const EstadoArquivo &s : obs.estados)
    status.insert(s.arquivo, s.status);
  // The tender participants' file keeps "1" although it logs.
  const QMap<QString, QString> esperado = {
      {QStringLiteral("Orgao.txt"), QStringLiteral("1")},    {QStringLiteral("PagEmp.txt"), QStringLiteral("1")},
      {QStringLiteral("PartConv.txt"), QStringLiteral("1")}, {QStringLiteral("PartLic.txt"), QStringLiteral("1")},
      {QStringLiteral("PrevRec.txt"), QStringLiteral("0")},  {QStringLiteral("Processo.txt"), QStringLiteral("1")}};
  EXPECT_EQ(status, esperado);
  for (const QString &arquivo : esperado.keys())
    EXPECT_GT(QFileInfo(saida.filePath(arquivo)).size(), 0) << arquivo.toStdString();

  // The commitment paid from four accounts on one day: its line carries the
  // first three shares' accounts.
  const auto pagamento = linhas(marco(QStringLiteral(
      "SELECT A.NEMPG, A.DTLAN, E.BALCO FROM RATEIO_PAGAMENTO A INNER JOIN DESCON E ON E.CONTA = A.CONTA "
      "WHERE A.PKEMP = (SELECT FIRST 1 R.PKEMP FROM RATEIO_PAGAMENTO R WHERE R.DTLAN >= {I} AND R.DTLAN <= {F} "
      "GROUP BY R.PKEMP, R.DTLAN HAVING COUNT(*) >= 4) ORDER BY A.REG")));
  ASSERT_GE(pagamento.size(), 4);
  QFile pagEmp(saida.filePath(QStringLiteral("PagEmp.txt")));
  ASSERT_TRUE(pagEmp.open(QIODevice::ReadOnly));
  // The key is NEMPG right-justified to 10, plus the date as ddMMyyyy: 18 bytes, compared at
  // offset 8. For example, NEMPG 123 on 15 March gives "       12315032010".
  const QByteArray chave = QByteArray::number(pagamento[0].value(QStringLiteral("NEMPG")).toInt()).rightJustified(10)
                           + pagamento[0].value(QStringLiteral("DTLAN")).toDate().toString(QStringLiteral("ddMMyyyy")).toLatin1();
  QByteArray linha;
  for (const QByteArray &l : pagEmp.readAll().split('\n'))
    if (l.mid(8, 18) == chave)
      linha = l;
  ASSERT_FALSE(linha.isEmpty()) << chave.toStdString();
  // The three account fields are 34 bytes each, at offsets 46, 80 and 114. The fourth share's
  // account is not on the line.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(linha.mid(46 + 34 * i, 34).trimmed(), pagamento[i].value(QStringLiteral("BALCO")).toByteArray()) << i;

  const QString fornecedor = QStringLiteral("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\" ");
  const QString receita = QStringLiteral(
      "INFORME NO MODULO CONTAS MENU \"RECEITA\" - \"FICHA DA RECEITA\" - \"MANUTENCAO DAS FICHAS\", ORCAMENTARIO");
  auto previsao = [&](const char *codre) {
    return QStringLiteral("47|PREVEISAO DA RECEITA|%1|PREVEISAO DA RECEITA == CODIGO INVALIDO (%1)|")
               .arg(QLatin1String(codre)) + receita;
  };
  const QStringList esperadas = {
      QStringLiteral("45|MODULO|7|CPF/CNPJ INVALIDO (COD. 7)|") + fornecedor,
      QStringLiteral("45|MODULO|8|CPF/CNPJ INVALIDO (COD. 8)|") + fornecedor,
      previsao("1.1.1.2.00.00"),
      previsao("1900000000"),
      previsao("7.7.2.1.00.00"),
  };
  ASSERT_TRUE(lido);
  const QStringList entradas = entradasDoLog(gravado);
  EXPECT_EQ(QSet<QString>(entradas.begin(), entradas.end()), QSet<QString>(esperadas.begin(), esperadas.end()));
  EXPECT_EQ(entradas.size(), esperadas.size()) << entradas.join(QLatin1Char('\n')).toStdString();
}

TEST(DemoDestination, RefusesAnExistingNonEmptyFolderUnlessReplacing) {
  QTemporaryDir pasta;
  const QString destino = pasta.filePath(QStringLiteral("instalacao"));
  // A destination that does not exist yet is accepted, as is an existing empty folder.
  EXPECT_TRUE(recusaDestino(destino, false).isEmpty());
  QDir().mkpath(destino);
  EXPECT_TRUE(recusaDestino(destino, false).isEmpty()); // empty folder is fine
  QFile f(destino + QStringLiteral("/leia-me.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString recusa = recusaDestino(destino, false);
  // The refusal text names the --substituir option.
  EXPECT_TRUE(recusa.contains(QStringLiteral("--substituir"))) << recusa.toStdString();
  EXPECT_TRUE(recusaDestino(destino, true).isEmpty());
  // Replacing is refused when the destination is a file rather than a folder.
  EXPECT_FALSE(recusaDestino(f.fileName(), true).isEmpty());           // a file, not a folder
  EXPECT_FALSE(recusaDestino(pasta.filePath(QStringLiteral("kvor_8/demo")), false).isEmpty());
  OpcoesDemo opcoes;
  opcoes.destino = destino;
  QString motivo;
  // The full build refuses the same non-empty folder and must leave its file in place.
  EXPECT_FALSE(criaInstalacaoDemo(opcoes, nullptr, &motivo));
  EXPECT_TRUE(QFile::exists(f.fileName())); // untouched
}

TEST(DemoDestination, FailureHalfWayLeavesNothingBehind) {
  QTemporaryDir pasta;
  OpcoesDemo opcoes;
  opcoes.destino = pasta.filePath(QStringLiteral("instalacao"));
  // The previous value is saved and put back after the call, even though the build is expected to
  // fail.
  const QByteArray antes = qgetenv("TCERJ_ISQL");
  qputenv("TCERJ_ISQL", "/nao/existe/isql");
  QString motivo;
  const bool ok = criaInstalacaoDemo(opcoes, nullptr, &motivo);
  if (antes.isEmpty())
    qunsetenv("TCERJ_ISQL");
  else
    qputenv("TCERJ_ISQL", antes);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(motivo.isEmpty());
  // The temp folder must be empty afterwards, hidden entries included. This shows the half-built
  // installation was removed.
  EXPECT_TRUE(QDir(pasta.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
      << QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(QLatin1Char(' ')).toStdString();
}

TEST(DemoData, SameSeedSameDatabase) {
  // Two fillings of fresh databases give the same rows.
  QTemporaryDir pasta;
  QStringList somas;
  // Two fresh databases are filled with the same scale and compared by a summary of their data.
  for (const char *nome : {"A.FDB", "B.FDB"}) {
    const QString arquivo = test::bancoNovo(pasta.path(), QString::fromLatin1(nome));
    ASSERT_FALSE(arquivo.isEmpty());
    {
      QSqlDatabase db = abre(arquivo, QString::fromLatin1(nome));
      ASSERT_TRUE(db.isOpen());
      QString motivo;
      QMap<QString, qint64> contagem;
      ASSERT_TRUE(preencheBancoDemo(db, 1, &contagem, &motivo)) << motivo.toStdString();
      QSqlQuery q(db);
      // The summary joins the supplier documents in code order, three sums, the journal count and
      // the latest commitment date into one text per database.
      ASSERT_TRUE(q.exec(QStringLiteral(
          "SELECT (SELECT LIST(INSMF, ',') FROM (SELECT INSMF FROM DESFOR ORDER BY CODIF)), "
          "(SELECT SUM(VADEM) FROM DESPES), (SELECT SUM(VAPAG) FROM DESSUB), (SELECT SUM(DEBIT - CREDI) FROM CONDIA), "
          "(SELECT COUNT(*) FROM CONDIA), (SELECT MAX(DATAE) FROM DESPES) FROM RDB$DATABASE")));
      ASSERT_TRUE(q.next());
      QStringList partes;
      for (int i = 0; i < 6; ++i)
        partes << q.value(i).toString();
      somas << partes.join(QLatin1Char('|'));
      // The query is finished and the connection closed inside the block, so removeDatabase below
      // finds no copy still in use.
      q.finish();
      db.close();
    }
    QSqlDatabase::removeDatabase(QString::fromLatin1(nome));
  }
  ASSERT_EQ(somas.size(), 2);
  EXPECT_EQ(somas[0], somas[1]);
}

} // namespace
