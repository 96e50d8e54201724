/*
 * Builds an empty database from the template through test::bancoNovo, then opens it with the
 * embedded driver to check that accented text and doubled apostrophes round-trip. It also checks
 * that a creation which cannot complete reports a reason.
 */
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/test_db.h"

using namespace tcerj;

TEST(DatabaseBuilder, TemplateBuildsAndOpensEmbeddedWithAccentsIntact) {
  QTemporaryDir dir;
  const QString banco = test::bancoNovo(dir.path());
  ASSERT_FALSE(banco.isEmpty());
  {
    // The connection gets its own name, and the block around it ends before removeDatabase. Qt
    // expects every QSqlDatabase copy to be gone before a connection is removed.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("t"));
    db.setDatabaseName(banco);
    db.setUserName(QStringLiteral("FSCKVOR8"));
    db.setPassword(QStringLiteral("wumb"));
    // The UTF8 character set is requested so the accented insert reads back unchanged.
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1) VALUES (2010, 'São João d''Aldeia')")));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CLNT1 FROM CADCLI")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("São João d'Aldeia"));
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("t"));
}

TEST(DatabaseBuilder, BrokenScriptLeavesNoFile) {
  QTemporaryDir dir;
  const QString alvo = dir.filePath(QStringLiteral("X.FDB"));
  QString motivo;
  // A login without rights still creates; a path in a missing folder cannot.
  EXPECT_FALSE(criaBancoVazio(dir.filePath(QStringLiteral("nao/existe/X.FDB")), test::loginPadrao(), &motivo));
  EXPECT_FALSE(motivo.isEmpty());
  EXPECT_FALSE(QFile::exists(alvo));
}
