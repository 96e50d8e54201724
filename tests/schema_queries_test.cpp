// The accounting database built from db/ must answer every SQL text that the
// program sends: the layouts of the generation run, the relationship windows,
// the register of signers and the annex reports. Each text lives in
// tests/data/queries/<origin>.sql with its inputs filled in (entity 1, March
// 2010); named parameters (:EMPRESA, :DATA_INI, ...) are bound below. Every
// text is prepared and executed on a fresh empty database, writes inside a
// transaction that is rolled back.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "support/test_db.h"

using namespace tcerj;

namespace {

QString pastaDasConsultas() {
  return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/data/queries");
}

std::vector<std::string> arquivosDeConsulta() {
  std::vector<std::string> nomes;
  const QStringList lista = QDir(pastaDasConsultas())
                                .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  for (const QString &n : lista) nomes.push_back(n.toStdString());
  return nomes;
}

QString leTexto(const std::string &arquivo) {
  QFile f(pastaDasConsultas() + QLatin1Char('/') + QString::fromStdString(arquivo));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).trimmed();
}

// Values of the named parameters that the program binds.
const QHash<QString, QVariant> &valoresDosParametros() {
  static const QHash<QString, QVariant> valores = {
      {QStringLiteral("EMPRESA"), 1},
      {QStringLiteral("CODIGO"), 1},
      {QStringLiteral("DATA"), QDate(2009, 12, 31)},
      {QStringLiteral("DATA_ANT"), QDate(2010, 1, 1)},
      {QStringLiteral("DATA_INI"), QDate(2010, 3, 1)},
      {QStringLiteral("DATA_FIM"), QDate(2010, 3, 31)},
  };
  return valores;
}

// The named parameters of a text, with their colon, outside string literals.
QStringList parametrosNomeados(const QString &texto) {
  QStringList nomes;
  bool emTexto = false;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    if (c == QLatin1Char('\'')) {
      emTexto = !emTexto;
    } else if (!emTexto && c == QLatin1Char(':') && i + 1 < texto.size()
               && (texto.at(i + 1).isLetter() || texto.at(i + 1) == QLatin1Char('_'))) {
      qsizetype fim = i + 1;
      while (fim < texto.size() && (texto.at(fim).isLetterOrNumber() || texto.at(fim) == QLatin1Char('_')))
        ++fim;
      const QString nome = texto.mid(i, fim - i);
      if (!nomes.contains(nome)) nomes << nome;
      i = fim - 1;
    }
  }
  return nomes;
}

class BancoVazio {
public:
  BancoVazio() {
    caminho_ = test::bancoNovo(pasta_.path());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), conexao());
    db.setDatabaseName(caminho_);
    db.setUserName(test::loginPadrao().usuario);
    db.setPassword(test::loginPadrao().senha);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) erro_ = db.lastError().text();
  }
  ~BancoVazio() {
    {
      QSqlDatabase db = QSqlDatabase::database(conexao(), false);
      if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(conexao());
  }
  static QString conexao() { return QStringLiteral("esquema"); }
  QSqlDatabase db() const { return QSqlDatabase::database(conexao(), false); }
  const QString &erro() const { return erro_; }

private:
  QTemporaryDir pasta_;
  QString caminho_;
  QString erro_;
};

class SchemaQueries : public ::testing::TestWithParam<std::string> {
protected:
  static void SetUpTestSuite() { banco_ = std::make_unique<BancoVazio>(); }
  static void TearDownTestSuite() { banco_.reset(); }
  static std::unique_ptr<BancoVazio> banco_;
};
std::unique_ptr<BancoVazio> SchemaQueries::banco_;

TEST_P(SchemaQueries, PreparesAndRunsOnAnEmptyDatabase) {
  ASSERT_TRUE(banco_->erro().isEmpty()) << banco_->erro().toStdString();
  QSqlDatabase db = banco_->db();
  ASSERT_TRUE(db.isOpen());

  const QString texto = leTexto(GetParam());
  ASSERT_FALSE(texto.isEmpty()) << "empty or unreadable: " << GetParam();

  ASSERT_TRUE(db.transaction()) << db.lastError().text().toStdString();
  {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    ASSERT_TRUE(q.prepare(texto)) << GetParam() << ": " << q.lastError().text().toStdString();
    for (const QString &nome : parametrosNomeados(texto)) {
      const QString chave = nome.mid(1).toUpper();  // names come with their colon
      ASSERT_TRUE(valoresDosParametros().contains(chave))
          << GetParam() << ": no value for parameter " << nome.toStdString();
      q.bindValue(nome, valoresDosParametros().value(chave));
    }
    EXPECT_TRUE(q.exec()) << GetParam() << ": " << q.lastError().text().toStdString();
    if (q.isSelect()) {
      while (q.next()) {
      }
      EXPECT_FALSE(q.lastError().isValid()) << GetParam() << ": " << q.lastError().text().toStdString();
    }
  }
  db.rollback();
}

std::string nomeDoCaso(const ::testing::TestParamInfo<std::string> &info) {
  std::string nome = info.param.substr(0, info.param.size() - 4);  // without ".sql"
  for (char &c : nome)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return nome;
}

INSTANTIATE_TEST_SUITE_P(Textos, SchemaQueries, ::testing::ValuesIn(arquivosDeConsulta()), nomeDoCaso);

// The texts are found at all: an empty folder must not pass silently.
TEST(SchemaQueryFiles, EveryOriginHasItsTexts) {
  const std::vector<std::string> nomes = arquivosDeConsulta();
  auto conta = [&](const std::string &prefixo) {
    int n = 0;
    for (const auto &a : nomes)
      if (a.rfind(prefixo, 0) == 0) ++n;
    return n;
  };
  EXPECT_GE(conta("layout_"), 44);
  EXPECT_GE(conta("relacao_") + conta("pesquisa_") + conta("envio_"), 10);
  EXPECT_GE(conta("responsaveis_"), 8);
  EXPECT_GE(conta("annex_"), 30);
}

// Objects must belong to the program's login (in embedded mode the user name
// decides the rights) and the database must be WIN1252.
TEST(SchemaObjects, BelongToTheProgramsLoginInAWin1252Database) {
  BancoVazio banco;
  ASSERT_TRUE(banco.erro().isEmpty()) << banco.erro().toStdString();
  QSqlQuery q(banco.db());
  ASSERT_TRUE(q.exec(QStringLiteral(
      "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND TRIM(RDB$OWNER_NAME) <> 'FSCKVOR8' "
      "UNION ALL SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES "
      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND TRIM(RDB$OWNER_NAME) <> 'FSCKVOR8'")))
      << q.lastError().text().toStdString();
  QStringList alheios;
  while (q.next()) alheios << q.value(0).toString();
  EXPECT_TRUE(alheios.isEmpty()) << alheios.join(QStringLiteral(", ")).toStdString();

  ASSERT_TRUE(q.exec(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("WIN1252"));
}

} // namespace
