// The register window and the three signer windows, driven as a user would
// under the offscreen platform, on a real database and a real KVOR.INI.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>

#include "data/unsaved_edits.h"
#include "main_window/ui/main_window.h"
#include "platform/ini_file.h"
#include "relationships/ui/entity_search_dialog.h"
#include "responsible/responsible_list_model.h"
#include "responsible/ui/responsible_register_window.h"
#include "responsible/ui/signer_windows.h"
#include "shell/data_module.h"
#include "support/installation.h"
#include "support/modal.h"
#include "support/recording_presenter.h"

// Readable failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace tcerj;

namespace {

// Builds a QString from a UTF-8 literal, so every accented expectation in these tests is compared
// as text rather than as bytes.
QString u(const char *s) { return QString::fromUtf8(s); }

// Fixture for every test: the installation, the message recorder and the data module, with three
// responsible rows over two entities seeded before each test runs.
class Registro : public ::testing::Test {
protected:
  void SetUp() override {
    // Every insert below needs the connection, so a failed connect ends SetUp at once.
    ASSERT_TRUE(dm.conecta());
    // CADCLI points at entity 1; the import tests rely on it, since an accountant imported from
    // KVOR.INI lands under entity 1 and nulling EMPRESA makes the import fail.
    executa(u("INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES (2010, 'MUNICÍPIO', 1)"));
    executa(u("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
    executa(u("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CÂMARA')"));
    // Only this row has a CPF, which the edit test later checks survives an update through a
    // window that does not show that column.
    executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, MATRICULA, TIPO_RELAT, TIPO_RESP, CPF) "
              "VALUES (1, 1, 'MÁRCIA', 'Contadora', '10.234-5', 'ELABORADO', 'CONTADOR', '111.444.777-35')"));
    executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, MATRICULA, TIPO_RELAT, TIPO_RESP) "
              "VALUES (1, 2, 'JOAQUIM', 'Secretário', '77', 'CONFERIDO', 'SECRETÁRIO DE FINANÇAS')"));
    // No MATRICULA here, so banco() renders it as "-" in the third line of kInicial.
    executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, TIPO_RELAT, TIPO_RESP) "
              "VALUES (2, 3, 'OTÁVIO', 'Contador', 'CONFERIDO', 'TESOUREIRO')"));
  }
  // A fatal assertion inside a helper returns only from the helper, so the calling test goes on;
  // the failure message carries the SQL and the driver's error.
  void executa(const QString &sql) {
    QSqlQuery q(dm.conexao());
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  }
  // "EMPRESA|CODIGO|NOME|MATRICULA|CARGO|TIPO_RELAT|TIPO_RESP" by code; NULL as "-".
  QStringList banco() {
    QSqlQuery q(dm.conexao());
    // EXPECT rather than ASSERT because gtest's fatal assertions need a void function; on failure
    // the result is simply an empty list.
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT EMPRESA, CODIGO, NOME, MATRICULA, CARGO, TIPO_RELAT, TIPO_RESP "
                                      "FROM RESPONSAVEIS ORDER BY CODIGO")));
    QStringList r;
    while (q.next()) {
      QStringList c;
      // Seven columns, matching the SELECT; a NULL becomes "-" so an empty string and a missing
      // value stay distinct.
      for (int i = 0; i < 7; ++i)
        c << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
      r << c.join(QLatin1Char('|'));
    }
    return r;
  }
  // Drains the recorder: returns the texts shown since the last call and clears them, so each
  // check sees only the messages its own step produced.
  QStringList textos() {
    QStringList r;
    for (const Message &m : mensagens.mensagens)
      r << m.text;
    mensagens.mensagens.clear();
    return r;
  }

  test::Instalacao inst;
  test::RecordingPresenter mensagens;
  Tdm dm;
};

// What banco() returns right after SetUp; tests that must leave the table untouched compare
// against it, and value(3) of a later banco() is the row with code 4 because rows come ordered by
// code.
const QStringList kInicial = {u("1|1|MÁRCIA|10.234-5|Contadora|ELABORADO|CONTADOR"),
                              u("1|2|JOAQUIM|77|Secretário|CONFERIDO|SECRETÁRIO DE FINANÇAS"),
                              u("2|3|OTÁVIO|-|Contador|CONFERIDO|TESOUREIRO")};

// The register window, shown and opened.
struct Janela {
  // The window is shown and made active before any test acts, since focus checks and key clicks
  // depend on it being the active window.
  explicit Janela(Tdm &dm) : w(dm) {
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  // Finds a child by object name; a missing widget fails the test with its name and yields
  // nullptr.
  template <class W> W *c(const char *nome) {
    W *x = w.findChild<W *>(QString::fromLatin1(nome));
    EXPECT_NE(x, nullptr) << nome;
    return x;
  }
  // Goes through the event system as a user's click would, rather than calling the button's slot.
  void clica(const char *botao) { QTest::mouseClick(c<QPushButton>(botao), Qt::LeftButton); }
  QLineEdit *edit(const char *nome) { return c<QLineEdit>(nome); }
  QString texto(const char *nome) { return edit(nome)->text(); }
  // Focus and select-all first so the text replaces the field's content, e.g. typing "1" over "9"
  // leaves "1" and not "91".
  void digita(const char *nome, const QString &t) {
    QLineEdit *e = edit(nome);
    e->setFocus();
    e->selectAll();
    // QTest types plain ASCII only; other text goes in whole.
    if (std::all_of(t.cbegin(), t.cend(), [](QChar ch) { return ch.unicode() < 128; }))
      QTest::keyClicks(e, t);
    else
      e->setText(t);
  }
  // The offscreen platform does not give the activation back after a modal window.
  void ativa() { QApplication::setActiveWindow(&w); }
  // The ASSERT stops only this helper when the item is missing; the combo is then left as it was.
  void escolhe(const char *combo, const QString &t) {
    auto *cb = c<QComboBox>(combo);
    const int i = cb->findText(t);
    ASSERT_GE(i, 0) << combo << " " << t.toStdString();
    cb->setCurrentIndex(i);
  }
  // Item texts in combo order, used to check the role list that a signature type produces.
  QStringList itens(const char *combo) {
    QStringList r;
    auto *cb = c<QComboBox>(combo);
    for (int i = 0; i < cb->count(); ++i)
      r << cb->itemText(i);
    return r;
  }
  // Code, entity, entity label, name, registration, post, type, role, note.
  QStringList tela() {
    return {texto("CodResp"),          texto("edEmpresa"),
            c<QLabel>("lblEmpresa")->text(), texto("edNome"),
            texto("edMatricula"),      texto("edCargo"),
            c<QComboBox>("ComboAssina")->currentText(), c<QComboBox>("ComboResp")->currentText(),
            c<QLabel>("lblNota")->text()};
  }
  // The name field is enabled only while a record is being inserted or edited, so its state stands
  // for the window's mode.
  bool editando() { return edit("edNome")->isEnabled(); }
  QTableView *lista() { return c<QTableView>("grdLista"); }
  // The record counter text, e.g. ".: 3 Registros encontrados." for the three seeded rows.
  QString registros() { return c<QLabel>("pnlRegistros")->text(); }

  TFrmCadResponsaveis w;
};

} // namespace

TEST_F(Registro, OpensBrowsingTheListWithNothingToEditOrDelete) {
  Janela j(dm);
  EXPECT_EQ(j.w.windowTitle(), u("Cadastro de Responsáveis"));
  EXPECT_EQ(j.c<QTabWidget>("pgcResponsaveis")->currentIndex(), 0);
  // Three seeded rows; each later insert or delete changes this count, as the other tests check.
  EXPECT_EQ(j.registros(), u(".: 3 Registros encontrados."));
  QAbstractItemModel *m = j.lista()->model();
  QStringList titulos;
  for (int i = 0; i < m->columnCount(); ++i)
    titulos << m->headerData(i, Qt::Horizontal).toString();
  EXPECT_EQ(titulos, (QStringList{u("EMP."), u("COD."), u("NOME"), u("TIPO RELAT."), u("CARGO")}));
  // The register's own colours: the current row, then odd and even records.
  EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), ListaResponsaveisModel::kSelecionada);
  EXPECT_EQ(m->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), ListaResponsaveisModel::kPar);
  EXPECT_EQ(m->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), ListaResponsaveisModel::kImpar);

  // Browsing: the fields and the combos are locked, the search field is not.
  for (const char *n : {"CodResp", "edEmpresa", "edNome", "edMatricula", "edCargo"})
    EXPECT_FALSE(j.edit(n)->isEnabled()) << n;
  EXPECT_FALSE(j.c<QGroupBox>("pnlCombos")->isEnabled());
  EXPECT_FALSE(j.c<QPushButton>("btnEmpresa")->isEnabled());
  EXPECT_TRUE(j.edit("edPesquisar")->isEnabled());
  EXPECT_TRUE(j.c<QRadioButton>("rbDescricao")->isChecked());

  // "&Alterar" and "&Excluir" do nothing before a record is shown; "&Ok" neither.
  j.clica("btnAlterar");
  // Nothing is shown yet, so the window stays in browsing mode; none of the three clicks may ask,
  // warn or touch the table.
  EXPECT_FALSE(j.editando());
  j.clica("btnExcluir");
  j.clica("btnOk");
  EXPECT_TRUE(textos().isEmpty());
  EXPECT_EQ(banco(), kInicial);
}

TEST_F(Registro, InsertsARecordWithTheNextCodeAndTheEntityLookup) {
  Janela j(dm);
  // Insert proposes the next code, 4 after the seeded codes 1 to 3, with the code field locked and
  // focus on the entity field.
  j.clica("btnInserir");
  ASSERT_TRUE(j.editando());
  EXPECT_FALSE(j.edit("CodResp")->isEnabled());
  EXPECT_TRUE(j.c<QGroupBox>("pnlCombos")->isEnabled());
  EXPECT_EQ(j.texto("CodResp"), QStringLiteral("4"));
  EXPECT_EQ(QApplication::focusWidget(), j.edit("edEmpresa"));

  // An entity that does not exist opens the lookup; its choice fills the field.
  test::quandoAbrir<TFrmPesquisaEmpresa>([](TFrmPesquisaEmpresa *d) {
    // The handler runs when the entity lookup opens modally: it picks the grid's first row and
    // confirms with the lookup's Ok button.
    auto *grade = d->findChild<QTableView *>(QStringLiteral("grdEmpresa"));
    grade->setCurrentIndex(grade->model()->index(0, 0)); // by name: CÂMARA first
    QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
  });
  // Entity 9 is not in TABEMPRESA, so Enter opens the lookup registered above; the chosen CÂMARA
  // fills in its code 2 and its name.
  j.digita("edEmpresa", QStringLiteral("9"));
  QTest::keyClick(j.edit("edEmpresa"), Qt::Key_Return);
  EXPECT_EQ(j.texto("edEmpresa"), QStringLiteral("2"));
  EXPECT_EQ(j.c<QLabel>("lblEmpresa")->text(), u("CÂMARA"));
  j.ativa();

  // An entity that exists only shows its name; Enter moves to the next field.
  j.digita("edEmpresa", QStringLiteral("1"));
  // Entity 1 exists, so Enter only fills the label with PREFEITURA, opens no lookup, and moves
  // focus on to the lookup button.
  QTest::keyClick(j.edit("edEmpresa"), Qt::Key_Return);
  EXPECT_EQ(j.c<QLabel>("lblEmpresa")->text(), u("PREFEITURA"));
  EXPECT_EQ(QApplication::focusWidget(), j.c<QPushButton>("btnEmpresa"));

  // Enter in the name moves focus to the registration field and Up in the post field moves it
  // back, so both keys act as field navigation.
  j.digita("edNome", u("CONCEIÇÃO MENDES"));
  QTest::keyClick(j.edit("edNome"), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), j.edit("edMatricula"));
  j.digita("edMatricula", QStringLiteral("10.611-2"));
  j.digita("edCargo", u("Coordenadora de Almoxarifado"));
  QTest::keyClick(j.edit("edCargo"), Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), j.edit("edMatricula"));

  // Choosing CONFERIDO replaces the role list with its four roles; the chosen role then sets the
  // note label.
  j.escolhe("ComboAssina", QStringLiteral("CONFERIDO"));
  EXPECT_EQ(j.itens("ComboResp"), (QStringList{u("SECRETÁRIO DE FINANÇAS"), u("RESPONSÁVEL PELOS CHEQUES"),
                                               u("COORDENADOR GERAL PATRIMÔNIO"), u("COORD. GERAL ALMOXARIFADO")}));
  j.escolhe("ComboResp", u("COORD. GERAL ALMOXARIFADO"));
  EXPECT_EQ(j.c<QLabel>("lblNota")->text(), u("Aplica-se aos Anexos 20 e 21"));

  // A successful save shows one confirmation, returns to browsing, and leaves the saved record
  // shown with the counter at 4.
  j.clica("btnOk");
  EXPECT_EQ(textos(), QStringList{u("Gravação efetuada com Sucesso!")});
  EXPECT_FALSE(j.editando());
  EXPECT_EQ(banco().value(3), u("1|4|CONCEIÇÃO MENDES|10.611-2|Coordenadora de Almoxarifado|CONFERIDO|"
                                "COORD. GERAL ALMOXARIFADO"));
  EXPECT_EQ(j.registros(), u(".: 4 Registros encontrados."));
  EXPECT_EQ(j.tela(), (QStringList{u("4"), u("1"), u("PREFEITURA"), u("CONCEIÇÃO MENDES"), u("10.611-2"),
                                   u("Coordenadora de Almoxarifado"), u("CONFERIDO"),
                                   u("COORD. GERAL ALMOXARIFADO"), u("Aplica-se aos Anexos 20 e 21")}));
}

TEST_F(Registro, EachOkCheckStopsWithItsMessageAndFocusesItsField) {
  // Each case leaves exactly one required field blank or whitespace, with the message expected and
  // the widget that must get focus.
  struct Caso {
    const char *empresa, *nome, *tipo, *cargo;
    const char *mensagem, *foco;
  } casos[] = {
      {"", "ANA", "VISTO", "Prefeita", "Código da Empresa do Responsável precisa ser Informado!", "edEmpresa"},
      {"1", "   ", "VISTO", "Prefeita", "O Nome do Responsável precisa ser Informado!", "edNome"},
      {"1", "ANA", "", "Prefeita", "O Tipo de Assinatura precisa ser informado!", "ComboAssina"},
      {"1", "ANA", "VISTO", " ", "O Cargo precisa ser informado!", "edCargo"},
  };
  Janela j(dm);
  j.clica("btnInserir");
  // The form is reused across cases: every field the checks read is set again, and nothing is
  // saved, since each case ends with the window still editing.
  for (const Caso &caso : casos) {
    SCOPED_TRACE(caso.mensagem);
    j.edit("edEmpresa")->setText(u(caso.empresa));
    j.edit("edNome")->setText(u(caso.nome));
    j.edit("edCargo")->setText(u(caso.cargo));
    // The type is chosen through findText, so the third case sets whatever index the empty text
    // maps to and expects the type check to fail.
    j.c<QComboBox>("ComboAssina")->setCurrentIndex(j.c<QComboBox>("ComboAssina")->findText(u(caso.tipo)));
    j.clica("btnOk");
    // Exactly one message per refused Ok, an information box captioned "Atenção".
    ASSERT_EQ(mensagens.mensagens.size(), 1);
    EXPECT_EQ(mensagens.mensagens[0].caption, u("Atenção"));
    EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Information);
    EXPECT_EQ(textos(), QStringList{u(caso.mensagem)});
    // The offending widget takes focus; "   " in the name counts as empty, as does " " in the
    // post.
    EXPECT_EQ(QApplication::focusWidget(), j.w.findChild<QWidget *>(QString::fromLatin1(caso.foco)));
    EXPECT_TRUE(j.editando());
    // A refused Ok keeps the typed text as it was, whitespace included.
    EXPECT_EQ(j.texto("edNome"), u(caso.nome));
  }
  // The responsibility is not required.
  j.edit("edCargo")->setText(u("Prefeita"));
  // The state left by the last case lacked only a post; with it the save goes through without a
  // role or registration, both stored as NULL and shown as "-".
  j.clica("btnOk");
  EXPECT_EQ(textos(), QStringList{u("Gravação efetuada com Sucesso!")});
  EXPECT_EQ(banco().value(3), u("1|4|ANA|-|Prefeita|VISTO|-"));
}

TEST_F(Registro, ACodeTakenMeanwhileIsRefusedAndWhatWasTypedStays) {
  Janela j(dm);
  j.clica("btnInserir");
  // Fixes the proposed code at 4 before the row below takes it.
  ASSERT_EQ(j.texto("CodResp"), QStringLiteral("4"));
  j.edit("edEmpresa")->setText(QStringLiteral("1"));
  j.digita("edNome", u("HÉLIO"));
  j.digita("edCargo", u("Secretário de Administração"));
  j.escolhe("ComboAssina", QStringLiteral("VISTO"));
  j.escolhe("ComboResp", u("SECRETÁRIO DE ADMINISTRAÇÃO"));
  // Another user takes code 4 before "&Ok".
  executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (2, 4, 'OUTRO USUÁRIO')"));

  // The insert hits the key now taken; the window reports the database error together with the
  // reassignment to 5, the next code after 4.
  j.clica("btnOk");
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Error);
  const QString texto = mensagens.mensagens[0].text;
  EXPECT_TRUE(texto.contains(u("Já existe um registro com a mesma chave na tabela RESPONSAVEIS"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(u("O código 4 já está em uso: o responsável recebeu o código 5"))) << texto.toStdString();
  // Cleared by hand because this step's message was read straight from the recorder rather than
  // through textos().
  mensagens.mensagens.clear();
  EXPECT_TRUE(j.editando());
  // The form stays in edit mode with the new code 5 and every typed value; the untouched
  // registration is an empty string, and the note follows the chosen role.
  EXPECT_EQ(j.tela(), (QStringList{u("5"), u("1"), u("PREFEITURA"), u("HÉLIO"), QString(), u("Secretário de Administração"),
                                   u("VISTO"), u("SECRETÁRIO DE ADMINISTRAÇÃO"),
                                   u("Aplica-se aos Anexos 11,12,17,20 e 21")}));
  // Only the other user's row was added; the refused insert left nothing behind.
  EXPECT_EQ(banco().size(), 4);

  // The next "&Ok" saves under the new code.
  j.clica("btnOk");
  // Code 5 is free, so this save succeeds and the row lands at index 4, after codes 1 to 4.
  EXPECT_EQ(textos(), QStringList{u("Gravação efetuada com Sucesso!")});
  EXPECT_FALSE(j.editando());
  EXPECT_EQ(banco().value(4), u("1|5|HÉLIO|-|Secretário de Administração|VISTO|SECRETÁRIO DE ADMINISTRAÇÃO"));
}

TEST_F(Registro, ASaveTheDatabaseRefusesKeepsTheEditAndCancelRestoresTheRecord) {
  // A check constraint makes the database itself refuse one name, so the failure comes from the
  // save and not from the window's own checks.
  executa(u("ALTER TABLE RESPONSAVEIS ADD CONSTRAINT CK_TESTE CHECK (NOME <> 'RECUSADO')"));
  Janela j(dm);
  // Shows the first record, MÁRCIA, so Alterar has something to edit; focus starts on the name.
  j.clica("btnPrimeiro");
  j.clica("btnAlterar");
  ASSERT_TRUE(j.editando());
  EXPECT_EQ(QApplication::focusWidget(), j.edit("edNome"));
  j.digita("edNome", QStringLiteral("RECUSADO"));
  // The refused save reports the database message, which names the constraint, and keeps the edit
  // open with the typed name.
  j.clica("btnOk");
  const QStringList t = textos();
  ASSERT_EQ(t.size(), 1);
  EXPECT_TRUE(t[0].contains(QStringLiteral("CK_TESTE"))) << t[0].toStdString();
  EXPECT_TRUE(j.editando());
  EXPECT_EQ(j.texto("edNome"), QStringLiteral("RECUSADO"));
  EXPECT_EQ(banco(), kInicial);
  // No transaction is left open after the failure, and the table is unchanged.
  EXPECT_FALSE(dm.emTransacao());

  // Cancel returns to browsing and shows the stored name again.
  j.clica("btnCancelar");
  EXPECT_FALSE(j.editando());
  EXPECT_EQ(j.texto("edNome"), u("MÁRCIA"));
  EXPECT_EQ(banco(), kInicial);
}

TEST_F(Registro, EditsTheRecordShownAndTheRoleFollowsTheSignatureType) {
  Janela j(dm);
  // The last row is code 3, OTÁVIO, whose role TESOUREIRO is not among the CONFERIDO roles listed
  // in the insert test.
  j.clica("btnUltimo");
  ASSERT_EQ(j.texto("CodResp"), QStringLiteral("3"));
  // A role outside its type's list (left by an import) is still shown.
  EXPECT_EQ(j.c<QComboBox>("ComboResp")->currentText(), u("TESOUREIRO"));
  j.clica("btnPrimeiro");
  // Alterar fills the whole form from row 1, with the note for CONTADOR.
  j.clica("btnAlterar");
  EXPECT_EQ(j.tela(), (QStringList{u("1"), u("1"), u("PREFEITURA"), u("MÁRCIA"), u("10.234-5"), u("Contadora"),
                                   u("ELABORADO"), u("CONTADOR"), u("Aplica-se aos Anexos 2,5,6 e IX")}));
  // "VISTO" after "CONTADOR": the role is not in the new list and goes, with its note.
  j.escolhe("ComboAssina", QStringLiteral("VISTO"));
  // VISTO lists two roles; CONTADOR is not one of them, so nothing stays selected and the note
  // empties.
  EXPECT_EQ(j.itens("ComboResp"), (QStringList{u("PREFEITO MUNICIPAL"), u("SECRETÁRIO DE ADMINISTRAÇÃO")}));
  EXPECT_EQ(j.c<QComboBox>("ComboResp")->currentIndex(), -1);
  EXPECT_EQ(j.c<QLabel>("lblNota")->text(), QString());
  j.escolhe("ComboResp", u("PREFEITO MUNICIPAL"));
  EXPECT_EQ(j.c<QLabel>("lblNota")->text(), u("Aplica-se aos Anexos 2,5 e IX"));
  j.digita("edNome", u("MÁRCIA D'ÁVILA"));
  j.edit("edEmpresa")->setText(QStringLiteral("2")); // the entity is part of the key
  // The save keeps code 1 while moving the row to entity 2, so banco(), ordered by code, still has
  // it first and the other two rows unchanged.
  j.clica("btnOk");
  EXPECT_EQ(textos(), QStringList{u("Gravação efetuada com Sucesso!")});
  EXPECT_FALSE(j.editando());
  EXPECT_EQ(banco().value(0), u("2|1|MÁRCIA D'ÁVILA|10.234-5|Contadora|VISTO|PREFEITO MUNICIPAL"));
  EXPECT_EQ(banco().mid(1), kInicial.mid(1));
  // The columns the window does not show are kept.
  QSqlQuery q(dm.conexao());
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT CPF FROM RESPONSAVEIS WHERE CODIGO = 1")) && q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("111.444.777-35"));
}

TEST_F(Registro, DeletesTheRecordShownAfterConfirmation) {
  Janela j(dm);
  // First and then next shows code 2, JOAQUIM.
  j.clica("btnPrimeiro");
  j.clica("btnProximo");
  ASSERT_EQ(j.texto("edNome"), QStringLiteral("JOAQUIM"));

  // The recorder answers the next question with No, so the first delete is declined and the table
  // stays as it was.
  mensagens.respostas = {MessageAnswer::No};
  j.clica("btnExcluir");
  EXPECT_EQ(textos(), QStringList{u("Excluir o responsável 2 - JOAQUIM?")});
  EXPECT_EQ(banco(), kInicial);

  // With the queued answer used up, this second confirmation goes through: the question and the
  // success message both appear, row 2 is gone, and the form is cleared.
  j.clica("btnExcluir");
  EXPECT_EQ(textos(), (QStringList{u("Excluir o responsável 2 - JOAQUIM?"), u("Exclusão efetuada com Sucesso!")}));
  EXPECT_EQ(banco(), (QStringList{kInicial[0], kInicial[2]}));
  EXPECT_EQ(j.registros(), u(".: 2 Registros encontrados."));
  EXPECT_EQ(j.texto("edNome"), QString());
  EXPECT_FALSE(j.editando());
  // Nothing shown: nothing more to delete.
  j.clica("btnExcluir");
  EXPECT_TRUE(textos().isEmpty());
}

TEST_F(Registro, NavigatesTheListAndADoubleClickShowsARow) {
  Janela j(dm);
  const auto nome = [&] { return j.texto("edNome"); };
  j.clica("btnProximo"); // nothing shown yet: from the list's first row
  EXPECT_EQ(nome(), u("JOAQUIM"));
  j.clica("btnProximo");
  EXPECT_EQ(nome(), u("OTÁVIO"));
  EXPECT_EQ(j.c<QLabel>("lblEmpresa")->text(), u("CÂMARA"));
  j.clica("btnProximo"); // stays on the last
  EXPECT_EQ(nome(), u("OTÁVIO"));
  // Anterior steps back one row, and both ends clamp: Anterior on the first row and Proximo on the
  // last stay put.
  j.clica("btnAnterior");
  EXPECT_EQ(nome(), u("JOAQUIM"));
  j.clica("btnPrimeiro");
  EXPECT_EQ(nome(), u("MÁRCIA"));
  j.clica("btnAnterior");
  EXPECT_EQ(nome(), u("MÁRCIA"));
  j.clica("btnUltimo");
  EXPECT_EQ(nome(), u("OTÁVIO"));
  EXPECT_FALSE(j.editando());

  // A sorted list is walked in its order.
  j.c<QTabWidget>("pgcResponsaveis")->setCurrentIndex(1);
  // The header must be visible to be clicked, hence the switch to the list tab; the click lands
  // mid-section on column 2, the name, 5 pixels down inside the header.
  QHeaderView *titulos = j.lista()->horizontalHeader();
  QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                    QPoint(titulos->sectionViewportPosition(2) + titulos->sectionSize(2) / 2, 5));
  // Sorted by name the rows read JOAQUIM, MÁRCIA, OTÁVIO, and Primeiro now follows that order
  // rather than the code order.
  EXPECT_EQ(j.lista()->model()->index(0, 2).data().toString(), u("JOAQUIM"));
  j.clica("btnPrimeiro");
  EXPECT_EQ(nome(), u("JOAQUIM"));

  // Row 1 of the sorted list is MÁRCIA; a click then a double click on its centre shows it and
  // switches back to the form tab, with no message.
  const QModelIndex linha = j.lista()->model()->index(1, 2);
  ASSERT_EQ(linha.data().toString(), u("MÁRCIA"));
  const QPoint p = j.lista()->visualRect(linha).center();
  QTest::mouseClick(j.lista()->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseDClick(j.lista()->viewport(), Qt::LeftButton, {}, p);
  EXPECT_EQ(j.c<QTabWidget>("pgcResponsaveis")->currentIndex(), 0);
  EXPECT_EQ(nome(), u("MÁRCIA"));
  EXPECT_TRUE(textos().isEmpty());
}

TEST_F(Registro, LeavingARecordInEditAsksFirst) {
  Janela j(dm);
  // An unsaved insert with a typed name, the state every exit below must protect.
  j.clica("btnInserir");
  j.digita("edNome", u("DIGITADO"));
  // The queued No declines leaving, so Primeiro asks once and the typed record stays in edit mode.
  mensagens.respostas = {MessageAnswer::No};
  j.clica("btnPrimeiro");
  EXPECT_EQ(textos().size(), 1);
  EXPECT_TRUE(j.editando());
  EXPECT_EQ(j.texto("edNome"), u("DIGITADO"));
  // Neither "&Voltar", the window's close nor Esc drop it unasked.
  for (const std::function<void()> &sai :
       std::initializer_list<std::function<void()>>{[&] { j.clica("btnVoltar"); }, [&] { j.w.close(); },
                                                    [&] { QTest::keyClick(&j.w, Qt::Key_Escape); }}) {
    // The answer is queued again for each exit, since each question uses one up; each exit must
    // ask once and leave the window open with the text intact.
    mensagens.respostas = {MessageAnswer::No};
    sai();
    EXPECT_TRUE(j.w.isVisible());
    EXPECT_EQ(textos().size(), 1);
    EXPECT_EQ(j.texto("edNome"), u("DIGITADO"));
  }

  j.clica("btnPrimeiro"); // answered Yes
  EXPECT_EQ(textos().size(), 1);
  // Accepting drops the typed record without saving it and shows the first row.
  EXPECT_FALSE(j.editando());
  EXPECT_EQ(j.texto("edNome"), u("MÁRCIA"));
  EXPECT_EQ(banco(), kInicial);
}

TEST_F(Registro, SearchesByNameOrCodeWhileBrowsing) {
  Janela j(dm);
  // Results are read from the list tab's model, column 2 being the name.
  j.c<QTabWidget>("pgcResponsaveis")->setCurrentIndex(1);
  const auto nomes = [&] {
    QStringList r;
    for (int i = 0; i < j.lista()->model()->rowCount(); ++i)
      r << j.lista()->model()->index(i, 2).data().toString();
    return r;
  };
  // By name, "Á" matches each name containing it, MÁRCIA and OTÁVIO; being non-ASCII it goes in
  // through setText.
  j.digita("edPesquisar", QStringLiteral("Á"));
  j.clica("btnPesquisar");
  EXPECT_EQ(nomes(), (QStringList{u("MÁRCIA"), u("OTÁVIO")}));
  EXPECT_EQ(j.registros(), u(".: 2 Registros encontrados."));

  // With code search, "2" finds JOAQUIM alone; text that is not an integer is refused with a
  // message and the previous result stays.
  QTest::mouseClick(j.c<QRadioButton>("rbCodigo"), Qt::LeftButton);
  j.digita("edPesquisar", QStringLiteral("2"));
  j.clica("btnPesquisar");
  EXPECT_EQ(nomes(), QStringList{u("JOAQUIM")});
  EXPECT_EQ(j.registros(), u(".: 1 Registros encontrados."));

  j.digita("edPesquisar", QStringLiteral("dois"));
  j.clica("btnPesquisar");
  EXPECT_EQ(textos(), QStringList{u("Para pesquisar pelo código, informe um número inteiro.")});
  EXPECT_EQ(nomes(), QStringList{u("JOAQUIM")});
}

TEST_F(Registro, OpeningReportsAFailedImportAndKeepsTheKeys) {
  // With CADCLI's entity gone, an imported row has no entity to go under, so the import fails.
  executa(u("UPDATE CADCLI SET EMPRESA = NULL"));
  // A CONT_RESP key in KVOR.INI makes opening the register attempt an import.
  const QByteArray ini = inst.kvorIniPadrao("[DUVUD]\r\nCONT_RESP=Ana\r\n");
  inst.escreveKvorIni(ini);
  Janela j(dm);
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Error);
  // One error message names the failed import and CADCLI, and the seeded rows are still listed.
  EXPECT_TRUE(mensagens.mensagens[0].text.startsWith(u("Não foi possível importar os responsáveis do arquivo")));
  EXPECT_TRUE(mensagens.mensagens[0].text.contains(u("CADCLI")));
  EXPECT_EQ(j.registros(), u(".: 3 Registros encontrados."));
  // The file bytes are unchanged, so a failed import removes nothing from KVOR.INI.
  QFile f(inst.kvorIni());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), ini);
}

// ------------------------------------------------------------ signer windows

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// written content.
QByteArray leArquivo(const QString &caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(Registro, TheSignerWindowsReadAndWriteTheirKeysOnly) {
  // One entry per signer window: trace label, factory, the title and exit-button text it must
  // show, and per group the values it must read and the keys it must write.
  struct Janelas {
    const char *nome;
    std::function<JanelaSignatarios *()> cria;
    const char *titulo;
    const char *sair;
    // Per group: the edits' values read, then the keys written (name, post, registration).
    QList<QStringList> lidos;
    QList<QStringList> chaves;
  };
  // Besides the keys the windows use, the file holds a lowercase ele_mat, an unrelated BLOCO_NOTAS
  // and a CONFERIDOR in another section; the expected reads show ele_mat read into the ELE_MAT
  // field and the other section's CONFERIDOR ignored.
  const QByteArray duvud =
      "[DUVUD]\r\n"
      "BLOCO_NOTAS=gedit\r\n"
      "ELABORADOR=Benedita\r\n"
      "ele_mat=744\r\n"
      "CONT_RESP=M\xe1rcia\r\n"
      "CONT_CARGO=Contadora\r\n"
      "ALMOX_NOMEVISTO=Concei\xe7\xe3o\r\n"
      "ALMOX_NOMECONF=H\xe9lio\r\n"
      "\r\n"
      "[OUTRA]\r\n"
      "CONFERIDOR=n\xe3o \xe9 desta se\xe7\xe3o\r\n";
  // Groups with two keys have no post edit; the store window has three groups, the other two
  // windows two each.
  const Janelas janelas[] = {
      {"patrimony", [] { return new TfrmCadResponsavel; },
       "  Responsáveis pela Assinatura dos Relatórios do Patrimônio", "&Voltar",
       {{u("Benedita"), u("744")}, {QString(), QString()}},
       {{u("ELABORADOR"), u("ELE_MAT")}, {u("CONFERIDOR"), u("CON_MAT")}}},
      {"accounting", [] { return new TfrmCadResponsavelCont; },
       "  Responsáveis pela Assinatura dos Relatórios da Contabilidade", "&Voltar",
       {{u("Márcia"), u("Contadora"), QString()}, {QString(), QString(), QString()}},
       {{u("CONT_RESP"), u("CONT_CARGO"), u("CONT_MATRI")},
        {u("TESO_NOMECONF"), u("TESO_CARGOCONF"), u("TESO_MATRICONF")}}},
      {"stores", [] { return new TfrmCadResponsavelAlmox; },
       "  Responsáveis pela Assinatura dos Relatórios do Almoxarifado", "&Cancela",
       {{QString(), QString(), QString()}, {u("Conceição"), QString(), QString()}, {u("Hélio"), QString(), QString()}},
       {{u("ALMOX_RESP"), u("ALMOX_CARGO"), u("ALMOX_MATRI")},
        {u("ALMOX_NOMEVISTO"), u("ALMOX_CARGOVISTO"), u("ALMOX_MATRIVISTO")},
        {u("ALMOX_NOMECONF"), u("ALMOX_CARGOCONF"), u("ALMOX_MATRICONF")}}},
  };
  for (const Janelas &caso : janelas) {
    SCOPED_TRACE(caso.nome);
    // Each window starts from the same file, since the previous case rewrote it.
    const QByteArray antes = inst.kvorIniPadrao(duvud);
    inst.escreveKvorIni(antes);
    std::unique_ptr<JanelaSignatarios> w(caso.cria());
    w->show();
    EXPECT_EQ(w->windowTitle(), u("Responsáveis"));
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("pnlTitulo"))->text(), u(caso.titulo));
    auto *sair = w->findChild<QPushButton *>(QStringLiteral("btnSair"));
    EXPECT_EQ(sair->text(), u(caso.sair));
    QByteArray esperado = antes;
    for (int g = 0; g < caso.lidos.size(); ++g) {
      const QString n = QString::number(g + 1);
      // Edits are numbered by group from 1: edNome, then edCargo only in three-key groups, then
      // edMatricula, matching the order of the keys.
      QList<QLineEdit *> edits = {w->findChild<QLineEdit *>(QStringLiteral("edNome") + n)};
      if (caso.chaves[g].size() == 3)
        edits << w->findChild<QLineEdit *>(QStringLiteral("edCargo") + n);
      else
        EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("edCargo") + n), nullptr);
      edits << w->findChild<QLineEdit *>(QStringLiteral("edMatricula") + n);
      for (int k = 0; k < edits.size(); ++k) {
        ASSERT_NE(edits[k], nullptr);
        EXPECT_EQ(edits[k]->text(), caso.lidos[g][k]) << caso.chaves[g][k].toStdString();
        // Each edit gets a value naming its key and group, e.g. "ELABORADOR nº 0", and the
        // expected file is built by applying the same writes with IniFile::withKey in the same
        // order.
        const QString novo = QStringLiteral("%1 nº %2").arg(caso.chaves[g][k]).arg(g);
        edits[k]->setText(novo);
        esperado = IniFile::withKey(esperado, QStringLiteral("DUVUD"), caso.chaves[g][k], novo);
      }
    }
    // After OK the file must equal the expected bytes exactly, so no other key, section or line
    // may change; Sair then closes without asking, as nothing is left unwritten.
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
    EXPECT_TRUE(w->isVisible()) << "\"&OK\" leaves the window open";
    EXPECT_EQ(leArquivo(inst.kvorIni()), esperado);
    QTest::mouseClick(sair, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
  }
  // No window showed any message in any of the three cases.
  EXPECT_TRUE(textos().isEmpty());
}

// A name typed in a signer window and not written with "&OK" is asked about
// before the window closes; "Não" keeps it, "Sim" leaves KVOR.INI alone.
TEST_F(Registro, ASignerWindowAsksBeforeDroppingWhatWasTyped) {
  // The file starts with ELABORADOR=Benedita, which the first name edit shows.
  inst.escreveKvorIni(inst.kvorIniPadrao("[DUVUD]\r\nELABORADOR=Benedita\r\n"));
  const QByteArray antes = leArquivo(inst.kvorIni());
  TfrmCadResponsavel w;
  w.show();
  auto *nome = w.findChild<QLineEdit *>(QStringLiteral("edNome1"));
  // selectAll so the typed name replaces Benedita instead of joining it.
  nome->selectAll();
  QTest::keyClicks(nome, u("Outra Pessoa"));
  for (const std::function<void()> &sai :
       std::initializer_list<std::function<void()>>{
           [&] { QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btnSair")), Qt::LeftButton); },
           [&] { QTest::keyClick(&w, Qt::Key_Escape); }, [&] { w.close(); }}) {
    // Each exit, Sair, Esc or close, gets a fresh No and must ask exactly once with No as the
    // default, leaving the window and the text as they were.
    mensagens.mensagens.clear();
    mensagens.respostas = {MessageAnswer::No};
    sai();
    ASSERT_EQ(mensagens.mensagens.size(), 1);
    EXPECT_EQ(mensagens.mensagens[0].text, kPerguntaDescartar);
    EXPECT_EQ(mensagens.mensagens[0].padrao, MessageAnswer::No);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(nome->text(), u("Outra Pessoa"));
  }
  // With Yes the window closes and KVOR.INI keeps its bytes: the typed name is dropped.
  mensagens.respostas = {MessageAnswer::Yes};
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btnSair")), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(leArquivo(inst.kvorIni()), antes);

  // Written with "&OK": nothing left to ask about.
  w.show();
  // The same edit is reused after reopening; typing again and writing with OK leaves nothing
  // unsaved, so Sair closes without a question.
  nome->selectAll();
  QTest::keyClicks(nome, u("Outra Pessoa"));
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
  mensagens.mensagens.clear();
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btnSair")), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
}

TEST_F(Registro, TheAccountantSavedInItsWindowBecomesARowWhenTheRegisterOpens) {
  // BLOCO_NOTAS is the only key, so after the import round trip the file can be compared against
  // this content exactly.
  inst.escreveKvorIni(inst.kvorIniPadrao("[DUVUD]\r\nBLOCO_NOTAS=C:\\windows\\notepad.exe\r\n"));
  {
    // The inner scope destroys this window before the register opens.
    TfrmCadResponsavelCont w;
    w.show();
    w.findChild<QLineEdit *>(QStringLiteral("edNome1"))->setText(u("ANA CONTADORA"));
    w.findChild<QLineEdit *>(QStringLiteral("edCargo1"))->setText(u("Contadora"));
    // OK writes the accountant's name and post to KVOR.INI.
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
  }
  {
    // Opening the register imports them as code 4 under entity 1, the CADCLI entity, typed
    // ELABORADO with role CONTADOR and no registration.
    Janela j(dm);
    EXPECT_EQ(j.registros(), u(".: 4 Registros encontrados."));
  }
  EXPECT_EQ(banco().value(3), u("1|4|ANA CONTADORA|-|Contadora|ELABORADO|CONTADOR"));
  // After the import KVOR.INI is back to its starting content, so the written keys were taken out
  // of it.
  EXPECT_EQ(leArquivo(inst.kvorIni()), inst.kvorIniPadrao("[DUVUD]\r\nBLOCO_NOTAS=C:\\windows\\notepad.exe\r\n"));
  TfrmCadResponsavelCont w;
  w.show();
  // A fresh accountant window finds no name to show, and nothing was reported along the way.
  EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("edNome1"))->text(), QString());
  EXPECT_TRUE(textos().isEmpty());
}

TEST_F(Registro, TheMenuOpensTheRegister) {
  // The menu exists only once carrega succeeds.
  TFrmPrincipalRJ principal(dm);
  ASSERT_TRUE(principal.carrega());
  QAction *item = principal.findChild<QAction *>(QStringLiteral("mnuCadResponsaveis"));
  ASSERT_NE(item, nullptr);
  bool aberta = false;
  // The register opens modally; the handler checks it loaded the three seeded rows and closes it
  // with Voltar, and aberta proves the action opened it at all.
  test::quandoAbrir<TFrmCadResponsaveis>([&](TFrmCadResponsaveis *d) {
    aberta = true;
    EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("pnlRegistros"))->text(), u(".: 3 Registros encontrados."));
    QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnVoltar")), Qt::LeftButton);
  });
  item->trigger();
  EXPECT_TRUE(aberta);
}

// What the register cannot keep is refused at "&Ok" with the field named and
// focused, and the typed text stays whole: a pasted name longer than its
// column, an entity whose search was cancelled.
TEST_F(Registro, OkRefusesWhatTheRegisterCannotKeepAndKeepsWhatWasTyped) {
  Janela j(dm);
  j.clica("btnInserir");
  j.edit("edEmpresa")->setText(QStringLiteral("1"));
  // A 109-character name, longer than the name column allows.
  const QString longo = QString(109, QLatin1Char('M'));
  j.edit("edNome")->setText(longo); // a paste: nothing cut by the field
  EXPECT_EQ(j.texto("edNome"), longo);
  j.digita("edCargo", u("Contadora"));
  j.escolhe("ComboAssina", QStringLiteral("ELABORADO"));
  j.clica("btnOk");
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Information);
  // The message gives the limit, 60, and the length typed, 109; focus goes to the name and the
  // text stays whole.
  EXPECT_EQ(textos(), QStringList{u("O campo Nome aceita no máximo 60 caracteres, e o texto informado tem 109.")});
  EXPECT_EQ(QApplication::focusWidget(), j.edit("edNome"));
  EXPECT_TRUE(j.editando());
  EXPECT_EQ(j.texto("edNome"), longo);
  EXPECT_EQ(banco(), kInicial);

  // Entity 77 does not exist; its search is cancelled and "&Ok" refuses it.
  j.digita("edNome", u("ANA"));
  // Cancelling the lookup with Voltar leaves the typed 77 in place.
  test::quandoAbrir<TFrmPesquisaEmpresa>([](TFrmPesquisaEmpresa *d) {
    QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnVoltar")), Qt::LeftButton);
  });
  j.digita("edEmpresa", QStringLiteral("77"));
  QTest::keyClick(j.edit("edEmpresa"), Qt::Key_Return);
  j.ativa();
  EXPECT_EQ(j.texto("edEmpresa"), QStringLiteral("77"));
  // Ok refuses an entity missing from TABEMPRESA and puts focus on the entity field, with the
  // table untouched.
  j.clica("btnOk");
  EXPECT_EQ(textos(), QStringList{u("A entidade 77 não está cadastrada: informe o código de uma entidade "
                                    "existente ou escolha-a na pesquisa de entidades.")});
  EXPECT_EQ(QApplication::focusWidget(), j.edit("edEmpresa"));
  EXPECT_EQ(banco(), kInicial);

  // Corrected, the record is saved and the save confirmed.
  j.edit("edEmpresa")->setText(QStringLiteral("2"));
  // With entity 2 the insert saves under code 4 with no role chosen, so TIPO_RESP is stored as
  // NULL.
  j.clica("btnOk");
  EXPECT_EQ(textos(), QStringList{u("Gravação efetuada com Sucesso!")});
  EXPECT_FALSE(j.editando());
  EXPECT_EQ(banco().value(3), u("2|4|ANA|-|Contadora|ELABORADO|-"));
}
