// The relationship windows, the budget-line sending date and the link and
// bank-account searches, driven as the clerk drives them, on a copy of the
// demo installation (a real database and the court's tables).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "demo/court_tables_demo.h"
#include "generation/error_log.h"
#include "data/data_packet.h"
#include "data/mem_table.h"
#include "data/mem_table_model.h"
#include "data/unsaved_edits.h"
#include "main_window/ui/main_window.h"
#include "relationships/relationship_grid.h"
#include "relationships/ui/account_search_dialog.h"
#include "relationships/ui/budget_date_window.h"
#include "relationships/ui/chart_relationship_window.h"
#include "relationships/ui/entity_relationship_window.h"
#include "relationships/ui/funding_source_lookup.h"
#include "relationships/ui/funding_source_window.h"
#include "relationships/ui/item_lookup.h"
#include "relationships/ui/link_search_dialog.h"
#include "relationships/ui/revenue_relationship_window.h"
#include "shell/connection.h"
#include "shell/data_module.h"
#include "support/demo_cache.h"
#include "support/installation.h"
#include "support/modal.h"
#include "support/recording_presenter.h"

using namespace tcerj;
using test::quandoAbrir;

namespace {

// Builds a QString from UTF-8 bytes. Every expected text with accented letters goes through it, so
// the comparisons work on the characters and not on the encoding of the source.
QString u(const char *s) { return QString::fromUtf8(s); }
// Success texts the windows show after a save. houveSucesso compares them by exact text, so a
// window that changes one letter, accent or capital fails the tests that look for them.
const QString kSalvaAlteracao = u("Alteração Salva Com Sucesso!");
const QString kSalvaInformacoes = u("Informações Salvas Com Sucesso!");

// Finds a child of the given type by object name. A missing child is a non-fatal failure that
// names it, and the helper still returns nullptr. Callers that must have the widget check it with
// ASSERT_NE, as the values test does for its grid.
template <typename W> W *filho(QWidget *janela, const char *nome) {
  W *w = janela->findChild<W *>(QString::fromLatin1(nome));
  EXPECT_NE(w, nullptr) << nome;
  return w;
}

// Shows the window and waits until it is exposed. This way, clicks at item rectangles and colours
// read from the grid model happen on a laid-out window.
void mostra(QWidget &janela) {
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
}

// The position of the first row whose column holds the value (-1 when none).
int linhaOnde(const MemTable &t, const char *coluna, const QString &valor) {
  // Linear scan with exact text comparison, so "098" does not match "98" and a value with blanks
  // must match its blanks. On duplicates the first row wins. Callers check the -1 with ASSERT_GE
  // or ASSERT_GT before they use the position.
  for (int i = 0; i < t.quantidade(); ++i)
    if (t.valor(i, QString::fromLatin1(coluna)) == valor)
      return i;
  // -1 means no row holds the value. Tests that need the row stop on this with ASSERT_GE or
  // ASSERT_GT before indexing the model.
  return -1;
}

// The column's values in the table's own row order. Tests compare the result against a query with
// ORDER BY, so the window must list rows in that same order.
QStringList coluna(const MemTable &t, const char *nome) {
  QStringList r;
  for (int i = 0; i < t.quantidade(); ++i)
    r << t.valor(i, QString::fromLatin1(nome));
  return r;
}

// Reads the colour the model gives for BackgroundRole, not painted pixels. A cell with no
// background gives an invalid QColor, which is unequal to every named colour, so EXPECT_NE against
// kMarcada also passes for plain cells.
QColor fundo(QTableView *g, int linha, int col) {
  return g->model()->index(linha, col).data(Qt::BackgroundRole).value<QColor>();
}

// Types into a grid cell as the clerk does: the cell's editor opens, takes
// the keys and, unless `deixaAberto`, Enter writes the value.
void digita(QTableView *g, int linha, int col, const QString &texto, bool deixaAberto = false) {
  // An index outside the model is invalid and stops the helper here, before it tries to open an
  // editor.
  const QModelIndex i = g->model()->index(linha, col);
  ASSERT_TRUE(i.isValid());
  // The grid takes focus and the index becomes current first, so the row-dependent colours and the
  // description panel follow the edited row, as the tests then expect.
  g->setFocus();
  g->setCurrentIndex(i);
  // edit() opens the delegate's editor. indexWidget then returns that open editor, which is the
  // only way the helper reaches it.
  g->edit(i);
  auto *editor = qobject_cast<QLineEdit *>(g->indexWidget(i));
  ASSERT_NE(editor, nullptr) << "no editor on column " << col;
  // Select-all plus Delete empties the old text, so the keys replace the cell rather than append.
  // keyClicks sends one character at a time, so the editor's own limits apply. "04a5" becomes
  // "045" and "015099" becomes "0150" in the tests below.
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_Delete);
  QTest::keyClicks(editor, texto);
  // With deixaAberto the editor stays open and uncommitted. The refused-save and Esc tests rely on
  // this to check what a save or a cancel does with a cell still being edited.
  if (!deixaAberto) {
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate writes the value from a queued call.
    QCoreApplication::processEvents();
  }
}

// Clicks the named button with the left mouse button at its centre, the way the clerk presses it.
void clica(QWidget *janela, const char *botao) { QTest::mouseClick(filho<QPushButton>(janela, botao), Qt::LeftButton); }

// A copy of the demo installation for one test, the data module on it and
// every message recorded.
class Demo : public ::testing::Test {
protected:
  // Each test gets its own copy of the demo installation in a temporary folder. Writes, triggers
  // and renamed files made by one test never reach another.
  void SetUp() override {
    QString motivo;
    demo::ResumoDemo resumo;
    // copiaDemo fills resumo with the copy's folder and motivo with the reason on failure, which
    // is shown in the assertion message.
    ASSERT_TRUE(test::copiaDemo(pasta.filePath(QStringLiteral("demo")), &resumo, &motivo)) << motivo.toStdString();
    destino = resumo.destino;
    // Both variables are set before the data module is built and connected. TCERJ_HOME ends with a
    // slash and TCERJ_REGISTRO points to an ini file inside the temporary folder.
    home = std::make_unique<test::EnvVar>("TCERJ_HOME", destino + QLatin1Char('/'));
    registro = std::make_unique<test::EnvVar>("TCERJ_REGISTRO", pasta.filePath(QStringLiteral("registro.ini")));
    dm = std::make_unique<Tdm>();
    ASSERT_TRUE(dm->conecta());
  }
  // Releases in reverse order of SetUp. The data module goes while the variables it was made under
  // are still in place.
  void TearDown() override {
    dm.reset();
    registro.reset();
    home.reset();
  }

  // The first column of the first row, "(nulo)" for NULL.
  QString valor(const QString &sql) {
    // Reconnects on every call, because gerar closes the connection before running the generator
    // and later checks still read the database.
    dm->conecta();
    QSqlQuery q(dm->conexao());
    // A failed query or an empty result records a failure and gives an empty string. The "(nulo)"
    // marker keeps NULL apart from an empty text in the comparisons.
    if (!q.exec(sql) || !q.next()) {
      ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
      return QString();
    }
    return q.value(0).isNull() ? QStringLiteral("(nulo)") : q.value(0).toString();
  }
  // First column of every row, with NULL as "(nulo)". A query that fails is reported and gives an
  // empty list.
  QStringList valores(const QString &sql) {
    dm->conecta();
    QSqlQuery q(dm->conexao());
    QStringList r;
    if (!q.exec(sql))
      ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    while (q.next())
      r << (q.value(0).isNull() ? QStringLiteral("(nulo)") : q.value(0).toString());
    return r;
  }
  // Runs a statement that must succeed. The tests use it to install triggers, exceptions and rows,
  // and to simulate another user's change.
  void executa(const QString &sql) {
    dm->conecta();
    QSqlQuery q(dm->conexao());
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  }

  // The court table files of the copied installation. Fontes rewrites one there, and retiraTabela
  // renames them.
  QString tabdef() const { return destino + QStringLiteral("/KVOR_8/TABDEF/"); }
  // Renaming rather than deleting makes the file absent for the window under test. The ASSERT
  // fails if the file was not there to begin with.
  void retiraTabela(const char *arquivo) {
    const QString a = tabdef() + QString::fromLatin1(arquivo);
    ASSERT_TRUE(QFile::rename(a, a + QStringLiteral(".guardado")));
  }
  // Messages of one icon, in the order they were shown. Error-count checks use it so that success
  // and question messages do not count.
  QList<Message> mensagensDe(MessageIcon icone) const {
    QList<Message> r;
    for (const Message &m : mensagens.mensagens)
      if (m.icon == icone)
        r << m;
    return r;
  }
  // True when any recorded message has exactly this text, whatever its icon or caption.
  bool houveSucesso(const QString &texto) const {
    for (const Message &m : mensagens.mensagens)
      if (m.text == texto)
        return true;
    return false;
  }

  // Declared first, so it is destroyed last, after the data module and the variables that point
  // into it.
  QTemporaryDir pasta;
  QString destino;
  std::unique_ptr<test::EnvVar> home, registro;
  // Collects every message the windows show. Tests answer questions by setting its respostas
  // before the action that asks.
  test::RecordingPresenter mensagens;
  std::unique_ptr<Tdm> dm;
};

// ============================================================ entities

TEST_F(Demo, EntityWindowMarksTheEntityWithoutUnitAndSavesTheTypedCode) {
  TFSIGFISEntidade j(*dm);
  mostra(j);
  EXPECT_EQ(j.windowTitle(), u("Relacionamento das Entidades Contábeis (KVOR - SIGFIS)"));
  EXPECT_EQ(filho<QLabel>(&j, "pnlTitulo")->text(),
            u("  Relacionamento do Códigos da Entidade com os Códigos SIGFIS"));
  auto *g = filho<QTableView>(&j, "grdEntidades");
  QAbstractItemModel *m = g->model();
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), u("Empresa"));
  EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), u("Descrição da Unidade"));
  EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), u("Código SIGIFS"));
  // Only the third column, the court code, is editable. The company number and its description are
  // read-only.
  EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(m->flags(m->index(0, 2)) & Qt::ItemIsEditable);
  // The rows come in company order, 1, 2 and 3. fundoSaude (row 2) is therefore company 3, the one
  // the database query below reads.
  ASSERT_EQ(coluna(j.tabela(), "EMPRESA"), (QStringList{"1", "2", "3"}));

  // The fund has no unit: its cell is marked, unless its row is the current one.
  const int fundoSaude = 2;
  // The window opens on the first row. This is why row 0 shows the selected colour and not its
  // band colour.
  EXPECT_EQ(j.tabela().atual(), 0);
  // Company 3 has no court code, so only its code cell is marked. Its description cell keeps the
  // band colour of its row.
  EXPECT_EQ(fundo(g, fundoSaude, 2), cores::kMarcada);
  EXPECT_EQ(fundo(g, fundoSaude, 1), cores::kFaixaImpar);
  EXPECT_EQ(fundo(g, 1, 2), cores::kFaixaPar);
  // On the current row the selection colour wins over the band.
  EXPECT_EQ(fundo(g, 0, 2), cores::kSelecionada);

  // The cell takes digits only; the number goes in as typed.
  digita(g, fundoSaude, 2, QStringLiteral("04a5"));
  EXPECT_EQ(j.tabela().valor(fundoSaude, QStringLiteral("CODAUDESP")), QStringLiteral("045"));
  // Just edited, the row is still current, so its code cell shows the selection colour.
  EXPECT_EQ(fundo(g, fundoSaude, 2), cores::kSelecionada);
  // With another row current, the fund's cell is no longer marked, because it now holds a code. It
  // falls back to its band colour.
  g->setCurrentIndex(m->index(0, 0));
  EXPECT_EQ(fundo(g, fundoSaude, 2), cores::kFaixaImpar);
  // Before "&OK" the database still holds NULL for company 3: editing only changes the window's
  // table.
  EXPECT_EQ(valor(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 3")), QStringLiteral("(nulo)"));

  // One save gives exactly one information message with the "Atenção" caption. The table has
  // nothing pending afterwards, and the window stays open for more edits.
  clica(&j, "btnOK");
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Information);
  EXPECT_EQ(mensagens.mensagens[0].caption, u("Atenção"));
  EXPECT_EQ(mensagens.mensagens[0].text, kSalvaAlteracao);
  EXPECT_EQ(valor(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 3")), QStringLiteral("45"));
  EXPECT_FALSE(j.tabela().temPendentes());
  EXPECT_TRUE(j.isVisible()) << "the window stays open after a save";
}

TEST_F(Demo, EntityWindowVoltarLeavesTheDatabaseAsItWas) {
  // COALESCE with CAST turns NULL into "-", so the before and after lists can be compared as plain
  // texts.
  const QString codigos = QStringLiteral("SELECT COALESCE(CAST(CODAUDESP AS VARCHAR(12)), '-') FROM TABEMPRESA ORDER BY EMPRESA");
  const QStringList antes = valores(codigos);
  TFSIGFISEntidade j(*dm);
  mostra(j);
  auto *g = filho<QTableView>(&j, "grdEntidades");
  // Two rows are edited and committed, so "&Voltar" has pending edits to ask about.
  digita(g, 0, 2, QStringLiteral("1"));
  digita(g, 2, 2, QStringLiteral("2"));
  clica(&j, "btnVoltar");
  // Leaving through "&Voltar" rejects the dialog and hides it, and none of the two edits is
  // written.
  EXPECT_EQ(j.result(), QDialog::Rejected);
  EXPECT_FALSE(j.isVisible());
  EXPECT_EQ(valores(codigos), antes);
  // Confirms company 3 started as NULL, so the unchanged list also covers a NULL that was edited
  // and then dropped.
  EXPECT_EQ(antes.value(2), QStringLiteral("-"));
  // The edits went only after the clerk agreed (answered "Sim" here).
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].text, kPerguntaDescartar);
}

TEST_F(Demo, EntityWindowRefusedSaveKeepsTheEditAndSaysWhy) {
  // The window reads the table at construction. The UPDATE below therefore changes a row the
  // window already holds with its old value.
  TFSIGFISEntidade j(*dm);
  mostra(j);
  auto *g = filho<QTableView>(&j, "grdEntidades");
  // Another user relates the fund after the window read it.
  executa(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 77 WHERE EMPRESA = 3"));
  // The cell is still being edited when "&OK" is pressed: its value is taken.
  digita(g, 2, 2, QStringLiteral("345"), true);
  // The expected single message is an error naming the key "EMPRESA 3", the other user and that
  // the edits stay pending. No success message is shown.
  clica(&j, "btnOK");
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  const Message &m = mensagens.mensagens[0];
  EXPECT_EQ(m.icon, MessageIcon::Error);
  EXPECT_TRUE(m.text.contains(QStringLiteral("EMPRESA 3"))) << m.text.toStdString();
  EXPECT_TRUE(m.text.contains(u("outro usuário"))) << m.text.toStdString();
  EXPECT_TRUE(m.text.contains(QStringLiteral("continuam pendentes"))) << m.text.toStdString();
  EXPECT_FALSE(houveSucesso(kSalvaAlteracao));
  // The other user's 77 stays in the database. The refused save wrote nothing over it.
  EXPECT_EQ(valor(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 3")), QStringLiteral("77"));
  // The value still in the open editor was taken into the table. It is kept there and is still
  // flagged as changed, so the clerk can save again.
  EXPECT_EQ(j.tabela().valor(2, QStringLiteral("CODAUDESP")), QStringLiteral("345"));
  EXPECT_TRUE(j.tabela().celulaAlterada(2, QStringLiteral("CODAUDESP")));
  // A refused save leaves no transaction open on the connection.
  EXPECT_FALSE(dm->emTransacao());
}

// ============================================================ funding sources

class Fontes : public Demo {
protected:
  // Demo::SetUp's ASSERTs only return from it, so this checks for a fatal failure before using the
  // data module.
  void SetUp() override {
    Demo::SetUp();
    if (HasFatalFailure())
      return;
    // A short court code, to type with punctuation between its digits.
    DataPacket p = demo::pacoteFonteRecursoRj();
    // Adds court code "12" to the funding-source court table. Typing "1.2" in the grid then finds
    // it by its digits.
    p.linhas.append({{QStringLiteral("CODIGO"), QStringLiteral("12")},
                     {QStringLiteral("DESCRICAO"), u("Fonte de Código Curto")}});
    QString erro;
    // The packet is written to the court file in the copied installation before any window is
    // opened, so every Fontes test sees the added row.
    ASSERT_TRUE(writeDataPacket(tabdef() + QStringLiteral("FONTE_RECURSO_RJ.XML"), p, &erro)) << erro.toStdString();
  }
  // Text of the description panel of the current row.
  static QString descricao(QWidget *j) { return filho<QLabel>(j, "pnlDescricao")->text(); }
  static const QString espacos;
};
// Seventeen blanks: the expected panel texts start with them, so the tests compare them as part of
// the text.
const QString Fontes::espacos(17, QLatin1Char(' '));

TEST_F(Fontes, MarksMissingAndUnknownCodesAndDescribesTheCurrentOne) {
  TFFonte j(*dm);
  mostra(j);
  EXPECT_EQ(j.windowTitle(), QStringLiteral("(KVOR - SIGFIS)"));
  EXPECT_EQ(filho<QLabel>(&j, "pnlTitulo")->text(),
            u("  Relacionamento dos Códigos da Fonte de Recurso com os Códigos SIGFIS"));
  EXPECT_EQ(filho<QLabel>(&j, "lblTCE")->text(), QStringLiteral("TCE-RJ: "));
  EXPECT_EQ(filho<QLabel>(&j, "lblLocalizar")->text(), u("F2 - Localizar o Código da Fonte de Recurso"));
  auto *g = filho<QTableView>(&j, "grdFontes");
  QAbstractItemModel *m = g->model();
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), u("Código"));
  EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), u("Descrição"));
  EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), u("Código do TCE"));
  const QFont titulo = m->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>();
  EXPECT_TRUE(titulo.bold() && titulo.underline());
  // The source code column is centred.
  EXPECT_EQ(m->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
  EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(m->flags(m->index(0, 2)) & Qt::ItemIsEditable);

  const MemTable &t = j.tabela();
  // Rows are found by their source code. 001 is related, 098 holds a court code, and 099 holds
  // none.
  const int ordinarios = linhaOnde(t, "FONCODIGO", "001"), antigo = linhaOnde(t, "FONCODIGO", "098"),
            semCodigo = linhaOnde(t, "FONCODIGO", "099");
  // 001 must be the first row, which is the current one at opening. The expected description and
  // orange colour below depend on this.
  ASSERT_EQ(ordinarios, 0);
  ASSERT_GT(antigo, 0);
  ASSERT_GT(semCodigo, 0);
  // Row 001 is current: the court's description of 0100, the row in orange.
  EXPECT_EQ(descricao(&j), espacos + u("Recursos Ordinários"));
  EXPECT_EQ(fundo(g, ordinarios, 2), kLaranjaSelecionada);
  // 0999 is not in the court's table, 099 has no code.
  EXPECT_EQ(fundo(g, antigo, 2), cores::kMarcada);
  EXPECT_EQ(fundo(g, semCodigo, 2), cores::kMarcada);
  // Only the code column is marked, not the description next to it.
  EXPECT_NE(fundo(g, antigo, 1), cores::kMarcada);

  // On a marked row the marked cell turns red and the panel empties.
  g->setCurrentIndex(m->index(antigo, 1));
  EXPECT_EQ(fundo(g, antigo, 2), kVermelhoSelecionada);
  EXPECT_EQ(fundo(g, antigo, 1), kLaranjaSelecionada);
  EXPECT_EQ(descricao(&j), QString());

  // Punctuation between the digits of a court code: the digits are found.
  digita(g, semCodigo, 2, QStringLiteral("1.2"));
  EXPECT_EQ(t.valor(semCodigo, QStringLiteral("FONCODIGOTCE")), QStringLiteral("1.2"));
  EXPECT_EQ(fundo(g, semCodigo, 2), kLaranjaSelecionada);
  EXPECT_EQ(descricao(&j), espacos + u("Fonte de Código Curto"));
  g->setCurrentIndex(m->index(ordinarios, 1));
  // After leaving the row, its cell is no longer marked, since "1.2" matches a court code.
  EXPECT_NE(fundo(g, semCodigo, 2), cores::kMarcada);
  // The cell takes the column's 4 characters.
  digita(g, antigo, 2, QStringLiteral("015099"));
  EXPECT_EQ(t.valor(antigo, QStringLiteral("FONCODIGOTCE")), QStringLiteral("0150"));

  clica(&j, "btnOK");
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].text, kSalvaAlteracao);
  EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Information);
  // Ordered by source code, 098 then 099: the cut code and the code with its point are saved as
  // they were in the grid.
  EXPECT_EQ(valores(QStringLiteral("SELECT FONCODIGOTCE FROM FONCODIGO WHERE FONCODIGO IN ('098', '099') "
                                   "ORDER BY FONCODIGO")),
            (QStringList{"0150", "1.2"}));
}

TEST_F(Fontes, F2TakesTheCourtCodeIntoTheCurrentRow) {
  TFFonte j(*dm);
  mostra(j);
  auto *g = filho<QTableView>(&j, "grdFontes");
  const int semCodigo = linhaOnde(j.tabela(), "FONCODIGO", "099");
  // Makes 099 the current row. F2 writes its result into the current row's code cell.
  g->setCurrentIndex(g->model()->index(semCodigo, 1));
  bool aberta = false;
  // The lambda picks court code 0192 in the lookup and accepts it with Enter. The test then
  // expects the flag to show the lambda ran during F2.
  quandoAbrir<TFLFonte>([&](TFLFonte *l) {
    aberta = true;
    auto *grade = l->findChild<QTableView *>(QStringLiteral("grdDados"));
    ASSERT_TRUE(l->tabela().procuraChave(QStringLiteral("0192")));
    QTest::keyClick(grade, Qt::Key_Return);
  });
  QTest::keyClick(g, Qt::Key_F2);
  EXPECT_TRUE(aberta);
  // The lookup's code goes into the window's table as a pending change. The panel shows that
  // code's court description.
  EXPECT_EQ(j.tabela().valor(semCodigo, QStringLiteral("FONCODIGOTCE")), QStringLiteral("0192"));
  EXPECT_TRUE(j.tabela().celulaAlterada(semCodigo, QStringLiteral("FONCODIGOTCE")));
  EXPECT_EQ(filho<QLabel>(&j, "pnlDescricao")->text(), espacos + u("Outras Fontes Vinculadas"));
  // Nothing reaches the database before "&OK".
  EXPECT_EQ(valor(QStringLiteral("SELECT FONCODIGOTCE FROM FONCODIGO WHERE FONCODIGO = '099'")), QStringLiteral("(nulo)"));
  EXPECT_EQ(g->indexWidget(g->currentIndex()), nullptr) << "F2 opens the lookup, not the cell editor";

  // "&Voltar" in the lookup changes nothing.
  quandoAbrir<TFLFonte>([](TFLFonte *l) { l->reject(); });
  QTest::keyClick(g, Qt::Key_F2);
  EXPECT_EQ(j.tabela().valor(semCodigo, QStringLiteral("FONCODIGOTCE")), QStringLiteral("0192"));

  // Only the save writes the looked-up code to the database.
  clica(&j, "btnOK");
  EXPECT_TRUE(houveSucesso(kSalvaAlteracao));
  EXPECT_EQ(valor(QStringLiteral("SELECT FONCODIGOTCE FROM FONCODIGO WHERE FONCODIGO = '099'")), QStringLiteral("0192"));
}

TEST_F(Fontes, WithoutTheCourtFileOnlyEmptyCodesAreMarkedAndF2SaysTheFileIsMissing) {
  // Removed before the window opens, so the window reads no court table. Opening shows no message
  // here, unlike the revenue window.
  retiraTabela("FONTE_RECURSO_RJ.XML");
  TFFonte j(*dm);
  mostra(j);
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
  auto *g = filho<QTableView>(&j, "grdFontes");
  const int antigo = linhaOnde(j.tabela(), "FONCODIGO", "098"), semCodigo = linhaOnde(j.tabela(), "FONCODIGO", "099");
  // Without the court table, a non-empty code such as 098's 0999 cannot be found missing and is
  // not marked. Only the empty code of 099 is.
  EXPECT_NE(fundo(g, antigo, 2), cores::kMarcada);
  EXPECT_EQ(fundo(g, semCodigo, 2), cores::kMarcada);
  EXPECT_EQ(filho<QLabel>(&j, "pnlDescricao")->text(), QString());
  // No court table means no description, even on a row whose code is set.
  g->setCurrentIndex(g->model()->index(antigo, 1));
  EXPECT_EQ(filho<QLabel>(&j, "pnlDescricao")->text(), QString());

  int linhas = -1;
  // The lookup opens with no rows. Accepting it takes nothing into the grid.
  quandoAbrir<TFLFonte>([&](TFLFonte *l) {
    linhas = l->tabela().quantidade();
    l->accept();
  });
  QTest::keyClick(g, Qt::Key_F2);
  EXPECT_EQ(linhas, 0);
  // The only message is the missing-file one, shown by F2 and not at opening.
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_TRUE(mensagens.mensagens[0].text.startsWith(u("Arquivo XML não encontrado")));
  EXPECT_FALSE(j.tabela().temPendentes());
}

TEST_F(Fontes, SaveRefusedByTheDatabaseKeepsEveryEditPendingAndSaysWhy) {
  // The trigger makes the database refuse any update that sets the court code to 0150. The refusal
  // then comes from the engine itself.
  executa(QStringLiteral("CREATE EXCEPTION E_FONTE_BLOQUEADA 'codigo do tribunal bloqueado'"));
  executa(QStringLiteral("CREATE TRIGGER T_FONTE_BLOQUEADA FOR FONCODIGO BEFORE UPDATE AS BEGIN "
                         "IF (NEW.FONCODIGOTCE = '0150') THEN EXCEPTION E_FONTE_BLOQUEADA; END"));
  TFFonte j(*dm);
  mostra(j);
  auto *g = filho<QTableView>(&j, "grdFontes");
  const int antigo = linhaOnde(j.tabela(), "FONCODIGO", "098"), semCodigo = linhaOnde(j.tabela(), "FONCODIGO", "099");
  // A good edit on 099 and a refused one on 098. Both go in the same save.
  digita(g, semCodigo, 2, QStringLiteral("0100"));
  digita(g, antigo, 2, QStringLiteral("0150"));
  clica(&j, "btnOK");
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  const Message &m = mensagens.mensagens[0];
  EXPECT_EQ(m.icon, MessageIcon::Error);
  // The error names the refused row's key and repeats the trigger's exception text.
  EXPECT_TRUE(m.text.contains(QStringLiteral("FONCODIGO 098"))) << m.text.toStdString();
  EXPECT_TRUE(m.text.contains(QStringLiteral("codigo do tribunal bloqueado"))) << m.text.toStdString();
  EXPECT_FALSE(houveSucesso(kSalvaAlteracao));
  // One transaction: the good row was not written either, and both stay pending.
  EXPECT_EQ(valores(QStringLiteral("SELECT COALESCE(FONCODIGOTCE, '-') FROM FONCODIGO WHERE FONCODIGO IN "
                                   "('098', '099') ORDER BY FONCODIGO")),
            (QStringList{"0999", "-"}));
  // Both edits stay pending and the refused value stays in the grid, so the clerk can correct it.
  EXPECT_EQ(j.tabela().pendentes().size(), 2);
  EXPECT_EQ(j.tabela().valor(antigo, QStringLiteral("FONCODIGOTCE")), QStringLiteral("0150"));

  // Corrected, the same window saves both.
  digita(g, antigo, 2, QStringLiteral("0130"));
  clica(&j, "btnOK");
  EXPECT_TRUE(houveSucesso(kSalvaAlteracao));
  EXPECT_EQ(valores(QStringLiteral("SELECT FONCODIGOTCE FROM FONCODIGO WHERE FONCODIGO IN ('098', '099') "
                                   "ORDER BY FONCODIGO")),
            (QStringList{"0130", "0100"}));
  EXPECT_FALSE(j.tabela().temPendentes());
}

// ============================================================ revenue lines

class Receitas : public Demo {
protected:
  // The combo's texts in order, for comparing with a query.
  static QStringList itens(QComboBox *c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
      r << c->itemText(i);
    return r;
  }
  // Chooses the first entry that starts with the prefix. "3 - " matches company 3 and not a "30 -
  // " entry. A prefix that matches nothing is a failure.
  void escolheEntidade(QWidget *j, const QString &inicio) {
    auto *c = filho<QComboBox>(j, "cbEntidade");
    for (int i = 0; i < c->count(); ++i)
      if (c->itemText(i).startsWith(inicio)) {
        c->setCurrentIndex(i);
        return;
      }
    ADD_FAILURE() << "no entry " << inicio.toStdString();
  }
  // The lines the window lists without a filter: revenue lines not marked EXTRA with a matching
  // RECTAB row, ordered by FICHA.
  const QString kTodas = QStringLiteral(
      "SELECT RECDIS.FICHA FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE WHERE RECDIS.EXTRA = 'N' "
      "ORDER BY RECDIS.FICHA");
};

TEST_F(Receitas, ApplyListsTheChosenEntityAndCodesOutsideTheCourtTableAreMarked) {
  TFM9 j(*dm);
  mostra(j);
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
  EXPECT_EQ(j.windowTitle(), u("   Relacionamento da Receita Orçamentária"));
  EXPECT_EQ(filho<QLabel>(&j, "pnlTitulo")->text(), u(" Relacionamento da Receita Orçamentária"));
  EXPECT_EQ(filho<QLabel>(&j, "lblPreencha")->text(), u("Preencha a Coluna Plano TCE"));
  EXPECT_EQ(filho<QLabel>(&j, "lblRelacionar")->text(), u("F2 - para Relacionar Receitas do TCE"));
  EXPECT_EQ(filho<QLabel>(&j, "lblNavegacao")->text(), u("Setas de Direção = Navegação"));
  auto *g = filho<QTableView>(&j, "grdReceitas");
  QAbstractItemModel *m = g->model();
  const QStringList titulos{"COD RECEITA", "TCE - SIGFIS", "FICHA", "NOME RECEITA"};
  // Of the four columns only the second, the court code, is editable.
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), titulos[c]);
    EXPECT_EQ(bool(m->flags(m->index(0, c)) & Qt::ItemIsEditable), c == 1) << c;
  }

  // The entities by name after "<CONSOLIDADO>", none chosen.
  auto *cb = filho<QComboBox>(&j, "cbEntidade");
  // The expected combo starts with "<CONSOLIDADO>", followed by "EMPRESA - NOME" entries ordered
  // by name.
  QStringList esperado{QStringLiteral("<CONSOLIDADO>")};
  for (const QString &e : valores(QStringLiteral("SELECT EMPRESA || ' - ' || NOME FROM TABEMPRESA ORDER BY NOME")))
    esperado << e;
  EXPECT_EQ(itens(cb), esperado);
  // No entity is chosen at opening, yet the grid already lists every line.
  EXPECT_EQ(cb->currentIndex(), -1);
  EXPECT_EQ(coluna(j.tabela(), "FICHA"), valores(kTodas));
  auto *registros = filho<QLabel>(&j, "pnlRegistros");
  // The counter shows the number of rows in the table, followed by the fixed text.
  EXPECT_EQ(registros->text(), QString::number(j.tabela().quantidade()) + QStringLiteral(" Registro Encontrados..."));

  // "Aplicar" with no entity chosen only warns and leaves the list as it is.
  clica(&j, "btnAplicar");
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].text, QStringLiteral("Selecione uma Entidade ..."));
  EXPECT_EQ(mensagens.mensagens[0].caption, u("ATENÇÃO"));
  EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Information);

  escolheEntidade(&j, QStringLiteral("3 - "));
  clica(&j, "btnAplicar");
  EXPECT_EQ(coluna(j.tabela(), "FICHA"), (QStringList{"140", "141"}));
  EXPECT_EQ(registros->text(), QStringLiteral("2 Registro Encontrados..."));
  escolheEntidade(&j, QStringLiteral("<CONSOLIDADO>"));
  clica(&j, "btnAplicar");
  EXPECT_EQ(coluna(j.tabela(), "FICHA"), valores(kTodas));

  // 117 has no court item, 107 one the court's table lacks; 102 is related.
  const MemTable &t = j.tabela();
  const int semItem = linhaOnde(t, "FICHA", "117"), ausente = linhaOnde(t, "FICHA", "107"),
            iptu = linhaOnde(t, "FICHA", "102");
  // 117 is marked for an empty code and 107 for a code the court table lacks. The related 102 and
  // the non-code column of 117 are not marked.
  EXPECT_EQ(fundo(g, semItem, 1), cores::kMarcada);
  EXPECT_EQ(fundo(g, ausente, 1), cores::kMarcada);
  EXPECT_NE(fundo(g, iptu, 1), cores::kMarcada);
  EXPECT_NE(fundo(g, semItem, 0), cores::kMarcada);

  // Written with points: not marked (its digits are a court item), but the
  // panel compares the code as written.
  auto *descricao = filho<QLabel>(&j, "pnlDescricao");
  // Written with points, "1112.02.00" is not marked. The mark compares only its digits with the
  // court items.
  digita(g, iptu, 1, QStringLiteral("1112.02.00"));
  g->setCurrentIndex(m->index(semItem, 0));
  EXPECT_NE(fundo(g, iptu, 1), cores::kMarcada);
  // Now current, the unrelated 117 shows red in its code cell and the selection colour in the
  // other cells.
  EXPECT_EQ(fundo(g, semItem, 1), kVermelhoSelecionada);
  EXPECT_EQ(fundo(g, semItem, 0), cores::kSelecionada);
  g->setCurrentIndex(m->index(iptu, 0));
  // The panel looks up the code as written, so the text with points finds no description.
  EXPECT_EQ(descricao->text(), QString());
  // Eight digits find the item. The panel shows 17 blanks, the code padded to ten characters
  // ("11120200" plus two blanks), then the description.
  digita(g, iptu, 1, QStringLiteral("11120200"));
  EXPECT_EQ(descricao->text(), QString(17, QLatin1Char(' ')) + QStringLiteral("11120200  ")
                                   + u("Imposto sobre a Propriedade Predial e Territorial Urbana - IPTU"));
}

TEST_F(Receitas, F2RelatesTheLineAndMarkAllSavesTheExportFlag) {
  TFM9 j(*dm);
  mostra(j);
  auto *g = filho<QTableView>(&j, "grdReceitas");
  const int semItem = linhaOnde(j.tabela(), "FICHA", "117");
  // 117 is current, so F2 works on it.
  g->setCurrentIndex(g->model()->index(semItem, 0));
  QString titulo, pesquisa, legenda;
  QStringList codigos;
  // The test expects the lookup's caption, its title for the chosen item, the search prefilled
  // with "1911" and a list cut to codes starting with it. The lambda then selects 19110000 and
  // Enter returns it.
  quandoAbrir<TFLReceita>([&](TFLReceita *l) {
    legenda = l->windowTitle();
    titulo = l->findChild<QLabel *>(QStringLiteral("pnlTitulo"))->text();
    pesquisa = l->findChild<QLineEdit *>(QStringLiteral("edPesquisa"))->text();
    codigos = coluna(l->tabela(), "CODIGO");
    ASSERT_TRUE(l->tabela().localiza(QStringLiteral("CODIGO"), QStringLiteral("19110000")));
    // Enter takes the row: the window asked for a code back.
    QTest::keyClick(l->findChild<QTableView *>(QStringLiteral("grdDados")), Qt::Key_Return);
  });
  QTest::keyClick(g, Qt::Key_F2);
  EXPECT_EQ(legenda, u("SIGFIS - Especificação Receita"));
  EXPECT_EQ(titulo, u("1.9.1.1.00.00  -  Multas e Juros de Mora dos Tributos"));
  EXPECT_EQ(pesquisa, QStringLiteral("1911"));
  EXPECT_FALSE(codigos.isEmpty());
  for (const QString &c : codigos)
    EXPECT_TRUE(c.startsWith(QStringLiteral("1911"))) << c.toStdString();
  // The returned code fills the current line. The line is related now, so the red of an unrelated
  // current cell goes.
  EXPECT_EQ(j.tabela().valor(semItem, QStringLiteral("BALCO_TCE")), QStringLiteral("19110000"));
  EXPECT_NE(fundo(g, semItem, 1), kVermelhoSelecionada);

  // "Salvar" on this window shows the "Informações" success text, not the "Alteração" one.
  clica(&j, "btnSalvar");
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].text, kSalvaInformacoes);
  EXPECT_EQ(valor(QStringLiteral("SELECT BALCO_TCE FROM RECDIS WHERE FICHA = 117")), QStringLiteral("19110000"));

  // "Desmarcar Todos os Itens" on the fund's lines: saved at once, the
  // other entities' lines untouched.
  auto *cb = filho<QComboBox>(&j, "cbEntidade");
  cb->setCurrentIndex(cb->findText(QStringLiteral("3 - "), Qt::MatchStartsWith));
  clica(&j, "btnAplicar");
  ASSERT_EQ(j.tabela().quantidade(), 2);
  // Unmarking writes at once, with its own success message. That makes two messages counting the
  // earlier save.
  filho<QAction>(&j, "mnuDesmarcarTodos")->trigger();
  EXPECT_EQ(mensagens.mensagens.size(), 2);
  EXPECT_TRUE(houveSucesso(kSalvaInformacoes));
  // Ordered by FICHA the result reads 102, 140, 141. 102 belongs to another entity and keeps "S",
  // while the two listed lines become "N".
  EXPECT_EQ(valores(QStringLiteral("SELECT EXP_TCE FROM RECDIS WHERE FICHA IN (140, 141, 102) ORDER BY FICHA")),
            (QStringList{"S", "N", "N"}));
  EXPECT_EQ(filho<QAction>(&j, "mnuMarcarTodos")->text(), u("Marcar Todos os Itens"));
  filho<QAction>(&j, "mnuMarcarTodos")->trigger();
  // Marking all sets the two listed lines back to "S", again written without "Salvar".
  EXPECT_EQ(valores(QStringLiteral("SELECT EXP_TCE FROM RECDIS WHERE FICHA IN (140, 141) ORDER BY FICHA")),
            (QStringList{"S", "S"}));
}

TEST_F(Receitas, WithoutTheCourtFileTheWindowSaysSoAndMarksOnlyEmptyCodes) {
  // Unlike the funding-source window, this one reports the missing court file at opening, with the
  // full text checked below.
  retiraTabela("ESP_RECEITA_RJ.XML");
  TFM9 j(*dm);
  mostra(j);
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].text,
            u("Tabdef está desatualizado! Atualize o Modulo \"Definição das Tabelas\"!\n"
              "O seguinte erro ocorreu: Arquivo XML não Encontrado"));
  auto *g = filho<QTableView>(&j, "grdReceitas");
  // Only the empty code is marked. 107's code cannot be found missing without the court table.
  EXPECT_EQ(fundo(g, linhaOnde(j.tabela(), "FICHA", "117"), 1), cores::kMarcada);
  EXPECT_NE(fundo(g, linhaOnde(j.tabela(), "FICHA", "107"), 1), cores::kMarcada);
  g->setCurrentIndex(g->model()->index(linhaOnde(j.tabela(), "FICHA", "102"), 0));
  EXPECT_EQ(filho<QLabel>(&j, "pnlDescricao")->text(), QString());
  bool aberta = false;
  // F2 still opens the lookup without the file. Rejecting it adds nothing pending.
  quandoAbrir<TFLReceita>([&](TFLReceita *l) {
    aberta = true;
    l->reject();
  });
  QTest::keyClick(g, Qt::Key_F2);
  EXPECT_TRUE(aberta);
  EXPECT_FALSE(j.tabela().temPendentes());
}

TEST_F(Receitas, RefusedSaveKeepsTheEditsAndApplyAsksBeforeDroppingThem) {
  // The trigger refuses a revenue line set to 99999999, so the save that includes 107 fails in the
  // engine.
  executa(QStringLiteral("CREATE EXCEPTION E_RECEITA_BLOQUEADA 'item bloqueado'"));
  executa(QStringLiteral("CREATE TRIGGER T_RECEITA_BLOQUEADA FOR RECDIS BEFORE UPDATE AS BEGIN "
                         "IF (NEW.BALCO_TCE = '99999999') THEN EXCEPTION E_RECEITA_BLOQUEADA; END"));
  TFM9 j(*dm);
  mostra(j);
  auto *g = filho<QTableView>(&j, "grdReceitas");
  const int semItem = linhaOnde(j.tabela(), "FICHA", "117"), ausente = linhaOnde(j.tabela(), "FICHA", "107");
  digita(g, semItem, 1, QStringLiteral("19110000"));
  digita(g, ausente, 1, QStringLiteral("99999999"));
  clica(&j, "btnSalvar");
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Error);
  EXPECT_TRUE(mensagens.mensagens[0].text.contains(QStringLiteral("FICHA 107")));
  EXPECT_TRUE(mensagens.mensagens[0].text.contains(QStringLiteral("item bloqueado")));
  EXPECT_FALSE(houveSucesso(kSalvaInformacoes));
  // Ordered by FICHA, 107 keeps its old code and 117 stays NULL, shown as "-". Nothing of the save
  // was written.
  EXPECT_EQ(valores(QStringLiteral("SELECT COALESCE(BALCO_TCE, '-') FROM RECDIS WHERE FICHA IN (107, 117) ORDER BY FICHA")),
            (QStringList{"11212599", "-"}));
  EXPECT_EQ(j.tabela().pendentes().size(), 2);

  // Listing again would drop them: the user is asked, and "No" keeps them.
  auto *cb = filho<QComboBox>(&j, "cbEntidade");
  cb->setCurrentIndex(cb->findText(QStringLiteral("3 - "), Qt::MatchStartsWith));
  // Listing again would replace the table and drop the pending edits. "No" keeps the list and both
  // edits as they were.
  mensagens.respostas = {MessageAnswer::No};
  clica(&j, "btnAplicar");
  EXPECT_EQ(mensagens.mensagens.last().icon, MessageIcon::Question);
  EXPECT_EQ(j.tabela().pendentes().size(), 2);
  EXPECT_EQ(j.tabela().valor(semItem, QStringLiteral("BALCO_TCE")), QStringLiteral("19110000"));
  // "Yes" lets the list for company 3 replace the table, and the pending edits are gone.
  mensagens.respostas = {MessageAnswer::Yes};
  clica(&j, "btnAplicar");
  EXPECT_EQ(coluna(j.tabela(), "FICHA"), (QStringList{"140", "141"}));
  EXPECT_FALSE(j.tabela().temPendentes());
}

// ============================================================ budget-line dates

TEST_F(Demo, BudgetLineDatesTypedOrSetOnEveryLine) {
  TfrmDateDesdis j(*dm);
  mostra(j);
  EXPECT_EQ(j.windowTitle(), QStringLiteral("Fichas de Despesa"));
  EXPECT_EQ(filho<QLabel>(&j, "pnlTitulo")->text(), u("   Relação de Fichas de Despesa [Dotação Orçamentária]"));
  EXPECT_EQ(filho<QLabel>(&j, "lblReferencia")->text(), u("Selecione a Referência que Deseja Importar no SIGFIS"));
  auto *g = filho<QTableView>(&j, "grdFichas");
  QAbstractItemModel *m = g->model();
  const QStringList titulos{"DATA", "EMP.", "CATEC", "CODLO", "PROJATIV", "FONCODIGO",
                            "SUBFUNCAO", "FUNCAO", "PROGRAMA", "ORGAO"};
  // Ten columns, of which only the date, the first, is editable.
  ASSERT_EQ(m->columnCount(), titulos.size());
  for (int c = 0; c < titulos.size(); ++c) {
    EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), titulos[c]);
    EXPECT_EQ(bool(m->flags(m->index(0, c)) & Qt::ItemIsEditable), c == 0) << c;
  }
  MemTable &t = j.tabela();
  // One row for each budget line that is not EXTRA.
  EXPECT_EQ(t.quantidade(), valor(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE EXTRA = 'N'")).toInt());
  const int sem = linhaOnde(t, "FICHA", "1"), com = linhaOnde(t, "FICHA", "20");
  ASSERT_GE(sem, 0);
  ASSERT_GE(com, 0);
  EXPECT_EQ(m->index(com, 0).data().toString(), QStringLiteral("15/03/2010"));
  EXPECT_EQ(m->index(com, 9).data().toString(), QStringLiteral("0206"));
  // Its own colours: an empty date marked, the current row orange, bands.
  g->setCurrentIndex(m->index(com, 1));
  EXPECT_EQ(fundo(g, sem, 0), cores::kMarcada);
  EXPECT_EQ(fundo(g, com, 0), kLaranjaSelecionada);
  // A row that is not the current one. outra is 1 when the dated row is row 0, otherwise 0, and
  // its band colour is chosen by row parity.
  const int outra = com == 0 ? 1 : 0;
  EXPECT_EQ(fundo(g, outra, 1), outra % 2 == 0 ? QColor(0xDA, 0xDA, 0xC5) : QColor(0xF9, 0xF9, 0xF7));

  // "Alterar Todas" refuses an empty or impossible date and changes nothing.
  auto *data = filho<QLineEdit>(&j, "edData");
  // An empty box and the 31st of February are both refused with the same warning. Focus returns to
  // the date box and nothing becomes pending.
  for (const char *texto : {"", "31022010"}) {
    data->clear();
    QTest::keyClicks(data, QString::fromLatin1(texto));
    clica(&j, "btnAlterarTodas");
    ASSERT_FALSE(mensagens.mensagens.isEmpty());
    EXPECT_EQ(mensagens.mensagens.last().text, u("Data Inválida!"));
    EXPECT_EQ(mensagens.mensagens.last().icon, MessageIcon::Warning);
    EXPECT_EQ(j.focusWidget(), data);
    EXPECT_FALSE(t.temPendentes()) << texto;
  }
  // Clears the warnings, so the save below must give exactly one message.
  mensagens.mensagens.clear();

  // A date typed in the grid, saved.
  digita(g, sem, 0, QStringLiteral("05/02/2010"));
  EXPECT_EQ(t.valor(sem, QStringLiteral("DT_INSERIR")), QStringLiteral("20100205"));
  clica(&j, "btnSalvar");
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].text, kSalvaInformacoes);
  EXPECT_EQ(valor(QStringLiteral("SELECT DT_INSERIR FROM DESDIS WHERE FICHA = 1")), QStringLiteral("2010-02-05"));

  // Every line at once; "&Voltar" drops it all.
  data->clear();
  QTest::keyClicks(data, QStringLiteral("01042010"));
  clica(&j, "btnAlterarTodas");
  QStringList datas = coluna(t, "DT_INSERIR");
  datas.removeDuplicates();
  EXPECT_EQ(datas, QStringList{QStringLiteral("20100401")});
  // Setting every line leaves the first row current.
  EXPECT_EQ(t.atual(), 0);
  clica(&j, "btnVoltar");
  EXPECT_FALSE(j.isVisible());
  EXPECT_EQ(valor(QStringLiteral("SELECT DT_INSERIR FROM DESDIS WHERE FICHA = 1")), QStringLiteral("2010-02-05"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DT_INSERIR FROM DESDIS WHERE FICHA = 20")), QStringLiteral("2010-03-15"));
}

TEST_F(Demo, BudgetLineDatesRefusedSaveWritesNoneAndKeepsThemPending) {
  executa(QStringLiteral("CREATE EXCEPTION E_FICHA_FECHADA 'ficha ja enviada ao tribunal'"));
  executa(QStringLiteral("CREATE TRIGGER T_FICHA_FECHADA FOR DESDIS BEFORE UPDATE AS BEGIN "
                         "IF (OLD.FICHA = 20) THEN EXCEPTION E_FICHA_FECHADA; END"));
  TfrmDateDesdis j(*dm);
  mostra(j);
  auto *data = filho<QLineEdit>(&j, "edData");
  QTest::keyClicks(data, QStringLiteral("01042010"));
  clica(&j, "btnAlterarTodas");
  // Every line is pending after "Alterar Todas". The count shows afterwards that none was dropped.
  const int total = j.tabela().quantidade();
  clica(&j, "btnSalvar");
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Error);
  EXPECT_TRUE(mensagens.mensagens[0].text.contains(QStringLiteral("FICHA 20")));
  EXPECT_TRUE(mensagens.mensagens[0].text.contains(QStringLiteral("ficha ja enviada ao tribunal")));
  EXPECT_FALSE(houveSucesso(kSalvaInformacoes));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE DT_INSERIR = '2010-04-01'")), QStringLiteral("0"));
  EXPECT_EQ(j.tabela().pendentes().size(), total);
}

// ============================================================ values as read

// A window that edits one column of a table, and the rows it is tried on.
struct JanelaDeValores {
  // Name shown by SCOPED_TRACE, so a failure says which window it came from.
  const char *nome;
  // Builds the window on the data module. The window is made only after the rows are prepared, so
  // it reads the prepared values.
  std::function<std::unique_ptr<QDialog>(Tdm &)> cria;
  const char *grade;
  int coluna;           // the editable grid column
  const char *botao;    // its save
  const char *tabela;   // the database table, its key and the edited column
  // Also looked up in the window's table by linhaOnde, so the window's table must carry the key
  // under the database column's name.
  const char *chave;
  const char *campo;
  const char *listadas; // the condition of the rows the window lists
  QStringList valores;  // SQL literals put in the column of the first listed rows
  int editada;          // the row (of those) whose column the clerk types
  // The text typed into the edited row's cell.
  const char *digitado;
  const char *gravado;  // the column of that row afterwards
  int intocada;         // the row whose editor is open, untouched, at the save
};

// Wraps a window type as a factory returning its QDialog base, so the table can hold every window
// type in one array.
template <typename J> std::function<std::unique_ptr<QDialog>(Tdm &)> criaJanela() {
  return [](Tdm &dm) { return std::unique_ptr<QDialog>(std::make_unique<J>(dm)); };
}

// For "fontes", the first five keys get blanks, "1 ", an empty text, NULL and an empty text. Row 2
// is typed "12", and row 4 has its editor open untouched at the save. Entities use numbers and
// NULL, since their column is numeric.
const JanelaDeValores kJanelasDeValores[] = {
    {"entidades", criaJanela<TFSIGFISEntidade>(), "grdEntidades", 2, "btnOK", "TABEMPRESA", "EMPRESA",
     "CODAUDESP", "1 = 1", {"12", "NULL", "0"}, 1, "45", "45", 0},
    {"fontes", criaJanela<TFFonte>(), "grdFontes", 2, "btnOK", "FONCODIGO", "FONCODIGO", "FONCODIGOTCE",
     "1 = 1", {"'  '", "'1 '", "''", "NULL", "''"}, 2, "12", "12", 4},
    {"receitas", criaJanela<TFM9>(), "grdReceitas", 1, "btnSalvar", "RECDIS", "FICHA", "BALCO_TCE",
     "EXTRA = 'N' AND CODRE IN (SELECT CODRE FROM RECTAB)", {"'   '", "'1112  '", "''", "NULL", "''"}, 2,
     "11120000", "11120000", 4},
    {"datas das fichas", criaJanela<TfrmDateDesdis>(), "grdFichas", 0, "btnSalvar", "DESDIS", "FICHA",
     "DT_INSERIR", "EXTRA = 'N'", {"NULL", "'2010-03-15'", "NULL"}, 0, "05/02/2010", "2010-02-05", 2},
};

// Every value of a table as stored, by key: "COLUNA=[valor]" ("COLUNA=-" for NULL).
QMap<QString, QStringList> tabelaComoEsta(QSqlDatabase db, const QString &tabela, const QString &chave) {
  // The table's rows keyed by the text of the key column. QMap sorts those texts, so "10" comes
  // before "9" in both the before and after maps alike.
  QSqlQuery q(db);
  QMap<QString, QStringList> r;
  // Table and key go into the SQL text. They come from the test's own table of windows.
  if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tabela, chave))) {
    ADD_FAILURE() << q.lastError().text().toStdString();
    return r;
  }
  const QSqlRecord campos = q.record();
  while (q.next()) {
    QStringList l;
    for (int i = 0; i < campos.count(); ++i)
      l << campos.fieldName(i) + (q.value(i).isNull() ? QStringLiteral("=-") : "=[" + q.value(i).toString() + "]");
    // The key column is read by name, so a row whose key is NULL would go in under an empty
    // string.
    r.insert(q.value(chave).toString(), l);
  }
  return r;
}

// Blanks only, trailing blanks, empty texts and NULL in the edited column:
// after one row is typed and saved, every other row of the table is in the
// database as it was, byte for byte, and the edited row differs only in the
// column typed. The editor left open on an empty text changes nothing.
TEST_F(Demo, EachRelationshipWindowWritesOnlyTheTypedCellAndKeepsEveryOtherValueAsRead) {
  for (const JanelaDeValores &c : kJanelasDeValores) {
    SCOPED_TRACE(c.nome);
    // Keys of the listed rows ordered by key. The first ones are the rows that receive the
    // prepared values.
    const QStringList chaves = valores(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1")
                                           .arg(QString::fromLatin1(c.chave), QString::fromLatin1(c.tabela),
                                                QString::fromLatin1(c.listadas)));
    // The installation must list at least as many rows as there are values to place.
    ASSERT_GE(chaves.size(), c.valores.size());
    dm->conecta();
    // The value goes in as an SQL literal, not a bound value, so NULL and quoted texts with blanks
    // reach the column exactly as written.
    for (int i = 0; i < c.valores.size(); ++i) {
      QSqlQuery q(dm->conexao());
      ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = ?")
                                .arg(QString::fromLatin1(c.tabela), QString::fromLatin1(c.campo), c.valores[i],
                                     QString::fromLatin1(c.chave))));
      q.addBindValue(chaves[i]);
      ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // Snapshot after the values are placed, so the expected state includes them.
    const QMap<QString, QStringList> antes = tabelaComoEsta(dm->conexao(), c.tabela, c.chave);

    std::unique_ptr<QDialog> j = c.cria(*dm);
    mostra(*j);
    auto *g = filho<QTableView>(j.get(), c.grade);
    ASSERT_NE(g, nullptr);
    // The grid's model must be a MemTableModel. The test works on the table behind it, where the
    // window keeps its pending changes.
    MemTable &t = *qobject_cast<MemTableModel *>(g->model())->tabela();
    // Turns the i-th prepared key into the grid row that shows it, since the window may order rows
    // differently from the key order.
    const auto linhaDe = [&](int i) { return linhaOnde(t, c.chave, chaves[i]); };
    ASSERT_GE(linhaDe(c.editada), 0);
    // The grid shows the values as read.
    for (int i = 0; i < c.valores.size(); ++i)
      if (c.valores[i].startsWith('\''))
        EXPECT_EQ(g->model()->index(linhaDe(i), c.coluna).data(Qt::EditRole).toString(),
                  c.valores[i].mid(1, c.valores[i].size() - 2).replace("2010-03-15", "15/03/2010"))
            << i;

    // The typed cell is committed with Enter, as the clerk does.
    digita(g, linhaDe(c.editada), c.coluna, QString::fromLatin1(c.digitado));
    // A second cell gets its editor opened and left unchanged during the save. The test expects
    // this not to write its value, for instance an empty text turning into NULL.
    const QModelIndex aberta = g->model()->index(linhaDe(c.intocada), c.coluna);
    g->setCurrentIndex(aberta);
    g->edit(aberta);
    ASSERT_NE(g->indexWidget(aberta), nullptr);
    // Cleared so only the save's messages are checked for errors.
    mensagens.mensagens.clear();
    clica(j.get(), c.botao);
    ASSERT_EQ(mensagensDe(MessageIcon::Error).size(), 0)
        << mensagensDe(MessageIcon::Error).value(0).text.toStdString();
    EXPECT_FALSE(t.temPendentes());

    // Expected state: the snapshot with only the typed column of the edited row replaced by
    // gravado.
    QMap<QString, QStringList> esperado = antes;
    for (QString &v : esperado[chaves[c.editada]])
      if (v.startsWith(QString::fromLatin1(c.campo) + "="))
        v = QString::fromLatin1(c.campo) + "=[" + QString::fromLatin1(c.gravado) + "]";
    const QMap<QString, QStringList> depois = tabelaComoEsta(dm->conexao(), c.tabela, c.chave);
    const auto texto = [](const QMap<QString, QStringList> &t) {
      QStringList l;
      for (auto i = t.cbegin(); i != t.cend(); ++i)
        l << i.value().join(' ');
      return l.join('\n').toStdString();
    };
    // Every column of every row must match, blanks and NULLs included.
    EXPECT_EQ(texto(depois), texto(esperado));
    // Makes sure the save did change the database, so an unsaved edit cannot pass as "everything
    // as stored".
    EXPECT_NE(texto(depois), texto(antes));
    // The window goes before the next case prepares its rows, so the next window reads fresh
    // values.
    j.reset();
  }
}

// ============================================================ link search

class Vinculos : public Demo {
protected:
  void SetUp() override {
    // The HasFatalFailure check keeps the inserts from running when the copy or connection already
    // failed.
    Demo::SetUp();
    if (HasFatalFailure())
      return;
    // Links no budget line or account uses, with names full of the
    // characters a search could take for its own.
    executa(QStringLiteral("INSERT INTO VINGRUPO VALUES ('005', 'Testes')"));
    // Names holding "%", "_", an apostrophe and a quote-and-OR text. The search must treat them as
    // plain characters.
    const char *nomes[][2] = {{"001", "50% DE DESCONTO"}, {"002", "500 METROS"}, {"003", "A_B"},
                              {"004", "AXB"}, {"005", "D'AVILA SANTOS"}, {"006", "X' OR '1'='1"}};
    // Inserted with bound values, so the apostrophes are stored as they are.
    for (const auto &n : nomes) {
      QSqlQuery q(dm->conexao());
      ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO VINCODIGO VALUES ('005', ?, ?)")));
      q.addBindValue(QString::fromLatin1(n[0]));
      q.addBindValue(QString::fromLatin1(n[1]));
      ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
  }
  // "VINGRUPO VINCODIGO" of every link in the tree, in its order.
  static QStringList vinculos(QTreeWidget *arvore) {
    // Only children are collected. The first seven characters of "002 001   FUNDEB..." give "002
    // 001", the group and link codes.
    QStringList r;
    for (int i = 0; i < arvore->topLevelItemCount(); ++i)
      for (int c = 0; c < arvore->topLevelItem(i)->childCount(); ++c)
        r << arvore->topLevelItem(i)->child(c)->text(0).left(7);
    return r;
  }
  // Sets the text at once and searches with Enter in the box.
  static void pesquisa(QWidget *j, const QString &texto) {
    auto *e = filho<QLineEdit>(j, "edPesquisa");
    e->setText(texto);
    QTest::keyClick(e, Qt::Key_Return);
  }
};

TEST_F(Vinculos, TreeOfGroupsAndTheChosenLink) {
  TFrmPesquisaVinculo j(dm->conexao());
  mostra(j);
  EXPECT_EQ(j.windowTitle(), u("Pesquisa de Vínculos"));
  EXPECT_EQ(filho<QLabel>(&j, "pnlTitulo")->text(), u("   PESQUISA CÓDIGO DE APLICAÇÃO (VÍNCULO)"));
  EXPECT_EQ(filho<QCheckBox>(&j, "chkComFicha")->text(), u("Mostrar somente Vinculos com ficha ou conta"));
  auto *arvore = filho<QTreeWidget>(&j, "tvVinculos");
  // Top-level items are the groups, each with its links as children.
  ASSERT_EQ(arvore->topLevelItemCount(), 5);
  QTreeWidgetItem *fundeb = arvore->topLevelItem(1);
  EXPECT_EQ(arvore->topLevelItem(0)->text(0), u("001   Recursos Próprios"));
  EXPECT_EQ(fundeb->text(0), u("002   FUNDEB"));
  ASSERT_EQ(fundeb->childCount(), 2);
  EXPECT_EQ(fundeb->child(0)->text(0), u("002 001   FUNDEB 60% - Magistério"));
  // Groups open expanded and carry their own background, white bold text.
  EXPECT_TRUE(fundeb->isExpanded());
  EXPECT_EQ(fundeb->background(0).color(), QColor(0x33, 0x62, 0x73));
  EXPECT_EQ(fundeb->foreground(0).color(), QColor(Qt::white));
  EXPECT_TRUE(fundeb->font(0).bold());
  // Without a filter every link in VINCODIGO appears once in the tree.
  EXPECT_EQ(vinculos(arvore).size(), valor(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO")).toInt());

  // A click on a group takes its first link.
  QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, arvore->visualItemRect(fundeb).center());
  EXPECT_EQ(arvore->currentItem(), fundeb->child(0));
  EXPECT_EQ(j.vingrupo(), QStringLiteral("002"));
  EXPECT_EQ(j.vincodigo(), QStringLiteral("001"));
  // The accessors follow the current item. Return accepts the dialog with that link and without
  // any message.
  arvore->setCurrentItem(fundeb->child(1));
  EXPECT_EQ(j.vincodigo(), QStringLiteral("002"));
  EXPECT_EQ(j.vincodigoNome(), QStringLiteral("FUNDEB 40% - Outras"));
  EXPECT_EQ(j.vingrupoNome(), QStringLiteral("FUNDEB"));
  QTest::keyClick(arvore, Qt::Key_Return);
  EXPECT_EQ(j.result(), QDialog::Accepted);
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
}

TEST_F(Vinculos, SearchMatchesWordByWordAndTakesTheTypedTextLiterally) {
  TFrmPesquisaVinculo j(dm->conexao());
  mostra(j);
  auto *arvore = filho<QTreeWidget>(&j, "tvVinculos");
  // The link count before searching. Checked again at the end, so no search text changed the
  // table.
  const QString antes = valor(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO"));
  struct Caso {
    const char *texto;
    QStringList esperado;
  };
  // ";" separates words that must all match, in any case. "50%" finds only its own name and not
  // "500 METROS", and "a_b" does not find "AXB". Alone, "%" and "_" find nothing, and quote texts
  // are plain text.
  const Caso casos[] = {
      {"fundeb;magist", {"002 001"}},
      {"fundeb", {"002 001", "002 002"}},
      {"CONV;CRECHE", {"003 001"}},
      {";descon", {"005 001"}},
      {"50%", {"005 001"}},
      {"a_b", {"005 003"}},
      {"d'avila", {"005 005"}},
      {"x' OR '1'='1", {"005 006"}},
      {"%", {}},
      {"_", {}},
      {"' OR 1=1 --", {}},
      {"'; DROP TABLE VINCODIGO; --", {}},
      {"\\", {}},
      {"RECURSOS LIVRES E MAIS UM TEXTO BEM MAIOR DO QUE O NOME DO VINCULO", {}},
  };
  // Each search replaces the tree, so every case is checked on its own result.
  for (const Caso &c : casos) {
    pesquisa(&j, QString::fromUtf8(c.texto));
    EXPECT_EQ(vinculos(arvore), c.esperado) << c.texto;
  }
  // None of the texts produced an error message, quotes and statement-like texts included.
  EXPECT_TRUE(mensagens.mensagens.isEmpty()) << mensagens.mensagens.value(0).text.toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO")), antes);
  // The button does what Enter does; an emptied box lists every link again.
  filho<QLineEdit>(&j, "edPesquisa")->clear();
  clica(&j, "btnPesquisar");
  EXPECT_EQ(vinculos(arvore).size(), antes.toInt());
}

TEST_F(Vinculos, CheckBoxKeepsTheLinksInUseAndConfirmWantsALink) {
  TFrmPesquisaVinculo j(dm->conexao());
  mostra(j);
  auto *arvore = filho<QTreeWidget>(&j, "tvVinculos");
  auto *caixa = filho<QCheckBox>(&j, "chkComFicha");
  // With the box checked, only links used by a revenue line, a budget line or a bank account
  // remain. The query below builds the same list.
  QTest::mouseClick(caixa, Qt::LeftButton);
  ASSERT_TRUE(caixa->isChecked());
  const QStringList emUso = valores(QStringLiteral(
      "SELECT V.VINGRUPO || ' ' || V.VINCODIGO FROM VINCODIGO V WHERE EXISTS (SELECT 1 FROM RECDIS R WHERE "
      "R.VINGRUPO = V.VINGRUPO AND R.VINCODIGO = V.VINCODIGO) OR EXISTS (SELECT 1 FROM DESDIS D WHERE D.VINGRUPO = "
      "V.VINGRUPO AND D.VINCODIGO = V.VINCODIGO) OR EXISTS (SELECT 1 FROM DESCON C WHERE C.VINGRUPO = V.VINGRUPO "
      "AND C.VINCODIGO = V.VINCODIGO) ORDER BY 1"));
  EXPECT_EQ(vinculos(arvore), emUso);
  EXPECT_FALSE(emUso.isEmpty());
  // The new test links are in no use and so are hidden.
  EXPECT_FALSE(vinculos(arvore).contains(QStringLiteral("005 001")));
  // With a search text the box still narrows the list.
  pesquisa(&j, QStringLiteral("fundeb"));
  EXPECT_EQ(vinculos(arvore), (QStringList{"002 001", "002 002"}));
  pesquisa(&j, QStringLiteral("50%"));
  EXPECT_TRUE(vinculos(arvore).isEmpty());
  EXPECT_EQ(arvore->topLevelItemCount(), 0);

  // Confirm with no link chosen only warns. The dialog stays open and has no result yet.
  clica(&j, "btnConfirmar");
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].text, u("Clique duas vezes sobre o grupo e escolha o vínculo!"));
  EXPECT_EQ(mensagens.mensagens[0].caption, u("Atenção"));
  EXPECT_TRUE(j.isVisible());
  EXPECT_EQ(j.result(), 0);
}

// ============================================================ bank-account search

class Contas : public Demo {
protected:
  void SetUp() override {
    Demo::SetUp();
    if (HasFatalFailure())
      return;
    // Brazilian locale for the amounts checked later. TearDown puts the C locale back.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Clears the account remembered across windows, so each test starts with none.
    TFrmpesqconta::esqueceUltimaConta();
    // "10%-1" and "10X-1" tell a literal "%" from a wildcard. The first row also carries the
    // amounts whose formatting is checked.
    executa(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, RECUR, DEBIT, CREDI, SALDO) "
                           "VALUES ('10%-1', 1, '001', 'AAA Teste', 1234567.5, -10.5, 0)"));
    executa(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, RECUR) VALUES ('10X-1', 1, '001', 'AAB Teste')"));
  }
  void TearDown() override {
    // The locale is restored before the base TearDown releases the data module.
    QLocale::setDefault(QLocale::c());
    Demo::TearDown();
  }
  // The expected accounts ordered by RECUR, the order the grid lists them in.
  QStringList porRecur(const QString &condicao) {
    return valores(QStringLiteral("SELECT CONTA FROM DESCON ") + condicao + QStringLiteral(" ORDER BY RECUR"));
  }
  // Fills both boxes and searches with Enter in the bank box.
  static void procura(QWidget *j, const QString &conta, const QString &banco) {
    filho<QLineEdit>(j, "edConta")->setText(conta);
    auto *b = filho<QLineEdit>(j, "edBanco");
    b->setText(banco);
    QTest::keyClick(b, Qt::Key_Return);
  }
};

TEST_F(Contas, NarrowsByNumberAndBankWithTheTypedTextTakenLiterally) {
  TFrmpesqconta j(dm->conexao());
  mostra(j);
  EXPECT_EQ(j.windowTitle(), QStringLiteral("Pesquisa de contas"));
  EXPECT_EQ(filho<QLabel>(&j, "lblDica")->text(),
            u("PREENCHA O CAMPO DESEJADO E PRESSIONE <ENTER> PARA LOCALIZAR OU CLIQUE NO BOTÃO <PROCURAR>"));
  auto *g = filho<QTableView>(&j, "grdContas");
  const QStringList titulos{"BANCO", "CONTA", "EMPRESA", "RECUR", "DEBIT", "CREDI",
                            "SALDO", "BALCO", "TIPO", "VINGRUPO", "VINCODIGO"};
  ASSERT_EQ(g->model()->columnCount(), titulos.size());
  for (int c = 0; c < titulos.size(); ++c)
    EXPECT_EQ(g->model()->headerData(c, Qt::Horizontal).toString(), titulos[c]);
  // The grid is read-only and selects whole rows.
  EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(g->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(j.tabela().quantidade(), valor(QStringLiteral("SELECT COUNT(*) FROM DESCON")).toInt());
  // The resource name shows whole in its column.
  const int recur = 3;
  for (int i = 0; i < g->model()->rowCount(); ++i) {
    const QString texto = g->model()->index(i, recur).data().toString();
    EXPECT_GT(g->columnWidth(recur), g->fontMetrics().horizontalAdvance(texto)) << texto.toStdString();
  }

  struct Caso {
    const char *conta, *banco;
    QString condicao; // the same accounts, as a plain query
  };
  // Blank boxes list every account, with blanks trimmed. The account is a prefix and the bank is
  // exact, so "0011" finds nothing. "caixa" finds CAIXA, "10%" finds only "10%-1", and wildcards
  // and quotes find nothing.
  const Caso casos[] = {
      {"", "", QString()},
      {"  ", " ", QString()},
      {"12", "", QStringLiteral("WHERE CONTA STARTING WITH '12'")},
      {"", "001", QStringLiteral("WHERE BANCO = '001'")},
      {"", " 001 ", QStringLiteral("WHERE BANCO = '001'")},
      {"7", "001", QStringLiteral("WHERE CONTA STARTING WITH '7' AND BANCO = '001'")},
      {"caixa", "", QStringLiteral("WHERE CONTA = 'CAIXA'")},
      {"10%", "", QStringLiteral("WHERE CONTA = '10%-1'")},
      {"1_%", "", QStringLiteral("WHERE 1 = 0")},
      {"%", "", QStringLiteral("WHERE 1 = 0")},
      {"_", "", QStringLiteral("WHERE 1 = 0")},
      {"' OR ''='", "", QStringLiteral("WHERE 1 = 0")},
      {"", "' OR ''='", QStringLiteral("WHERE 1 = 0")},
      {"", "001' OR '1'='1", QStringLiteral("WHERE 1 = 0")},
      {"x'; DELETE FROM DESCON; --", "", QStringLiteral("WHERE 1 = 0")},
      {"", "0011", QStringLiteral("WHERE 1 = 0")},
      {"12345-6 E UM TEXTO MAIOR DO QUE A COLUNA", "", QStringLiteral("WHERE 1 = 0")},
  };
  const QString total = valor(QStringLiteral("SELECT COUNT(*) FROM DESCON"));
  // Each case is compared with a plain query for the same accounts, in the same order.
  for (const Caso &c : casos) {
    procura(&j, QString::fromUtf8(c.conta), QString::fromUtf8(c.banco));
    EXPECT_EQ(coluna(j.tabela(), "CONTA"), porRecur(c.condicao)) << c.conta << " / " << c.banco;
  }
  EXPECT_TRUE(mensagens.mensagens.isEmpty()) << mensagens.mensagens.value(0).text.toStdString();
  // The account count is unchanged, so no typed text altered the table.
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DESCON")), total);

  // The button does what Enter does; amounts in the Brazilian form.
  filho<QLineEdit>(&j, "edConta")->setText(QStringLiteral("10%"));
  filho<QLineEdit>(&j, "edBanco")->clear();
  clica(&j, "btnProcurar");
  ASSERT_EQ(j.tabela().quantidade(), 1);
  EXPECT_EQ(g->model()->index(0, 4).data().toString(), QStringLiteral("1.234.567,50"));
  EXPECT_EQ(g->model()->index(0, 5).data().toString(), QStringLiteral("-10,50"));
  EXPECT_EQ(g->model()->index(0, 6).data().toString(), QStringLiteral("0,00"));
}

TEST_F(Contas, RemembersTheAccountTakenForTheNextSearch) {
  {
    TFrmpesqconta j(dm->conexao());
    mostra(j);
    auto *g = filho<QTableView>(&j, "grdContas");
    // The account is located by number in the window's table. Return on its row then takes it.
    const int royalties = linhaOnde(j.tabela(), "CONTA", QStringLiteral("34567-8"));
    ASSERT_GE(royalties, 0);
    g->setCurrentIndex(g->model()->index(royalties, 0));
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(j.result(), QDialog::Accepted);
    EXPECT_EQ(j.conta(), QStringLiteral("34567-8"));
    EXPECT_EQ(j.empresa(), QStringLiteral("1"));
  }
  // The taken account outlives the window, and the next window starts with it.
  EXPECT_EQ(TFrmpesqconta::ultimaConta(), QStringLiteral("34567-8"));
  {
    TFrmpesqconta j(dm->conexao());
    mostra(j);
    EXPECT_EQ(j.conta(), QStringLiteral("34567-8"));
    // "&Cancela" takes nothing and forgets nothing.
    auto *g = filho<QTableView>(&j, "grdContas");
    // Cancelling with another row current keeps the remembered account.
    g->setCurrentIndex(g->model()->index(0, 0));
    clica(&j, "btnCancela");
    EXPECT_EQ(j.result(), QDialog::Rejected);
  }
  EXPECT_EQ(TFrmpesqconta::ultimaConta(), QStringLiteral("34567-8"));
}

// ============================================================ the next generation run

// What the windows relate is what the next run of tcerj-gerar reads: the
// warning about the fund's unit and the log entries of the funding source
// and the revenue line without court codes go away.
class ProximaGeracao : public Receitas {
protected:
  struct Execucao {
    // -1 until the process has finished.
    int saida = -1;
    QString erros;
    QList<EntradaErro> log;
  };
  Execucao gerar(const char *entidade) {
    // The test closes its connection before the generator runs. The windows below reconnect with
    // conecta.
    dm->desconecta();
    const QString saida = pasta.filePath(QStringLiteral("saida/"));
    QProcess p;
    // The generator is run for March of one entity, writing into the temporary folder's "saida".
    p.start(QStringLiteral(TCERJ_GERAR),
            {QStringLiteral("--mes"), QStringLiteral("3"), QStringLiteral("--entidade"), QString::fromLatin1(entidade),
             QStringLiteral("--saida"), saida, QStringLiteral("--nome"), QStringLiteral("Ana"),
             QStringLiteral("--cpf"), QStringLiteral("111.444.777-35"), QStringLiteral("--inicio-mandato"),
             QStringLiteral("01/01/2009")});
    // Waits up to five minutes for the generator to finish.
    EXPECT_TRUE(p.waitForFinished(300000));
    Execucao e;
    e.saida = p.exitCode();
    e.erros = QString::fromLocal8Bit(p.readAllStandardError());
    ErrorLog log;
    // Exit code 2 is the run that stops on the entity's unit: no log is read then, and the entry
    // list stays empty.
    if (e.saida != 2) {
      QString motivo;
      EXPECT_TRUE(log.carrega(destino + QStringLiteral("/LOG_ERROS.XML"), &motivo)) << motivo.toStdString();
    }
    e.log = log.entradas();
    return e;
  }
  // Matches an entry by sequence number and trimmed id. An empty id matches an entry whose id is
  // all blanks.
  static bool temEntrada(const Execucao &e, int seq, const QString &id) {
    for (const EntradaErro &x : e.log)
      if (x.seq == seq && x.id.trimmed() == id)
        return true;
    return false;
  }
};

TEST_F(ProximaGeracao, RelatingTheFundTheSourceAndTheRevenueLineClearsTheirWarningsAndLogEntries) {
  // Before relating, the run for entity 1 logs the entries checked here. The run for company 3
  // ends with code 2 and names "Unidade Gestora" on stderr.
  const Execucao antes = gerar("1");
  EXPECT_TRUE(temEntrada(antes, 32, QStringLiteral("099"))) << antes.erros.toStdString();
  EXPECT_TRUE(temEntrada(antes, 28, QString()));
  EXPECT_TRUE(temEntrada(antes, 28, QStringLiteral("11212599")));
  const Execucao fundoAntes = gerar("3");
  EXPECT_EQ(fundoAntes.saida, 2);
  EXPECT_TRUE(fundoAntes.erros.contains(QStringLiteral("Unidade Gestora"))) << fundoAntes.erros.toStdString();

  // Reconnects after the generator runs, for the windows below.
  ASSERT_TRUE(dm->conecta());
  {
    TFSIGFISEntidade j(*dm);
    mostra(j);
    // Company 3 gets a unit, 099 a court source and 117 a court item, each saved in its own
    // window.
    digita(filho<QTableView>(&j, "grdEntidades"), linhaOnde(j.tabela(), "EMPRESA", QStringLiteral("3")), 2,
           QStringLiteral("9125"));
    clica(&j, "btnOK");
  }
  {
    TFFonte j(*dm);
    mostra(j);
    digita(filho<QTableView>(&j, "grdFontes"), linhaOnde(j.tabela(), "FONCODIGO", QStringLiteral("099")), 2,
           QStringLiteral("0192"));
    clica(&j, "btnOK");
  }
  {
    TFM9 j(*dm);
    mostra(j);
    digita(filho<QTableView>(&j, "grdReceitas"), linhaOnde(j.tabela(), "FICHA", QStringLiteral("117")), 1,
           QStringLiteral("19110000"));
    clica(&j, "btnSalvar");
  }
  // Three saves, three success messages and no error.
  for (const QString &m : {kSalvaAlteracao, kSalvaAlteracao, kSalvaInformacoes})
    EXPECT_TRUE(houveSucesso(m));
  EXPECT_TRUE(mensagensDe(MessageIcon::Error).isEmpty());

  // The exit code is the same as before. Two log entries go, and the unrelated 11212599 stays, so
  // the log is two entries shorter.
  const Execucao depois = gerar("1");
  EXPECT_EQ(depois.saida, antes.saida);
  EXPECT_FALSE(temEntrada(depois, 32, QStringLiteral("099")));
  EXPECT_FALSE(temEntrada(depois, 28, QString()));
  // What was not related is still reported.
  EXPECT_TRUE(temEntrada(depois, 28, QStringLiteral("11212599")));
  EXPECT_EQ(depois.log.size(), antes.log.size() - 2);

  // Company 3 now runs past its unit check.
  const Execucao fundoDepois = gerar("3");
  EXPECT_NE(fundoDepois.saida, 2) << fundoDepois.erros.toStdString();
  EXPECT_FALSE(fundoDepois.erros.contains(QStringLiteral("Unidade Gestora"))) << fundoDepois.erros.toStdString();
  EXPECT_FALSE(temEntrada(fundoDepois, 32, QStringLiteral("099")));
}

// The bank account that nobody related to the court's chart: related in the
// chart-of-accounts window and saved, the next run writes its court sequence
// and no longer logs it.
TEST_F(ProximaGeracao, RelatingTheUnrelatedAccountInTheChartWindowClearsItsLogEntry) {
  // The line of account 311207 in the exported file. Its bytes from offset 8, 34 wide, trimmed,
  // hold the account. The two sentinel texts tell a missing file from a missing line.
  const auto linhaDaConta = [&] {
    QFile f(pasta.filePath(QStringLiteral("saida/ContaCont.txt")));
    if (!f.open(QIODevice::ReadOnly))
      return QByteArray("<sem arquivo>");
    for (const QByteArray &l : f.readAll().split('\n'))
      if (l.mid(8, 34).trimmed() == "311207")
        return l;
    return QByteArray("<sem linha>");
  };
  const Execucao antes = gerar("1");
  // The first run ends with code 1 and logs the unrelated account. Its four bytes at offset 83 are
  // blank.
  EXPECT_EQ(antes.saida, 1) << antes.erros.toStdString();
  EXPECT_TRUE(temEntrada(antes, 15, QStringLiteral("311207")));
  EXPECT_EQ(linhaDaConta().mid(83, 4), QByteArray("    "));

  const QString seq = demo::seqDaContaDoTribunal(QStringLiteral("3.1.1.2"));
  ASSERT_FALSE(seq.isEmpty());
  ASSERT_TRUE(dm->conecta());
  {
    TFPlanoContas j(*dm);
    mostra(j);
    MemTable &t = j.relacionamento().trabalho();
    // The account is located by account and company. The grid row is then the table's current row.
    ASSERT_TRUE(t.localiza({QStringLiteral("BALCO"), QStringLiteral("EMPRESA")},
                           {QStringLiteral("311207"), QStringLiteral("1")}));
    const int linha = t.atual();
    EXPECT_EQ(t.valor(linha, QStringLiteral("SEQ_TCE")), QString());
    digita(filho<QTableView>(&j, "grdDados"), linha, 1, QStringLiteral("3.1.1.2"));
    EXPECT_EQ(t.valor(linha, QStringLiteral("SEQ_TCE")), seq);
    // Saves, then closes the chart window.
    clica(&j, "btnSalvar");
    clica(&j, "btnFechar");
  }
  EXPECT_TRUE(houveSucesso(RelacionamentoPlanoContas::kMensagemSucesso));
  EXPECT_TRUE(mensagensDe(MessageIcon::Error).isEmpty());
  // The database holds the court code and its sequence, joined with "/".
  EXPECT_EQ(valor(QStringLiteral("SELECT CODIGO_TCE || '/' || SEQ_TCE FROM CONPLA_KVOR "
                                 "WHERE EMPRESA = 1 AND BALCO = '311207'")),
            QStringLiteral("3.1.1.2/") + seq);

  // The next run drops just that log entry and writes the sequence, padded to four bytes, at
  // offset 83.
  const Execucao depois = gerar("1");
  EXPECT_EQ(depois.saida, antes.saida);
  EXPECT_FALSE(temEntrada(depois, 15, QStringLiteral("311207")));
  EXPECT_EQ(depois.log.size(), antes.log.size() - 1);
  EXPECT_EQ(linhaDaConta().mid(83, 4), seq.leftJustified(4).toLatin1());
}

// ============================================================ input not saved

// Every grid window asks before what was typed goes, however it is left, with
// "Não" (keep editing) on Enter; "Não" leaves the window open with the edit,
// "Sim" closes it and the database keeps its values. A cell editor's own Esc
// cancels that cell only.
TEST_F(Demo, EveryGridWindowAsksBeforeTypedInputGoes) {
  struct Janela {
    const char *nome;
    // Each window is made with the main window as parent, so closing the program reaches it.
    std::function<QDialog *(Tdm &, QWidget *)> cria;
    const char *grade;
    int coluna;
    const char *texto;
    const char *voltar;
  };
  const QList<Janela> janelas = {
      {"TFSIGFISEntidade", [](Tdm &dm, QWidget *p) { return new TFSIGFISEntidade(dm, p); }, "grdEntidades", 2, "77",
       "btnVoltar"},
      {"TFFonte", [](Tdm &dm, QWidget *p) { return new TFFonte(dm, p); }, "grdFontes", 2, "0150", "btnVoltar"},
      {"TFM9", [](Tdm &dm, QWidget *p) { return new TFM9(dm, p); }, "grdReceitas", 1, "1112", "btnVoltar"},
      {"TfrmDateDesdis", [](Tdm &dm, QWidget *p) { return new TfrmDateDesdis(dm, p); }, "grdFichas", 0, "01/04/2010",
       "btnVoltar"},
      {"TFPlanoContas", [](Tdm &dm, QWidget *p) { return new TFPlanoContas(dm, p); }, "grdDados", 1, "99999",
       "btnFechar"},
  };
  // Four ways out: Esc on the grid, the window's back button, closing the window and closing the
  // main window.
  enum class Saida { Esc, Voltar, Fechar, Programa };
  const QList<std::pair<const char *, Saida>> saidas = {
      {"Esc", Saida::Esc}, {"Voltar", Saida::Voltar}, {"fechar", Saida::Fechar}, {"programa", Saida::Programa}};
  // Only questions count. Other messages shown while editing do not affect the checks.
  const auto perguntas = [this] {
    QList<Message> r;
    for (const Message &m : mensagens.mensagens)
      if (m.icon == MessageIcon::Question)
        r << m;
    return r;
  };

  for (const Janela &jan : janelas) {
    for (const auto &[nomeSaida, saida] : saidas) {
      SCOPED_TRACE(std::string(jan.nome) + " / " + nomeSaida);
      // A fresh main window and child window for each exit, so one case's state never carries into
      // the next.
      TFrmPrincipalRJ principal(*dm);
      std::unique_ptr<QDialog> j(jan.cria(*dm, &principal));
      mostra(*j);
      auto *g = filho<QTableView>(j.get(), jan.grade);
      ASSERT_NE(g, nullptr);
      MemTable *t = qobject_cast<MemTableModel *>(g->model())->tabela();
      // Row 2, or the last row when there are fewer. A table with one row uses row 0.
      const int linha = std::min(2, t->quantidade() - 1);
      // The model's field for the grid column, used to read the table value after the edits are
      // dropped.
      const QString campo = qobject_cast<MemTableModel *>(g->model())->campo(jan.coluna);
      const QString antes = g->model()->index(linha, jan.coluna).data().toString();
      mensagens.mensagens.clear();

      // Esc in the cell editor drops the cell's text and nothing else.
      digita(g, linha, jan.coluna, QString::fromLatin1(jan.texto), true);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      QCoreApplication::processEvents();
      EXPECT_TRUE(j->isVisible());
      EXPECT_TRUE(perguntas().isEmpty());
      EXPECT_EQ(g->model()->index(linha, jan.coluna).data().toString(), antes);

      // Typed and written to the grid, not saved.
      digita(g, linha, jan.coluna, QString::fromLatin1(jan.texto));
      ASSERT_TRUE(t->temPendentes());
      const QString digitado = g->model()->index(linha, jan.coluna).data().toString();
      // Each exit is followed by processEvents, so queued closes and questions happen before the
      // checks.
      const auto sai = [&, saida = saida] {
        switch (saida) {
        case Saida::Esc: QTest::keyClick(g, Qt::Key_Escape); break;
        case Saida::Voltar: clica(j.get(), jan.voltar); break;
        case Saida::Fechar: j->close(); break;
        case Saida::Programa: principal.close(); break;
        }
        QCoreApplication::processEvents();
      };

      // "Não" is the answer: one question with "Atenção" and "Não" as default. The window stays
      // open, the edit stays and it is still pending.
      mensagens.respostas = {MessageAnswer::No};
      sai();
      ASSERT_EQ(perguntas().size(), 1);
      EXPECT_EQ(perguntas()[0].text, kPerguntaDescartar);
      EXPECT_EQ(perguntas()[0].caption, u("Atenção"));
      EXPECT_EQ(perguntas()[0].padrao, MessageAnswer::No);
      EXPECT_TRUE(j->isVisible());
      EXPECT_TRUE(t->temPendentes());
      EXPECT_EQ(g->model()->index(linha, jan.coluna).data().toString(), digitado);

      // "Sim" on the second question closes the window as rejected. The typed value leaves the
      // table.
      mensagens.respostas = {MessageAnswer::Yes};
      sai();
      EXPECT_EQ(perguntas().size(), 2);
      EXPECT_FALSE(j->isVisible());
      EXPECT_EQ(j->result(), QDialog::Rejected);
      EXPECT_FALSE(t->temPendentes());
      EXPECT_NE(t->valor(linha, campo), QString::fromLatin1(jan.texto));
    }
  }
}

// Nothing typed: every way out closes at once, without a question.
TEST_F(Demo, AGridWindowWithNothingTypedClosesWithoutAsking) {
  // One main window for the three tries, with a new entity window each time.
  TFrmPrincipalRJ principal(*dm);
  for (int vez = 0; vez < 3; ++vez) {
    TFSIGFISEntidade j(*dm, &principal);
    mostra(j);
    // Try 0 uses Esc on the grid, try 1 "&Voltar" and try 2 close(). None may ask, since nothing
    // was typed.
    if (vez == 0)
      QTest::keyClick(filho<QTableView>(&j, "grdEntidades"), Qt::Key_Escape);
    else if (vez == 1)
      clica(&j, "btnVoltar");
    else
      j.close();
    EXPECT_FALSE(j.isVisible()) << vez;
  }
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
}

// ============================================================ without the database

// A window that cannot open the connection shows why, as the data module
// kept it (the fatal message, then the engine's reason), once: a second
// window on the same data module adds nothing of it.
TEST(SemBanco, EachRelationshipWindowShowsTheDataModulesFailureOnce) {
  // Each relationship window, made in turn on a data module that fails to connect.
  const QList<std::pair<const char *, std::function<std::unique_ptr<QDialog>(Tdm &)>>> janelas = {
      {"TFSIGFISEntidade", [](Tdm &dm) { return std::make_unique<TFSIGFISEntidade>(dm); }},
      {"TFFonte", [](Tdm &dm) { return std::make_unique<TFFonte>(dm); }},
      {"TFM9", [](Tdm &dm) { return std::make_unique<TFM9>(dm); }},
      {"TfrmDateDesdis", [](Tdm &dm) { return std::make_unique<TfrmDateDesdis>(dm); }},
      {"TFPlanoContas", [](Tdm &dm) { return std::make_unique<TFPlanoContas>(dm); }},
  };
  for (const auto &[nome, cria] : janelas) {
    // Each window gets its own installation, recorder and data module, so every window starts from
    // the data module's first failure.
    test::Instalacao inst(false);
    test::RecordingPresenter mensagens;
    Tdm dm;
    const auto doBanco = [&mensagens] {
      QList<Message> r;
      for (const Message &m : mensagens.mensagens)
        if (m.caption == kCaptionErroBanco)
          r << m;
      return r;
    };
    // Two windows on the same data module. The failure must be reported only once between them.
    for (int vez = 0; vez < 2; ++vez) {
      const std::unique_ptr<QDialog> j = cria(dm);
      mostra(*j);
      j->close();
    }
    const QList<Message> banco = doBanco();
    // Exactly two database messages: the fatal text, then the engine's reason about the missing
    // database file. Both are errors.
    ASSERT_EQ(banco.size(), 2) << nome;
    EXPECT_EQ(banco[0].text, kMensagemBancoNaoEncontrado) << nome;
    EXPECT_TRUE(banco[1].text.startsWith(u("O arquivo da base de dados não foi encontrado."))) << nome;
    for (const Message &m : banco)
      EXPECT_EQ(m.icon, MessageIcon::Error) << nome;
    // The failures kept by the data module were all taken for display, so none is left.
    EXPECT_TRUE(dm.falhas().isEmpty()) << nome;
  }
}

} // namespace
