/*
 * Edits the court's revenue item code (BALCO_TCE) of each budget revenue line read from the
 * database, and checks every code against the court's revenue table, loaded on the first show.
 * Codes the table does not report as valid are painted as marked in the grid. The data module is
 * disconnected on construction; abre loads the court table, connects, fills the entity box and
 * lists every line, and only once that first listing succeeds does it hold the connection in use
 * (m_uso). The current row drives the description panel. F2 fills the current row's code from the
 * item lookup; Aplicar lists one entity's lines after asking about unsaved edits; Salvar and the
 * pop-up menu write the pending edits in one transaction.
 */
#include "relationships/ui/revenue_relationship_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "data/ui/connection_failures.h"
#include "data/ui/unsaved_edits_guard.h"
#include "formatting/field_rules.h"
#include "data/mem_table.h"
#include "platform/messages.h"
#include "relationships/code_relationships.h"
#include "relationships/court_tables.h"
#include "relationships/relationship_grid.h"
#include "relationships/ui/item_lookup.h"
#include "relationships/ui/lookup_parts.h"
#include "relationships/ui/relationship_parts.h"

namespace tcerj {

namespace {
// The one field the clerk edits: grid column 1, the marked cell and the value behind the
// description panel.
const QString kBalcoTce = QStringLiteral("BALCO_TCE");
const QString kSucesso = QStringLiteral("Informações Salvas Com Sucesso!");
// Shown when the court table was loaded but reports that it does not exist.
const QString kSemTabela = QStringLiteral("Tabdef está desatualizado! Atualize o Modulo \"Definição das "
                                          "Tabelas\"!\nO seguinte erro ocorreu: Arquivo XML não Encontrado");
} // namespace

TFM9::TFM9(Tdm &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_tribunal(std::make_unique<TabelaDoTribunal>(TabelaTribunal::EspReceita)),
      m_tabela(new MemTable(this)) {
  setObjectName(QStringLiteral("FM9"));
  setWindowTitle(QStringLiteral("   Relacionamento da Receita Orçamentária"));
  resize(900, 600);
  // The window starts without a connection; abre and aplica each connect before they read.
  m_dm.desconecta();

  pnlTitulo = criaPainelTitulo(this);
  pnlTitulo->setText(QStringLiteral(" Relacionamento da Receita Orçamentária"));

  lblPreencha = new QLabel(QStringLiteral("Preencha a Coluna Plano TCE"), this);
  lblPreencha->setObjectName(QStringLiteral("lblPreencha"));
  grpEntidade = new QGroupBox(QStringLiteral(" Selecione a Entidade"), this);
  grpEntidade->setObjectName(QStringLiteral("grpEntidade"));
  cbEntidade = new QComboBox(grpEntidade);
  cbEntidade->setObjectName(QStringLiteral("cbEntidade"));
  cbEntidade->setMinimumWidth(420);
  btnAplicar = criaBotao(grpEntidade, QStringLiteral("btnAplicar"), QStringLiteral("Aplicar"));
  auto *le = new QHBoxLayout(grpEntidade);
  le->addWidget(cbEntidade, 1);
  le->addWidget(btnAplicar);
  auto *topo = new QHBoxLayout;
  topo->addWidget(lblPreencha);
  topo->addStretch();
  topo->addWidget(grpEntidade);

  CoresGrade cores;
  // Marked cells that are also selected are painted kVermelhoSelecionada.
  cores.marcadaSelecionada = kVermelhoSelecionada;
  // The column order is load-bearing: column 1 gets the text delegate, and the section widths
  // below are for code, TCE code and FICHA, with the last (name) stretching.
  m_modelo = new ModeloRelacionamento(m_tabela,
                                      {{QStringLiteral("CODRE"), QStringLiteral("COD RECEITA")},
                                       {kBalcoTce, QStringLiteral("TCE - SIGFIS"), Qt::AlignLeft | Qt::AlignVCenter, true},
                                       {QStringLiteral("FICHA"), QStringLiteral("FICHA"), Qt::AlignRight | Qt::AlignVCenter},
                                       {QStringLiteral("NOMRE"), QStringLiteral("NOME RECEITA")}},
                                      cores, this);
  TabelaDoTribunal *tribunal = m_tribunal.get();
  // Only the BALCO_TCE cell is ever marked, and only when verifica does not return Valido for its
  // value; the other columns are never marked.
  m_modelo->setMarcador([tribunal](const DataPacketRow &l, const QString &campo) {
    return campo == kBalcoTce && tribunal->verifica(l.value(kBalcoTce)) != SituacaoCodigo::Valido;
  });
  grdReceitas = new GradeEdicao(this);
  grdReceitas->setObjectName(QStringLiteral("grdReceitas"));
  configuraGrade(grdReceitas, m_modelo);
  // Typing in BALCO_TCE is limited to kLarguraReceitaTce characters.
  grdReceitas->setItemDelegateForColumn(
      1, new DelegateEdicao(grdReceitas, DelegateEdicao::Tipo::Texto, kLarguraReceitaTce));
  grdReceitas->horizontalHeader()->resizeSection(0, 130);
  grdReceitas->horizontalHeader()->resizeSection(1, 150);
  grdReceitas->horizontalHeader()->resizeSection(2, 70);
  grdReceitas->horizontalHeader()->setStretchLastSection(true);
  // The filter catches F2 on the grid to open the item lookup.
  grdReceitas->installEventFilter(this);

  mnuGrade = new QMenu(this);
  mnuGrade->setObjectName(QStringLiteral("mnuGrade"));
  mnuMarcarTodos = mnuGrade->addAction(QStringLiteral("Marcar Todos os Itens"));
  mnuMarcarTodos->setObjectName(QStringLiteral("mnuMarcarTodos"));
  mnuDesmarcarTodos = mnuGrade->addAction(QStringLiteral("Desmarcar Todos os Itens"));
  mnuDesmarcarTodos->setObjectName(QStringLiteral("mnuDesmarcarTodos"));
  grdReceitas->setContextMenuPolicy(Qt::CustomContextMenu);
  // The position arrives in viewport coordinates, so it is mapped from the viewport, not from the
  // grid, to place the menu under the mouse.
  connect(grdReceitas, &QWidget::customContextMenuRequested, this,
          [this](const QPoint &p) { mnuGrade->popup(grdReceitas->viewport()->mapToGlobal(p)); });

  QWidget *descricao = criaPainelDescricao(this, &pnlDescricao);

  lblNavegacao = new QLabel(QStringLiteral("Setas de Direção = Navegação"), this);
  lblNavegacao->setObjectName(QStringLiteral("lblNavegacao"));
  lblRelacionar = new QLabel(QStringLiteral("F2 - para Relacionar Receitas do TCE"), this);
  lblRelacionar->setObjectName(QStringLiteral("lblRelacionar"));
  btnSalvar = criaBotao(this, QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"));
  btnVoltar = criaBotao(this, QStringLiteral("btnVoltar"), QStringLiteral("&Voltar"));
  auto *barra = new QHBoxLayout;
  barra->addWidget(lblNavegacao);
  barra->addSpacing(24);
  barra->addWidget(lblRelacionar);
  barra->addStretch();
  barra->addWidget(btnSalvar);
  barra->addWidget(btnVoltar);
  stbStatus = criaBarraStatus(this, &pnlRegistros);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(pnlTitulo);
  layout->addLayout(topo);
  layout->addWidget(grdReceitas, 1);
  layout->addWidget(descricao);
  layout->addLayout(barra);
  layout->addWidget(stbStatus);

  connect(btnAplicar, &QPushButton::clicked, this, &TFM9::aplica);
  connect(btnSalvar, &QPushButton::clicked, this, [this] { salva(); });
  GuardaEdicoes::daTabela(this, grdReceitas, m_tabela)->ligaVoltar(btnVoltar);
  connect(mnuMarcarTodos, &QAction::triggered, this, [this] { marcaTodos(true); });
  connect(mnuDesmarcarTodos, &QAction::triggered, this, [this] { marcaTodos(false); });
  // The description follows both a move to another row and a change to a field (typing or F2); a
  // reloaded table refreshes the count.
  connect(m_tabela, &MemTable::atualAlterado, this, [this] { mostraDescricao(); });
  connect(m_tabela, &MemTable::campoAlterado, this, [this] { mostraDescricao(); });
  connect(m_tabela, &MemTable::reiniciada, this, [this] { mostraContagem(); });
}

TFM9::~TFM9() = default;

// Only the first show loads, so showing the window again neither lists twice nor adds the entities
// a second time.
void TFM9::showEvent(QShowEvent *ev) {
  QDialog::showEvent(ev);
  if (m_aberta)
    return;
  m_aberta = true;
  abre();
  grdReceitas->setFocus();
}

// A failed court table load only warns, and a missing table only informs; the window carries on
// without descriptions. A failed connection stops before entities and lines are read. A failed
// entity read still lists every line, and m_uso is taken only when that listing succeeds.
void TFM9::abre() {
  QString motivo;
  if (!m_tribunal->carrega(&motivo))
    aviso(motivo);
  else if (!m_tribunal->existe())
    informacao(kSemTabela);
  if (!conectaOuMostra(m_dm))
    return;
  const std::optional<QStringList> entidades = entidadesReceita(m_dm.conexao(), &motivo);
  if (!entidades)
    erro(QStringLiteral("Não foi possível ler as entidades contábeis.\n\n") + motivo);
  else
    cbEntidade->addItems(*entidades);
  // No entity is chosen until the user picks one.
  cbEntidade->setCurrentIndex(-1);
  if (leLinhas(std::nullopt))
    m_uso.emplace(m_dm);
}

// std::nullopt lists the lines of every entity. The count is refreshed on both outcomes; the
// description only after a successful read.
bool TFM9::leLinhas(std::optional<int> empresa) {
  QString motivo;
  if (!leReceitas(m_dm.conexao(), empresa, *m_tabela, &motivo)) {
    erro(QStringLiteral("Não foi possível ler as fichas de receita.\n\n") + motivo);
    mostraContagem();
    return false;
  }
  mostraContagem();
  mostraDescricao();
  return true;
}

void TFM9::aplica() {
  // A current index of -1, which abre sets, means no entity was chosen yet.
  const int i = cbEntidade->currentIndex();
  if (i < 0) {
    informacao(QStringLiteral("Selecione uma Entidade ..."), QStringLiteral("ATENÇÃO"));
    return;
  }
  // Listing again would drop the edits not yet saved: the user decides.
  grdReceitas->confirmaEdicao();
  if (m_tabela->temPendentes()
      && !pergunta(QStringLiteral("Há alterações não salvas nesta lista.\n\n"
                                  "Deseja descartá-las e listar as fichas da entidade escolhida?")))
    return;
  if (!conectaOuMostra(m_dm))
    return;
  // The company passed to leReceitas is taken from the chosen entry's text by empresaDaEntrada.
  leLinhas(empresaDaEntrada(cbEntidade->itemText(i)));
}

// Without the court table the panel keeps its previous text.
void TFM9::mostraDescricao() {
  if (!m_tribunal->existe())
    return;
  pnlDescricao->setText(descricaoReceita(*m_tribunal, m_tabela->valorAtual(kBalcoTce)));
}

void TFM9::mostraContagem() {
  pnlRegistros->setText(QString::number(m_tabela->quantidade()) + QStringLiteral(" Registro Encontrados..."));
}

// The dialog's title shows the current row's code and name; with no row current those values come
// from valorAtual as it stands.
void TFM9::escolheCodigo() {
  const QString codre = m_tabela->valorAtual(QStringLiteral("CODRE"));
  TFLReceita lookup(this);
  lookup.setTag(TFLReceita::Receita);
  lookup.setWindowTitle(QStringLiteral("SIGFIS - Especificação Receita"));
  lookup.setTitulo(codre + QStringLiteral("  -  ") + m_tabela->valorAtual(QStringLiteral("NOMRE")));
  // The court's items are digits only: the revenue code is written with
  // points, so its first four digits start the search.
  lookup.setPesquisa(SO_NUMEROS(codre).left(4));
  // "SIM" lets Enter or a double click in the lookup's grid close it with OK, so codigo() can be
  // read.
  lookup.setDevolve(QStringLiteral("SIM"));
  if (lookup.exec() != QDialog::Accepted)
    return;
  const QString codigo = lookup.codigo();
  // Written only when rows exist, one is current and a code came back; alteraAtual leaves an edit
  // pending for Salvar and fires campoAlterado, which refreshes the description.
  if (m_tabela->quantidade() > 0 && m_tabela->atual() >= 0 && !codigo.isEmpty())
    m_tabela->alteraAtual(kBalcoTce, codigo);
}

bool TFM9::eventFilter(QObject *obj, QEvent *ev) {
  // Only the grid's F2 is caught, and modifiers are not checked; the key is consumed so the grid
  // does not start editing.
  if (obj == grdReceitas && ev->type() == QEvent::KeyPress
      && static_cast<QKeyEvent *>(ev)->key() == Qt::Key_F2) {
    escolheCodigo();
    return true;
  }
  return QDialog::eventFilter(obj, ev);
}

// The open cell is committed, marcaExportacao sets the export flag on every row of the table, and
// the result is saved at once; the return is the save's result, which the menu actions ignore.
bool TFM9::marcaTodos(bool exporta) {
  grdReceitas->confirmaEdicao();
  marcaExportacao(*m_tabela, exporta);
  return salva();
}

// Every write goes through salvaEdicoes with the revenue gateway, and the user sees kSucesso when
// everything was written.
bool TFM9::salva() { return salvaEdicoes(grdReceitas, m_dm, *m_tabela, gatewayReceitas(), kSucesso); }

} // namespace tcerj
