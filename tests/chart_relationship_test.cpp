#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "data/data_packet.h"
#include "data/mem_table_model.h"
#include "relationships/chart_relationship.h"
#include "relationships/ui/chart_relationship_window.h"
#include "relationships/ui/court_chart_lookup.h"
#include "shell/data_module.h"
#include "support/installation.h"
#include "support/modal.h"
#include "support/recording_presenter.h"

using namespace tcerj;
using R = RelacionamentoPlanoContas;

namespace {

DataPacketField texto(const char *nome, int largura) {
  return {QString::fromLatin1(nome), QStringLiteral("string"), largura};
}

void executa(QSqlDatabase db, const QString &sql) {
  QSqlQuery q(db);
  ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// "EMPRESA/BALCO=CODIGO_TCE/SEQ_TCE;..." of CONPLA_KVOR, then CONPLA's title accounts.
QString relacoes(QSqlDatabase db) {
  QSqlQuery q(db);
  QStringList r;
  if (!q.exec(QStringLiteral("SELECT EMPRESA, BALCO, CODIGO_TCE, SEQ_TCE FROM CONPLA_KVOR "
                             "UNION ALL SELECT 0, BALCO, CODIGO_TCE, SEQ_TCE FROM CONPLA ORDER BY 1, 2")))
    return q.lastError().text();
  while (q.next())
    r << q.value(0).toString() + "/" + q.value(1).toString() + "=" + q.value(2).toString() + "/" +
             q.value(3).toString();
  return r.join(';');
}

// Two entities; entity 1 relates CAIXA, entity 2 relates it to a code the
// court chart lacks; BANCOS is unrelated in both; 111103 has no entries.
class Plano : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dm->conecta());
    const QSqlDatabase db = dm->conexao();
    executa(db, "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('111100', 'DISPONIVEL')");
    executa(db, "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('111101', 'CAIXA GERAL')");
    executa(db, "INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, TITCO, CODIGO_TCE, SEQ_TCE) VALUES (1, '111101', 'CAIXA', '1.1.1.01', '3')");
    executa(db, "INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, TITCO) VALUES (1, '111102', 'BANCOS')");
    executa(db, "INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, TITCO) VALUES (1, '111103', 'SEM LANCAMENTO')");
    executa(db, "INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, TITCO, CODIGO_TCE, SEQ_TCE) VALUES (2, '111101', 'CAIXA', '9.9.9', '77')");
    executa(db, "INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, TITCO) VALUES (2, '111102', 'BANCOS')");
    int reg = 1;
    for (const char *c : {"1,'111101'", "1,'111102'", "2,'111101'", "2,'111102'", "2,'111102'"})
      executa(db, QStringLiteral("INSERT INTO CONDIA (REG, EMPRESA, BALCO) VALUES (%1, %2)").arg(reg++).arg(c));
  }

  QString tabdef() const { return inst->raizKvor() + QStringLiteral("TABDEF/"); }
  void escrevePlano() {
    DataPacket p;
    p.campos = {texto("CONTA", 20), texto("DESCRICAO", 100), texto("TIPO", 1), texto("SEQ", 10)};
    const auto l = [&](const char *c, const char *d, const char *t, const char *s) {
      p.linhas.append({{"CONTA", c}, {"DESCRICAO", d}, {"TIPO", t}, {"SEQ", s}});
    };
    l("1", "ATIVO", "N", "1");
    l("1.1", "ATIVO CIRCULANTE", "N", "2");
    l("1.1.1.01", "CAIXA", "S", "3");
    l("1.1.1.02", "BANCOS CONTA MOVIMENTO", "S", "4");
    QDir().mkpath(tabdef());
    QString erro;
    ASSERT_TRUE(writeDataPacket(tabdef() + "PLANO_CONTAS_RJ.XML", p, &erro)) << erro.toStdString();
  }

  void abre() {
    janela = std::make_unique<TFPlanoContas>(*dm);
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
  }
  MemTable &trabalho() { return janela->relacionamento().trabalho(); }
  int posicao(const char *balco, const char *empresa) {
    return trabalho().localiza({"BALCO", "EMPRESA"}, {balco, empresa}) ? trabalho().atual() : -1;
  }
  QString valor(const char *balco, const char *empresa, const char *coluna) {
    const int p = posicao(balco, empresa);
    return p < 0 ? QStringLiteral("<sem linha>") : trabalho().valor(p, coluna);
  }
  QModelIndex celula(const char *balco, const char *empresa, int coluna) {
    return janela->modelo()->index(posicao(balco, empresa), coluna);
  }
  QStringList textos() {
    QStringList r;
    for (const auto &m : mensagens.mensagens)
      r << m.text;
    return r;
  }
  DataPacket arquivo() {
    DataPacket p;
    EXPECT_TRUE(readDataPacket(R::arquivoTrabalho(), &p));
    return p;
  }

  std::unique_ptr<test::Instalacao> inst = std::make_unique<test::Instalacao>();
  test::RecordingPresenter mensagens;
  std::unique_ptr<Tdm> dm = std::make_unique<Tdm>();
  std::unique_ptr<TFPlanoContas> janela;
};

TEST_F(Plano, OpeningMergesTheDatabaseIntoTheWorkingFileAndKeepsItsOtherRows) {
  escrevePlano();
  DataPacket p = R::tabelaVazia();
  p.linhas << DataPacketRow{{"BALCO", "999901"}, {"TITCO", "CONTA ANTIGA"}, {"CODIGO_TCE", "1.1.1.02"},
                            {"SEQ_TCE", "4"}, {"EMPRESA", "7"}};
  p.linhas << DataPacketRow{{"BALCO", "111101"}, {"TITCO", "VELHO"}, {"CODIGO_TCE", "1.1.1.02"},
                            {"SEQ_TCE", "4"}, {"EMPRESA", "1"}};
  ASSERT_TRUE(writeDataPacket(R::arquivoTrabalho(), p));
  abre();

  // The database replaces the file's values; the account it no longer lists stays.
  EXPECT_EQ(valor("111101", "1", "CODIGO_TCE"), "1.1.1.01");
  EXPECT_EQ(valor("111101", "1", "TITCO"), "CAIXA");
  EXPECT_EQ(valor("999901", "7", "CODIGO_TCE"), "1.1.1.02");
  EXPECT_EQ(valor("111103", "1", "BALCO"), "<sem linha>"); // no entries
  EXPECT_EQ(valor("111100", "0", "TITCO"), "DISPONIVEL");
  EXPECT_EQ(trabalho().quantidade(), 6);
  EXPECT_EQ(arquivo().linhas.size(), 6);
  EXPECT_EQ(janela->findChild<QLabel *>("pnlRegistros")->text(), "6 Registro Encontrados...");
  EXPECT_TRUE(mensagens.mensagens.isEmpty()) << textos().join('|').toStdString();
}

TEST_F(Plano, TitleStyleMarkingF2RefusalsAndTheCodeCheck) {
  escrevePlano();
  abre();
  MemTableModel *m = janela->modelo();
  // Read with another row current, so the selection colour does not cover it.
  const auto fundo = [&](const char *b, const char *e) {
    const int p = posicao(b, e);
    trabalho().vaiPara(p == 0 ? 1 : 0);
    return m->index(p, 1).data(Qt::BackgroundRole).value<QColor>();
  };
  // The title account in the heading style, never marked even without a code.
  trabalho().vaiPara(0);
  EXPECT_EQ(fundo("111100", "0"), cores::kTitulo);
  trabalho().vaiPara(posicao("111101", "1"));
  // Marked: no code, and a code the chart lacks; the related account is not.
  EXPECT_EQ(fundo("111102", "1"), cores::kMarcada);
  EXPECT_EQ(fundo("111101", "2"), cores::kMarcada);
  EXPECT_NE(fundo("111101", "1"), cores::kMarcada);

  // F2 on the title account.
  trabalho().vaiPara(posicao("111100", "0"));
  janela->procura();
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].text, R::kMensagemTitulo);

  // F2 and a TIPO "N" account taken with "&OK": nothing changes.
  mensagens.mensagens.clear();
  trabalho().vaiPara(posicao("111102", "1"));
  test::quandoAbrir<TFLTCE>([](TFLTCE *d) {
    d->tabela().localiza(QStringLiteral("CONTA"), QStringLiteral("1.1"));
    d->findChild<QPushButton *>("btnOK")->click();
  });
  QTest::keyClick(janela->findChild<QTableView *>("grdDados"), Qt::Key_F2);
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].text, R::kMensagemTipoN);
  EXPECT_EQ(valor("111102", "1", "CODIGO_TCE"), "");

  // F2 and an "S" account: code and sequence, saved in the working file at once.
  mensagens.mensagens.clear();
  trabalho().vaiPara(posicao("111102", "1"));
  test::quandoAbrir<TFLTCE>([](TFLTCE *d) {
    d->tabela().localiza(QStringLiteral("CONTA"), QStringLiteral("1.1.1.02"));
    d->findChild<QPushButton *>("btnOK")->click();
  });
  QTest::keyClick(janela->findChild<QTableView *>("grdDados"), Qt::Key_F2);
  EXPECT_TRUE(mensagens.mensagens.isEmpty()) << textos().join('|').toStdString();
  EXPECT_EQ(valor("111102", "1", "CODIGO_TCE"), "1.1.1.02");
  EXPECT_EQ(valor("111102", "1", "SEQ_TCE"), "4");
  EXPECT_EQ(janela->findChild<QLabel *>("pnlDescricao")->text(),
            QString(17, ' ') + "1.1.1.02  BANCOS CONTA MOVIMENTO");
  bool noArquivo = false;
  for (const auto &l : arquivo().linhas)
    noArquivo |= l.value("BALCO") == "111102" && l.value("EMPRESA") == "1" && l.value("SEQ_TCE") == "4";
  EXPECT_TRUE(noArquivo);

  // A typed code the chart lacks: reported, kept, marked, and its old
  // sequence cleared so the run logs the account.
  mensagens.mensagens.clear();
  ASSERT_TRUE(m->setData(celula("111101", "1", 1), "1.1.9"));
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].text, R::kMensagemNaoEncontrada);
  EXPECT_EQ(valor("111101", "1", "CODIGO_TCE"), "1.1.9");
  EXPECT_EQ(valor("111101", "1", "SEQ_TCE"), "");
  trabalho().vaiPara(0);
  EXPECT_EQ(fundo("111101", "1"), cores::kMarcada);

  // Clearing a code empties the sequence.
  ASSERT_TRUE(m->setData(celula("111101", "1", 1), "1.1.1.01"));
  EXPECT_EQ(valor("111101", "1", "SEQ_TCE"), "3");
  ASSERT_TRUE(m->setData(celula("111101", "1", 1), ""));
  EXPECT_EQ(valor("111101", "1", "SEQ_TCE"), "");

  // The title account's code can still be typed.
  ASSERT_TRUE(m->setData(celula("111100", "0", 1), "1.1"));
  EXPECT_EQ(valor("111100", "0", "SEQ_TCE"), "2");
}

TEST_F(Plano, FilterQuestionAnsweredNoDropsTheEditAndYesSavesIt) {
  escrevePlano();
  abre();
  auto *ch = janela->findChild<QCheckBox *>("chSemRelacionamento");
  ASSERT_TRUE(janela->modelo()->setData(celula("111102", "1", 1), "1.1.1.02"));

  mensagens.respostas = {MessageAnswer::No};
  ch->click();
  ASSERT_FALSE(mensagens.mensagens.isEmpty());
  EXPECT_EQ(mensagens.mensagens[0].text, R::kPerguntaFiltro);
  EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Question);
  // Unsaved typing is lost by the reload; only the rows without sequence show.
  QStringList mostradas;
  for (int i = 0; i < trabalho().quantidade(); ++i)
    mostradas << trabalho().valor(i, "BALCO") + "/" + trabalho().valor(i, "EMPRESA");
  mostradas.sort();
  EXPECT_EQ(mostradas, QStringList({"111100/0", "111102/1", "111102/2"}));
  EXPECT_EQ(trabalho().atual(), 0);
  EXPECT_EQ(relacoes(dm->conexao()).contains("1/111102=1.1.1.02"), false);

  // Yes: saved to the database and to the file before the reload.
  mensagens.mensagens.clear();
  ASSERT_TRUE(janela->modelo()->setData(celula("111102", "1", 1), "1.1.1.02"));
  mensagens.respostas = {MessageAnswer::Yes};
  ch->click(); // cleared: every row
  EXPECT_EQ(trabalho().quantidade(), 5);
  EXPECT_TRUE(textos().contains(R::kMensagemSucesso)) << textos().join('|').toStdString();
  EXPECT_TRUE(relacoes(dm->conexao()).contains("1/111102=1.1.1.02/4"));
  EXPECT_EQ(valor("111102", "1", "SEQ_TCE"), "4");
}

TEST_F(Plano, SaveWritesBothTablesAndReportsTheRefusedRowWhileSavingTheOthers) {
  escrevePlano();
  executa(dm->conexao(), "ALTER TABLE CONPLA_KVOR ADD CONSTRAINT CK_TESTE_RECUSA "
                         "CHECK (NOT (EMPRESA = 2 AND BALCO = '111102' AND CODIGO_TCE IS NOT NULL))");
  dm->desconecta();
  abre();
  MemTableModel *m = janela->modelo();
  ASSERT_TRUE(m->setData(celula("111100", "0", 1), "1.1"));
  ASSERT_TRUE(m->setData(celula("111102", "1", 1), "1.1.1.02"));
  ASSERT_TRUE(m->setData(celula("111102", "2", 1), "1.1.1.02"));
  ASSERT_TRUE(m->setData(celula("111101", "2", 1), "1.1.1.01"));
  // An account the database no longer has is skipped, not refused.
  executa(dm->conexao(), "DELETE FROM CONDIA WHERE REG = 1");
  executa(dm->conexao(), "DELETE FROM CONPLA_KVOR WHERE EMPRESA = 1 AND BALCO = '111101'");
  mensagens.mensagens.clear();

  janela->findChild<QPushButton *>("btnSalvar")->click();

  EXPECT_EQ(relacoes(dm->conexao()),
            "0/111100=1.1/2;0/111101=/;1/111102=1.1.1.02/4;1/111103=/;2/111101=1.1.1.01/3;2/111102=/");
  ASSERT_EQ(mensagens.mensagens.size(), 1) << textos().join('|').toStdString();
  const QString texto = mensagens.mensagens[0].text;
  EXPECT_NE(texto, R::kMensagemSucesso);
  EXPECT_TRUE(texto.contains("111102")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("CK_TESTE_RECUSA")) << texto.toStdString();
  EXPECT_FALSE(texto.contains("111101")) << texto.toStdString();
  // The refused value stays in the working file.
  bool guardado = false;
  for (const auto &l : arquivo().linhas)
    guardado |= l.value("BALCO") == "111102" && l.value("EMPRESA") == "2" && l.value("CODIGO_TCE") == "1.1.1.02";
  EXPECT_TRUE(guardado);
}

TEST_F(Plano, ExportThenImportIntoASecondDatabaseGivesTheSameRelationships) {
  escrevePlano();
  QTemporaryDir fora;
  const QString exportado = fora.path() + "/plano.xml";
  abre();
  ASSERT_TRUE(janela->modelo()->setData(celula("111102", "1", 1), "1.1.1.02"));
  ASSERT_TRUE(janela->modelo()->setData(celula("111101", "2", 1), "1.1.1.01"));
  janela->exportaPara(exportado);
  EXPECT_TRUE(textos().contains("Arquivo:\n\n" + QDir::toNativeSeparators(exportado) + "\n\nSalvo com Sucesso!"));
  DataPacket p;
  ASSERT_TRUE(readDataPacket(exportado, &p));
  // Only the rows with a code, without the entity.
  QStringList linhas;
  for (const auto &l : p.linhas)
    linhas << l.value("BALCO") + "=" + l.value("SIGFIS") + "/" + l.value("SEQTCE");
  EXPECT_EQ(linhas, QStringList({"111101=1.1.1.01/3", "111101=1.1.1.01/3", "111102=1.1.1.02/4"}));

  // A second installation: the same accounts, none related.
  janela.reset();
  dm.reset();
  inst.reset();
  inst = std::make_unique<test::Instalacao>();
  dm = std::make_unique<Tdm>();
  SetUp();
  executa(dm->conexao(), "UPDATE CONPLA_KVOR SET CODIGO_TCE = NULL, SEQ_TCE = NULL");
  escrevePlano();
  abre();
  mensagens.mensagens.clear();
  janela->importaDe(exportado);
  EXPECT_TRUE(textos().contains("Operação Concluída com Sucesso!"));
  // The first row of each BALCO takes the code; the entity is not compared.
  const QString caixa = valor("111101", "1", "CODIGO_TCE") + "|" + valor("111101", "2", "CODIGO_TCE");
  EXPECT_TRUE(caixa == "1.1.1.01|" || caixa == "|1.1.1.01") << caixa.toStdString();
  const QString bancos = valor("111102", "1", "SEQ_TCE") + "|" + valor("111102", "2", "SEQ_TCE");
  EXPECT_TRUE(bancos == "4|" || bancos == "|4") << bancos.toStdString();
  janela->salva();
  const QString r = relacoes(dm->conexao());
  EXPECT_EQ(r.count("111101=1.1.1.01/3"), 1) << r.toStdString();
  EXPECT_EQ(r.count("111102=1.1.1.02/4"), 1) << r.toStdString();
  EXPECT_TRUE(r.startsWith("0/111100=/;0/111101=/;")) << r.toStdString();
}

TEST_F(Plano, WithoutTheCourtChartTheWindowOpensMarksNothingAndRefusesF2) {
  abre();
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].text, R::kMensagemTabdef);
  EXPECT_EQ(trabalho().quantidade(), 5);
  trabalho().vaiPara(0);
  EXPECT_NE(celula("111101", "2", 1).data(Qt::BackgroundRole).value<QColor>(), cores::kMarcada);
  mensagens.mensagens.clear();
  trabalho().vaiPara(posicao("111102", "1"));
  janela->procura();
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].text, R::kMensagemTabdef);
  // Typed codes are taken without a check.
  ASSERT_TRUE(janela->modelo()->setData(celula("111102", "1", 1), "1.1.9"));
  EXPECT_EQ(mensagens.mensagens.size(), 1);
}

// The relationship shows and asks nothing: what the window tells the user
// comes back from each operation, and the filter's question is an input.
TEST_F(Plano, TheRelationshipReturnsItsMessagesAndShowsNone) {
  const auto textosDe = [](const ResultadoPlano &r) {
    QStringList t;
    for (const Message &m : r.mensagens)
      t << m.text;
    return t;
  };
  R rel;
  QList<Message> avisos;
  QObject::connect(&rel, &R::avisa, [&avisos](const Message &m) { avisos << m; });

  ResultadoPlano r = rel.abre(dm->conexao());
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(textosDe(r), QStringList{R::kMensagemTabdef});
  r = rel.podeProcurar(0);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(textosDe(r), QStringList{R::kMensagemTabdef});

  escrevePlano();
  r = rel.abre(dm->conexao());
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.mensagens.isEmpty()) << textosDe(r).join('|').toStdString();
  const int titulo = rel.trabalho().localiza(QStringLiteral("BALCO"), QStringLiteral("111100")) ? rel.trabalho().atual() : -1;
  ASSERT_GE(titulo, 0);
  r = rel.podeProcurar(titulo);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(textosDe(r), QStringList{R::kMensagemTitulo});
  ASSERT_TRUE(rel.trabalho().localiza({"BALCO", "EMPRESA"}, {"111102", "1"}));
  const int bancos = rel.trabalho().atual();
  EXPECT_TRUE(rel.podeProcurar(bancos).ok);
  r = rel.aplicaEscolha(bancos, QStringLiteral("1.1"), QStringLiteral("2"), QStringLiteral("N"));
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.mensagens.size(), 1);
  EXPECT_EQ(r.mensagens[0].text, R::kMensagemTipoN);
  EXPECT_EQ(r.mensagens[0].icon, MessageIcon::Information);
  r = rel.aplicaEscolha(bancos, QStringLiteral("1.1.1.02"), QStringLiteral("4"), QStringLiteral("S"));
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.mensagens.isEmpty()) << textosDe(r).join('|').toStdString();
  EXPECT_TRUE(avisos.isEmpty());

  // A code the chart lacks is told through the signal, as it is typed.
  rel.trabalho().alteraLinha(bancos, QStringLiteral("CODIGO_TCE"), QStringLiteral("1.1.9"));
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_EQ(avisos[0].text, R::kMensagemNaoEncontrada);
  EXPECT_EQ(avisos[0].icon, MessageIcon::Information);

  // Not saved first: the typed code is dropped by the reload (the file has
  // the chosen one), and nothing is told.
  r = rel.mostraSemRelacionamento(*dm, false, false);
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.mensagens.isEmpty()) << textosDe(r).join('|').toStdString();
  ASSERT_TRUE(rel.trabalho().localiza({"BALCO", "EMPRESA"}, {"111102", "1"}));
  EXPECT_EQ(rel.trabalho().valorAtual("CODIGO_TCE"), "1.1.1.02");
  EXPECT_FALSE(relacoes(dm->conexao()).contains("1/111102=1.1.1.02"));
  // Saved first: the rows shown are written, the save's message is returned,
  // then only the unrelated rows are shown.
  r = rel.mostraSemRelacionamento(*dm, true, true);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(textosDe(r), QStringList{R::kMensagemSucesso});
  EXPECT_TRUE(relacoes(dm->conexao()).contains("1/111102=1.1.1.02/4"));
  QStringList mostradas;
  for (int i = 0; i < rel.trabalho().quantidade(); ++i)
    mostradas << rel.trabalho().valor(i, "BALCO") + "/" + rel.trabalho().valor(i, "EMPRESA");
  EXPECT_EQ(mostradas, QStringList({"111100/0", "111102/2"}));
  r = rel.salva(*dm);
  EXPECT_TRUE(r.ok);
  ASSERT_EQ(r.mensagens.size(), 1);
  EXPECT_EQ(r.mensagens[0].text, R::kMensagemSucesso);
  EXPECT_EQ(r.mensagens[0].icon, MessageIcon::Information);
  EXPECT_EQ(r.mensagens[0].caption, kCaptionAtencao);

  EXPECT_TRUE(mensagens.mensagens.isEmpty()) << textos().join('|').toStdString();
}

// Every value of CONPLA_KVOR and CONPLA as stored, blanks and NULL shown:
// "1/111104 CODIGO_TCE=[   ] SEQ_TCE=[  ] TITCO=[BRANCOS]", NULL as "-".
QStringList brutos(QSqlDatabase db) {
  QSqlQuery q(db);
  QStringList r;
  if (!q.exec(QStringLiteral("SELECT EMPRESA, BALCO, CODIGO_TCE, SEQ_TCE, TITCO FROM CONPLA_KVOR UNION ALL "
                             "SELECT 0, BALCO, CODIGO_TCE, SEQ_TCE, TITCO FROM CONPLA ORDER BY 1, 2")))
    return {q.lastError().text()};
  const auto v = [&q](int i) { return q.value(i).isNull() ? QStringLiteral("-") : "[" + q.value(i).toString() + "]"; };
  while (q.next())
    r << q.value(0).toString() + "/" + q.value(1).toString() + " CODIGO_TCE=" + v(2) + " SEQ_TCE=" + v(3) +
             " TITCO=" + v(4);
  return r;
}

// The ROW elements of the working file, as bytes, by "BALCO/EMPRESA".
QMap<QString, QByteArray> linhasDoArquivo() {
  QFile f(R::arquivoTrabalho());
  if (!f.open(QIODevice::ReadOnly))
    return {};
  const QByteArray xml = f.readAll();
  QMap<QString, QByteArray> r;
  for (qsizetype i = xml.indexOf("<ROW "); i >= 0; i = xml.indexOf("<ROW ", i + 1)) {
    const QByteArray linha = xml.mid(i, xml.indexOf("/>", i) + 2 - i);
    const auto atributo = [&linha](const char *nome) {
      const QByteArray a = QByteArray(" ") + nome + "=\"";
      const qsizetype k = linha.indexOf(a) + a.size();
      return QString::fromUtf8(linha.mid(k, linha.indexOf('"', k) - k));
    };
    r.insert(atributo("BALCO") + "/" + atributo("EMPRESA"), linha);
  }
  return r;
}

// Codes and sequences of blanks only, with trailing blanks, empty texts and
// NULL: the list, the working file and the database keep each as read, and
// "&Salvar" after an edit of one row writes that row's changed columns alone.
TEST_F(Plano, SaveWritesOnlyWhatTheClerkChangedAndKeepsBlanksAndNullsAsRead) {
  escrevePlano();
  const QSqlDatabase db = dm->conexao();
  executa(db, "INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, TITCO, CODIGO_TCE, SEQ_TCE) VALUES (1, '111104', 'BRANCOS', '   ', '  ')");
  executa(db, "INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, TITCO, CODIGO_TCE, SEQ_TCE) VALUES (1, '111105', 'FINAL ', '1.1.1.01  ', '3 ')");
  executa(db, "INSERT INTO CONPLA_KVOR (EMPRESA, BALCO, TITCO, CODIGO_TCE, SEQ_TCE) VALUES (1, '111106', 'VAZIO', '', '')");
  executa(db, "INSERT INTO CONPLA (BALCO, TITCO, CODIGO_TCE) VALUES ('111200', 'TITULO', ' ')");
  int reg = 10;
  for (const char *c : {"1,'111104'", "1,'111105'", "1,'111106'"})
    executa(db, QStringLiteral("INSERT INTO CONDIA (REG, EMPRESA, BALCO) VALUES (%1, %2)").arg(reg++).arg(c));
  const QStringList antes = brutos(db);
  abre();
  ASSERT_TRUE(mensagens.mensagens.isEmpty()) << textos().join('|').toStdString();

  // The list and the working file hold the values as read.
  EXPECT_EQ(valor("111104", "1", "CODIGO_TCE"), "   ");
  EXPECT_EQ(valor("111104", "1", "SEQ_TCE"), "  ");
  EXPECT_EQ(valor("111105", "1", "CODIGO_TCE"), "1.1.1.01  ");
  EXPECT_EQ(valor("111105", "1", "TITCO"), "FINAL ");
  EXPECT_EQ(celula("111104", "1", 1).data(Qt::EditRole).toString(), "   ");
  QMap<QString, QByteArray> arquivoAntes = linhasDoArquivo();
  EXPECT_EQ(arquivoAntes.value("111104/1"),
            "<ROW BALCO=\"111104\" TITCO=\"BRANCOS\" CODIGO_TCE=\"   \" SEQ_TCE=\"  \" EMPRESA=\"1\"/>");
  EXPECT_EQ(arquivoAntes.value("111105/1"),
            "<ROW BALCO=\"111105\" TITCO=\"FINAL \" CODIGO_TCE=\"1.1.1.01  \" SEQ_TCE=\"3 \" EMPRESA=\"1\"/>");
  EXPECT_EQ(arquivoAntes.value("111106/1"),
            "<ROW BALCO=\"111106\" TITCO=\"VAZIO\" CODIGO_TCE=\"\" SEQ_TCE=\"\" EMPRESA=\"1\"/>");
  // NULL has no attribute.
  EXPECT_EQ(arquivoAntes.value("111102/1"), "<ROW BALCO=\"111102\" TITCO=\"BANCOS\" EMPRESA=\"1\"/>");
  EXPECT_EQ(arquivoAntes.value("111200/0"), "<ROW BALCO=\"111200\" TITCO=\"TITULO\" CODIGO_TCE=\" \" EMPRESA=\"0\"/>");

  // Another user relates a sequence after the window read the rows.
  executa(db, "UPDATE CONPLA_KVOR SET SEQ_TCE = '99' WHERE EMPRESA = 2 AND BALCO = '111102'");
  executa(db, "UPDATE CONPLA_KVOR SET CODIGO_TCE = 'OUTRO' WHERE EMPRESA = 1 AND BALCO = '111105'");
  QStringList esperado = brutos(db);

  // The clerk relates one account, types a code the chart lacks into another
  // (whose empty sequence stays as it is), and leaves the editor of the
  // empty code open, untouched, when pressing "&Salvar".
  MemTableModel *m = janela->modelo();
  ASSERT_TRUE(m->setData(celula("111102", "1", 1), "1.1.1.02"));
  ASSERT_TRUE(m->setData(celula("111102", "2", 1), "1.1.9"));
  auto *grade = janela->findChild<QTableView *>("grdDados");
  grade->setFocus();
  grade->setCurrentIndex(celula("111106", "1", 1));
  grade->edit(celula("111106", "1", 1));
  ASSERT_NE(grade->indexWidget(celula("111106", "1", 1)), nullptr);
  mensagens.mensagens.clear();
  janela->findChild<QPushButton *>("btnSalvar")->click();
  EXPECT_EQ(textos(), QStringList{R::kMensagemSucesso});

  for (QString &l : esperado) {
    if (l.startsWith("1/111102 "))
      l = "1/111102 CODIGO_TCE=[1.1.1.02] SEQ_TCE=[4] TITCO=[BANCOS]";
    if (l.startsWith("2/111102 "))
      l = "2/111102 CODIGO_TCE=[1.1.9] SEQ_TCE=[99] TITCO=[BANCOS]";
  }
  EXPECT_EQ(brutos(db), esperado);
  EXPECT_NE(esperado, antes);

  // The working file: the edited rows changed, every other row byte for byte.
  const QMap<QString, QByteArray> depois = linhasDoArquivo();
  ASSERT_EQ(depois.keys(), arquivoAntes.keys());
  for (const QString &k : arquivoAntes.keys()) {
    if (k == "111102/1" || k == "111102/2")
      continue;
    EXPECT_EQ(depois.value(k), arquivoAntes.value(k)) << k.toStdString();
  }
  EXPECT_EQ(depois.value("111102/1"),
            "<ROW BALCO=\"111102\" TITCO=\"BANCOS\" CODIGO_TCE=\"1.1.1.02\" SEQ_TCE=\"4\" EMPRESA=\"1\"/>");
  EXPECT_EQ(depois.value("111102/2"), "<ROW BALCO=\"111102\" TITCO=\"BANCOS\" CODIGO_TCE=\"1.1.9\" EMPRESA=\"2\"/>");

  // A second "&Salvar" has nothing left to write: the other user's code stays.
  executa(db, "UPDATE CONPLA_KVOR SET CODIGO_TCE = 'TERCEIRO' WHERE EMPRESA = 1 AND BALCO = '111102'");
  janela->salva();
  EXPECT_TRUE(brutos(db).contains("1/111102 CODIGO_TCE=[TERCEIRO] SEQ_TCE=[4] TITCO=[BANCOS]"))
      << brutos(db).join('\n').toStdString();

  // The next opening reads the blanks again as they are: nothing changes.
  janela.reset();
  executa(db, "UPDATE CONPLA_KVOR SET CODIGO_TCE = '1.1.1.02' WHERE EMPRESA = 1 AND BALCO = '111102'");
  const QStringList gravado = brutos(db);
  abre();
  janela->salva();
  EXPECT_EQ(brutos(db), gravado);
  EXPECT_EQ(linhasDoArquivo().value("111104/1"), arquivoAntes.value("111104/1"));
}

// Exporting keeps a code's blanks and an empty sequence as read; a code of
// blanks only is no relationship.
TEST_F(Plano, ExportKeepsTheValuesAsRead) {
  escrevePlano();
  const QSqlDatabase db = dm->conexao();
  executa(db, "UPDATE CONPLA_KVOR SET CODIGO_TCE = '1.1.1.02 ', SEQ_TCE = '' WHERE EMPRESA = 1 AND BALCO = '111102'");
  executa(db, "UPDATE CONPLA_KVOR SET CODIGO_TCE = '  ', SEQ_TCE = '4' WHERE EMPRESA = 2 AND BALCO = '111102'");
  abre();
  QTemporaryDir fora;
  const QString exportado = fora.path() + "/plano.xml";
  janela->exportaPara(exportado);
  QFile f(exportado);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray xml = f.readAll();
  EXPECT_TRUE(xml.contains("<ROW BALCO=\"111102\" SIGFIS=\"1.1.1.02 \" SEQTCE=\"\"/>")) << xml.toStdString();
  EXPECT_EQ(xml.count("<ROW "), 3) << xml.toStdString(); // 111101 of both entities and 111102 of entity 1
}

TEST_F(Plano, OpeningLeavesTheConnectionOfARunningWorkAlone) {
  escrevePlano();
  const QSqlDatabase antes = dm->conexao();
  QSqlQuery q(antes);
  ASSERT_TRUE(q.exec("SELECT CURRENT_CONNECTION FROM RDB$DATABASE") && q.next());
  const qlonglong anexo = q.value(0).toLongLong();
  {
    ConexaoEmUso uso(*dm);
    abre();
    EXPECT_TRUE(dm->conectado());
    QSqlQuery q2(dm->conexao());
    ASSERT_TRUE(q2.exec("SELECT CURRENT_CONNECTION FROM RDB$DATABASE") && q2.next());
    EXPECT_EQ(q2.value(0).toLongLong(), anexo);
    EXPECT_EQ(trabalho().quantidade(), 5);
  }
}

} // namespace
