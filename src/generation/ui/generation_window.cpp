#include "generation/ui/generation_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "formatting/field_rules.h"
#include "formatting/general_functions.h"
#include "generation/ui/error_report_print.h"
#include "generation/ui/import_sequence_window.h"
#include "platform/host.h"
#include "platform/ini_file.h"
#include "platform/mem_table.h"
#include "platform/messages.h"
#include "platform/ui/data_grid.h"
#include "relationships/ui/entity_search_dialog.h"
#include "relationships/ui/lookup_parts.h"
#include "shell/configuration.h"
#include "shell/data_module.h"

// The images live in the static UI library: their resource must be registered
// by name, outside any namespace.
static void registraImagensGeracao() { Q_INIT_RESOURCE(generation_status); }

namespace tcerj {

namespace {

enum ColunaStatus { ColArquivo, ColLinhas, ColData, ColTamanho, ColCaminho };
constexpr int kPapelCodigo = Qt::UserRole;
constexpr int kPercentualPadrao = 70;

const QStringList kAtos = {QStringLiteral("1 - Lei"), QStringLiteral("2 - Decreto"),
                           QStringLiteral("3 - Portaria"), QStringLiteral("4 - Outros")};

QLabel *rotulo(const QString &texto, QWidget *pai) { return new QLabel(texto, pai); }

template <typename W>
W *nomeado(W *w, const char *nome) {
  w->setObjectName(QString::fromLatin1(nome));
  return w;
}

// A drop-down list takes a text only when it is one of its items; any other
// text leaves it empty.
void selecionaTexto(QComboBox *c, const QString &texto) { c->setCurrentIndex(c->findText(texto)); }

DataPacket logVazio() {
  DataPacket p;
  for (const char *c : {"STATUS", "SEQ", "TIPO", "ID", "ERRO", "CORRIGIR"})
    p.campos.append({QString::fromLatin1(c), QStringLiteral("string"), 0});
  return p;
}

} // namespace

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(Tdm &dm, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_passos(registroDeLayouts()), m_erros(new MemTable(this)) {
  registraImagensGeracao();
  setObjectName(QStringLiteral("frmGeraArquivoTXT"));
  setWindowTitle(QStringLiteral("Geração dos Arquivos SIGFIS"));
  criaControles();
  m_log.setAoRegistrar([this](const EntradaErro &e) { acrescentaErro(e); });
  escondePainelErro();
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT() { m_log.setAoRegistrar({}); }

void TfrmGeraArquivoTXT::setLayouts(const QList<Layout> &layouts) {
  m_passos.clear();
  for (const Layout &l : layouts)
    m_passos << EntradaRegistro{int(m_passos.size()) + 1, l.titulo, l.arquivo, l.numero,
                                std::make_shared<const Layout>(l)};
}

QIcon TfrmGeraArquivoTXT::imagemStatus(const QString &codigo) {
  registraImagensGeracao();
  static const QStringList codigos = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                      QStringLiteral("3")};
  return QIcon(codigos.contains(codigo) ? QStringLiteral(":/generation/status_%1.png").arg(codigo)
                                        : QStringLiteral(":/generation/nao_gerado.png"));
}

void TfrmGeraArquivoTXT::criaControles() {
  pTitulo = nomeado(new QLabel(QStringLiteral("S I G F I S  -  "), this), "pTitulo");
  pTitulo->setAlignment(Qt::AlignCenter);
  pTitulo->setMinimumHeight(36);
  pTitulo->setAutoFillBackground(true);
  {
    QFont f = pTitulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    pTitulo->setFont(f);
    QPalette p = pTitulo->palette();
    p.setColor(QPalette::Window, cores::kTitulo);
    p.setColor(QPalette::WindowText, cores::kTextoTitulo);
    pTitulo->setPalette(p);
  }

  cboMes = nomeado(new QComboBox(this), "cboMes");
  for (int m = 1; m <= 12; ++m)
    cboMes->addItem(QStringLiteral("%1 - %2").arg(m, 2, 10, QLatin1Char('0')).arg(*NOME_MES(QString::number(m))));
  cboMes->setCurrentIndex(-1);
  chContas = nomeado(new QCheckBox(QStringLiteral("Ignorar Contas Sem Relacionamento"), this), "chContas");

  edNome = nomeado(new QLineEdit(this), "edNome");
  edCPF = nomeado(new QLineEdit(this), "edCPF");
  evDtInicio = nomeado(new QLineEdit(this), "evDtInicio");
  // A date that may stay empty: the mask keeps the shape, the run gets the text.
  evDtInicio->setInputMask(QStringLiteral("99/99/9999;_"));
  evDtInicio->setMaximumWidth(110);
  cbAto = nomeado(new QComboBox(this), "cbAto");
  cbAto->addItems(kAtos);
  cbAto->setCurrentIndex(-1);

  auto *grpResponsavel = nomeado(new QGroupBox(this), "grpResponsavel");
  auto *gr = new QGridLayout(grpResponsavel);
  gr->addWidget(rotulo(QStringLiteral("Nome do Secretário Municipal Resnponsável:"), grpResponsavel), 0, 0, 1, 4);
  gr->addWidget(edNome, 1, 0, 1, 4);
  gr->addWidget(rotulo(QStringLiteral("CPF: (99999999999)"), grpResponsavel), 2, 0);
  gr->addWidget(rotulo(QStringLiteral("Dt Ini. Mandato:"), grpResponsavel), 2, 1);
  gr->addWidget(rotulo(QStringLiteral("Tipo de Ato Juridico:"), grpResponsavel), 2, 2);
  gr->addWidget(edCPF, 3, 0);
  gr->addWidget(evDtInicio, 3, 1);
  gr->addWidget(cbAto, 3, 2);

  edCaminho = nomeado(new QLineEdit(this), "edCaminho");
  btnAbrir = nomeado(new QPushButton(QStringLiteral("..."), this), "btnAbrir");
  btnAbrir->setToolTip(QStringLiteral("Escolher a pasta"));
  auto *grpCaminho = nomeado(new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), this), "grpCaminho");
  auto *lc = new QHBoxLayout(grpCaminho);
  lc->addWidget(edCaminho, 1);
  lc->addWidget(btnAbrir);

  edEmpresa = nomeado(new QLineEdit(this), "edEmpresa");
  edEmpresa->setMaximumWidth(80);
  btnEntidade = nomeado(new QPushButton(QStringLiteral("..."), this), "btnEntidade");
  btnEntidade->setToolTip(QStringLiteral("Pesquisar a entidade"));
  lblNome = nomeado(new QLabel(this), "lblNome");
  auto *grpEmpresa = nomeado(new QGroupBox(QStringLiteral(" Entidade Contábil: "), this), "grpEmpresa");
  auto *le = new QHBoxLayout(grpEmpresa);
  le->addWidget(edEmpresa);
  le->addWidget(btnEntidade);
  le->addWidget(lblNome, 1);

  edUnidade = nomeado(new QLineEdit(this), "edUnidade");
  edUnidade->setMaximumWidth(80);
  auto *grpUnidade = nomeado(new QGroupBox(QStringLiteral(" Unidade Gestora: "), this), "grpUnidade");
  auto *lu = new QHBoxLayout(grpUnidade);
  lu->addWidget(edUnidade);
  lu->addStretch();

  btnGeraArq = nomeado(new QPushButton(QStringLiteral("Gerar Arquivos"), this), "btnGeraArq");
  BitParar = nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "BitParar");
  btnVisualizar = nomeado(new QPushButton(QStringLiteral("Imprimir Erros"), this), "btnVisualizar");
  btnVisualizar->hide();
  BtnImportar = nomeado(new QPushButton(QStringLiteral("Sequência\nde Importação"), this), "BtnImportar");
  for (QPushButton *b : {btnGeraArq, BitParar, btnVisualizar, BtnImportar, btnAbrir, btnEntidade})
    b->setAutoDefault(false);

  lblStatus = nomeado(new QLabel(this), "lblStatus");
  GParte = nomeado(new QProgressBar(this), "GParte");
  GTodos = nomeado(new QProgressBar(this), "GTodos");
  for (QProgressBar *g : {GParte, GTodos}) {
    g->setRange(0, 100);
    g->setValue(0);
    g->setFormat(QStringLiteral("%p%"));
    g->setTextVisible(true);
  }

  // Inputs on the left, buttons and progress on the right.
  auto *entradas = new QGridLayout;
  entradas->addWidget(rotulo(QStringLiteral("Mês de Referência:"), this), 0, 0);
  entradas->addWidget(cboMes, 0, 1);
  entradas->addWidget(chContas, 0, 2);
  entradas->addWidget(grpResponsavel, 1, 0, 1, 3);
  entradas->addWidget(grpCaminho, 2, 0, 1, 3);
  entradas->addWidget(grpEmpresa, 3, 0, 1, 2);
  entradas->addWidget(grpUnidade, 3, 2);
  entradas->setColumnStretch(1, 1);

  auto *botoes = new QGridLayout;
  botoes->addWidget(btnGeraArq, 0, 0);
  botoes->addWidget(BitParar, 0, 1);
  botoes->addWidget(btnVisualizar, 1, 0);
  botoes->addWidget(BtnImportar, 1, 1);
  auto *direita = new QVBoxLayout;
  direita->addLayout(botoes);
  direita->addStretch();
  direita->addWidget(lblStatus);
  direita->addWidget(GParte);
  direita->addWidget(GTodos);

  auto *topo = new QHBoxLayout;
  topo->addLayout(entradas, 3);
  topo->addLayout(direita, 2);

  splStatus = nomeado(new QSplitter(Qt::Vertical, this), "splStatus");
  splStatus->addWidget(criaPainelStatus());
  splStatus->addWidget(criaPainelErro());
  splStatus->setChildrenCollapsible(false);
  // The share of PNLERRO decides the split, not the grids' preferred sizes.
  for (int i = 0; i < splStatus->count(); ++i)
    splStatus->widget(i)->setMinimumHeight(1);

  auto *principal = new QVBoxLayout(this);
  principal->addWidget(pTitulo);
  principal->addLayout(topo);
  principal->addWidget(splStatus, 1);

  setTabOrder(cboMes, chContas);
  setTabOrder(chContas, edNome);
  setTabOrder(edNome, edCPF);
  setTabOrder(edCPF, evDtInicio);
  setTabOrder(evDtInicio, cbAto);
  setTabOrder(cbAto, edCaminho);
  setTabOrder(edCaminho, btnAbrir);
  setTabOrder(btnAbrir, edEmpresa);
  setTabOrder(edEmpresa, btnEntidade);
  setTabOrder(btnEntidade, edUnidade);
  for (QWidget *w : std::initializer_list<QWidget *>{edNome, edCPF, evDtInicio, cbAto, edCaminho, edEmpresa})
    w->installEventFilter(this);

  connect(btnAbrir, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::escolheCaminho);
  connect(btnEntidade, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::escolheEntidade);
  connect(btnGeraArq, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::gerar);
  connect(BitParar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::cancelar);
  connect(btnVisualizar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::imprimeErros);
  connect(BtnImportar, &QPushButton::clicked, this,
          [this] { mostraSequenciaImportacao(edCaminho->text(), this); });
}

QWidget *TfrmGeraArquivoTXT::criaPainelStatus() {
  auto *painel = nomeado(new QWidget(this), "pnlStatus");
  lstStatus = nomeado(new QTreeWidget(painel), "lstStatus");
  lstStatus->setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"), QStringLiteral("Data"),
                              QStringLiteral("Tamanho"), QStringLiteral("Arquivo Gerado em...")});
  lstStatus->setRootIsDecorated(false);
  lstStatus->setUniformRowHeights(true);
  lstStatus->setSelectionMode(QAbstractItemView::SingleSelection);
  lstStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lstStatus->header()->setStretchLastSection(true);
  lstStatus->header()->resizeSection(ColArquivo, 170);
  lstStatus->header()->resizeSection(ColLinhas, 70);
  lstStatus->header()->resizeSection(ColData, 90);
  lstStatus->header()->resizeSection(ColTamanho, 90);
  connect(lstStatus, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem *item) { abreArquivo(item); });

  auto *legenda = new QHBoxLayout;
  const std::pair<const char *, const char *> itens[] = {{"2", "Sendo Preenchido"},
                                                         {"1", "Gerado com Sucesso"},
                                                         {"0", "Dados incorretos no arquivo"},
                                                         {"3", "Nenhuma Informação Encontrada"},
                                                         {"", "Não Gerado"}};
  int n = 0;
  for (const auto &[codigo, texto] : itens) {
    auto *imagem = new QLabel(painel);
    imagem->setObjectName(QStringLiteral("imgLegenda%1").arg(n));
    imagem->setPixmap(imagemStatus(QString::fromLatin1(codigo)).pixmap(16, 16));
    auto *caption = new QLabel(QString::fromUtf8(texto), painel);
    caption->setObjectName(QStringLiteral("lblLegenda%1").arg(n++));
    legenda->addWidget(imagem);
    legenda->addWidget(caption);
    legenda->addSpacing(12);
  }
  legenda->addStretch();

  auto *l = new QVBoxLayout(painel);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(lstStatus, 1);
  l->addLayout(legenda);
  return painel;
}

QWidget *TfrmGeraArquivoTXT::criaPainelErro() {
  pnlErro = nomeado(new QWidget(this), "pnlErro");
  auto *titulo = nomeado(new QLabel(QStringLiteral("Loq de Erros - Arquivos Exportados"), pnlErro), "lblLogErros");
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);

  m_erros->carregaPacote(logVazio());
  m_modeloErros = new MemTableModel(m_erros,
                                    {{QStringLiteral("STATUS"), QStringLiteral("..."), Qt::AlignCenter},
                                     {QStringLiteral("SEQ"), QStringLiteral("SEQ"), Qt::AlignRight | Qt::AlignVCenter},
                                     {QStringLiteral("TIPO"), QStringLiteral("TIPO")},
                                     {QStringLiteral("ID"), QStringLiteral("CHAVE")},
                                     {QStringLiteral("ERRO"), QStringLiteral("ERRO")},
                                     {QStringLiteral("CORRIGIR"), QStringLiteral("SOLUÇÃO")}},
                                    this);
  DBGridLog = nomeado(new QTableView(pnlErro), "DBGridLog");
  configuraGrade(DBGridLog, m_modeloErros);
  // The grid shows the log in the order it was entered: no sorting by title.
  QObject::disconnect(DBGridLog->horizontalHeader(), &QHeaderView::sectionClicked, DBGridLog, nullptr);
  DBGridLog->horizontalHeader()->setSectionsClickable(false);
  DBGridLog->horizontalHeader()->resizeSection(0, 30);
  DBGridLog->horizontalHeader()->resizeSection(1, 40);
  DBGridLog->horizontalHeader()->resizeSection(2, 200);
  DBGridLog->horizontalHeader()->resizeSection(3, 120);
  DBGridLog->horizontalHeader()->resizeSection(4, 300);
  DBGridLog->horizontalHeader()->setStretchLastSection(true);

  auto *l = new QVBoxLayout(pnlErro);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(titulo);
  l->addWidget(DBGridLog, 1);
  return pnlErro;
}

EntradasGeracao TfrmGeraArquivoTXT::entradas() const {
  EntradasGeracao e;
  e.cboMes = cboMes->currentText();
  e.edNome = edNome->text();
  e.edCPF = edCPF->text();
  // The masked edit reads "//" when nothing was typed: that is no date.
  const QString data = evDtInicio->text();
  e.evDtInicio = SO_NUMEROS(data).isEmpty() ? QString() : data;
  e.cbAto = cbAto->currentText();
  e.edCaminho = edCaminho->text();
  e.edEmpresa = edEmpresa->text();
  e.lblNome = lblNome->text();
  e.edUnidade = edUnidade->text();
  e.chContas = chContas->isChecked();
  return e;
}

void TfrmGeraArquivoTXT::showEvent(QShowEvent *ev) {
  QWidget::showEvent(ev);
  if (m_parametrosLidos)
    return;
  m_parametrosLidos = true;
  carregaParametros();
}

void TfrmGeraArquivoTXT::carregaParametros() {
  m_mexer = m_dm.qrCliente().value(QStringLiteral("MEXER")).toInt();
  pTitulo->setText(QStringLiteral("S I G F I S  -  ") + QString::number(m_mexer));

  const EntradasGeracao p = GenerationRun::leParametros();
  if (!p.edNome.isEmpty())
    edNome->setText(p.edNome);
  edCPF->setText(p.edCPF);
  evDtInicio->setText(p.evDtInicio);
  selecionaTexto(cbAto, p.cbAto);
  edCaminho->setText(p.edCaminho);
  edUnidade->setText(p.edUnidade);
  edEmpresa->setText(p.edEmpresa);
  lblNome->setText(p.lblNome);
  selecionaTexto(cboMes, p.cboMes);
  escondePainelErro();
}

bool TfrmGeraArquivoTXT::eventFilter(QObject *obj, QEvent *ev) {
  if (ehEnter(ev)) {
    static const char *const ordem[] = {"edNome", "edCPF", "evDtInicio", "cbAto", "edCaminho", "edEmpresa", "edUnidade"};
    for (int i = 0; i + 1 < int(std::size(ordem)); ++i)
      if (obj->objectName() == QLatin1String(ordem[i])) {
        if (auto *proximo = findChild<QWidget *>(QString::fromLatin1(ordem[i + 1])))
          proximo->setFocus(Qt::TabFocusReason);
        return true;
      }
  }
  return QWidget::eventFilter(obj, ev);
}

QString TfrmGeraArquivoTXT::escolhePasta(const QString &inicial) {
  return QFileDialog::getExistingDirectory(this, QStringLiteral("Salvar Arquivos em"), inicial);
}

void TfrmGeraArquivoTXT::escolheCaminho() {
  const QString atual = edCaminho->text().trimmed();
  QString pasta = escolhePasta(atual.isEmpty() ? QString() : caminhoHost(atual));
  if (pasta.isEmpty())
    return;
  pasta = QDir::toNativeSeparators(pasta);
  if (!pasta.endsWith(QDir::separator()))
    pasta += QDir::separator();
  edCaminho->setText(pasta);
}

void TfrmGeraArquivoTXT::escolheEntidade() {
  TFrmPesquisaEmpresa pesquisa(m_dm.conexao(), this);
  if (pesquisa.exec() == QDialog::Accepted) {
    edEmpresa->setText(pesquisa.empresa());
    lblNome->setText(pesquisa.nome());
    if (!pesquisa.codaudesp().trimmed().isEmpty())
      edUnidade->setText(pesquisa.codaudesp());
    else
      aviso(kAvisoUnidadeGestora);
  }
  edEmpresa->setFocus();
}

void TfrmGeraArquivoTXT::focaControle(ControleEntrada c) {
  QWidget *w = nullptr;
  switch (c) {
  case ControleEntrada::Mes: w = cboMes; break;
  case ControleEntrada::Nome: w = edNome; break;
  case ControleEntrada::Cpf: w = edCPF; break;
  case ControleEntrada::DataInicio: w = evDtInicio; break;
  case ControleEntrada::Caminho: w = edCaminho; break;
  case ControleEntrada::Empresa: w = edEmpresa; break;
  case ControleEntrada::Unidade: w = edUnidade; break;
  case ControleEntrada::Tabelas:
  case ControleEntrada::Nenhum: break;
  }
  if (w)
    w->setFocus(Qt::OtherFocusReason);
}

void TfrmGeraArquivoTXT::gerar() {
  // A click let through while a run is going on starts nothing.
  if (m_executando)
    return;
  const EntradasGeracao e = entradas();
  if (!e.evDtInicio.isEmpty() && !QDate::fromString(e.evDtInicio, QStringLiteral("dd/MM/yyyy")).isValid()) {
    informacao(QStringLiteral("Data de Início do Mandato Inválida!"));
    evDtInicio->setFocus(Qt::OtherFocusReason);
    return;
  }

  m_executando = true;
  m_preparada = false;
  m_parar = false;
  btnGeraArq->setEnabled(false);
  btnVisualizar->setEnabled(false);

  GenerationRun run(m_dm.conexao(), m_log, *this);
  m_resultado = run.executa(e, m_mexer, m_passos);
  m_executando = false;
  m_linhaAtual = nullptr;

  switch (m_resultado) {
  case ResultadoGeracao::EntradaRecusada:
    btnGeraArq->setEnabled(true);
    btnVisualizar->setEnabled(true);
    focaControle(run.verificacao().controle);
    break;
  case ResultadoGeracao::Interrompida:
  case ResultadoGeracao::ArquivoNaoGravado:
    // Stays disabled until "Cancelar" is clicked.
    break;
  case ResultadoGeracao::ConcluidaComErros:
  case ResultadoGeracao::Incompleta:
    if (m_log.erroNaExecucao())
      btnVisualizar->show();
    [[fallthrough]];
  case ResultadoGeracao::Concluida:
  case ResultadoGeracao::Cancelada:
    btnGeraArq->setEnabled(true);
    btnVisualizar->setEnabled(true);
    break;
  }
  Q_EMIT geracaoTerminada(m_resultado);
}

void TfrmGeraArquivoTXT::cancelar() {
  m_parar = true;
  BitParar->setEnabled(true);
  btnGeraArq->setEnabled(true);
  btnVisualizar->setEnabled(true);
  if (m_log.erroNaExecucao()) {
    aviso(QStringLiteral("Ocorreram Erros na Geração dos Arquivos, Clique em Visualizar Erros para Conferir!"));
    btnVisualizar->show();
  }
}

void TfrmGeraArquivoTXT::imprimeErros() {
  Q_EMIT imprimirErros();
  imprimeRelatorioErros(m_log, m_dm, this);
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent *ev) {
  // The run lets events through: a close during a run becomes a cancel, and
  // the window closes once the run has stopped.
  if (m_executando) {
    m_parar = true;
    ev->ignore();
    return;
  }
  QWidget::closeEvent(ev);
}

// The first layout of a run: the checks passed and the log was reset.
void TfrmGeraArquivoTXT::preparaExecucao() {
  m_preparada = true;
  m_erros->carregaPacote(logVazio());
  escondePainelErro();
  GParte->setRange(0, 100);
  GParte->setValue(0);
  GTodos->setRange(0, std::max<int>(1, m_passos.size()));
  GTodos->setValue(0);
  lblStatus->clear();
  btnVisualizar->hide();
  lstStatus->clear();
  m_linhaAtual = nullptr;
}

void TfrmGeraArquivoTXT::arquivoIniciado(const QString &arquivo, const QString &titulo) {
  if (!m_preparada)
    preparaExecucao();
  m_linhaAtual = new QTreeWidgetItem(lstStatus, {arquivo});
  m_linhaAtual->setIcon(ColArquivo, imagemStatus(QStringLiteral("2")));
  m_linhaAtual->setData(ColArquivo, kPapelCodigo, QStringLiteral("2"));
  lstStatus->setCurrentItem(m_linhaAtual);
  lstStatus->scrollToItem(m_linhaAtual);
  lblStatus->setText(titulo);
  // The number of records is known only at the end: a busy bar until then.
  GParte->setRange(0, 0);
  Q_EMIT linhaStatusAdicionada(arquivo);
  QCoreApplication::processEvents();
  lstStatus->setFocus();
}

void TfrmGeraArquivoTXT::registrosEscritos(qint64 quantidade) { Q_UNUSED(quantidade); }

void TfrmGeraArquivoTXT::arquivoConcluido(const EstadoArquivo &estado) {
  QTreeWidgetItem *item = m_linhaAtual;
  if (!item)
    return;
  // Only a written file has lines, a date, a size and a path.
  if (estado.status == QLatin1String("1") || estado.status == QLatin1String("0")) {
    item->setText(ColLinhas, QString::number(estado.linhas));
    item->setText(ColData, estado.data);
    item->setText(ColTamanho, estado.tamanho);
    item->setText(ColCaminho, estado.caminho);
  }
  item->setIcon(ColArquivo, imagemStatus(estado.status));
  item->setData(ColArquivo, kPapelCodigo, estado.status);
  GParte->setRange(0, std::max<int>(1, int(estado.linhas)));
  GParte->setValue(int(estado.linhas));
  Q_EMIT linhaStatusConcluida(estado.arquivo, estado.status);
}

void TfrmGeraArquivoTXT::layoutsConcluidos(int feitos, int total) {
  GTodos->setRange(0, std::max(1, total));
  GTodos->setValue(feitos);
  QCoreApplication::processEvents();
}

bool TfrmGeraArquivoTXT::podeContinuar() { return !m_parar; }

void TfrmGeraArquivoTXT::abreArquivo(QTreeWidgetItem *item) {
  if (!item)
    return;
  const QString caminho = item->text(ColCaminho).trimmed();
  if (caminho.isEmpty() || !QFileInfo::exists(caminhoHost(caminho)))
    return;
  const QString editor = IniFile(iniDoPrograma()).readString(QStringLiteral("DUVUD"), QStringLiteral("BLOCO_NOTAS"));
  if (editor.isEmpty() || !QFileInfo::exists(caminhoHost(editor)))
    return;
  // A failure to start the editor is not reported.
  EXECUTA_PROGRAMA(QStringLiteral("\"%1\" \"%2\"").arg(caminhoHost(editor), caminhoHost(caminho)));
}

std::optional<int> TfrmGeraArquivoTXT::percentualLista(QString *valorLido) {
  const QString valor = IniFile(GenerationRun::arquivoParametros())
                            .readString(QStringLiteral("DUVUD"), QStringLiteral("PNLERRO"));
  if (valorLido)
    *valorLido = valor;
  if (valor.isEmpty() || valor == QLatin1String("99"))
    return kPercentualPadrao;
  bool ok = false;
  const int p = valor.toInt(&ok, 10);
  if (!ok)
    return std::nullopt;
  return std::clamp(p, 0, 100);
}

void TfrmGeraArquivoTXT::escondePainelErro() {
  pnlErro->hide();
  splStatus->setSizes({1, 0});
}

void TfrmGeraArquivoTXT::mostraPainelErro() {
  QString valor;
  const std::optional<int> percentual = percentualLista(&valor);
  const int p = percentual.value_or(kPercentualPadrao);
  pnlErro->show();
  const QList<int> atuais = splStatus->sizes();
  const int total = std::max(splStatus->height() - splStatus->handleWidth(), atuais.value(0) + atuais.value(1));
  const int lista = total * p / 100;
  splStatus->setSizes({lista, total - lista});
  if (!percentual) {
    const QString mensagem =
        QStringLiteral("O Tamanho do Painel de Erros (Chave PNLERRO da Seção DUVUD de %1) "
                       "Não é um Número Inteiro: \"%2\".")
            .arg(QDir::toNativeSeparators(GenerationRun::arquivoParametros()), valor);
    // Inside a run this is an unexpected error: the run shows it and stops.
    if (m_executando)
      throw ErroGeracao(mensagem);
    mostraMensagem(MessageIcon::Error, mensagem, QStringLiteral("Erro"));
  }
}

void TfrmGeraArquivoTXT::acrescentaErro(const EntradaErro &e) {
  // The log keeps fixed-width texts; the grid shows them without the padding.
  m_erros->acrescenta({{QStringLiteral("STATUS"), e.status},
                       {QStringLiteral("SEQ"), QString::number(e.seq)},
                       {QStringLiteral("TIPO"), e.tipo.trimmed()},
                       {QStringLiteral("ID"), e.id.trimmed()},
                       {QStringLiteral("ERRO"), e.erro.trimmed()},
                       {QStringLiteral("CORRIGIR"), e.corrigir()}});
  if (pnlErro->isHidden())
    mostraPainelErro();
}

} // namespace tcerj
