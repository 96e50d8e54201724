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
#include <gtest/gtest.h>

#include <memory>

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
  return sql.replace(QStringLiteral("{E}"), QStringLiteral("1"))
      .replace(QStringLiteral("{I}"), QStringLiteral("'01.03.2010'"))
      .replace(QStringLiteral("{F}"), QStringLiteral("'31.03.2010'"));
}

// The installation is built once per test run (the layout cases are a suite
// of their own) and removed when the run ends.
class InstalacaoCompartilhada : public ::testing::Environment {
public:
  static void constroi() {
    if (tentou_)
      return;
    tentou_ = true;
    pasta_ = std::make_unique<QTemporaryDir>();
    construida_ = test::copiaDemo(pasta_->filePath(QStringLiteral("demo")), &resumo_, &motivo_);
    if (construida_)
      db_ = abre(resumo_.banco, QStringLiteral("demo-teste"));
  }
  void TearDown() override {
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
[[maybe_unused]] ::testing::Environment *const kAmbiente =
    ::testing::AddGlobalTestEnvironment(new InstalacaoCompartilhada);

class DemoInstallation : public ::testing::Test {
protected:
  using I = InstalacaoCompartilhada;
  static void SetUpTestSuite() { I::constroi(); }
  void SetUp() override {
    ASSERT_TRUE(I::construida_) << I::motivo_.toStdString();
    ASSERT_TRUE(I::db_.isOpen()) << I::db_.lastError().text().toStdString();
  }

  // Every row of a query, as maps from column name to value.
  static QList<QVariantMap> linhas(const QString &sql) {
    QList<QVariantMap> resultado;
    QSqlQuery q(I::db_);
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
      ADD_FAILURE() << sql.toStdString() << "\n" << q.lastError().text().toStdString();
      return resultado;
    }
    const QSqlRecord r = q.record(); // the column names, once per query
    while (q.next()) {
      QVariantMap linha;
      for (int i = 0; i < r.count(); ++i)
        linha.insert(r.fieldName(i), q.value(i));
      resultado.append(linha);
    }
    return resultado;
  }

  static QString dir() { return I::resumo_.destino; }

  // March 2010 of the town hall into `saida`, inputs that pass every check.
  static EntradasGeracao entradasDeMarco(const QString &saida) {
    EntradasGeracao e;
    e.mes = 3;
    e.nome = QStringLiteral("DEMONSTRACAO");
    e.cpf = QStringLiteral("111.444.777-35");
    e.inicioMandato = dataDigitada(QStringLiteral("01/01/2009"));
    e.ato = QStringLiteral("2 - Decreto");
    e.caminho = saida + QLatin1Char('/');
    e.empresa = 1;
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
  const auto tabelas = linhas(QStringLiteral(
      "SELECT TRIM(RDB$RELATION_NAME) AS NOME FROM RDB$RELATIONS "
      "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
  ASSERT_GT(tabelas.size(), 40);
  for (const QVariantMap &t : tabelas) {
    const QString nome = t.value(QStringLiteral("NOME")).toString();
    const auto n = linhas(QStringLiteral("SELECT COUNT(*) AS N FROM ") + nome);
    ASSERT_EQ(n.size(), 1);
    EXPECT_GT(n.first().value(QStringLiteral("N")).toInt(), 0) << nome.toStdString();
  }
}

TEST_F(DemoInstallation, EntitiesAndUnitCodes) {
  const auto e = linhas(QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP FROM TABEMPRESA ORDER BY EMPRESA"));
  ASSERT_EQ(e.size(), 3);
  EXPECT_EQ(e[0].value(QStringLiteral("CODAUDESP")).toInt(), kUnidadePrefeitura);
  EXPECT_FALSE(e[1].value(QStringLiteral("CODAUDESP")).isNull());
  EXPECT_TRUE(e[2].value(QStringLiteral("CODAUDESP")).isNull());
  EXPECT_EQ(e[1].value(QStringLiteral("NOME")).toString(), QStringLiteral("CÂMARA MUNICIPAL DE SANTA CECÍLIA D'ITAPERU"));
  const auto c = linhas(QStringLiteral("SELECT MEXER, CLNT1 FROM CADCLI"));
  ASSERT_EQ(c.size(), 1);
  EXPECT_EQ(c[0].value(QStringLiteral("MEXER")).toInt(), 2010);
}

// Each query is the one the program runs for the layout (entity 1, March
// 2010), reduced to the joins and conditions that decide which rows come.
struct Consulta {
  const char *nome;
  const char *sql;
};

class LayoutQueries : public DemoInstallation, public ::testing::WithParamInterface<Consulta> {};

TEST_P(LayoutQueries, FindRowsForMarch2010) {
  const auto r = linhas(marco(QString::fromUtf8(GetParam().sql)));
  EXPECT_FALSE(r.isEmpty()) << GetParam().nome;
}

const Consulta kConsultas[] = {
    {"01_AdCont", "SELECT DISTINCT DD.EMPRESA, AD.CONTRATO, AD.TERMO, COALESCE(AD.VALOR, 0) AS VALOR FROM CONTRATOSADITAMENTO AD INNER JOIN CONTRATOS CO ON CO.CODIGO = AD.CONTRATO INNER JOIN DESPES DP ON DP.CONTRATO = CO.CODIGO LEFT JOIN DESDIS DD ON DD.FICHA = DP.FICHA LEFT JOIN TABPROJATIV TP ON TP.PROJATIV = DD.PROJATIV LEFT JOIN TABUNIDADE TU ON TU.CODLO = DD.CODLO WHERE (DD.EMPRESA = {E} OR DD.EMPRESA IS NULL) AND AD.DTLAN >= {I} AND AD.DTLAN <= {F}"},
    {"02_AdConv", "SELECT DISTINCT DD.EMPRESA, AD.CONVENIO, AD.TERMO, AD.VALOR FROM CADCONVADITAMENTO AD INNER JOIN CADCONV CO ON CO.CONVENIO = AD.CONVENIO INNER JOIN DESPES DP ON DP.VINGRUPO = CO.VINGRUPO AND DP.VINCODIGO = CO.VINCODIGO LEFT JOIN DESDIS DD ON DD.FICHA = DP.FICHA WHERE (DD.EMPRESA = {E} OR DD.EMPRESA IS NULL) AND AD.DTLAN >= {I} AND AD.DTLAN <= {F}"},
    {"03_AltOrc", "SELECT C.FICHA, B.IE, B.DECRETO, SUM(B.VALOR) AS VALOR FROM DESDIS C INNER JOIN DESALD B ON B.FICHA = C.FICHA INNER JOIN CADDECRETO D ON D.DECRETO = B.DECRETO WHERE (C.EMPRESA = {E}) AND (B.DTLAN >= {I} AND B.DTLAN <= {F}) GROUP BY C.FICHA, B.IE, B.DECRETO"},
    {"05_APrevRec", "SELECT A.DTLAN, A.VALOR, B.CODRE FROM RECALP A INNER JOIN RECDIS B ON A.FICHA = B.FICHA WHERE (B.EMPRESA = {E} OR B.EMPRESA IS NULL) AND A.DTLAN >= {I} AND A.DTLAN <= {F}"},
    {"07_Bilhete", "SELECT B.NEMPG, A.NUMBILH, A.VALORBILH FROM DESPESAD A INNER JOIN VIEWVAPAG B ON B.PKEMP = A.PKEMP INNER JOIN DESPES D ON D.PKEMP = B.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESFOR F ON F.CODIF = B.CODIF WHERE C.EMPRESA = {E} AND (A.TIPO = 'V') AND (A.DATABILH >= {I} AND A.DATABILH <= {F})"},
    {"13_Concilia", "SELECT B.BALCO, A.GRUPO, A.NOME, A.SALDO FROM CONCILIA({F}) A INNER JOIN DESCON B ON B.CONTA = A.CONTA INNER JOIN CONPLA_KVOR P ON P.BALCO = B.BALCO AND P.EMPRESA = B.EMPRESA WHERE (B.EMPRESA = {E} OR B.EMPRESA IS NULL) AND (A.GRUPO < 5) AND (B.BALCO NOT LIKE '3111%') AND (CAST(A.SALDO AS NUMERIC(14,2)) <> 0) AND A.GRUPO > 0"},
    {"15_ContaCont", "SELECT DISTINCT CONPLA_KVOR.BALCO FROM CONPLA_KVOR INNER JOIN CONDIA ON CONDIA.BALCO = CONPLA_KVOR.BALCO AND CONDIA.EMPRESA = CONPLA_KVOR.EMPRESA LEFT JOIN DESCON ON DESCON.BALCO = CONPLA_KVOR.BALCO WHERE (CONPLA_KVOR.EMPRESA = {E} OR CONPLA_KVOR.EMPRESA IS NULL) AND DESCON.BANCO IS NOT NULL"},
    {"16_Contrato", "SELECT DISTINCT A.CODIGO, B.INSMF, D.FONCODIGO, A.VALCON FROM CONTRATOS A INNER JOIN DESFOR B ON B.CODIF = A.CODIF LEFT JOIN DESPES C ON C.CONTRATO = A.CODIGO LEFT JOIN DESDIS D ON D.FICHA = C.FICHA WHERE (A.EMPRESA = {E} OR D.EMPRESA IS NULL) AND (A.VIGENI >= {I} AND A.VIGENI <= {F})"},
    {"18_Convenio", "SELECT A.NUMCONV, D.FICHA, A.VALOR FROM CADCONV A INNER JOIN DESFOR B ON B.CODIF = A.CODIF LEFT JOIN DESPES C ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO LEFT JOIN DESDIS D ON D.FICHA = C.FICHA WHERE (D.EMPRESA = {E} OR D.EMPRESA IS NULL) AND (A.DATA >= {I} AND A.DATA <= {F})"},
    {"19_ConvLict", "SELECT DISTINCT CADPRO.NUMLIC, DESFOR.INSMF, DESFOR.CODIF FROM CADPRO INNER JOIN CADEST ON CADPRO.CADPRO = CADEST.CADPRO INNER JOIN DESFOR ON DESFOR.CODIF = CADPRO.CODIF INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC LEFT JOIN DESDIS ON DESDIS.FICHA = CADPRO.FICHA WHERE (DESDIS.EMPRESA = {E} OR DESDIS.EMPRESA IS NULL) AND (CADLIC.DTADJ IS NOT NULL) AND (CADLIC.DTHOM >= {I} AND CADLIC.DTHOM <= {F})"},
    {"20_Cotacao", "SELECT CADPRO.NUMLIC, CADPRO.ITEM, COALESCE(CADPRO.SUBEM,0) AS SUBEM, COALESCE(CADPRO.VAUN1,0) AS VAUN1 FROM CADPRO INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC INNER JOIN CADEST ON CADPRO.CADPRO = CADEST.CADPRO INNER JOIN DESFOR ON DESFOR.CODIF = CADPRO.CODIF LEFT JOIN DESDIS ON DESDIS.FICHA = CADPRO.FICHA WHERE (DESDIS.EMPRESA = {E} OR DESDIS.EMPRESA IS NULL) AND (CADLIC.DTADJ IS NOT NULL) AND (CADLIC.DTHOM >= {I} AND CADLIC.DTHOM <= {F})"},
    {"21_Diaria_A", "SELECT B.NEMPG, P.DTPAG, SUM(P.VAPAG) AS VAPAG FROM TCMCE_DIARIA D INNER JOIN VIEWLIQ A ON A.PKEMP = D.PKEMP AND A.NUMSUB = D.NUMSUB INNER JOIN DESSUB P ON P.PKEMP = A.PKEMP AND P.NUMSUB = A.NUMSUB INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA WHERE (C.EMPRESA = {E}) AND (P.DTPAG >= {I} AND P.DTPAG <= {F}) GROUP BY B.NEMPG, P.DTPAG"},
    {"21_Diaria_B", "SELECT B.NEMPG, B.DTPAG, SUM(B.VAPAG) AS VAPAG FROM DESPESAD A INNER JOIN VIEWVAPAG B ON B.PKEMP = A.PKEMP INNER JOIN DESPES D ON D.PKEMP = B.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESFOR F ON F.CODIF = B.CODIF WHERE C.EMPRESA = {E} AND (A.TIPO = 'D') AND (A.DTPRESTACAO >= {I} AND A.DTPRESTACAO <= {F}) GROUP BY B.NEMPG, B.DTPAG"},
    {"25_Dotacao", "SELECT A.CATEC, SUM(A.DOTAC) AS DOTAC FROM DESDIS A WHERE A.EMPRESA = {E} AND A.EXTRA = 'N' AND (A.DT_INSERIR >= {I} AND A.DT_INSERIR <= {F}) GROUP BY A.CATEC"},
    {"26_Empenho", "SELECT A.NEMPG, C.INSMF FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR C ON C.CODIF = A.CODIF WHERE (B.EMPRESA = {E} OR B.EMPRESA IS NULL) AND (A.VADEM > 0) AND (B.EXTRA = 'N') AND (A.DATAE >= {I} AND A.DATAE <= {F})"},
    {"27_EspDesp", "SELECT DISTINCT A.CATEC, B.NOME FROM DESDIS A INNER JOIN TABCATEC B ON A.CATEC = B.CATEC WHERE A.EMPRESA ={E}"},
    {"28_EspRec", "SELECT DISTINCT A.CODRE, B.NOMRE, A.BALCO_TCE FROM RECDIS A INNER JOIN RECTAB B ON B.CODRE = A.CODRE WHERE A.EXTRA='N' AND A.EMPRESA = {E}"},
    {"EstorEmp", "SELECT (SELECT DD.NEMPG FROM DESPES DD WHERE DD.PKEMP = A.PKEMPA) AS NEMPG, A.VADEM, A.DTLIQ FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR C ON C.CODIF = A.CODIF WHERE (B.EMPRESA = {E} OR B.EMPRESA IS NULL) AND A.VADEM < 0 AND B.EXTRA = 'N' AND (A.DATAE >= {I} AND A.DATAE <= {F})"},
    {"30_Fiscal", "SELECT * FROM CADFISCAL"},
    {"31_FolhaPgt", "SELECT A.NEMPG, A.VAPAG FROM VIEWVAPAG A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR F ON F.CODIF = A.CODIF WHERE (B.EMPRESA = {E} OR B.EMPRESA IS NULL) AND (A.VAPAG > 0 AND B.EXTRA = 'N') AND (A.DTPAG >= {I} AND A.DTPAG <= {F}) AND (SUBSTRING(D.CATEC FROM 1 FOR 3) = '3.1')"},
    {"32_Fonte", "SELECT * FROM FONCODIGO"},
    {"33_ItemLic", "SELECT DISTINCT A.NUMLIC, A.ITEM, A.QUAN1 FROM CADPRO A INNER JOIN CADEST E ON E.CADPRO = A.CADPRO INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC LEFT JOIN DESDIS D ON D.FICHA = A.FICHA WHERE (D.EMPRESA = {E} OR D.EMPRESA IS NULL) AND (L.DTHOM IS NOT NULL) AND (L.DTHOM >= {I} AND L.DTHOM <= {F})"},
    {"34_LiqEmp", "SELECT DESPES.NEMPG, A.DATAE, SUM(A.VADEM) AS VADEM FROM VIEWLIQ A INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP INNER JOIN DESDIS B ON B.FICHA = DESPES.FICHA INNER JOIN DESFOR C ON C.CODIF = DESPES.CODIF WHERE (B.EMPRESA = {E} OR B.EMPRESA IS NULL) AND (A.DATAE >= {I} AND A.DATAE <= {F}) AND B.EXTRA = 'N' GROUP BY DESPES.NEMPG, A.DATAE"},
    {"35_MovConta", "SELECT A.BALCO, SUM(A.DEBIT) AS DEBIT, SUM(A.CREDI) AS CREDI FROM CONDIA A INNER JOIN CONPLA_KVOR B ON B.BALCO = A.BALCO AND B.EMPRESA = A.EMPRESA WHERE (A.DATAE >= {I} AND A.DATAE <= {F}) AND (A.EMPRESA = {E} OR A.EMPRESA IS NULL) GROUP BY 1"},
    {"37_NotaFiscal", "SELECT P.NEMPG, A.NOTA, A.VALOR FROM NOTA A INNER JOIN VIEWVAPAG P ON P.PKEMP = A.PKEMP INNER JOIN DESPES E ON E.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = P.FICHA INNER JOIN DESFOR D ON D.CODIF = P.CODIF WHERE (C.EMPRESA = {E} OR C.EMPRESA IS NULL) AND (P.DTPAG >= {I} AND P.DTPAG <= {F}) AND (A.DTLAN >= {I} AND A.DTLAN <= {F}) AND (C.EXTRA = 'N') AND A.NOTA <> '000000000000'"},
    {"38_Obra", "SELECT * FROM CADOBRA A WHERE A.EMPRESA = {E} AND A.DATA >= {I} AND A.DATA <= {F}"},
    {"39_ObraContrato", "SELECT A.NUMERO, B.CODIGO FROM CADOBRA A INNER JOIN CONTRATOS B ON B.NUMOBRA = A.NUMERO WHERE A.EMPRESA = {E} AND A.DATA >= {I} AND A.DATA <= {F}"},
    {"40_ObraFis", "SELECT A.NUMERO, B.NUMFISCAL FROM CADOBRA A INNER JOIN CADOBRAFISCAL B ON B.NUMOBRA = A.NUMERO WHERE A.EMPRESA = {E} AND A.DATA >= {I} AND A.DATA <= {F}"},
    {"41_ObraMed", "SELECT A.NUMERO, B.NUMMED, B.VALOR FROM CADOBRA A INNER JOIN CADOBRAMEDICAO B ON B.NUMOBRA = A.NUMERO WHERE A.EMPRESA = {E} AND A.DATA >= {I} AND A.DATA <= {F}"},
    {"42_Orgao", "SELECT DISTINCT (A.PODER||A.ORGAO) AS ORGAO, A.NOME FROM TABORGAO A INNER JOIN DESORC B ON B.PODER = A.PODER WHERE (B.EMPRESA = {E})"},
    {"43_PagEmp", "SELECT A.NEMPG, A.DTPAG, SUM(A.VAPAG) AS VALOR FROM VIEWVAPAG A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESFOR D ON D.CODIF = B.CODIF INNER JOIN DESDIS C ON C.FICHA = B.FICHA WHERE (C.EMPRESA = {E} OR C.EMPRESA IS NULL) AND (A.DTPAG >= {I} AND A.DTPAG <= {F}) AND C.EXTRA = 'N' AND ((B.VADEM > 0) OR (B.TPEM = 'DA' AND B.VADEM < 0)) GROUP BY A.NEMPG, A.DTPAG"},
    {"43_PagEmp_contas", "SELECT E.BALCO FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESFOR D ON D.CODIF = B.CODIF INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESCON E ON E.CONTA = A.CONTA INNER JOIN CONPLA_KVOR P ON P.BALCO = E.BALCO AND P.EMPRESA = E.EMPRESA WHERE (C.EMPRESA = {E} OR C.EMPRESA IS NULL) AND (A.DTLAN >= {I} AND A.DTLAN <= {F}) AND (C.EXTRA = 'N') AND (NOT D.INSMF IS NULL OR D.INSMF <> '') AND ((B.VADEM > 0) OR (B.TPEM = 'DA' AND B.VADEM < 0))"},
    {"44_PartConv", "SELECT A.NUMCONV, B.INSMF, A.VALOR FROM CADCONV A INNER JOIN DESFOR B ON A.CODIF = B.CODIF INNER JOIN RECDIS C ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO WHERE (C.EMPRESA = {E}) AND (A.DATA >= {I} And A.DATA <= {F})"},
    {"45_PartLic", "SELECT PROLIC.NUMLIC, DESFOR.INSMF, PROLIC.STATUS FROM PROLIC INNER JOIN CADLIC ON CADLIC.NUMLIC = PROLIC.NUMLIC INNER JOIN DESFOR ON DESFOR.CODIF= PROLIC.CODIF WHERE (CADLIC.DTHOM IS NOT NULL) AND (CADLIC.DTHOM >= {I} AND CADLIC.DTHOM<= {F})"},
    {"47_PrevRec", "SELECT B.CODRE, SUM(B.TOTOR) AS TOTOR FROM RECDIS B WHERE B.EMPRESA = {E} AND B.EXTRA = 'N' GROUP BY B.CODRE HAVING SUM(B.TOTOR) <> 0"},
    {"48_Processo", "SELECT A.NEMPG, A.ORDPG, SUM(A.VALOR) AS VALOR FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESFOR D ON D.CODIF = B.CODIF INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESCON E ON E.CONTA = A.CONTA WHERE (C.EMPRESA = {E} OR C.EMPRESA IS NULL) AND (A.DTLAN >= {I} AND A.DTLAN <= {F}) AND (C.EXTRA = 'N') AND (B.VADEM > 0) GROUP BY A.NEMPG, A.ORDPG"},
    {"49_Licitaca", "SELECT A.NUMLIC, A.MODLIC, A.DISCR7, A.VALOR FROM CADLIC A WHERE (A.DTADJ IS NOT NULL) AND (A.DTHOM >= {I} AND A.DTHOM <= {F})"},
    {"50_Programappa", "SELECT A.CODDISCRI, (COALESCE(SUM(B.VALOR01),0) + COALESCE(SUM(B.VALOR02),0) + COALESCE(SUM(B.VALOR03),0) + COALESCE(SUM(B.VALOR04),0)) AS VALOR FROM PPAPROG A INNER JOIN PPAACOES B ON B.CODIGO = A.CODIGO AND B.ANO = A.ANO GROUP BY A.CODDISCRI"},
    {"51_Programa", "SELECT A.PROGRAMA, A.NOME, SUM(B.DOTAC) AS VALOR FROM TABPROGRAMA A INNER JOIN DESDIS B ON A.PROGRAMA = B.PROGRAMA WHERE B.EMPRESA = {E} OR B.EMPRESA IS NULL GROUP BY A.PROGRAMA, A.NOME"},
    {"53_ProjAtv", "SELECT A.PROJATIV, A.NOME, B.FUNCAO FROM TABPROJATIV A INNER JOIN DESORC B ON B.PROJATIV = A.PROJATIV WHERE B.EMPRESA = {E} OR B.EMPRESA IS NULL"},
    {"55_PubLic", "SELECT A.NUMLIC, A.DTPUB, A.NOMPUBL FROM CADLIC A WHERE (A.DTPUB IS NOT NULL) AND (A.DTPUB >= {I} AND A.DTPUB <= {F})"},
    {"56_RecLanc", "SELECT SUBSTRING(RECDIS.CODRE FROM 1 FOR 10) AS CODRE, SUM(RECEITA_NIVEL.MES) AS DOTAC FROM RECEITA_NIVEL({I},{F}) INNER JOIN RECDIS ON RECEITA_NIVEL.FICHA = RECDIS.FICHA WHERE RECDIS.EMPRESA = {E} AND SUBSTRING(RECDIS.CODRE FROM 1 FOR 1) <> '9' GROUP BY SUBSTRING(RECDIS.CODRE FROM 1 FOR 10) HAVING SUM(RECEITA_NIVEL.MES) <> 0"},
    {"56_RecLanc_deducoes", "SELECT SUBSTRING(RECDIS.CODRE FROM 1 FOR 10) AS CODRE, (SUM(RECEITA_NIVEL.MES)*-1) AS DOTAC FROM RECEITA_NIVEL({I},{F}) INNER JOIN RECDIS ON RECEITA_NIVEL.FICHA = RECDIS.FICHA WHERE RECDIS.EMPRESA = {E} AND SUBSTRING(RECDIS.CODRE FROM 1 FOR 1) = '9' GROUP BY SUBSTRING(RECDIS.CODRE FROM 1 FOR 10) HAVING SUM(RECEITA_NIVEL.MES) <> 0"},
    {"58_Regulariza", "SELECT A.REG, (A.CREDI+A.DEBIT) AS VALOR, B.BALCO FROM ORDCAI A INNER JOIN DESCON B ON B.CONTA = A.CONTA INNER JOIN CONPLA_KVOR P ON P.BALCO = B.BALCO AND P.EMPRESA = B.EMPRESA WHERE (B.EMPRESA = {E} OR B.EMPRESA IS NULL) AND (B.BALCO NOT LIKE '3111%') AND (A.DTLAN < {I}) AND (A.DTCONCILIA >= {I} And A.DTCONCILIA <= {F})"},
    {"61_Retencao", "SELECT B.NEMPG, A.DTLAN, P.BALCO, SUM(A.VAREC) AS VAREC FROM RECEIT A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESFOR E ON E.CODIF = B.CODIF INNER JOIN DESDIS C ON C.FICHA = B.FICHA LEFT JOIN DESCON P ON P.CONTA = A.CONTA WHERE (C.EMPRESA = {E} OR C.EMPRESA IS NULL) AND (A.DTLAN >= {I} AND A.DTLAN <= {F}) AND (C.EXTRA = 'N') GROUP BY 1,2,3"},
    {"67_UnidOrca", "SELECT DISTINCT (A.PODER||A.ORGAO) AS ORGAO, A.NOME, A.UNIDADE FROM TABUNIDADE A INNER JOIN DESORC B ON B.CODLO = A.CODLO WHERE (B.EMPRESA = {E})"},
    {"68_Restosap_cancelamentos", "SELECT A.NEMPG, A.VADEM, B.RPROC FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE (B.EMPRESA = {E} OR B.EMPRESA IS NULL) AND (A.DATAE >= {I} AND A.DATAE <= {F}) AND (B.BALCO LIKE '3211%') AND (A.VADEM < 0)"},
    {"68_Restosap_pagamentos", "SELECT A.NEMPG, C.RPROC, SUM(A.VAPAG) AS VALOR FROM VIEWVAPAG A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESFOR D ON D.CODIF = B.CODIF INNER JOIN DESDIS C ON C.FICHA = B.FICHA WHERE (C.EMPRESA = {E} OR C.EMPRESA IS NULL) AND (A.DTPAG >= {I} AND A.DTPAG <= {F}) AND (C.BALCO LIKE '3211%') AND (B.VADEM > 0) GROUP BY A.NEMPG, C.RPROC"},
    // Reports.
    {"modelo2_adiantamentos", "SELECT E.NOME, D.VADEM, A.DTPRESTACAO FROM DESPES D INNER JOIN DESDIS I ON I.FICHA = D.FICHA INNER JOIN TABEMPRESA E ON E.EMPRESA = I.EMPRESA INNER JOIN DESPESAD A ON A.PKEMP = D.PKEMP INNER JOIN DESFOR F ON F.CODIF = D.CODIF WHERE D.TPEM = 'AD'"},
    {"modelo5_restos", "SELECT D.PROC, F.NOME, T.FONCODIGOTCE, A.PROCESSADO FROM CALCULA_APAGAR('31.12.2010') A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESPES D ON D.PKEMP = A.PKEMP INNER JOIN DESFOR F ON F.CODIF = A.CODIF INNER JOIN FONCODIGO T ON T.FONCODIGO = B.FONCODIGO WHERE (B.EXTRA = 'N' or B.BALCO LIKE '3211%') AND A.PROCESSADO > 0 AND B.EMPRESA = {E}"},
    {"modelo6_cheques", "SELECT CONTA, CHEQN, SUM(DEBIT) AS DEBIT FROM ORDCAI WHERE (DTCONCILIA IS NULL OR DTCONCILIA>'31.03.2010') AND CONTA='12345-6' AND DTLAN<='31.03.2010' AND DEBIT<>0 AND ((NOME NOT LIKE 'Saldo de B%' ) OR (NOME IS NULL)) GROUP BY CONTA,CHEQN"},
    {"modelo6_anexo1", "SELECT CONTA, SUM(CREDI) AS CREDI FROM ORDCAI WHERE (DTCONCILIA IS NULL OR DTCONCILIA>'31.03.2010') AND CONTA='12345-6' AND DTLAN<='31.03.2010' AND CREDI<>0 AND ((NOME NOT LIKE 'Saldo de B%') OR (NOME IS NULL)) GROUP BY CONTA"},
    {"modelo6_anexo2", "SELECT * FROM ORDCAIBANCO WHERE CONTA='12345-6' AND ((DTCONCILIA<='31.03.2010' AND (DTCONTABILIZADO>'31.03.2010' OR DTCONTABILIZADO IS NULL))) AND DEBIT<>0"},
    {"modelo6_anexo3", "SELECT * FROM ORDCAIBANCO WHERE CONTA='12345-6' AND ((DTCONCILIA<='31.03.2010' AND (DTCONTABILIZADO>'31.03.2010' OR DTCONTABILIZADO IS NULL))) AND CREDI<>0"},
    {"modelo6_saldo_extrato", "SELECT (SUM(CREDI)-SUM(DEBIT)) AS SALDO_BANCO FROM PROCEDURE_ORDCAIBANCO('12345-6','01.01.2010','31.03.2010') WHERE DTCONCILIA <='31.03.2010' HAVING COUNT(*) > 0"},
    {"quadroA_decretos", "SELECT C.DECRETO, B.IE, SUM(B.VALOR) AS VALOR, D.CREDITO, D.FONGRUPO FROM CADDECRETO C INNER JOIN DESALD B ON B.DECRETO = C.DECRETO INNER JOIN DESDIS D ON D.FICHA = B.FICHA WHERE C.DATAPUB BETWEEN {I} AND {F} AND B.DTLAN BETWEEN {I} AND {F} GROUP BY C.DECRETO, B.IE, D.CREDITO, D.FONGRUPO"},
    {"anexoIX", "SELECT VW.NEMPG, (SELECT FIRST 1 CONTA FROM CHEQORD WHERE CHEQORD.ORDPG=VW.ORDPG) AS CONTA, DF.NOME FROM VIEWVAPAG_ORDPG({I},{F}) VW INNER JOIN DESPES DP ON DP.PKEMP = VW.PKEMP INNER JOIN DESDIS DD ON DD.FICHA = VW.FICHA INNER JOIN DESFOR DF ON DF.CODIF = VW.CODIF WHERE DD.FICHA IS NOT NULL and DD.Empresa = {E} and DP.vingrupo like '%'"},
    {"quadro_educacao_fundeb", "SELECT P.NEMPG, SUM(P.VAPAG) AS VAPAG FROM VIEWVAPAG_ORDPG({I},{F}) P INNER JOIN DESPES E ON E.PKEMP = P.PKEMP INNER JOIN DESDIS D ON D.FICHA = P.FICHA INNER JOIN DESFOR F ON F.CODIF = P.CODIF LEFT JOIN FONGRUPO G ON G.FONGRUPO = D.FONGRUPO LEFT JOIN FONCODIGO C ON C.FONCODIGO = D.FONCODIGO LEFT JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO WHERE (D.FICHA IS NOT NULL) AND (D.EMPRESA = {E}) AND (D.FUNCAO = 12) AND ((UPPER(D.TIPO) = UPPER('FM')) OR (UPPER(D.TIPO) = UPPER('FO'))) AND (D.EXTRA ='N') GROUP BY P.NEMPG"},
    {"modelo11_inventario_2009", "SELECT M.CODIGO_PAT_MOV FROM PT_MOVBEM M INNER JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV LEFT JOIN PT_CADPATS SP ON SP.CODIGO_SET = P.CODIGO_SET_ATU_PAT LEFT JOIN PT_CADPATD SD ON SD.CODIGO_DES = SP.CODIGO_DES_SET WHERE (M.TIPO_MOV = 'A') AND (M.DATA_MOV <= '31.12.2009') AND (NOT EXISTS (SELECT B.CODIGO_PAT_MOV FROM PT_MOVBEM B WHERE B.CODIGO_PAT_MOV = M.CODIGO_PAT_MOV AND B.TIPO_MOV = 'B' AND B.DATA_MOV <= '31.12.2009'))"},
    {"modelo12_movimento", "SELECT M.BALCO_MOV, SUM(M.VALOR_MOV) AS VALOR FROM PT_MOVBEM M INNER JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV LEFT JOIN CONPLA C ON C.BALCO = M.BALCO_MOV WHERE M.DATA_MOV >= '01.01.2010' AND M.DATA_MOV <= {F} GROUP BY M.BALCO_MOV"},
    {"modelo17_baixas", "SELECT P.DISCR_PAT FROM PT_MOVBEM M INNER JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV LEFT JOIN PT_CADPATS SP ON SP.CODIGO_SET = P.CODIGO_SET_ATU_PAT LEFT JOIN TABEMPRESA EP ON EP.EMPRESA = SP.EMPRESA_SET WHERE (M.TIPO_MOV = 'B') AND (M.DATA_MOV >= {I} AND M.DATA_MOV <= {F})"},
    {"modelo18_ficha", "SELECT P.CODIGO_PAT, T.DESCRICAO_TMV FROM PT_MOVBEM M INNER JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV LEFT JOIN PT_TIPOMOV T ON T.CODIGO_TMV = M.TIPO_MOV LEFT JOIN PT_CADPATS S ON S.CODIGO_SET = M.CODIGO_SET_MOV LEFT JOIN TABEMPRESA E ON E.EMPRESA = S.EMPRESA_SET WHERE (M.TIPO_MOV = 'R') AND (M.DATA_MOV >= '01.01.2010' AND M.DATA_MOV <= '31.12.2010')"},
    {"modelo20_geral", "SELECT B.PRODUTO, B.SALDO_ATUAL, P.BALCO FROM BALANCETE_COMPRAS('-1', '01.01.2010', {F}, '___.___.___') B INNER JOIN CADEST P ON P.CADPRO = B.PRODUTO"},
    {"modelo20_setor", "SELECT B.DESTINO, B.PRODUTO FROM BALANCETE_COMPRAS_DESTINO('-1', '01.01.2010', {F}, '___.___.___', '%') B INNER JOIN CADEST P ON P.CADPRO = B.PRODUTO"},
    {"modelo21_consumo", "SELECT d.empresa, COALESCE(SUM(B.VALOR_ENTRADA), 0) AS COMPRAS FROM BALANCETE_COMPRAS_DESTINO('1',{I},{F},'%','%') B RIGHT JOIN DESTINO D ON D.cod = B.destino INNER JOIN CADEST P ON P.CADPRO = B.PRODUTO WHERE (d.empresa = 1) GROUP BY 1 HAVING SUM(B.VALOR_ENTRADA) > 0"},
    {"modelo21_permanente_compras", "SELECT C.empresa_pat, SUM(c.valaqu_pat) FROM PT_CADPAT C WHERE C.balco_pat LIKE '331%' AND extract(month from c.datae_pat) = 3 AND extract(year from c.datae_pat) = (select CADCLI.MEXER from CADCLI) GROUP BY 1"},
    {"modelo21_permanente_baixas", "SELECT C.empresa_pat, SUM(m.valor_mov) FROM PT_CADPAT C left JOIN pt_movbem M ON M.codigo_pat_mov = c.codigo_pat WHERE C.balco_pat LIKE '331%' AND extract(month from c.dtpag_pat) = 3 AND extract(year from c.dtpag_pat) = (select CADCLI.MEXER from CADCLI) GROUP BY 1"},
    {"modelo21_assinaturas", "SELECT NOME FROM RESPONSAVEIS WHERE EMPRESA = '1' and TIPO_RELAT = 'CONFERIDO' and TIPO_RESP = 'COORD. GERAL ALMOXARIFADO'"},
    {"logo", "SELECT LOGO FROM LOGO WHERE LOGO IS NOT NULL"},
};

// The March 2010 text of a query of the table above, by name.
QString consulta(const char *nome) {
  for (const Consulta &c : kConsultas)
    if (qstrcmp(c.nome, nome) == 0)
      return marco(QString::fromUtf8(c.sql));
  ADD_FAILURE() << "no query " << nome;
  return {};
}

INSTANTIATE_TEST_SUITE_P(Demo, LayoutQueries, ::testing::ValuesIn(kConsultas),
                         [](const ::testing::TestParamInfo<Consulta> &i) { return std::string(i.param.nome); });

TEST_F(DemoInstallation, BidInviteeWithInvalidCpfIsReachedByTheInviteeJoin) {
  const auto r = linhas(consulta("19_ConvLict"));
  QStringList invalidos;
  for (const QVariantMap &l : r)
    if (!VALIDA_CPF_CNPJ(l.value(QStringLiteral("INSMF")).toString()))
      invalidos << l.value(QStringLiteral("CODIF")).toString();
  EXPECT_TRUE(invalidos.contains(QStringLiteral("7"))) << invalidos.join(QLatin1Char(',')).toStdString();
  // The supplier is a natural person (11 digits) whose check digits are wrong.
  const auto f = linhas(QStringLiteral("SELECT INSMF FROM DESFOR WHERE CODIF = 7"));
  ASSERT_EQ(f.size(), 1);
  EXPECT_EQ(SO_NUMEROS(f[0].value(QStringLiteral("INSMF")).toString()).size(), 11);
}

TEST_F(DemoInstallation, CommitmentsOfMarchCarryEachCheckedError) {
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
  EXPECT_TRUE(VALIDA_CPF_CNPJ(QStringLiteral("000.000.000-00")));
}

TEST_F(DemoInstallation, ChartOfAccountsHasAnAccountWithoutCourtRelationship) {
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
  EXPECT_EQ(semSeq, QStringList{QStringLiteral("311207")});
  EXPECT_EQ(codigoAusente, QStringList{QStringLiteral("111901")});
  // The unrelated account is a bank account moved in March: with "ignore
  // accounts without relationship" it drops out of the paying accounts.
  const auto pagas = linhas(consulta("43_PagEmp_contas"));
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
  e.cpf = QStringLiteral("11144477735");
  e.ato.clear();
  ErrorLog log;
  test::ObservadorTeste obs;
  EXPECT_EQ(test::gera(GenerationRun(I::db_, log, obs), e, 2010, layouts_31_35()), ResultadoGeracao::ConcluidaComErros);
  const char *arquivos[] = {"FolhaPgt.txt", "Fonte.txt", "ItemLic.txt", "LiqEmp.txt", "MovConta.txt"};
  ASSERT_EQ(obs.estados.size(), int(std::size(arquivos)));
  for (int i = 0; i < obs.estados.size(); ++i) {
    EXPECT_EQ(obs.estados[i].arquivo, QString::fromLatin1(arquivos[i]));
    EXPECT_EQ(obs.estados[i].status, i == 1 ? QStringLiteral("0") : QStringLiteral("1")) << arquivos[i];
    EXPECT_GT(obs.estados[i].linhas, 0) << arquivos[i];
    EXPECT_TRUE(QFile::exists(e.caminho + QString::fromLatin1(arquivos[i]))) << arquivos[i];
  }
  ErrorLog gravado;
  ASSERT_TRUE(gravado.carrega(GenerationRun::arquivoLog()));
  ASSERT_EQ(gravado.entradas().size(), 1);
  const EntradaErro &x = gravado.entradas().first();
  EXPECT_EQ(x.seq, 32);
  EXPECT_EQ(x.tipo.trimmed(), QStringLiteral("FONTE DE RECURSO"));
  EXPECT_EQ(x.id.trimmed(), QStringLiteral("099"));
}

TEST_F(DemoInstallation, ExpenseAndRevenueItemsAbsentFromTheCourtTables) {
  InMemoryItemTable despesa, receita;
  for (const ItemDoTribunal &i : itensDeDespesaDoTribunal())
    despesa.adiciona(i.codigo, i.tipo);
  for (const ItemDoTribunal &i : itensDeReceitaDoTribunal())
    receita.adiciona(i.codigo, i.tipo);

  QStringList despesaAusente;
  for (const QVariantMap &l : linhas(consulta("27_EspDesp"))) {
    const QString catec = l.value(QStringLiteral("CATEC")).toString();
    if (!despesa.tipoDe(SO_NUMEROS(DEVOLVE_ITEM(catec, despesa).left(8))))
      despesaAusente << catec;
  }
  EXPECT_EQ(despesaAusente, QStringList{QStringLiteral("3.3.90.93.00")});

  QStringList vazio, ausente;
  QSet<QString> tipos;
  for (const QVariantMap &l : linhas(consulta("28_EspRec"))) {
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
  for (const QVariantMap &l : linhas(consulta("47_PrevRec"))) {
    const QString c = DEVOLVE_ITEM(l.value(QStringLiteral("CODRE")).toString(), receita);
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
  test::EnvVar home("TCERJ_HOME", dir() + QLatin1Char('/'));
  test::EnvVar registro("TCERJ_REGISTRO", trabalho.filePath(QStringLiteral("registro.ini")));
  test::RecordingPresenter mensagens;
  Tdm dm;
  ASSERT_TRUE(dm.conecta());
  const QString unidade = dm.cdsEmpresa(kPrefeitura).value(QStringLiteral("CODAUDESP")).toString();
  EntradasGeracao e;
  e.mes = 3;
  e.nome = QStringLiteral("Ana Secretária");
  e.cpf = QStringLiteral("111.444.777-35");
  e.inicioMandato = dataDigitada(QStringLiteral("01/01/2009"));
  e.ato = QStringLiteral("2 - Decreto");
  e.caminho = trabalho.filePath(QStringLiteral("saida/"));
  e.empresa = kPrefeitura;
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
  const qsizetype inicio = obs.iniciados.indexOf(arquivos.first());
  ASSERT_GE(inicio, 1);
  EXPECT_EQ(obs.iniciados.mid(inicio - 1, arquivos.size() + 2),
            QStringList{QStringLiteral("Processo.txt")} + arquivos + QStringList{QStringLiteral("Regulariza.txt")});
  for (const EstadoArquivo &estado : obs.estados) {
    if (!arquivos.contains(estado.arquivo))
      continue;
    EXPECT_GT(estado.linhas, 0) << estado.arquivo.toStdString();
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
  EXPECT_TRUE(rec.readAll().contains(FORMATA_NUMERO(unidade, 4).toLatin1() + "1" "19000000" "201003" "0000000000310575"));
}

TEST_F(DemoInstallation, InvoiceWithoutValueAndParticipantWithInvalidDocument) {
  bool notaSemValor = false;
  for (const QVariantMap &l : linhas(consulta("37_NotaFiscal")))
    notaSemValor |= l.value(QStringLiteral("VALOR")).isNull();
  EXPECT_TRUE(notaSemValor);
  bool invalido = false, minuscula = false;
  for (const QVariantMap &l : linhas(consulta("45_PartLic"))) {
    invalido |= !VALIDA_CPF_CNPJ(l.value(QStringLiteral("INSMF")).toString());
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
  ASSERT_EQ(fim, ResultadoGeracao::ConcluidaComErros) << test::erroDe(fim).toStdString();

  QStringList estados;
  for (const EstadoArquivo &s : obs.estados)
    estados << s.arquivo + QLatin1Char(' ') + s.status;
  EXPECT_EQ(estados, (QStringList{QStringLiteral("NotaFiscal.txt 0"), QStringLiteral("Obra.txt 1"),
                                  QStringLiteral("ObraContrato.txt 1"), QStringLiteral("ObraFis.txt 1"),
                                  QStringLiteral("ObraMed.txt 1")}));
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
  for (const QVariantMap &l : linhas(consulta("37_NotaFiscal")))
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
  for (const char *sql : protegidos) {
    const auto n = linhas(QString::fromLatin1(sql));
    ASSERT_EQ(n.size(), 1);
    EXPECT_EQ(n.first().first().toInt(), 0) << sql;
  }
}

TEST_F(DemoInstallation, TextsKeepAccentsApostrophesAndLineBreaks) {
  const auto r = linhas(QStringLiteral("SELECT HISTORICO FROM CADDECRETO WHERE DECRETO = '012/2010'"));
  ASSERT_EQ(r.size(), 1);
  EXPECT_EQ(r[0].value(QStringLiteral("HISTORICO")).toString(),
            QStringLiteral("Abre créditos adicionais ao orçamento de 2010\r\npara atender às despesas d'Educação e Obras."));
  const auto c = linhas(QStringLiteral("SELECT CLNT1 FROM CADCLI"));
  EXPECT_EQ(c[0].value(QStringLiteral("CLNT1")).toString(), nomeDoCliente());
}

TEST_F(DemoInstallation, CourtTablesMatchTheDemoData) {
  DataPacket receita;
  ASSERT_TRUE(readDataPacket(dir() + QStringLiteral("/KVOR_8/TABDEF/ESP_RECEITA_RJ.XML"), &receita));
  QSet<QString> anos, tiposDe2008;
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
  const QByteArray chave = QByteArray::number(pagamento[0].value(QStringLiteral("NEMPG")).toInt()).rightJustified(10)
                           + pagamento[0].value(QStringLiteral("DTLAN")).toDate().toString(QStringLiteral("ddMMyyyy")).toLatin1();
  QByteArray linha;
  for (const QByteArray &l : pagEmp.readAll().split('\n'))
    if (l.mid(8, 18) == chave)
      linha = l;
  ASSERT_FALSE(linha.isEmpty()) << chave.toStdString();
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
  EXPECT_TRUE(recusaDestino(destino, false).isEmpty());
  QDir().mkpath(destino);
  EXPECT_TRUE(recusaDestino(destino, false).isEmpty()); // empty folder is fine
  QFile f(destino + QStringLiteral("/leia-me.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString recusa = recusaDestino(destino, false);
  EXPECT_TRUE(recusa.contains(QStringLiteral("--substituir"))) << recusa.toStdString();
  EXPECT_TRUE(recusaDestino(destino, true).isEmpty());
  EXPECT_FALSE(recusaDestino(f.fileName(), true).isEmpty());           // a file, not a folder
  EXPECT_FALSE(recusaDestino(pasta.filePath(QStringLiteral("kvor_8/demo")), false).isEmpty());
  OpcoesDemo opcoes;
  opcoes.destino = destino;
  QString motivo;
  EXPECT_FALSE(criaInstalacaoDemo(opcoes, nullptr, &motivo));
  EXPECT_TRUE(QFile::exists(f.fileName())); // untouched
}

TEST(DemoDestination, FailureHalfWayLeavesNothingBehind) {
  QTemporaryDir pasta;
  OpcoesDemo opcoes;
  opcoes.destino = pasta.filePath(QStringLiteral("instalacao"));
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
  EXPECT_TRUE(QDir(pasta.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
      << QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(QLatin1Char(' ')).toStdString();
}

TEST(DemoData, SameSeedSameDatabase) {
  // Two fillings of fresh databases give the same rows.
  QTemporaryDir pasta;
  QStringList somas;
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
      ASSERT_TRUE(q.exec(QStringLiteral(
          "SELECT (SELECT LIST(INSMF, ',') FROM (SELECT INSMF FROM DESFOR ORDER BY CODIF)), "
          "(SELECT SUM(VADEM) FROM DESPES), (SELECT SUM(VAPAG) FROM DESSUB), (SELECT SUM(DEBIT - CREDI) FROM CONDIA), "
          "(SELECT COUNT(*) FROM CONDIA), (SELECT MAX(DATAE) FROM DESPES) FROM RDB$DATABASE")));
      ASSERT_TRUE(q.next());
      QStringList partes;
      for (int i = 0; i < 6; ++i)
        partes << q.value(i).toString();
      somas << partes.join(QLatin1Char('|'));
      q.finish();
      db.close();
    }
    QSqlDatabase::removeDatabase(QString::fromLatin1(nome));
  }
  ASSERT_EQ(somas.size(), 2);
  EXPECT_EQ(somas[0], somas[1]);
}

} // namespace
