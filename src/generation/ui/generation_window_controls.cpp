// The generation window's controls: the inputs, the buttons, the bars and the
// two panels, their order and their keys. What they do is in
// generation_window.cpp.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "data/mem_table_model.h"
#include "data/ui/date_editor.h"
#include "generation/ui/error_panel.h"
#include "generation/ui/generation_window.h"
#include "generation/ui/import_sequence_window.h"
#include "generation/ui/status_list.h"
#include "relationships/ui/lookup_parts.h"

namespace tcerj {

namespace {

const QStringList kAtos = {QStringLiteral("1 - Lei"), QStringLiteral("2 - Decreto"),
                           QStringLiteral("3 - Portaria"), QStringLiteral("4 - Outros")};

QLabel *rotulo(const QString &texto, QWidget *pai) { return new QLabel(texto, pai); }

template <typename W>
W *nomeado(W *w, const char *nome) {
  w->setObjectName(QString::fromLatin1(nome));
  return w;
}

} // namespace

void TfrmGeraArquivoTXT::criaControles() {
  pTitulo = nomeado(new QLabel(QStringLiteral("S I G F I S  -  "), this), "pTitulo");
  pTitulo->setAlignment(Qt::AlignCenter);
  pTitulo->setMinimumHeight(32);
  pTitulo->setAutoFillBackground(true);
  {
    QFont f = pTitulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    pTitulo->setFont(f);
    QPalette p = pTitulo->palette();
    p.setColor(QPalette::Window, cores::kTitulo);
    p.setColor(QPalette::WindowText, cores::kTextoTitulo);
    pTitulo->setPalette(p);
  }

  cboMes = nomeado(new QComboBox(this), "cboMes");
  for (int m = 1; m <= 12; ++m)
    cboMes->addItem(textoDoPeriodo(m));
  cboMes->setCurrentIndex(-1);
  chContas = nomeado(new QCheckBox(QStringLiteral("Ignorar Contas Sem Relacionamento"), this), "chContas");

  // The inputs are laid out to fit from 1024x768 up: labels beside their
  // edits, the responsible person's data on one band, long texts (entity
  // name, layout heading) free to be cut and shown whole in their hint.
  pnlEntradas = nomeado(new QWidget(this), "pnlEntradas");
  edNome = nomeado(new QLineEdit(pnlEntradas), "edNome");
  edCPF = nomeado(new QLineEdit(pnlEntradas), "edCPF");
  // A date that may stay empty: the date editor keeps the shape, the run gets the text.
  evDtInicio = nomeado(new CaixaData(pnlEntradas), "evDtInicio");
  evDtInicio->setMaximumWidth(110);
  cbAto = nomeado(new QComboBox(pnlEntradas), "cbAto");
  cbAto->addItems(kAtos);
  cbAto->setCurrentIndex(-1);

  auto *grpResponsavel = nomeado(new QGroupBox(pnlEntradas), "grpResponsavel");
  auto *gr = new QGridLayout(grpResponsavel);
  gr->setContentsMargins(8, 4, 8, 6);
  gr->setVerticalSpacing(2);
  auto *lblResponsavel = rotulo(QStringLiteral("Nome do Secretário Municipal Resnponsável:"), grpResponsavel);
  lblResponsavel->setWordWrap(true);
  gr->addWidget(lblResponsavel, 0, 0);
  gr->addWidget(rotulo(QStringLiteral("CPF: (99999999999)"), grpResponsavel), 0, 1);
  gr->addWidget(rotulo(QStringLiteral("Dt Ini. Mandato:"), grpResponsavel), 0, 2);
  gr->addWidget(rotulo(QStringLiteral("Tipo de Ato Juridico:"), grpResponsavel), 0, 3);
  gr->addWidget(edNome, 1, 0);
  gr->addWidget(edCPF, 1, 1);
  gr->addWidget(evDtInicio, 1, 2);
  gr->addWidget(cbAto, 1, 3);
  gr->setColumnStretch(0, 3);
  gr->setColumnStretch(1, 1);

  edCaminho = nomeado(new QLineEdit(pnlEntradas), "edCaminho");
  btnAbrir = nomeado(new QPushButton(QStringLiteral("..."), pnlEntradas), "btnAbrir");
  btnAbrir->setToolTip(QStringLiteral("Escolher a pasta"));
  auto *lc = new QHBoxLayout;
  lc->addWidget(edCaminho, 1);
  lc->addWidget(btnAbrir);

  edEmpresa = nomeado(new QLineEdit(pnlEntradas), "edEmpresa");
  edEmpresa->setMaximumWidth(80);
  btnEntidade = nomeado(new QPushButton(QStringLiteral("..."), pnlEntradas), "btnEntidade");
  btnEntidade->setToolTip(QStringLiteral("Pesquisar a entidade"));
  lblNome = nomeado(new QLabel(pnlEntradas), "lblNome");
  lblNome->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // A long name takes a second line rather than being cut.
  lblNome->setWordWrap(true);
  edUnidade = nomeado(new QLineEdit(pnlEntradas), "edUnidade");
  edUnidade->setMaximumWidth(80);
  auto *le = new QHBoxLayout;
  le->addWidget(edEmpresa);
  le->addWidget(btnEntidade);
  le->addWidget(lblNome, 1);
  le->addSpacing(12);
  le->addWidget(nomeado(rotulo(QStringLiteral("Unidade Gestora:"), pnlEntradas), "lblUnidade"));
  le->addWidget(edUnidade);

  auto *mes = new QHBoxLayout;
  mes->addWidget(cboMes);
  mes->addSpacing(12);
  mes->addWidget(chContas);
  mes->addStretch();

  auto *entradas = new QGridLayout(pnlEntradas);
  entradas->setContentsMargins(0, 0, 0, 0);
  entradas->setVerticalSpacing(4);
  entradas->addWidget(rotulo(QStringLiteral("Mês de Referência:"), pnlEntradas), 0, 0);
  entradas->addLayout(mes, 0, 1);
  entradas->addWidget(grpResponsavel, 1, 0, 1, 2);
  entradas->addWidget(nomeado(rotulo(QStringLiteral("Salvo Arquivos em:"), pnlEntradas), "lblCaminho"), 2, 0);
  entradas->addLayout(lc, 2, 1);
  entradas->addWidget(nomeado(rotulo(QStringLiteral("Entidade Contábil:"), pnlEntradas), "lblEmpresa"), 3, 0);
  entradas->addLayout(le, 3, 1);
  entradas->setColumnStretch(1, 1);

  btnGeraArq = nomeado(new QPushButton(QStringLiteral("Gerar Arquivos"), this), "btnGeraArq");
  BitParar = nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "BitParar");
  btnVisualizar = nomeado(new QPushButton(QStringLiteral("Imprimir Erros"), this), "btnVisualizar");
  btnVisualizar->hide();
  BtnImportar = nomeado(new QPushButton(QStringLiteral("Sequência\nde Importação"), this), "BtnImportar");
  for (QPushButton *b : {btnGeraArq, BitParar, btnVisualizar, BtnImportar, btnAbrir, btnEntidade})
    b->setAutoDefault(false);
  for (QPushButton *b : {btnAbrir, btnEntidade})
    b->setFixedWidth(std::max(32, b->fontMetrics().horizontalAdvance(b->text()) + 16));

  lblStatus = nomeado(new QLabel(this), "lblStatus");
  lblStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  GParte = nomeado(new QProgressBar(this), "GParte");
  GTodos = nomeado(new QProgressBar(this), "GTodos");
  for (QProgressBar *g : {GParte, GTodos}) {
    g->setRange(0, 100);
    g->setValue(0);
    g->setFormat(QStringLiteral("%p%"));
    g->setTextVisible(true);
    g->setMinimumWidth(120);
  }
  GParte->setToolTip(QStringLiteral("Registros gravados no arquivo em andamento"));
  GTodos->setToolTip(QStringLiteral("Arquivos concluídos"));

  // Inputs on the left, the buttons in a column on the right.
  auto *botoes = new QVBoxLayout;
  botoes->setSpacing(4);
  for (QPushButton *b : {btnGeraArq, BitParar, btnVisualizar, BtnImportar}) {
    b->setMinimumWidth(140);
    botoes->addWidget(b);
  }
  botoes->addStretch();

  auto *topo = new QHBoxLayout;
  topo->addWidget(pnlEntradas, 1);
  topo->addSpacing(8);
  topo->addLayout(botoes);

  // The layout in progress and both bars on one band across the window.
  auto *progresso = new QHBoxLayout;
  progresso->addWidget(lblStatus, 2);
  progresso->addWidget(GParte, 1);
  progresso->addWidget(GTodos, 1);

  splStatus = nomeado(new QSplitter(Qt::Vertical, this), "splStatus");
  pnlStatus = new ListaStatus(this);
  splStatus->addWidget(pnlStatus);
  splStatus->addWidget(criaPainelErro());
  splStatus->setChildrenCollapsible(false);
  // The share of PNLERRO decides the split, not the grids' preferred sizes.
  for (int i = 0; i < splStatus->count(); ++i)
    splStatus->widget(i)->setMinimumHeight(1);

  auto *principal = new QVBoxLayout(this);
  principal->setSpacing(4);
  principal->addWidget(pTitulo);
  principal->addLayout(topo);
  principal->addLayout(progresso);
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
  connect(edEmpresa, &QLineEdit::editingFinished, this, &TfrmGeraArquivoTXT::consultaEntidade);
  connect(btnGeraArq, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::gerar);
  connect(BitParar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::cancelar);
  connect(btnVisualizar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::imprimeErros);
  connect(BtnImportar, &QPushButton::clicked, this,
          [this] { mostraSequenciaImportacao(edCaminho->text(), this); });
}

} // namespace tcerj
