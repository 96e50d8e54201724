// The windows of annex IX and of the payments annex as a clerk meets them:
// the period proposed from the catalogue's month, the empty-date message, an
// entity numbered 123, the link and account searches, Enter between the
// boxes, a database error that leaves the window ready for another try, and
// the catalogue opening both; the reports are read back from their PDFs.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "annexes/ui/annex_openers.h"
#include "annexes/ui/payments_annex_windows.h"
#include "platform/ui/wait_window.h"
#include "relationships/ui/account_search_dialog.h"
#include "relationships/ui/link_search_dialog.h"
#include "shell/data_module.h"
#include "support/installation.h"
#include "support/modal.h"
#include "support/payments_fixture.h"
#include "support/pdf_text.h"
#include "support/recording_presenter.h"

// Gives gtest a printer for QString, so a failed EXPECT_EQ on two texts shows both of them in
// quotes as readable UTF-8.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace tcerj;

namespace {

// Builds a QString from a UTF-8 literal, which the accented Portuguese captions and messages
// compared below need.
QString u(const char *s) { return QString::fromUtf8(s); }

// Each test gets a fresh connection with the payments fixture written into it, and every report
// the windows print is caught and kept as PDF text in relatorios, in print order.
class JanelasPagamentos : public ::testing::Test {
protected:
  void SetUp() override {
    // The fixture rows can only be written once the connection is up; a non-empty text from
    // gravaPagamentosDeTeste is the failure and is shown with the assertion.
    ASSERT_TRUE(dm.conecta());
    const QString falha = test::gravaPagamentosDeTeste(dm.conexao());
    ASSERT_TRUE(falha.isEmpty()) << falha.toStdString();
    // Called before every test, so whatever this search remembers from one test's account choice
    // does not carry into the next.
    TFrmpesqconta::esqueceUltimaConta();
    // Each report is written to a PDF numbered by the count already kept (0.pdf, then 1.pdf, …)
    // and then read back, so relatorios[i] is the i-th print of the test; an unwritable PDF fails
    // the test inside the receiver.
    TfrmRelatorioAnexo::setReceptorDeRelatorios([this](const ReportDocument &doc) {
      const QString arquivo = pdfs.path() + QStringLiteral("/%1.pdf").arg(relatorios.size());
      ASSERT_TRUE(doc.writePdf(arquivo));
      relatorios.push_back(test::TextoPdf(arquivo));
    });
  }
  // Installs an empty receiver, so no later print calls the lambda that captured this fixture
  // after the fixture is gone.
  void TearDown() override { TfrmRelatorioAnexo::setReceptorDeRelatorios({}); }

  // Builds the context the catalogue would pass for a month: for mes 3 and ano 2010 it gives
  // AnoATUAL "2010", MesRef "03" (zero-padded to two digits), indiceMes 2 (zero-based) and the
  // month's period. The optional from periodoDoMes is dereferenced unchecked, so callers must pass
  // a valid month.
  ContextoAnexo contexto(int mes = 3, int ano = 2010) {
    ContextoAnexo c;
    c.db = dm.conexao();
    c.AnoATUAL = QString::number(ano);
    c.MesRef = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    c.indiceMes = mes - 1;
    c.periodo = *periodoDoMes(mes, ano);
    return c;
  }
  void executa(const QString &sql) {
    QSqlQuery q(dm.conexao());
    // A failing statement fails the test with the SQL text and the driver's error, so a broken
    // setup is not mistaken for a window fault.
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  }
  // The detail lines of a report (a commitment number and its date first).
  static QStringList detalhes(const test::TextoPdf &pdf) {
    QStringList r;
    // A detail line starts with digits, a space, a dd/mm/2010 date and a space, e.g. "7 03/03/2010
    // 300,00 …"; titles, filter lines and "Total Geral" don't match. The year is fixed, so only
    // periods in 2010 yield detail lines.
    static const QRegularExpression d(QStringLiteral("^\\d+ \\d\\d/\\d\\d/2010 "));
    for (const auto &l : pdf.linhas)
      if (d.match(l.second).hasMatch())
        r << l.second;
    return r;
  }
  // True only when a whole line equals the text; a line that merely contains it does not count.
  static bool tem(const test::TextoPdf &pdf, const QString &linha) {
    for (const auto &l : pdf.linhas)
      if (l.second == linha)
        return true;
    return false;
  }
  static void escolheEntidade(QComboBox *cbo, const QString &inicio) {
    // Picks the first entry that starts with the prefix: "123 - " selects "123 - AUTARQUIA CENTO E
    // VINTE E TRÊS". When nothing matches, ASSERT_GE fails and returns from this helper only,
    // leaving the combo unchanged.
    const int i = cbo->findText(inicio, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << inicio.toStdString();
    cbo->setCurrentIndex(i);
  }

  // Members are built in declaration order, so inst and mensagens exist before dm and outlive it;
  // mensagens collects every message shown during a test, read back through mensagens.mensagens.
  test::Instalacao inst;
  test::RecordingPresenter mensagens;
  Tdm dm;
  // PDFs go into a temporary directory that disappears with the fixture.
  QTemporaryDir pdfs;
  std::vector<test::TextoPdf> relatorios;
};

} // namespace

// February 2012 is a leap month, so the proposed period ends on the 29th; the entity list runs 00,
// 01, 07, 123, and empresa() turns the chosen entry into its number, so index 3 gives 123 and
// index 2 gives 7.
TEST_F(JanelasPagamentos, AnnexIXStartsOnTheCataloguesMonthAndListsTheEntitiesWhole) {
  TFAnexo_IX w(contexto(2, 2012));
  w.show();
  EXPECT_EQ(w.windowTitle(), u(" Relação de Pagamentos Realizados"));
  EXPECT_EQ(w.botaoOk()->text(), u("Imprimir"));
  EXPECT_EQ(w.edDataIni->text(), u("01/02/2012"));
  EXPECT_EQ(w.edDataFim->text(), u("29/02/2012")) << "a leap February";
  EXPECT_EQ(w.lblRecur->text(), u("..."));
  EXPECT_TRUE(w.chkOrcamentaria->isChecked());
  EXPECT_FALSE(w.chkExtra->isChecked());
  const QStringList esperadas = {u("00 - CONSOLIDADO"), u("01 - PREFEITURA MUNICIPAL"), u("07 - FUNDO DE EDUCAÇÃO"),
                                 u("123 - AUTARQUIA CENTO E VINTE E TRÊS")};
  QStringList entradas;
  for (int i = 0; i < w.cboEmpresa->count(); ++i)
    entradas << w.cboEmpresa->itemText(i);
  EXPECT_EQ(entradas, esperadas);
  EXPECT_EQ(w.cboEmpresa->currentIndex(), 0);
  EXPECT_EQ(w.empresa(), 0);
  w.cboEmpresa->setCurrentIndex(3);
  EXPECT_EQ(w.empresa(), 123);
  w.cboEmpresa->setCurrentIndex(2);
  EXPECT_EQ(w.empresa(), 7);
}

TEST_F(JanelasPagamentos, AnEmptyDateStopsThePrintWithTheMessageAndTheFocusOnTheStart) {
  // The same checks run once with the start box emptied and once with the end box emptied; each
  // pass builds a new window.
  for (const char *campo : {"edDataIni", "edDataFim"}) {
    SCOPED_TRACE(campo);
    // The recorder is shared by both passes, so it is emptied to count only this pass's message.
    mensagens.mensagens.clear();
    TFAnexo_Pagamentos w(contexto());
    w.show();
    // Without an active window QApplication::focusWidget() would not report the window's focus,
    // and the focus checks would fail.
    QApplication::setActiveWindow(&w);
    w.findChild<QLineEdit *>(QString::fromLatin1(campo))->clear();
    QTest::mouseClick(w.botaoOk(), Qt::LeftButton);
    ASSERT_EQ(mensagens.mensagens.size(), 1);
    EXPECT_EQ(mensagens.mensagens[0].text, u("A Data Inicial e Final, devem ser devidamente preenchidas..."));
    EXPECT_TRUE(relatorios.empty());
    // Even when the end box is the empty one, the focus goes to the start box.
    EXPECT_EQ(QApplication::focusWidget(), w.edDataIni);
    EXPECT_TRUE(w.isVisible());
  }
  // An impossible date is no date either: the message names it and the
  // focus goes to its box.
  TFAnexo_IX w(contexto());
  w.show();
  QApplication::setActiveWindow(&w);
  // 31/02/2010 is not a real date; the message names the box it came from ("Data Final") and
  // quotes the text typed.
  w.edDataFim->setText(u("31/02/2010"));
  mensagens.mensagens.clear();
  QTest::mouseClick(w.botaoOk(), Qt::LeftButton);
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].text, u("Data Inválida!\n\nData Final: 31/02/2010"));
  EXPECT_EQ(QApplication::focusWidget(), w.edDataFim);
  EXPECT_TRUE(relatorios.empty());
}

// With the budget box already checked, checking extra takes both types; entity 123 then leaves
// only commitment 7, and with no link typed the report has no VINGRUPO line.
TEST_F(JanelasPagamentos, AnnexIXPrintsTheEntity123AndThenTheFilterLineOfALinkOnASecondPrint) {
  TFAnexo_IX w(contexto());
  w.show();
  escolheEntidade(w.cboEmpresa, u("123 - "));
  w.chkExtra->setChecked(true);
  QTest::mouseClick(w.botaoOk(), Qt::LeftButton);
  ASSERT_EQ(relatorios.size(), 1u);
  EXPECT_EQ(detalhes(relatorios[0]),
            QStringList{u("7 03/03/2010 300,00 0,00 16/03/2010 33333-3 900009 FORNECEDOR ALFA LTDA")});
  EXPECT_EQ(relatorios[0].linhaDe(u("VINGRUPO")), -1);

  // The same window, every entity, a link group: the line appears.
  w.cboEmpresa->setCurrentIndex(0);
  // Only the group is typed, so the filter line ends in "VINCODIGO =" with nothing after it; the
  // second print is relatorios[1].
  w.edVinGrupo->setText(u("002"));
  QTest::mouseClick(w.botaoOk(), Qt::LeftButton);
  ASSERT_EQ(relatorios.size(), 2u);
  EXPECT_TRUE(tem(relatorios[1], u("VINGRUPO = 002 VINCODIGO ="))) << relatorios[1].paginas.join(u("\f")).toStdString();
  EXPECT_EQ(detalhes(relatorios[1]),
            QStringList{u("6 02/03/2010 500,00 0,00 15/03/2010 22222-2 900008 BETA SERVIÇOS ME")});
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
}

TEST_F(JanelasPagamentos, TheSearchesFillTheLinkAndTheAccountAndLeavingTheAccountShowsItsResource) {
  TFAnexo_IX w(contexto());
  w.show();
  QApplication::setActiveWindow(&w);

  // The handler drives the link search as it opens: it selects the child row whose first column
  // starts with "001 002" and confirms, which fills the group and code boxes with 001 and 002.
  test::quandoAbrir<TFrmPesquisaVinculo>([](TFrmPesquisaVinculo *p) {
    auto *arvore = p->findChild<QTreeWidget *>(u("tvVinculos"));
    for (int g = 0; g < arvore->topLevelItemCount(); ++g)
      for (int c = 0; c < arvore->topLevelItem(g)->childCount(); ++c)
        if (arvore->topLevelItem(g)->child(c)->text(0).startsWith(u("001 002"))) {
          arvore->setCurrentItem(arvore->topLevelItem(g)->child(c));
          arvore->topLevelItem(g)->child(c)->setSelected(true);
        }
    p->confirma();
  });
  QTest::mouseClick(w.btnVinculo, Qt::LeftButton);
  EXPECT_EQ(w.edVinGrupo->text(), u("001"));
  EXPECT_EQ(w.edVinCodigo->text(), u("002"));

  // A search left with Cancel changes nothing.
  test::quandoAbrir<TFrmPesquisaVinculo>([](TFrmPesquisaVinculo *p) { p->reject(); });
  QTest::mouseClick(w.btnVinculo, Qt::LeftButton);
  EXPECT_EQ(w.edVinGrupo->text(), u("001"));

  // Selects the grid row whose second column reads 22222-2 and confirms; the window then shows the
  // account in its box, that account's resource FUNDEB in the label, and puts the focus back on
  // the account box.
  test::quandoAbrir<TFrmpesqconta>([](TFrmpesqconta *p) {
    auto *g = p->findChild<QTableView *>(u("grdContas"));
    for (int i = 0; i < g->model()->rowCount(); ++i)
      if (g->model()->index(i, 1).data().toString() == u("22222-2"))
        g->setCurrentIndex(g->model()->index(i, 0));
    p->ok();
  });
  QTest::mouseClick(w.btnConta, Qt::LeftButton);
  EXPECT_EQ(w.edConta->text(), u("22222-2"));
  EXPECT_EQ(w.lblRecur->text(), u("FUNDEB"));
  EXPECT_EQ(w.focusWidget(), w.edConta) << "focus back on the account box";

  // Leaving the box reads the account typed; none, or an empty box, clears the label.
  QApplication::setActiveWindow(&w);
  // Known account 11111-1 shows its resource; unknown 99999-9 and an empty box both leave the
  // label empty. The label is read on leaving the box, so each case moves the focus to edDataIni.
  const QList<QPair<QString, QString>> casos = {
      {u("11111-1"), u("RECURSO PRÓPRIO")}, {u("99999-9"), QString()}, {QString(), QString()}};
  for (const auto &[conta, recur] : casos) {
    w.edConta->setFocus();
    w.edConta->setText(conta);
    w.edDataIni->setFocus();
    EXPECT_EQ(w.lblRecur->text(), recur) << conta.toStdString();
  }
  EXPECT_TRUE(mensagens.mensagens.isEmpty());

  // The account typed narrows the report to the first cheque record's account.
  w.edConta->setText(u("11111-1"));
  // The link from the search is cleared so that only the account narrows the report, leaving two
  // detail lines.
  w.edVinGrupo->clear();
  w.edVinCodigo->clear();
  QTest::mouseClick(w.botaoOk(), Qt::LeftButton);
  ASSERT_EQ(relatorios.size(), 1u);
  EXPECT_EQ(detalhes(relatorios[0]).size(), 2);
  EXPECT_TRUE(tem(relatorios[0], u("- CONTA BANCÁRIA: 11111-1 -")));
}

TEST_F(JanelasPagamentos, EnterMovesFromBoxToBoxWithoutPrinting) {
  TFAnexo_IX w(contexto());
  w.show();
  QApplication::setActiveWindow(&w);
  // Enter walks account → start date → end date → entity; each pair gives the box pressed and the
  // box that must get the focus.
  const QList<QPair<QWidget *, QWidget *>> passos = {
      {w.edConta, w.edDataIni}, {w.edDataIni, w.edDataFim}, {w.edDataFim, w.cboEmpresa}};
  for (const auto &[de, para] : passos) {
    de->setFocus();
    QTest::keyClick(de, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), para) << de->objectName().toStdString();
  }
  TFAnexo_Pagamentos p(contexto());
  p.show();
  QApplication::setActiveWindow(&p);
  p.edDataFim->setFocus();
  // The payments annex takes the keypad Enter the same way, and no Enter in either window prints a
  // report.
  QTest::keyClick(p.edDataFim, Qt::Key_Enter);
  EXPECT_EQ(QApplication::focusWidget(), p.cboEmpresa);
  EXPECT_TRUE(relatorios.empty());
}

TEST_F(JanelasPagamentos, ADatabaseErrorIsToldInPortugueseAndTheWindowPrintsOnceTheDatabaseAnswers) {
  TFAnexo_IX w(contexto());
  w.show();
  // Renaming CHEQN makes the window's query fail; the message must start with the Portuguese
  // sentence and carry the database's text, which names the column.
  executa(u("ALTER TABLE CHEQORD ALTER COLUMN CHEQN TO CHEQN_FORA"));
  QTest::mouseClick(w.botaoOk(), Qt::LeftButton);
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  const QString texto = mensagens.mensagens[0].text;
  EXPECT_TRUE(texto.startsWith(u("Não foi possível ler os pagamentos do período."))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(u("CHEQN"))) << "the database's own words";
  EXPECT_TRUE(relatorios.empty());
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.botaoOk()->isEnabled());
  // No visible WaitWindow may remain among all widgets after the failure.
  for (QWidget *j : QApplication::allWidgets())
    EXPECT_FALSE(qobject_cast<WaitWindow *>(j) && j->isVisible()) << "no wait window left behind";

  // With the column named back, the same window prints with no reopening: four detail lines, the
  // budget lines of March.
  executa(u("ALTER TABLE CHEQORD ALTER COLUMN CHEQN_FORA TO CHEQN"));
  QTest::mouseClick(w.botaoOk(), Qt::LeftButton);
  ASSERT_EQ(relatorios.size(), 1u);
  EXPECT_EQ(detalhes(relatorios[0]).size(), 4);
}

TEST_F(JanelasPagamentos, ThePaymentsAnnexAlwaysFiltersFunction12AndSaysWhichTypesItTook) {
  TFAnexo_Pagamentos w(contexto());
  w.show();
  EXPECT_EQ(w.windowTitle(), u(" Relação de Pagamentos Realizados da Educação"));
  // Function 12 is checked and disabled, so every print of this annex filters it.
  EXPECT_TRUE(w.chkFuncao12->isChecked());
  EXPECT_FALSE(w.chkFuncao12->isEnabled());
  EXPECT_FALSE(w.chkFundeb->isChecked());
  EXPECT_TRUE(w.chkOrcamentaria->isChecked());
  EXPECT_FALSE(w.chkExtra->isChecked());

  // Neither type: every payment of function 12, and the line says so.
  w.chkOrcamentaria->setChecked(false);
  // With neither type chosen every payment of function 12 is taken; entity 123 leaves commitment
  // 10 alone, 80,00 with 50,00 paid.
  escolheEntidade(w.cboEmpresa, u("123 - "));
  QTest::mouseClick(w.botaoOk(), Qt::LeftButton);
  ASSERT_EQ(relatorios.size(), 1u);
  EXPECT_TRUE(tem(relatorios[0], u("Orçamentário e Extra-Orçamentário")));
  EXPECT_TRUE(tem(relatorios[0], u("Função = 12 - Empresa = 123")));
  EXPECT_EQ(detalhes(relatorios[0]), QStringList{u("10 05/03/2010 BETA SERVIÇOS ME Merenda 80,00 25/03/2010 50,00")});
  EXPECT_TRUE(tem(relatorios[0], u("Total Geral 80,00 50,00")));

  // FUNDEB, budget lines, every entity: commitment 5, its amount once.
  w.cboEmpresa->setCurrentIndex(0);
  w.chkOrcamentaria->setChecked(true);
  w.chkFundeb->setChecked(true);
  QTest::mouseClick(w.botaoOk(), Qt::LeftButton);
  ASSERT_EQ(relatorios.size(), 2u);
  // FUNDEB lists the types "FM","FO" on the filter line; commitment 5's 1.000,00 appears once in
  // the total although it was paid on two dates (500,00 + 100,00 = 600,00).
  EXPECT_TRUE(tem(relatorios[1], u("Função = 12 - Tipo = \"FM\",\"FO\"")));
  EXPECT_TRUE(tem(relatorios[1], u("ORÇAMENTÁRIA")));
  EXPECT_EQ(detalhes(relatorios[1]).size(), 2);
  EXPECT_TRUE(tem(relatorios[1], u("Total Geral 1.000,00 600,00")));

  // A period without payments: a blank report, not a message.
  w.edDataIni->setText(u("01/06/2010"));
  w.edDataFim->setText(u("30/06/2010"));
  QTest::mouseClick(w.botaoOk(), Qt::LeftButton);
  ASSERT_EQ(relatorios.size(), 3u);
  EXPECT_TRUE(detalhes(relatorios[2]).isEmpty());
  EXPECT_TRUE(tem(relatorios[2], u("Total Geral 0,00 0,00")));
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
}

TEST_F(JanelasPagamentos, TheCatalogueOpensBothWindowsAndTheyAreReleasedWhenTheyClose) {
  // Each model name the catalogue uses must give an opener; the handler checks that the March
  // period was proposed and leaves through btnVoltar.
  for (const char *modelo : {"ANEXO IX", "Quadro"}) {
    SCOPED_TRACE(modelo);
    const AbreAnexo abre = abridorDoAnexo(QString::fromUtf8(modelo));
    ASSERT_NE(abre, nullptr);
    QPointer<QDialog> aberta;
    bool abriu = false;
    test::quandoAbrir<JanelaPagamentos>([&aberta, &abriu](JanelaPagamentos *j) {
      aberta = j;
      abriu = true;
      EXPECT_EQ(j->edDataIni->text(), u("01/03/2010"));
      EXPECT_EQ(j->edDataFim->text(), u("31/03/2010"));
      QTest::mouseClick(j->findChild<QPushButton *>(u("btnVoltar")), Qt::LeftButton);
    });
    QWidget catalogo;
    abre(contexto(), &catalogo);
    // No event loop runs in the test, so deleteLater calls are carried out here; only then can a
    // null QPointer show that the dialog was deleted when it closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(aberta.isNull()) << "released when it closes";
  }
}
