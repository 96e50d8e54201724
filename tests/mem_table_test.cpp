/*
 * Tests for MemTable, an in-memory table loaded from a DataPacket, and for MemTableModel, the grid
 * model over it. The table keeps the loaded rows in stored order and shows them through a sort
 * order and an optional RowFilter. procuraChave, localiza and the current row all work on the
 * shown rows only. Edits go into a record of pending changes that reverte and confirma resolve by
 * row id, and that survives sorting and filtering. Most tests load plano(), then call ordena
 * before filtering or key searches, since procuraChave fails while no order is set.
 */
#include <QCryptographicHash>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/mem_table.h"
#include "data/mem_table_model.h"

using namespace tcerj;

namespace {

// Column names shared by the fixture rows and the assertions; a row is a map from these names to
// text.
const QString kConta = QStringLiteral("CONTA");
const QString kDesc = QStringLiteral("DESCRICAO");
const QString kTipo = QStringLiteral("TIPO");
const QString kSeq = QStringLiteral("SEQ");

// Builds one row keyed by the four column names, with every value as text, SEQ included.
DataPacketRow linha(const QString &conta, const QString &desc, const QString &tipo,
                    const QString &seq) {
  return {{kConta, conta}, {kDesc, desc}, {kTipo, tipo}, {kSeq, seq}};
}

// Stored out of order on purpose; SEQ is an integer column.
DataPacket plano() {
  DataPacket p;
  // The three text columns carry widths 20, 80 and 1. SEQ is typed "i4", and that type is what
  // makes ordena compare it as a number.
  p.campos = {{kConta, QStringLiteral("string"), 20},
              {kDesc, QStringLiteral("string"), 80},
              {kTipo, QStringLiteral("string"), 1},
              {kSeq, QStringLiteral("i4"), 0}};
  // Neither CONTA nor SEQ order matches this stored order. "Bancos 50% conta" holds a literal
  // percent sign, and the two descriptions containing "caixa" differ in case, which the filter
  // cases use.
  p.linhas = {linha("2.1", "Fornecedores de caixa", "S", "10"),
              linha("1", "ATIVO", "N", "1"),
              linha("1.1.2", "Bancos 50% conta", "S", "9"),
              linha("1.1.1", "CAIXA ECONÔMICA", "S", "3"),
              linha("1.1", "Ativo Circulante", "N", "2"),
              linha("2", "PASSIVO", "N", "20")};
  return p;
}

// Reads the column over positions 0 to quantidade()-1, so the list reflects the current order and
// filter, not the stored order.
QStringList coluna(const MemTable &t, const QString &c) {
  QStringList r;
  for (int i = 0; i < t.quantidade(); ++i)
    r.append(t.valor(i, c));
  return r;
}

} // namespace

TEST(MemTable, SortsByOneOrMoreColumnsTextAndInteger) {
  MemTable t;
  t.carregaPacote(plano());
  EXPECT_EQ(coluna(t, kConta), (QStringList{"2.1", "1", "1.1.2", "1.1.1", "1.1", "2"}))
      << "without an order the stored order is shown";

  t.ordena(QStringList{kConta});
  // Compared as text, a shorter prefix sorts first ("1" before "1.1"), and "2" follows "1.1.2" on
  // its first character.
  EXPECT_EQ(coluna(t, kConta), (QStringList{"1", "1.1", "1.1.1", "1.1.2", "2", "2.1"}));
  EXPECT_EQ(t.colunasOrdem(), QStringList{kConta});

  // SEQ is i4: 9 < 10 < 20 as numbers, not as text.
  t.ordena(QStringList{kSeq});
  // As text the order would be 1, 10, 2, 20, 3, 9.
  EXPECT_EQ(coluna(t, kSeq), (QStringList{"1", "2", "3", "9", "10", "20"}));

  // The flag true means descending: TIPO ascending puts N (1, 1.1, 2) before S, and CONTA
  // descending orders each group, giving 2, 1.1, 1 then 2.1, 1.1.2, 1.1.1.
  t.ordena(QList<SortKey>{{kTipo, false}, {kConta, true}});
  EXPECT_EQ(coluna(t, kConta), (QStringList{"2", "1.1", "1", "2.1", "1.1.2", "1.1.1"}));
  EXPECT_TRUE(t.colunasOrdem().isEmpty()) << "an order with a descending key is no plain list";
}

TEST(MemTable, FiltersWithTheThreeConditionFormsCombined) {
  struct Caso {
    const char *nome;
    RowFilter filtro;
    QStringList contas; // in CONTA order
    QString texto;
  };
  // Each case runs on a fresh table sorted by CONTA. contemMaiusculo upper-cases the column only,
  // so "Fornecedores de caixa" matches "CAIXA" while the value "caixa" matches nothing. "B%s"
  // finds nothing because % is not a wildcard. An empty texto skips the check of the condition's
  // text form.
  const QList<Caso> casos = {
      {"prefix", RowFilter::comecaCom(kConta, "1.1"), {"1.1", "1.1.1", "1.1.2"}, "CONTA = '1.1*'"},
      {"empty prefix keeps all", RowFilter::comecaCom(kConta, ""), {"1", "1.1", "1.1.1", "1.1.2", "2", "2.1"}, "CONTA = '*'"},
      {"equality is exact", RowFilter::igual(kConta, "1.1"), {"1.1"}, "CONTA = '1.1'"},
      {"contains is case-sensitive", RowFilter::contem(kDesc, "CAIXA"), {"1.1.1"}, "DESCRICAO LIKE '%CAIXA%'"},
      {"upper of the column", RowFilter::contemMaiusculo(kDesc, "CAIXA"), {"1.1.1", "2.1"},
       "UPPER(DESCRICAO) LIKE '%CAIXA%'"},
      {"upper side only: a lower-case value finds nothing", RowFilter::contemMaiusculo(kDesc, "caixa"), {}, ""},
      {"percent is literal", RowFilter::contem(kDesc, "50%"), {"1.1.2"}, ""},
      {"percent is not a wildcard", RowFilter::contem(kDesc, "B%s"), {}, ""},
      {"AND", RowFilter::comecaCom(kConta, "1") && RowFilter::contemMaiusculo(kDesc, "ATIVO"), {"1", "1.1"},
       "CONTA = '1*' AND UPPER(DESCRICAO) LIKE '%ATIVO%'"},
      {"OR", RowFilter::igual(kTipo, "N") || RowFilter::comecaCom(kConta, "2"), {"1", "1.1", "2", "2.1"},
       "TIPO = 'N' OR CONTA = '2*'"},
      {"AND of an OR", RowFilter::comecaCom(kConta, "1") && (RowFilter::igual(kSeq, "1") || RowFilter::igual(kSeq, "3")),
       {"1", "1.1.1"}, "CONTA = '1*' AND (SEQ = '1' OR SEQ = '3')"},
      {"a missing column matches nothing but the empty prefix", RowFilter::igual("ANO", "2008"), {}, ""},
  };
  for (const Caso &c : casos) {
    MemTable t;
    t.carregaPacote(plano());
    t.ordena(QStringList{kConta});
    t.filtra(c.filtro);
    EXPECT_EQ(coluna(t, kConta), c.contas) << c.nome;
    EXPECT_EQ(t.quantidade(), c.contas.size()) << c.nome;
    // After filtering, the first shown row becomes current, or -1 when no row is left.
    EXPECT_EQ(t.atual(), c.contas.isEmpty() ? -1 : 0) << c.nome;
    if (!c.texto.isEmpty())
      EXPECT_EQ(c.filtro.texto(), c.texto) << c.nome;
  }
}

TEST(MemTable, FindKeyAndLocateMoveTheCurrentRowOnlyOnAnExactMatch) {
  MemTable t;
  t.carregaPacote(plano());
  // Without a sort order there are no key columns, so even an existing CONTA is not found.
  EXPECT_FALSE(t.procuraChave(QStringLiteral("1"))) << "no order, no key";
  t.ordena(QStringList{kConta});

  // The search needs an exact match on the sort column: a prefix ("1.1.") and a trailing blank
  // ("1.1.2 ") both fail.
  ASSERT_TRUE(t.procuraChave(QStringLiteral("1.1.2")));
  EXPECT_EQ(t.valorAtual(kDesc), QStringLiteral("Bancos 50% conta"));
  EXPECT_FALSE(t.procuraChave(QStringLiteral("1.1.")));
  EXPECT_FALSE(t.procuraChave(QStringLiteral("1.1.2 ")));
  EXPECT_EQ(t.valorAtual(kConta), QStringLiteral("1.1.2")) << "a failed search keeps the row";

  // Only the shown rows are searched.
  t.filtra(RowFilter::comecaCom(kConta, "2"));
  // "1.1.1" is hidden by the prefix filter, so it is not found although it is loaded.
  EXPECT_FALSE(t.procuraChave(QStringLiteral("1.1.1")));
  EXPECT_TRUE(t.procuraChave(QStringLiteral("2.1")));
  t.limpaFiltro();

  // Locate follows the current order and compares every column given.
  t.ordena(QList<SortKey>{{kConta, true}});
  // With CONTA descending the shown order is 2.1, 2, 1.1.2, 1.1.1, 1.1, 1, so the first row with
  // TIPO N is "2".
  ASSERT_TRUE(t.localiza(kTipo, QStringLiteral("N")));
  EXPECT_EQ(t.valorAtual(kConta), QStringLiteral("2"));
  // Both columns must match: TIPO N and SEQ 2 together hold only for "1.1".
  ASSERT_TRUE(t.localiza({kTipo, kSeq}, {QStringLiteral("N"), QStringLiteral("2")}));
  EXPECT_EQ(t.valorAtual(kConta), QStringLiteral("1.1"));
  // The compare is exact, so "ativo" misses "ATIVO", and the current row stays where the last
  // match left it.
  EXPECT_FALSE(t.localiza(kDesc, QStringLiteral("ativo")));
  EXPECT_EQ(t.valorAtual(kConta), QStringLiteral("1.1"));
}

TEST(MemTable, FindKeyOnALargeTableFindsEveryKeyAndNoOther) {
  DataPacket p;
  p.campos = {{QStringLiteral("CODIGO"), QStringLiteral("string"), 8}};
  // 5000 keys, stored in descending order, from 10000000 to 10009998 in steps of 2. All have eight
  // digits, so text order equals numeric order and key i sorts to position i.
  for (int i = 4999; i >= 0; --i)
    p.linhas.append({{QStringLiteral("CODIGO"), QString::number(10000000 + i * 2)}});
  MemTable t;
  t.carregaPacote(p);
  t.ordena(QStringList{QStringLiteral("CODIGO")});
  // Checks every seventh key at its expected position, and checks that the odd number just above
  // it, which is never loaded, is not found.
  for (int i = 0; i < 5000; i += 7) {
    ASSERT_TRUE(t.procuraChave(QString::number(10000000 + i * 2))) << i;
    EXPECT_EQ(t.atual(), i);
    EXPECT_FALSE(t.procuraChave(QString::number(10000000 + i * 2 + 1))) << i;
  }
}

TEST(MemTable, KeepsTheCurrentRowAcrossAReorderAndNotifiesTheGrid) {
  MemTable t;
  t.carregaPacote(plano());
  t.ordena(QStringList{kConta});
  ASSERT_TRUE(t.procuraChave(QStringLiteral("2")));
  // The spy starts after the first ordena, so it counts only the reorder below.
  QSignalSpy reiniciada(&t, &MemTable::reiniciada);
  t.ordena(QStringList{kSeq});
  EXPECT_EQ(t.valorAtual(kConta), QStringLiteral("2"));
  // In SEQ order 1, 2, 3, 9, 10, 20, row "2" has SEQ 20 and moves to the last position, 5; the
  // current row follows the row, not the position.
  EXPECT_EQ(t.atual(), 5);
  EXPECT_EQ(reiniciada.count(), 1);

  // The valid positions are 0 to quantidade()-1, so 6 and -1 are both rejected.
  EXPECT_FALSE(t.vaiPara(6));
  EXPECT_FALSE(t.vaiPara(-1));
  EXPECT_TRUE(t.vaiPara(0));
  EXPECT_EQ(t.linha(99), DataPacketRow()) << "out of range reads as an empty row";
}

TEST(MemTable, EditsRowsThatFollowTheFilterAndTheOrder) {
  MemTable t;
  t.carregaPacote(plano());
  t.ordena(QStringList{kConta});
  // The prefix "1" shows 1, 1.1, 1.1.1 and 1.1.2.
  t.filtra(RowFilter::comecaCom(kConta, "1"));
  // The new row is placed by the sort order, between "1" and "1.1" at position 1, and it becomes
  // current.
  t.acrescenta(linha("1.0", "Novo", "S", "4"));
  EXPECT_EQ(t.valorAtual(kConta), QStringLiteral("1.0"));
  EXPECT_EQ(t.atual(), 1);

  // The row now sorts after 1.1.2, at position 4 of 1, 1.1, 1.1.1, 1.1.2, 1.2.
  t.alteraAtual(kConta, QStringLiteral("1.2"));
  EXPECT_EQ(t.valorAtual(kConta), QStringLiteral("1.2")) << "the edited row stays current";
  EXPECT_EQ(t.atual(), 4);

  // "3" no longer starts with "1", so the row drops out of the shown rows and the count falls from
  // 5 to 4.
  t.alteraAtual(kConta, QStringLiteral("3")); // leaves the filter
  EXPECT_EQ(t.quantidade(), 4);
  t.limpaFiltro();
  // Without the filter, all seven rows show, and "3" sorts last.
  EXPECT_EQ(coluna(t, kConta).last(), QStringLiteral("3"));

  ASSERT_TRUE(t.procuraChave(QStringLiteral("3")));
  // Deleting the last shown row makes the one before it current, and the count returns to the six
  // loaded rows.
  t.apagaAtual();
  EXPECT_EQ(t.quantidade(), 6);
  EXPECT_EQ(t.valorAtual(kConta), QStringLiteral("2.1")) << "the row before the deleted last one";
}

TEST(MemTable, RecordsEveryEditWithTheValuesAsReadUntilRevertedOrConfirmed) {
  MemTable t;
  t.carregaPacote(plano());
  t.ordena(QStringList{kConta});
  EXPECT_FALSE(t.temPendentes());
  // Each alteraLinha call emits one campoAlterado. Argument 0 is the row's position after the edit
  // and argument 1 is the column name.
  QSignalSpy campos(&t, &MemTable::campoAlterado);

  // posicaoDaChave takes the values of the sort columns and gives a position. idDaLinha gives an
  // id that stays with the row when positions change.
  const int caixa = t.posicaoDaChave({"1.1.1"});
  const int idCaixa = t.idDaLinha(caixa);
  t.alteraLinha(caixa, kDesc, QStringLiteral("CAIXA"));
  // A null QString removes the value from the row, so the pending record's atual lacks SEQ rather
  // than holding an empty text.
  t.alteraLinha(caixa, kSeq, QString()); // emptied: no value
  EXPECT_TRUE(t.celulaAlterada(caixa, kDesc));
  EXPECT_TRUE(t.celulaAlterada(caixa, kSeq));
  EXPECT_FALSE(t.celulaAlterada(caixa, kConta));
  // valorOriginal returns the value as loaded, while valor returns the edited one.
  EXPECT_EQ(t.valorOriginal(caixa, kDesc), QString::fromUtf8("CAIXA ECONÔMICA"));
  EXPECT_EQ(t.estado(caixa), RowState::Changed);
  ASSERT_EQ(campos.size(), 2);
  EXPECT_EQ(campos[0][1].toString(), kDesc);

  // A key edit moves the row; its id and its record follow it.
  t.alteraLinha(t.posicaoDaChave({"2"}), kConta, QStringLiteral("0"));
  // "0" sorts before "1", so the edited row moves to position 0.
  EXPECT_EQ(t.posicaoDaChave({"0"}), 0);
  EXPECT_EQ(t.valorOriginal(0, kConta), QStringLiteral("2"));
  EXPECT_EQ(campos.last()[0].toInt(), 0) << "where the row stands after the edit";

  // The deleted row is removed from the shown rows, but its original values stay in the record.
  t.apagaLinha(t.posicaoDaChave({"1"}));
  t.acrescenta(linha("3", "Novo", "S", "30"));
  const int idNovo = t.idDaLinha(t.atual());

  // Entries follow the stored order: "1" is stored second, "1.1.1" fourth and "2" sixth. The
  // inserted row comes last.
  const QList<PendingChange> p = t.pendentes();
  ASSERT_EQ(p.size(), 4);
  EXPECT_EQ(p[0].estado, RowState::Deleted);
  EXPECT_EQ(p[0].original.value(kDesc), QStringLiteral("ATIVO"));
  EXPECT_EQ(p[1].estado, RowState::Changed); // stored order: "1.1.1" comes before "2"
  EXPECT_EQ(p[1].id, idCaixa);
  // The columns edited in that row; CONTA, which was not touched, is absent.
  EXPECT_EQ(p[1].colunas, (QStringList{kDesc, kSeq}));
  EXPECT_FALSE(p[1].atual.contains(kSeq));
  EXPECT_EQ(p[2].colunas, QStringList{kConta});
  EXPECT_EQ(p[3].estado, RowState::Inserted);
  EXPECT_EQ(p[3].id, idNovo);

  // Sorting or filtering loses nothing.
  t.filtra(RowFilter::igual(kTipo, "N"));
  // Neither the filter on TIPO nor a new order drops any of the four entries.
  t.ordena(QList<SortKey>{{kConta, true}});
  EXPECT_EQ(t.pendentes().size(), 4);
  t.limpaFiltro();

  // Reverting by id restores both edited cells, including the SEQ value that had been emptied.
  EXPECT_TRUE(t.reverte(idCaixa));
  EXPECT_EQ(t.valor(t.posicaoDoId(idCaixa), kDesc), QString::fromUtf8("CAIXA ECONÔMICA"));
  EXPECT_EQ(t.valor(t.posicaoDoId(idCaixa), kSeq), QStringLiteral("3"));
  // Reverting a deletion puts the row back among the shown rows.
  EXPECT_TRUE(t.reverte(p[0].id)) << "a deleted row comes back";
  EXPECT_GE(t.posicaoDaChave({"1"}), 0);
  EXPECT_TRUE(t.reverte(idNovo)) << "an inserted row goes away";
  EXPECT_EQ(t.posicaoDoId(idNovo), -1);
  // Once its entry is gone, the id has nothing left to revert.
  EXPECT_FALSE(t.reverte(idNovo));
  // Only the key edit of "2" to "0" remains.
  EXPECT_EQ(t.pendentes().size(), 1);

  // Confirming keeps the edited value as the row's value and clears both the entry and the cell
  // mark.
  t.confirma(p[2].id);
  EXPECT_FALSE(t.temPendentes());
  EXPECT_EQ(t.valor(t.posicaoDoId(p[2].id), kConta), QStringLiteral("0")) << "confirmed: the edit is the value now";
  EXPECT_FALSE(t.celulaAlterada(t.posicaoDoId(p[2].id), kConta));

  // Loading starts a clean record.
  t.alteraLinha(0, kDesc, QStringLiteral("x"));
  // Reloading discards the pending record along with the rows.
  t.carregaPacote(plano());
  EXPECT_FALSE(t.temPendentes());
}

TEST(MemTable, SavesEveryRowWhateverTheFilterAndLoadsThemBack) {
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("t.xml"));
  MemTable t;
  t.carregaPacote(plano());
  t.ordena(QStringList{kConta});
  // Only the S rows are shown when saving, yet the file must hold all six.
  t.filtra(RowFilter::igual(kTipo, "S"));
  QString erro;
  ASSERT_TRUE(t.grava(arquivo, &erro)) << erro.toStdString();

  MemTable lida;
  // Loads into a second table, which becomes active with the file's fields and rows.
  ASSERT_TRUE(lida.carrega(arquivo, &erro)) << erro.toStdString();
  EXPECT_TRUE(lida.ativa());
  // The rows come back in the order they were loaded, untouched by the saved table's sort and
  // filter.
  EXPECT_EQ(lida.pacote().linhas, plano().linhas) << "all rows, in stored order";
  EXPECT_EQ(lida.campos().size(), 4);
  // The field type survives the round trip, so SEQ can still sort as an integer.
  EXPECT_EQ(lida.campos()[3].tipo, QStringLiteral("i4"));
}

TEST(MemTable, BadFilesLeaveTheTableClosedAndTheFileUntouched) {
  QTemporaryDir dir;
  // A valid packet, used only to build the truncated case by cutting its last 40 bytes.
  const QByteArray bom = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\">"
                         "<METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"2\"/>"
                         "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW A=\"1\"/><ROW A=\"2\"/></ROWDATA></DATAPACKET>";
  const QList<std::pair<const char *, QByteArray>> casos = {
      {"empty", QByteArray()},
      {"truncated", bom.left(bom.size() - 40)},
      {"not a data packet", "<?xml version=\"1.0\"?><html><body/></html>"},
      {"not XML", "CODIGO;DESCRICAO\n1;x\n"},
  };
  for (const auto &[nome, conteudo] : casos) {
    const QString arquivo = dir.filePath(QString::fromLatin1(nome));
    {
      QFile f(arquivo);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(conteudo);
    }
    MemTable t;
    // The table is loaded before each bad file, so the checks below show that a failed carrega
    // closes an already open table.
    t.carregaPacote(plano());
    QString erro;
    EXPECT_FALSE(t.carrega(arquivo, &erro)) << nome;
    EXPECT_FALSE(erro.isEmpty()) << nome;
    EXPECT_FALSE(t.ativa()) << nome;
    EXPECT_EQ(t.quantidade(), 0) << nome;
    // A failed load must not rewrite or clear the file it read.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), conteudo) << nome;
  }
  MemTable t;
  // A missing file fails, and the load does not create it.
  EXPECT_FALSE(t.carrega(dir.filePath(QStringLiteral("nenhum.xml"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nenhum.xml"))));
}

TEST(OrdenaColuna, FirstClickSortsAscendingAndEveryNextClickReverses) {
  MemTable t;
  t.carregaPacote(plano());
  t.ordena(QStringList{kConta});
  // The current row is moved away from 0 first, so that the reset made by the click can be seen.
  ASSERT_TRUE(t.procuraChave(QStringLiteral("1.1.1")));

  // A click on a column other than the table's sole sort column creates the pair idx<column>Asc
  // and idx<column>Dec, and activates the ascending one.
  ORDENA_COLUNA(&t, kSeq);
  EXPECT_EQ(t.indiceAtivo(), QStringLiteral("idxSEQAsc"));
  ASSERT_EQ(t.indices().size(), 2);
  EXPECT_EQ(t.indices()[0].nome, QStringLiteral("idxSEQAsc"));
  EXPECT_EQ(t.indices()[1].nome, QStringLiteral("idxSEQDec"));
  // The descending index holds the column with its flag true, the same SortKey form that ordena
  // takes.
  EXPECT_EQ(t.indices()[1].colunas, (QList<SortKey>{{kSeq, true}}));
  EXPECT_EQ(coluna(t, kSeq), (QStringList{"1", "2", "3", "9", "10", "20"}));
  EXPECT_EQ(t.atual(), 0) << "the first record becomes current";

  // Each further click on the same column switches to the other index of the pair.
  ORDENA_COLUNA(&t, kSeq);
  EXPECT_EQ(t.indiceAtivo(), QStringLiteral("idxSEQDec"));
  EXPECT_EQ(coluna(t, kSeq), (QStringList{"20", "10", "9", "3", "2", "1"}));
  ORDENA_COLUNA(&t, kSeq);
  EXPECT_EQ(t.indiceAtivo(), QStringLiteral("idxSEQAsc"));

  // Another column starts over, ascending, with its own pair only.
  ORDENA_COLUNA(&t, kDesc);
  // The new pair replaces the old one; the indexes of SEQ are not kept.
  EXPECT_EQ(t.indiceAtivo(), QStringLiteral("idxDESCRICAOAsc"));
  ASSERT_EQ(t.indices().size(), 2);
  EXPECT_EQ(t.indices()[0].nome, QStringLiteral("idxDESCRICAOAsc"));
  // In DESCRICAO order "ATIVO" comes first, and its CONTA is "1".
  EXPECT_EQ(coluna(t, kConta).first(), QStringLiteral("1"));
}

TEST(OrdenaColuna, ATableSortedByThePlainColumnGoesDescending) {
  MemTable t;
  t.carregaPacote(plano());
  t.ordena(QStringList{kConta});
  // The table is sorted by CONTA alone, so the first click goes straight to descending.
  ORDENA_COLUNA(&t, kConta);
  EXPECT_EQ(t.indiceAtivo(), QStringLiteral("idxCONTADec"));
  EXPECT_EQ(coluna(t, kConta), (QStringList{"2.1", "2", "1.1.2", "1.1.1", "1.1", "1"}));

  // Sorted by a list that is not just the column: ascending.
  MemTable u;
  u.carregaPacote(plano());
  // The order covers two columns, so it does not count as already sorted by CONTA, and the click
  // goes ascending.
  u.ordena(QStringList{kConta, kSeq});
  ORDENA_COLUNA(&u, kConta);
  EXPECT_EQ(u.indiceAtivo(), QStringLiteral("idxCONTAAsc"));
}

TEST(OrdenaColuna, DoesNothingOnAClosedTableOrAnUnknownColumn) {
  // A null table is accepted and ignored.
  ORDENA_COLUNA(nullptr, kConta);
  MemTable fechada;
  ORDENA_COLUNA(&fechada, kConta);
  EXPECT_TRUE(fechada.indices().isEmpty());
  EXPECT_TRUE(fechada.indiceAtivo().isEmpty());

  MemTable t;
  t.carregaPacote(plano());
  t.ordena(QStringList{kConta});
  ASSERT_TRUE(t.vaiPara(3));
  // For an unknown column, no index is made, and the order and the current row stay as they were.
  ORDENA_COLUNA(&t, QStringLiteral("NAOEXISTE"));
  EXPECT_TRUE(t.indices().isEmpty());
  EXPECT_EQ(t.colunasOrdem(), QStringList{kConta});
  EXPECT_EQ(t.atual(), 3);
}

// A grid's editor closed on the text it showed changes nothing: an empty
// text stays an empty text (not "no value"), blanks stay blanks, a date stays
// as stored. Emptying a cell that held a value leaves it without one.
TEST(MemTableModel, AnEditorClosedOnTheShownTextChangesNothing) {
  DataPacket p;
  p.campos = {{kConta, QStringLiteral("string"), 20},
              {kDesc, QStringLiteral("string"), 80},
              {QStringLiteral("DATA"), QStringLiteral("date"), 0}};
  // Row 0 holds a present but empty DESCRICAO, made with presentText, and a date stored as
  // yyyyMMdd. Row 1 has blanks in DESCRICAO and no DATA. Row 2 has trailing blanks in DESCRICAO.
  p.linhas = {{{kConta, "1"}, {kDesc, presentText(QStringLiteral(""))}, {"DATA", "20100315"}},
              {{kConta, "2"}, {kDesc, "   "}},
              {{kConta, "3"}, {kDesc, "CAIXA  "}}};
  MemTable t;
  t.carregaPacote(p);
  // Model columns 1 and 2 are DESCRICAO and DATA; these are the ones the loops below write.
  MemTableModel m(&t, {{kConta, "CONTA"}, {kDesc, "DESC", Qt::AlignLeft, true}, {"DATA", "DATA", Qt::AlignLeft, true}});
  // Writes each cell's EditRole text straight back, as an editor closed without changes would.
  for (int linha = 0; linha < 3; ++linha)
    for (int col : {1, 2})
      ASSERT_TRUE(m.setData(m.index(linha, col), m.index(linha, col).data(Qt::EditRole)));
  // Row 1 has no DATA, so setting an empty text there is no change either.
  ASSERT_TRUE(m.setData(m.index(1, 2), QString()));
  EXPECT_FALSE(t.temPendentes());
  // The empty text in row 0 is still a present value, not removed.
  EXPECT_TRUE(t.linha(0).contains(kDesc));
  EXPECT_EQ(t.valor(1, kDesc), "   ");

  // Emptying a cell that held text removes the column from the row.
  ASSERT_TRUE(m.setData(m.index(2, 1), QString()));
  EXPECT_FALSE(t.linha(2).contains(kDesc));
  // The date typed as dd/MM/yyyy is stored as yyyyMMdd.
  ASSERT_TRUE(m.setData(m.index(0, 2), QStringLiteral("16/03/2010")));
  EXPECT_EQ(t.valor(0, "DATA"), "20100316");
  // Rows 2 and 0 each changed once, so the record holds one entry per row.
  ASSERT_EQ(t.pendentes().size(), 2);
}
