/*
 * Runs the dialog of the responsible register on top of CadastroResponsaveis: a Cadastro tab with
 * the record's fields and a Visualizar tab with the search and the list grid, under a bar of
 * navigation and command buttons. On the first show it runs the initial load and the ini import,
 * then loads the list and locks the fields. Each command goes to m_cadastro, and the window then
 * redisplays the register's record (mostraRegistro) and locks or unlocks the fields. Before a
 * command replaces a record in edit, or the window closes, it goes through the GuardaEdicoes guard
 * via podeDeixarEdicao.
 */
#include "responsible/ui/responsible_register_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "data/ui/connection_failures.h"
#include "data/ui/data_grid.h"
#include "data/ui/unsaved_edits_guard.h"
#include "platform/messages.h"
#include "relationships/ui/entity_search_dialog.h"
#include "responsible/responsible_list_model.h"
#include "shell/configuration.h"
#include "shell/data_module.h"

namespace tcerj {

namespace {

// Background of a locked edit field: a light grey.
const QColor kTravado{0xE8, 0xE8, 0xE8};
const QString kCaptionErro = QStringLiteral("Erro");

// Sets the object name and returns the widget, so creating and naming fit in one expression.
template <class W> W *nomeado(W *w, const char *nome) {
  w->setObjectName(QString::fromLatin1(nome));
  return w;
}

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto) {
  auto *b = nomeado(new QPushButton(texto, pai), nome);
  // Enter belongs to the fields (next field), never to a button.
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

// The texts of the register's columns are not limited here: a longer text
// (pasted, above all) would be cut without a word. The save refuses it and
// names the field and its width.
QLineEdit *campo(QWidget *pai, const char *nome, int largura = 0) {
  // With the default largura of 0 the QLineEdit gets no limit of its own. Only CodResp (10),
  // edEmpresa (9) and edPesquisar (60) get one.
  auto *e = nomeado(new QLineEdit(pai), nome);
  if (largura > 0)
    e->setMaxLength(largura);
  return e;
}

// A failure of the register, after why the connection could not be opened
// when that was its cause.
void erroDoCadastro(Tdm &dm, const QString &texto) {
  mostraFalhasDaConexao(dm);
  erro(texto, kCaptionErro);
}

// A locked widget gets kTravado as its Base colour. An unlocked one gets back the application
// palette's Base for that widget, which undoes the grey.
void pinta(QWidget *w, bool travado) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, travado ? kTravado : QApplication::palette(w).color(QPalette::Base));
  w->setPalette(p);
}

} // namespace

TFrmCadResponsaveis::TFrmCadResponsaveis(Tdm &dm, QWidget *parent)
    : QDialog(parent), m_cadastro(dm), m_dm(dm) {
  setObjectName(QStringLiteral("FrmCadResponsaveis"));
  setWindowTitle(QStringLiteral("Cadastro de Responsáveis"));
  resize(760, 520);

  pnlTitulo = nomeado(new QLabel(QStringLiteral(" Cadastro de Responsáveis pela Assinatura dos Relatórios"), this),
                      "pnlTitulo");
  pnlTitulo->setFrameShape(QFrame::Panel);
  pnlTitulo->setFrameShadow(QFrame::Raised);
  pnlTitulo->setMinimumHeight(32);
  QFont f = pnlTitulo->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.2);
  pnlTitulo->setFont(f);

  pgcResponsaveis = nomeado(new QTabWidget(this), "pgcResponsaveis");
  auto *cadastro = nomeado(new QWidget, "tsCadastro");
  auto *visualizar = nomeado(new QWidget, "tsVisualizar");
  // The pages create the fields, combos, grid and the entity and search buttons that the connects
  // below use. They must be built before those connects, or the connects would get null pointers.
  criaCadastro(cadastro);
  criaVisualizar(visualizar);
  pgcResponsaveis->addTab(cadastro, QStringLiteral("Cadastro"));
  pgcResponsaveis->addTab(visualizar, QStringLiteral("Visualizar"));

  btnPrimeiro = botao(this, "btnPrimeiro", QStringLiteral("<<"));
  btnAnterior = botao(this, "btnAnterior", QStringLiteral("<"));
  btnProximo = botao(this, "btnProximo", QStringLiteral(">"));
  btnUltimo = botao(this, "btnUltimo", QStringLiteral(">>"));
  btnInserir = botao(this, "btnInserir", QStringLiteral("&Inserir"));
  btnAlterar = botao(this, "btnAlterar", QStringLiteral("&Alterar"));
  btnExcluir = botao(this, "btnExcluir", QStringLiteral("&Excluir"));
  btnOk = botao(this, "btnOk", QStringLiteral("&Ok"));
  btnCancelar = botao(this, "btnCancelar", QStringLiteral("&Cancelar"));
  btnVoltar = botao(this, "btnVoltar", QStringLiteral("&Voltar"));
  for (QPushButton *b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
    b->setMaximumWidth(40);
  btnPrimeiro->setToolTip(QStringLiteral("Primeiro"));
  btnAnterior->setToolTip(QStringLiteral("Anterior"));
  btnProximo->setToolTip(QStringLiteral("Próximo"));
  btnUltimo->setToolTip(QStringLiteral("Último"));

  auto *barra = new QHBoxLayout;
  for (QPushButton *b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
    barra->addWidget(b);
  barra->addSpacing(16);
  for (QPushButton *b : {btnInserir, btnAlterar, btnExcluir, btnOk, btnCancelar})
    barra->addWidget(b);
  barra->addStretch();
  barra->addWidget(btnVoltar);

  auto *l = new QVBoxLayout(this);
  l->addWidget(pnlTitulo);
  l->addWidget(pgcResponsaveis, 1);
  l->addLayout(barra);

  connect(btnPrimeiro, &QPushButton::clicked, this, &TFrmCadResponsaveis::primeiro);
  connect(btnAnterior, &QPushButton::clicked, this, &TFrmCadResponsaveis::anterior);
  connect(btnProximo, &QPushButton::clicked, this, &TFrmCadResponsaveis::proximo);
  connect(btnUltimo, &QPushButton::clicked, this, &TFrmCadResponsaveis::ultimo);
  connect(btnInserir, &QPushButton::clicked, this, &TFrmCadResponsaveis::inserir);
  connect(btnAlterar, &QPushButton::clicked, this, &TFrmCadResponsaveis::alterar);
  connect(btnExcluir, &QPushButton::clicked, this, &TFrmCadResponsaveis::excluir);
  connect(btnOk, &QPushButton::clicked, this, &TFrmCadResponsaveis::ok);
  connect(btnCancelar, &QPushButton::clicked, this, &TFrmCadResponsaveis::cancelar);
  // Voltar goes through reject, like Escape, so closing is also asked of the guard.
  connect(btnVoltar, &QPushButton::clicked, this, &TFrmCadResponsaveis::reject);
  // The guard gets three things: how to tell there is an unsaved edit, how to discard it (cancel,
  // redisplay, lock), and the question to ask. podeDeixarEdicao consults it.
  m_guarda = new GuardaEdicoes(
      this, {[this] { return m_cadastro.editando(); },
             [this] {
               m_cadastro.cancela();
               mostraRegistro();
               travaCampos(true);
             },
             QStringLiteral("O responsável em edição ainda não foi gravado.\n\nDescartar o que foi digitado?")});
  connect(btnPesquisar, &QPushButton::clicked, this, &TFrmCadResponsaveis::pesquisar);
  connect(btnEmpresa, &QPushButton::clicked, this, &TFrmCadResponsaveis::pesquisaEmpresa);
  connect(edEmpresa, &QLineEdit::editingFinished, this, &TFrmCadResponsaveis::saiEmpresa);
  connect(ComboAssina, &QComboBox::currentIndexChanged, this, &TFrmCadResponsaveis::trocaAssinatura);
  connect(ComboResp, &QComboBox::currentIndexChanged, this, &TFrmCadResponsaveis::trocaResponsabilidade);
  connect(grdLista, &QTableView::doubleClicked, this, &TFrmCadResponsaveis::abreDaLista);

  // Locked fields still show the record: their text stays readable.
  QPalette paleta = palette();
  for (const QPalette::ColorRole papel : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
    paleta.setColor(QPalette::Disabled, papel, QColor(0x40, 0x40, 0x40));
  setPalette(paleta);

  // The window starts locked and empty. The loads wait for the first show (abre).
  travaCampos(true);
}

void TFrmCadResponsaveis::criaCadastro(QWidget *pagina) {
  // CodResp is disabled and never typed: its value comes from the register (the next code on an
  // insert).
  CodResp = campo(pagina, "CodResp", 10);
  CodResp->setEnabled(false); // generated
  CodResp->setMaximumWidth(90);
  edEmpresa = campo(pagina, "edEmpresa", 9);
  // Together with the limit of 9, the validator accepts only digits, at most 999999999.
  edEmpresa->setValidator(new QIntValidator(0, 999999999, edEmpresa));
  edEmpresa->setMaximumWidth(90);
  btnEmpresa = botao(pagina, "btnEmpresa", QStringLiteral("..."));
  btnEmpresa->setToolTip(QStringLiteral("Pesquisa de Entidades"));
  btnEmpresa->setMaximumWidth(32);
  lblEmpresa = nomeado(new QLabel(pagina), "lblEmpresa");
  edNome = campo(pagina, "edNome");
  edMatricula = campo(pagina, "edMatricula");
  edMatricula->setMaximumWidth(260);
  edCargo = campo(pagina, "edCargo");

  pnlCombos = nomeado(new QGroupBox(QStringLiteral(" Assinatura dos Relatórios "), pagina), "pnlCombos");
  ComboAssina = nomeado(new QComboBox(pnlCombos), "ComboAssina");
  ComboAssina->addItems(tiposAssinatura());
  // Index -1 selects no signature type, so ComboResp stays empty until a type is chosen or a
  // record is shown.
  ComboAssina->setCurrentIndex(-1);
  ComboResp = nomeado(new QComboBox(pnlCombos), "ComboResp");
  ComboResp->setMinimumContentsLength(32);
  lblNota = nomeado(new QLabel(pnlCombos), "lblNota");
  QFont nf = lblNota->font();
  nf.setBold(true);
  lblNota->setFont(nf);
  lblNota->setStyleSheet(QStringLiteral("color: #800000"));
  auto *gc = new QGridLayout(pnlCombos);
  gc->addWidget(new QLabel(QStringLiteral("Tipo de Assinatura:"), pnlCombos), 0, 0);
  gc->addWidget(ComboAssina, 0, 1);
  gc->addWidget(new QLabel(QStringLiteral("Responsabilidade:"), pnlCombos), 1, 0);
  gc->addWidget(ComboResp, 1, 1);
  gc->addWidget(lblNota, 2, 0, 1, 3);
  gc->setColumnStretch(2, 1);

  auto *g = new QGridLayout(pagina);
  int linha = 0;
  // Puts the label in column 0 of the current row. The addWidget that follows puts the field in
  // column 1 and advances `linha`.
  auto rotulo = [&](const QString &t) { g->addWidget(new QLabel(t, pagina), linha, 0); };
  rotulo(QStringLiteral("Código:"));
  g->addWidget(CodResp, linha++, 1);
  rotulo(QStringLiteral("Empresa:"));
  auto *emp = new QHBoxLayout;
  emp->addWidget(edEmpresa);
  emp->addWidget(btnEmpresa);
  emp->addWidget(lblEmpresa, 1);
  g->addLayout(emp, linha++, 1);
  rotulo(QStringLiteral("Nome:"));
  g->addWidget(edNome, linha++, 1);
  rotulo(QStringLiteral("Matrícula:"));
  g->addWidget(edMatricula, linha++, 1);
  rotulo(QStringLiteral("Cargo:"));
  g->addWidget(edCargo, linha++, 1);
  g->addWidget(pnlCombos, linha++, 0, 1, 2);
  // The stretch on the row after the last field keeps the fields at the top of the page.
  g->setRowStretch(linha, 1);
  g->setColumnStretch(1, 1);

  // Only these line edits get the key handling of eventFilter. The combos and buttons keep their
  // usual keys.
  for (QLineEdit *e : {CodResp, edEmpresa, edNome, edMatricula, edCargo})
    e->installEventFilter(this);
}

void TFrmCadResponsaveis::criaVisualizar(QWidget *pagina) {
  edPesquisar = campo(pagina, "edPesquisar", 60);
  rdOpcao = nomeado(new QGroupBox(pagina), "rdOpcao");
  rbCodigo = nomeado(new QRadioButton(QStringLiteral("&Código"), rdOpcao), "rbCodigo");
  rbDescricao = nomeado(new QRadioButton(QStringLiteral("&Descrição"), rdOpcao), "rbDescricao");
  // Name search is the default option.
  rbDescricao->setChecked(true);
  auto *lo = new QHBoxLayout(rdOpcao);
  lo->addWidget(rbCodigo);
  lo->addWidget(rbDescricao);
  btnPesquisar = botao(pagina, "btnPesquisar", QStringLiteral("Pesquisar"));

  // The model reads the same MemTable that carregaLista and pesquisa refill, so the grid shows the
  // register's current list.
  m_modelo = new ListaResponsaveisModel(&m_cadastro.lista(), this);
  grdLista = nomeado(new QTableView(pagina), "grdLista");
  configuraGrade(grdLista, m_modelo);
  grdLista->horizontalHeader()->resizeSection(0, 50);
  grdLista->horizontalHeader()->resizeSection(1, 50);
  grdLista->horizontalHeader()->resizeSection(2, 280);
  grdLista->horizontalHeader()->resizeSection(3, 110);
  grdLista->horizontalHeader()->setStretchLastSection(true);
  pnlRegistros = nomeado(new QLabel(pagina), "pnlRegistros");
  pnlRegistros->setFrameShape(QFrame::Panel);
  pnlRegistros->setFrameShadow(QFrame::Sunken);

  auto *topo = new QHBoxLayout;
  auto *rp = new QVBoxLayout;
  rp->addWidget(new QLabel(QStringLiteral("Campo para Pesquisa:"), pagina));
  rp->addWidget(edPesquisar);
  topo->addLayout(rp, 1);
  topo->addWidget(rdOpcao);
  topo->addWidget(btnPesquisar, 0, Qt::AlignBottom);
  auto *l = new QVBoxLayout(pagina);
  l->addLayout(topo);
  l->addWidget(grdLista, 1);
  l->addWidget(pnlRegistros);
}

// --------------------------------------------------------------- opening

void TFrmCadResponsaveis::showEvent(QShowEvent *ev) {
  QDialog::showEvent(ev);
  // m_aberta makes the loading run on the first show only. Later show events do not load again.
  if (!m_aberta) {
    m_aberta = true;
    abre();
  }
}

void TFrmCadResponsaveis::abre() {
  // Runs cargaInicial, then importaIni. A failure of either is reported and the opening goes on,
  // so the list shows whatever the table holds.
  const ResultadoCarga carga = m_cadastro.cargaInicial();
  if (!carga.ok())
    erroDoCadastro(m_dm, QStringLiteral("Não foi possível criar o cadastro inicial dos responsáveis a partir "
                                        "das entidades:\n\n%1")
                             .arg(carga.erro));
  const QString ini = iniDoPrograma();
  const ResultadoCarga importacao = m_cadastro.importaIni(ini);
  if (!importacao.ok())
    erroDoCadastro(m_dm, QStringLiteral("Não foi possível importar os responsáveis do arquivo %1:\n\n%2")
                             .arg(QDir::toNativeSeparators(ini), importacao.erro));
  pgcResponsaveis->setCurrentIndex(0);
  recarregaLista();
  travaCampos(true);
}

void TFrmCadResponsaveis::reject() {
  // When the guard does not allow leaving the edit, the dialog stays open.
  if (podeDeixarEdicao())
    QDialog::reject();
}

bool TFrmCadResponsaveis::podeDeixarEdicao() { return m_guarda->liberaSaida(); }

// --------------------------------------------------------------- states

void TFrmCadResponsaveis::travaCampos(bool trava) {
  // Only the four typed fields change their enabled state. CodResp stays disabled and is always
  // painted grey.
  for (QLineEdit *e : {edEmpresa, edNome, edMatricula, edCargo}) {
    e->setEnabled(!trava);
    pinta(e, trava);
  }
  pinta(CodResp, true);
  btnEmpresa->setEnabled(!trava);
  // Disabling the group box disables both combos. pinta greys them to match the fields.
  pnlCombos->setEnabled(!trava);
  for (QComboBox *c : {ComboAssina, ComboResp})
    pinta(c, trava);
}

// The order matches EntradaResponsavel: empresa, nome, matricula, cargo, tipoRelat, tipoResp. A
// combo with index -1 gives empty text.
EntradaResponsavel TFrmCadResponsaveis::entrada() const {
  return {edEmpresa->text(), edNome->text(), edMatricula->text(), edCargo->text(), ComboAssina->currentText(),
          ComboResp->currentText()};
}

void TFrmCadResponsaveis::mostraRegistro() {
  const auto v = [this](const char *coluna) { return m_cadastro.valor(QString::fromLatin1(coluna)); };
  CodResp->setText(v("CODIGO"));
  edEmpresa->setText(v("EMPRESA"));
  edNome->setText(v("NOME"));
  edMatricula->setText(v("MATRICULA"));
  edCargo->setText(v("CARGO"));
  {
    // Signals are blocked so trocaAssinatura runs once, explicitly below. For example, a
    // TIPO_RELAT not in the list gives index -1, no type, and an empty ComboResp.
    const QSignalBlocker b(ComboAssina);
    ComboAssina->setCurrentIndex(ComboAssina->findText(v("TIPO_RELAT")));
  }
  trocaAssinatura();
  const QString resp = v("TIPO_RESP");
  {
    const QSignalBlocker b(ComboResp);
    int i = ComboResp->findText(resp);
    // A responsibility outside the type's list (kept by an import) is still
    // shown, so that saving the record does not drop it.
    if (i < 0 && !resp.isEmpty()) {
      ComboResp->addItem(resp);
      i = ComboResp->count() - 1;
    }
    ComboResp->setCurrentIndex(i);
  }
  trocaResponsabilidade();
  lblEmpresa->clear();
  // The entity name is looked up only when there is a code. An unknown code leaves the label
  // empty, and only connection failures are shown.
  if (!edEmpresa->text().isEmpty()) {
    lblEmpresa->setText(m_cadastro.nomeEntidade(edEmpresa->text()).value_or(QString()));
    mostraFalhasDaConexao(m_dm);
  }
}

void TFrmCadResponsaveis::trocaAssinatura() {
  // Keeps the previous responsibility when the new type offers it. Otherwise findText gives -1 and
  // none is selected.
  const QString anterior = ComboResp->currentText();
  {
    // Signals are blocked so the clear and the refill do not each update the note.
    // trocaResponsabilidade runs once afterwards.
    const QSignalBlocker b(ComboResp);
    ComboResp->clear();
    ComboResp->addItems(responsabilidadesDoTipo(ComboAssina->currentText()));
    ComboResp->setCurrentIndex(ComboResp->findText(anterior));
  }
  trocaResponsabilidade();
}

void TFrmCadResponsaveis::trocaResponsabilidade() {
  lblNota->setText(notaDaResponsabilidade(ComboResp->currentText()));
}

// --------------------------------------------------------------- list

void TFrmCadResponsaveis::mostraQuantidade() {
  pnlRegistros->setText(QStringLiteral(".: %1 Registros encontrados.").arg(m_cadastro.lista().quantidade()));
}

void TFrmCadResponsaveis::recarregaLista() {
  QString falha;
  // Even after a failure the list is still positioned on the record shown and the count is
  // refreshed, over whatever the list holds.
  if (!m_cadastro.carregaLista(&falha))
    erroDoCadastro(m_dm, QStringLiteral("Não foi possível ler a lista de responsáveis:\n\n%1").arg(falha));
  // The list stays on the record shown.
  if (m_cadastro.temRegistro())
    m_cadastro.lista().localiza(QStringLiteral("CODIGO"), m_cadastro.valor(QStringLiteral("CODIGO")));
  mostraQuantidade();
}

void TFrmCadResponsaveis::pesquisar() {
  QString falha;
  const OpcaoPesquisa opcao = rbCodigo->isChecked() ? OpcaoPesquisa::Codigo : OpcaoPesquisa::Descricao;
  // A search that fails is only an information (for example, a code that is not a whole number),
  // and the focus goes back to the search text. The count is shown either way.
  if (!m_cadastro.pesquisa(opcao, edPesquisar->text(), &falha)) {
    mostraFalhasDaConexao(m_dm);
    informacao(falha);
    edPesquisar->setFocus();
  }
  mostraQuantidade();
}

void TFrmCadResponsaveis::abreDaLista(const QModelIndex &indice) {
  // A double-click outside the rows, or a refused discard of an edit, leaves everything as it was.
  if (!indice.isValid() || !podeDeixarEdicao())
    return;
  QString falha;
  if (!m_cadastro.abreDaLista(indice.row(), &falha)) {
    erroDoCadastro(m_dm, QStringLiteral("Erro ao Abrir o Registro!\n\n") + falha);
    return;
  }
  mostraRegistro();
  travaCampos(true);
  // Switches to the Cadastro tab, where the record just opened is shown.
  pgcResponsaveis->setCurrentIndex(0);
}

void TFrmCadResponsaveis::navega(Navegacao para) {
  // The guard comes first, because moving would replace a record in edit.
  if (!podeDeixarEdicao())
    return;
  QString falha;
  // Even on a failure the count and the record are redisplayed and locked, so the window matches
  // what the register now holds.
  if (!m_cadastro.navega(para, &falha))
    erroDoCadastro(m_dm, QStringLiteral("Erro ao Abrir o Registro!\n\n") + falha);
  mostraQuantidade();
  mostraRegistro();
  travaCampos(true);
}

void TFrmCadResponsaveis::primeiro() { navega(Navegacao::Primeiro); }
void TFrmCadResponsaveis::anterior() { navega(Navegacao::Anterior); }
void TFrmCadResponsaveis::proximo() { navega(Navegacao::Proximo); }
void TFrmCadResponsaveis::ultimo() { navega(Navegacao::Ultimo); }

// --------------------------------------------------------------- entity

void TFrmCadResponsaveis::saiEmpresa() {
  // m_pesquisando stops the editingFinished that opening the search dialog can cause from opening
  // a second search. A locked or empty field is not checked.
  if (m_pesquisando || !edEmpresa->isEnabled() || edEmpresa->text().trimmed().isEmpty())
    return;
  QString falha;
  const std::optional<QString> nome = m_cadastro.nomeEntidade(edEmpresa->text(), &falha);
  if (!falha.isEmpty()) {
    erroDoCadastro(m_dm, falha);
    return;
  }
  // A code with no entity opens the entity search instead of giving an error.
  if (nome) {
    lblEmpresa->setText(*nome);
    return;
  }
  pesquisaEmpresa();
}

void TFrmCadResponsaveis::pesquisaEmpresa() {
  if (m_pesquisando)
    return;
  m_pesquisando = true;
  {
    // The dialog lives only inside the braces, and only an accepted choice writes the code and the
    // name.
    TFrmPesquisaEmpresa pesquisa(m_dm.conexao(), this);
    if (pesquisa.exec() == QDialog::Accepted) {
      edEmpresa->setText(pesquisa.empresa());
      lblEmpresa->setText(pesquisa.nome());
    }
  }
  // The focus goes back to edEmpresa only when it can be edited.
  if (edEmpresa->isEnabled())
    edEmpresa->setFocus();
  m_pesquisando = false;
}

// --------------------------------------------------------------- commands

void TFrmCadResponsaveis::inserir() {
  if (!podeDeixarEdicao())
    return;
  QString falha;
  // A failure here leaves the window and the register's state as they were.
  if (!m_cadastro.insere(&falha)) {
    erroDoCadastro(m_dm, QStringLiteral("Não foi possível iniciar a inclusão:\n\n") + falha);
    return;
  }
  pgcResponsaveis->setCurrentIndex(0);
  mostraRegistro();
  travaCampos(false);
  lblEmpresa->clear();
  edEmpresa->setFocus();
}

void TFrmCadResponsaveis::alterar() {
  // An Alterar during an edit is ignored, so the typed values are not thrown away. altera is false
  // when no record is shown.
  if (m_cadastro.editando() || !m_cadastro.altera())
    return;
  pgcResponsaveis->setCurrentIndex(0);
  travaCampos(false);
  edNome->setFocus();
}

// Maps a failed check's field to the widget that gets the focus.
QWidget *TFrmCadResponsaveis::campoDe(CampoResponsavel campo) const {
  switch (campo) {
  case CampoResponsavel::Empresa: return edEmpresa;
  case CampoResponsavel::Nome: return edNome;
  case CampoResponsavel::Matricula: return edMatricula;
  case CampoResponsavel::Cargo: return edCargo;
  case CampoResponsavel::TipoAssinatura: return ComboAssina;
  case CampoResponsavel::Responsabilidade: return ComboResp;
  }
  // Reached only with a value outside the enum's six cases.
  return edNome;
}

void TFrmCadResponsaveis::ok() {
  // Ok outside an edit does nothing.
  if (!m_cadastro.editando())
    return;
  const EntradaResponsavel e = entrada();
  // verificaResponsavel runs before the register sees anything. Its first failure gives the
  // message and the focus, and nothing is saved.
  if (const auto falha = verificaResponsavel(e)) {
    informacao(falha->mensagem);
    campoDe(falha->campo)->setFocus();
    return;
  }
  const ResultadoRegistro r = m_cadastro.grava(e);
  if (!r.ok && r.campo) {
    // Refused before the database: what was typed stays, the field to correct has the focus.
    mostraFalhasDaConexao(m_dm);
    informacao(r.mensagem);
    campoDe(*r.campo)->setFocus();
    return;
  }
  if (!r.ok) {
    // Still in edit, with what was typed: the code alone may have changed.
    erroDoCadastro(m_dm, QStringLiteral("O responsável não foi gravado.\n\n") + r.mensagem);
    // Only CodResp is refreshed: after a taken code grava gave the next free one, and the typed
    // fields must stay.
    CodResp->setText(m_cadastro.valor(QStringLiteral("CODIGO")));
    return;
  }
  // On success the record is shown as saved and the fields are locked. The list is reloaded and
  // positioned on the saved code.
  mostraRegistro();
  travaCampos(true);
  recarregaLista();
  informacao(QStringLiteral("Gravação efetuada com Sucesso!"));
}

void TFrmCadResponsaveis::cancelar() {
  // Cancelar discards without asking, unlike the commands that go through the guard.
  m_cadastro.cancela();
  mostraRegistro();
  travaCampos(true);
}

void TFrmCadResponsaveis::excluir() {
  if (!m_cadastro.temRegistro())
    return;
  if (m_cadastro.estado() == CadastroResponsaveis::Estado::Incluindo) {
    // Nothing of it is in the database: leaving the insert is all there is.
    podeDeixarEdicao();
    return;
  }
  // The question names the record by code and name. Answering no leaves everything as it was.
  if (!pergunta(QStringLiteral("Excluir o responsável %1 - %2?")
                    .arg(m_cadastro.valor(QStringLiteral("CODIGO")), m_cadastro.valor(QStringLiteral("NOME")))))
    return;
  const ResultadoRegistro r = m_cadastro.exclui();
  if (r.ok)
    informacao(QStringLiteral("Exclusão efetuada com Sucesso!"));
  else
    erroDoCadastro(m_dm, QStringLiteral("Erro ao Excluir o Registro!\n\n") + r.mensagem);
  // After success or failure the window shows whatever record the register now holds, and the list
  // is reloaded.
  mostraRegistro();
  travaCampos(true);
  recarregaLista();
}

// --------------------------------------------------------------- keyboard

bool TFrmCadResponsaveis::eventFilter(QObject *obj, QEvent *ev) {
  // In the filtered line edits, Enter, Return and Down move to the next child and Up to the
  // previous one. Returning true keeps the key from reaching the field.
  if (ev->type() == QEvent::KeyPress) {
    const auto *k = static_cast<QKeyEvent *>(ev);
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
      focusNextChild();
      return true;
    case Qt::Key_Up:
      focusPreviousChild();
      return true;
    default: break;
    }
  }
  return QDialog::eventFilter(obj, ev);
}

void abreCadastroResponsaveis(Tdm &dm, QWidget *parent) {
  // The dialog is modal, so the call returns only after the window closes, and reject passes
  // through the guard first.
  TFrmCadResponsaveis janela(dm, parent);
  janela.exec();
}

} // namespace tcerj
