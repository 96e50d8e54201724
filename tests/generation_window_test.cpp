#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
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

#include "platform/ui/report_preview.h"
#include "platform/host.h"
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

template <typename W>
W *filho(QWidget &janela, const char *nome) {
  W *w = janela.findChild<W *>(QString::fromLatin1(nome));
  EXPECT_NE(w, nullptr) << nome;
  return w;
}

QImage imagem(const QIcon &icone) { return icone.pixmap(16, 16).toImage(); }

// The window of a test installation, shown at a fixed size.
struct Janela {
  explicit Janela(test::InstalacaoGeracao &g) : w(g.dm) {
    w.resize(1000, 800);
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
  }
  template <typename W>
  W *c(const char *nome) { return filho<W>(w, nome); }

  // Types the fixture's valid inputs into the controls.
  void preenche(const EntradasGeracao &e) {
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
  void gera() { QTest::mouseClick(c<QPushButton>("btnGeraArq"), Qt::LeftButton); }
  QTreeWidget *lista() { return c<QTreeWidget>("lstStatus"); }
  QTreeWidgetItem *linha(const QString &arquivo) {
    const auto itens = lista()->findItems(arquivo, Qt::MatchExactly);
    return itens.isEmpty() ? nullptr : itens.first();
  }

  TfrmGeraArquivoTXT w;
};

QString codigo(const QTreeWidgetItem *item) { return item->data(0, Qt::UserRole).toString(); }

void linhaOrgao(test::InstalacaoGeracao &g) {
  g.executa(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('1', '02', 'GABINETE')"));
  g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO) VALUES (1, 1, '1', '02')"));
}

// A small layout over TABEMPRESA whose every record carries a data error
// while `comErro` says so: the run then ends with errors.
Layout layoutComErro(const QString &arquivo, std::shared_ptr<bool> comErro) {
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

void gravaPnlErro(const QString &valor) {
  ASSERT_TRUE(IniFile(GenerationRun::arquivoParametros())
                  .writeString(QStringLiteral("DUVUD"), QStringLiteral("PNLERRO"), valor));
}

double parteDaLista(QSplitter *s) {
  const QList<int> t = s->sizes();
  return double(t.value(0)) / double(t.value(0) + t.value(1));
}

} // namespace

TEST(GenerationWindow, ControlsCaptionsAndTheExerciseYearOnShow) {
  test::InstalacaoGeracao g;
  Janela j(g);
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
  for (int i = 0; i < 5; ++i) {
    const QByteArray n = QByteArray::number(i);
    auto *caption = j.c<QLabel>(("lblLegenda" + n).constData());
    auto *img = j.c<QLabel>(("imgLegenda" + n).constData());
    EXPECT_EQ(caption->text(), legenda[i].second);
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

TEST(GenerationWindow, FullRunFillsTheStatusListAndEndsWithTheSuccessMessage) {
  test::InstalacaoGeracao g;
  linhaOrgao(g);
  Janela j(g);
  j.w.setLayouts(layoutsDaGeracao());
  j.preenche(g.entradas());
  QSignalSpy terminou(&j.w, &TfrmGeraArquivoTXT::geracaoTerminada);
  j.gera();

  EXPECT_EQ(j.w.ultimoResultado(), ResultadoGeracao::Concluida);
  EXPECT_EQ(terminou.size(), 1);
  const QList<Layout> &layouts = layoutsDaGeracao();
  ASSERT_EQ(j.lista()->topLevelItemCount(), layouts.size());
  // The run's date (a run across midnight may show either day).
  const QStringList hoje = {QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")),
                            QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))};
  for (int i = 0; i < layouts.size(); ++i) {
    const QTreeWidgetItem *item = j.lista()->topLevelItem(i);
    const QString arquivo = layouts[i].arquivo;
    EXPECT_EQ(item->text(0), arquivo);
    if (arquivo == QLatin1String("Orgao.txt")) {
      EXPECT_EQ(codigo(item), QStringLiteral("1"));
      EXPECT_EQ(item->text(1), QStringLiteral("1"));
      EXPECT_TRUE(hoje.contains(item->text(2))) << item->text(2).toStdString();
      EXPECT_EQ(item->text(3), QStringLiteral("0,09 Kb"));
      EXPECT_EQ(item->text(4), g.saida() + QStringLiteral("Orgao.txt"));
    } else {
      EXPECT_EQ(codigo(item), QStringLiteral("3")) << arquivo.toStdString();
      for (int c = 1; c <= 4; ++c)
        EXPECT_TRUE(item->text(c).isEmpty()) << arquivo.toStdString();
    }
    EXPECT_EQ(imagem(item->icon(0)), imagem(TfrmGeraArquivoTXT::imagemStatus(codigo(item))))
        << arquivo.toStdString();
  }
  auto *todos = j.c<QProgressBar>("GTodos");
  EXPECT_EQ(todos->maximum(), layouts.size());
  EXPECT_EQ(todos->value(), todos->maximum());
  EXPECT_EQ(j.c<QLabel>("lblStatus")->text(), layouts.last().titulo);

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
  struct Caso {
    const char *nome;
    std::function<void(EntradasGeracao &)> muda;
    const char *controle;
    QString mensagem;
    MessageIcon icone = MessageIcon::Information;
  } casos[] = {
      {"no month", [](EntradasGeracao &e) { e.cboMes.clear(); }, "cboMes",
       QStringLiteral("Escolha o Mês de Referência!")},
      {"no name", [](EntradasGeracao &e) { e.edNome.clear(); }, "edNome",
       QStringLiteral("O Campo Nome do Responsável não pode Ficar em Branco!")},
      {"no CPF", [](EntradasGeracao &e) { e.edCPF.clear(); }, "edCPF",
       QStringLiteral("O Campo CPF do Responsável não pode Ficar em Branco!")},
      {"no folder", [](EntradasGeracao &e) { e.edCaminho.clear(); }, "edCaminho",
       QStringLiteral("Caminho Inválido!")},
      {"no entity", [](EntradasGeracao &e) { e.edEmpresa.clear(); }, "edEmpresa",
       QStringLiteral("Escolha uma Entidade Contábil!")},
      {"no unit", [](EntradasGeracao &e) { e.edUnidade.clear(); }, "edUnidade", kAvisoUnidadeGestora,
       MessageIcon::Warning},
      {"mandate date that is no date", [](EntradasGeracao &e) { e.evDtInicio = QStringLiteral("31/02/2009"); },
       "evDtInicio", QStringLiteral("Data de Início do Mandato Inválida!")},
  };
  for (const Caso &c : casos) {
    Janela j(g);
    EntradasGeracao e = g.entradas();
    c.muda(e);
    j.preenche(e);
    j.c<QPushButton>("BitParar")->setFocus();
    g.mensagens.mensagens.clear();
    j.gera();
    ASSERT_EQ(g.mensagens.mensagens.size(), 1) << c.nome;
    EXPECT_EQ(g.mensagens.mensagens[0].text, c.mensagem) << c.nome;
    EXPECT_EQ(g.mensagens.mensagens[0].icon, c.icone) << c.nome;
    EXPECT_EQ(g.mensagens.mensagens[0].caption, QStringLiteral("Atenção")) << c.nome;
    EXPECT_EQ(j.w.focusWidget(), j.c<QWidget>(c.controle)) << c.nome;
    EXPECT_EQ(j.lista()->topLevelItemCount(), 0) << c.nome;
    EXPECT_TRUE(j.c<QPushButton>("btnGeraArq")->isEnabled()) << c.nome;
    EXPECT_FALSE(QFile::exists(GenerationRun::arquivoParametros())) << c.nome;
  }
}

TEST(GenerationWindow, EnterWalksThroughTheInputsInTheirOrder) {
  test::InstalacaoGeracao g;
  Janela j(g);
  const char *ordem[] = {"edNome", "edCPF", "evDtInicio", "cbAto", "edCaminho", "edEmpresa", "edUnidade"};
  for (size_t i = 0; i + 1 < std::size(ordem); ++i) {
    QWidget *de = j.c<QWidget>(ordem[i]);
    de->setFocus();
    QTest::keyClick(de, Qt::Key_Return);
    EXPECT_EQ(j.w.focusWidget(), j.c<QWidget>(ordem[i + 1])) << ordem[i];
  }
}

TEST(GenerationWindow, TheInputsOfARunOpenTheNextWindow) {
  test::InstalacaoGeracao g;
  EntradasGeracao e = g.entradas();
  e.cboMes = QStringLiteral("11 - Novembro");
  e.cbAto = QStringLiteral("3 - Portaria");
  e.evDtInicio = QStringLiteral("15/06/2009");
  {
    Janela j(g);
    j.w.setLayouts(layoutsDaGeracao());
    j.preenche(e);
    j.gera();
    ASSERT_EQ(j.w.ultimoResultado(), ResultadoGeracao::Concluida);
  }
  {
    Janela j(g);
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
    const EntradasGeracao lidas = j.w.entradas();
    EXPECT_EQ(lidas.evDtInicio, e.evDtInicio);
    EXPECT_EQ(lidas.cboMes, e.cboMes);
  }
  // A month text that is not an item leaves the list empty; no date is no text.
  const IniFile ini(GenerationRun::arquivoParametros());
  ini.writeString(QStringLiteral("PCERJ"), QStringLiteral("PERIODO"), QStringLiteral("13 - Fim"));
  ini.writeString(QStringLiteral("PCERJ"), QStringLiteral("DATA"), QString());
  Janela j(g);
  EXPECT_EQ(j.c<QComboBox>("cboMes")->currentIndex(), -1);
  EXPECT_TRUE(j.w.entradas().evDtInicio.isEmpty());
}

TEST(GenerationWindow, TheEntityLookupFillsTheEntityAndWarnsWithoutACourtUnit) {
  test::InstalacaoGeracao g;
  g.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', NULL)"));
  Janela j(g);
  auto *unidade = j.c<QLineEdit>("edUnidade");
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
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("SIGFIS"));
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("CAMARA"));
    EXPECT_EQ(m->index(1, 1).data().toString(), QStringLiteral("PREFEITURA"));
    EXPECT_EQ(grade->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QPoint p = grade->visualRect(indice).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, p);
  });
  EXPECT_EQ(j.c<QLineEdit>("edEmpresa")->text(), QStringLiteral("1"));
  EXPECT_EQ(j.c<QLabel>("lblNome")->text(), QStringLiteral("PREFEITURA"));
  EXPECT_EQ(unidade->text(), QStringLiteral("9123"));
  EXPECT_TRUE(g.mensagens.mensagens.isEmpty());
  EXPECT_EQ(j.w.focusWidget(), j.c<QWidget>("edEmpresa"));

  // "&Voltar" changes nothing.
  pesquisa([&](TFrmPesquisaEmpresa *d) {
    auto [grade, indice] = linhaDe(d, 0);
    grade->setCurrentIndex(indice);
    QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnVoltar")), Qt::LeftButton);
  });
  EXPECT_EQ(j.c<QLineEdit>("edEmpresa")->text(), QStringLiteral("1"));
  EXPECT_TRUE(g.mensagens.mensagens.isEmpty());

  // An entity without a court unit: taken, with the warning; the unit stays.
  pesquisa([&](TFrmPesquisaEmpresa *d) {
    auto [grade, indice] = linhaDe(d, 0);
    grade->setCurrentIndex(indice);
    auto *ok = d->findChild<QPushButton *>(QStringLiteral("btnOk"));
    EXPECT_EQ(ok->text(), QStringLiteral("&Ok"));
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
  QString resposta;
  QStringList pedidos;

protected:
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
  caminho->setText(g.saida());
  w.resposta = g.inst.pasta() + QStringLiteral("outra");
  QTest::mouseClick(abrir, Qt::LeftButton);
  EXPECT_EQ(w.pedidos.value(0), g.saida());
  EXPECT_EQ(caminho->text(), QDir::toNativeSeparators(g.inst.pasta() + QStringLiteral("outra")) + QDir::separator());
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
  QObject::connect(&j.w, &TfrmGeraArquivoTXT::linhaStatusAdicionada, &j.w, [&](const QString &arquivo) {
    // A click on "Cancelar" while the first layout is being written.
    if (j.lista()->topLevelItemCount() == 1)
      QTimer::singleShot(0, j.c<QPushButton>("BitParar"), &QPushButton::click);
    Q_UNUSED(arquivo);
  });
  j.gera();

  EXPECT_EQ(j.w.ultimoResultado(), ResultadoGeracao::Cancelada);
  ASSERT_EQ(j.lista()->topLevelItemCount(), 1);
  EXPECT_EQ(codigo(j.lista()->topLevelItem(0)), QStringLiteral("3"));  // the layout finished
  EXPECT_EQ(j.c<QProgressBar>("GTodos")->value(), 1);
  EXPECT_EQ(g.arquivo(QStringLiteral("Orgao.txt")), QByteArray("antigo\r\n"));
  ASSERT_EQ(g.mensagens.mensagens.size(), 1);
  EXPECT_EQ(g.mensagens.mensagens[0].text, QStringLiteral("Operação Cancelada!!"));
  EXPECT_TRUE(j.c<QPushButton>("btnGeraArq")->isEnabled());
  EXPECT_FALSE(j.c<QPushButton>("btnVisualizar")->isVisible());

  // With errors already logged the cancel also points at the error report.
  auto comErro = std::make_shared<bool>(true);
  j.w.setLayouts({layoutComErro(QStringLiteral("Um.txt"), comErro),
                  layoutComErro(QStringLiteral("Dois.txt"), comErro)});
  QObject::disconnect(&j.w, &TfrmGeraArquivoTXT::linhaStatusAdicionada, &j.w, nullptr);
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
  ASSERT_EQ(g.mensagens.mensagens.size(), 2);
  EXPECT_EQ(g.mensagens.mensagens[0].text,
            QStringLiteral("Ocorreram Erros na Geração dos Arquivos, Clique em Visualizar Erros para Conferir!"));
  EXPECT_EQ(g.mensagens.mensagens[0].icon, MessageIcon::Warning);
  EXPECT_EQ(g.mensagens.mensagens[1].text, QStringLiteral("Operação Cancelada!!"));
  EXPECT_TRUE(j.c<QPushButton>("btnVisualizar")->isVisible());
}

TEST(GenerationWindow, TheErrorPanelOpensAtTheShareOfPnlErro) {
  struct Caso {
    const char *nome;
    std::optional<QString> pnlErro;  // nullopt: no key
    double parte;
    bool mensagem;
  } casos[] = {
      {"absent", std::nullopt, 0.70, false},
      {"99", QStringLiteral("99"), 0.70, false},
      {"50", QStringLiteral("50"), 0.50, false},
      {"85", QStringLiteral(" 85 "), 0.85, false},
      {"not a whole number", QStringLiteral("6,5"), 0.70, true},
  };
  test::InstalacaoGeracao g;
  for (const Caso &c : casos) {
    if (c.pnlErro)
      gravaPnlErro(*c.pnlErro);
    g.mensagens.mensagens.clear();
    Janela j(g);
    auto *painel = j.c<QWidget>("pnlErro");
    auto *divisao = j.c<QSplitter>("splStatus");
    EXPECT_FALSE(painel->isVisible()) << c.nome;
    EXPECT_EQ(divisao->sizes().value(1), 0) << c.nome;

    j.w.log().ESCREVE_ERRO(15, QStringLiteral("CONTA CONTABIL"), QStringLiteral("1.1.1"),
                           QStringLiteral("SEM RELACIONAMENTO (1.1.1)"), QStringLiteral("RELACIONE A CONTA"));
    EXPECT_TRUE(painel->isVisible()) << c.nome;
    EXPECT_NEAR(parteDaLista(divisao), c.parte, 0.02) << c.nome;
    if (c.mensagem) {
      ASSERT_EQ(g.mensagens.mensagens.size(), 1) << c.nome;
      EXPECT_EQ(g.mensagens.mensagens[0].icon, MessageIcon::Error) << c.nome;
      EXPECT_TRUE(g.mensagens.mensagens[0].text.contains(QStringLiteral("PNLERRO"))) << c.nome;
      EXPECT_TRUE(g.mensagens.mensagens[0].text.contains(QStringLiteral("\"6,5\""))) << c.nome;
    } else {
      EXPECT_TRUE(g.mensagens.mensagens.isEmpty()) << c.nome;
    }

    // The grid: one row per entry, the described titles.
    auto *grade = j.c<QTableView>("DBGridLog");
    QAbstractItemModel *m = grade->model();
    QStringList titulos;
    for (int i = 0; i < m->columnCount(); ++i)
      titulos << m->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"...", "SEQ", "TIPO", "CHAVE", "ERRO", "SOLUÇÃO"})) << c.nome;
    j.w.log().ESCREVE_ERRO(19, QStringLiteral("conta contabil"), QStringLiteral("1.1.1"), QStringLiteral("x"),
                           QStringLiteral("y"));  // already in the log
    j.w.log().ESCREVE_ERRO(19, QStringLiteral("LICITACOES CONVIDADOS"), QStringLiteral("77"),
                           QStringLiteral("CPF/CNPJ INVALIDO (COD. 77)"), QString(300, QLatin1Char('s')));
    ASSERT_EQ(m->rowCount(), 2) << c.nome;
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("E"));
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("15"));
    EXPECT_EQ(m->index(0, 2).data().toString(), QStringLiteral("CONTA CONTABIL"));
    EXPECT_EQ(m->index(0, 3).data().toString(), QStringLiteral("1.1.1"));
    EXPECT_EQ(m->index(1, 4).data().toString(), QStringLiteral("CPF/CNPJ INVALIDO (COD. 77)"));
    EXPECT_EQ(m->index(1, 5).data().toString().size(), 250);
    // The panel opened once: a second entry keeps the user's split.
    EXPECT_NEAR(parteDaLista(divisao), c.parte, 0.02) << c.nome;
    EXPECT_EQ(g.mensagens.mensagens.size(), c.mensagem ? 1 : 0) << c.nome;
  }
}

TEST(GenerationWindow, ARunWithDataErrorsShowsThemAndTheNextRunStartsClean) {
  test::InstalacaoGeracao g;
  gravaPnlErro(QStringLiteral("50"));
  Janela j(g);
  j.preenche(g.entradas());
  auto comErro = std::make_shared<bool>(true);
  j.w.setLayouts({layoutComErro(QStringLiteral("Um.txt"), comErro)});
  QSignalSpy imprimir(&j.w, &TfrmGeraArquivoTXT::imprimirErros);
  j.gera();

  EXPECT_EQ(j.w.ultimoResultado(), ResultadoGeracao::ConcluidaComErros);
  ASSERT_EQ(j.lista()->topLevelItemCount(), 1);
  EXPECT_EQ(codigo(j.lista()->topLevelItem(0)), QStringLiteral("0"));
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
  EXPECT_NEAR(parteDaLista(j.c<QSplitter>("splStatus")), 0.5, 0.02);
  // "Imprimir Erros" previews the report of this run's log.
  int paginas = 0;
  QString titulo;
  test::quandoAbrir<ReportPreview>([&](ReportPreview *p) {
    titulo = p->windowTitle();
    paginas = p->document().pageCount();
    p->reject();
  });
  QTest::mouseClick(visualizar, Qt::LeftButton);
  EXPECT_EQ(imprimir.size(), 1);
  EXPECT_EQ(titulo, QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"));
  EXPECT_EQ(paginas, 1);

  *comErro = false;
  g.mensagens.mensagens.clear();
  j.gera();
  EXPECT_EQ(j.w.ultimoResultado(), ResultadoGeracao::Concluida);
  EXPECT_FALSE(visualizar->isVisible());
  EXPECT_FALSE(j.c<QWidget>("pnlErro")->isVisible());
  EXPECT_EQ(j.c<QTableView>("DBGridLog")->model()->rowCount(), 0);
  EXPECT_EQ(codigo(j.lista()->topLevelItem(0)), QStringLiteral("1"));
}

TEST(GenerationWindow, ABadPnlErroInterruptsTheRunUntilCancel) {
  test::InstalacaoGeracao g;
  gravaPnlErro(QStringLiteral("metade"));
  Janela j(g);
  j.preenche(g.entradas());
  auto comErro = std::make_shared<bool>(true);
  j.w.setLayouts({layoutComErro(QStringLiteral("Um.txt"), comErro),
                  layoutComErro(QStringLiteral("Dois.txt"), comErro)});
  j.gera();

  EXPECT_EQ(j.w.ultimoResultado(), ResultadoGeracao::Interrompida);
  ASSERT_EQ(g.mensagens.mensagens.size(), 1);
  EXPECT_EQ(g.mensagens.mensagens[0].icon, MessageIcon::Error);
  EXPECT_TRUE(g.mensagens.mensagens[0].text.contains(QStringLiteral("\"metade\"")));
  EXPECT_FALSE(QFile::exists(g.saida() + QStringLiteral("Dois.txt")));
  EXPECT_TRUE(j.c<QWidget>("pnlErro")->isVisible());
  auto *gerar = j.c<QPushButton>("btnGeraArq");
  EXPECT_FALSE(gerar->isEnabled());
  g.mensagens.mensagens.clear();
  QTest::mouseClick(j.c<QPushButton>("BitParar"), Qt::LeftButton);
  EXPECT_TRUE(gerar->isEnabled());
  // The entry was logged before the interruption: the cancel says so.
  ASSERT_EQ(g.mensagens.mensagens.size(), 1);
  EXPECT_EQ(g.mensagens.mensagens[0].icon, MessageIcon::Warning);
}

TEST(GenerationWindow, ADoubleClickOpensTheFileInTheChosenEditor) {
  test::InstalacaoGeracao g;
  linhaOrgao(g);
  const QString editor = g.inst.pasta() + QStringLiteral("editor.sh");
  {
    QFile s(editor);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("#!/bin/sh\n");
    s.close();
    s.setPermissions(s.permissions() | QFileDevice::ExeOwner);
  }
  // What the window asks to start, recorded instead of started.
  QList<QStringList> iniciados;
  setIniciadorDeProgramas([&](const QString &programa, const QStringList &args) {
    iniciados << (QStringList{programa} + args);
    return true;
  });
  struct Restaura {
    ~Restaura() { setIniciadorDeProgramas({}); }
  } restaura;

  Janela j(g);
  j.w.setLayouts(layoutsDaGeracao());
  j.preenche(g.entradas());
  j.gera();
  ASSERT_EQ(j.w.ultimoResultado(), ResultadoGeracao::Concluida);
  auto duploClique = [&](const QString &arquivo) {
    QTreeWidgetItem *item = j.linha(arquivo);
    ASSERT_NE(item, nullptr);
    const QPoint p = j.lista()->visualItemRect(item).center();
    QTest::mouseClick(j.lista()->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(j.lista()->viewport(), Qt::LeftButton, {}, p);
  };

  // No editor named, an editor that does not exist, a row without a file: nothing starts.
  duploClique(QStringLiteral("Orgao.txt"));
  g.inst.escreveKvorIni(g.inst.kvorIniPadrao("[DUVUD]\r\nBLOCO_NOTAS=" + (editor + "x").toUtf8() + "\r\n"));
  duploClique(QStringLiteral("Orgao.txt"));
  g.inst.escreveKvorIni(g.inst.kvorIniPadrao("[DUVUD]\r\nBLOCO_NOTAS=" + editor.toUtf8() + "\r\n"));
  duploClique(QStringLiteral("AdCont.txt"));
  EXPECT_TRUE(iniciados.isEmpty());

  duploClique(QStringLiteral("Orgao.txt"));
  ASSERT_EQ(iniciados.size(), 1);
  EXPECT_EQ(iniciados[0], (QStringList{editor, g.saida() + QStringLiteral("Orgao.txt")}));
}

// A court file the disk did not take: its row reads "Não Gerado" with nothing
// that would pass for a written file, the file is gone, and the window waits
// for "Cancelar" as after any error that stops a run.
TEST(GenerationWindow, AFileTheDiskDidNotTakeIsMarkedNotWrittenAndTheRunStops) {
  test::InstalacaoGeracao g;
  linhaOrgao(g);
  Janela j(g);
  j.preenche(g.entradas());
  test::PastaComFalha cheia(g.saida(), test::PastaComFalha::Tipo::DiscoCheio);
  j.gera();

  EXPECT_EQ(j.w.ultimoResultado(), ResultadoGeracao::ArquivoNaoGravado);
  QTreeWidgetItem *orgao = j.linha(QStringLiteral("Orgao.txt"));
  ASSERT_NE(orgao, nullptr);
  EXPECT_EQ(codigo(orgao), kStatusNaoGerado);
  // The legend's "Não Gerado" image.
  EXPECT_EQ(imagem(orgao->icon(0)), imagem(TfrmGeraArquivoTXT::imagemStatus(QString())));
  for (int coluna = 1; coluna < j.lista()->columnCount(); ++coluna)
    EXPECT_TRUE(orgao->text(coluna).isEmpty()) << coluna;
  EXPECT_EQ(j.lista()->topLevelItemCount(), j.lista()->indexOfTopLevelItem(orgao) + 1) << "the run stopped there";
  EXPECT_FALSE(QFile::exists(g.saida() + QStringLiteral("Orgao.txt")));
  ASSERT_EQ(g.mensagens.mensagens.size(), 1);
  EXPECT_EQ(g.mensagens.mensagens[0].icon, MessageIcon::Error);
  EXPECT_TRUE(g.mensagens.mensagens[0].text.startsWith(QStringLiteral("Não foi possível gravar o arquivo Orgao.txt")))
      << g.mensagens.mensagens[0].text.toStdString();
  auto *gerar = j.c<QPushButton>("btnGeraArq");
  EXPECT_FALSE(gerar->isEnabled());
  QTest::mouseClick(j.c<QPushButton>("BitParar"), Qt::LeftButton);
  EXPECT_TRUE(gerar->isEnabled());
}
