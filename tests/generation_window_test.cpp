/*
 * Drives the generation window TfrmGeraArquivoTXT through its widgets, found by object name, and
 * checks its captions, the checks on its inputs, the inputs it remembers, the entity lookup, the
 * folder choice, cancelling, the error panel and grid, errors that stop a run, opening a file in
 * an editor, and how it behaves inside the main window and on small screens. Each test builds a
 * test::InstalacaoGeracao, which gives the database module, the output folder and g.mensagens.
 * g.mensagens records the messages the window shows, and the tests read them instead of real
 * message boxes. Janela opens the window on its own and Principal opens it inside TFrmPrincipalRJ.
 * layoutComErro builds a one-query layout whose error logging a shared flag turns on or off. A run
 * ends before the click on btnGeraArq returns, so anything that must happen during a run is queued
 * with QTimer::singleShot from one of the window's signals.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <algorithm>
#include <QHelpEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "main_window/ui/main_window.h"
#include "reports/ui/report_preview.h"
#include "platform/host.h"
#include "support/demo_cache.h"
#include "support/modal.h"

#include "generation/generation_run.h"
#include "generation/ui/generation_window.h"
#include "platform/ini_file.h"
#include "relationships/ui/entity_search_dialog.h"
#include "support/faulty_folder.h"
#include "support/generation_fixture.h"

using namespace tcerj;

namespace {

// Mounts of these tests stay inside this process.
[[maybe_unused]] const bool g_namespace = test::mountNamespacePrivate();

// Looks up a child widget of type W by its object name; a missing child is recorded as a failure
// that names it, and null still goes back to the caller.
template <typename W>
W *filho(QWidget &janela, const char *nome) {
  W *w = janela.findChild<W *>(QString::fromLatin1(nome));
  EXPECT_NE(w, nullptr) << nome;
  return w;
}

// The tests compare icons through their 16×16 images, so two icons count as equal when they draw
// the same pixels.
QImage imagem(const QIcon &icone) { return icone.pixmap(16, 16).toImage(); }

// Processes the deletions that closing with WA_DeleteOnClose has queued.
void processaExclusoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The window of a test installation, shown at a fixed size.
struct Janela {
  // The window is built over the fixture's database module and always shown at 1000×800. That
  // keeps the checks that depend on geometry the same on every machine, such as splitter shares
  // and the number of visible grid rows.
  explicit Janela(test::InstalacaoGeracao &g) : w(g.dm) {
    w.resize(1000, 800);
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
  }
  // Shorthand for filho on this window.
  template <typename W>
  W *c(const char *nome) { return filho<W>(w, nome); }

  // Types the fixture's valid inputs into the controls.
  void preenche(const EntradasGeracao &e) { preenche(test::controles(e)); }
  // Sets each control from its text. A month or act that is not an item gives findText -1, and
  // setCurrentIndex(-1) then leaves the combo with nothing chosen. For example, an empty cboMes
  // clears the month, which is how the "no month" case is built.
  void preenche(const test::Controles &e) {
    auto *mes = c<QComboBox>("cboMes");
    mes->setCurrentIndex(mes->findText(e.cboMes));
    c<QLineEdit>("edNome")->setText(e.edNome);
    c<QLineEdit>("edCPF")->setText(e.edCPF);
    c<QLineEdit>("evDtInicio")->setText(e.evDtInicio);
    auto *ato = c<QComboBox>("cbAto");
    ato->setCurrentIndex(ato->findText(e.cbAto));
    c<QLineEdit>("edCaminho")->setText(e.edCaminho);
    c<QLineEdit>("edEmpresa")->setText(e.edEmpresa);
    c<QLabel>("lblNome")->setText(e.lblNome);
    c<QLineEdit>("edUnidade")->setText(e.edUnidade);
  }
  // The whole run happens inside this click; callers read ultimoResultado right after it.
  void gera() { QTest::mouseClick(c<QPushButton>("btnGeraArq"), Qt::LeftButton); }
  QTreeWidget *lista() { return c<QTreeWidget>("lstStatus"); }
  // Matches the file name exactly in the first column; returns null when no row has that file.
  QTreeWidgetItem *linha(const QString &arquivo) {
    const auto itens = lista()->findItems(arquivo, Qt::MatchExactly);
    return itens.isEmpty() ? nullptr : itens.first();
  }

  TfrmGeraArquivoTXT w;
};

// The status code a row keeps under Qt::UserRole of its first column. The legend pairs "1" with
// success, "0" with data errors, "2" with being filled and "3" with nothing found.
QString codigo(const QTreeWidgetItem *item) { return item->data(0, Qt::UserRole).toString(); }

// One organ and one budget line that points at it. With these, Orgao.txt gets exactly one record,
// while the other default layouts find nothing.
void linhaOrgao(test::InstalacaoGeracao &g) {
  g.executa(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('1', '02', 'GABINETE')"));
  g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO) VALUES (1, 1, '1', '02')"));
}

// A small layout over TABEMPRESA whose every record carries a data error
// while `comErro` says so: the run then ends with errors.
Layout layoutComErro(const QString &arquivo, std::shared_ptr<bool> comErro) {
  // Layout 99, titled "99. TESTE", with a width of 10. It reads the fixture's current entity
  // through :EMPRESA and writes its NOME in one field of 10. The flag sits behind a shared_ptr, so
  // a test can flip it between runs and the layout copy inside the window sees the change.
  Layout l;
  l.numero = 99;
  l.titulo = QStringLiteral("99. TESTE");
  l.arquivo = arquivo;
  l.largura = [](const ContextoGeracao &) { return 10; };
  l.sql = [](const ContextoGeracao &) {
    return QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA");
  };
  l.registro = [comErro](const Linha &linha, ContextoGeracao &c) {
    if (*comErro)
      c.ESCREVE_ERRO(99, QStringLiteral("ENTIDADE"), linha.texto(QStringLiteral("EMPRESA")),
                     QStringLiteral("ENTIDADE COM ERRO"), QStringLiteral("CORRIJA O CADASTRO"));
    return QList<Field>{{10, linha.texto(QStringLiteral("NOME"))}};
  };
  return l;
}

// Writes DUVUD/PNLERRO to the parameter file of the runs. A window opened afterwards reads it, so
// the tests call this before building Janela.
void gravaPnlErro(const QString &valor) {
  ASSERT_TRUE(IniFile(GenerationRun::arquivoParametros())
                  .writeString(QStringLiteral("DUVUD"), QStringLiteral("PNLERRO"), valor));
}

// The first pane's share of the splitter; for example, sizes 400 and 400 give 0.5.
double parteDaLista(QSplitter *s) {
  const QList<int> t = s->sizes();
  return double(t.value(0)) / double(t.value(0) + t.value(1));
}

// Whole rows the grid has room for.
int linhasVisiveis(QTableView *g) { return g->viewport()->height() / g->verticalHeader()->defaultSectionSize(); }

} // namespace

TEST(GenerationWindow, ControlsCaptionsAndTheExerciseYearOnShow) {
  test::InstalacaoGeracao g;
  Janela j(g);
  // The title carries the installation's exercise year.
  EXPECT_EQ(j.c<QLabel>("pTitulo")->text(), QStringLiteral("S I G F I S  -  2010"));
  auto *mes = j.c<QComboBox>("cboMes");
  ASSERT_EQ(mes->count(), 12);
  EXPECT_EQ(mes->itemText(0), QStringLiteral("01 - Janeiro"));
  EXPECT_EQ(mes->itemText(2), QStringLiteral("03 - Março"));
  EXPECT_EQ(mes->itemText(11), QStringLiteral("12 - Dezembro"));
  EXPECT_EQ(mes->currentIndex(), -1);  // no earlier run
  auto *ato = j.c<QComboBox>("cbAto");
  EXPECT_EQ(ato->count(), 4);
  EXPECT_EQ(ato->itemText(3), QStringLiteral("4 - Outros"));
  EXPECT_EQ(j.c<QPushButton>("btnGeraArq")->text(), QStringLiteral("Gerar Arquivos"));
  EXPECT_EQ(j.c<QPushButton>("BitParar")->text(), QStringLiteral("Cancelar"));
  EXPECT_EQ(j.c<QPushButton>("btnVisualizar")->text(), QStringLiteral("Imprimir Erros"));
  EXPECT_FALSE(j.c<QPushButton>("btnVisualizar")->isVisible());
  EXPECT_EQ(j.c<QPushButton>("BtnImportar")->text(), QStringLiteral("Sequência\nde Importação"));
  EXPECT_EQ(j.c<QCheckBox>("chContas")->text(), QStringLiteral("Ignorar Contas Sem Relacionamento"));
  EXPECT_FALSE(j.c<QWidget>("pnlErro")->isVisible());
  EXPECT_TRUE(j.c<QWidget>("btnAbrir")->isVisible());
  EXPECT_TRUE(j.c<QWidget>("btnEntidade")->isVisible());
  EXPECT_TRUE(j.c<QProgressBar>("GParte")->isTextVisible());
  EXPECT_TRUE(j.c<QProgressBar>("GTodos")->isTextVisible());

  QStringList colunas;
  for (int i = 0; i < j.lista()->columnCount(); ++i)
    colunas << j.lista()->headerItem()->text(i);
  EXPECT_EQ(colunas, (QStringList{"Arquivo Gerado", "Linhas", "Data", "Tamanho", "Arquivo Gerado em..."}));

  // The legend: one image and caption per status, and "Não Gerado".
  const std::pair<QString, QString> legenda[] = {{"2", "Sendo Preenchido"},
                                                 {"1", "Gerado com Sucesso"},
                                                 {"0", "Dados incorretos no arquivo"},
                                                 {"3", "Nenhuma Informação Encontrada"},
                                                 {"", "Não Gerado"}};
  QList<QImage> imagens;
  // Legend labels are numbered 0 to 4 in the order of `legenda`: codes "2", "1", "0", "3", then ""
  // for "Não Gerado".
  for (int i = 0; i < 5; ++i) {
    const QByteArray n = QByteArray::number(i);
    auto *caption = j.c<QLabel>(("lblLegenda" + n).constData());
    auto *img = j.c<QLabel>(("imgLegenda" + n).constData());
    EXPECT_EQ(caption->text(), legenda[i].second);
    // The legend image and the image the status list uses for the same code must come from
    // imagemStatus and be identical.
    EXPECT_EQ(img->pixmap().toImage(), imagem(TfrmGeraArquivoTXT::imagemStatus(legenda[i].first)));
    imagens << imagem(TfrmGeraArquivoTXT::imagemStatus(legenda[i].first));
  }
  // Five distinct, real images.
  for (int a = 0; a < imagens.size(); ++a) {
    EXPECT_FALSE(imagens[a].isNull());
    for (int b = a + 1; b < imagens.size(); ++b)
      EXPECT_NE(imagens[a], imagens[b]) << a << " " << b;
  }
}

// All default layouts, with data only for Orgao.txt.
TEST(GenerationWindow, FullRunFillsTheStatusListAndEndsWithTheSuccessMessage) {
  test::InstalacaoGeracao g;
  linhaOrgao(g);
  Janela j(g);
  j.w.setLayouts(layoutsDaGeracao());
  j.preenche(g.entradas());
  // The spy counts geracaoTerminada, which the test expects exactly once per run.
  QSignalSpy terminou(&j.w, &TfrmGeraArquivoTXT::geracaoTerminada);
  j.gera();

  EXPECT_EQ(j.w.ultimoResultado(), ResultadoGeracao::Concluida);
  EXPECT_EQ(terminou.size(), 1);
  const QList<Layout> &layouts = layoutsDaGeracao();
  // Every layout gets a row, including those that found nothing.
  ASSERT_EQ(j.lista()->topLevelItemCount(), layouts.size());
  // The run's date (a run across midnight may show either day).
  const QStringList hoje = {QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")),
                            QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))};
  for (int i = 0; i < layouts.size(); ++i) {
    const QTreeWidgetItem *item = j.lista()->topLevelItem(i);
    const QString arquivo = layouts[i].arquivo;
    EXPECT_EQ(item->text(0), arquivo);
    // Only Orgao.txt has data: status "1", one line, today's date, its size with a decimal comma,
    // and the full path of the written file.
    if (arquivo == QLatin1String("Orgao.txt")) {
      EXPECT_EQ(codigo(item), QStringLiteral("1"));
      EXPECT_EQ(item->text(1), QStringLiteral("1"));
      EXPECT_TRUE(hoje.contains(item->text(2))) << item->text(2).toStdString();
      EXPECT_EQ(item->text(3), QStringLiteral("0,09 Kb"));
      EXPECT_EQ(item->text(4), g.saida() + QStringLiteral("Orgao.txt"));
    } else {
      // A layout with nothing found gets status "3" and leaves the lines, date, size and path
      // columns empty.
      EXPECT_EQ(codigo(item), QStringLiteral("3")) << arquivo.toStdString();
      for (int c = 1; c <= 4; ++c)
        EXPECT_TRUE(item->text(c).isEmpty()) << arquivo.toStdString();
    }
    EXPECT_EQ(imagem(item->icon(0)), imagem(TfrmGeraArquivoTXT::imagemStatus(codigo(item))))
        << arquivo.toStdString();
  }
  auto *todos = j.c<QProgressBar>("GTodos");
  // The overall bar steps once per layout and ends full; lblStatus is left on the last layout's
  // title.
  EXPECT_EQ(todos->maximum(), layouts.size());
  EXPECT_EQ(todos->value(), todos->maximum());
  EXPECT_EQ(j.c<QLabel>("lblStatus")->text(), layouts.last().titulo);

  // A clean run shows one information message that names the output folder.
  ASSERT_EQ(g.mensagens.mensagens.size(), 1);
  EXPECT_EQ(g.mensagens.mensagens[0].text,
            QStringLiteral("Operação Concluida com Sucesso!\n\nArquivos Gerados em: ") + g.saida());
  EXPECT_EQ(g.mensagens.mensagens[0].icon, MessageIcon::Information);
  EXPECT_TRUE(j.c<QPushButton>("btnGeraArq")->isEnabled());
  EXPECT_FALSE(j.c<QPushButton>("btnVisualizar")->isVisible());
  EXPECT_FALSE(j.c<QWidget>("pnlErro")->isVisible());
  EXPECT_EQ(g.linhas(QStringLiteral("Orgao.txt")).size(), 1);
}

TEST(GenerationWindow, ARefusedCheckFocusesTheOffendingControlAndRunsNothing) {
  test::InstalacaoGeracao g;
  // One refused input per case: `muda` spoils one control and `controle` is where the focus must
  // land.
  struct Caso {
    const char *nome;
    std::function<void(test::Controles &)> muda;
    const char *controle;
    QString mensagem;
    MessageIcon icone = MessageIcon::Information;
  } casos[] = {
      {"no month", [](test::Controles &e) { e.cboMes.clear(); }, "cboMes",
       QStringLiteral("Escolha o Mês de Referência!")},
      {"no name", [](test::Controles &e) { e.edNome.clear(); }, "edNome",
       QStringLiteral("O Campo Nome do Responsável não pode Ficar em Branco!")},
      {"no CPF", [](test::Controles &e) { e.edCPF.clear(); }, "edCPF",
       QStringLiteral("O Campo CPF do Responsável não pode Ficar em Branco!")},
      {"no folder", [](test::Controles &e) { e.edCaminho.clear(); }, "edCaminho",
       QStringLiteral("Caminho Inválido!")},
      {"no entity", [](test::Controles &e) { e.edEmpresa.clear(); }, "edEmpresa",
       QStringLiteral("Escolha uma Entidade Contábil!")},
      {"no unit", [](test::Controles &e) { e.edUnidade.clear(); }, "edUnidade", kAvisoUnidadeGestora,
       MessageIcon::Warning},
      {"mandate date that is no date", [](test::Controles &e) { e.evDtInicio = QStringLiteral("31/02/2009"); },
       "evDtInicio", QStringLiteral("Data Inválida!\n\nData de Início do Mandato: 31/02/2009")},
  };
  // A fresh window for each case, so focus, list rows and messages from one case cannot reach the
  // next.
  for (const Caso &c : casos) {
    Janela j(g);
    // Every case starts from the fixture's valid inputs and changes just one of them.
    test::Controles e = test::controles(g.entradas());
    c.muda(e);
    j.preenche(e);
    // Focus is first put on BitParar, so the check on focusWidget shows that the window itself
    // moved focus to the refused control.
    j.c<QPushButton>("BitParar")->setFocus();
    // Messages are cleared before the click, so the count that follows covers only this case's
    // check.
    g.mensagens.mensagens.clear();
    j.gera();
    ASSERT_EQ(g.mensagens.mensagens.size(), 1) << c.nome;
    EXPECT_EQ(g.mensagens.mensagens[0].text, c.mensagem) << c.nome;
    EXPECT_EQ(g.mensagens.mensagens[0].icon, c.icone) << c.nome;
    EXPECT_EQ(g.mensagens.mensagens[0].caption, QStringLiteral("Atenção")) << c.nome;
    // The refused control must hold the focus after the message.
    EXPECT_EQ(j.w.focusWidget(), j.c<QWidget>(c.controle)) << c.nome;
    // A refused check adds no row to the status list.
    EXPECT_EQ(j.lista()->topLevelItemCount(), 0) << c.nome;
    EXPECT_TRUE(j.c<QPushButton>("btnGeraArq")->isEnabled()) << c.nome;
    // The parameter file is still absent: a refused check stores none of the inputs, so the check
    // happens before anything is saved.
    EXPECT_FALSE(QFile::exists(GenerationRun::arquivoParametros())) << c.nome;
  }
}

TEST(GenerationWindow, EnterWalksThroughTheInputsInTheirOrder) {
  test::InstalacaoGeracao g;
  Janela j(g);
  // The Enter order; cboMes and chContas are not part of it.
  const char *ordem[] = {"edNome", "edCPF", "evDtInicio", "cbAto", "edCaminho", "edEmpresa", "edUnidade"};
  // Seven inputs give six steps; the last input has no next one to check.
  for (size_t i = 0; i + 1 < std::size(ordem); ++i) {
    QWidget *de = j.c<QWidget>(ordem[i]);
    de->setFocus();
    // Return on each input moves focus to the next input in the list.
    QTest::keyClick(de, Qt::Key_Return);
    EXPECT_EQ(j.w.focusWidget(), j.c<QWidget>(ordem[i + 1])) << ordem[i];
  }
}

// One run keeps the month, the act and the mandate date, and a later window shows them.
TEST(GenerationWindow, TheInputsOfARunOpenTheNextWindow) {
  test::InstalacaoGeracao g;
  test::Controles e = test::controles(g.entradas());
  e.cboMes = QStringLiteral("11 - Novembro");
  e.cbAto = QStringLiteral("3 - Portaria");
  e.evDtInicio = QStringLiteral("15/06/2009");
  {
    Janela j(g);
    j.w.setLayouts(layoutsDaGeracao());
    // A month, act and date other than the fixture's, so values the second window shows cannot be
    // defaults.
    j.preenche(e);
    j.gera();
    ASSERT_EQ(j.w.ultimoResultado(), ResultadoGeracao::Concluida);
  }
  {
    Janela j(g);
    // The second window is expected to show every input of the earlier run, including the entity
    // name label.
    EXPECT_EQ(j.c<QComboBox>("cboMes")->currentText(), e.cboMes);
    EXPECT_EQ(j.c<QLineEdit>("edNome")->text(), e.edNome);
    EXPECT_EQ(j.c<QLineEdit>("edCPF")->text(), e.edCPF);
    EXPECT_EQ(j.c<QLineEdit>("evDtInicio")->text(), e.evDtInicio);
    EXPECT_EQ(j.c<QComboBox>("cbAto")->currentText(), e.cbAto);
    EXPECT_EQ(j.c<QLineEdit>("edCaminho")->text(), e.edCaminho);
    EXPECT_EQ(j.c<QLineEdit>("edEmpresa")->text(), e.edEmpresa);
    EXPECT_EQ(j.c<QLabel>("lblNome")->text(), e.lblNome);
    EXPECT_EQ(j.c<QLineEdit>("edUnidade")->text(), e.edUnidade);
    // What the window hands to the next run is what the last one kept.
    const test::Controles lidas = test::controles(j.w.entradas());
    EXPECT_EQ(lidas.evDtInicio, e.evDtInicio);
    EXPECT_EQ(lidas.cboMes, e.cboMes);
  }
  // A month text that is not an item leaves the list empty; no date is no text.
  const IniFile ini(GenerationRun::arquivoParametros());
  // "13 - Fim" is not an item of cboMes, so the month stays unchosen (index -1).
  ini.writeString(QStringLiteral("PCERJ"), QStringLiteral("PERIODO"), QStringLiteral("13 - Fim"));
  // An empty date leaves inicioMandato without a value instead of an invalid date.
  ini.writeString(QStringLiteral("PCERJ"), QStringLiteral("DATA"), QString());
  Janela j(g);
  EXPECT_EQ(j.c<QComboBox>("cboMes")->currentIndex(), -1);
  EXPECT_FALSE(j.w.entradas().inicioMandato.has_value());
}

TEST(GenerationWindow, TheEntityLookupFillsTheEntityAndWarnsWithoutACourtUnit) {
  test::InstalacaoGeracao g;
  // A second entity, CAMARA, without a court unit; the fixture's entity 1 is PREFEITURA, with unit
  // 9123.
  g.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', NULL)"));
  Janela j(g);
  auto *unidade = j.c<QLineEdit>("edUnidade");
  // A unit typed beforehand, so it is visible whether a choice replaces it or keeps it.
  unidade->setText(QStringLiteral("0001"));

  // Drives the lookup once it is open: `acao` picks a row and closes it.
  auto pesquisa = [&](std::function<void(TFrmPesquisaEmpresa *)> acao) {
    bool aberta = false;
    QTimer::singleShot(0, [&] {
      auto *d = qobject_cast<TFrmPesquisaEmpresa *>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      aberta = true;
      acao(d);
    });
    QTest::mouseClick(j.c<QPushButton>("btnEntidade"), Qt::LeftButton);
    EXPECT_TRUE(aberta);
  };
  // Gives the grid of the lookup and the index of a row's first column.
  auto linhaDe = [](TFrmPesquisaEmpresa *d, int linha) {
    auto *grade = d->findChild<QTableView *>(QStringLiteral("grdEmpresa"));
    return std::make_pair(grade, grade->model()->index(linha, 0));
  };

  // The list: by name, with the court code titled "SIGFIS"; a double click takes a row.
  pesquisa([&](TFrmPesquisaEmpresa *d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Pesquisa de Entidades"));
    EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("pnlTitulo"))->text(), QStringLiteral(" PESQUISA ENTIDADES"));
    auto [grade, indice] = linhaDe(d, 1);
    QAbstractItemModel *m = grade->model();
    // The rows are sorted by name, so CAMARA comes before PREFEITURA, whatever their codes.
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("SIGFIS"));
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("CAMARA"));
    EXPECT_EQ(m->index(1, 1).data().toString(), QStringLiteral("PREFEITURA"));
    EXPECT_EQ(grade->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QPoint p = grade->visualRect(indice).center();
    // The single click selects the row and the double click then takes it.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, p);
  });
  // Taking PREFEITURA fills its code, its name and its unit 9123, replacing "0001" without a
  // warning.
  EXPECT_EQ(j.c<QLineEdit>("edEmpresa")->text(), QStringLiteral("1"));
  EXPECT_EQ(j.c<QLabel>("lblNome")->text(), QStringLiteral("PREFEITURA"));
  EXPECT_EQ(unidade->text(), QStringLiteral("9123"));
  EXPECT_TRUE(g.mensagens.mensagens.isEmpty());
  // After a choice the focus comes back to the entity code.
  EXPECT_EQ(j.w.focusWidget(), j.c<QWidget>("edEmpresa"));

  // "&Voltar" changes nothing.
  pesquisa([&](TFrmPesquisaEmpresa *d) {
    // Row 0 is selected but "btnVoltar" closes the lookup without taking it.
    auto [grade, indice] = linhaDe(d, 0);
    grade->setCurrentIndex(indice);
    QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnVoltar")), Qt::LeftButton);
  });
  EXPECT_EQ(j.c<QLineEdit>("edEmpresa")->text(), QStringLiteral("1"));
  EXPECT_TRUE(g.mensagens.mensagens.isEmpty());

  // An entity without a court unit: taken, with the warning; the unit stays.
  pesquisa([&](TFrmPesquisaEmpresa *d) {
    // CAMARA has no court unit: it is taken, the unit from the earlier choice (9123) stays, and
    // kAvisoUnidadeGestora is shown as a warning.
    auto [grade, indice] = linhaDe(d, 0);
    grade->setCurrentIndex(indice);
    auto *ok = d->findChild<QPushButton *>(QStringLiteral("btnOk"));
    EXPECT_EQ(ok->text(), QStringLiteral("&Ok"));
    // btnOk is the default button of the lookup, so Enter in the lookup takes the selected row.
    EXPECT_TRUE(ok->isDefault());
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  EXPECT_EQ(j.c<QLineEdit>("edEmpresa")->text(), QStringLiteral("2"));
  EXPECT_EQ(j.c<QLabel>("lblNome")->text(), QStringLiteral("CAMARA"));
  EXPECT_EQ(unidade->text(), QStringLiteral("9123"));
  ASSERT_EQ(g.mensagens.mensagens.size(), 1);
  EXPECT_EQ(g.mensagens.mensagens[0].text, kAvisoUnidadeGestora);
  EXPECT_EQ(g.mensagens.mensagens[0].caption, QStringLiteral("Atenção"));
  EXPECT_EQ(g.mensagens.mensagens[0].icon, MessageIcon::Warning);
}

namespace {
// The folder dialog answered by the test.
class JanelaComPasta : public TfrmGeraArquivoTXT {
public:
  using TfrmGeraArquivoTXT::TfrmGeraArquivoTXT;
  // What the folder dialog returns; empty stands for a dialog that was cancelled.
  QString resposta;
  // The starting folder of each call to the dialog, in order.
  QStringList pedidos;

protected:
  // Records the starting folder and gives back the answer the test chose, without showing a
  // dialog.
  QString escolhePasta(const QString &inicial) override {
    pedidos << inicial;
    return resposta;
  }
};
} // namespace

TEST(GenerationWindow, TheChosenFolderEndsWithASeparatorAndACancelledDialogKeepsTheText) {
  test::InstalacaoGeracao g;
  JanelaComPasta w(g.dm);
  w.show();
  auto *caminho = filho<QLineEdit>(w, "edCaminho");
  auto *abrir = filho<QPushButton>(w, "btnAbrir");
  // The field's text is what the dialog is asked to start from.
  caminho->setText(g.saida());
  w.resposta = g.inst.pasta() + QStringLiteral("outra");
  QTest::mouseClick(abrir, Qt::LeftButton);
  EXPECT_EQ(w.pedidos.value(0), g.saida());
  // The chosen folder comes back in native separators with one separator added; for example,
  // "<pasta>outra" on Unix becomes "<pasta>outra/".
  EXPECT_EQ(caminho->text(), QDir::toNativeSeparators(g.inst.pasta() + QStringLiteral("outra")) + QDir::separator());
  // An empty answer: the dialog is still asked (two requests), but the field keeps its text.
  w.resposta.clear();
  QTest::mouseClick(abrir, Qt::LeftButton);
  EXPECT_EQ(w.pedidos.size(), 2);
  EXPECT_EQ(caminho->text(), QDir::toNativeSeparators(g.inst.pasta() + QStringLiteral("outra")) + QDir::separator());
}

TEST(GenerationWindow, CancelTakesEffectAfterTheLayoutInProgress) {
  test::InstalacaoGeracao g;
  linhaOrgao(g);
  // A file of a later layout from an earlier run is not touched.
  QFile velho(g.saida() + QStringLiteral("Orgao.txt"));
  ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
  velho.write("antigo\r\n");
  velho.close();

  Janela j(g);
  j.preenche(g.entradas());
  // linhaStatusAdicionada fires as each layout's row is added. When the first row appears, a click
  // on "Cancelar" is queued with a zero timer, so it is handled while the run passes events
  // through.
  QObject::connect(&j.w, &TfrmGeraArquivoTXT::linhaStatusAdicionada, &j.w, [&](const QString &arquivo) {
    // A click on "Cancelar" while the first layout is being written.
    if (j.lista()->topLevelItemCount() == 1)
      QTimer::singleShot(0, j.c<QPushButton>("BitParar"), &QPushButton::click);
    Q_UNUSED(arquivo);
  });
  j.gera();

  EXPECT_EQ(j.w.ultimoResultado(), ResultadoGeracao::Cancelada);
  ASSERT_EQ(j.lista()->topLevelItemCount(), 1);
  // The layout in progress ends normally, with status "3" (nothing found), before the cancel takes
  // effect.
  EXPECT_EQ(codigo(j.lista()->topLevelItem(0)), QStringLiteral("3"));  // the layout finished
  // Only the one finished layout counts on the overall bar.
  EXPECT_EQ(j.c<QProgressBar>("GTodos")->value(), 1);
  // The later Orgao.txt was never reached, so its old content stays byte for byte.
  EXPECT_EQ(g.arquivo(QStringLiteral("Orgao.txt")), QByteArray("antigo\r\n"));
  ASSERT_EQ(g.mensagens.mensagens.size(), 1);
  EXPECT_EQ(g.mensagens.mensagens[0].text, QStringLiteral("Operação Cancelada!!"));
  EXPECT_TRUE(j.c<QPushButton>("btnGeraArq")->isEnabled());
  EXPECT_FALSE(j.c<QPushButton>("btnVisualizar")->isVisible());

  // With errors already logged the cancel also points at the error report.
  auto comErro = std::make_shared<bool>(true);
  j.w.setLayouts({layoutComErro(QStringLiteral("Um.txt"), comErro),
                  layoutComErro(QStringLiteral("Dois.txt"), comErro)});
  // The first handler is removed, or it would cancel at the first row again.
  QObject::disconnect(&j.w, &TfrmGeraArquivoTXT::linhaStatusAdicionada, &j.w, nullptr);
  // This time the cancel is queued once Um.txt's row is complete, so Um.txt is finished with
  // status "0" and Dois.txt never starts.
  QObject::connect(&j.w, &TfrmGeraArquivoTXT::linhaStatusConcluida, &j.w, [&](const QString &arquivo) {
    if (arquivo == QLatin1String("Um.txt"))
      QTimer::singleShot(0, j.c<QPushButton>("BitParar"), &QPushButton::click);
  });
  g.mensagens.mensagens.clear();
  j.gera();
  EXPECT_EQ(j.w.ultimoResultado(), ResultadoGeracao::Cancelada);
  ASSERT_EQ(j.lista()->topLevelItemCount(), 1);
  EXPECT_EQ(codigo(j.lista()->topLevelItem(0)), QStringLiteral("0"));
  EXPECT_FALSE(QFile::exists(g.saida() + QStringLiteral("Dois.txt")));
  // The errors message comes first and the cancel message second; "btnVisualizar" stays shown for
  // the log.
  ASSERT_EQ(g.mensagens.mensagens.size(), 2);
  EXPECT_EQ(g.mensagens.mensagens[0].text,
            QStringLiteral("Ocorreram Erros na Geração dos Arquivos, Clique em Visualizar Erros para Conferir!"));
  EXPECT_EQ(g.mensagens.mensagens[0].icon, MessageIcon::Warning);
  EXPECT_EQ(g.mensagens.mensagens[1].text, QStringLiteral("Operação Cancelada!!"));
  EXPECT_TRUE(j.c<QPushButton>("btnVisualizar")->isVisible());
}

TEST(GenerationWindow, TheErrorPanelOpensAtTheShareOfPnlErro) {
  // One value of PNLERRO per case, with the share of the list it should give and whether a message
  // names the bad value.
  struct Caso {
    const char *nome;
    std::optional<QString> pnlErro;  // nullopt: no key
    std::optional<double> parte;     // nullopt: the list's 70 %, less if the errors need it for eight rows
    bool mensagem;
  } casos[] = {
      {"absent", std::nullopt, std::nullopt, false},
      {"99", QStringLiteral("99"), std::nullopt, false},
      {"50", QStringLiteral("50"), 0.50, false},
      {"85", QStringLiteral(" 85 "), 0.85, false},
      {"not a whole number", QStringLiteral("6,5"), std::nullopt, true},
  };
  // One installation for every case, so the key written by one case stays for the next. The
  // "absent" case must therefore run first, before any key is written.
  test::InstalacaoGeracao g;
  for (const Caso &c : casos) {
    if (c.pnlErro)
      gravaPnlErro(*c.pnlErro);
    g.mensagens.mensagens.clear();
    // A new window per case reads PNLERRO when it opens.
    Janela j(g);
    auto *painel = j.c<QWidget>("pnlErro");
    auto *divisao = j.c<QSplitter>("splStatus");
    EXPECT_FALSE(painel->isVisible()) << c.nome;
    // Until the first error the panel is hidden and its splitter pane has size 0.
    EXPECT_EQ(divisao->sizes().value(1), 0) << c.nome;

    // Writing the first entry to the log is what opens the panel.
    j.w.log().ESCREVE_ERRO(15, QStringLiteral("CONTA CONTABIL"), QStringLiteral("1.1.1"),
                           QStringLiteral("SEM RELACIONAMENTO (1.1.1)"), QStringLiteral("RELACIONE A CONTA"));
    EXPECT_TRUE(painel->isVisible()) << c.nome;
    auto *grade = j.c<QTableView>("DBGridLog");
    const double parte = parteDaLista(divisao);
    // "50" and " 85 " are applied as shares, the latter after trimming its spaces. "99" and "6,5"
    // fall back to the default.
    if (c.parte) {
      EXPECT_NEAR(parte, *c.parte, 0.02) << c.nome;
    } else {
      // The default gives the list at most about 70 % and grows the grid to at least eight visible
      // rows, while the list keeps room for at least four rows.
      EXPECT_LE(parte, 0.72) << c.nome;
      EXPECT_GE(linhasVisiveis(grade), 8) << c.nome;
      EXPECT_GE(j.lista()->viewport()->height(), 4 * j.lista()->sizeHintForRow(0)) << c.nome;
    }
    // Only the value that is not a whole number ("6,5") gives an error message, and that message
    // quotes the key and the value.
    if (c.mensagem) {
      ASSERT_EQ(g.mensagens.mensagens.size(), 1) << c.nome;
      EXPECT_EQ(g.mensagens.mensagens[0].icon, MessageIcon::Error) << c.nome;
      EXPECT_TRUE(g.mensagens.mensagens[0].text.contains(QStringLiteral("PNLERRO"))) << c.nome;
      EXPECT_TRUE(g.mensagens.mensagens[0].text.contains(QStringLiteral("\"6,5\""))) << c.nome;
    } else {
      EXPECT_TRUE(g.mensagens.mensagens.isEmpty()) << c.nome;
    }

    // The grid: one row per entry, the described titles.
    QAbstractItemModel *m = grade->model();
    QStringList titulos;
    for (int i = 0; i < m->columnCount(); ++i)
      titulos << m->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"...", "SEQ", "TIPO", "CHAVE", "ERRO", "SOLUÇÃO"})) << c.nome;
    // Same type except for case, and the same key, under another sequence number: the test expects
    // no new row from it.
    j.w.log().ESCREVE_ERRO(19, QStringLiteral("conta contabil"), QStringLiteral("1.1.1"), QStringLiteral("x"),
                           QStringLiteral("y"));  // already in the log
    j.w.log().ESCREVE_ERRO(19, QStringLiteral("LICITACOES CONVIDADOS"), QStringLiteral("77"),
                           QStringLiteral("CPF/CNPJ INVALIDO (COD. 77)"), QString(300, QLatin1Char('s')));
    // Two rows: the first entry, and the one with a new type and key.
    ASSERT_EQ(m->rowCount(), 2) << c.nome;
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("E"));
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("15"));
    EXPECT_EQ(m->index(0, 2).data().toString(), QStringLiteral("CONTA CONTABIL"));
    EXPECT_EQ(m->index(0, 3).data().toString(), QStringLiteral("1.1.1"));
    EXPECT_EQ(m->index(1, 4).data().toString(), QStringLiteral("CPF/CNPJ INVALIDO (COD. 77)"));
    // The grid keeps 250 characters of the 300-character solution.
    EXPECT_EQ(m->index(1, 5).data().toString().size(), 250);
    // The short columns as wide as what they hold, the two texts the rest.
    QHeaderView *cabecalho = grade->horizontalHeader();
    // A column's content width is the larger of what its cells and its header ask for.
    const auto larguraDoConteudo = [&](int coluna) {
      return std::max(static_cast<QAbstractItemView *>(grade)->sizeHintForColumn(coluna), cabecalho->sectionSizeHint(coluna));
    };
    // Column sizing may come after the rows are added, so the test waits up to two seconds for the
    // TIPO column to settle.
    EXPECT_TRUE(QTest::qWaitFor([&] { return grade->columnWidth(2) == larguraDoConteudo(2); }, 2000)) << c.nome;
    int curtas = 0;
    for (int coluna = 0; coluna < 4; ++coluna) {
      EXPECT_EQ(grade->columnWidth(coluna), larguraDoConteudo(coluna)) << c.nome << coluna;
      curtas += grade->columnWidth(coluna);
    }
    // The four short columns take their content width, and ERRO and SOLUÇÃO share the rest of the
    // viewport about equally, within 2 pixels.
    EXPECT_NEAR(curtas + grade->columnWidth(4) + grade->columnWidth(5), grade->viewport()->width(), 2) << c.nome;
    EXPECT_NEAR(grade->columnWidth(4), grade->columnWidth(5), 2) << c.nome;
    // Rows of the log, not edits waiting to be saved: no bold.
    EXPECT_FALSE(m->index(1, 4).data(Qt::FontRole).value<QFont>().bold()) << c.nome;
    // The panel opened once: a second entry keeps the user's split.
    EXPECT_DOUBLE_EQ(parteDaLista(divisao), parte) << c.nome;
    // No new message came with the later entries.
    EXPECT_EQ(g.mensagens.mensagens.size(), c.mensagem ? 1 : 0) << c.nome;
  }
}

TEST(GenerationWindow, ARunWithDataErrorsShowsThemAndTheNextRunStartsClean) {
  test::InstalacaoGeracao g;
  // PNLERRO at 50, so the opened panel should split the area in half.
  gravaPnlErro(QStringLiteral("50"));
  Janela j(g);
  j.preenche(g.entradas());
  // The shared flag stays true for the first run and is set to false before the second.
  auto comErro = std::make_shared<bool>(true);
  j.w.setLayouts({layoutComErro(QStringLiteral("Um.txt"), comErro)});
  QSignalSpy imprimir(&j.w, &TfrmGeraArquivoTXT::imprimirErros);
  j.gera();

  EXPECT_EQ(j.w.ultimoResultado(), ResultadoGeracao::ConcluidaComErros);
  ASSERT_EQ(j.lista()->topLevelItemCount(), 1);
  EXPECT_EQ(codigo(j.lista()->topLevelItem(0)), QStringLiteral("0"));
  // Data errors do not stop the writing: Um.txt still has its one line.
  EXPECT_EQ(j.lista()->topLevelItem(0)->text(1), QStringLiteral("1"));  // still written
  ASSERT_EQ(g.mensagens.mensagens.size(), 1);
  EXPECT_EQ(g.mensagens.mensagens[0].text,
            QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
  EXPECT_EQ(g.mensagens.mensagens[0].icon, MessageIcon::Warning);
  auto *visualizar = j.c<QPushButton>("btnVisualizar");
  EXPECT_TRUE(visualizar->isVisible());
  EXPECT_TRUE(visualizar->isEnabled());
  EXPECT_TRUE(j.c<QWidget>("pnlErro")->isVisible());
  EXPECT_EQ(j.c<QTableView>("DBGridLog")->model()->rowCount(), 1);
  // The share written to PNLERRO is applied when the run opens the panel.
  EXPECT_NEAR(parteDaLista(j.c<QSplitter>("splStatus")), 0.5, 0.02);
  // "Imprimir Erros" previews the report of this run's log.
  int paginas = 0;
  QString titulo;
  // The handler reads the preview's title and page count, then rejects it so the click returns.
  test::quandoAbrir<ReportPreview>([&](ReportPreview *p) {
    titulo = p->windowTitle();
    paginas = p->document().pageCount();
    p->reject();
  });
  QTest::mouseClick(visualizar, Qt::LeftButton);
  // The click emits imprimirErros once and shows the report of this run's log, on one page.
  EXPECT_EQ(imprimir.size(), 1);
  EXPECT_EQ(titulo, QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"));
  EXPECT_EQ(paginas, 1);

  *comErro = false;
  g.mensagens.mensagens.clear();
  // A run without errors clears the log, hides the panel and "btnVisualizar", and gives status
  // "1".
  j.gera();
  EXPECT_EQ(j.w.ultimoResultado(), ResultadoGeracao::Concluida);
  EXPECT_FALSE(visualizar->isVisible());
  EXPECT_FALSE(j.c<QWidget>("pnlErro")->isVisible());
  EXPECT_EQ(j.c<QTableView>("DBGridLog")->model()->rowCount(), 0);
  EXPECT_EQ(codigo(j.lista()->topLevelItem(0)), QStringLiteral("1"));
}

// After an error that stops a run the window is as before a run: bars
// stopped, the interrupted file's row "Não Gerado" and its file gone, the
// inputs and "Gerar Arquivos" answering, and a message that says in
// Portuguese what failed and what to do. The next run, once the cause is
// gone, goes through.
TEST(GenerationWindow, AnUnexpectedErrorLeavesTheWindowReadyForTheNextRun) {
  // Each case breaks something before the run or at its first row, then `corrige` undoes it before
  // a second run.
  struct Caso {
    const char *nome;
    std::function<void(test::InstalacaoGeracao &)> antes;        // before the run
    std::function<void(test::InstalacaoGeracao &)> noPrimeiro;   // when the first row is added
    std::function<void(test::InstalacaoGeracao &)> corrige;
    QStringList trechos;  // in the message, the first one at its start
    ResultadoGeracao resultado = ResultadoGeracao::Interrompida;
  } casos[] = {
      {"PNLERRO that is not a number", [](test::InstalacaoGeracao &) { gravaPnlErro(QStringLiteral("abc")); }, {},
       [](test::InstalacaoGeracao &) { gravaPnlErro(QStringLiteral("50")); },
       {QStringLiteral("O Tamanho do Painel de Erros (Chave PNLERRO"), QStringLiteral("\"abc\""),
        QStringLiteral("Corrija a chave")}},
      // Root writes anywhere: the folder is taken away (a network drive that
      // dropped) and a plain file stands in its place.
      {"output folder gone", {},
       [](test::InstalacaoGeracao &g) {
         // The output folder is removed and a plain file is created under its name: cleanPath
         // drops the trailing separator. Writing Um.txt then fails.
         ASSERT_TRUE(QDir(g.saida()).removeRecursively());
         QFile f(QDir::cleanPath(g.saida()));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
       },
       [](test::InstalacaoGeracao &g) {
         // The plain file is removed and the folder made again, so the next run can write.
         QFile::remove(QDir::cleanPath(g.saida()));
         QDir().mkpath(g.saida());
       },
       {QStringLiteral("Não foi possível gravar o arquivo Um.txt na pasta "),
        QStringLiteral("A pasta foi apagada ou renomeada, ou o disco ou a rede foi desconectado: verifique a "
                       "pasta de \"Salvo Arquivos em:\" e gere os arquivos novamente.")},
       ResultadoGeracao::ArquivoNaoGravado},
      {"database connection lost", {},
       [](test::InstalacaoGeracao &g) { g.db().close(); },
       [](test::InstalacaoGeracao &g) { ASSERT_TRUE(g.dm.conecta()); },
       {QStringLiteral("A conexão com a base de dados foi perdida durante o arquivo \"99. TESTE\""),
        QStringLiteral("gere os arquivos novamente")}},
  };
  for (const Caso &c : casos) {
    // A fresh installation per case, since the cases damage the folder, the database or the
    // parameter file.
    test::InstalacaoGeracao g;
    if (c.antes)
      c.antes(g);
    Janela j(g);
    j.preenche(g.entradas());
    auto comErro = std::make_shared<bool>(true);
    j.w.setLayouts({layoutComErro(QStringLiteral("Um.txt"), comErro),
                    layoutComErro(QStringLiteral("Dois.txt"), comErro)});
    // The damage is done when Um.txt's row is added, that is, with the run already under way.
    if (c.noPrimeiro)
      QObject::connect(&j.w, &TfrmGeraArquivoTXT::linhaStatusAdicionada, &j.w, [&](const QString &arquivo) {
        if (arquivo == QLatin1String("Um.txt"))
          c.noPrimeiro(g);
      });
    j.gera();

    EXPECT_EQ(j.w.ultimoResultado(), c.resultado) << c.nome;
    ASSERT_EQ(g.mensagens.mensagens.size(), 1) << c.nome;
    const Message &m = g.mensagens.mensagens[0];
    EXPECT_EQ(m.icon, MessageIcon::Error) << c.nome;
    for (const QString &t : c.trechos)
      EXPECT_TRUE(m.text.contains(t)) << c.nome << "\n" << m.text.toStdString() << "\nwithout: " << t.toStdString();
    // Every part must appear in the message, and the first part must open it.
    EXPECT_TRUE(m.text.startsWith(c.trechos.first())) << c.nome << ": " << m.text.toStdString();

    // The run stops at its first file: one row, marked as not generated, with no path and no file
    // left on disk.
    ASSERT_EQ(j.lista()->topLevelItemCount(), 1) << c.nome;
    QTreeWidgetItem *um = j.lista()->topLevelItem(0);
    EXPECT_EQ(codigo(um), kStatusNaoGerado) << c.nome;
    EXPECT_EQ(imagem(um->icon(0)), imagem(TfrmGeraArquivoTXT::imagemStatus(kStatusNaoGerado))) << c.nome;
    EXPECT_TRUE(um->text(4).isEmpty()) << c.nome;
    EXPECT_FALSE(QFileInfo(g.saida() + QStringLiteral("Um.txt")).isFile()) << c.nome;
    EXPECT_FALSE(QFileInfo(g.saida() + QStringLiteral("Dois.txt")).isFile()) << c.nome;
    // A QProgressBar whose maximum is 0 shows as busy, so a maximum above 0 means the bar was put
    // back.
    EXPECT_GT(j.c<QProgressBar>("GParte")->maximum(), 0) << c.nome << ": the bar is not left spinning";
    EXPECT_TRUE(j.c<QPushButton>("btnGeraArq")->isEnabled()) << c.nome;
    EXPECT_TRUE(j.c<QPushButton>("BitParar")->isEnabled()) << c.nome;
    EXPECT_TRUE(j.c<QPushButton>("BtnImportar")->isEnabled()) << c.nome;
    // The buttons, the inputs panel and executando() are all back as before a run.
    EXPECT_TRUE(j.c<QWidget>("pnlEntradas")->isEnabled()) << c.nome;
    EXPECT_FALSE(j.w.executando()) << c.nome;

    // The sabotage is removed before the second run, or it would fire again on Um.txt.
    QObject::disconnect(&j.w, &TfrmGeraArquivoTXT::linhaStatusAdicionada, &j.w, nullptr);
    c.corrige(g);
    g.mensagens.mensagens.clear();
    j.gera();
    // Once the cause is gone, both layouts run; the errors they log give ConcluidaComErros and
    // Dois.txt gets its line.
    EXPECT_EQ(j.w.ultimoResultado(), ResultadoGeracao::ConcluidaComErros) << c.nome;
    EXPECT_EQ(j.lista()->topLevelItemCount(), 2) << c.nome;
    EXPECT_EQ(g.linhas(QStringLiteral("Dois.txt")).size(), 1) << c.nome;
  }
}

TEST(GenerationWindow, ADoubleClickOpensTheFileInTheChosenEditor) {
  test::InstalacaoGeracao g;
  linhaOrgao(g);
  const QString editor = g.inst.pasta() + QStringLiteral("editor.sh");
  {
    // A script made executable for its owner, so the editor path names an existing program.
    QFile s(editor);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("#!/bin/sh\n");
    s.close();
    s.setPermissions(s.permissions() | QFileDevice::ExeOwner);
  }
  // What the window asks to start, recorded instead of started.
  QList<QStringList> iniciados;
  // Starting programs goes through this recorder, which reports success and starts nothing.
  setIniciadorDeProgramas([&](const QString &programa, const QStringList &args) {
    iniciados << (QStringList{programa} + args);
    return true;
  });
  // Puts back the default program starter when the test ends, including when an ASSERT returns
  // early.
  struct Restaura {
    ~Restaura() { setIniciadorDeProgramas({}); }
  } restaura;

  Janela j(g);
  j.w.setLayouts(layoutsDaGeracao());
  j.preenche(g.entradas());
  j.gera();
  ASSERT_EQ(j.w.ultimoResultado(), ResultadoGeracao::Concluida);
  // Clicks the row once, then double-clicks it at the centre of its rect.
  auto duploClique = [&](const QString &arquivo) {
    QTreeWidgetItem *item = j.linha(arquivo);
    ASSERT_NE(item, nullptr);
    const QPoint p = j.lista()->visualItemRect(item).center();
    QTest::mouseClick(j.lista()->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(j.lista()->viewport(), Qt::LeftButton, {}, p);
  };

  // No editor named, an editor that does not exist, a row without a file: nothing starts.
  duploClique(QStringLiteral("Orgao.txt"));
  // DUVUD/BLOCO_NOTAS names the editor; with an "x" appended the path does not exist, so nothing
  // starts.
  g.inst.escreveKvorIni(g.inst.kvorIniPadrao("[DUVUD]\r\nBLOCO_NOTAS=" + (editor + "x").toUtf8() + "\r\n"));
  duploClique(QStringLiteral("Orgao.txt"));
  // With a real editor named, the row of AdCont.txt still starts nothing, because that layout
  // found no data and wrote no file.
  g.inst.escreveKvorIni(g.inst.kvorIniPadrao("[DUVUD]\r\nBLOCO_NOTAS=" + editor.toUtf8() + "\r\n"));
  duploClique(QStringLiteral("AdCont.txt"));
  EXPECT_TRUE(iniciados.isEmpty());

  duploClique(QStringLiteral("Orgao.txt"));
  ASSERT_EQ(iniciados.size(), 1);
  // The editor is started with the full path of the file as its only argument.
  EXPECT_EQ(iniciados[0], (QStringList{editor, g.saida() + QStringLiteral("Orgao.txt")}));
}

// A court file the disk did not take: its row reads "Não Gerado" with nothing
// that would pass for a written file, the file is gone, and the window is
// ready again as after any error that stops a run.
TEST(GenerationWindow, AFileTheDiskDidNotTakeIsMarkedNotWrittenAndTheRunStops) {
  test::InstalacaoGeracao g;
  linhaOrgao(g);
  Janela j(g);
  j.preenche(g.entradas());
  // For as long as this object lives, writes into the output folder fail as on a full disk.
  test::PastaComFalha cheia(g.saida(), test::PastaComFalha::Tipo::DiscoCheio);
  j.gera();

  EXPECT_EQ(j.w.ultimoResultado(), ResultadoGeracao::ArquivoNaoGravado);
  QTreeWidgetItem *orgao = j.linha(QStringLiteral("Orgao.txt"));
  ASSERT_NE(orgao, nullptr);
  EXPECT_EQ(codigo(orgao), kStatusNaoGerado);
  // The legend's "Não Gerado" image.
  EXPECT_EQ(imagem(orgao->icon(0)), imagem(TfrmGeraArquivoTXT::imagemStatus(QString())));
  // Every column after the name stays empty, so nothing in the row looks like a written file.
  for (int coluna = 1; coluna < j.lista()->columnCount(); ++coluna)
    EXPECT_TRUE(orgao->text(coluna).isEmpty()) << coluna;
  // Orgao.txt's row is the last one: no layout after it ran.
  EXPECT_EQ(j.lista()->topLevelItemCount(), j.lista()->indexOfTopLevelItem(orgao) + 1) << "the run stopped there";
  EXPECT_FALSE(QFile::exists(g.saida() + QStringLiteral("Orgao.txt")));
  ASSERT_EQ(g.mensagens.mensagens.size(), 1);
  EXPECT_EQ(g.mensagens.mensagens[0].icon, MessageIcon::Error);
  EXPECT_TRUE(g.mensagens.mensagens[0].text.startsWith(QStringLiteral("Não foi possível gravar o arquivo Orgao.txt")))
      << g.mensagens.mensagens[0].text.toStdString();
  // The message includes the reason the folder gives for the refused write.
  EXPECT_TRUE(g.mensagens.mensagens[0].text.contains(cheia.motivoEsperado()))
      << g.mensagens.mensagens[0].text.toStdString();
  // What to do: the full disk, or the refused write in general, speaks of space.
  EXPECT_TRUE(g.mensagens.mensagens[0].text.contains(QStringLiteral("espaço no disco")))
      << g.mensagens.mensagens[0].text.toStdString();
  EXPECT_TRUE(j.c<QPushButton>("btnGeraArq")->isEnabled());
  EXPECT_GT(j.c<QProgressBar>("GParte")->maximum(), 0);
}

TEST(GenerationWindow, ATypedEntityCodeIsLookedUpWhenTheFieldIsLeft) {
  test::InstalacaoGeracao g;
  g.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', NULL)"));
  g.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'FUNDO DE SAUDE', 4567)"));
  Janela j(g);
  // Focus changes only take effect in an active window, and leaving the field by focus is what
  // triggers the lookup.
  j.w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&j.w));
  auto *empresa = j.c<QLineEdit>("edEmpresa");
  auto *nome = j.c<QLabel>("lblNome");
  auto *unidade = j.c<QLineEdit>("edUnidade");
  auto *outro = j.c<QLineEdit>("edNome");

  // The cases run in order on one window. The unit carries over from case to case: "3" sets 4567,
  // and it stays through "999", "2" and "abc" until "1" sets 9123.
  struct Caso {
    const char *digitado;
    bool enter;  // leaves with Enter, else by moving elsewhere
    QString nome, unidade, mensagem;
    MessageIcon icone = MessageIcon::Information;
  } casos[] = {
      {"3", true, QStringLiteral("FUNDO DE SAUDE"), QStringLiteral("4567"), {}},
      {"999", false, {}, QStringLiteral("4567"),
       QStringLiteral("A Entidade Contábil 999 Não Existe no Cadastro de Entidades!\n"
                      "Digite outro código ou escolha a entidade no botão ao lado.")},
      // An entity without a court unit: as in the search, the unit stays and the warning says why.
      {"2", false, QStringLiteral("CAMARA"), QStringLiteral("4567"), kAvisoUnidadeGestora, MessageIcon::Warning},
      {"abc", false, {}, QStringLiteral("4567"),
       QStringLiteral("O Código da Entidade Contábil Deve Ser um Número!\n"
                      "Digite o código ou escolha a entidade no botão ao lado.")},
      {"1", false, QStringLiteral("PREFEITURA"), QStringLiteral("9123"), {}},
  };
  for (const Caso &c : casos) {
    g.mensagens.mensagens.clear();
    empresa->setFocus();
    // Emptied before typing, so the field holds exactly the case's text.
    empresa->clear();
    QTest::keyClicks(empresa, QString::fromLatin1(c.digitado));
    // Either Enter or moving to edNome leaves the field; both must run the lookup.
    if (c.enter)
      QTest::keyClick(empresa, Qt::Key_Return);
    else
      outro->setFocus();
    // Focus leaves the field even when the code is refused.
    EXPECT_NE(j.w.focusWidget(), empresa) << c.digitado;
    EXPECT_EQ(nome->text(), c.nome) << c.digitado;
    EXPECT_EQ(unidade->text(), c.unidade) << c.digitado;
    if (c.mensagem.isEmpty()) {
      EXPECT_TRUE(g.mensagens.mensagens.isEmpty()) << c.digitado;
    } else {
      ASSERT_EQ(g.mensagens.mensagens.size(), 1) << c.digitado;
      EXPECT_EQ(g.mensagens.mensagens[0].text, c.mensagem) << c.digitado;
      EXPECT_EQ(g.mensagens.mensagens[0].icon, c.icone) << c.digitado;
      EXPECT_EQ(g.mensagens.mensagens[0].caption, QStringLiteral("Atenção")) << c.digitado;
    }
  }
  // Passing through the field without changing it asks nothing.
  g.mensagens.mensagens.clear();
  // A name that no lookup would give, so an unwanted lookup would overwrite it.
  nome->setText(QStringLiteral("OUTRO NOME"));
  empresa->setFocus();
  // Entering and leaving without a change must not look the code up again.
  outro->setFocus();
  EXPECT_TRUE(g.mensagens.mensagens.isEmpty());
  EXPECT_EQ(nome->text(), QStringLiteral("OUTRO NOME"));
}

TEST(GenerationWindow, TheErrorGridShowsAWholeTextOnHoverAndTheWholeEntryOnADoubleClick) {
  test::InstalacaoGeracao g;
  Janela j(g);
  const QString erro = QStringLiteral("CPF/CNPJ INVALIDO DO CONVIDADO DA LICITACAO 2010/0077 - MODALIDADE CONVITE - "
                                      "FORNECEDOR 77 - COMERCIAL DE MATERIAIS DE CONSTRUCAO LTDA (COD. 77)");
  // A solution longer than the 250 characters the grid keeps, ending in a marker.
  const QString solucao = QString(380, QLatin1Char('s')) + QStringLiteral(" FIM DA SOLUCAO");
  j.w.log().ESCREVE_ERRO(19, QStringLiteral("LICITACOES CONVIDADOS"), QStringLiteral("77"), erro, solucao);
  // Lets the grid lay out its columns before their widths are read.
  QCoreApplication::processEvents();
  auto *grade = j.c<QTableView>("DBGridLog");
  const QModelIndex celula = grade->model()->index(0, 4);
  // The ERRO column must cut its text, or the tooltip would show nothing that the cell does not
  // already show.
  ASSERT_LT(grade->columnWidth(4), grade->fontMetrics().horizontalAdvance(erro)) << "the column cuts the text";

  const QPoint ponto = grade->visualRect(celula).center();
  // A ToolTip help event sent to the viewport at the centre of the ERRO cell, as the mouse would
  // bring it.
  QHelpEvent dica(QEvent::ToolTip, ponto, grade->viewport()->mapToGlobal(ponto));
  QApplication::sendEvent(grade->viewport(), &dica);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), erro);
  QToolTip::hideText();

  QString detalhe;
  bool somenteLeitura = false;
  // The detail dialog: its object name, and a read-only plain-text box holding the whole entry.
  test::quandoAbrir<QDialog>([&](QDialog *d) {
    EXPECT_EQ(d->objectName(), QStringLiteral("dlgDetalheErro"));
    if (auto *t = d->findChild<QPlainTextEdit *>(QStringLiteral("txtDetalheErro"))) {
      detalhe = t->toPlainText();
      somenteLeitura = t->isReadOnly();
    }
    d->reject();
  });
  const QPoint solucaoNaGrade = grade->visualRect(grade->model()->index(0, 5)).center();
  // The click selects the SOLUÇÃO cell and the double click opens the detail of its entry.
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, solucaoNaGrade);
  QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, solucaoNaGrade);
  EXPECT_TRUE(somenteLeitura);
  EXPECT_TRUE(detalhe.contains(erro)) << detalhe.toStdString();
  // The whole solution, beyond the 250 characters the grid keeps.
  EXPECT_TRUE(detalhe.contains(solucao)) << detalhe.toStdString();
  EXPECT_TRUE(detalhe.contains(QStringLiteral("LICITACOES CONVIDADOS")));
}

// Cancelling inside a long layout: the demo at scale 10 gives the
// liquidations file some two thousand records. The window is told to let
// events through at every record, so that the click lands at a known one.
TEST(GenerationWindow, CancelInsideALongLayoutOfTheScale10DemoStopsThere) {
  // Scale 10 of the demo gives the liquidations file about two thousand records, enough to cancel
  // in the middle of it.
  QTemporaryDir pasta;
  demo::ResumoDemo resumo;
  QString motivo;
  ASSERT_TRUE(test::copiaDemo(pasta.filePath(QStringLiteral("demo")), &resumo, &motivo, 10)) << motivo.toStdString();
  // TCERJ_HOME and TCERJ_REGISTRO point, for this test, at the copy of the demo and at a private
  // registry file, so Tdm connects to the copy.
  test::EnvVar home("TCERJ_HOME", resumo.destino);
  test::EnvVar registro("TCERJ_REGISTRO", pasta.filePath(QStringLiteral("registro.ini")));
  test::RecordingPresenter mensagens;
  Tdm dm;
  ASSERT_TRUE(dm.conecta());
  const QString saida = pasta.filePath(QStringLiteral("saida")) + QLatin1Char('/');
  ASSERT_TRUE(QDir().mkpath(saida));

  TfrmGeraArquivoTXT w(dm);
  w.resize(1000, 800);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  auto *mes = filho<QComboBox>(w, "cboMes");
  mes->setCurrentIndex(mes->findText(QStringLiteral("03 - Março")));
  filho<QLineEdit>(w, "edNome")->setText(QStringLiteral("DEMONSTRACAO"));
  filho<QLineEdit>(w, "edCPF")->setText(QStringLiteral("11144477735"));
  filho<QLineEdit>(w, "evDtInicio")->setText(QStringLiteral("01/01/2009"));
  filho<QLineEdit>(w, "edCaminho")->setText(saida);
  filho<QLineEdit>(w, "edEmpresa")->setText(QStringLiteral("1"));
  // The unit is taken from entity 1's CODAUDESP, so the unit check passes.
  filho<QLineEdit>(w, "edUnidade")->setText(dm.cdsEmpresa(1).value(QStringLiteral("CODAUDESP")).toString());
  // An interval of 0 lets events through at every record, so the queued click lands at a known
  // record.
  w.setIntervaloPintura(0);

  auto *lista = filho<QTreeWidget>(w, "lstStatus");
  auto *parte = filho<QProgressBar>(w, "GParte");
  auto *cancelar = filho<QPushButton>(w, "BitParar");
  qint64 clicadoEm = -1;
  QString textoDaBarra;
  qint64 depoisDoClique = 0;
  // registrosMostrados carries the count of records written. Counts from files other than
  // LiqEmp.txt are ignored. At 100 the bar text is taken and a click on "Cancelar" is queued. Any
  // count reported after that is kept in depoisDoClique.
  QObject::connect(&w, &TfrmGeraArquivoTXT::registrosMostrados, &w, [&](qint64 n) {
    if (lista->currentItem() == nullptr || lista->currentItem()->text(0) != QLatin1String("LiqEmp.txt"))
      return;
    if (clicadoEm >= 0) {
      depoisDoClique = n;
      return;
    }
    if (n == 100) {
      clicadoEm = n;
      textoDaBarra = parte->text();
      QTimer::singleShot(0, cancelar, [cancelar] { QTest::mouseClick(cancelar, Qt::LeftButton); });
    }
  });
  QTest::mouseClick(filho<QPushButton>(w, "btnGeraArq"), Qt::LeftButton);

  EXPECT_EQ(w.ultimoResultado(), ResultadoGeracao::Cancelada);
  ASSERT_EQ(clicadoEm, 100) << "the liquidations file did not reach 100 records";
  EXPECT_EQ(textoDaBarra, QStringLiteral("100 registros")) << "the bar counts the records written";
  // 0 means no record was reported between the click and the stop.
  EXPECT_EQ(depoisDoClique, 0) << "the click is taken where the window let it through: no record follows";
  QTreeWidgetItem *ultima = lista->topLevelItem(lista->topLevelItemCount() - 1);
  ASSERT_NE(ultima, nullptr);
  EXPECT_EQ(ultima->text(0), QStringLiteral("LiqEmp.txt"));
  // The interrupted file's row is marked not generated, and its half-written file is removed.
  EXPECT_EQ(ultima->data(0, Qt::UserRole).toString(), kStatusNaoGerado);
  EXPECT_FALSE(QFile::exists(saida + QStringLiteral("LiqEmp.txt"))) << "a cancelled file is not left half-written";
  // The test expects MovConta.txt not to be written and FolhaPgt.txt, written before the cancel,
  // to stay.
  EXPECT_FALSE(QFile::exists(saida + QStringLiteral("MovConta.txt")));
  EXPECT_TRUE(QFile::exists(saida + QStringLiteral("FolhaPgt.txt")));
  ASSERT_FALSE(mensagens.mensagens.isEmpty());
  EXPECT_EQ(mensagens.mensagens.last().text, QStringLiteral("Operação Cancelada!!"));
  EXPECT_TRUE(filho<QPushButton>(w, "btnGeraArq")->isEnabled());
  EXPECT_GT(parte->maximum(), 0);
}

namespace {

// Like Janela::preenche but for any window holding these controls; cbAto is left as the window has
// it.
void preencheGeracao(QWidget &w, const EntradasGeracao &entradas) {
  const test::Controles e = test::controles(entradas);
  auto *mes = filho<QComboBox>(w, "cboMes");
  mes->setCurrentIndex(mes->findText(e.cboMes));
  filho<QLineEdit>(w, "edNome")->setText(e.edNome);
  filho<QLineEdit>(w, "edCPF")->setText(e.edCPF);
  filho<QLineEdit>(w, "evDtInicio")->setText(e.evDtInicio);
  filho<QLineEdit>(w, "edCaminho")->setText(e.edCaminho);
  filho<QLineEdit>(w, "edEmpresa")->setText(e.edEmpresa);
  filho<QLabel>(w, "lblNome")->setText(e.lblNome);
  filho<QLineEdit>(w, "edUnidade")->setText(e.edUnidade);
}

// The main window with the generation window open in it.
struct Principal {
  // Loads the main window and clicks spSIGFIS, which opens the generation window inside it;
  // janela.filho() gives that window, and the fields are then filled.
  explicit Principal(test::InstalacaoGeracao &g, QSize tamanho = {1200, 800}) : janela(g.dm) {
    EXPECT_TRUE(janela.carrega());
    janela.resize(tamanho);
    janela.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
    QTest::mouseClick(filho<QToolButton>(janela, "spSIGFIS"), Qt::LeftButton);
    geracao = qobject_cast<TfrmGeraArquivoTXT *>(janela.filho());
    EXPECT_NE(geracao, nullptr);
    preencheGeracao(*geracao, g.entradas());
  }
  void gera() { QTest::mouseClick(filho<QPushButton>(*geracao, "btnGeraArq"), Qt::LeftButton); }

  TFrmPrincipalRJ janela;
  // A QPointer turns null when the generation window is deleted, so tests can tell whether it
  // closed.
  QPointer<TfrmGeraArquivoTXT> geracao;
};

} // namespace

TEST(GenerationWindow, WhileARunGoesTheMainWindowsMenusAndSideBarWait) {
  test::InstalacaoGeracao g;
  Principal p(g);
  ASSERT_NE(p.geracao, nullptr);
  auto comErro = std::make_shared<bool>(false);
  p.geracao->setLayouts({layoutComErro(QStringLiteral("Um.txt"), comErro)});
  QWidget *menus = p.janela.menuBar();
  auto *lateral = filho<QWidget>(p.janela, "pnlLateral");
  std::optional<bool> menusDurante, lateralDurante;
  // Samples the menu bar and the side bar when the row is added, that is, in the middle of the
  // run.
  QObject::connect(p.geracao, &TfrmGeraArquivoTXT::linhaStatusAdicionada, &p.janela, [&] {
    menusDurante = menus->isEnabled();
    lateralDurante = lateral->isEnabled();
  });
  p.gera();
  ASSERT_EQ(p.geracao->ultimoResultado(), ResultadoGeracao::Concluida);
  EXPECT_EQ(menusDurante, std::optional<bool>(false));
  EXPECT_EQ(lateralDurante, std::optional<bool>(false));
  // After the run, the menus, the side bar and the two side buttons answer again.
  EXPECT_TRUE(menus->isEnabled());
  EXPECT_TRUE(lateral->isEnabled());
  EXPECT_TRUE(filho<QToolButton>(p.janela, "spSIGFIS")->isEnabled());
  EXPECT_TRUE(filho<QToolButton>(p.janela, "spANEXOS")->isEnabled());
}

TEST(GenerationWindow, ClosingTheProgramDuringARunAsksAndClosesOnceTheRunHasStopped) {
  // No first, then Yes, each with a fresh installation and main window.
  for (MessageAnswer resposta : {MessageAnswer::No, MessageAnswer::Yes}) {
    const bool sim = resposta == MessageAnswer::Yes;
    test::InstalacaoGeracao g;
    Principal p(g);
    ASSERT_NE(p.geracao, nullptr);
    auto comErro = std::make_shared<bool>(false);
    p.geracao->setLayouts({layoutComErro(QStringLiteral("Um.txt"), comErro),
                           layoutComErro(QStringLiteral("Dois.txt"), comErro)});
    // The clerk closes the program while the first file is being written.
    QObject::connect(p.geracao, &TfrmGeraArquivoTXT::linhaStatusAdicionada, &p.janela, [&](const QString &arquivo) {
      if (arquivo == QLatin1String("Um.txt"))
        QTimer::singleShot(0, &p.janela, [&] { p.janela.close(); });
    });
    // The answer the recorder gives to the question asked on closing.
    g.mensagens.respostas = {resposta};
    // Kept apart from p.geracao, so the check after the run sees whether the window was deleted.
    QPointer<TfrmGeraArquivoTXT> geracao = p.geracao;
    p.gera();

    ASSERT_FALSE(g.mensagens.mensagens.isEmpty()) << sim;
    EXPECT_EQ(g.mensagens.mensagens[0].icon, MessageIcon::Question) << sim;
    EXPECT_EQ(g.mensagens.mensagens[0].text,
              QStringLiteral("Há uma Geração de Arquivos em Andamento!\n\nDeseja Cancelar a Geração e Fechar?"));
    if (!sim) {
      // The run goes on to its end; both windows stay.
      EXPECT_EQ(geracao->ultimoResultado(), ResultadoGeracao::Concluida);
      EXPECT_EQ(g.linhas(QStringLiteral("Dois.txt")).size(), 1);
      // Posted events and queued deletions are processed, so a window that was going to close
      // would be gone by now.
      QCoreApplication::processEvents();
      processaExclusoes();
      EXPECT_FALSE(geracao.isNull());
      EXPECT_TRUE(p.janela.isVisible());
      EXPECT_TRUE(p.janela.menuBar()->isEnabled());
      continue;
    }
    EXPECT_EQ(geracao->ultimoResultado(), ResultadoGeracao::Cancelada);
    EXPECT_EQ(g.mensagens.mensagens.last().text, QStringLiteral("Operação Cancelada!!"));
    EXPECT_FALSE(QFile::exists(g.saida() + QStringLiteral("Um.txt")));
    EXPECT_FALSE(QFile::exists(g.saida() + QStringLiteral("Dois.txt")));
    // After Yes, the generation window is deleted and the main window hides; the test waits up to
    // five seconds for both.
    EXPECT_TRUE(QTest::qWaitFor([&] { return geracao.isNull() && !p.janela.isVisible(); }, 5000))
        << "the generation window and then the program close once the run has stopped";
  }
}

TEST(GenerationWindow, TheWindowsFitAndEveryControlIsInReachFrom1024x768) {
  // The work areas to fit in, and how many error rows the grid must show in each; 1024×738 has no
  // minimum.
  struct Tela {
    QSize tamanho;  // the work area: the screen less a task bar
    int linhasDeErro;
  } telas[] = {{{1024, 738}, 0}, {{1366, 738}, 8}, {{1920, 1050}, 8}};
  // Every control that must be visible and fully inside the main window after a run with errors.
  const char *const controles[] = {"btnSair", "spSIGFIS", "spANEXOS", "stbExercicio", "stbMunicipio",
                                   "stbEmpresa", "cboMes", "chContas", "edNome", "edCPF", "evDtInicio",
                                   "cbAto", "edCaminho", "btnAbrir", "edEmpresa", "btnEntidade",
                                   "edUnidade", "btnGeraArq", "BitParar", "btnVisualizar", "BtnImportar",
                                   "lblStatus", "GParte", "GTodos", "lstStatus", "DBGridLog"};
  for (const Tela &t : telas) {
    const std::string nome = std::to_string(t.tamanho.width()) + "x" + std::to_string(t.tamanho.height());
    test::InstalacaoGeracao g;
    Principal p(g, t.tamanho);
    ASSERT_NE(p.geracao, nullptr);
    // After a run with errors: every button shown, the error panel open.
    auto comErro = std::make_shared<bool>(true);
    p.geracao->setLayouts({layoutComErro(QStringLiteral("Um.txt"), comErro)});
    p.gera();
    ASSERT_EQ(p.geracao->ultimoResultado(), ResultadoGeracao::ConcluidaComErros) << nome;
    QCoreApplication::processEvents();

    // The main window keeps the size it was given, so nothing made it grow beyond the screen.
    EXPECT_EQ(p.janela.size(), t.tamanho) << nome << ": the window did not have to grow";
    const QRect area = p.janela.rect();
    for (const char *c : controles) {
      auto *w = p.janela.findChild<QWidget *>(QString::fromLatin1(c));
      ASSERT_NE(w, nullptr) << c;
      EXPECT_TRUE(w->isVisible()) << nome << ": " << c;
      // The control's rect in the main window's coordinates; it must lie wholly inside the window.
      const QRect r(w->mapTo(&p.janela, QPoint(0, 0)), w->size());
      EXPECT_TRUE(area.contains(r)) << nome << ": " << c << " at " << r.x() << "," << r.y() << " " << r.width()
                                    << "x" << r.height();
      // A button must be at least as wide as its widest text line plus 6 pixels. For example,
      // "Sequência\nde Importação" is measured line by line.
      if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        int texto = 0;
        for (const QString &linha : b->text().split(QLatin1Char('\n')))
          texto = std::max(texto, b->fontMetrics().horizontalAdvance(linha));
        EXPECT_GE(w->width(), texto + 6) << nome << ": the text of " << c << " is cut";
      }
    }
    QMenuBar *barra = p.janela.menuBar();
    // Every menu title must have a valid rect inside the menu bar.
    for (QAction *menu : barra->actions()) {
      const QRect r = barra->actionGeometry(menu);
      EXPECT_TRUE(r.isValid() && barra->rect().contains(r)) << nome << ": " << menu->text().toStdString();
    }
    if (t.linhasDeErro > 0)
      EXPECT_GE(linhasVisiveis(filho<QTableView>(*p.geracao, "DBGridLog")), t.linhasDeErro) << nome;

    // An entity's name of the column's whole 80 characters shows whole.
    auto *entidade = filho<QLabel>(*p.geracao, "lblNome");
    // An entity name cut to 80 characters, the most the column holds.
    entidade->setText(
        QStringLiteral("FUNDO MUNICIPAL DE PREVIDENCIA DOS SERVIDORES PUBLICOS DE SAO JOSE DO VALE DO RIO PRETO").left(80));
    // A short wait lets the label lay out its wrapped text.
    QTest::qWait(50);
    // The height the label needs for its width must fit its actual height; otherwise lines are
    // cut.
    EXPECT_LE(entidade->heightForWidth(entidade->width()), entidade->height()) << nome << ": the name is cut";
    EXPECT_EQ(p.janela.size(), t.tamanho) << nome;
  }
}
