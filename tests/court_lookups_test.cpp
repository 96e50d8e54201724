/*
 * Drives three lookup dialogs (TFLTCE for accounts, TFLReceita for revenue or expense items,
 * TFLFonte for funding sources) through their real widgets and checks what they show, how they
 * filter and sort, and when they close. Each test first writes its own data packet XML into the
 * installation's TABDEF folder through the Lookups helpers, then shows a dialog, because the tests
 * expect the file to be read when the dialog is shown. Widgets are reached by object name through
 * filho, and messages the dialogs raise are read back from the fixture's RecordingPresenter. Calls
 * that open a modal window are driven from a zero-delay QTimer that runs inside that window's
 * event loop, with a second timer that rejects the window if it never reacts.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/pdf_text.h"

#include "data/ui/data_grid.h"
#include "reports/ui/report_preview.h"
#include "relationships/court_tables.h"
#include "relationships/ui/court_chart_lookup.h"
#include "relationships/ui/funding_source_lookup.h"
#include "relationships/ui/item_lookup.h"
#include "support/installation.h"
#include "support/recording_presenter.h"

using namespace tcerj;

namespace {

// Compared as an exact string, so any change in wording, quotes or the trailing ".!" fails the
// title-account tests.
const QString kMensagemTipoN = QStringLiteral("CONTAS do Tipo \"N\" não podem Receber Lançamento.!");

// The type is "string" for every field built here; largura is the field width stored in the
// packet.
DataPacketField texto(const char *nome, int largura) {
  return {QString::fromLatin1(nome), QStringLiteral("string"), largura};
}

template <typename W>
W *filho(QWidget *janela, const char *nome) {
  // EXPECT rather than ASSERT because gtest's fatal assertions can only be used in functions
  // returning void; the missing name is printed with the failure.
  W *w = janela->findChild<W *>(QString::fromLatin1(nome));
  EXPECT_NE(w, nullptr) << nome;
  return w;
}

// Reads the model rather than the painted view, so it gives the rows the dialog keeps after
// filtering and sorting, in model order.
QStringList colunaMostrada(QTableView *grade, int coluna) {
  QStringList r;
  for (int i = 0; i < grade->model()->rowCount(); ++i)
    r.append(grade->model()->index(i, coluna).data().toString());
  return r;
}

QPoint centroDaLinha(QTableView *grade, int linha) {
  // Taken from column 0 and in viewport coordinates, which is where the mouse helpers send their
  // events.
  return grade->visualRect(grade->model()->index(linha, 0)).center();
}

// The colour painted at the right end of a cell, where no text is drawn.
QColor corPintada(QTableView *grade, int linha, int coluna) {
  // grab() paints the viewport into a pixmap, so this is the colour actually drawn, including any
  // selection highlight, not just the model's role data.
  const QImage img = grade->viewport()->grab().toImage();
  const QRect r = grade->visualRect(grade->model()->index(linha, coluna));
  // Three pixels in from the right edge keeps the sample inside the cell rectangle while staying
  // away from the text drawn on the left.
  return img.pixelColor(r.right() - 3, r.center().y());
}

// What the system sends for a double click: press and release, then the
// double click itself at the same place.
void duploClique(QTableView *grade, const QPoint &ponto) {
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
  // The first click makes the row current, so a double click on row 1 later reads account "1.1"
  // through conta().
  QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
}

void mostra(QDialog &janela) {
  // Showing must come before any visualRect or grab call, since geometry is only valid once the
  // window is laid out.
  janela.show();
  // Being a fatal assertion inside a helper, a failure only returns from mostra; the calling test
  // goes on.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
}

// Each test gets a fresh fixture, so TABDEF holds only the files the test writes; the tests for
// missing files depend on that.
class Lookups : public ::testing::Test {
protected:
  test::Instalacao inst{false};
  // Messages raised by the dialogs are collected here instead of being shown; tests count them and
  // check text, caption and icon.
  test::RecordingPresenter mensagens;

  // Only "TABDEF/" is appended, so raizKvor() must already end with a path separator.
  QString tabdef() const { return inst.raizKvor() + QStringLiteral("TABDEF/"); }
  void escreve(const QString &arquivo, const DataPacket &p) {
    QString erro;
    ASSERT_TRUE(writeDataPacket(tabdef() + arquivo, p, &erro)) << erro.toStdString();
  }

  // Descriptions stored partly in mixed case.
  void escrevePlano() {
    DataPacket p;
    p.campos = {texto("CONTA", 20), texto("DESCRICAO", 100), texto("TIPO", 1), texto("SEQ", 10)};
    const auto l = [&](const char *c, const char *d, const char *t, const char *s) {
      p.linhas.append({{"CONTA", c}, {"DESCRICAO", QString::fromUtf8(d)}, {"TIPO", t}, {"SEQ", s}});
    };
    // Stored out of order (2.1.02 first, SEQ 7) so the tests show that the dialog sorts by CONTA
    // on load. "caixa" appears in four descriptions in three spellings: "Caixa Geral", "CAIXA
    // ECONÔMICA", "Fornecedores de caixa" and "CAIXA DE PASSIVO".
    l("2.1.02", "CAIXA DE PASSIVO", "S", "7");
    // Accounts 1, 1.1 and 2 have TIPO "N", the title accounts that Enter and double click refuse.
    l("1", "ATIVO", "N", "1");
    l("1.1", "Ativo Circulante", "N", "2");
    l("1.1.1.01", "Caixa Geral", "S", "3");
    l("1.1.1.02", "CAIXA ECONÔMICA", "S", "4");
    l("2", "PASSIVO", "N", "5");
    l("2.1.01", "Fornecedores de caixa", "S", "6");
    escreve(QStringLiteral("PLANO_CONTAS_RJ.XML"), p);
  }
  void escreveReceita() {
    DataPacket p;
    p.campos = {texto("ANO", 4), texto("CODIGO", 8), texto("DESCRICAO", 100), texto("TIPO", 1)};
    const auto l = [&](const char *a, const char *c, const char *d, const char *t) {
      p.linhas.append({{"ANO", a}, {"CODIGO", c}, {"DESCRICAO", QString::fromUtf8(d)}, {"TIPO", t}});
    };
    // 2002 and 2008 rows are mixed; only 2008 rows should appear. 11129999 and 19990000 exist only
    // in 2002, so searches for "11129" or "1999" must come up empty.
    l("2002", "11120100", "IPTU (2002)", "1");
    // TIPO "0" marks grouping items, which get the heading colours.
    l("2008", "11120000", "IMPOSTOS SOBRE O PATRIMÔNIO", "0");
    l("2008", "11120200", "IPTU", "1");
    l("2002", "11129999", "OUTROS (2002)", "1");
    l("2008", "11120400", "IR", "1");
    l("2008", "11130000", "TAXAS", "0");
    l("2008", "17000000", "TRANSFERÊNCIAS", "0");
    l("2002", "19990000", "ANTIGA", "1");
    escreve(QStringLiteral("ESP_RECEITA_RJ.XML"), p);
  }
  void escreveDespesa() {
    DataPacket p;
    // No ANO field, so the expense mode has no year to filter by; rows are out of order to show
    // sorting by CODIGO.
    p.campos = {texto("CODIGO", 8), texto("DESCRICAO", 100), texto("TIPO", 1)};
    const auto l = [&](const char *c, const char *d, const char *t) {
      p.linhas.append({{"CODIGO", c}, {"DESCRICAO", QString::fromUtf8(d)}, {"TIPO", t}});
    };
    l("44900000", "INVESTIMENTOS", "0");
    l("33903000", "MATERIAL DE CONSUMO", "1");
    l("33900000", "APLICAÇÕES DIRETAS", "0");
    l("33903900", "SERVIÇOS DE TERCEIROS", "1");
    l("31900000", "PESSOAL", "0");
    escreve(QStringLiteral("ESP_DESPESA_RJ.XML"), p);
  }
  void escreveFontes() {
    DataPacket p;
    p.campos = {texto("CODIGO", 20), texto("DESCRICAO", 80)};
    // Out of order on purpose; the grid must list 0100, 0200, 0300.
    p.linhas = {{{"CODIGO", "0200"}, {"DESCRICAO", "Vinculados"}},
                {{"CODIGO", "0100"}, {"DESCRICAO", "Ordinários"}},
                {{"CODIGO", "0300"}, {"DESCRICAO", "Convênios"}}};
    escreve(QStringLiteral("FONTE_RECURSO_RJ.XML"), p);
  }
};

// ------------------------------------------------------------------ TFLTCE

TEST_F(Lookups, ChartLayoutColumnsAndCount) {
  escrevePlano();
  TFLTCE janela;
  // The class filter set here only narrows the list when chFiltro is checked; this test expects
  // all seven accounts on show.
  janela.setFiltro("1");
  janela.setTitulo("1.1.1.1 - CAIXA");
  mostra(janela);
  EXPECT_EQ(janela.windowTitle(), "SIGFIS - Elenco de Contas TCE - RJ");
  EXPECT_EQ(filho<QLabel>(&janela, "pnlTitulo")->text(), "1.1.1.1 - CAIXA");
  EXPECT_EQ(filho<QCheckBox>(&janela, "chFiltro")->text(), "Usar Filtro (Conta)");
  EXPECT_EQ(filho<QPushButton>(&janela, "btnOK")->text(), "&OK");
  EXPECT_EQ(filho<QPushButton>(&janela, "btnVoltar")->text(), "&Voltar");
  EXPECT_EQ(filho<QLabel>(&janela, "pnlRegistros")->text(), "7 Registro Encontrados");

  auto *grade = filho<QTableView>(&janela, "grdDados");
  const QStringList titulos = {"CONTA", "DESCRIÇÃO", "LANÇ.", "SEQ."};
  ASSERT_EQ(grade->model()->columnCount(), 4);
  for (int c = 0; c < 4; ++c)
    EXPECT_EQ(grade->model()->headerData(c, Qt::Horizontal).toString(), titulos[c]);
  EXPECT_EQ(grade->selectionBehavior(), QAbstractItemView::SelectRows);
  const auto alinhamento = [&](int c) {
    return grade->model()->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
  };
  EXPECT_EQ(alinhamento(2), Qt::AlignCenter);
  EXPECT_EQ(alinhamento(3), Qt::AlignCenter);
  EXPECT_EQ(alinhamento(1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  // Sorted ascending by CONTA, although the file begins with 2.1.02.
  EXPECT_EQ(colunaMostrada(grade, 0),
            (QStringList{"1", "1.1", "1.1.1.01", "1.1.1.02", "2", "2.1.01", "2.1.02"}));
}

TEST_F(Lookups, ChartFilterTableSearchBoxChangedVersusCheckBoxClicked) {
  escrevePlano();
  const QStringList todas = {"1", "1.1", "1.1.1.01", "1.1.1.02", "2", "2.1.01", "2.1.02"};
  const QStringList classe1 = {"1", "1.1", "1.1.1.01", "1.1.1.02"};
  struct Caso {
    const char *nome;
    bool peloCheck; // false: the search box changed; true: the check box was clicked
    bool marcado;
    const char *digitado;
    QStringList contas;
  };
  const QList<Caso> casos = {
      {"box changed, on, text", false, true, "caixa", {"1.1.1.01", "1.1.1.02"}},
      {"box changed, on, empty", false, true, "", classe1},
      {"box changed, off, text", false, false, "caixa", {"1.1.1.01", "1.1.1.02", "2.1.01", "2.1.02"}},
      {"box changed, off, empty", false, false, "", todas},
      {"clicked, on, text", true, true, "caixa", {"1.1.1.02"}},
      {"clicked, on, empty", true, true, "", classe1},
      {"clicked, off, text", true, false, "caixa", {"1.1.1.02", "2.1.02"}},
      {"clicked, off, empty", true, false, "", todas},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    TFLTCE janela;
    janela.setFiltro("1");
    mostra(janela);
    auto *caixa = filho<QLineEdit>(&janela, "edPesquisa");
    auto *check = filho<QCheckBox>(&janela, "chFiltro");
    auto *grade = filho<QTableView>(&janela, "grdDados");
    const QString digitado = QString::fromLatin1(c.digitado);
    if (!c.peloCheck) {
      check->setChecked(c.marcado); // no click: only the box's change filters
      // Typing nothing would fire no change, so the empty case types "x" and deletes it; this
      // leaves the box empty after a real change.
      QTest::keyClicks(caixa, digitado.isEmpty() ? QStringLiteral("x") : digitado);
      if (digitado.isEmpty())
        QTest::keyClick(caixa, Qt::Key_Backspace);
    } else {
      QTest::keyClicks(caixa, digitado);
      // Set to the opposite state first so the click toggles it into c.marcado; setChecked itself
      // does not emit clicked, so only the click takes the check-box route.
      check->setChecked(!c.marcado);
      // x = 8 lands near the indicator at the left of the check box.
      QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
      ASSERT_EQ(check->isChecked(), c.marcado);
    }
    EXPECT_EQ(caixa->text(), digitado.toUpper()) << "the box upper-cases what is typed";
    EXPECT_EQ(colunaMostrada(grade, 0), c.contas);
    // The counter follows the filtered rows, e.g. "2 Registro Encontrados" for the clicked, off,
    // "caixa" case.
    EXPECT_EQ(filho<QLabel>(&janela, "pnlRegistros")->text(),
              QString::number(c.contas.size()) + " Registro Encontrados");
  }
}

TEST_F(Lookups, ChartRefusesTipoNByEnterAndDoubleClickButNotByOk) {
  escrevePlano();
  TFLTCE janela;
  mostra(janela);
  auto *caixa = filho<QLineEdit>(&janela, "edPesquisa");
  auto *grade = filho<QTableView>(&janela, "grdDados");
  // On show the current row is the first, account 1, so its TIPO is "N".
  ASSERT_EQ(janela.tipo(), "N") << "the first row, account 1, is a title account";

  // Three routes, each expected to refuse with one message: Return in the search box, keypad Enter
  // in the grid (row 0, "1"), and a double click on row 1 ("1.1"). That gives exactly three
  // messages.
  QTest::keyClick(caixa, Qt::Key_Return);
  QTest::keyClick(grade, Qt::Key_Enter, Qt::KeypadModifier);
  duploClique(grade, centroDaLinha(grade, 1));
  EXPECT_EQ(janela.conta(), "1.1");
  ASSERT_EQ(mensagens.mensagens.size(), 3);
  for (const Message &m : mensagens.mensagens) {
    EXPECT_EQ(m.text, kMensagemTipoN);
    EXPECT_EQ(m.caption, "Atenção");
    EXPECT_EQ(m.icon, MessageIcon::Information);
  }
  EXPECT_TRUE(janela.isVisible());
  // Every refusal leaves the dialog open and not accepted.
  EXPECT_NE(janela.result(), QDialog::Accepted);

  // A posting account closes with OK and gives CONTA and SEQ.
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, centroDaLinha(grade, 3));
  ASSERT_EQ(janela.conta(), "1.1.1.02");
  // Return on a TIPO "S" row accepts and exposes that row's CONTA and SEQ.
  QTest::keyClick(grade, Qt::Key_Return);
  EXPECT_FALSE(janela.isVisible());
  EXPECT_EQ(janela.result(), QDialog::Accepted);
  EXPECT_EQ(janela.seq(), "4");
  EXPECT_EQ(mensagens.mensagens.size(), 3);

  // Double click on a posting account, and "&OK" on a title account.
  for (bool peloOk : {false, true}) {
    TFLTCE outra;
    mostra(outra);
    auto *g = filho<QTableView>(&outra, "grdDados");
    if (peloOk)
      QTest::mouseClick(filho<QPushButton>(&outra, "btnOK"), Qt::LeftButton);
    else
      duploClique(g, centroDaLinha(g, 2));
    EXPECT_EQ(outra.result(), QDialog::Accepted) << peloOk;
    EXPECT_EQ(outra.conta(), peloOk ? "1" : "1.1.1.01");
  }
  EXPECT_EQ(mensagens.mensagens.size(), 3) << "OK takes a title account without a word";
}

TEST_F(Lookups, ChartSearchBoxArrowsMoveTheFocus) {
  escrevePlano();
  TFLTCE janela;
  mostra(janela);
  // Keyboard focus is only granted in the active window, so hasFocus checks need activation first.
  janela.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
  auto *caixa = filho<QLineEdit>(&janela, "edPesquisa");
  caixa->setFocus();
  ASSERT_TRUE(caixa->hasFocus());
  // Down in the search box hands focus to the grid, and Up hands it to the previous control in tab
  // order, expected to be btnVoltar.
  QTest::keyClick(caixa, Qt::Key_Down);
  EXPECT_TRUE(filho<QTableView>(&janela, "grdDados")->hasFocus());
  caixa->setFocus();
  QTest::keyClick(caixa, Qt::Key_Up);
  EXPECT_TRUE(filho<QPushButton>(&janela, "btnVoltar")->hasFocus()) << "the previous control";
}

// Rules checked below: the current row is #F7DE9C with black text whatever its TIPO; other TIPO
// "N" rows are #008080 with white text; the remaining rows alternate by record number counted from
// one, odd records #EFEFE6 and even ones #F7F7EF.
TEST_F(Lookups, ChartRowsTipoNInHeadingStyleOthersBanded) {
  escrevePlano();
  TFLTCE janela;
  mostra(janela);
  auto *grade = filho<QTableView>(&janela, "grdDados");
  const auto fundo = [&](int linha) {
    return grade->model()->index(linha, 1).data(Qt::BackgroundRole).value<QColor>();
  };
  const auto frente = [&](int linha) {
    return grade->model()->index(linha, 1).data(Qt::ForegroundRole).value<QColor>();
  };
  // Rows: 0 "1" N (current), 1 "1.1" N, 2 S, 3 S, 4 "2" N, 5 S, 6 S.
  EXPECT_EQ(fundo(0), QColor("#F7DE9C"));
  EXPECT_EQ(frente(0), QColor(Qt::black));
  EXPECT_EQ(fundo(1), QColor("#008080"));
  EXPECT_EQ(frente(1), QColor(Qt::white));
  EXPECT_EQ(fundo(2), QColor("#EFEFE6")) << "the third record is odd";
  EXPECT_EQ(fundo(3), QColor("#F7F7EF"));
  EXPECT_EQ(frente(3), QColor(Qt::black));
  EXPECT_EQ(fundo(4), QColor("#008080"));

  // What is painted is the model's colour, also for the selected row.
  EXPECT_EQ(corPintada(grade, 0, 1), QColor("#F7DE9C"));
  EXPECT_EQ(corPintada(grade, 1, 1), QColor("#008080"));
  EXPECT_EQ(corPintada(grade, 2, 1), QColor("#EFEFE6"));

  // Moving the cursor moves the selection colour.
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, centroDaLinha(grade, 3));
  EXPECT_EQ(fundo(3), QColor("#F7DE9C"));
  // Once row 0 stops being current it returns to the heading colour of a TIPO "N" row.
  EXPECT_EQ(fundo(0), QColor("#008080"));
  EXPECT_EQ(corPintada(grade, 3, 1), QColor("#F7DE9C"));
}

TEST_F(Lookups, ColumnTitleClickSortsAndASecondClickReverses) {
  escrevePlano();
  TFLTCE janela;
  mostra(janela);
  auto *grade = filho<QTableView>(&janela, "grdDados");
  auto *titulo = grade->horizontalHeader();
  const auto clica = [&](int secao) {
    // Ten pixels into the section so the click lands on that column's title, not on a resize edge.
    QTest::mouseClick(titulo->viewport(), Qt::LeftButton, {},
                      QPoint(titulo->sectionViewportPosition(secao) + 10, titulo->height() / 2));
  };
  // Sorted by the plain key CONTA: the first click on it reverses.
  clica(0);
  // Active index names are "idx" plus the field plus Asc or Dec; the load order is CONTA
  // ascending, so a click on CONTA gives idxCONTADec.
  EXPECT_EQ(janela.tabela().indiceAtivo(), "idxCONTADec");
  EXPECT_EQ(colunaMostrada(grade, 0).first(), "2.1.02");
  // A column not yet sorted on starts ascending; each further click on it flips the direction.
  clica(3);
  EXPECT_EQ(janela.tabela().indiceAtivo(), "idxSEQAsc");
  EXPECT_EQ(colunaMostrada(grade, 3), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
  clica(3);
  EXPECT_EQ(janela.tabela().indiceAtivo(), "idxSEQDec");
  EXPECT_EQ(colunaMostrada(grade, 3), (QStringList{"7", "6", "5", "4", "3", "2", "1"}));
  // After re-sorting, the test expects the current position at the first row.
  EXPECT_EQ(janela.tabela().atual(), 0);
  clica(3);
  EXPECT_EQ(janela.tabela().indiceAtivo(), "idxSEQAsc");

  // The order survives a search.
  QTest::keyClicks(filho<QLineEdit>(&janela, "edPesquisa"), "caixa");
  // The search "caixa" keeps SEQ 3, 4, 6 and 7 (the four "caixa" descriptions), still in SEQ
  // ascending order.
  EXPECT_EQ(colunaMostrada(grade, 3), (QStringList{"3", "4", "6", "7"}));
}

TEST_F(Lookups, ChartWithoutItsFileSaysSoAndShowsNothing) {
  TFLTCE janela;
  mostra(janela);
  // With no file, showing raises one message that names the missing file.
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_TRUE(mensagens.mensagens[0].text.contains("PLANO_CONTAS_RJ.XML"));
  EXPECT_EQ(filho<QLabel>(&janela, "pnlRegistros")->text(), "0 Registro Encontrados");
  QTest::keyClicks(filho<QLineEdit>(&janela, "edPesquisa"), "a");
  // Return with no rows must not close the dialog.
  QTest::keyClick(filho<QTableView>(&janela, "grdDados"), Qt::Key_Return);
  EXPECT_TRUE(janela.isVisible());
  // Opening the lookup does not create the missing file.
  EXPECT_FALSE(QFile::exists(tabdef() + "PLANO_CONTAS_RJ.XML"));
}

// ------------------------------------------------------------------ TFLReceita

TEST_F(Lookups, RevenueShowsOnlyThe2008EditionWithAndWithoutSearch) {
  escreveReceita();
  TFLReceita janela;
  // Tag 1 selects revenue items and tag 2 expense items, as the window captions in the menu test
  // show.
  janela.setTag(1);
  mostra(janela);
  auto *caixa = filho<QLineEdit>(&janela, "edPesquisa");
  auto *grade = filho<QTableView>(&janela, "grdDados");
  auto *contagem = filho<QLabel>(&janela, "pnlRegistros");
  EXPECT_EQ(caixa->placeholderText(), "(Digite o Código para Localizar o Item)");
  // Only ANO 2008 rows, sorted by CODIGO; the 2002 rows 11120100, 11129999 and 19990000 are gone.
  const QStringList todos2008 = {"11120000", "11120200", "11120400", "11130000", "17000000"};
  EXPECT_EQ(colunaMostrada(grade, 0), todos2008);
  EXPECT_EQ(contagem->text(), "5 Registro Encontrados");

  struct Caso {
    const char *digitado;
    QStringList codigos;
  };
  // The search is a prefix of CODIGO within the 2008 rows. "11129" and "1999" begin only 2002
  // codes, so nothing shows; "" and "1" keep all five.
  const QList<Caso> casos = {
      {"1112", {"11120000", "11120200", "11120400"}},
      {"11129", {}},       // only a 2002 item begins so
      {"1999", {}},
      {"", todos2008},
      {"1", todos2008},
      {"17", {"17000000"}},
  };
  for (const Caso &c : casos) {
    // Cleared first so each case types into an empty box instead of appending to the last search.
    caixa->clear();
    QTest::keyClicks(caixa, QString::fromLatin1(c.digitado));
    EXPECT_EQ(colunaMostrada(grade, 0), c.codigos) << c.digitado;
    EXPECT_EQ(contagem->text(), QString::number(c.codigos.size()) + " Registro Encontrados");
    // Checks the dialog's table rather than the grid, so the year filter has to hold in the data
    // behind the view as well.
    for (int i = 0; i < janela.tabela().quantidade(); ++i)
      EXPECT_EQ(janela.tabela().valor(i, "ANO"), "2008") << c.digitado;
  }
}

TEST_F(Lookups, RevenueSearchSetByTheCallerRunsOnShow) {
  escreveReceita();
  TFLReceita janela;
  janela.setTag(1);
  // A search given before show is applied when the dialog opens, without any typing.
  janela.setPesquisa("1112");
  mostra(janela);
  EXPECT_EQ(colunaMostrada(filho<QTableView>(&janela, "grdDados"), 0),
            (QStringList{"11120000", "11120200", "11120400"}));
  EXPECT_EQ(filho<QLabel>(&janela, "pnlRegistros")->text(), "3 Registro Encontrados");
}

TEST_F(Lookups, ExpenseHasNoYearAndItsSearchNarrowsByCodePrefix) {
  escreveDespesa();
  TFLReceita janela;
  janela.setTag(2);
  mostra(janela);
  auto *caixa = filho<QLineEdit>(&janela, "edPesquisa");
  auto *grade = filho<QTableView>(&janela, "grdDados");
  EXPECT_EQ(colunaMostrada(grade, 0),
            (QStringList{"31900000", "33900000", "33903000", "33903900", "44900000"}));
  QTest::keyClicks(caixa, "3390");
  EXPECT_EQ(colunaMostrada(grade, 0), (QStringList{"33900000", "33903000", "33903900"}));
  // keyClicks appends, so the box now holds "339039", which only 33903900 begins with.
  QTest::keyClicks(caixa, "39");
  EXPECT_EQ(colunaMostrada(grade, 0), (QStringList{"33903900"}));
  EXPECT_EQ(filho<QLabel>(&janela, "pnlRegistros")->text(), "1 Registro Encontrados");
  // clear() changes the text, which refilters back to all five rows.
  caixa->clear();
  EXPECT_EQ(grade->model()->rowCount(), 5);

  // Grouping items (TIPO "0") in the heading style.
  const auto fundo = [&](int linha) {
    return grade->model()->index(linha, 0).data(Qt::BackgroundRole).value<QColor>();
  };
  // Row 2 is 33903000 with TIPO "1"; row 1 (33900000, TIPO "0") is not current, so it shows the
  // heading colour. Rows 2 and 3 are the third and fourth records, so they band odd and even.
  ASSERT_EQ(grade->model()->index(2, 2).data().toString(), "1");
  EXPECT_EQ(fundo(1), QColor("#008080"));
  EXPECT_EQ(fundo(2), QColor("#EFEFE6"));
  EXPECT_EQ(fundo(3), QColor("#F7F7EF"));
  EXPECT_EQ(grade->model()->headerData(2, Qt::Horizontal).toString(), "LANÇ.");
  EXPECT_EQ(grade->model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
            Qt::AlignCenter);
}

TEST_F(Lookups, ItemEnterAndDoubleClickCloseOnlyWhenACodeIsWanted) {
  escreveReceita();
  // All four combinations: Enter or double click on row 1 (11120200) closes with Accepted only
  // when setDevolve("SIM") was called, while codigo() follows the current row either way.
  for (bool devolve : {false, true}) {
    for (bool duplo : {false, true}) {
      SCOPED_TRACE(testing::Message() << "devolve " << devolve << " double click " << duplo);
      TFLReceita janela;
      janela.setTag(1);
      if (devolve)
        janela.setDevolve("SIM");
      mostra(janela);
      auto *grade = filho<QTableView>(&janela, "grdDados");
      QTest::keyClick(filho<QLineEdit>(&janela, "edPesquisa"), Qt::Key_Return);
      EXPECT_TRUE(janela.isVisible()) << "Enter in the search box does nothing";
      if (duplo)
        duploClique(grade, centroDaLinha(grade, 1));
      else {
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, centroDaLinha(grade, 1));
        QTest::keyClick(grade, Qt::Key_Return);
      }
      EXPECT_EQ(janela.isVisible(), !devolve);
      EXPECT_EQ(janela.result() == QDialog::Accepted, devolve);
      EXPECT_EQ(janela.codigo(), "11120200");
      if (!devolve) {
        // When the dialog stayed open, OK still accepts.
        QTest::mouseClick(filho<QPushButton>(&janela, "btnOK"), Qt::LeftButton);
        EXPECT_EQ(janela.result(), QDialog::Accepted) << "OK always closes with OK";
      }
    }
  }
  // None of these routes raises a message.
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
}

TEST_F(Lookups, ItemLookupOpenedFromTheMenuIgnoresEnter) {
  escreveReceita();
  escreveDespesa();
  struct Caso {
    int modo;
    const char *caption;
    const char *titulo;
  };
  for (const Caso &c : {Caso{1, "SIGFIS - Especificação Receita", "ITENS DE RECEITA TCE - RJ"},
                        Caso{2, "SIGFIS - Especificação Despesa", "ITENS DE DESPESA TCE - RJ"}}) {
    SCOPED_TRACE(c.modo);
    bool visto = false, abertaDepois = false;
    QString caption, titulo;
    int linhas = -1;
    // abreConsultaItens blocks in a modal loop, so the checks run from this zero-delay timer,
    // which fires inside that loop.
    QTimer::singleShot(0, [&] {
      auto *janela = qobject_cast<TFLReceita *>(QApplication::activeModalWidget());
      if (!janela)
        return;
      visto = true;
      caption = janela->windowTitle();
      titulo = janela->findChild<QLabel *>("pnlTitulo")->text();
      auto *grade = janela->findChild<QTableView *>("grdDados");
      linhas = grade->model()->rowCount();
      QTest::keyClick(grade, Qt::Key_Return);
      duploClique(grade, centroDaLinha(grade, 0));
      // Opened from the menu, neither Return nor a double click closes the window.
      abertaDepois = janela->isVisible();
      // Voltar ends the modal loop so that abreConsultaItens returns and the assertions below can
      // run.
      QTest::mouseClick(janela->findChild<QPushButton *>("btnVoltar"), Qt::LeftButton);
    });
    // Never hang the run if the window did not react.
    QTimer guarda;
    guarda.setSingleShot(true);
    QObject::connect(&guarda, &QTimer::timeout, [] {
      if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        w->reject();
    });
    // Rejecting after ten seconds lets abreConsultaItens return even when the first timer found no
    // dialog.
    guarda.start(10000);
    abreConsultaItens(c.modo, nullptr);
    ASSERT_TRUE(visto);
    EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
    // Both modes list five rows: the five 2008 revenue items and all five expense items.
    EXPECT_EQ(linhas, 5);
    EXPECT_TRUE(abertaDepois);
  }
}

TEST_F(Lookups, ItemLookupWithoutItsFileNamesItAndShowsNothing) {
  for (int modo : {1, 2}) {
    // The fixture lives across both loop passes, so the collected messages are cleared to count
    // each mode on its own.
    mensagens.mensagens.clear();
    TFLReceita janela;
    janela.setTag(modo);
    janela.setDevolve("SIM");
    janela.setPesquisa("11");
    mostra(janela);
    ASSERT_EQ(mensagens.mensagens.size(), 1);
    EXPECT_TRUE(mensagens.mensagens[0].text.contains(modo == 1 ? "ESP_RECEITA_RJ.XML"
                                                               : "ESP_DESPESA_RJ.XML"));
    // The caption here is "ATENÇÃO" in capitals, unlike the account lookup's "Atenção".
    EXPECT_EQ(mensagens.mensagens[0].caption, "ATENÇÃO");
    EXPECT_EQ(filho<QLabel>(&janela, "pnlRegistros")->text(), "0 Registro Encontrados");
    auto *grade = filho<QTableView>(&janela, "grdDados");
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_TRUE(janela.isVisible()) << "no row to choose";
    QTest::keyClicks(filho<QLineEdit>(&janela, "edPesquisa"), "1");
    // Searching with no file still leaves the grid empty.
    EXPECT_EQ(grade->model()->rowCount(), 0);
  }
}

// ------------------------------------------------------------------ TFLFonte

TEST_F(Lookups, FundingSourcesListBandedAndEnterChooses) {
  escreveFontes();
  TFLFonte janela;
  mostra(janela);
  EXPECT_EQ(janela.windowTitle(), "SIGFIS - Fonte de Recurso");
  // The leading space is part of the expected title.
  EXPECT_EQ(filho<QLabel>(&janela, "pnlTitulo")->text(), " FONTE DE RECURSO TCE - RJ");
  auto *grade = filho<QTableView>(&janela, "grdDados");
  EXPECT_EQ(grade->model()->headerData(0, Qt::Horizontal).toString(), "CÓDIGO");
  EXPECT_EQ(grade->model()->headerData(1, Qt::Horizontal).toString(), "DESCRIÇÃO");
  EXPECT_EQ(colunaMostrada(grade, 0), (QStringList{"0100", "0200", "0300"}));
  EXPECT_EQ(filho<QLabel>(&janela, "pnlRegistros")->text(), "3 Registro Encontrados");
  // No type column here, so rows only band; row 0 is current, and rows 1 and 2 are the second and
  // third records.
  EXPECT_EQ(grade->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor("#F7F7EF"));
  EXPECT_EQ(grade->model()->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor("#EFEFE6"));

  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, centroDaLinha(grade, 2));
  QTest::keyClick(grade, Qt::Key_Return);
  EXPECT_EQ(janela.result(), QDialog::Accepted);
  EXPECT_EQ(janela.codigo(), "0300");

  TFLFonte outra;
  mostra(outra);
  auto *g = filho<QTableView>(&outra, "grdDados");
  // Row 1 holds 0200 once sorted, so the double click accepts with that code.
  duploClique(g, centroDaLinha(g, 1));
  EXPECT_EQ(outra.result(), QDialog::Accepted);
  EXPECT_EQ(outra.codigo(), "0200");
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
}

TEST_F(Lookups, FundingSourcesWithoutTheFileShowTheMessageAndNoRow) {
  TFLFonte janela;
  mostra(janela);
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  // Compared exactly, including the newlines and the trailing space.
  EXPECT_EQ(mensagens.mensagens[0].text,
            "Arquivo XML não encontrado, faça o Download do Módulo:\n\nArquivos Auxiliares "
            "(Tabdef)\n\nInstale a Atualização ");
  EXPECT_EQ(mensagens.mensagens[0].caption, "ATENÇÃO");
  EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Information);
  auto *grade = filho<QTableView>(&janela, "grdDados");
  EXPECT_EQ(grade->model()->rowCount(), 0);
  EXPECT_EQ(filho<QLabel>(&janela, "pnlRegistros")->text(), "0 Registro Encontrados");
  QTest::keyClick(grade, Qt::Key_Return);
  // Any point in the empty grid; with no row, neither Return nor a double click may close or set a
  // code.
  duploClique(grade, QPoint(20, 10));
  EXPECT_TRUE(janela.isVisible());
  EXPECT_TRUE(janela.codigo().isEmpty());
  EXPECT_FALSE(QFile::exists(tabdef() + "FONTE_RECURSO_RJ.XML"));
}

TEST_F(Lookups, FundingSourcesFromABrokenFileWarnByName) {
  // A truncated document that cannot be parsed, written raw because writeDataPacket only writes
  // whole packets.
  const QByteArray quebrado = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><ROWDATA><ROW CODIGO=\"01";
  {
    QFile f(tabdef() + "FONTE_RECURSO_RJ.XML");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(quebrado);
  }
  TFLFonte janela;
  mostra(janela);
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_TRUE(mensagens.mensagens[0].text.contains("FONTE_RECURSO_RJ.XML"));
  // A broken file warns with the Warning icon, while a missing file uses Information.
  EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Warning);
  EXPECT_EQ(filho<QTableView>(&janela, "grdDados")->model()->rowCount(), 0);
  QFile f(tabdef() + "FONTE_RECURSO_RJ.XML");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Reading the broken file must leave its bytes untouched.
  EXPECT_EQ(f.readAll(), quebrado);
}

// ------------------------------------------------------------------ Imprimir

using test::textoDoPdf;

TEST_F(Lookups, ItemPrintPreviewsTheRowsShownUnderTheTitleOfTheMode) {
  escreveReceita();
  escreveDespesa();
  QTemporaryDir saida;
  struct Caso {
    int modo;
    const char *pesquisa;
    const char *titulo;
    QStringList codigos;  // the rows shown, in order
    QStringList ausentes; // rows of the file that are not shown
  };
  const QList<Caso> casos = {
      {1, "1112", "TABELA DA ESPECIFICAÇÃO DA RECEITA - TCE - RJ",
       {"11120000", "11120200", "11120400"}, {"11120100", "11129999", "11130000", "19990000"}},
      {1, "", "TABELA DA ESPECIFICAÇÃO DA RECEITA - TCE - RJ",
       {"11120000", "11120200", "11120400", "11130000", "17000000"}, {"11120100", "19990000"}},
      {2, "", "TABELA DA ESPECIFICAÇÃO DA DESPESA - TCE - RJ",
       {"31900000", "33900000", "33903000", "33903900", "44900000"}, {}},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(testing::Message() << c.modo << " " << c.pesquisa);
    TFLReceita janela;
    janela.setTag(c.modo);
    mostra(janela);
    QTest::keyClicks(filho<QLineEdit>(&janela, "edPesquisa"), QString::fromLatin1(c.pesquisa));

    // The name combines mode and search so each case writes its own PDF.
    const QString pdf = saida.filePath(QStringLiteral("itens%1%2.pdf").arg(c.modo).arg(c.pesquisa));
    bool aberta = false, maximizada = false, salvo = false;
    QString zoom;
    // The preview is modal, so it is inspected, saved and rejected from inside its event loop; the
    // btnImprimir click below returns only after reject().
    QTimer::singleShot(0, [&] {
      auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
      if (!preview)
        return;
      aberta = true;
      maximizada = preview->windowState() & Qt::WindowMaximized;
      zoom = preview->findChild<QComboBox *>("cboZoom")->currentText();
      salvo = preview->saveTo(pdf);
      preview->reject();
    });
    QTimer guarda;
    guarda.setSingleShot(true);
    QObject::connect(&guarda, &QTimer::timeout, [] {
      if (auto *w = qobject_cast<ReportPreview *>(QApplication::activeModalWidget()))
        w->reject();
    });
    // Twenty seconds before the guard closes a preview that the first timer missed.
    guarda.start(20000);
    QTest::mouseClick(filho<QPushButton>(&janela, "btnImprimir"), Qt::LeftButton);
    ASSERT_TRUE(aberta);
    EXPECT_TRUE(maximizada);
    EXPECT_EQ(zoom, "Largura da página");
    ASSERT_TRUE(salvo);
    EXPECT_TRUE(janela.isVisible()) << "printing does not close the lookup";

    const QString texto = textoDoPdf(pdf);
    // simplified() collapses whitespace, so column titles spaced apart in the PDF match the
    // single-spaced header string.
    const QString simples = texto.simplified();
    EXPECT_TRUE(simples.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
    EXPECT_TRUE(simples.contains("CÓDIGO DESCRIÇÃO LANÇ.")) << texto.toStdString();
    // One line per row shown, in the order shown.
    QStringList linhas;
    // Matches lines that start with an eight-digit code followed by a description, so only item
    // rows are collected; static so it is compiled once for all cases.
    static const QRegularExpression linhaDeItem(QStringLiteral("^\\s*(\\d{8})\\s+\\S"));
    for (const QString &l : texto.split(QLatin1Char('\n'))) {
      const auto m = linhaDeItem.match(l);
      if (m.hasMatch())
        linhas.append(m.captured(1));
    }
    EXPECT_EQ(linhas, c.codigos) << texto.toStdString();
    // Rows hidden by the year filter or by the search must not be printed at all.
    for (const QString &a : c.ausentes)
      EXPECT_FALSE(texto.contains(a)) << a.toStdString();
  }
}

} // namespace

// ------------------------------------------------------------------ all three

TEST_F(Lookups, ColumnsFitTheirTitlesAndTextsAndTheDescriptionTakesTheRest) {
  escrevePlano();
  escreveReceita();
  escreveFontes();
  TFLTCE plano;
  TFLReceita itens;
  itens.setTag(1);
  TFLFonte fontes;
  // The same layout rules are checked on all three dialogs in one loop.
  for (QDialog *janela : std::initializer_list<QDialog *>{&plano, &itens, &fontes}) {
    const std::string nome = janela->objectName().toStdString();
    mostra(*janela);
    auto *grade = filho<QTableView>(janela, "grdDados");
    QHeaderView *h = grade->horizontalHeader();
    int soma = 0;
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
      soma += h->sectionSize(c);
      // The description column is left out of the fit check because it takes whatever width
      // remains.
      if (c == 1)
        continue;  // the description
      EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << nome << ": title of column " << c << " cut";
      // The cast is needed because QTableView declares sizeHintForColumn protected, while
      // QAbstractItemView makes it public.
      EXPECT_GE(h->sectionSize(c), static_cast<QAbstractItemView *>(grade)->sizeHintForColumn(c)) << nome << ": text of column " << c << " cut";
    }
    EXPECT_GT(h->sectionSize(1), h->sectionSize(0)) << nome;
    // The widths must add up exactly to the viewport width: no gap on the right and no horizontal
    // scrolling.
    EXPECT_EQ(soma, grade->viewport()->width()) << nome << ": the columns fill the grid";
  }
  // The search boxes say what they look for.
  EXPECT_EQ(filho<QLineEdit>(&plano, "edPesquisa")->placeholderText(),
            "(Digite Parte da Descrição para Localizar a Conta)");
  EXPECT_EQ(filho<QLineEdit>(&itens, "edPesquisa")->placeholderText(), "(Digite o Código para Localizar o Item)");
}
