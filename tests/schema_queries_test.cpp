// The accounting database built from db/ must answer every SQL text that the
// program sends. The texts come from the code that sends them: the layouts'
// queries from the registry, in every variant a layout takes, the look-ups
// that no layout fixture reaches, and the annex reports' queries in every
// form their options give. The texts of the windows and of the register of
// signers are run by their own tests on databases built from the same
// schema. Here every text is prepared and executed on a fresh empty database.
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "annexes/model21.h"
#include "annexes/patrimony_models.h"
#include "annexes/payments_annexes.h"
#include "annexes/stock_models.h"
#include "generation/generation_run.h"
#include "generation/layouts/layout_registry.h"
#include "generation/layouts/layouts.h"
#include "support/test_db.h"

using namespace tcerj;

namespace {

// Values of the named parameters that the annex reports bind.
const QHash<QString, QVariant> &valoresDosParametros() {
  // Built once on the first call and returned by reference, so every query shares one table. The
  // values only need the right types: the database is empty, so no row can match either way.
  static const QHash<QString, QVariant> valores = {
      {QStringLiteral("EMPRESA"), 1},
      {QStringLiteral("DATA"), QDate(2009, 12, 31)},
      {QStringLiteral("DATA_ANT"), QDate(2010, 1, 1)},
      {QStringLiteral("DATA_INI"), QDate(2010, 3, 1)},
      {QStringLiteral("DATA_FIM"), QDate(2010, 3, 31)},
  };
  return valores;
}

// The named parameters of a text, with their colon, outside string literals.
QStringList parametrosNomeados(const QString &texto) {
  // Each name is kept once, in the order of its first appearance. For "WHERE D = :data AND N =
  // ':no' OR E = :data" the result is just ":data".
  QStringList nomes;
  // Flips at every single quote. A doubled quote inside a literal flips twice, so 'it''s :x' still
  // leaves ":x" inside the text and skips it.
  bool emTexto = false;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    if (c == QLatin1Char('\'')) {
      emTexto = !emTexto;
    } else if (!emTexto && c == QLatin1Char(':') && i + 1 < texto.size()
               && (texto.at(i + 1).isLetter() || texto.at(i + 1) == QLatin1Char('_'))) {
      // Only a colon followed by a letter or underscore starts a name, which skips "::" and ":1".
      // After the first character, digits are allowed too.
      qsizetype fim = i + 1;
      while (fim < texto.size() && (texto.at(fim).isLetterOrNumber() || texto.at(fim) == QLatin1Char('_')))
        ++fim;
      const QString nome = texto.mid(i, fim - i);
      if (!nomes.contains(nome)) nomes << nome;
      // Resumes the scan just after the name, once the loop's ++i has run.
      i = fim - 1;
    }
  }
  return nomes;
}

// Creates a new database in its own temporary folder and opens it under a fixed connection name. A
// failure is kept as text instead of aborting, so each test can report it with an assertion.
class BancoVazio {
public:
  BancoVazio() {
    // The database file lives inside pasta_, so it is deleted with the folder once the object is
    // destroyed.
    caminho_ = test::bancoNovo(pasta_.path());
    // The connection name is fixed, so a second instance alive at the same time would replace this
    // connection. The fixtures below create theirs one at a time.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), conexao());
    db.setDatabaseName(caminho_);
    db.setUserName(test::loginPadrao().usuario);
    db.setPassword(test::loginPadrao().senha);
    // Texts pass between client and server as UTF-8, whatever the database's own character set is.
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) erro_ = db.lastError().text();
  }
  // The handle lives in an inner scope so it is released before removeDatabase runs. Qt reports a
  // connection that is removed while a handle still refers to it.
  ~BancoVazio() {
    {
      QSqlDatabase db = QSqlDatabase::database(conexao(), false);
      if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(conexao());
  }
  static QString conexao() { return QStringLiteral("esquema"); }
  // Passing false never tries to open again a connection that failed in the constructor.
  QSqlDatabase db() const { return QSqlDatabase::database(conexao(), false); }
  const QString &erro() const { return erro_; }

private:
  // Member destructors run after the destructor body, so the folder and its file go away only
  // after the connection is closed and removed.
  QTemporaryDir pasta_;
  QString caminho_;
  QString erro_;
};

class SchemaQueries : public ::testing::Test {
protected:
  // One empty database serves every test of the suite and is built only once. It lives from the
  // suite's start to its end.
  static void SetUpTestSuite() { banco_ = std::make_unique<BancoVazio>(); }
  static void TearDownTestSuite() { banco_.reset(); }
  // Stops each test at once if the shared database could not be opened, instead of failing on
  // every query.
  void SetUp() override {
    ASSERT_TRUE(banco_->erro().isEmpty()) << banco_->erro().toStdString();
    ASSERT_TRUE(banco_->db().isOpen());
  }
  static std::unique_ptr<BancoVazio> banco_;
};
// The static member needs a definition outside the class, in this namespace.
std::unique_ptr<BancoVazio> SchemaQueries::banco_;

// The run's inputs for entity 1 in March of the exercise.
EntradasGeracao entradasDeMarco() {
  EntradasGeracao e;
  e.mes = 3;
  e.empresa = 1;
  e.unidade = QStringLiteral("1");
  return e;
}

// Every query of every layout, as the registry builds it: the records'
// query, the prior query and the described one, in each variant a layout
// may take (exercises before and after 2009, accounts without relationship
// left out or not).
TEST_F(SchemaQueries, EveryLayoutQueryPreparesAndRuns) {
  QSqlDatabase db = banco_->db();
  int textos = 0;
  // Four contexts: the exercises 2008, 2009 and 2010, plus 2010 again with accounts without
  // relationship left out.
  for (const auto &[exercicio, semContas] : {std::pair{2008, false}, {2009, false}, {2010, false}, {2010, true}}) {
    EntradasGeracao e = entradasDeMarco();
    e.ignorarContas = semContas;
    const ContextoGeracao c = contextoDe(db, e, exercicio);
    for (const Layout &l : layoutsDaGeracao()) {
      const std::pair<const char *, std::function<QString(const ContextoGeracao &)>> consultas[] = {
          {"sql", l.sql}, {"sqlPrevio", l.sqlPrevio}, {"sqlDescrito", l.sqlDescrito}};
      for (const auto &[qual, texto] : consultas) {
        // A layout may lack any of the three queries (an empty std::function), or may not exist in
        // this exercise. In either case that text is not counted.
        if (!texto || !l.existeEm(c))
          continue;
        SCOPED_TRACE(QStringLiteral("%1 %2, %3%4").arg(l.arquivo, QLatin1String(qual)).arg(exercicio)
                         .arg(semContas ? QStringLiteral(", sem contas") : QString()).toStdString());
        QSqlQuery q(db);
        QString erro;
        EXPECT_TRUE(abreComParametros(q, texto(c), c, &erro)) << erro.toStdString();
        // Reads every row, so that errors raised while fetching show up in lastError below, not
        // only those raised while preparing.
        while (q.next()) {
        }
        EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
        ++textos;
      }
    }
  }
  // A floor of 44 texts per variant guards against the registry or existeEm silently dropping
  // layouts. Some layouts lack the prior or described query, which is why this is only a floor.
  EXPECT_GE(textos, 4 * 44);
}

// The reconciliation's look-up of an item's document number, in the books
// and on the bank statement: one row, 0 when nothing matches.
TEST_F(SchemaQueries, ReconciliationDocumentLookUpsPrepareAndRun) {
  for (const bool doExtrato : {false, true}) {
    SCOPED_TRACE(doExtrato ? "ORDCAIBANCO" : "ORDCAI");
    QSqlQuery q(banco_->db());
    // Prepared separately from exec, so a text the schema rejects fails here with the server's
    // message.
    ASSERT_TRUE(q.prepare(sqlDocumentoConciliacao(doExtrato))) << q.lastError().text().toStdString();
    // Bound by position: the document number first, then the date, in the order of the text's
    // placeholders.
    q.addBindValue(QStringLiteral("001234"));
    q.addBindValue(QDate(2010, 3, 15));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
  }
}

// The annex reports' texts in every form their options give, with the values
// they bind (by name, or in order).
TEST_F(SchemaQueries, AnnexReportQueriesPrepareAndRun) {
  using P = ParteModelo21;
  const QDate ini(2010, 3, 1), fim(2010, 3, 31);
  // The fixed texts and the modelo variants bind only named parameters, which come from
  // valoresDosParametros.
  const auto semValores = [](const QString &sql) { return ConsultaPagamentos{sql, {}}; };
  // March 2010 is the period for the anexo IX and education payments texts. The filtered forms
  // pass every option so that the extra clauses are built too.
  const std::pair<const char *, ConsultaPagamentos> textos[] = {
      {"modelo 11", semValores(kSqlModelo11)},
      {"modelo 12 analítico", semValores(sqlModelo12(true))},
      {"modelo 12 sintético", semValores(sqlModelo12(false))},
      {"modelo 17", semValores(kSqlModelo17)},
      {"modelo 18", semValores(sqlModelo18(false))},
      {"modelo 18 baixados", semValores(sqlModelo18(true))},
      {"modelo 20 geral", semValores(sqlModelo20(false))},
      {"modelo 20 por setor", semValores(sqlModelo20(true))},
      {"modelo 21 consumo", semValores(sqlConsumoModelo21(false, true))},
      {"modelo 21 consumo por setor", semValores(sqlConsumoModelo21(true, true))},
      {"modelo 21 consumo por setor, todas", semValores(sqlConsumoModelo21(true, false))},
      {"modelo 21 saldo anterior", semValores(sqlPermanenteModelo21(P::SaldoAnterior, false, false))},
      {"modelo 21 saldo anterior por setor", semValores(sqlPermanenteModelo21(P::SaldoAnterior, true, true))},
      {"modelo 21 compras", semValores(sqlPermanenteModelo21(P::Compras, false, false))},
      {"modelo 21 compras por setor", semValores(sqlPermanenteModelo21(P::Compras, true, true))},
      {"modelo 21 baixas", semValores(sqlPermanenteModelo21(P::Baixas, false, false))},
      {"modelo 21 baixas por setor", semValores(sqlPermanenteModelo21(P::Baixas, true, true))},
      {"anexo IX", consultaAnexoIX({ini, fim})},
      {"anexo IX com filtros",
       consultaAnexoIX({ini, fim, 1, QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("12345-6"), {true, false}})},
      {"anexo IX: RECUR da conta", consultaRecurDaConta(QStringLiteral("12345-6"))},
      {"pagamentos da educação", consultaAnexoPagamentos({ini, fim})},
      {"pagamentos da educação com filtros", consultaAnexoPagamentos({ini, fim, 1, true, {false, true}})},
  };
  QSqlDatabase db = banco_->db();
  for (const auto &[nome, consulta] : textos) {
    SCOPED_TRACE(nome);
    QSqlQuery q(db);
    // The rows are read only once and forward, which avoids buffering them for scrolling.
    q.setForwardOnly(true);
    ASSERT_TRUE(q.prepare(consulta.sql)) << q.lastError().text().toStdString();
    for (const QString &parametro : parametrosNomeados(consulta.sql)) {
      // ":data" becomes the key "DATA": the colon is dropped and the name is upper-cased to match
      // the table.
      const QString chave = parametro.mid(1).toUpper();
      // A new named parameter in any annex text fails here, naming it, before the query is run
      // unbound.
      ASSERT_TRUE(valoresDosParametros().contains(chave)) << "no value for " << parametro.toStdString();
      q.bindValue(parametro, valoresDosParametros().value(chave));
    }
    // Positional values come after the named ones, in the order the text's placeholders expect
    // them.
    for (const QVariant &v : consulta.valores)
      q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    while (q.next()) {
    }
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }
}

// Objects must belong to the program's login (in embedded mode the user name
// decides the rights) and the database must be WIN1252.
TEST(SchemaObjects, BelongToTheProgramsLoginInAWin1252Database) {
  BancoVazio banco;
  ASSERT_TRUE(banco.erro().isEmpty()) << banco.erro().toStdString();
  QSqlQuery q(banco.db());
  // Lists user tables, views and procedures owned by any other login. A missing system flag counts
  // as 0, and TRIM removes the padding of the system tables' fixed-width names.
  ASSERT_TRUE(q.exec(QStringLiteral(
      "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND TRIM(RDB$OWNER_NAME) <> 'FSCKVOR8' "
      "UNION ALL SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES "
      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND TRIM(RDB$OWNER_NAME) <> 'FSCKVOR8'")))
      << q.lastError().text().toStdString();
  QStringList alheios;
  while (q.next()) alheios << q.value(0).toString();
  // Prints the offending names joined by commas, so one failure names every object at once.
  EXPECT_TRUE(alheios.isEmpty()) << alheios.join(QStringLiteral(", ")).toStdString();

  // This is the database's default character set, not the UTF-8 used by the connection.
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("WIN1252"));
}


// Converts to std::string so that a failed EXPECT_EQ prints each row as readable text.
std::vector<std::string> paraTexto(const QStringList &lista) {
  std::vector<std::string> r;
  for (const QString &s : lista) r.push_back(s.toStdString());
  return r;
}

// The bodies of the views and selectable procedures, on a few rows.
class SchemaProcedures : public ::testing::Test {
protected:
  // Each test gets its own new database as a member, so rows inserted by one test never reach
  // another.
  void SetUp() override {
    ASSERT_TRUE(banco_.erro().isEmpty()) << banco_.erro().toStdString();
  }
  // On the first command that fails, the helper returns and names that command. The calling test
  // still goes on to its checks.
  void executa(const QStringList &comandos) {
    QSqlQuery q(banco_.db());
    for (const QString &c : comandos)
      ASSERT_TRUE(q.exec(c)) << c.toStdString() << ": " << q.lastError().text().toStdString();
  }
  // Rows of a query, each as its columns joined by "|" (numbers as the driver gives them).
  std::vector<std::string> linhas(const QString &sql) {
    QSqlQuery q(banco_.db());
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // A failed query yields no rows.
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    QStringList resultado;
    const int n = q.record().count(); // once per query, not per row
    while (q.next()) {
      QStringList colunas;
      for (int i = 0; i < n; ++i) colunas << q.value(i).toString();
      resultado << colunas.join(QLatin1Char('|'));
    }
    return paraTexto(resultado);
  }
  BancoVazio banco_;
};

TEST_F(SchemaProcedures, ConciliaGivesTheOpenItemsAndTheStatementBalance) {
  executa({
      "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, SALDOINICIAL) VALUES ('111-1', 1, '111201', 1000)",
      // deposit not yet credited; cheque cleared in the month; cheque still open; entry after the date
      "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CHEQN, NOME, CREDI, DEBIT) VALUES (1, '111-1', '10.03.2010', NULL, 'DEPOSITO', 200, 0)",
      "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CHEQN, NOME, CREDI, DEBIT, DTCONCILIA) VALUES (2, '111-1', '12.03.2010', '000101', 'CHEQUE A', 0, 150, '20.03.2010')",
      "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CHEQN, NOME, CREDI, DEBIT) VALUES (3, '111-1', '25.03.2010', '000102', 'CHEQUE B', 0, 80)",
      "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CHEQN, NOME, CREDI, DEBIT) VALUES (4, '111-1', '02.04.2010', '000103', 'CHEQUE C', 0, 60)",
      // bank fee on the statement, not yet in the books; one already in the books
      "INSERT INTO ORDCAIBANCO (NLANC, CONTA, DTCONCILIA, NOME, CREDI, DEBIT) VALUES (1, '111-1', '30.03.2010', 'TARIFA', 0, 5)",
      "INSERT INTO ORDCAIBANCO (NLANC, CONTA, DTCONCILIA, DTCONTABILIZADO, NOME, CREDI, DEBIT) VALUES (2, '111-1', '15.03.2010', '16.03.2010', 'JUROS', 7, 0)",
  });
  // Rows left out: CHEQUE A was reconciled on 20.03, CHEQUE C is dated after 31.03, and JUROS is
  // already booked.
  const std::vector<std::string> itens = linhas(QStringLiteral(
      "SELECT CONTA, GRUPO, NOME, CHEQN, SALDO, ORIGEM_LANCAMENTO FROM CONCILIA('31.03.2010') ORDER BY GRUPO, NOME"));
  const QStringList esperado = {
      QStringLiteral("111-1|0|SALDO DO EXTRATO||845|"),  // 1000 + 200 - 150 - 80 - 200 + 80 - 5
      QStringLiteral("111-1|1|CHEQUE B|000102|-80|O"),
      QStringLiteral("111-1|2|TARIFA||-5|B"),
      QStringLiteral("111-1|4|DEPOSITO||200|O"),
  };
  EXPECT_EQ(itens, paraTexto(esperado));
}

// 503 is fully paid, so CALCULA_APAGAR leaves it out. For 501, PROCESSADO is 600 liquidated minus
// 400 paid (200), NPROCESSADO is 900 committed minus 600 liquidated (300), and GRUPO is the first
// two levels of 3.3.90.30.
TEST_F(SchemaProcedures, CommitmentViewsAndRemainingPayables) {
  executa({
      "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N')",
      "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEC, TPEM, DATAE, VADEM) VALUES (1, 501, 10, 7, '3.3.90.30', 'OR', '10.03.2010', 1000)",
      "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, PKEMPA) VALUES (2, 502, 10, 7, 'OR', '11.03.2010', -100, 1)",
      "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEC, TPEM, DATAE, VADEM) VALUES (3, 503, 10, 8, '3.1.90.11', 'OR', '12.03.2010', 50)",
      "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG, ORDPG) VALUES (1, 1, '15.03.2010', 600, '20.03.2010', 400, 'OP-9')",
      "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (1, 2, '10.01.2011', 100)",
      "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (3, 1, '12.03.2010', 50, '02.04.2010', 50)",
  });
  // Only liquidations with a payment appear, so the second instalment of 501, which has no DTPAG,
  // is absent. The missing ORDPG of 503 comes out as an empty column.
  EXPECT_EQ(linhas(QStringLiteral("SELECT PKEMP, NUMSUB, NEMPG, FICHA, CODIF, DTPAG, VAPAG, ORDPG FROM VIEWVAPAG ORDER BY PKEMP")),
            paraTexto(QStringList{QStringLiteral("1|1|501|10|7|2010-03-20|400|OP-9"),
                         QStringLiteral("3|1|503|10|8|2010-04-02|50|")}));
  // Every liquidation appears, payment or not, with its liquidation date as DATAE and its
  // liquidated value as VADEM. The 2011 instalment is included.
  EXPECT_EQ(linhas(QStringLiteral("SELECT PKEMP, NUMSUB, DATAE, VADEM FROM VIEWLIQ ORDER BY PKEMP, NUMSUB")),
            paraTexto(QStringList{QStringLiteral("1|1|2010-03-15|600"), QStringLiteral("1|2|2011-01-10|100"),
                         QStringLiteral("3|1|2010-03-12|50")}));
  // only the payments of the period
  EXPECT_EQ(linhas(QStringLiteral("SELECT NEMPG, VAPAG, ORDPG, FICHA, CODIF FROM VIEWVAPAG_ORDPG('01.03.2010','31.03.2010')")),
            paraTexto(QStringList{QStringLiteral("501|400|OP-9|10|7")}));
  // at the end of 2010: 1000 - 100 reversed, 600 liquidated, 400 paid; commitment 503 has nothing left
  EXPECT_EQ(linhas(QStringLiteral("SELECT NEMPG, GRUPO, EMPENHADO, LIQUIDADO, PAGO, PROCESSADO, NPROCESSADO "
                                  "FROM CALCULA_APAGAR('31.12.2010')")),
            paraTexto(QStringList{QStringLiteral("501|3.3|900|600|400|200|300")}));
}

TEST_F(SchemaProcedures, RevenueCollectedInThePeriodAndInTheYear) {
  executa({
      "INSERT INTO RECEIT (REG, FICHA, DTLAN, VAREC) VALUES (1, 7, '10.01.2010', 100)",
      "INSERT INTO RECEIT (REG, FICHA, DTLAN, VAREC) VALUES (2, 7, '01.03.2010', 50)",
      "INSERT INTO RECEIT (REG, FICHA, DTLAN, VAREC) VALUES (3, 7, '31.03.2010', 25)",
      "INSERT INTO RECEIT (REG, FICHA, DTLAN, VAREC) VALUES (4, 7, '01.04.2010', 999)",
      "INSERT INTO RECEIT (REG, FICHA, DTLAN, VAREC) VALUES (5, 7, '31.12.2009', 555)",
  });
  // MES sums 50 + 25 (both ends of March included) to 75. ATE_MES adds January's 100 to make 175.
  // The April entry and the 2009 entry stay out.
  EXPECT_EQ(linhas(QStringLiteral("SELECT FICHA, MES, ATE_MES FROM RECEITA_NIVEL('01.03.2010','31.03.2010')")),
            paraTexto(QStringList{QStringLiteral("7|75|175")}));
}

TEST_F(SchemaProcedures, StockBalancePerProductAndPerDestination) {
  executa({
      "INSERT INTO CADGRUPO (GRUPO, NOME) VALUES ('001', 'EXPEDIENTE')",
      "INSERT INTO CADSUBGRUPO (GRUPO, SUBGRUPO, NOME) VALUES ('001', '002', 'PAPEL')",
      "INSERT INTO CADEST (CADPRO, DISC1, UNID1, BALCO) VALUES ('001.002.003', 'PAPEL A4', 'RESMA', '331101')",
      "INSERT INTO DESTINO (COD, EMPRESA, DESCR) VALUES ('000000001', 1, 'ALMOXARIFADO CENTRAL')",
      "INSERT INTO MOVEST (REG, EMPRESA, DESTINO, CADPRO, DATA, TIPO, QUANT, VALOR) VALUES (1, 1, '000000001', '001.002.003', '15.12.2009', 'E', 10, 100)",
      "INSERT INTO MOVEST (REG, EMPRESA, DESTINO, CADPRO, DATA, TIPO, QUANT, VALOR) VALUES (2, 1, '000000001', '001.002.003', '10.03.2010', 'E', 5, 60)",
      "INSERT INTO MOVEST (REG, EMPRESA, DESTINO, CADPRO, DATA, TIPO, QUANT, VALOR) VALUES (3, 1, '000000001', '001.002.003', '20.03.2010', 'S', 3, 30)",
      "INSERT INTO MOVEST (REG, EMPRESA, DESTINO, CADPRO, DATA, TIPO, QUANT, VALOR) VALUES (4, 2, NULL, '001.002.003', '21.03.2010', 'E', 1, 9)",
      "INSERT INTO MOVEST (REG, EMPRESA, DESTINO, CADPRO, DATA, TIPO, QUANT, VALOR) VALUES (5, 1, '000000001', '001.002.003', '01.04.2010', 'S', 4, 40)",
  });
  // The average price is cast to text so that it is compared at a fixed precision rather than as
  // the driver's floating value.
  const QString colunas = QStringLiteral(
      "GRUPO, NOME_GRUPO, SUBGRUPO, NOME_SUBGRUPO, PRODUTO, SALDO_ANTERIOR, ENTRADA, SAIDA, SALDO_ATUAL, "
      "VALOR_ANTERIOR, VALOR_ENTRADA, VALOR_SAIDA, VALOR_ATUAL, CAST(PRECO_MEDIO AS VARCHAR(20))");
  // Entity 1 up to 31.03: balance before of 10, in 5, out 3, leaving 12. Values are 100 + 60 − 30
  // = 130, and 130 / 12 gives 10.8333. The April exit is not counted. Each underscore in the mask
  // matches one character.
  EXPECT_EQ(linhas(QStringLiteral("SELECT %1 FROM BALANCETE_COMPRAS(1, '01.01.2010', '31.03.2010', '___.___.___')").arg(colunas)),
            paraTexto(QStringList{QStringLiteral("001|EXPEDIENTE|002|PAPEL|001.002.003|10|5|3|12|100|60|30|130|10.8333")}));
  // every entity: entity 2's entry counts
  EXPECT_EQ(linhas(QStringLiteral("SELECT SALDO_ATUAL, VALOR_ATUAL FROM BALANCETE_COMPRAS(-1, '01.01.2010', '31.03.2010', '%')")),
            paraTexto(QStringList{QStringLiteral("13|139")}));
  // The entry of entity 2, which has no destination, forms its own row with empty destination
  // columns, and it sorts first.
  EXPECT_EQ(linhas(QStringLiteral("SELECT DESTINO, DESCDESTINO, PRODUTO, SALDO_ATUAL FROM "
                                  "BALANCETE_COMPRAS_DESTINO(-1, '01.01.2010', '31.03.2010', '%', '%') ORDER BY DESTINO")),
            paraTexto(QStringList{QStringLiteral("||001.002.003|1"),
                         QStringLiteral("000000001|ALMOXARIFADO CENTRAL|001.002.003|12")}));
  // The mask '002.%' matches no product, since the only product code starts with 001.
  EXPECT_TRUE(linhas(QStringLiteral("SELECT PRODUTO FROM BALANCETE_COMPRAS(1, '01.01.2010', '31.03.2010', '002.%')")).empty());
}

} // namespace
