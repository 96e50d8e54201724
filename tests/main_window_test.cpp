/*
 * Tests the main frame window TFrmPrincipalRJ against a temporary installation: loading its title
 * and status panels, the fatal database messages, the entity label driven by the MULT and EMPRESA
 * registry values, the menu bar, the layout of the top band and side bar, the single
 * working-window slot, the item lookups, starting the Mesclador tool, the backdrop helper and the
 * text editor path dialog. The JanelaPrincipal fixture connects Tdm to the installation's database
 * and inserts one CADCLI row and one TABEMPRESA row before each test, while RecordingPresenter
 * collects every message instead of showing it. Modal dialogs are answered by quandoAparecer,
 * which polls the top-level widgets on a timer while their exec() runs. Deletions queued by
 * closing are flushed with processaExclusoes before QPointers are checked. Small shell scripts
 * made by scriptQueMarca stand in for external programs and leave a file behind when started.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QTemporaryDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "formatting/general_functions.h"
#include "generation/ui/generation_window.h"
#include "platform/host.h"
#include "platform/ini_file.h"
#include "platform/ui/backdrop.h"
#include "relationships/ui/item_lookup.h"
#include "shell/connection.h"
#include "shell/data_module.h"
#include "main_window/ui/editor_path_dialog.h"
#include "main_window/ui/main_window.h"
#include "support/faulty_folder.h"
#include "support/installation.h"
#include "support/recording_presenter.h"

using namespace tcerj;

namespace {

// Mounts of these tests stay inside this process.
[[maybe_unused]] const bool g_namespace = tcerj::test::mountNamespacePrivate();

// Finds a descendant by object name. A missing child fails the current test through EXPECT_NE but
// still returns nullptr, so callers that dereference the result must check it first.
template <typename W>
W *filho(QObject *janela, const char *nome) {
  W *w = janela->findChild<W *>(QString::fromLatin1(nome));
  EXPECT_NE(w, nullptr) << nome;
  return w;
}

// Returns a "<sem name>" placeholder when the label is missing, so a comparison fails with a
// readable value instead of crashing on null.
QString texto(QObject *janela, const char *nome) {
  QLabel *l = filho<QLabel>(janela, nome);
  return l ? l->text() : QStringLiteral("<sem %1>").arg(QString::fromLatin1(nome));
}

// Polls the condition every 20 ms, letting events run through qWait in between; the default of
// 60000 ms allows up to 3000 polls. The call after the loop gives the condition one last chance at
// the deadline.
bool esperaAte(const std::function<bool()> &condicao, int ms = 60000) {
  for (int passado = 0; passado < ms; passado += 20) {
    if (condicao())
      return true;
    QTest::qWait(20);
  }
  return condicao();
}

// Runs `acao` on the first visible top-level window of type W, once it
// appears. Modal windows are answered this way while their exec() runs.
template <typename W>
void quandoAparecer(std::function<void(W *)> acao, int tentativas = 250) {
  // The first search runs 20 ms after this call, inside the event loop that the caller's exec()
  // has started by then. With the default 250 retries at 20 ms each, the search lasts about five
  // seconds before giving up without running acao.
  QTimer::singleShot(20, [acao, tentativas] {
    for (QWidget *w : QApplication::topLevelWidgets()) {
      if (auto *j = qobject_cast<W *>(w); j && j->isVisible()) {
        acao(j);
        return;
      }
    }
    // Schedules the next attempt with one fewer retry. When tentativas reaches zero nothing more
    // runs, and the test's own checks report the failure.
    if (tentativas > 0)
      quandoAparecer<W>(acao, tentativas - 1);
  });
}

// Processes the deletions that closing with WA_DeleteOnClose has queued.
void processaExclusoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A shell script standing in for another program: it writes its arguments
// to `marca`, which appears whole (renamed into place once written).
QString scriptQueMarca(const QString &caminho, const QString &marca) {
  // Any file already at caminho is truncated and overwritten.
  QFile f(caminho);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  const QByteArray m = marca.toUtf8();
  // The script echoes its arguments into marca.tmp and then renames that file to marca, so a
  // watcher using QFile::exists never sees half-written contents.
  f.write("#!/bin/sh\necho \"$@\" > '" + m + ".tmp' && mv '" + m + ".tmp' '" + m + "'\n");
  f.close();
  // The owner execute bits let the window start the script as a program.
  f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
  return caminho;
}

// Gives an empty string when the file cannot be opened. trimmed() drops the newline that echo
// adds.
QString lido(const QString &arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// Base fixture: a fresh installation, a message recorder and a connected Tdm for each test.
class JanelaPrincipal : public ::testing::Test {
protected:
  void SetUp() override {
    // The inserts below depend on this connection, so the test stops here if it fails.
    ASSERT_TRUE(dm.conecta());
    // The exercise year 2010 and the municipality that later tests expect in the status panels.
    executa("INSERT INTO CADCLI (MEXER, CLNT1) VALUES (2010, 'São Fidélis')");
    // Entity 7, which the preset-entity cases look up by its code.
    executa("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (7, 'CÂMARA MUNICIPAL DE SÃO FIDÉLIS')");
  }
  // Closes visible modal windows, so a quandoAparecer action that never ran cannot leave an exec()
  // loop blocking the next test.
  void TearDown() override {
    // A window left open by a failed check must not stay behind a modal loop.
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->isModal())
        w->close();
  }
  // ASSERT_TRUE here returns only from this helper, so the calling SetUp goes on even after a
  // failed statement.
  void executa(const char *sql) {
    QSqlQuery q(dm.conexao());
    ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
  }
  // Writes the two user-registry values under Software\KVOR8 that the window reads when it loads.
  void registro(const QString &mult, const QString &empresa) {
    gravaRegistroUsuario(QStringLiteral("Software\\KVOR8"), QStringLiteral("MULT"), mult);
    gravaRegistroUsuario(QStringLiteral("Software\\KVOR8"), QStringLiteral("EMPRESA"), empresa);
  }
  // Looks up a menu action by object name, failing the test if it is absent.
  QAction *acao(TFrmPrincipalRJ &janela, const char *nome) { return filho<QAction>(&janela, nome); }

  // Members are built in declaration order, so the installation exists before Tdm is constructed
  // and is removed only after dm has been destroyed.
  test::Instalacao inst;
  test::RecordingPresenter mensagens;
  Tdm dm;
};

// --- start-up ---------------------------------------------------------------

TEST_F(JanelaPrincipal, TitleAndStatusPanelsComeFromTheInstallationRecord) {
  // Loading is called explicitly here; the next test covers showing the window without it.
  TFrmPrincipalRJ janela(dm);
  ASSERT_TRUE(janela.carrega());
  janela.show();
  // The title joins fixed text with VERSAO_PROGRAMA(), so the check follows the program's version
  // string.
  EXPECT_EQ(janela.windowTitle(), QStringLiteral("Tribunal de Contas do Estado do Rio de Janeiro - Versão: ")
                                      + VERSAO_PROGRAMA() + QStringLiteral(" - SIGFIS VERSÃO 2009"));
  EXPECT_EQ(texto(&janela, "stbExercicio"), QStringLiteral("2010"));
  EXPECT_EQ(texto(&janela, "stbMunicipio"), QStringLiteral("São Fidélis"));
  EXPECT_EQ(texto(&janela, "stbEmpresa"), QStringLiteral("Contabilidade - Vantrela S/C Ltda. Software"));
  // A normal load shows no message at all.
  EXPECT_TRUE(mensagens.mensagens.isEmpty());

  // The three panels share the status bar, each text centred in its panel.
  for (const char *nome : {"stbExercicio", "stbMunicipio", "stbEmpresa"}) {
    QLabel *l = filho<QLabel>(&janela, nome);
    ASSERT_NE(l, nullptr);
    // Each label sits inside its own panel widget, so its centre is mapped into the panel's
    // coordinates before it is compared with the panel's centre.
    QWidget *painel = l->parentWidget();
    const int centro = l->mapTo(painel, l->rect().center()).x();
    // A tolerance of 12 pixels allows for frame and margin differences between styles.
    EXPECT_NEAR(centro, painel->rect().center().x(), 12) << nome;
  }
}

// Shown without carrega(), the window loads itself: the year panel and the title are already
// filled in.
TEST_F(JanelaPrincipal, ShowingTheWindowLoadsItWhenTheCallerDidNot) {
  TFrmPrincipalRJ janela(dm);
  janela.show();
  EXPECT_EQ(texto(&janela, "stbExercicio"), QStringLiteral("2010"));
  EXPECT_TRUE(janela.windowTitle().startsWith(QStringLiteral("Tribunal de Contas")));
}

// Has no fixture, because each case builds its own installation and breaks it in a different way
// before connecting.
TEST(JanelaPrincipalSemBanco, TheFatalMessageSaysWhatFailedAndEndsTheProgram) {
  struct Caso {
    const char *nome;
    void (*faz)(const test::Instalacao &);
    QString primeiraLinha; // "@" is the installation's folder
    const char *motivo;
  } casos[] = {
      {"no database", [](const test::Instalacao &) {}, kMensagemBancoNaoEncontrado,
       "O arquivo da base de dados não foi encontrado."},
      {"no KVOR.INI", [](const test::Instalacao &inst) { QFile::remove(inst.kvorIni()); },
       QStringLiteral("Arquivo de configuração KVOR.INI não encontrado: @KVOR.INI !!! O Sistema será finalizado."),
       "O arquivo da base de dados não foi encontrado."},
      {"empty database file",
       [](const test::Instalacao &inst) {
         // Opening with WriteOnly truncates the database file to zero bytes, which the window
         // reports as an empty database.
         QFile f(inst.arquivoBanco());
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
       },
       QStringLiteral("Base de Dados do sistema vazia (arquivo de 0 bytes): @KVOR_8/ARQ2010/KVOR2010.FDB !!! "
                      "O Sistema será finalizado."),
       "O arquivo da base de dados está danificado"},
  };
  for (const Caso &c : casos) {
    // Instalacao(false) gives an installation with no database file, which the first case uses as
    // it stands.
    test::Instalacao inst(false);
    c.faz(inst);
    test::RecordingPresenter mensagens;
    // A new Tdm and presenter for each case keep the message counts apart.
    Tdm dm;
    TFrmPrincipalRJ janela(dm);
    // Loading fails in each case, with a fatal message first and the engine's reason second.
    EXPECT_FALSE(janela.carrega()) << c.nome;
    // The fatal message and the engine's reason.
    ASSERT_EQ(mensagens.mensagens.size(), 2) << c.nome;
    // The copy is needed because replace() changes the string in place and the case is const.
    EXPECT_EQ(mensagens.mensagens[0].text, QString(c.primeiraLinha).replace(QStringLiteral("@"), inst.pasta()));
    EXPECT_EQ(mensagens.mensagens[0].caption, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Error);
    // Only the start of the engine's reason is fixed; the rest of its text is not compared.
    EXPECT_TRUE(mensagens.mensagens[1].text.startsWith(QString::fromUtf8(c.motivo)))
        << c.nome << ": " << mensagens.mensagens[1].text.toStdString();

    // Shown without loading first, it closes itself after the same messages.
    TFrmPrincipalRJ outra(dm);
    // A second window on the same Tdm, shown without loading, hides itself again and adds no
    // message, so the count stays at two.
    outra.show();
    EXPECT_FALSE(outra.isVisible()) << c.nome;
    EXPECT_EQ(mensagens.mensagens.size(), 2) << c.nome << ": the fatal message is shown once";
  }
}

// With MULT=SIM and EMPRESA=7 but no database, the entity lookup adds no message of its own and
// the entity label stays empty.
TEST(JanelaPrincipalSemBanco, ThePresetEntityWithoutADatabaseShowsTheFatalMessageOnce) {
  test::Instalacao inst(false);
  test::RecordingPresenter mensagens;
  gravaRegistroUsuario(QStringLiteral("Software\\KVOR8"), QStringLiteral("MULT"), QStringLiteral("SIM"));
  gravaRegistroUsuario(QStringLiteral("Software\\KVOR8"), QStringLiteral("EMPRESA"), QStringLiteral("7"));
  Tdm dm;
  TFrmPrincipalRJ janela(dm);
  EXPECT_FALSE(janela.carrega());
  ASSERT_EQ(mensagens.mensagens.size(), 2);
  EXPECT_EQ(mensagens.mensagens[0].text, kMensagemBancoNaoEncontrado);
  EXPECT_EQ(mensagens.mensagens[1].caption, QStringLiteral("Erro na Base de Dados"));
  EXPECT_EQ(texto(&janela, "LBLENTIDADE"), QString());
}

// --- preset entity ----------------------------------------------------------

struct CasoEntidade {
  // Registry values for the case, with rotulo the expected label text and erro whether exactly one
  // error message is expected.
  const char *mult;
  const char *empresa;
  const char *rotulo;
  bool erro;
};
// Lets gtest print a case by its registry values in failure output.
void PrintTo(const CasoEntidade &c, std::ostream *os) {
  *os << "MULT=\"" << c.mult << "\" EMPRESA=\"" << c.empresa << "\"";
}

// The fixture's database and registry, run once for each CasoEntidade.
class EntidadePredefinida : public JanelaPrincipal, public ::testing::WithParamInterface<CasoEntidade> {};

TEST_P(EntidadePredefinida, LabelFollowsMultAndEmpresa) {
  const CasoEntidade c = GetParam();
  registro(QString::fromUtf8(c.mult), QString::fromUtf8(c.empresa));
  TFrmPrincipalRJ janela(dm);
  ASSERT_TRUE(janela.carrega());
  EXPECT_EQ(texto(&janela, "LBLENTIDADE"), QString::fromUtf8(c.rotulo));
  // In an error case the single message quotes the EMPRESA value and names the key.
  if (c.erro) {
    ASSERT_EQ(mensagens.mensagens.size(), 1);
    EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Error);
    EXPECT_EQ(mensagens.mensagens[0].caption, QStringLiteral("TCE-RJ"));
    EXPECT_TRUE(mensagens.mensagens[0].text.contains(QStringLiteral("'%1'").arg(QString::fromUtf8(c.empresa))))
        << mensagens.mensagens[0].text.toStdString();
    EXPECT_TRUE(mensagens.mensagens[0].text.contains(QStringLiteral("EMPRESA")));
  } else {
    // Every other case loads without any message.
    EXPECT_TRUE(mensagens.mensagens.isEmpty());
  }
  // The rest of the window loads either way.
  EXPECT_EQ(texto(&janela, "stbExercicio"), QStringLiteral("2010"));
}

// The label shows only when MULT is exactly "SIM": "sim" and "Sim" leave it empty. EMPRESA is
// shown as written, so "07" gives "07. …". A numeric code with no entity, such as 99, leaves the
// label empty without an error, while "abc" or an empty code with SIM raises one. Both values
// empty raise nothing.
INSTANTIATE_TEST_SUITE_P(
    Casos, EntidadePredefinida,
    ::testing::Values(CasoEntidade{"SIM", "7", "7. CÂMARA MUNICIPAL DE SÃO FIDÉLIS", false},
                      // the code is shown as the registry holds it
                      CasoEntidade{"SIM", "07", "07. CÂMARA MUNICIPAL DE SÃO FIDÉLIS", false},
                      CasoEntidade{"sim", "7", "", false},
                      CasoEntidade{"Sim", "7", "", false},
                      CasoEntidade{"NAO", "7", "", false},
                      CasoEntidade{"", "", "", false},
                      CasoEntidade{"SIM", "99", "", false}, // no such entity
                      CasoEntidade{"SIM", "abc", "", true},
                      CasoEntidade{"SIM", "", "", true}));

// --- layout and menu --------------------------------------------------------

TEST_F(JanelaPrincipal, MenuBarHoldsEveryItemWithItsCaption) {
  // The menus are checked without carrega(), so they exist as soon as the window is constructed.
  TFrmPrincipalRJ janela(dm);
  struct Item {
    // An empty object name marks a separator, whose text and state are not compared.
    const char *nome; // empty for a separator
    const char *texto;
    bool ativo;
  };
  struct Menu {
    const char *titulo;
    std::vector<Item> itens;
  };
  // The menu titles, padding spaces included, are compared exactly.
  const std::vector<Menu> esperado = {
      {"     Relacionamento das Tabelas     ",
       {{"mnuRelEntidades", "Relacionamento das Entidades Contábeis (KVOR - SIGFIS)", true},
        {"mnuRelFontes", "Relacionamento das Fontes de Recurso (KVOR - SIGFIS)", true},
        {"", "", false},
        {"mnuRelReceita", "Relacionamento da Receita Orçamentária", true},
        {"", "", false},
        {"mnuRelPlanoContas", "Relacionamento do Plano de Contas", true}}},
      {"    Tabelas TCE - RJ    ",
       {{"mnuItensReceita", "Consulta Tabela de Itens de Receita", true},
        {"", "", false},
        {"mnuItensDespesa", "Consulta Tabela de Itens de Despesa", true}}},
      {"    Cadastro Responsáveis    ",
       {{"mnuCadResponsaveis", "Cadastro de Responsáveis (Bco de Dados)", true},
        {"", "", false},
        {"mnuRespPatrimonio", "Responsáveis pelo Patrimônio", true},
        {"mnuRespAlmoxarifado", "Responsáveis pelo Almoxarifado", true},
        {"mnuRespContabilidade", "Responsáveis pela Contábilidade", true}}},
      {"    Utilitários    ",
       {{"mnuDotacao", "Acertar Envio de Dotação Orçamentária", true},
        {"", "", false},
        {"mnuMesclador", "Acerta Cadastros Duplicador  (Fornecedores)", true},
        {"", "", false},
        {"mnuCaminhoEditor", "Caminho do Editor de Texto (Bloco de Notas)", true}}},
  };
  const QList<QAction *> menus = janela.menuBar()->actions();
  // The count is checked first, so indexing menus[m] below stays in range.
  ASSERT_EQ(menus.size(), qsizetype(esperado.size()));
  for (size_t m = 0; m < esperado.size(); ++m) {
    EXPECT_EQ(menus[m]->text(), QString::fromUtf8(esperado[m].titulo));
    ASSERT_NE(menus[m]->menu(), nullptr);
    const QList<QAction *> itens = menus[m]->menu()->actions();
    ASSERT_EQ(itens.size(), qsizetype(esperado[m].itens.size())) << esperado[m].titulo;
    for (size_t i = 0; i < esperado[m].itens.size(); ++i) {
      const Item &e = esperado[m].itens[i];
      // Tests the first character, so an empty nome string selects the separator check.
      if (!*e.nome) {
        EXPECT_TRUE(itens[i]->isSeparator()) << esperado[m].titulo << " #" << i;
        continue;
      }
      EXPECT_EQ(itens[i]->objectName(), QString::fromLatin1(e.nome));
      EXPECT_EQ(itens[i]->text(), QString::fromUtf8(e.texto));
      EXPECT_EQ(itens[i]->isEnabled(), e.ativo) << e.nome;
    }
  }
}

// Layout is checked at a fixed 1366 by 740 size, after the window is exposed.
TEST_F(JanelaPrincipal, TopBandAndSideBarAsDescribed) {
  TFrmPrincipalRJ janela(dm);
  ASSERT_TRUE(janela.carrega());
  janela.resize(1366, 740);
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));

  auto *sair = filho<QPushButton>(&janela, "btnSair");
  auto *entidade = filho<QLabel>(&janela, "LBLENTIDADE");
  auto *imagem = filho<QLabel>(&janela, "imgTopo");
  ASSERT_TRUE(sair && entidade && imagem);
  EXPECT_EQ(sair->text(), QStringLiteral("Sair"));
  // The band's image comes with the program, so the pixmap is never null.
  EXPECT_FALSE(imagem->pixmap().isNull()) << "the band's image is in the program";
  // Image on the left, then the entity, "Sair" on the right.
  EXPECT_LT(imagem->mapTo(&janela, QPoint()).x(), entidade->mapTo(&janela, QPoint()).x());
  // "Sair" starts right of the window's middle, which places it on the right side.
  EXPECT_GT(sair->mapTo(&janela, QPoint()).x(), janela.width() / 2);

  auto *gerar = filho<QToolButton>(&janela, "spSIGFIS");
  auto *anexos = filho<QToolButton>(&janela, "spANEXOS");
  ASSERT_TRUE(gerar && anexos);
  EXPECT_EQ(gerar->text(), QStringLiteral("Gerar Arquivos"));
  EXPECT_EQ(anexos->text(), QStringLiteral("ANEXOS"));
  // Both side-bar buttons carry the same tooltip and have an icon.
  for (QToolButton *b : {gerar, anexos}) {
    EXPECT_EQ(b->toolTip(), QStringLiteral("Impressão dos Anexos"));
    EXPECT_FALSE(b->icon().isNull());
  }
  EXPECT_TRUE(gerar->isEnabled());
  EXPECT_TRUE(anexos->isEnabled());
  // Each button under its group's heading, SIGFIS first.
  const int ySigfis = filho<QLabel>(&janela, "grpSIGFIS")->mapTo(&janela, QPoint()).y();
  const int yMunicipal = filho<QLabel>(&janela, "grpMUNICIPAL")->mapTo(&janela, QPoint()).y();
  EXPECT_EQ(filho<QLabel>(&janela, "grpSIGFIS")->text(), QStringLiteral("S I G F I S"));
  EXPECT_EQ(filho<QLabel>(&janela, "grpMUNICIPAL")->text(), QStringLiteral("MUNICIPAL"));
  EXPECT_LT(ySigfis, gerar->mapTo(&janela, QPoint()).y());
  EXPECT_LT(gerar->mapTo(&janela, QPoint()).y(), yMunicipal);
  EXPECT_LT(yMunicipal, anexos->mapTo(&janela, QPoint()).y());
  // Each status panel has an image beside its text.
  for (const char *nome : {"imgstbExercicio", "imgstbMunicipio", "imgstbEmpresa"})
    EXPECT_FALSE(filho<QLabel>(&janela, nome)->pixmap().isNull()) << nome;
}

// --- the working window -----------------------------------------------------

// A working window that refuses to close, as the generation window does
// while a run is going on.
class FilhoTeimoso : public QWidget {
public:
  // While false, every close request is refused.
  bool deixaFechar = false;

protected:
  // Ignoring the event makes close() return false and leaves the widget open.
  void closeEvent(QCloseEvent *ev) override {
    if (deixaFechar)
      QWidget::closeEvent(ev);
    else
      ev->ignore();
  }
};

// The working-window slot holds one window: a second click replaces the first.
TEST_F(JanelaPrincipal, GerarArquivosReplacesTheOpenWorkingWindow) {
  TFrmPrincipalRJ janela(dm);
  ASSERT_TRUE(janela.carrega());
  janela.resize(1200, 800);
  janela.show();
  auto *gerar = filho<QToolButton>(&janela, "spSIGFIS");
  ASSERT_NE(gerar, nullptr);

  QTest::mouseClick(gerar, Qt::LeftButton);
  // filho() returns the working window currently shown beside the side bar, or null when there is
  // none.
  QPointer<QWidget> primeira = janela.filho();
  ASSERT_NE(qobject_cast<TfrmGeraArquivoTXT *>(primeira.data()), nullptr);
  EXPECT_TRUE(primeira->isVisible());
  // It fills the area beside the side bar.
  QWidget *area = filho<QWidget>(&janela, "pnlFilho");
  EXPECT_EQ(primeira->parentWidget(), area);
  // The working window fills pnlFilho exactly as a child widget, not as a window of its own.
  EXPECT_EQ(primeira->geometry(), area->rect());
  EXPECT_FALSE(primeira->isWindow());

  QTest::mouseClick(gerar, Qt::LeftButton);
  // The old window's deletion is deferred, so it is flushed before the QPointer is checked.
  processaExclusoes();
  EXPECT_TRUE(primeira.isNull()) << "the first window is destroyed, with its status list";
  ASSERT_NE(qobject_cast<TfrmGeraArquivoTXT *>(janela.filho()), nullptr);
  EXPECT_TRUE(janela.filho()->isVisible());
  // Exactly one generation window is left among the frame's descendants after the replacement.
  EXPECT_EQ(janela.findChildren<TfrmGeraArquivoTXT *>().size(), 1);
}

// "Sair" works in two steps: it closes the working window if one is open, otherwise the frame.
TEST_F(JanelaPrincipal, SairClosesTheWorkingWindowFirstThenTheProgram) {
  TFrmPrincipalRJ janela(dm);
  ASSERT_TRUE(janela.carrega());
  janela.show();
  auto *sair = filho<QPushButton>(&janela, "btnSair");
  QTest::mouseClick(filho<QToolButton>(&janela, "spSIGFIS"), Qt::LeftButton);
  QPointer<QWidget> geracao = janela.filho();
  ASSERT_FALSE(geracao.isNull());

  QTest::mouseClick(sair, Qt::LeftButton);
  processaExclusoes();
  EXPECT_TRUE(geracao.isNull());
  EXPECT_EQ(janela.filho(), nullptr);
  // After the first click the slot is empty and the frame is still shown.
  EXPECT_TRUE(janela.isVisible()) << "the first Sair closes only the working window";

  QTest::mouseClick(sair, Qt::LeftButton);
  EXPECT_FALSE(janela.isVisible());
}

TEST_F(JanelaPrincipal, AWorkingWindowThatRefusesToCloseStaysAndKeepsTheProgramOpen) {
  TFrmPrincipalRJ janela(dm);
  ASSERT_TRUE(janela.carrega());
  janela.show();
  // Handed to the frame, which the QPointer below watches for deletion.
  auto *teimoso = new FilhoTeimoso;
  // abreFilho() reports whether the widget took the working slot.
  ASSERT_TRUE(janela.abreFilho(teimoso));
  QPointer<QWidget> guarda(teimoso);

  // Opening the generation window first asks the current window to close; the refusal keeps it in
  // place.
  QTest::mouseClick(filho<QToolButton>(&janela, "spSIGFIS"), Qt::LeftButton);
  processaExclusoes();
  EXPECT_EQ(janela.filho(), teimoso) << "no second working window while the first one is busy";
  EXPECT_TRUE(janela.findChildren<TfrmGeraArquivoTXT *>().isEmpty());

  QTest::mouseClick(filho<QPushButton>(&janela, "btnSair"), Qt::LeftButton);
  EXPECT_TRUE(janela.isVisible());
  // Closing the frame is refused while its working window refuses too.
  EXPECT_FALSE(janela.close()) << "closing the frame waits for the working window too";
  EXPECT_TRUE(janela.isVisible());

  // Once the window lets itself close, "Sair" closes and deletes it while the frame stays open.
  teimoso->deixaFechar = true;
  QTest::mouseClick(filho<QPushButton>(&janela, "btnSair"), Qt::LeftButton);
  processaExclusoes();
  EXPECT_TRUE(guarda.isNull());
  EXPECT_TRUE(janela.isVisible());
}

// Both item-table actions open the same modal TFLReceita dialog, told apart by its tag and title.
TEST_F(JanelaPrincipal, ItemTableItemsOpenTheLookupInTheirMode) {
  TFrmPrincipalRJ janela(dm);
  ASSERT_TRUE(janela.carrega());
  janela.show();
  struct Caso {
    const char *acao;
    int tag;
    const char *titulo;
  };
  // Tag 1 is the receipt table and tag 2 the expense table.
  for (const Caso &c : {Caso{"mnuItensReceita", 1, "SIGFIS - Especificação Receita"},
                        Caso{"mnuItensDespesa", 2, "SIGFIS - Especificação Despesa"}}) {
    int tag = 0;
    QString titulo;
    bool modal = false;
    // Must be scheduled before trigger(), whose exec() does not return until the dialog is
    // rejected.
    quandoAparecer<TFLReceita>([&](TFLReceita *j) {
      tag = j->tag();
      titulo = j->windowTitle();
      modal = j->isModal();
      j->reject();
    });
    // The captured locals are read only after trigger() returns, by which time the action above
    // has filled them.
    acao(janela, c.acao)->trigger();
    EXPECT_EQ(tag, c.tag) << c.acao;
    EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
    EXPECT_TRUE(modal);
    processaExclusoes();
    // The rejected dialog is deleted once deferred deletions are flushed.
    EXPECT_TRUE(janela.findChildren<TFLReceita *>().isEmpty()) << "destroyed when closed";
  }
}

// --- Mesclador --------------------------------------------------------------

struct CasoMesclador {
  // Text appended to the default KVOR.INI, and the download address the message is expected to
  // give.
  const char *iniExtra;
  const char *endereco;
};
// Lets gtest show a case by its expected address.
void PrintTo(const CasoMesclador &c, std::ostream *os) { *os << "address " << c.endereco; }

class MescladorAusente : public JanelaPrincipal, public ::testing::WithParamInterface<CasoMesclador> {};

// With no Mesclador in the installation folder, triggering the action shows one information
// message naming the file, the download address and the folder to save it in.
TEST_P(MescladorAusente, TheMessageNamesTheFileTheAddressAndTheFolder) {
  // Rewrites KVOR.INI with the case's extra section before the window reads it.
  inst.escreveKvorIni(inst.kvorIniPadrao(GetParam().iniExtra));
  TFrmPrincipalRJ janela(dm);
  acao(janela, "mnuMesclador")->trigger();
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  const Message &m = mensagens.mensagens[0];
  EXPECT_EQ(m.caption, QStringLiteral("Atenção"));
  EXPECT_EQ(m.icon, MessageIcon::Information);
  // The whole text, line breaks and spacing included, is compared exactly.
  EXPECT_EQ(m.text, QStringLiteral("O arquivo Necessário para Execução do Programa não foi Localizado\" !\n"
                                   "\n"
                                   "Arquivo: \"Mesclador.exe\"\n"
                                   "\n"
                                   "Faça um Donwload do Arquivo em: \"")
                        + QString::fromUtf8(GetParam().endereco)
                        + QStringLiteral("\"!\n\nSalve em: ") + QDir::toNativeSeparators(inst.pasta()));
}

// With no extra section the message gives the default address; a MESCLADOR_URL key under [DUVUD]
// replaces it.
INSTANTIATE_TEST_SUITE_P(
    Enderecos, MescladorAusente,
    ::testing::Values(CasoMesclador{"", "https://www.example.org/mesclador"},
                      CasoMesclador{"[DUVUD]\r\nMESCLADOR_URL=https://downloads.exemplo.test/m\r\n",
                                    "https://downloads.exemplo.test/m"}));

#ifndef Q_OS_WIN
// On this host a program named "Mesclador" in the installation folder is started. The script's
// marker file shows that it ran, and no message appears.
TEST_F(JanelaPrincipal, MescladorInTheProgramFolderIsStarted) {
  const QString marca = inst.pasta() + QStringLiteral("mesclador-rodou.txt");
  scriptQueMarca(inst.pasta() + QStringLiteral("Mesclador"), marca);
  TFrmPrincipalRJ janela(dm);
  acao(janela, "mnuMesclador")->trigger();
  // Starting is asynchronous, so the test polls for the marker file.
  EXPECT_TRUE(esperaAte([&] { return QFile::exists(marca); })) << "the tool was not started";
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
}

// A file that exists under the tool's name but cannot run on this host gives one warning instead
// of the download message.
TEST_F(JanelaPrincipal, AMescladorThatCannotStartIsReported) {
  // A Windows program copied here: present, but not a program of this host.
  QFile exe(inst.pasta() + QStringLiteral("Mesclador.exe"));
  ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
  exe.write("MZ");
  exe.close();
  TFrmPrincipalRJ janela(dm);
  acao(janela, "mnuMesclador")->trigger();
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  // The message pads its last line with 15 spaces on each side.
  const QString margem(15, QLatin1Char(' '));
  EXPECT_EQ(mensagens.mensagens[0].text,
            QStringLiteral("Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\n\n") + margem
                + QStringLiteral("Favor Verificar !!!") + margem);
  EXPECT_EQ(mensagens.mensagens[0].caption, QStringLiteral("Atenção"));
}
#endif

// --- backdrop and the text editor path --------------------------------------

TEST(Fundo, TheDialogRunsModallyOverATranslucentWorkAreaWindow) {
  // Owner of the dialog, shown so that its screen gives the backdrop's geometry.
  QWidget dono;
  dono.show();
  QDialog dialogo(&dono);
  struct Visto {
    bool fundoVisivel = false;
    double opacidade = 0;
    QRect geometria;
    bool semBorda = false;
    bool dialogoVisivel = false;
    bool dialogoModal = false;
    QWidget *janelaDoDialogo = nullptr;
  } visto;
  // Runs while mostraComFundo's modal loop is active and records the state of the backdrop and the
  // dialog.
  quandoAparecer<QDialog>([&](QDialog *d) {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *f = qobject_cast<Backdrop *>(w); f && f->isVisible()) {
        visto.fundoVisivel = true;
        visto.opacidade = f->windowOpacity();
        visto.geometria = f->geometry();
        visto.semBorda = f->windowFlags().testFlag(Qt::FramelessWindowHint);
      }
    visto.dialogoVisivel = d->isVisible();
    visto.dialogoModal = QApplication::activeModalWidget() == d;
    visto.janelaDoDialogo = d->parentWidget();
    // Ends the dialog with 7, which mostraComFundo must return unchanged.
    d->done(7);
  });
  EXPECT_EQ(mostraComFundo(dialogo), 7) << "the dialog's result is the backdrop's";
  EXPECT_TRUE(visto.fundoVisivel);
  // An opacity of 200 out of 255, about 0.784.
  EXPECT_NEAR(visto.opacidade, 200.0 / 255.0, 0.01);
  // The backdrop covers the available area of the owner's screen, not the whole screen.
  EXPECT_EQ(visto.geometria, dono.screen()->availableGeometry());
  EXPECT_TRUE(visto.semBorda);
  EXPECT_TRUE(visto.dialogoVisivel);
  EXPECT_TRUE(visto.dialogoModal) << "the dialog, not the backdrop, takes the input";
  // While shown, the dialog is parented elsewhere than its owner.
  EXPECT_NE(visto.janelaDoDialogo, &dono) << "kept above the backdrop while shown";

  // Afterwards the backdrop is gone and the dialog belongs to its owner again.
  EXPECT_EQ(dialogo.parentWidget(), &dono);
  for (QWidget *w : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<Backdrop *>(w), nullptr);
}

// Tests that replace the file chooser through the static hook.
class CaminhoEditor : public JanelaPrincipal {
protected:
  void TearDown() override {
    // Clears the static hook, so later tests get the default chooser again.
    TfrmCaminhoNotas::setEscolheArquivo({});
    JanelaPrincipal::TearDown();
  }
};

TEST_F(CaminhoEditor, ChosenProgramIsSavedAndOpensTheGeneratedFileAtOnce) {
  // KVOR.INI starts with a BLOCO_NOTAS value that the dialog must show when it opens.
  inst.escreveKvorIni(inst.kvorIniPadrao("[DUVUD]\r\nBLOCO_NOTAS=C:\\windows\\notepad.exe\r\n"));
  // The default contents, used at the end to check that saving keeps that prefix intact.
  const QByteArray iniAntes = inst.kvorIniPadrao();
  const QString marca = inst.pasta() + QStringLiteral("editor-abriu.txt");
  const QString editor = scriptQueMarca(inst.pasta() + QStringLiteral("editor.sh"), marca);
  QString inicialDoDialogo;
  // Replaces the file dialog: it records the initial path it is given and answers with the script.
  TfrmCaminhoNotas::setEscolheArquivo([&](QWidget *, const QString &inicial) {
    inicialDoDialogo = inicial;
    return editor;
  });

  TFrmPrincipalRJ janela(dm);
  ASSERT_TRUE(janela.carrega());
  janela.show();

  struct Visto {
    QString titulo, caminhoLido, caminhoEscolhido;
    int mensagensAoSalvar = -1;
    bool abertaAposSalvar = false;
    bool comFundo = false;
  } visto;
  // Inside the modal dialog: read the path, pick a program, save, then count the messages and look
  // for a visible backdrop before closing.
  quandoAparecer<TfrmCaminhoNotas>([&](TfrmCaminhoNotas *j) {
    visto.titulo = j->windowTitle();
    auto *ed = j->findChild<QLineEdit *>(QStringLiteral("edCaminho"));
    visto.caminhoLido = ed->text();
    QTest::mouseClick(j->findChild<QPushButton *>(QStringLiteral("btnPasta")), Qt::LeftButton);
    visto.caminhoEscolhido = ed->text();
    QTest::mouseClick(j->findChild<QPushButton *>(QStringLiteral("btnSalvar")), Qt::LeftButton);
    // Messages are counted at this point, so the one message is known to come from saving.
    visto.mensagensAoSalvar = int(mensagens.mensagens.size());
    visto.abertaAposSalvar = j->isVisible();
    for (QWidget *w : QApplication::topLevelWidgets())
      visto.comFundo = visto.comFundo || (qobject_cast<Backdrop *>(w) && w->isVisible());
    // Closing ends the exec() started by the menu action.
    j->close();
  });
  acao(janela, "mnuCaminhoEditor")->trigger();

  EXPECT_EQ(visto.titulo, QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"));
  EXPECT_EQ(visto.caminhoLido, QStringLiteral("C:\\windows\\notepad.exe"));
  EXPECT_EQ(inicialDoDialogo, QStringLiteral("C:\\windows\\notepad.exe"));
  // The chosen path is shown with native separators.
  EXPECT_EQ(visto.caminhoEscolhido, QDir::toNativeSeparators(editor));
  EXPECT_TRUE(visto.comFundo);
  EXPECT_TRUE(visto.abertaAposSalvar) << "the window stays open after saving";
  ASSERT_EQ(visto.mensagensAoSalvar, 1);
  EXPECT_EQ(mensagens.mensagens[0].text, QStringLiteral("Parâmetro Salvo Com Sucesso!"));
  EXPECT_EQ(IniFile(inst.kvorIni()).readString(QStringLiteral("DUVUD"), QStringLiteral("BLOCO_NOTAS")),
            QDir::toNativeSeparators(editor));
  {
    QFile f(inst.kvorIni());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Saving leaves the default part of KVOR.INI in place at its start.
    EXPECT_TRUE(f.readAll().startsWith(iniAntes)) << "the rest of KVOR.INI is left as it was";
  }

  // The generation window opens a file of its status list with it.
  const QString gerado = inst.pasta() + QStringLiteral("AdCont.txt");
  {
    QFile f(gerado);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A generated file for the status list to open.
    f.write("linha\r\n");
  }
  QTest::mouseClick(filho<QToolButton>(&janela, "spSIGFIS"), Qt::LeftButton);
  auto *geracao = qobject_cast<TfrmGeraArquivoTXT *>(janela.filho());
  ASSERT_NE(geracao, nullptr);
  auto *lista = filho<QTreeWidget>(geracao, "lstStatus");
  ASSERT_NE(lista, nullptr);
  // A status row whose last column holds the file's path, which the double-click passes to the
  // editor.
  auto *linha = new QTreeWidgetItem(lista);
  linha->setText(0, QStringLiteral("AdCont.txt"));
  linha->setText(lista->columnCount() - 1, QDir::toNativeSeparators(gerado));
  const QPoint ponto = lista->visualItemRect(linha).center();
  // The single click selects the row before the double-click opens it.
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ponto);
  QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, ponto);
  ASSERT_TRUE(esperaAte([&] { return QFile::exists(marca); })) << "the editor was not started";
  // The script echoed its argument, so the marker file holds the path of the generated file.
  EXPECT_EQ(lido(marca), gerado);
}

// KVOR.INI belongs to the accounting system: on a full disk it stays as it
// was, and the window says the setting was not saved, and why.
TEST_F(CaminhoEditor, AFullDiskLeavesKvorIniAsItWasAndTheWindowSaysSo) {
  // The settings KVOR.INI holds before the failed save.
  const QByteArray antes = inst.kvorIniPadrao("[DUVUD]\r\nBLOCO_NOTAS=/usr/bin/editor\r\n");
  inst.escreveKvorIni(antes);
  // Makes writes fail as on a full disk, for as long as the object lives.
  test::PastaComFalha cheia(inst.pasta(), test::PastaComFalha::Tipo::DiscoCheio, {QStringLiteral("KVOR_8")});
  TfrmCaminhoNotas janela;
  janela.show();
  filho<QLineEdit>(&janela, "edCaminho")->setText(QStringLiteral("/usr/bin/gedit"));
  // Saving fails and shows a single error message.
  QTest::mouseClick(filho<QPushButton>(&janela, "btnSalvar"), Qt::LeftButton);
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].icon, MessageIcon::Error);
  EXPECT_TRUE(mensagens.mensagens[0].text.startsWith(
      QStringLiteral("O Parâmetro Não Foi Salvo!\n\nNão foi possível gravar o arquivo KVOR.INI na pasta ")))
      << mensagens.mensagens[0].text.toStdString();
  // The message includes the reason the failure object expects.
  EXPECT_TRUE(mensagens.mensagens[0].text.contains(cheia.motivoEsperado()));
  QFile f(inst.kvorIni());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // KVOR.INI is still byte for byte what it was before the save.
  EXPECT_EQ(f.readAll(), antes);
}

// A chooser that returns an empty string counts as a cancel, and the path field keeps its value.
TEST_F(CaminhoEditor, CancellingTheFileDialogKeepsThePath) {
  inst.escreveKvorIni(inst.kvorIniPadrao("[DUVUD]\r\nBLOCO_NOTAS=/usr/bin/editor\r\n"));
  // Reset by TearDown afterwards.
  TfrmCaminhoNotas::setEscolheArquivo([](QWidget *, const QString &) { return QString(); });
  TfrmCaminhoNotas janela;
  janela.show();
  auto *ed = filho<QLineEdit>(&janela, "edCaminho");
  QTest::mouseClick(filho<QPushButton>(&janela, "btnPasta"), Qt::LeftButton);
  EXPECT_EQ(ed->text(), QStringLiteral("/usr/bin/editor"));
}

#ifndef Q_OS_WIN
// The folder button's dialog lists the folders and the programs of a folder,
// and leaves out files that are not programs; its texts are the program's.
TEST(DialogoEditor, ListsFoldersAndProgramsOnly) {
  // The two files below get the same contents, but only "editor" is made executable.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta")));
  for (const char *nome : {"editor", "texto.txt"}) {
    QFile f(dir.filePath(QString::fromLatin1(nome)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
  }
  ASSERT_TRUE(QFile::setPermissions(dir.filePath(QStringLiteral("editor")),
                                    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  QFileDialog dlg;
  // Applies the program's settings to a plain QFileDialog, starting at the script.
  TfrmCaminhoNotas::preparaDialogo(dlg, dir.filePath(QStringLiteral("editor")));
  EXPECT_TRUE(dlg.testOption(QFileDialog::DontUseNativeDialog));
  auto *modelo = dlg.findChild<QFileSystemModel *>();
  ASSERT_NE(modelo, nullptr);
  // "listView" is the object name of the list inside Qt's own file dialog.
  auto *lista = dlg.findChild<QListView *>(QStringLiteral("listView"));
  ASSERT_NE(lista, nullptr);
  dlg.show();
  // Names of the rows under the list's current root, sorted for a stable comparison.
  const auto nomes = [&] {
    QStringList r;
    const QModelIndex raiz = lista->rootIndex();
    for (int i = 0; i < lista->model()->rowCount(raiz); ++i)
      r << lista->model()->index(i, 0, raiz).data().toString();
    r.sort();
    return r;
  };
  // QFileSystemModel fills itself asynchronously, so the test waits for at least two rows.
  EXPECT_TRUE(QTest::qWaitFor([&] { return nomes().size() >= 2; }, 5000));
  // The non-executable "texto.txt" is left out; the folder and the program remain.
  EXPECT_EQ(nomes(), (QStringList{QStringLiteral("editor"), QStringLiteral("pasta")}));

  // A real folder of programs is not empty either.
  dlg.setDirectory(QStringLiteral("/usr/bin"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return nomes().contains(QStringLiteral("sh")); }, 5000));
  dlg.reject();
}
#endif

} // namespace
