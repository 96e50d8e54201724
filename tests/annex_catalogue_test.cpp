// The annex catalogue: its rows, the month period texts, the entity list and
// the lookups the report windows call, the Word models copied once and opened
// in an editor, the catalogue window driven as a clerk would, and the frame
// every annex report window shares.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "annexes/annex_catalogue.h"
#include "annexes/annex_report.h"
#include "annexes/ui/annex_catalogue_window.h"
#include "annexes/ui/annex_openers.h"
#include "annexes/ui/annex_report_window.h"
#include "annexes/word_models.h"
#include "formatting/entity_entry.h"
#include "main_window/ui/main_window.h"
#include "platform/host.h"
#include "shell/data_module.h"
#include "support/installation.h"
#include "support/pdf_text.h"
#include "support/recording_presenter.h"

// Lets gtest print QString values quoted and readable in failure messages, so a mismatch of
// accented text shows both sides.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace tcerj;

namespace {

// Reads a UTF-8 literal, so the accented expected texts compare equal to the program's QStrings.
QString u(const char *s) { return QString::fromUtf8(s); }

// ---------------------------------------------------------------- pure parts

TEST(AnnexCatalogue, TwentySevenRowsWordModelsAndReportsInTheirOrder) {
  const QVector<ItemCatalogo> &c = catalogoAnexos();
  // 27 rows in a fixed order; the indexes checked below (0, 3, 19, 26) depend on that order.
  ASSERT_EQ(c.size(), 27);
  EXPECT_EQ(c[0].modelo, u("MODELO 1"));
  EXPECT_EQ(c[0].arquivoWord, u("Modelo.01.doc"));
  EXPECT_EQ(c[3].modelo, u("MODELO 6"));
  EXPECT_EQ(c[3].descricao, u("Conciliação Bancária"));
  EXPECT_FALSE(c[3].ehModeloWord());
  EXPECT_EQ(c[19].descricao, u("Bens em Almoxarifado - Termo de Verficação - *doc"));
  EXPECT_EQ(c[26].modelo, u("Quadro A"));
  // Every Word model, and only they, is marked "*doc" and names its file
  // after its number.
  int word = 0;
  // Walks every row: a Word model must be exactly a row whose description ends in "*doc", and its
  // file is named from its number.
  for (const ItemCatalogo &i : c) {
    EXPECT_EQ(i.ehModeloWord(), i.descricao.endsWith(u("*doc"))) << i.modelo.toStdString();
    if (i.ehModeloWord()) {
      ++word;
      // mid(7) skips "MODELO " (seven characters), and the number is padded to two digits, e.g.
      // "MODELO 9" gives 9 and "Modelo.09.doc".
      const int n = i.modelo.mid(7).toInt();
      EXPECT_EQ(i.arquivoWord, QStringLiteral("Modelo.%1.doc").arg(n, 2, 10, QLatin1Char('0')));
    }
  }
  // 15 of the 27 rows are Word models; the other 12 are reports.
  EXPECT_EQ(word, 15);
  const QStringList meses = mesesDeReferencia();
  ASSERT_EQ(meses.size(), 12);
  EXPECT_EQ(meses[2], u("03 - Março"));
  EXPECT_EQ(meses[11], u("12 - Dezembro"));
}

TEST(AnnexCatalogue, PeriodTextsOfAMonthEndOnItsLastDayLeapFebruaryIncluded) {
  struct Caso {
    int mes, ano;
    const char *iniMes, *fimMes, *iniBarra, *fimBarra;
  };
  // February covers every leap-year rule: 2012 (divisible by 4) and 2000 (by 400) have 29 days,
  // 2010 and 1900 (by 100, not 400) have 28; the other months check 31 and 30 day ends.
  const Caso casos[] = {
      {2, 2012, "01.02.2012", "29.02.2012", "01/02/2012", "29/02/2012"},
      {2, 2010, "01.02.2010", "28.02.2010", "01/02/2010", "28/02/2010"},
      {2, 2000, "01.02.2000", "29.02.2000", "01/02/2000", "29/02/2000"},
      {2, 1900, "01.02.1900", "28.02.1900", "01/02/1900", "28/02/1900"},
      {3, 2010, "01.03.2010", "31.03.2010", "01/03/2010", "31/03/2010"},
      {4, 2010, "01.04.2010", "30.04.2010", "01/04/2010", "30/04/2010"},
      {12, 2010, "01.12.2010", "31.12.2010", "01/12/2010", "31/12/2010"},
  };
  for (const Caso &c : casos) {
    const std::optional<PeriodoMes> p = periodoDoMes(c.mes, c.ano);
    ASSERT_TRUE(p) << c.mes << "/" << c.ano;
    EXPECT_EQ(p->sDtIniMes, u(c.iniMes));
    EXPECT_EQ(p->sDtFimMes, u(c.fimMes));
    EXPECT_EQ(p->sDtIniBarra, u(c.iniBarra));
    EXPECT_EQ(p->sDtFimBarra, u(c.fimBarra));
    // fim() must be the same last day that the slash text spells.
    EXPECT_EQ(p->fim(), QDate::fromString(u(c.fimBarra), u("dd/MM/yyyy")));
  }
  // A month outside 1 to 12, or year 0 (what an unreadable working year becomes), gives no period
  // at all.
  EXPECT_FALSE(periodoDoMes(0, 2010));
  EXPECT_FALSE(periodoDoMes(13, 2010));
  EXPECT_FALSE(periodoDoMes(3, 0)) << "an unreadable working year";
}

TEST(AnnexCatalogue, TheEntityOfAListEntryIsTheWholeNumberBeforeTheDash) {
  // The entity is the whole run of digits before the first " - ": three digits are not cut to two,
  // and a later dash in the name is ignored; no leading number gives nullopt.
  const std::pair<const char *, std::optional<int>> casos[] = {
      {"00 - CONSOLIDADO", 0},
      {"07 - CÂMARA MUNICIPAL", 7},
      {"12 - FUNDO", 12},
      {"123 - FUNDO MUNICIPAL DE SAÚDE", 123},   // not 12
      {"1 - PREFEITURA", 1},                    // the relationship windows' entries
      {"4500 - AUTARQUIA - ÁGUAS", 4500},       // a " - " in the name
      {"<CONSOLIDADO>", std::nullopt},
      {"", std::nullopt},
      {"AB - NOME", std::nullopt},
  };
  for (const auto &[entrada, esperado] : casos)
    EXPECT_EQ(entidadeDaEntrada(u(entrada)), esperado) << entrada;
  // Writing pads to two digits but keeps a longer number whole, and reading back the written entry
  // gives the same number.
  EXPECT_EQ(entradaDaEntidade(7, u("CÂMARA")), u("07 - CÂMARA"));
  EXPECT_EQ(entradaDaEntidade(123, u("FUNDO")), u("123 - FUNDO"));
  EXPECT_EQ(entidadeDaEntrada(entradaDaEntidade(123, u("FUNDO"))), 123);
}

// ---------------------------------------------------------------- Word models

// Starts nothing; records what it was asked to start.
struct Iniciador {
  struct Pedido {
    QString programa;
    QStringList argumentos;
  };
  // Installs a launcher hook that records each program and argument list it is asked to start and
  // answers `sucesso`, so no real editor ever runs.
  explicit Iniciador(bool sucesso = true) {
    setIniciadorDeProgramas([this, sucesso](const QString &p, const QStringList &a) {
      pedidos.append({p, a});
      return sucesso;
    });
  }
  // The hook captures this, so it is cleared when the recorder goes out of scope, before any later
  // test can reach it.
  ~Iniciador() { setIniciadorDeProgramas({}); }
  QList<Pedido> pedidos;
};

// An unopenable file reads as the "<ausente>" marker, so a missing copy never equals any expected
// content.
QByteArray le(const QString &caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Creates the parent folders first; the ASSERT only leaves this helper, not the calling test.
void escreve(const QString &caminho, const QByteArray &conteudo) {
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(conteudo);
}

struct PastasModelos {
  // Declared first so its path exists when the two roots below are initialised; all of it is
  // removed with the struct.
  QTemporaryDir dir;
  QString tabelas = dir.path() + u("/TABDEF/");
  QString dados = dir.path() + u("/ARQ2010/");
};

TEST(AnnexWordModels, CopiedOnceThenTheEditedCopyIsOpenedUnchanged) {
  PastasModelos p;
  escreve(p.tabelas + u("rj/Modelo.07.doc"), "modelo do tribunal");
  Iniciador iniciador;

  // The first open copies TABDEF/rj/Modelo.07.doc into the data folder's rj and starts the editor
  // on the copy.
  const AberturaModelo primeira =
      abreModeloWord(p.tabelas, p.dados, u("Modelo.07.doc"), u("/opt/editor/bin/editor --novo"));
  ASSERT_EQ(primeira.situacao, AberturaModelo::Aberto) << primeira.mensagem.toStdString();
  EXPECT_TRUE(primeira.copiada);
  EXPECT_EQ(primeira.copia, p.dados + u("rj/Modelo.07.doc"));
  EXPECT_EQ(le(primeira.copia), "modelo do tribunal");

  // The clerk edits the copy; the court's model changes with an update.
  escreve(primeira.copia, "preenchido pelo contador");
  // Both the copy and the court's model change before the second open.
  escreve(p.tabelas + u("rj/Modelo.07.doc"), "modelo novo");
  // The second open finds the copy already there: it copies nothing, so the clerk's edits survive
  // an updated model.
  const AberturaModelo segunda =
      abreModeloWord(p.tabelas, p.dados, u("Modelo.07.doc"), u("/opt/editor/bin/editor --novo"));
  ASSERT_EQ(segunda.situacao, AberturaModelo::Aberto);
  EXPECT_FALSE(segunda.copiada);
  EXPECT_EQ(le(segunda.copia), "preenchido pelo contador");

  // One start per open; the command line "/opt/editor/bin/editor --novo" is split into the program
  // and its own argument, and the copy's native path is appended last.
  ASSERT_EQ(iniciador.pedidos.size(), 2);
  for (const Iniciador::Pedido &pedido : iniciador.pedidos) {
    EXPECT_EQ(pedido.programa, u("/opt/editor/bin/editor"));
    EXPECT_EQ(pedido.argumentos, QStringList({u("--novo"), QDir::toNativeSeparators(p.dados + u("rj/Modelo.07.doc"))}));
  }
}

// When the model is missing from TABDEF, the data folder's rj is not even created and no program
// is asked to start.
TEST(AnnexWordModels, AMissingModelCopiesNothingAndStartsNothing) {
  PastasModelos p;
  Iniciador iniciador;
  const AberturaModelo r = abreModeloWord(p.tabelas, p.dados, u("Modelo.13.doc"), u("editor"));
  EXPECT_EQ(r.situacao, AberturaModelo::ModeloAusente);
  EXPECT_EQ(r.mensagem,
            u("Arquivo Não encontrado, Efetue uma Atualização do Módulo: \"KVOR - Auxiliares (Tabdef)\"!"));
  EXPECT_FALSE(QFileInfo::exists(p.dados + u("rj")));
  EXPECT_TRUE(iniciador.pedidos.isEmpty());
}

// The launcher answers false: the result is FalhaEditor, its message names both the file and the
// program, and the copy already made is left in place.
TEST(AnnexWordModels, AnEditorThatDoesNotStartIsToldAndTheCopyStays) {
  PastasModelos p;
  escreve(p.tabelas + u("rj/Modelo.01.doc"), "modelo");
  Iniciador iniciador(false);
  const AberturaModelo r = abreModeloWord(p.tabelas, p.dados, u("Modelo.01.doc"), u("/sem/editor"));
  EXPECT_EQ(r.situacao, AberturaModelo::FalhaEditor);
  EXPECT_TRUE(r.mensagem.contains(u("Modelo.01.doc"))) << r.mensagem.toStdString();
  EXPECT_TRUE(r.mensagem.contains(QDir::toNativeSeparators(u("/sem/editor")))) << r.mensagem.toStdString();
  EXPECT_TRUE(r.mensagem.contains(u("não pôde ser iniciado"))) << r.mensagem.toStdString();
  EXPECT_EQ(le(p.dados + u("rj/Modelo.01.doc")), "modelo");
}

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
// A blank program setting (spaces only) falls back to xdg-open with the copy as its single
// argument.
TEST(AnnexWordModels, WithoutAProgramNamedTheDesktopOpensTheCopy) {
  PastasModelos p;
  escreve(p.tabelas + u("rj/Modelo.01.doc"), "modelo");
  Iniciador iniciador;
  const AberturaModelo r = abreModeloWord(p.tabelas, p.dados, u("Modelo.01.doc"), u("  "));
  ASSERT_EQ(r.situacao, AberturaModelo::Aberto);
  ASSERT_EQ(iniciador.pedidos.size(), 1);
  EXPECT_EQ(iniciador.pedidos[0].programa, u("xdg-open"));
  EXPECT_EQ(iniciador.pedidos[0].argumentos, QStringList{p.dados + u("rj/Modelo.01.doc")});
}
#endif

// ---------------------------------------------------------------- the database

class AnnexDatabase : public ::testing::Test {
protected:
  // Every test starts connected and with the same rows: one installation record, entities 1, 7 and
  // 123, and two signers.
  void SetUp() override {
    ASSERT_TRUE(dm.conecta());
    executa(u("INSERT INTO CADCLI (MEXER, CLNT1, ENDERE, CGC, CID, EMPRESA) "
              "VALUES (2012, 'MUNICÍPIO DE SANTA LUZIA', 'PRAÇA CENTRAL, 1', '11.222.333/0001-81', 'SANTA LUZIA', 1)"));
    executa(u("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME, ENDERECO, CGC) "
              "VALUES (1, 'PREFEITURA', 'N', 'RUA DA PREFEITURA', '00.000.000/0001-91')"));
    executa(u("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME, ENDERECO, CGC) "
              "VALUES (7, 'CÂMARA MUNICIPAL', 'T', 'RUA DA CÂMARA, 7', '22.333.444/0001-05')"));
    // Entity 123 has MNOME NULL, the case that must behave like 'N'.
    executa(u("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (123, 'FUNDO DE SAÚDE', NULL)"));
    executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, MATRICULA, TIPO_RELAT, TIPO_RESP) "
              "VALUES (1, 1, 'MÁRCIA', 'Contadora', '10.234-5', 'ELABORADO', 'CONTADOR')"));
    // Doubled apostrophes in the SQL literal store one each, giving the values with apostrophes
    // that Retorna_Cargo must bind.
    executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, MATRICULA, TIPO_RELAT, TIPO_RESP) "
              "VALUES (123, 2, 'JOÃO D''ÁVILA', 'Gestor', '99', 'VISTO', 'GESTOR D''ÁGUA')"));
  }
  void executa(const QString &sql) {
    QSqlQuery q(dm.conexao());
    // A failing statement stops the test and shows the SQL with the engine's text.
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  }

  // Members are built in this order, so the installation exists before dm connects, and dm,
  // destroyed first, drops "Conexao" before the installation goes away.
  test::Instalacao inst;
  test::RecordingPresenter mensagens;
  Tdm dm;
};

TEST_F(AnnexDatabase, RetornaEntidadeTakesTheEntitysOwnDataOnlyWhenItsNameIsItsOwn) {
  struct Caso {
    const char *campo;
    int empresa;
    const char *esperado;
  };
  // MNOME 'T' gives the entity's own row. 'N', NULL, or entity 0 (which has no row) gives the
  // installation's name, address and city from CADCLI, with an empty CNPJ. An unknown field gives
  // empty text.
  const Caso casos[] = {
      {"NOME", 7, "CÂMARA MUNICIPAL"},
      {"ENDERECO", 7, "RUA DA CÂMARA, 7"},
      {"CNPJ", 7, "22.333.444/0001-05"},
      {"CIDADE", 7, "SANTA LUZIA"},
      {"NOME", 1, "MUNICÍPIO DE SANTA LUZIA"},   // MNOME 'N': the installation's
      {"ENDERECO", 1, "PRAÇA CENTRAL, 1"},
      {"CNPJ", 1, ""},                           // and no CNPJ
      {"NOME", 123, "MUNICÍPIO DE SANTA LUZIA"}, // MNOME NULL
      {"CNPJ", 123, ""},
      {"NOME", 0, "MUNICÍPIO DE SANTA LUZIA"},   // consolidated: no entity row
      {"CIDADE", 0, "SANTA LUZIA"},
      {"TELEFONE", 7, ""},
  };
  for (const Caso &c : casos) {
    QString erro;
    EXPECT_EQ(Retorna_Entidade(dm.conexao(), u(c.campo), c.empresa, &erro), u(c.esperado))
        << c.campo << " " << c.empresa;
    // None of these reads is a failure, not even the unknown field or the missing entity row, so
    // the reason must stay empty.
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
  }
}

TEST_F(AnnexDatabase, RetornaCargoGivesTheSignersColumnOrAnEmptySignature) {
  struct Caso {
    const char *relat, *resp;
    int empresa;
    const char *coluna, *esperado;
  };
  const Caso casos[] = {
      {"ELABORADO", "CONTADOR", 1, "NOME", "MÁRCIA"},
      {"elaborado", "contador", 1, "MATRICULA", "10.234-5"},    // compared upper-cased
      {"ELABORADO", "CONTADOR", 0, "CARGO", "Contadora"},       // 0: the installation's entity
      {"VISTO", "GESTOR D'ÁGUA", 123, "NOME", "JOÃO D'ÁVILA"},  // an apostrophe is a value, bound
      {"ELABORADO", "CONTADOR", 7, "NOME", ""},                 // nobody registered
      {"CONFERIDO", "CONTADOR", 1, "NOME", ""},
      {"ELABORADO", "CONTADOR", 1, "NAO_EXISTE", ""},           // unknown column
  };
  // Each case reads one column of the signer matched by report type, responsibility and entity; a
  // missing signer or an unknown column gives empty text.
  for (const Caso &c : casos)
    EXPECT_EQ(Retorna_Cargo(dm.conexao(), u(c.relat), u(c.resp), c.empresa, u(c.coluna)), u(c.esperado))
        << c.relat << " " << c.resp << " " << c.empresa << " " << c.coluna;
}

TEST_F(AnnexDatabase, AFailedReadGivesEmptyTextsAndItsReason) {
  QString erro;
  // A default QSqlDatabase cannot run anything: empty text, and the reason is filled.
  EXPECT_EQ(Retorna_Entidade(QSqlDatabase(), u("NOME"), 7, &erro), QString());
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_EQ(Retorna_Cargo(QSqlDatabase(), u("ELABORADO"), u("CONTADOR"), 1, u("NOME")), QString());
  // Dropping the signers' table makes the query itself fail, and the result is still plain empty
  // text.
  executa(u("DROP TABLE RESPONSAVEIS"));
  EXPECT_EQ(Retorna_Cargo(dm.conexao(), u("ELABORADO"), u("CONTADOR"), 1, u("NOME")), QString());
  // A database without MNOME prints the installation's name.
  executa(u("ALTER TABLE TABEMPRESA DROP MNOME"));
  // Without the MNOME column, entity 7, though marked 'T', falls back to the installation's name.
  EXPECT_EQ(Retorna_Entidade(dm.conexao(), u("NOME"), 7), u("MUNICÍPIO DE SANTA LUZIA"));
}

// ---------------------------------------------------------------- the catalogue window

// What the last opener was handed.
std::optional<ContextoAnexo> g_contexto;
// Counts openings, so a test can prove that nothing was opened at all.
int g_aberturas = 0;
void registraAbertura(const ContextoAnexo &c, QWidget *) {
  g_contexto = c;
  ++g_aberturas;
}

// Puts the recorder in a row's place for the life of the test.
struct AbridorTeste {
  // Swaps the recorder into row `m`'s place, keeping the opener that was there, and starts from no
  // recorded opening.
  explicit AbridorTeste(const QString &m) : modelo(m), antes(trocaAbridorDoAnexo(m, registraAbertura)) {
    g_contexto.reset();
    g_aberturas = 0;
  }
  // Puts the kept opener back, so later tests open the real windows again.
  ~AbridorTeste() {
    trocaAbridorDoAnexo(modelo, antes);
    g_contexto.reset();
  }
  QString modelo;
  AbreAnexo antes;
};

class AnnexCatalogueWindow : public AnnexDatabase {
protected:
  // The window is built only after the rows are seeded, because it fills its entity list from the
  // database when it is created.
  void SetUp() override {
    AnnexDatabase::SetUp();
    janela = std::make_unique<TfrmRJ_ANEXOS>(dm);
    janela->resize(1024, 700);
    janela->show();
    // Waits until the window is on screen, so visual rects and mouse clicks hit real pixels.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
  }
  // Finds a child by object name; a missing one adds a non-fatal failure naming it.
  template <class W> W *c(const char *nome) {
    W *x = janela->findChild<W *>(QString::fromLatin1(nome));
    EXPECT_NE(x, nullptr) << nome;
    return x;
  }
  // Row of a model in the catalogue, which the window's list follows row for row; -1 and a failure
  // when the name is unknown.
  int linhaDe(const QString &modelo) {
    for (int i = 0; i < catalogoAnexos().size(); ++i)
      if (catalogoAnexos()[i].modelo == modelo)
        return i;
    ADD_FAILURE() << modelo.toStdString();
    return -1;
  }
  // A click on the row, as the clerk does.
  void clica(const QString &modelo) {
    auto *lista = c<QTableView>("lstAnexos");
    // Clicks column 1, the description, and scrolls first, so the row's rect lies inside the
    // viewport when it is clicked.
    const QModelIndex i = lista->model()->index(linhaDe(modelo), 1);
    lista->scrollTo(i);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(i).center());
  }
  // The data folder and the tables folder under the installation's KVOR root.
  QString dados() const { return inst.raizKvor() + u("ARQ2010/"); }
  QString tabelas() const { return inst.raizKvor() + u("TABDEF/"); }

  std::unique_ptr<TfrmRJ_ANEXOS> janela;
};

TEST_F(AnnexCatalogueWindow, ListsTheEntitiesAndTheAnnexesBandedWithTheirImages) {
  auto *empresas = c<QComboBox>("cboEmpresa");
  QStringList itens;
  for (int i = 0; i < empresas->count(); ++i)
    itens << empresas->itemText(i);
  // The consolidated entry "00" comes first, then one entry per seeded entity, each number padded
  // to at least two digits.
  EXPECT_EQ(itens, QStringList({u("00 - CONSOLIDADO"), u("01 - PREFEITURA"), u("07 - CÂMARA MUNICIPAL"),
                                u("123 - FUNDO DE SAÚDE")}));
  EXPECT_EQ(empresas->currentIndex(), 0);
  EXPECT_EQ(janela->CODEMP(), 0);
  EXPECT_EQ(c<QComboBox>("cboMes")->currentIndex(), -1) << "no month chosen at first";
  EXPECT_EQ(c<QLabel>("lblDeliberacao")->text(), u("Deliberação TCE-RJ Nº 200/96"));

  const QAbstractItemModel *m = c<QTableView>("lstAnexos")->model();
  ASSERT_EQ(m->rowCount(), 27);
  EXPECT_EQ(m->index(3, 0).data().toString(), u("MODELO 6"));
  EXPECT_EQ(m->index(3, 1).data().toString(), u("Conciliação Bancária"));
  // Rows are banded: row 0 is tinted and row 1 is white.
  EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xE9, 0xF3, 0xE9));
  EXPECT_EQ(m->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
  // Word models and reports show different images; so do opened and not opened.
  const QIcon word = m->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
  const QIcon relatorio = m->index(3, 0).data(Qt::DecorationRole).value<QIcon>();
  ASSERT_FALSE(word.isNull());
  ASSERT_FALSE(relatorio.isNull());
  // QIcon has no equality, so the two images are compared as rendered pixmaps.
  EXPECT_NE(word.pixmap(34, 18).toImage(), relatorio.pixmap(34, 18).toImage());
  EXPECT_FALSE(c<QTableView>("lstAnexos")->horizontalHeader()->isVisible());
}

// On a 1024x768 screen (the main window under a 30-pixel title bar) the 27
// annexes show without scrolling.
TEST_F(AnnexCatalogueWindow, TheWholeCatalogueFitsA1024x768Screen) {
  TFrmPrincipalRJ principal(dm);
  // 768 pixels less the 30-pixel title bar.
  principal.resize(1024, 768 - 30);
  principal.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
  principal.anexos();
  auto *catalogo = qobject_cast<TfrmRJ_ANEXOS *>(principal.filho());
  ASSERT_NE(catalogo, nullptr);
  auto *lista = catalogo->findChild<QTableView *>(QStringLiteral("lstAnexos"));
  ASSERT_NE(lista, nullptr);
  // Lets the layout settle before the last row and the viewport are measured.
  QCoreApplication::processEvents();
  ASSERT_EQ(lista->model()->rowCount(), 27);
  const QRect ultima = lista->visualRect(lista->model()->index(26, 1));
  EXPECT_LE(ultima.bottom(), lista->viewport()->height())
      << "last row ends at " << ultima.bottom() << ", the list shows " << lista->viewport()->height();
  // Fitting must not come from shrinking rows below the icon height plus 2 pixels.
  EXPECT_GE(lista->rowHeight(0), lista->iconSize().height() + 2) << "the images stay whole";
  principal.close();
}

TEST_F(AnnexCatalogueWindow, WithoutAMonthNothingOpens) {
  AbridorTeste abridor(u("MODELO 6"));
  Iniciador iniciador;
  escreve(tabelas() + u("rj/Modelo.01.doc"), "modelo");
  // A report and a Word model both need a month; the messages are cleared after each click so each
  // one is counted alone.
  for (const char *modelo : {"MODELO 6", "MODELO 1"}) {
    clica(u(modelo));
    ASSERT_EQ(mensagens.mensagens.size(), 1) << modelo;
    EXPECT_EQ(mensagens.mensagens[0].text, u("Escolha o Mês de Referência !"));
    EXPECT_EQ(mensagens.mensagens[0].caption, u("Atenção"));
    EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Information);
    mensagens.mensagens.clear();
  }
  // Nothing was opened, started or copied, and no row is marked as opened.
  EXPECT_EQ(g_aberturas, 0);
  EXPECT_TRUE(iniciador.pedidos.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(dados() + u("rj")));
  EXPECT_FALSE(janela->modelo().aberto(0));
  EXPECT_FALSE(janela->modelo().aberto(3));
}

TEST_F(AnnexCatalogueWindow, AReportOpensWithTheMonthsPeriodAndTheChosenEntityAndIsMarked) {
  AbridorTeste abridor(u("MODELO 21"));
  // Index 1 is February; the year 2012 comes from the installation record's MEXER.
  c<QComboBox>("cboMes")->setCurrentIndex(1); // "02 - Fevereiro" of 2012, a leap year
  c<QComboBox>("cboEmpresa")->setCurrentIndex(3);
  // Entry 3 is "123 - FUNDO DE SAÚDE", and CODEMP is read from it as 123.
  EXPECT_EQ(janela->CODEMP(), 123) << "the whole number, not its first two digits";

  clica(u("MODELO 21"));
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
  ASSERT_EQ(g_aberturas, 1);
  ASSERT_TRUE(g_contexto);
  EXPECT_EQ(g_contexto->CODEMP, 123);
  EXPECT_EQ(g_contexto->AnoATUAL, u("2012"));
  EXPECT_EQ(g_contexto->MesRef, u("02"));
  EXPECT_EQ(g_contexto->indiceMes, 1);
  EXPECT_EQ(g_contexto->periodo.sDtIniMes, u("01.02.2012"));
  EXPECT_EQ(g_contexto->periodo.sDtFimMes, u("29.02.2012"));
  EXPECT_EQ(g_contexto->periodo.sDtFimBarra, u("29/02/2012"));
  EXPECT_TRUE(g_contexto->db.isOpen());
  const int linha = linhaDe(u("MODELO 21"));
  EXPECT_TRUE(janela->modelo().aberto(linha));
  EXPECT_TRUE(c<QTableView>("lstAnexos")->model()->index(linha, 0).data(ModeloCatalogoAnexos::AbertoRole).toBool());
  // Opening a report also creates the XLS working folder under the data folder.
  EXPECT_TRUE(QFileInfo(dados() + u("XLS")).isDir()) << "the working folder of the reports";

  // Back to the consolidated entry: the next report gets entity 0.
  c<QComboBox>("cboEmpresa")->setCurrentIndex(0);
  c<QComboBox>("cboEmpresa")->setCurrentIndex(2);
  clica(u("MODELO 21"));
  EXPECT_EQ(g_contexto->CODEMP, 7);
  c<QComboBox>("cboEmpresa")->setCurrentIndex(0);
  clica(u("MODELO 21"));
  EXPECT_EQ(g_contexto->CODEMP, 0);
}

TEST_F(AnnexCatalogueWindow, AReportWithoutItsWindowIsNotAvailable) {
  AbridorTeste semJanela(u("MODELO 12"));
  // The guard has already kept the real opener, so its destructor restores that opener even after
  // this null swap.
  trocaAbridorDoAnexo(u("MODELO 12"), nullptr);
  c<QComboBox>("cboMes")->setCurrentIndex(2);
  clica(u("MODELO 12"));
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].text, u("Relátorio Não Disponível!"));
  EXPECT_EQ(mensagens.mensagens[0].caption, u("ATENÇÃO"));
  EXPECT_FALSE(janela->modelo().aberto(linhaDe(u("MODELO 12"))));
}

TEST_F(AnnexCatalogueWindow, AWordModelOpensTheCopyInTheProgramOfTheSettings) {
  // The DUVUD section's EDITOR_MODELOS setting names the program that opens Word models.
  inst.escreveKvorIni(inst.kvorIniPadrao("[DUVUD]\r\nEDITOR_MODELOS=/usr/local/bin/registrador\r\n"));
  escreve(tabelas() + u("rj/Modelo.09.doc"), "modelo 9");
  // A copy already in the data folder is opened as it is, not replaced with the court's model.
  escreve(dados() + u("rj/Modelo.09.doc"), "editado");
  Iniciador iniciador;
  c<QComboBox>("cboMes")->setCurrentIndex(2);
  clica(u("MODELO 9"));
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
  ASSERT_EQ(iniciador.pedidos.size(), 1);
  EXPECT_EQ(iniciador.pedidos[0].programa, u("/usr/local/bin/registrador"));
  EXPECT_EQ(iniciador.pedidos[0].argumentos, QStringList{QDir::toNativeSeparators(dados() + u("rj/Modelo.09.doc"))});
  EXPECT_EQ(le(dados() + u("rj/Modelo.09.doc")), "editado");
  EXPECT_TRUE(janela->modelo().aberto(linhaDe(u("MODELO 9"))));
}

// No MODELO 13 file is written into TABDEF, so the window tells the clerk and copies nothing.
TEST_F(AnnexCatalogueWindow, AMissingWordModelIsToldAndNothingIsCopied) {
  Iniciador iniciador;
  c<QComboBox>("cboMes")->setCurrentIndex(0);
  clica(u("MODELO 13"));
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].text, kMensagemModeloAusente);
  EXPECT_EQ(mensagens.mensagens[0].caption, u("ATENÇÃO"));
  EXPECT_TRUE(iniciador.pedidos.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(dados() + u("rj/Modelo.13.doc")));
  EXPECT_FALSE(janela->modelo().aberto(linhaDe(u("MODELO 13"))));
}

TEST_F(AnnexCatalogueWindow, AnEditorThatCannotStartIsToldInPortuguese) {
  escreve(tabelas() + u("rj/Modelo.01.doc"), "modelo");
  Iniciador iniciador(false);
  c<QComboBox>("cboMes")->setCurrentIndex(0);
  clica(u("MODELO 1"));
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  // An editor that cannot start is a warning, and the row stays unmarked.
  EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Warning);
  EXPECT_TRUE(mensagens.mensagens[0].text.startsWith(u("O modelo \"Modelo.01.doc\" não pôde ser aberto.")))
      << mensagens.mensagens[0].text.toStdString();
  EXPECT_FALSE(janela->modelo().aberto(0));
}

TEST_F(AnnexDatabase, TheMainWindowsAnexosButtonOpensOneCatalogue) {
  TFrmPrincipalRJ principal(dm);
  principal.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
  auto *botao = principal.findChild<QToolButton *>(u("spANEXOS"));
  ASSERT_NE(botao, nullptr);
  ASSERT_TRUE(botao->isEnabled());
  QTest::mouseClick(botao, Qt::LeftButton);
  // The first click opens the catalogue as the main window's child.
  auto *catalogo = qobject_cast<TfrmRJ_ANEXOS *>(principal.filho());
  ASSERT_NE(catalogo, nullptr);
  // A second click keeps the same catalogue: the child is the same object, and only one exists.
  QTest::mouseClick(botao, Qt::LeftButton);
  EXPECT_EQ(principal.filho(), catalogo) << "the open catalogue stays, no second one";
  EXPECT_EQ(principal.findChildren<TfrmRJ_ANEXOS *>().size(), 1);
  EXPECT_TRUE(catalogo->isVisible());
  // It fills the working area beside the side bar.
  EXPECT_GT(catalogo->width(), principal.width() / 2);
}

// ---------------------------------------------------------------- the report frame

// A model window in a few lines: its report, or the failure of its query.
class JanelaTeste : public TfrmRelatorioAnexo {
public:
  // Gives the frame a caption and title, and builds its report from the query in `sql`, which a
  // test can change between clicks.
  JanelaTeste(const ContextoAnexo &c) : TfrmRelatorioAnexo(c, u("TCE - RJ"), u(" Relatório de Teste")) {}
  QString sql = u("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?");

protected:
  // Binds CODEMP to the one placeholder; when the query fails, it returns nullopt with `erro`
  // filled, which the frame shows.
  std::optional<RelatorioAnexo> monta(QString *erro) override {
    auto linhas = linhasDaConsulta(contexto().db, sql, {contexto().CODEMP}, erro);
    if (!linhas)
      return std::nullopt;
    RelatorioAnexo r;
    r.definicao.name = u("Teste");
    r.definicao.detail = ReportBand(6);
    r.definicao.detail << rpt::field(0, 0, 100, 6, u("NOME"));
    r.linhas = linhas;
    return r;
  }
};

TEST_F(AnnexDatabase, TheReportFrameShowsTheReportAndSurvivesADatabaseError) {
  std::vector<QString> textos;
  QTemporaryDir pdfs;
  // Takes each finished report instead of showing it: writes it to a numbered PDF and keeps the
  // PDF's text for checks.
  TfrmRelatorioAnexo::setReceptorDeRelatorios([&](const ReportDocument &doc) {
    const QString arquivo = pdfs.path() + QStringLiteral("/%1.pdf").arg(textos.size());
    ASSERT_TRUE(doc.writePdf(arquivo));
    textos.push_back(test::textoDoPdf(arquivo));
  });
  ContextoAnexo c;
  c.db = dm.conexao();
  c.CODEMP = 7;
  auto *w = new JanelaTeste(c);
  // Watches the window, so its deletion can be checked after it closes.
  QPointer<JanelaTeste> vigia(w);
  w->show();
  EXPECT_TRUE(w->isModal());
  EXPECT_EQ(w->findChild<QLabel *>(u("pnlTitulo"))->text(), u(" Relatório de Teste"));
  EXPECT_EQ(w->findChild<QPushButton *>(u("btnOk"))->text(), u("&OK"));

  // A table that is not there: one message naming it, no report, and the window stays open for
  // another try.
  w->sql = u("SELECT NOME FROM TABELA_QUE_NAO_HA WHERE EMPRESA = ?");
  QTest::mouseClick(w->botaoOk(), Qt::LeftButton);
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_TRUE(mensagens.mensagens[0].text.contains(u("TABELA_QUE_NAO_HA"))) << mensagens.mensagens[0].text.toStdString();
  EXPECT_TRUE(textos.empty());
  EXPECT_TRUE(w->isVisible()) << "the window stays for another try";

  // With the real table, one report holds entity 7's name and not entity 1's.
  w->sql = u("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?");
  QTest::mouseClick(w->botaoOk(), Qt::LeftButton);
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_TRUE(textos[0].contains(u("CÂMARA MUNICIPAL")));
  EXPECT_FALSE(textos[0].contains(u("PREFEITURA")));

  QTest::mouseClick(w->findChild<QPushButton *>(u("btnVoltar")), Qt::LeftButton);
  // Runs the pending deferred deletes, so a window released on close is really gone before the
  // check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(vigia.isNull()) << "released when it closes";
  // The receiver captures this test's locals, so it is cleared before they go out of scope.
  TfrmRelatorioAnexo::setReceptorDeRelatorios({});
}

} // namespace
