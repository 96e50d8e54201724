#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/data_grid.h"

using namespace tcerj;

namespace {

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

QColor fundo(const QAbstractItemModel &m, int linha, int coluna) {
  return m.index(linha, coluna).data(Qt::BackgroundRole).value<QColor>();
}

} // namespace

TEST(DataGrid, MarkedCellsBeatTheSelectionAndTheBands) {
  QObject dono;
  MemTable *t = tabelaDeCodigos(&dono);
  MemTableModel m(t, {{"CODIGO", "Código"}, {"TCE", "TCE"}});
  // A court code that is empty or unknown is marked, in its own column only.
  m.setCelulaMarcada([](const DataPacketRow &l, const QString &campo) {
    return campo == "TCE" && l.value("TCE") != "1000";
  });
  ASSERT_EQ(m.rowCount(), 4);
  EXPECT_EQ(fundo(m, 0, 0), QColor("#F7DE9C"));
  EXPECT_EQ(fundo(m, 0, 1), QColor("#F7DE9C"));
  EXPECT_EQ(fundo(m, 1, 0), QColor("#F7F7EF"));
  EXPECT_EQ(fundo(m, 1, 1), QColor("#FF8080"));
  EXPECT_EQ(fundo(m, 2, 0), QColor("#EFEFE6"));
  EXPECT_EQ(fundo(m, 2, 1), QColor("#FF8080"));
  ASSERT_TRUE(t->vaiPara(1));
  EXPECT_EQ(fundo(m, 1, 1), QColor("#FF8080")) << "marked also on the current row";
  EXPECT_EQ(fundo(m, 1, 0), QColor("#F7DE9C"));
  EXPECT_EQ(fundo(m, 0, 0), QColor("#EFEFE6"));

  // An edit that unmarks the cell shows at once.
  t->alteraAtual("TCE", "1000");
  EXPECT_EQ(fundo(m, 1, 1), QColor("#F7DE9C"));
}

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

  ASSERT_TRUE(t->procuraChave(QStringLiteral("03")));
  EXPECT_EQ(grade.currentIndex().row(), 2);
  EXPECT_TRUE(grade.selectionModel()->isRowSelected(2, {}));

  QTest::keyClick(&grade, Qt::Key_Down);
  EXPECT_EQ(t->atual(), 3);
  EXPECT_EQ(t->valorAtual("CODIGO"), "04");

  t->filtra(RowFilter::igual("TCE", "1000"));
  EXPECT_EQ(m.rowCount(), 2);
  EXPECT_EQ(grade.currentIndex().row(), 0);
  t->filtra(RowFilter::igual("TCE", "nada"));
  EXPECT_EQ(m.rowCount(), 0);
  EXPECT_EQ(t->atual(), -1);
}
