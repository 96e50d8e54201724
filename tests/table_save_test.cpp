/*
 * Tests how pending edits in a MemTable reach the database through gravaPendentes and a
 * TableGateway. It covers one-transaction and per-row modes, refused rows, another user's change,
 * NULL versus blank texts, trigger and commit failures, nested TransacaoBanco guards, a connection
 * cut mid-save and a failed query of the signers. The Gravacao fixture seeds three FONCODIGO rows
 * and reads them into a table. The table-driven test resets those rows before each case, applies
 * the case's edits, saves, then compares the database text, the pending edits and the message.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

#include "data/table_gateway.h"
#include "shell/data_module.h"
#include "data/table_save.h"
#include "data/ui/save_message.h"
#include "support/installation.h"
#include "support/recording_presenter.h"
#include "support/test_db.h"

using namespace tcerj;
using Situacao = ResultadoLinha::Situacao;

namespace {

// Expected messages hold accented letters, so their literals are read explicitly as UTF-8.
QString u(const char *s) { return QString::fromUtf8(s); }

// An ASSERT inside a void helper only returns from the helper: the test records the failure and
// carries on with its next step.
void executa(QSqlDatabase db, const QString &sql) {
  QSqlQuery q(db);
  ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// FONCODIGO as the funding-source window writes it: by key, the court code cut
// to the column's 4 characters.
TableGateway gatewayFontes(TableGateway::Condicao c = TableGateway::Condicao::Chave) {
  using T = GatewayColumn::Tipo;
  // FONCODIGO is the only key column. The court code is capped at 4 characters, so the first
  // case's "123456" is written as "1234".
  return TableGateway(QStringLiteral("FONCODIGO"),
                      {{QStringLiteral("FONCODIGO"), T::Texto, true},
                       {QStringLiteral("FONCODIGODESC"), T::Texto},
                       {QStringLiteral("TIPO"), T::Texto},
                       {QStringLiteral("FONCODIGOTCE"), T::Texto, false, 4}},
                      c);
}

// "0001=0100;0002=;..." read on the given connection.
QString fontes(QSqlDatabase db) {
  // Rows come in code order as code=court code, with the description read but not printed. A NULL
  // court code prints as nothing after '=', so row 0002 gives "0002=".
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT FONCODIGO, FONCODIGOTCE, FONCODIGODESC FROM FONCODIGO ORDER BY 1")))
    return QStringLiteral("erro: ") + q.lastError().text();
  QStringList r;
  while (q.next())
    r << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
  return r.join(QLatin1Char(';'));
}

// The database text that SetUp and each case's reset leave behind: 0002 has no court code.
const QString kInicial = QStringLiteral("0001=0100;0002=;0003=0300");

// An installation with three funding sources, connected through the data
// module, and the window's table read from the database.
class Gravacao : public ::testing::Test {
protected:
  void SetUp() override {
    // The inst member is declared first, so its database and KVOR.INI already exist when dm is
    // built and connects here.
    ASSERT_TRUE(dm.conecta());
    executa(dm.conexao(), QStringLiteral("INSERT INTO FONCODIGO VALUES ('0001', 'ORDINARIOS', '1', '0100')"));
    executa(dm.conexao(), QStringLiteral("INSERT INTO FONCODIGO VALUES ('0002', 'EDUCACAO', '1', NULL)"));
    executa(dm.conexao(), QStringLiteral("INSERT INTO FONCODIGO VALUES ('0003', 'SAUDE', '1', '0300')"));
    le();
  }
  void le() {
    QSqlQuery q(dm.conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM FONCODIGO ORDER BY FONCODIGO")));
    QString erro;
    // The table is loaded from the query's rows; on failure its error text is printed.
    ASSERT_TRUE(tabela.carregaConsulta(q, &erro)) << erro.toStdString();
    tabela.ordena(QStringList{QStringLiteral("FONCODIGO")});
  }
  // Positions are looked up by key at each use, so a case can address a row whatever edits it made
  // before.
  int posicao(const char *codigo) { return tabela.posicaoDaChave({QString::fromLatin1(codigo)}); }

  test::Instalacao inst;
  test::RecordingPresenter mensagens;
  Tdm dm;
  MemTable tabela;
};

// edita gets the table and a key-to-position function. bancoDepois is the fontes() text expected
// after the save. pendentesDepois is how many edits stay pending.
struct Caso {
  const char *nome;
  ModoGravacao modo;
  std::function<void(MemTable &, const std::function<int(const char *)> &)> edita;
  QString bancoDepois;
  int pendentesDepois;
  QStringList naMensagem; // empty: the save succeeds
};

// Each case starts from kInicial and is saved through the key-only gateway, in the mode it names.
const Caso kCasos[] = {
    {"insert, change and delete in one transaction", ModoGravacao::TransacaoUnica,
     [](MemTable &t, const auto &pos) {
       t.alteraLinha(pos("0002"), "FONCODIGOTCE", "0200");
       t.apagaLinha(pos("0003"));
       // The append's 6-character court code is cut to 4, and 0003 is deleted. The database ends
       // as 0001=0100;0002=0200;0004=1234, with nothing left pending.
       t.acrescenta({{"FONCODIGO", "0004"}, {"FONCODIGODESC", "NOVA"}, {"TIPO", "2"},
                     {"FONCODIGOTCE", "123456"}});
     },
     "0001=0100;0002=0200;0004=1234", 0, {}},
    {"a refused row undoes the whole transaction", ModoGravacao::TransacaoUnica,
     [](MemTable &t, const auto &pos) {
       t.alteraLinha(pos("0002"), "FONCODIGOTCE", "0200");
       t.apagaLinha(pos("0003"));
       // One row breaks the NOT NULL rule, and in one transaction that undoes the update of 0002
       // and the delete of 0003 as well. The database stays at kInicial, and all four edits remain
       // pending.
       t.acrescenta({{"FONCODIGO", "0005"}, {"TIPO", "2"}}); // no description: NOT NULL
       t.acrescenta({{"FONCODIGO", "0004"}, {"FONCODIGODESC", "NOVA"}, {"TIPO", "2"}});
     },
     kInicial, 4,
     {u("FONCODIGO 0005: A coluna FONCODIGO.FONCODIGODESC precisa ser preenchida."),
      u("a gravação foi desfeita"), u("continuam pendentes")}},
    {"a refused row among good ones, each row its own transaction", ModoGravacao::PorLinha,
     [](MemTable &t, const auto &pos) {
       t.alteraLinha(pos("0002"), "FONCODIGOTCE", "0200");
       t.apagaLinha(pos("0003"));
       t.acrescenta({{"FONCODIGO", "0005"}, {"TIPO", "2"}});
       // Per row, only 0005 is refused: three edits are saved and one stays pending. 0004 was
       // appended without a court code, so it shows as "0004=".
       t.acrescenta({{"FONCODIGO", "0004"}, {"FONCODIGODESC", "NOVA"}, {"TIPO", "2"}});
     },
     "0001=0100;0002=0200;0004=", 1,
     {u("3 de 4 registro(s) gravado(s)."), u("FONCODIGO 0005: A coluna FONCODIGO.FONCODIGODESC")}},
    {"a key already in use", ModoGravacao::TransacaoUnica,
     [](MemTable &t, const auto &) {
       // Appending key 0001 again breaks the primary key. The message names both the row and the
       // constraint PK_FONCODIGO.
       t.acrescenta({{"FONCODIGO", "0001"}, {"FONCODIGODESC", "DE NOVO"}, {"TIPO", "1"}});
     },
     kInicial, 1,
     {u("FONCODIGO 0001: Já existe um registro com a mesma chave na tabela FONCODIGO"),
      u("PK_FONCODIGO")}},
    {"edits reverted leave nothing to save", ModoGravacao::TransacaoUnica,
     [](MemTable &t, const auto &pos) {
       t.alteraLinha(pos("0002"), "FONCODIGOTCE", "0200");
       t.reverteLinha(pos("0002"));
       // The row's id is read while it can still be found by key; reverte later restores the
       // deleted row through that id.
       const int id = t.idDaLinha(pos("0003"));
       t.apagaLinha(pos("0003"));
       t.acrescenta({{"FONCODIGO", "0009"}, {"FONCODIGODESC", "X"}, {"TIPO", "1"}});
       // The row just appended is reverted through the table's current position.
       t.reverteLinha(t.atual());
       EXPECT_TRUE(t.reverte(id));
       // A value typed back as it was is no change either.
       t.alteraLinha(pos("0001"), "FONCODIGOTCE", "9");
       t.alteraLinha(pos("0001"), "FONCODIGOTCE", "0100");
     },
     kInicial, 0, {}},
    {"a value the column cannot take", ModoGravacao::PorLinha,
     [](MemTable &t, const auto &pos) {
       // A 300-character description is more than the column holds, so row 0001 is refused while
       // 0002's change is saved on its own transaction.
       t.alteraLinha(pos("0001"), "FONCODIGODESC", QString(300, QLatin1Char('X')));
       t.alteraLinha(pos("0002"), "FONCODIGOTCE", "0200");
     },
     "0001=0100;0002=0200;0003=0300", 1,
     {u("FONCODIGO 0001: Um texto é maior do que a coluna do banco de dados aceita.")}},
};

} // namespace

TEST_F(Gravacao, PendingEditsReachTheDatabaseOrStayPending) {
  for (const Caso &c : kCasos) {
    SCOPED_TRACE(c.nome);
    // A case may have committed changes, so the three rows are restored and any extra rows
    // removed. UPDATE OR INSERT re-creates 0003 when a case deleted it.
    executa(dm.conexao(), QStringLiteral("DELETE FROM FONCODIGO WHERE FONCODIGO > '0003'"));
    executa(dm.conexao(), QStringLiteral("UPDATE FONCODIGO SET FONCODIGOTCE = NULL WHERE FONCODIGO = '0002'"));
    executa(dm.conexao(), QStringLiteral("UPDATE OR INSERT INTO FONCODIGO VALUES ('0003', 'SAUDE', '1', '0300')"));
    executa(dm.conexao(), QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'ORDINARIOS' WHERE FONCODIGO = '0001'"));
    le();
    c.edita(tabela, [this](const char *k) { return posicao(k); });
    // A snapshot of the edits before the save. Every edit still pending afterwards must match one
    // of them by id, current values and state.
    const QList<PendingChange> antes = tabela.pendentes();

    const ResultadoGravacao r = gravaPendentes(dm, tabela, gatewayFontes(), {c.modo});
    EXPECT_EQ(fontes(dm.conexao()), c.bancoDepois);
    EXPECT_EQ(tabela.pendentes().size(), c.pendentesDepois);
    // Neither mode may leave a transaction open after a save, whether it succeeded or failed.
    EXPECT_FALSE(dm.emTransacao());
    // A save counts as ok exactly when the case expects no message fragments.
    EXPECT_EQ(r.ok(), c.naMensagem.isEmpty()) << r.mensagem().toStdString();
    for (const QString &trecho : c.naMensagem)
      EXPECT_TRUE(r.mensagem().contains(trecho)) << r.mensagem().toStdString();
    // What stays pending is exactly what was edited and not saved.
    for (const PendingChange &p : tabela.pendentes()) {
      const auto eraPendente = std::any_of(antes.cbegin(), antes.cend(), [&](const PendingChange &a) {
        return a.id == p.id && a.atual == p.atual && a.estado == p.estado;
      });
      EXPECT_TRUE(eraPendente) << p.id;
    }
    // Nothing left pending in the table is shown as saved, and the rows the
    // table still holds are the ones the user sees.
    if (c.pendentesDepois == 0)
      EXPECT_FALSE(tabela.temPendentes());
  }
}

TEST_F(Gravacao, TheUserIsToldWhatFailedAndTheEditsStayOnScreen) {
  // Two edits are saved together: a valid change to 0002, and an append that repeats key 0001.
  tabela.alteraLinha(posicao("0002"), QStringLiteral("FONCODIGOTCE"), QStringLiteral("0200"));
  tabela.acrescenta({{"FONCODIGO", "0001"}, {"FONCODIGODESC", "DUPLICADA"}, {"TIPO", "1"}});
  informaGravacao(gravaPendentes(dm, tabela, gatewayFontes()), u("Alteração Salva Com Sucesso!"));
  // informaGravacao shows one message per save through the presenter: an error captioned "Atenção"
  // when the save fails.
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Error);
  EXPECT_EQ(mensagens.mensagens[0].caption, u("Atenção"));
  EXPECT_TRUE(mensagens.mensagens[0].text.contains(u("FONCODIGO 0001: Já existe")));
  // After the failure, 0002's cell is still marked as changed and still holds the typed value.
  EXPECT_TRUE(tabela.celulaAlterada(posicao("0002"), QStringLiteral("FONCODIGOTCE")));
  EXPECT_EQ(tabela.valor(posicao("0002"), QStringLiteral("FONCODIGOTCE")), QStringLiteral("0200"));

  // Corrected, the same edits save, and the success message is the window's.
  tabela.reverteLinha(tabela.posicaoDoId(tabela.pendentes().last().id));
  // Before this save, the last pending edit (the appended duplicate) has been reverted, which
  // leaves only 0002's change. The success text shown is the one the caller passed in.
  informaGravacao(gravaPendentes(dm, tabela, gatewayFontes()), u("Alteração Salva Com Sucesso!"));
  ASSERT_EQ(mensagens.mensagens.size(), 2);
  EXPECT_EQ(mensagens.mensagens[1].icon, MessageIcon::Information);
  EXPECT_EQ(mensagens.mensagens[1].text, u("Alteração Salva Com Sucesso!"));
  EXPECT_EQ(fontes(dm.conexao()), QStringLiteral("0001=0100;0002=0200;0003=0300"));
  EXPECT_FALSE(tabela.celulaAlterada(posicao("0002"), QStringLiteral("FONCODIGOTCE")));
}

TEST_F(Gravacao, AnUpdateConditionedOnTheValuesReadRefusesAnotherUsersChange) {
  // Both rows are edited from the values first read: 0003 had 0300 and 0002 had NULL.
  tabela.alteraLinha(posicao("0003"), QStringLiteral("FONCODIGOTCE"), QStringLiteral("0333"));
  tabela.alteraLinha(posicao("0002"), QStringLiteral("FONCODIGOTCE"), QStringLiteral("0222"));
  // Someone else changes 0003 after it was read.
  QSqlDatabase outra = QSqlDatabase::cloneDatabase(dm.conexao(), QStringLiteral("outra"));
  {
    ASSERT_TRUE(outra.open()) << outra.lastError().text().toStdString();
    // A second connection, cloned from the first, commits its own change to 0003 after the table
    // read it.
    executa(outra, QStringLiteral("UPDATE FONCODIGO SET FONCODIGOTCE = '0399' WHERE FONCODIGO = '0003'"));
    outra.close();
  }
  // The handle is reset before removeDatabase, since Qt expects no QSqlDatabase object to refer to
  // a connection when it is removed.
  outra = QSqlDatabase();
  QSqlDatabase::removeDatabase(QStringLiteral("outra"));

  // With ChaveEAlterados, the update also demands that the changed column still holds the value
  // read. 0003 now holds 0399 rather than 0300, so its update matches no row and is refused.
  // 0002's update is saved on its own transaction.
  const ResultadoGravacao r = gravaPendentes(dm, tabela, gatewayFontes(TableGateway::Condicao::ChaveEAlterados),
                                             {ModoGravacao::PorLinha});
  EXPECT_EQ(fontes(dm.conexao()), QStringLiteral("0001=0100;0002=0222;0003=0399"));
  ASSERT_EQ(tabela.pendentes().size(), 1);
  EXPECT_EQ(tabela.pendentes()[0].atual.value("FONCODIGO"), QStringLiteral("0003"));
  EXPECT_TRUE(r.mensagem().contains(u("FONCODIGO 0003: O registro não foi encontrado na tabela FONCODIGO")))
      << r.mensagem().toStdString();
  // By the key alone, the window's value wins, and a row no longer there is
  // skipped when the window says so.
  executa(dm.conexao(), QStringLiteral("DELETE FROM FONCODIGO WHERE FONCODIGO = '0001'"));
  // Row 0001 no longer exists in the database, and with ignoraAusentes its update is reported as
  // SemLinha instead of failing the save. The key-only update of 0003 overwrites 0399 with the
  // pending 0333.
  tabela.alteraLinha(posicao("0001"), QStringLiteral("FONCODIGOTCE"), QStringLiteral("0111"));
  OpcoesGravacao op;
  op.ignoraAusentes = true;
  const ResultadoGravacao r2 = gravaPendentes(dm, tabela, gatewayFontes(), op);
  EXPECT_TRUE(r2.ok()) << r2.mensagem().toStdString();
  EXPECT_EQ(fontes(dm.conexao()), QStringLiteral("0002=0222;0003=0333"));
  // The two result lines follow the table's order: 0001 first, then 0003.
  ASSERT_EQ(r2.linhas.size(), 2);
  EXPECT_EQ(r2.linhas[0].situacao, Situacao::SemLinha);
  EXPECT_EQ(r2.linhas[1].situacao, Situacao::Gravada);
}

// NULL, an empty text, blanks only and trailing blanks stay four different
// values from the database through the table, its file and back: an update
// conditioned on a value read as an empty text finds its row, and no other
// value is written.
TEST_F(Gravacao, NullEmptyTextAndBlanksStayApartFromTheDatabaseToTheFileAndBack) {
  executa(dm.conexao(), QStringLiteral("INSERT INTO FONCODIGO VALUES ('0004', 'VAZIO', '1', '')"));
  executa(dm.conexao(), QStringLiteral("INSERT INTO FONCODIGO VALUES ('0005', 'BRANCOS', '1', '  ')"));
  executa(dm.conexao(), QStringLiteral("INSERT INTO FONCODIGO VALUES ('0006', 'FINAL  ', ' ', 'A  ')"));
  le();
  const QString tce = QStringLiteral("FONCODIGOTCE");
  const auto confere = [&](const MemTable &t, const char *quando) {
    SCOPED_TRACE(quando);
    // A NULL column is absent from the row, while an empty text is present and non-null. Two
    // blanks and trailing blanks keep their spaces.
    EXPECT_FALSE(t.linha(t.posicaoDaChave({"0002"})).contains(tce));
    const QString vazio = t.valor(t.posicaoDaChave({"0004"}), tce);
    EXPECT_TRUE(t.linha(t.posicaoDaChave({"0004"})).contains(tce));
    EXPECT_TRUE(vazio.isEmpty() && !vazio.isNull());
    EXPECT_EQ(t.valor(t.posicaoDaChave({"0005"}), tce), QStringLiteral("  "));
    EXPECT_EQ(t.valor(t.posicaoDaChave({"0006"}), tce), QStringLiteral("A  "));
    EXPECT_EQ(t.valor(t.posicaoDaChave({"0006"}), QStringLiteral("FONCODIGODESC")), QStringLiteral("FINAL  "));
    EXPECT_EQ(t.valor(t.posicaoDaChave({"0006"}), QStringLiteral("TIPO")), QStringLiteral(" "));
  };
  confere(tabela, "lido do banco");

  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("FONTES.XML"));
  QString erro;
  // The table is written to an XML data packet and then read back into a second table, which must
  // show the same four kinds of value.
  ASSERT_TRUE(tabela.grava(arquivo, &erro)) << erro.toStdString();
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray xml = f.readAll();
  // NULL is written by leaving out the attribute, and an empty text as an empty attribute. The
  // blanks in 0006's values are written as they are.
  EXPECT_TRUE(xml.contains("<ROW FONCODIGO=\"0002\" FONCODIGODESC=\"EDUCACAO\" TIPO=\"1\"/>")) << xml.toStdString();
  EXPECT_TRUE(xml.contains("<ROW FONCODIGO=\"0004\" FONCODIGODESC=\"VAZIO\" TIPO=\"1\" FONCODIGOTCE=\"\"/>"));
  EXPECT_TRUE(xml.contains("<ROW FONCODIGO=\"0006\" FONCODIGODESC=\"FINAL  \" TIPO=\" \" FONCODIGOTCE=\"A  \"/>"));
  MemTable doArquivo;
  ASSERT_TRUE(doArquivo.carrega(arquivo, &erro)) << erro.toStdString();
  doArquivo.ordena(QStringList{QStringLiteral("FONCODIGO")});
  confere(doArquivo, "lido do arquivo");
  // Serializing the reloaded packet gives back the file's exact bytes.
  EXPECT_EQ(serializeDataPacket(doArquivo.pacote()), xml);

  // The edits go back through the file's table, conditioned on its values.
  doArquivo.alteraLinha(doArquivo.posicaoDaChave({"0004"}), tce, QStringLiteral("0444"));
  doArquivo.alteraLinha(doArquivo.posicaoDaChave({"0005"}), QStringLiteral("FONCODIGODESC"), QStringLiteral("OUTRA"));
  // 0004's court code was read as an empty text. The condition "IS NOT DISTINCT FROM ''" still
  // finds the row, because the empty text did not become NULL.
  const ResultadoGravacao r = gravaPendentes(dm, doArquivo, gatewayFontes(TableGateway::Condicao::ChaveEAlterados));
  EXPECT_TRUE(r.ok()) << r.mensagem().toStdString();
  QSqlQuery q(dm.conexao());
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE FROM FONCODIGO ORDER BY 1")));
  QStringList banco;
  while (q.next())
    banco << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                q.value(3).isNull() ? QStringLiteral("-") : "[" + q.value(3).toString() + "]");
  // "-" marks NULL and brackets show the exact text. 0005 keeps its two blanks and 0006 its
  // trailing ones; only the two edited values changed.
  EXPECT_EQ(banco, QStringList({"0001|ORDINARIOS|1|[0100]", "0002|EDUCACAO|1|-", "0003|SAUDE|1|[0300]",
                                "0004|VAZIO|1|[0444]", "0005|OUTRA|1|[  ]", "0006|FINAL  | |[A  ]"}));
}

// A trigger refuses one chosen row in the middle of the save.
TEST_F(Gravacao, ATriggerThatFailsARowMidSaveLeavesTheDatabaseAsItWas) {
  executa(dm.conexao(), u("CREATE EXCEPTION E_FONTE_BLOQUEADA 'Fonte bloqueada para alteração'"));
  // A BEFORE UPDATE trigger raises the exception only for row 0002.
  executa(dm.conexao(), QStringLiteral(
                            "CREATE TRIGGER TG_FONTE_BLOQUEADA FOR FONCODIGO BEFORE UPDATE AS BEGIN "
                            "IF (NEW.FONCODIGO = '0002') THEN EXCEPTION E_FONTE_BLOQUEADA; END"));
  for (const char *k : {"0001", "0002", "0003"})
    tabela.alteraLinha(posicao(k), QStringLiteral("FONCODIGOTCE"), QStringLiteral("9999"));
  int passos = 0;
  OpcoesGravacao op;
  // Progress is called once per row, with feitas counting 1, 2, 3 out of 3.
  op.progresso = [&](int feitas, int total) {
    ++passos;
    EXPECT_EQ(total, 3);
    EXPECT_EQ(feitas, passos);
  };
  const ResultadoGravacao r = gravaPendentes(dm, tabela, gatewayFontes(), op);
  EXPECT_EQ(passos, 3) << "every row is tried, so that every refusal is reported";
  EXPECT_EQ(fontes(dm.conexao()), kInicial);
  EXPECT_EQ(tabela.pendentes().size(), 3);
  ASSERT_EQ(r.linhas.size(), 3);
  // The third row was tried after the second was refused, then undone along with the first. The
  // database stays at kInicial, and all three edits remain pending.
  EXPECT_EQ(r.linhas[0].situacao, Situacao::Desfeita);
  EXPECT_EQ(r.linhas[1].situacao, Situacao::Recusada);
  EXPECT_EQ(r.linhas[2].situacao, Situacao::Desfeita);
  EXPECT_TRUE(r.mensagem().contains(
      u("FONCODIGO 0002: O banco de dados recusou a alteração: Fonte bloqueada para alteração")))
      << r.mensagem().toStdString();
}

TEST_F(Gravacao, AFailedCommitKeepsEveryEditPendingAndTheNextSaveWorks) {
  // The database refuses the commit itself (a commit trigger), after every
  // statement was accepted.
  executa(dm.conexao(), u("CREATE EXCEPTION E_COMMIT_RECUSADO 'Encerramento do exercício em andamento'"));
  // A database trigger on transaction commit raises whenever any court code is 0666. Every UPDATE
  // is accepted, and only the commit is refused.
  executa(dm.conexao(), QStringLiteral(
                            "CREATE TRIGGER TG_COMMIT_RECUSADO ON TRANSACTION COMMIT AS BEGIN "
                            "IF (EXISTS (SELECT 1 FROM FONCODIGO WHERE FONCODIGOTCE = '0666')) "
                            "THEN EXCEPTION E_COMMIT_RECUSADO; END"));
  tabela.alteraLinha(posicao("0001"), QStringLiteral("FONCODIGOTCE"), QStringLiteral("0111"));
  tabela.alteraLinha(posicao("0003"), QStringLiteral("FONCODIGOTCE"), QStringLiteral("0666"));
  const ResultadoGravacao r = gravaPendentes(dm, tabela, gatewayFontes());
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.mensagem().contains(u("Encerramento do exercício em andamento"))) << r.mensagem().toStdString();
  EXPECT_TRUE(r.mensagem().contains(u("continuam pendentes")));
  // Both edits stay pending after the refused commit, and no transaction is left open.
  EXPECT_EQ(tabela.pendentes().size(), 2);
  EXPECT_FALSE(dm.emTransacao());
  ASSERT_TRUE(dm.conecta());
  EXPECT_EQ(fontes(dm.conexao()), kInicial);

  // Corrected, the same table saves on the connection opened again: the
  // refused transaction holds no lock on the rows.
  tabela.alteraLinha(posicao("0003"), QStringLiteral("FONCODIGOTCE"), QStringLiteral("0333"));
  // 0003's value is now 0333, so the commit trigger has nothing to refuse. 0001's pending 0111
  // goes in with it, giving 0001=0111;0002=;0003=0333.
  const ResultadoGravacao r2 = gravaPendentes(dm, tabela, gatewayFontes());
  EXPECT_TRUE(r2.ok()) << r2.mensagem().toStdString();
  EXPECT_EQ(fontes(dm.conexao()), QStringLiteral("0001=0111;0002=;0003=0333"));
  EXPECT_FALSE(tabela.temPendentes());
}

TEST(TableGateway, StatementsBindEveryValueAndNamesAreCheckedAsData) {
  const TableGateway g = gatewayFontes(TableGateway::Condicao::ChaveEAlterados);
  ASSERT_TRUE(g.valido());
  // Names outside the gateway, such as OUTRA, are dropped from the INSERT. Every value becomes a
  // bound parameter.
  EXPECT_EQ(g.sqlInsert({"FONCODIGO", "FONCODIGOTCE", "OUTRA"}),
            QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGOTCE) VALUES (?, ?)"));
  // Each changed column adds an IS NOT DISTINCT FROM test, so a value read as NULL still matches a
  // NULL in the row.
  EXPECT_EQ(g.sqlUpdate({"FONCODIGOTCE"}),
            QStringLiteral("UPDATE FONCODIGO SET FONCODIGOTCE = ? WHERE FONCODIGO = ? AND "
                           "FONCODIGOTCE IS NOT DISTINCT FROM ?"));
  // A delete is conditioned on the key alone, even in ChaveEAlterados mode.
  EXPECT_EQ(g.sqlDelete(), QStringLiteral("DELETE FROM FONCODIGO WHERE FONCODIGO = ?"));

  using T = GatewayColumn::Tipo;
  // Names are checked rather than quoted: SQL in a table name, a lower-case column name, no key
  // column and a repeated column each make the gateway invalid, with an error text.
  struct Invalido {
    const char *nome;
    TableGateway g;
  } invalidos[] = {
      {"table with SQL in its name", TableGateway("FONCODIGO; DELETE FROM CADCLI", {{"FONCODIGO", T::Texto, true}})},
      {"lower-case column", TableGateway("FONCODIGO", {{"foncodigo", T::Texto, true}})},
      {"no key", TableGateway("FONCODIGO", {{"FONCODIGO", T::Texto}})},
      {"repeated column", TableGateway("FONCODIGO", {{"FONCODIGO", T::Texto, true}, {"FONCODIGO", T::Texto}})},
  };
  for (const Invalido &i : invalidos) {
    EXPECT_FALSE(i.g.valido()) << i.nome;
    EXPECT_FALSE(i.g.erro().isEmpty()) << i.nome;
  }
}

TEST(TableGateway, ValuesAreReadByTheColumnsType) {
  using T = GatewayColumn::Tipo;
  // Each column has a type, and CATEC is capped at 5 characters.
  const TableGateway g("DESDIS", {{"FICHA", T::Inteiro, true}, {"DT_INSERIR", T::Data},
                                  {"VALOR", T::Decimal}, {"CATEC", T::Texto, false, 5}});
  // Inteiro trims blanks (" 7 " gives 7). Data accepts both yyyyMMdd and dd/MM/yyyy. Decimal takes
  // a comma as its decimal mark and gives "1234.50", but refuses a thousands separator. Texto is
  // cut to its width, and its quote is kept as data.
  struct Caso {
    DataPacketRow linha;
    QVariantMap esperado; // empty: refused
    const char *motivo;
  } casos[] = {
      {{{"FICHA", "12"}, {"DT_INSERIR", "20100131"}, {"VALOR", "1234,50"}, {"CATEC", "O'Brien"}},
       {{"FICHA", 12LL}, {"DT_INSERIR", QDate(2010, 1, 31)}, {"VALOR", "1234.50"}, {"CATEC", "O'Bri"}}, ""},
      {{{"FICHA", " 7 "}, {"DT_INSERIR", "31/01/2010"}}, {{"FICHA", 7LL}, {"DT_INSERIR", QDate(2010, 1, 31)}}, ""},
      {{{"FICHA", "1a"}}, {}, "O valor \"1a\" da coluna FICHA não é um número inteiro."},
      {{{"FICHA", "1"}, {"DT_INSERIR", "31/02/2010"}}, {}, "O valor \"31/02/2010\" da coluna DT_INSERIR não é uma data válida."},
      {{{"FICHA", "1"}, {"VALOR", "1.234,50"}}, {}, "O valor \"1.234,50\" da coluna VALOR não é um número."},
  };
  for (const Caso &c : casos) {
    QString erro;
    const auto v = g.valores(c.linha, &erro);
    // An empty expected map marks a refused row: no values come back, and the error text names the
    // value and the column.
    if (c.esperado.isEmpty()) {
      EXPECT_FALSE(v.has_value());
      EXPECT_EQ(erro, QString::fromUtf8(c.motivo));
      continue;
    }
    ASSERT_TRUE(v.has_value()) << erro.toStdString();
    EXPECT_EQ(*v, c.esperado);
  }
  // An empty value is NULL, typed for its column.
  const auto v = g.valores({{"FICHA", "1"}, {"DT_INSERIR", ""}, {"CATEC", ""}});
  ASSERT_TRUE(v.has_value());
  EXPECT_TRUE(v->value("DT_INSERIR").isNull());
  EXPECT_TRUE(v->value("CATEC").isNull());
}

TEST(SaveGuard, AnInnerFailureRollsTheOuterTransactionBack) {
  test::Instalacao inst;
  Tdm dm;
  ASSERT_TRUE(dm.conecta());
  // A fresh query each call counts the TABEMPRESA rows committed or visible at that point.
  const auto conta = [&] {
    QSqlQuery q(dm.conexao());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA"));
    q.next();
    return q.value(0).toInt();
  };
  {
    // The outer guard starts the transaction and owns it; a guard made while it is open does not
    // own it.
    TransacaoBanco externa(dm);
    ASSERT_TRUE(externa.propria());
    executa(dm.conexao(), QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'A')"));
    {
      TransacaoBanco interna(dm);
      EXPECT_FALSE(interna.propria());
      executa(dm.conexao(), QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'B')"));
      // leaves without commit: its part failed
    }
    {
      TransacaoBanco depois(dm);
      // The inner guard left without committing, which dooms the whole transaction: a later guard
      // cannot commit it, and the outer commit fails with an error text.
      EXPECT_FALSE(depois.commit()) << "a later part cannot commit a doomed transaction";
    }
    EXPECT_FALSE(externa.commit());
    EXPECT_FALSE(externa.erro().isEmpty());
  }
  EXPECT_FALSE(dm.emTransacao());
  // Neither insert survives, because the outer guard rolled back both.
  EXPECT_EQ(conta(), 0);

  // Disconnecting is refused while a transaction or a run holds the connection.
  {
    TransacaoBanco t(dm);
    // desconecta refuses while a TransacaoBanco or a ConexaoEmUso is alive, and succeeds once both
    // are gone.
    EXPECT_FALSE(dm.desconecta());
    EXPECT_TRUE(dm.conectado());
  }
  {
    ConexaoEmUso execucao(dm);
    EXPECT_FALSE(dm.desconecta());
    EXPECT_TRUE(dm.conectado());
  }
  EXPECT_TRUE(dm.desconecta());
  EXPECT_FALSE(dm.conectado());
}

// The connection is cut in the middle of a save: another attachment removes
// the saving one from MON$ATTACHMENTS between two rows. This needs a real
// server (an embedded engine lives in the test's own process).
TEST(ServerSave, AConnectionCutMidSaveLeavesTheDatabaseUnchangedAndTheEditsPending) {
  const QString servidor = qEnvironmentVariable("TCERJ_TEST_FB_SERVER");
  const QString pastaServidor = qEnvironmentVariable("TCERJ_TEST_FB_DIR");
  // The test runs only when a server address and a folder that server can reach are both set in
  // the environment.
  if (servidor.isEmpty() || pastaServidor.isEmpty())
    GTEST_SKIP() << "no private Firebird server (scripts/test.sh starts one)";
  // The folder is named by process id, so concurrent test processes do not share one.
  const QString base = pastaServidor + QStringLiteral("/gravacao-%1").arg(QCoreApplication::applicationPid());
  const QString raiz = base + QStringLiteral("/KVOR_8/");
  QDir().mkpath(raiz + QStringLiteral("ARQ2010"));
  for (const QString &p : {base, raiz, raiz + QStringLiteral("ARQ2010")})
    QFile(p).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                            | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
  ASSERT_FALSE(test::bancoNovo(raiz + QStringLiteral("ARQ2010")).isEmpty());
  // Removes the whole folder when the test ends, including on an early return from a failed
  // ASSERT.
  struct Limpa {
    QString pasta;
    ~Limpa() { QDir(pasta).removeRecursively(); }
  } limpa{base};

  // The installation has no database of its own. KVOR.INI names the server, and points both the
  // database path and the server's folder at raiz.
  test::Instalacao inst(false);
  inst.escreveKvorIni("[KVOR]\r\nANO=2010\r\nAno=2010\r\nServidor=" + servidor.toUtf8()
                      + "\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=" + raiz.toUtf8()
                      + "\r\nDiretorio_Servidor=" + raiz.toUtf8() + "\r\n");
  test::RecordingPresenter mensagens;
  // Each mode runs with its own Tdm and re-seeds FONCODIGO, so the second run does not see the
  // first one's writes.
  for (const ModoGravacao modo : {ModoGravacao::TransacaoUnica, ModoGravacao::PorLinha}) {
    SCOPED_TRACE(modo == ModoGravacao::TransacaoUnica ? "one transaction" : "per row");
    Tdm dm;
    ASSERT_TRUE(dm.conecta());
    executa(dm.conexao(), QStringLiteral("DELETE FROM FONCODIGO"));
    executa(dm.conexao(), QStringLiteral("INSERT INTO FONCODIGO VALUES ('0001', 'ORDINARIOS', '1', '0100')"));
    executa(dm.conexao(), QStringLiteral("INSERT INTO FONCODIGO VALUES ('0002', 'EDUCACAO', '1', NULL)"));
    executa(dm.conexao(), QStringLiteral("INSERT INTO FONCODIGO VALUES ('0003', 'SAUDE', '1', '0300')"));
    QSqlQuery id(dm.conexao());
    // CURRENT_CONNECTION is this attachment's id, which the cut later deletes from
    // MON$ATTACHMENTS. finish releases the query before the save.
    ASSERT_TRUE(id.exec(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")) && id.next());
    const qlonglong anexo = id.value(0).toLongLong();
    id.finish();

    MemTable tabela;
    {
      QSqlQuery q(dm.conexao());
      ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM FONCODIGO ORDER BY FONCODIGO")));
      ASSERT_TRUE(tabela.carregaConsulta(q));
    }
    // Rows are addressed by load order (0001, 0002, 0003) and get 0900, 0901 and 0902.
    for (int p = 0; p < 3; ++p)
      tabela.alteraLinha(p, QStringLiteral("FONCODIGOTCE"), QStringLiteral("090%1").arg(p));

    // A second attachment survives the cut; it does the cutting and reads the result back.
    QSqlDatabase vigia = QSqlDatabase::cloneDatabase(dm.conexao(), QStringLiteral("vigia"));
    ASSERT_TRUE(vigia.open()) << vigia.lastError().text().toStdString();
    OpcoesGravacao op;
    op.modo = modo;
    // The cut happens once, when progress reports the first row done, and before the second row is
    // written.
    op.progresso = [&](int feitas, int) {
      if (feitas != 1)
        return;
      QSqlQuery corta(vigia);
      EXPECT_TRUE(corta.exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1").arg(anexo)))
          << corta.lastError().text().toStdString();
    };
    const ResultadoGravacao r = gravaPendentes(dm, tabela, gatewayFontes(), op);

    EXPECT_TRUE(r.conexaoPerdida);
    EXPECT_TRUE(r.mensagem().contains(u("A conexão com o banco de dados foi perdida"))) << r.mensagem().toStdString();
    EXPECT_TRUE(r.mensagem().contains(u("continuam pendentes")));
    EXPECT_FALSE(dm.emTransacao());
    // In one transaction nothing was committed, so all three edits stay pending. Per row, 0001 was
    // committed before the cut and two edits stay pending.
    if (modo == ModoGravacao::TransacaoUnica) {
      EXPECT_EQ(fontes(vigia), QStringLiteral("0001=0100;0002=;0003=0300"));
      EXPECT_EQ(tabela.pendentes().size(), 3);
    } else {
      // The first row was committed before the cut; the others were not.
      EXPECT_EQ(fontes(vigia), QStringLiteral("0001=0900;0002=;0003=0300"));
      EXPECT_EQ(tabela.pendentes().size(), 2);
    }
    vigia.close();
    vigia = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("vigia"));

    // The next save connects again and writes what was left pending.
    const ResultadoGravacao r2 = gravaPendentes(dm, tabela, gatewayFontes(), {modo});
    // Whatever was left pending by the cut is written now, in either mode.
    EXPECT_TRUE(r2.ok()) << r2.mensagem().toStdString();
    EXPECT_EQ(fontes(dm.conexao()), QStringLiteral("0001=0900;0002=0901;0003=0902"));
    EXPECT_FALSE(tabela.temPendentes());
  }
  // The outcomes are returned in the results and never shown through the presenter.
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
}

TEST(SaveGuard, AFailedQueryOfTheSignerDataSetIsReportedNotTakenForAnEmptyRegister) {
  test::Instalacao inst;
  test::RecordingPresenter mensagens;
  Tdm dm;
  ASSERT_TRUE(dm.conecta());
  // Dropping the table makes the signer query fail.
  executa(dm.conexao(), QStringLiteral("DROP TABLE RESPONSAVEIS"));
  // The failure comes back as an inactive query instead of an empty one. Nothing is shown at once:
  // one error is queued in falhas, names the table, and equals erroBanco.
  const QSqlQuery falhou = dm.CdsResponsavel(1, 1);
  EXPECT_FALSE(falhou.isActive());
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
  const QList<Message> falhas = dm.falhas();
  ASSERT_EQ(falhas.size(), 1);
  EXPECT_EQ(falhas[0].icon, MessageIcon::Error);
  EXPECT_TRUE(falhas[0].text.contains(QStringLiteral("RESPONSAVEIS"))) << falhas[0].text.toStdString();
  EXPECT_EQ(falhas[0].text, dm.erroBanco());
}
