/*
 * The main window: a menu bar whose entries open dialogs, a top band with the entity label and
 * exit button, a left sidebar with two buttons, a status bar, and a central panel hosting at most
 * one working window in m_filho. abreFilho closes the current working window before putting a new
 * one in, and for the generation window disables menu and sidebar between its start and end
 * signals. carrega runs once on the first show, reading the predefined entity and the client
 * record, and the window closes when the data module says to finish. closeEvent and sair go
 * through fechaFilho so a working window can refuse to close; a refused exit during a generation
 * is retried once that window is destroyed.
 */
#include "main_window/ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "annexes/ui/annex_catalogue_window.h"
#include "data/ui/connection_failures.h"
#include "data/ui/unsaved_edits_guard.h"
#include "formatting/general_functions.h"
#include "generation/ui/generation_window.h"
#include "platform/host.h"
#include "platform/ini_file.h"
#include "platform/messages.h"
#include "relationships/ui/chart_relationship_window.h"
#include "relationships/ui/item_lookup.h"
#include "relationships/ui/budget_date_window.h"
#include "relationships/ui/entity_relationship_window.h"
#include "relationships/ui/funding_source_window.h"
#include "relationships/ui/revenue_relationship_window.h"
#include "responsible/ui/responsible_register_window.h"
#include "responsible/ui/signer_windows.h"
#include "shell/configuration.h"
#include "shell/data_module.h"
#include "main_window/ui/editor_path_dialog.h"

// The images live in the static UI library: registering them keeps the linker
// from dropping them.
static void registraImagensPrincipal() { Q_INIT_RESOURCE(main); }

namespace tcerj {
namespace {

// Registry key under HKEY_CURRENT_USER, as the error text below says, read by entidadePredefinida.
const QString kChaveRegistro = QStringLiteral("Software\\KVOR8");
// Used only when the INI file has no MESCLADOR_URL value.
const QString kEnderecoMescladorPadrao = QStringLiteral("https://www.example.org/mesclador");

template <class W> W *nomeado(W *w, const char *nome) {
  w->setObjectName(QString::fromLatin1(nome));
  return w;
}

QLabel *imagem(const QString &recurso, QWidget *parent, const char *nome) {
  auto *l = nomeado(new QLabel(parent), nome);
  l->setPixmap(QPixmap(recurso));
  return l;
}

} // namespace

// Only a reference to the data module is kept, so it must outlive this window.
TFrmPrincipalRJ::TFrmPrincipalRJ(Tdm &dm, QWidget *parent) : QMainWindow(parent), m_dm(dm) {
  // Registered before the next lines load icons from the resource.
  registraImagensPrincipal();
  setObjectName(QStringLiteral("TFrmPrincipalRJ"));
  setWindowIcon(QIcon(QStringLiteral(":/main/main_topo.png")));
  criaMenu();

  auto *centro = nomeado(new QWidget(this), "pnlCentro");
  auto *corpo = new QHBoxLayout;
  corpo->setContentsMargins(0, 0, 0, 0);
  corpo->setSpacing(0);
  corpo->addWidget(criaBarraLateral());
  // pnlFilho hosts the working window; m_layoutFilho is the layout abreFilho adds it to and
  // fechaFilho removes it from.
  pnlFilho = nomeado(new QWidget(centro), "pnlFilho");
  pnlFilho->setAutoFillBackground(true);
  QPalette fundo = pnlFilho->palette();
  fundo.setColor(QPalette::Window, QColor(0xD9, 0xE2, 0xE5));
  pnlFilho->setPalette(fundo);
  m_layoutFilho = new QVBoxLayout(pnlFilho);
  m_layoutFilho->setContentsMargins(0, 0, 0, 0);
  corpo->addWidget(pnlFilho, 1);

  auto *l = new QVBoxLayout(centro);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  l->addWidget(criaFaixaSuperior());
  l->addLayout(corpo, 1);
  setCentralWidget(centro);

  criaBarraStatus();
  resize(1024, 700);
}

TFrmPrincipalRJ::~TFrmPrincipalRJ() {
  // The working window goes with the frame: its end must not reach a frame
  // that is half destroyed. That includes one closed but not yet deleted
  // (closing the frame closes it; its deletion waits for the event loop).
  for (QObject *f : pnlFilho->children())
    disconnect(f, nullptr, this, nullptr);
}

// Connecting with this as context ties each lambda's life to the window; the action is returned so
// callers can keep it.
QAction *TFrmPrincipalRJ::item(QMenu *menu, const char *nome, const QString &texto, const std::function<void()> &abre) {
  QAction *a = menu->addAction(texto);
  a->setObjectName(QString::fromLatin1(nome));
  connect(a, &QAction::triggered, this, abre);
  return a;
}

void TFrmPrincipalRJ::criaMenu() {
  QMenuBar *barra = menuBar();
  barra->setObjectName(QStringLiteral("mnuPrincipal"));

  QMenu *rel = nomeado(barra->addMenu(QStringLiteral("     Relacionamento das Tabelas     ")), "mnuRelacionamento");
  // Each dialog is a temporary run by exec and destroyed as soon as it closes.
  item(rel, "mnuRelEntidades", QStringLiteral("Relacionamento das Entidades Contábeis (KVOR - SIGFIS)"),
       [this] { TFSIGFISEntidade(m_dm, this).exec(); });
  item(rel, "mnuRelFontes", QStringLiteral("Relacionamento das Fontes de Recurso (KVOR - SIGFIS)"),
       [this] { TFFonte(m_dm, this).exec(); });
  rel->addSeparator();
  item(rel, "mnuRelReceita", QStringLiteral("Relacionamento da Receita Orçamentária"),
       [this] { TFM9(m_dm, this).exec(); });
  rel->addSeparator();
  item(rel, "mnuRelPlanoContas", QStringLiteral("Relacionamento do Plano de Contas"),
       [this] { TFPlanoContas(m_dm, this).exec(); });

  QMenu *tab = nomeado(barra->addMenu(QStringLiteral("    Tabelas TCE - RJ    ")), "mnuTabelas");
  // 1 opens the revenue items query and 2 the expense items, matching the menu texts.
  item(tab, "mnuItensReceita", QStringLiteral("Consulta Tabela de Itens de Receita"),
       [this] { abreConsultaItens(1, this); });
  tab->addSeparator();
  item(tab, "mnuItensDespesa", QStringLiteral("Consulta Tabela de Itens de Despesa"),
       [this] { abreConsultaItens(2, this); });

  QMenu *resp = nomeado(barra->addMenu(QStringLiteral("    Cadastro Responsáveis    ")), "mnuResponsaveis");
  item(resp, "mnuCadResponsaveis", QStringLiteral("Cadastro de Responsáveis (Bco de Dados)"),
       [this] { abreCadastroResponsaveis(m_dm, this); });
  resp->addSeparator();
  item(resp, "mnuRespPatrimonio", QStringLiteral("Responsáveis pelo Patrimônio"),
       [this] { abreResponsaveisPatrimonio(this); });
  item(resp, "mnuRespAlmoxarifado", QStringLiteral("Responsáveis pelo Almoxarifado"),
       [this] { abreResponsaveisAlmoxarifado(this); });
  item(resp, "mnuRespContabilidade", QStringLiteral("Responsáveis pela Contábilidade"),
       [this] { abreResponsaveisContabilidade(this); });

  QMenu *util = nomeado(barra->addMenu(QStringLiteral("    Utilitários    ")), "mnuUtilitarios");
  item(util, "mnuDotacao", QStringLiteral("Acertar Envio de Dotação Orçamentária"),
       [this] { TfrmDateDesdis(m_dm, this).exec(); });
  util->addSeparator();
  item(util, "mnuMesclador", QStringLiteral("Acerta Cadastros Duplicador  (Fornecedores)"),
       [this] { acertaCadastrosDuplicados(); });
  util->addSeparator();
  item(util, "mnuCaminhoEditor", QStringLiteral("Caminho do Editor de Texto (Bloco de Notas)"),
       [this] { caminhoEditor(); });
}

QWidget *TFrmPrincipalRJ::criaFaixaSuperior() {
  auto *faixa = nomeado(new QWidget(this), "pnlTopo");
  faixa->setAttribute(Qt::WA_StyledBackground);
  // The ID selectors match the object names set by nomeado, so the rules reach only the band and
  // the entity label.
  faixa->setStyleSheet(QStringLiteral(
      "#pnlTopo { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #005F66, stop:1 #0B8A8F); }"
      "#LBLENTIDADE { color: white; font-weight: bold; }"));
  auto *l = new QHBoxLayout(faixa);
  l->setContentsMargins(10, 6, 10, 6);
  l->setSpacing(12);
  l->addWidget(imagem(QStringLiteral(":/main/main_topo.png"), faixa, "imgTopo"));

  LBLENTIDADE = nomeado(new QLabel(faixa), "LBLENTIDADE");
  QFont f = LBLENTIDADE->font();
  f.setPointSizeF(f.pointSizeF() * 1.4);
  LBLENTIDADE->setFont(f);
  // An Ignored horizontal policy lets a long entity name be cut instead of widening the band.
  LBLENTIDADE->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  l->addWidget(LBLENTIDADE, 1);

  btnSair = nomeado(new QPushButton(QStringLiteral("Sair"), faixa), "btnSair");
  btnSair->setIcon(QIcon(QStringLiteral(":/main/main_sair.png")));
  btnSair->setIconSize(QSize(24, 24));
  btnSair->setMinimumHeight(36);
  btnSair->setMinimumWidth(90);
  connect(btnSair, &QPushButton::clicked, this, &TFrmPrincipalRJ::sair);
  l->addWidget(btnSair);
  return faixa;
}

QWidget *TFrmPrincipalRJ::criaBarraLateral() {
  auto *barra = pnlLateral = nomeado(new QWidget(this), "pnlLateral");
  barra->setAttribute(Qt::WA_StyledBackground);
  // The property selector styles only labels made by the grupo lambda, which sets that property.
  barra->setStyleSheet(QStringLiteral(
      "#pnlLateral { background: #EEF2F3; border-right: 1px solid #B8C4C8; }"
      "QLabel[grupo=\"true\"] { background: #2F4F5A; color: white; font-weight: bold; padding: 5px; }"));
  barra->setFixedWidth(132);
  auto *l = new QVBoxLayout(barra);
  l->setContentsMargins(0, 0, 0, 8);
  l->setSpacing(6);

  // Both lambdas capture barra and l by reference and run only inside this function.
  auto grupo = [&](const QString &titulo, const char *nome) {
    auto *g = nomeado(new QLabel(titulo, barra), nome);
    g->setProperty("grupo", true);
    g->setAlignment(Qt::AlignCenter);
    l->addWidget(g);
  };
  auto botao = [&](const QString &texto, const QString &icone, const char *nome) {
    auto *b = nomeado(new QToolButton(barra), nome);
    b->setText(texto);
    b->setIcon(QIcon(icone));
    b->setIconSize(QSize(48, 48));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    // Every sidebar button gets this same tooltip text.
    b->setToolTip(QStringLiteral("Impressão dos Anexos"));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumHeight(84);
    // Each button sits in its own row with 6-pixel side margins so it stays clear of the sidebar
    // edges.
    auto *linha = new QHBoxLayout;
    linha->setContentsMargins(6, 0, 6, 0);
    linha->addWidget(b);
    l->addLayout(linha);
    return b;
  };

  grupo(QStringLiteral("S I G F I S"), "grpSIGFIS");
  spSIGFIS = botao(QStringLiteral("Gerar Arquivos"), QStringLiteral(":/main/main_sigfis.png"), "spSIGFIS");
  connect(spSIGFIS, &QToolButton::clicked, this, &TFrmPrincipalRJ::gerarArquivos);
  l->addSpacing(10);
  grupo(QStringLiteral("MUNICIPAL"), "grpMUNICIPAL");
  spANEXOS = botao(QStringLiteral("ANEXOS"), QStringLiteral(":/main/main_anexos.png"), "spANEXOS");
  connect(spANEXOS, &QToolButton::clicked, this, &TFrmPrincipalRJ::anexos);
  l->addStretch();
  return barra;
}

void TFrmPrincipalRJ::criaBarraStatus() {
  QStatusBar *barra = statusBar();
  barra->setObjectName(QStringLiteral("stbPrincipal"));
  barra->setSizeGripEnabled(false);
  // Each panel is a sunken frame with icon and text centred between two stretches; estica shares
  // the width 1:3:3 between year, municipality and company, and the text label is returned for
  // later updates.
  auto painel = [&](const QString &icone, const char *nome, int estica) {
    auto *p = new QFrame(barra);
    p->setFrameShape(QFrame::StyledPanel);
    p->setFrameShadow(QFrame::Sunken);
    auto *l = new QHBoxLayout(p);
    l->setContentsMargins(6, 1, 6, 1);
    l->setSpacing(6);
    l->addStretch();
    // The temporary QByteArray lives until the statement ends, long enough for imagem to copy the
    // name.
    l->addWidget(imagem(icone, p, (QByteArray("img") + nome).constData()));
    auto *texto = nomeado(new QLabel(p), nome);
    l->addWidget(texto);
    l->addStretch();
    barra->addWidget(p, estica);
    return texto;
  };
  stbExercicio = painel(QStringLiteral(":/main/main_status_exercicio.png"), "stbExercicio", 1);
  stbMunicipio = painel(QStringLiteral(":/main/main_status_municipio.png"), "stbMunicipio", 3);
  stbEmpresa = painel(QStringLiteral(":/main/main_status_empresa.png"), "stbEmpresa", 3);
  stbEmpresa->setText(QStringLiteral("Contabilidade - Vantrela S/C Ltda. Software"));
}

// After the first call only the data module's finish flag is reported; the first call marks the
// load done before anything can fail, so a failed load is never retried.
bool TFrmPrincipalRJ::carrega() {
  if (m_carregada)
    return !m_dm.finalizar();
  m_carregada = true;
  entidadePredefinida();
  const QSqlRecord cliente = m_dm.qrCliente();
  mostraFalhasDaConexao(m_dm);
  // Status texts and title are set only when the data module does not ask to finish.
  if (m_dm.finalizar())
    return false;
  stbExercicio->setText(cliente.value(QStringLiteral("MEXER")).toString());
  stbMunicipio->setText(cliente.value(QStringLiteral("CLNT1")).toString());
  setWindowTitle(QStringLiteral("Tribunal de Contas do Estado do Rio de Janeiro - Versão: ") + VERSAO_PROGRAMA()
                 + QStringLiteral(" - SIGFIS VERSÃO 2009"));
  return true;
}

void TFrmPrincipalRJ::entidadePredefinida() {
  const QString mult = leRegistroUsuario(kChaveRegistro, QStringLiteral("MULT"));
  const QString empresa = leRegistroUsuario(kChaveRegistro, QStringLiteral("EMPRESA"));
  // Only the exact text "SIM" enables the predefined entity; anything else leaves the label empty.
  m_entidadeAtiva = mult == QLatin1String("SIM");
  LBLENTIDADE->clear();
  if (!m_entidadeAtiva)
    return;
  bool numero = false;
  // Base-10 parse of the trimmed text: " 12 " gives 12, while "12a" fails, disables the entity and
  // shows the error.
  const int codigo = empresa.trimmed().toInt(&numero, 10);
  if (!numero) {
    m_entidadeAtiva = false;
    erro(QStringLiteral("'%1' não é um valor inteiro válido.\n\n"
                        "O valor EMPRESA da chave HKEY_CURRENT_USER\\%2 deve ser o código da entidade.")
             .arg(empresa, kChaveRegistro),
         kTituloAplicacao);
    return;
  }
  const std::optional<QString> nome = m_dm.qrEntidade(codigo);
  mostraFalhasDaConexao(m_dm);
  // With no name found the entity is turned off silently apart from any connection failures
  // already shown.
  if (!nome) {
    m_entidadeAtiva = false;
    return;
  }
  // The untrimmed registry text is shown: "12" and name "X" give "12. X".
  LBLENTIDADE->setText(empresa + QStringLiteral(". ") + *nome);
  // repaint paints the label at once instead of waiting for the event loop.
  repaint();
}

void TFrmPrincipalRJ::showEvent(QShowEvent *ev) {
  QMainWindow::showEvent(ev);
  // m_carregada keeps later shows from loading again; a failed first load closes the window.
  if (!m_carregada && !carrega())
    close();
}

void TFrmPrincipalRJ::closeEvent(QCloseEvent *ev) {
  // A window with input not saved asks first; "Não" keeps the program open.
  if (!GuardaEdicoes::liberaJanelasAbertas()) {
    ev->ignore();
    return;
  }
  // fechaFilho asks the working window to close; when it refuses, the program stays open.
  if (!fechaFilho()) {
    ev->ignore();
    // The generation agreed to stop and will close: so will the program.
    if (auto *geracao = qobject_cast<TfrmGeraArquivoTXT *>(m_filho.data()))
      m_sairAposFilho = geracao->fechamentoPendente();
    return;
  }
  QMainWindow::closeEvent(ev);
}

void TFrmPrincipalRJ::travaDuranteGeracao(bool travada) {
  // The exit button is not affected, so it still reaches sair during a generation.
  menuBar()->setEnabled(!travada);
  pnlLateral->setEnabled(!travada);
}

bool TFrmPrincipalRJ::fechaFilho() {
  // With no working window there is nothing to refuse, so closing proceeds.
  if (!m_filho)
    return true;
  QWidget *f = m_filho;
  // close() returns false when the window's own close handling refuses; an accepted close deletes
  // it later because of WA_DeleteOnClose.
  if (!f->close())
    return false;
  // The window leaves the layout and m_filho at once, though its deletion happens later.
  m_layoutFilho->removeWidget(f);
  m_filho = nullptr;
  return true;
}

bool TFrmPrincipalRJ::abreFilho(QWidget *novo) {
  // When the current window refuses to close, the new one is deleted here, so callers must not
  // touch it after a false return.
  if (!fechaFilho()) {
    delete novo;
    return false;
  }
  // Updates are off while the window is swapped, so the half-built layout is never painted.
  setUpdatesEnabled(false);
  // The Qt::Widget flag makes it a child of pnlFilho rather than a top-level window.
  novo->setParent(pnlFilho, Qt::Widget);
  novo->setAttribute(Qt::WA_DeleteOnClose);
  if (auto *geracao = qobject_cast<TfrmGeraArquivoTXT *>(novo)) {
    connect(geracao, &TfrmGeraArquivoTXT::geracaoIniciada, this, [this] { travaDuranteGeracao(true); });
    connect(geracao, &TfrmGeraArquivoTXT::geracaoTerminada, this, [this] { travaDuranteGeracao(false); });
  }
  // Destruction always unlocks menu and sidebar, covering a generation that ends without its end
  // signal; a pending exit posts close through a zero timer so it runs after the destruction, not
  // inside it.
  connect(novo, &QObject::destroyed, this, [this] {
    travaDuranteGeracao(false);
    if (m_sairAposFilho) {
      m_sairAposFilho = false;
      QTimer::singleShot(0, this, &QWidget::close);
    }
  });
  m_layoutFilho->addWidget(novo);
  m_filho = novo;
  novo->show();
  setUpdatesEnabled(true);
  return true;
}

void TFrmPrincipalRJ::gerarArquivos() { abreFilho(new TfrmGeraArquivoTXT(m_dm)); }

void TFrmPrincipalRJ::anexos() {
  // One catalogue at a time: a second click keeps the one open.
  if (qobject_cast<TfrmRJ_ANEXOS *>(m_filho.data()))
    return;
  // abreFilho closes any other working window first.
  abreFilho(new TfrmRJ_ANEXOS(m_dm));
}

void TFrmPrincipalRJ::sair() {
  // With a working window open, Sair closes only that window; a second click ends the program.
  if (m_filho) {
    fechaFilho();
    return;
  }
  close();
}

QStringList TFrmPrincipalRJ::arquivosMesclador() {
#ifdef Q_OS_WIN
  // On Windows one file name is tried; elsewhere the name without extension first, then the .exe.
  return {QStringLiteral("Mesclador.exe")};
#else
  return {QStringLiteral("Mesclador"), QStringLiteral("Mesclador.exe")};
#endif
}

QString TFrmPrincipalRJ::enderecoMesclador() {
  return IniFile(iniDoPrograma())
      .readString(QStringLiteral("DUVUD"), QStringLiteral("MESCLADOR_URL"), kEnderecoMescladorPadrao);
}

void TFrmPrincipalRJ::acertaCadastrosDuplicados() {
  const QString pasta = pastaPrograma();
  // The first candidate that is a regular file is run; whether or not it starts, the method
  // returns.
  for (const QString &nome : arquivosMesclador()) {
    // pastaPrograma is joined directly to the file name, so it must end with a separator.
    const QFileInfo arquivo(pasta + nome);
    if (!arquivo.isFile())
      continue;
    if (!EXECUTA_PROGRAMA(QLatin1Char('"') + arquivo.absoluteFilePath() + QLatin1Char('"'))) {
      // Fifteen spaces on each side pad the second line of the message.
      const QString margem(15, QLatin1Char(' '));
      informacao(QStringLiteral("Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\n\n")
                 + margem + QStringLiteral("Favor Verificar !!!") + margem);
    }
    return;
  }
  // Reached only when no candidate file exists; the message names the download address and the
  // program folder.
  informacao(QStringLiteral("O arquivo Necessário para Execução do Programa não foi Localizado\" !\n\n"
                            "Arquivo: \"Mesclador.exe\"\n\n"
                            "Faça um Donwload do Arquivo em: \"%1\"!\n\n"
                            "Salve em: %2")
                 .arg(enderecoMesclador(), QDir::toNativeSeparators(pasta)));
}

void TFrmPrincipalRJ::caminhoEditor() { abreCaminhoNotas(this); }

} // namespace tcerj
