/*
 * Tests the grid model and the date editor together: a MemTable holds the rows, MemTableModel
 * shows them through a QTableView set up by configuraGrade, and CaixaData edits the date cells.
 * The tests check three things: how cell backgrounds are chosen, that the table and the view keep
 * the same current row, and how edits are marked and reverted. They also check how typed dates are
 * read, stored and refused. Warnings are caught by a RecordingPresenter, and queued view work is
 * flushed with processEvents before each check.
 */
#include <QCoreApplication>
#include <QFont>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "data/ui/data_grid.h"
#include "data/ui/date_editor.h"
#include "support/recording_presenter.h"

using namespace tcerj;

namespace {

// Builds a four-row table owned by dono, so it is destroyed with that QObject. Row 1 (CODIGO 02)
// has no TCE value, which lets the tests cover an empty cell. The rows are listed in CODIGO order,
// so row indexes 0 to 3 match codes 01 to 04.
MemTable *tabelaDeCodigos(QObject *dono) {
  auto *t = new MemTable(dono);
  DataPacket p;
  p.campos = {{"CODIGO", "string", 8}, {"TCE", "string", 8}};
  p.linhas = {{{"CODIGO", "01"}, {"TCE", "1000"}},
              {{"CODIGO", "02"}},
              {{"CODIGO", "03"}, {"TCE", "9999"}},
              {{"CODIGO", "04"}, {"TCE", "1000"}}};
  t->ordena(QStringList{"CODIGO"});
  t->carregaPacote(p);
  return t;
}

// Reads the background colour the model reports for one cell, which is how the tests see the
// grid's colouring without painting it.
QColor fundo(const QAbstractItemModel &m, int linha, int coluna) {
  return m.index(linha, coluna).data(Qt::BackgroundRole).value<QColor>();
}

} // namespace

// Shows the priority of backgrounds: #F7DE9C marks the current row, #EFEFE6 and #F7F7EF band even
// and odd rows, and #FF8080 marks a cell. The marked colour wins over both the current-row colour
// and the bands.
TEST(DataGrid, MarkedCellsBeatTheSelectionAndTheBands) {
  QObject dono;
  MemTable *t = tabelaDeCodigos(&dono);
  MemTableModel m(t, {{"CODIGO", "Código"}, {"TCE", "TCE"}});
  // A court code that is empty or unknown is marked, in its own column only.
  m.setCelulaMarcada([](const DataPacketRow &l, const QString &campo) {
    // Row 1 has no TCE and row 2 has 9999, so both get a marked TCE cell. Rows 0 and 3 hold 1000
    // and are not marked.
    return campo == "TCE" && l.value("TCE") != "1000";
  });
  ASSERT_EQ(m.rowCount(), 4);
  EXPECT_EQ(fundo(m, 0, 0), QColor("#F7DE9C"));
  EXPECT_EQ(fundo(m, 0, 1), QColor("#F7DE9C"));
  EXPECT_EQ(fundo(m, 1, 0), QColor("#F7F7EF"));
  EXPECT_EQ(fundo(m, 1, 1), QColor("#FF8080"));
  EXPECT_EQ(fundo(m, 2, 0), QColor("#EFEFE6"));
  EXPECT_EQ(fundo(m, 2, 1), QColor("#FF8080"));
  // Moving the current row to 1 gives row 1 the current-row colour in its unmarked column, and row
  // 0 falls back to its even band.
  ASSERT_TRUE(t->vaiPara(1));
  EXPECT_EQ(fundo(m, 1, 1), QColor("#FF8080")) << "marked also on the current row";
  EXPECT_EQ(fundo(m, 1, 0), QColor("#F7DE9C"));
  EXPECT_EQ(fundo(m, 0, 0), QColor("#EFEFE6"));

  // An edit that unmarks the cell shows at once.
  t->alteraAtual("TCE", "1000");
  // Row 1 now holds 1000, so its TCE cell is no longer marked and shows the current-row colour
  // again.
  EXPECT_EQ(fundo(m, 1, 1), QColor("#F7DE9C"));
}

// Moving the current row in either place moves it in the other: a key search in the table, a key
// press in the view, and filtering.
TEST(DataGrid, TheViewAndTheTableShareOneCurrentRow) {
  QObject dono;
  MemTable *t = tabelaDeCodigos(&dono);
  MemTableModel m(t, {{"CODIGO", "Código"}, {"TCE", "TCE"}});
  QTableView grade;
  configuraGrade(&grade, &m);
  grade.resize(300, 200);
  grade.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
  EXPECT_EQ(grade.currentIndex().row(), 0);

  // Searching for key 03 makes row 2 current in the table, and the view follows by moving and
  // selecting that row.
  ASSERT_TRUE(t->procuraChave(QStringLiteral("03")));
  EXPECT_EQ(grade.currentIndex().row(), 2);
  EXPECT_TRUE(grade.selectionModel()->isRowSelected(2, {}));

  // Going the other way, Down in the view moves the table's current row from 2 to 3 (code 04).
  QTest::keyClick(&grade, Qt::Key_Down);
  EXPECT_EQ(t->atual(), 3);
  EXPECT_EQ(t->valorAtual("CODIGO"), "04");

  // Only rows 01 and 04 hold 1000, so two rows remain and the view's current row goes back to the
  // first of them.
  t->filtra(RowFilter::igual("TCE", "1000"));
  EXPECT_EQ(m.rowCount(), 2);
  EXPECT_EQ(grade.currentIndex().row(), 0);
  t->filtra(RowFilter::igual("TCE", "nada"));
  EXPECT_EQ(m.rowCount(), 0);
  // When no row passes the filter, the table has no current row and atual reports -1.
  EXPECT_EQ(t->atual(), -1);
}

TEST(DataGrid, TypingInAnEditableCellMarksItAndKeepsTheValueAsRead) {
  QObject dono;
  MemTable *t = tabelaDeCodigos(&dono);
  DataPacket p = t->pacote();
  p.campos.append({"DATA", "date", 0});
  p.linhas[0].insert("DATA", "20100131");
  t->carregaPacote(p);
  // The fourth field of a column marks it as editable: CODIGO stays read-only, while TCE and DATA
  // accept edits.
  MemTableModel m(t, {{"CODIGO", "Código"}, {"TCE", "TCE", Qt::AlignLeft, true}, {"DATA", "Data", Qt::AlignLeft, true}});
  QTableView grade;
  configuraGrade(&grade, &m);
  grade.resize(400, 200);
  grade.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));

  EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_TRUE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
  // The date is stored as 20100131 and shown as 31/01/2010.
  EXPECT_EQ(m.index(0, 2).data().toString(), QStringLiteral("31/01/2010"));

  // The user types a code into the second row's TCE cell.
  grade.setCurrentIndex(m.index(1, 1));
  QTest::keyClick(&grade, Qt::Key_F2);
  auto *editor = grade.findChild<QLineEdit *>();
  ASSERT_NE(editor, nullptr) << "F2 opens the cell's editor";
  QTest::keyClicks(editor, "2000");
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents(); // the view commits the editor through a queued call
  EXPECT_EQ(t->valor(1, "TCE"), QStringLiteral("2000"));
  EXPECT_TRUE(m.index(1, 1).data(MemTableModel::PapelAlterada).toBool());
  // An edited cell is flagged through PapelAlterada and drawn in bold. Its tooltip shows the
  // earlier value, which here is the empty marker (vazio).
  EXPECT_TRUE(m.index(1, 1).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_TRUE(m.index(1, 1).data(Qt::ToolTipRole).toString().contains("(vazio)"));
  EXPECT_FALSE(m.index(1, 0).data(MemTableModel::PapelAlterada).toBool());
  // No marker predicate is set in this test, so the edited cell keeps the current-row colour; an
  // edit changes the font, not the background.
  EXPECT_EQ(fundo(m, 1, 1), QColor("#F7DE9C")) << "the grid colours stay as they were";

  // Dates are typed as the user reads them and kept as the packet writes them;
  // something that is not a date is refused and the cell keeps its value.
  EXPECT_TRUE(m.setData(m.index(0, 2), QStringLiteral("01/02/2010")));
  EXPECT_EQ(t->valor(0, "DATA"), QStringLiteral("20100201"));
  // 31/02/2010 is not a real date, so setData returns false and the stored 20100201 stays.
  EXPECT_FALSE(m.setData(m.index(0, 2), QStringLiteral("31/02/2010")));
  EXPECT_EQ(t->valor(0, "DATA"), QStringLiteral("20100201"));
  // The tooltip still shows the value from before any edit, not the accepted 01/02/2010.
  EXPECT_TRUE(m.index(0, 2).data(Qt::ToolTipRole).toString().contains("31/01/2010"));
  EXPECT_FALSE(m.setData(m.index(0, 0), QStringLiteral("99"))) << "read-only column";

  // Two rows are pending: row 1 for TCE and row 0 for DATA. Reverting row 1 clears its mark and
  // its value and leaves only row 0 pending.
  ASSERT_EQ(t->pendentes().size(), 2);
  t->reverteLinha(1);
  EXPECT_FALSE(m.index(1, 1).data(MemTableModel::PapelAlterada).toBool());
  EXPECT_EQ(m.index(1, 1).data().toString(), QString());
  EXPECT_EQ(t->pendentes().size(), 1);
}

// The date editor, in a box and in a grid cell: the typed text, what it
// reads as, and whether leaving it is refused.
TEST(DateEditor, TypedTextsAreReadAsTheClerkMeansThemOrRefused) {
  // One case per typed text: its expected state and the date it should read as. An empty QDate is
  // used when no date applies.
  struct Caso {
    const char *digitado;
    CaixaData::Estado estado;
    QDate data;
  };
  // 29/02/2010 fails because 2010 is not a leap year, and seven digits do not fill the mask. A
  // mask left blank reads as empty, not invalid.
  const Caso casos[] = {
      {"15032010", CaixaData::Estado::Valida, QDate(2010, 3, 15)},
      {"15/03/2010", CaixaData::Estado::Valida, QDate(2010, 3, 15)},
      {"29022008", CaixaData::Estado::Valida, QDate(2008, 2, 29)},
      {"31/04/2010", CaixaData::Estado::Invalida, {}},
      {"29022010", CaixaData::Estado::Invalida, {}},
      {"ab31042010", CaixaData::Estado::Invalida, {}},
      {"1503201", CaixaData::Estado::Invalida, {}},
      {"00/00/0000", CaixaData::Estado::Invalida, {}},
      {"", CaixaData::Estado::Vazia, {}},
      {"  /  /    ", CaixaData::Estado::Vazia, {}},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.digitado);
    QDate lida;
    EXPECT_EQ(CaixaData::estadoDe(QString::fromLatin1(c.digitado), &lida), c.estado);
    EXPECT_EQ(lida, c.data);
    // Typed key by key into the masked box: letters do not go in, digits fill
    // the mask from the left.
    CaixaData caixa;
    // Typed key by key, ab31042010 ends up as 31/04/2010, which is still invalid, so the box and
    // estadoDe agree on every case.
    QTest::keyClicks(&caixa, QString::fromLatin1(c.digitado));
    EXPECT_EQ(caixa.estado(), c.estado);
    EXPECT_EQ(caixa.data(), c.data);
    test::RecordingPresenter mensagens;
    // confereOuAvisa fails only for an invalid date, and only then posts exactly one warning.
    EXPECT_EQ(caixa.confereOuAvisa(), c.estado != CaixaData::Estado::Invalida);
    if (c.estado == CaixaData::Estado::Invalida) {
      ASSERT_EQ(mensagens.mensagens.size(), 1);
      EXPECT_EQ(mensagens.mensagens[0].text, QStringLiteral("Data Inválida!"));
      EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Warning);
    } else {
      EXPECT_TRUE(mensagens.mensagens.isEmpty());
    }
  }
  // The longer form of the message adds a blank line, then the field's label and the text as
  // typed.
  EXPECT_EQ(mensagemDataInvalida(QStringLiteral("Data Inicial"), QStringLiteral("31/02/2010")),
            QStringLiteral("Data Inválida!\n\nData Inicial: 31/02/2010"));
}

// A refused date keeps the editor open with the text as typed, and the stored value is left as it
// was. Return, Tab, Down and clicking elsewhere each warn again; only Esc gives up the edit.
TEST(DateEditor, AGridDateCellKeepsWhatWasTypedUntilItIsADateOrCancelled) {
  QObject dono;
  auto *t = new MemTable(&dono);
  DataPacket p;
  p.campos = {{"FICHA", "i4", 0}, {"DATA", "date", 0}};
  p.linhas = {{{"FICHA", "1"}, {"DATA", "20100131"}}, {{"FICHA", "2"}}};
  t->carregaPacote(p);
  MemTableModel m(t, {{"FICHA", "Ficha"}, {"DATA", "Data", Qt::AlignCenter, true}});
  QTableView grade;
  configuraGrade(&grade, &m);
  grade.resize(400, 200);
  grade.show();
  grade.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&grade));
  test::RecordingPresenter mensagens;

  // Opens the editor on the DATA cell of the given row. It returns null if the widget there is not
  // a CaixaData.
  const auto abre = [&](int linha) -> CaixaData * {
    grade.setCurrentIndex(m.index(linha, 1));
    grade.edit(m.index(linha, 1));
    return qobject_cast<CaixaData *>(grade.indexWidget(m.index(linha, 1)));
  };
  struct Caso {
    const char *digitado;
    const char *guardado; // nullptr: refused, the editor stays open
  };
  const Caso casos[] = {{"15032010", "20100315"}, {"01/02/2010", "20100201"}, {"31/04/2010", nullptr},
                        {"ab31042010", nullptr},  {"", nullptr}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.digitado);
    mensagens.mensagens.clear();
    // Each case starts from the stored 20100131, so the editor always opens showing 31/01/2010.
    t->reverteTudo();
    CaixaData *e = abre(0);
    ASSERT_NE(e, nullptr) << "the date column is edited in the date editor";
    EXPECT_EQ(e->displayText(), QStringLiteral("31/01/2010"));
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, QString::fromLatin1(c.digitado));
    // The masked text is saved before Return so the test can later check that a refused edit still
    // shows it.
    const QString naTela = e->displayText();
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents();
    if (c.guardado) {
      EXPECT_EQ(t->valor(0, "DATA"), QString::fromLatin1(c.guardado));
      EXPECT_TRUE(mensagens.mensagens.isEmpty());
      EXPECT_EQ(grade.indexWidget(m.index(0, 1)), nullptr);
      continue;
    }
    // Clearing the box stores an empty value and raises no warning.
    if (*c.digitado == '\0') {
      // Emptied: the cell holds no date, as the database's NULL.
      EXPECT_EQ(t->valor(0, "DATA"), QString());
      EXPECT_TRUE(mensagens.mensagens.isEmpty());
      continue;
    }
    ASSERT_EQ(mensagens.mensagens.size(), 1);
    EXPECT_EQ(mensagens.mensagens[0].text, QStringLiteral("Data Inválida!"));
    EXPECT_EQ(t->valor(0, "DATA"), QStringLiteral("20100131"));
    ASSERT_EQ(grade.indexWidget(m.index(0, 1)), e) << "the editor stays open";
    EXPECT_EQ(e->displayText(), naTela);
    // Tab and the arrows do not take the clerk out of it either.
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Down}) {
      QTest::keyClick(e, k);
      QCoreApplication::processEvents();
      EXPECT_EQ(grade.indexWidget(m.index(0, 1)), e);
    }
    // One warning came from Return and one each from Tab and Down, three in all.
    EXPECT_EQ(mensagens.mensagens.size(), 3);
    // A click on another row: the cell opens again with the text as typed.
    mensagens.mensagens.clear();
    // Clicking row 1 tries to leave the cell. The refusal reopens the editor on row 0 with the
    // typed text and posts one more warning.
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(m.index(1, 0)).center());
    QCoreApplication::processEvents();
    auto *reaberto = qobject_cast<CaixaData *>(grade.indexWidget(m.index(0, 1)));
    ASSERT_NE(reaberto, nullptr);
    EXPECT_EQ(reaberto->displayText(), naTela);
    EXPECT_EQ(mensagens.mensagens.size(), 1);
    EXPECT_EQ(t->valor(0, "DATA"), QStringLiteral("20100131"));
    // Esc cancels it: the cell shows its date again.
    QTest::keyClick(reaberto, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(grade.indexWidget(m.index(0, 1)), nullptr);
    EXPECT_EQ(m.index(0, 1).data().toString(), QStringLiteral("31/01/2010"));
    EXPECT_FALSE(t->temPendentes());
  }
}
