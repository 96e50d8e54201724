/*
 * Implements the funding-source relationship window. The constructor creates the court table
 * holder and drops the connection. The first show loads the court's file (only warning if that
 * fails), reconnects, reads the sources sorted by FONCODIGO, and holds the connection through
 * m_uso. The model marks an FONCODIGOTCE cell whenever the court table does not report it valid.
 * The panel under the grid describes the current row's code, refreshed whenever the current row or
 * a field changes. F2 in the grid picks a code through TFLFonte into the current row; OK saves
 * through the funding-source gateway.
 */
#include "relationships/ui/funding_source_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/mem_table.h"
#include "data/ui/connection_failures.h"
#include "data/ui/unsaved_edits_guard.h"
#include "platform/messages.h"
#include "relationships/code_relationships.h"
#include "relationships/court_tables.h"
#include "relationships/relationship_grid.h"
#include "relationships/ui/funding_source_lookup.h"
#include "relationships/ui/lookup_parts.h"
#include "relationships/ui/relationship_parts.h"

namespace tcerj {

namespace {
const QString kCodigoTce = QStringLiteral("FONCODIGOTCE");
} // namespace

TFFonte::TFFonte(Tdm &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_tribunal(std::make_unique<TabelaDoTribunal>(TabelaTribunal::FonteRecurso)),
      m_tabela(new MemTable(this)) {
  setObjectName(QStringLiteral("FFonte"));
  setWindowTitle(QStringLiteral("(KVOR - SIGFIS)"));
  resize(820, 520);
  // Drops the connection so that abre reconnects and reads the sources afresh.
  m_dm.desconecta();

  pnlTitulo = criaPainelTitulo(this);
  pnlTitulo->setText(QStringLiteral("  Relacionamento dos Códigos da Fonte de Recurso com os Códigos SIGFIS"));

  CoresGrade cores;
  // Overrides only the two selection colours; the other colours keep the CoresGrade defaults.
  cores.selecionada = kLaranjaSelecionada;
  cores.marcadaSelecionada = kVermelhoSelecionada;
  m_modelo = new ModeloRelacionamento(m_tabela,
                                      {{QStringLiteral("FONCODIGO"), QStringLiteral("Código"), Qt::AlignCenter},
                                       {QStringLiteral("FONCODIGODESC"), QStringLiteral("Descrição")},
                                       {kCodigoTce, QStringLiteral("Código do TCE"), Qt::AlignCenter, true}},
                                      cores, this);
  m_modelo->setTituloDestacado(kCodigoTce);
  // The marker keeps this raw pointer, so reloads must go through carrega on the same object
  // rather than replacing m_tribunal.
  TabelaDoTribunal *tribunal = m_tribunal.get();
  m_modelo->setMarcador([tribunal](const DataPacketRow &l, const QString &campo) {
    // Anything other than Valido is marked, so both an empty code and one the court table lacks
    // get the mark.
    return campo == kCodigoTce && tribunal->verifica(l.value(kCodigoTce)) != SituacaoCodigo::Valido;
  });
  grdFontes = new GradeEdicao(this);
  grdFontes->setObjectName(QStringLiteral("grdFontes"));
  configuraGrade(grdFontes, m_modelo);
  grdFontes->setItemDelegateForColumn(
      2, new DelegateEdicao(grdFontes, DelegateEdicao::Tipo::Texto, kLarguraFonteTce));
  grdFontes->horizontalHeader()->resizeSection(0, 80);
  grdFontes->horizontalHeader()->resizeSection(1, 520);
  grdFontes->horizontalHeader()->setStretchLastSection(true);
  // Filtered so that F2 pressed in the grid reaches eventFilter.
  grdFontes->installEventFilter(this);

  QWidget *descricao = criaPainelDescricao(this, &pnlDescricao);

  lblLocalizar = new QLabel(QStringLiteral("F2 - Localizar o Código da Fonte de Recurso"), this);
  lblLocalizar->setObjectName(QStringLiteral("lblLocalizar"));
  btnOK = criaBotao(this, QStringLiteral("btnOK"), QStringLiteral("&OK"));
  btnVoltar = criaBotao(this, QStringLiteral("btnVoltar"), QStringLiteral("&Voltar"));
  auto *barra = new QHBoxLayout;
  barra->addWidget(lblLocalizar);
  barra->addStretch();
  barra->addWidget(btnOK);
  barra->addWidget(btnVoltar);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(pnlTitulo);
  layout->addWidget(grdFontes, 1);
  layout->addWidget(descricao);
  layout->addLayout(barra);

  connect(btnOK, &QPushButton::clicked, this, [this] { salva(); });
  GuardaEdicoes::daTabela(this, grdFontes, m_tabela)->ligaVoltar(btnVoltar);
  // Both the current-row and the field signals refresh the panel, so it follows navigation as well
  // as edits and F2 picks.
  connect(m_tabela, &MemTable::atualAlterado, this, [this] { mostraDescricao(); });
  connect(m_tabela, &MemTable::campoAlterado, this, [this] { mostraDescricao(); });
}

TFFonte::~TFFonte() = default;

void TFFonte::showEvent(QShowEvent *ev) {
  QDialog::showEvent(ev);
  if (m_aberta)
    return;
  m_aberta = true;
  abre();
  grdFontes->setFocus();
}

void TFFonte::abre() {
  // Without the court's file the window still works: it marks only empty codes.
  QString motivo;
  // A load failure is only a warning; the window goes on reading the sources.
  if (!m_tribunal->carrega(&motivo))
    aviso(motivo);
  if (!conectaOuMostra(m_dm))
    return;
  if (!leConsulta(m_dm.conexao(), kSqlFontes, {}, *m_tabela, &motivo)) {
    erro(QStringLiteral("Não foi possível ler as fontes de recurso.\n\n") + motivo);
    return;
  }
  m_tabela->ordena(QStringList{QStringLiteral("FONCODIGO")});
  m_tabela->primeiro();
  m_uso.emplace(m_dm);
  // Fills the panel for the first row, since moving to it happened before the panel could be
  // refreshed.
  mostraDescricao();
}

void TFFonte::mostraDescricao() {
  // A missing court file leaves the panel as it is.
  if (!m_tribunal->existe())
    return;
  pnlDescricao->setText(descricaoFonte(*m_tribunal, m_tabela->valorAtual(kCodigoTce)));
}

void TFFonte::escolheCodigo() {
  // Runs a fresh modal lookup on the stack, so it reloads the court file on each F2.
  TFLFonte lookup(this);
  if (lookup.exec() != QDialog::Accepted)
    return;
  // The court's file may have been installed or replaced meanwhile.
  if (existeTabela(TabelaTribunal::FonteRecurso)) {
    QString motivo;
    if (!m_tribunal->carrega(&motivo))
      aviso(motivo);
    m_modelo->redesenha();
  }
  const QString codigo = lookup.codigo();
  // Writes only with rows present, a current row and a non-empty chosen code; the code is stored
  // as codigoFonteTce returns it.
  if (m_tabela->quantidade() > 0 && m_tabela->atual() >= 0 && !codigo.isEmpty())
    m_tabela->alteraAtual(kCodigoTce, codigoFonteTce(codigo));
}

bool TFFonte::eventFilter(QObject *obj, QEvent *ev) {
  // Only F2 pressed in the grid opens the lookup; other keys and widgets go to the base class.
  if (obj == grdFontes && ev->type() == QEvent::KeyPress
      && static_cast<QKeyEvent *>(ev)->key() == Qt::Key_F2) {
    escolheCodigo();
    return true;
  }
  return QDialog::eventFilter(obj, ev);
}

bool TFFonte::salva() {
  return salvaEdicoes(grdFontes, m_dm, *m_tabela, gatewayFontes(),
                      QStringLiteral("Alteração Salva Com Sucesso!"));
}

} // namespace tcerj
