/*
 * A window for editing the DT_INSERIR date of the expense budget lines. The data module connection
 * is dropped at construction. The first show reconnects and reads the lines into an in-memory
 * table, and only after a successful read does it hold a ConexaoEmUso for the rest of the window's
 * life. Blank dates are marked cells. Dates are changed in the grid or all at once with "Alterar
 * Todas", "&Salvar" writes them through the budget-line gateway, and GuardaEdicoes ties "&Voltar"
 * to unsaved edits.
 */
#include "relationships/ui/budget_date_window.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/mem_table.h"
#include "data/ui/connection_failures.h"
#include "data/ui/date_editor.h"
#include "data/ui/unsaved_edits_guard.h"
#include "platform/messages.h"
#include "relationships/code_relationships.h"
#include "relationships/relationship_grid.h"
#include "relationships/ui/lookup_parts.h"
#include "relationships/ui/relationship_parts.h"

namespace tcerj {

namespace {
// The one key shared by the first column, the marker and the bulk change.
const QString kData = QStringLiteral("DT_INSERIR");
} // namespace

TfrmDateDesdis::TfrmDateDesdis(Tdm &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_tabela(new MemTable(this)) {
  setObjectName(QStringLiteral("frmDateDesdis"));
  setWindowTitle(QStringLiteral("Fichas de Despesa"));
  resize(980, 600);
  // The connection is dropped unconditionally here, so that conectaOuMostra in abre() opens a new
  // one.
  m_dm.desconecta();

  pnlTitulo = criaPainelTitulo(this);
  pnlTitulo->setText(QStringLiteral("   Relação de Fichas de Despesa [Dotação Orçamentária]"));

  lblReferencia = new QLabel(QStringLiteral("Selecione a Referência que Deseja Importar no SIGFIS"), this);
  lblReferencia->setObjectName(QStringLiteral("lblReferencia"));
  edData = new CaixaData(this);
  edData->setObjectName(QStringLiteral("edData"));
  edData->setMaximumWidth(110);
  lblNota = new QLabel(QStringLiteral("Altere a Coluna Data de Acordo com a Refêrencia que\n"
                                      "Deseja que a Ficha seja Exportada para o SIGFIS."),
                       this);
  lblNota->setObjectName(QStringLiteral("lblNota"));
  btnAlterarTodas = criaBotao(this, QStringLiteral("btnAlterarTodas"), QStringLiteral("Alterar Todas"));
  auto *topo = new QHBoxLayout;
  topo->addWidget(lblReferencia);
  topo->addWidget(edData);
  topo->addSpacing(16);
  topo->addWidget(lblNota);
  topo->addStretch();
  topo->addWidget(btnAlterarTodas);

  // The window has its own bands and an orange current row. marcadaSelecionada stays invalid, so
  // on the current row a blank date shows the current-row colour and hides its mark.
  CoresGrade cores;
  cores.faixaImpar = QColor(0xDA, 0xDA, 0xC5);
  cores.faixaPar = QColor(0xF9, 0xF9, 0xF7);
  cores.selecionada = kLaranjaSelecionada;
  QList<GridColumn> colunas = {{kData, QStringLiteral("DATA"), Qt::AlignCenter, true},
                               {QStringLiteral("EMPRESA"), QStringLiteral("EMP."), Qt::AlignRight | Qt::AlignVCenter}};
  for (const char *c : {"CATEC", "CODLO", "PROJATIV", "FONCODIGO", "SUBFUNCAO", "FUNCAO", "PROGRAMA", "ORGAO"})
    colunas.append({QString::fromLatin1(c), QString::fromLatin1(c)});
  m_modelo = new ModeloRelacionamento(m_tabela, colunas, cores, this);
  // Only the date cell of a line whose date is empty is marked; every other cell of that line
  // keeps its normal colour.
  m_modelo->setMarcador([](const DataPacketRow &l, const QString &campo) {
    return campo == kData && l.value(kData).isEmpty();
  });
  grdFichas = new GradeEdicao(this);
  grdFichas->setObjectName(QStringLiteral("grdFichas"));
  configuraGrade(grdFichas, m_modelo);
  // Fixed widths for the date and "EMP." columns; the other columns keep what configuraGrade gives
  // them.
  grdFichas->horizontalHeader()->resizeSection(0, 100);
  grdFichas->horizontalHeader()->resizeSection(1, 50);

  btnSalvar = criaBotao(this, QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"));
  btnVoltar = criaBotao(this, QStringLiteral("btnVoltar"), QStringLiteral("&Voltar"));
  auto *barra = new QHBoxLayout;
  barra->addStretch();
  barra->addWidget(btnSalvar);
  barra->addWidget(btnVoltar);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(pnlTitulo);
  layout->addLayout(topo);
  layout->addWidget(grdFichas, 1);
  layout->addLayout(barra);

  connect(btnAlterarTodas, &QPushButton::clicked, this, &TfrmDateDesdis::alteraTodas);
  connect(btnSalvar, &QPushButton::clicked, this, [this] { salva(); });
  GuardaEdicoes::daTabela(this, grdFichas, m_tabela)->ligaVoltar(btnVoltar);
}

TfrmDateDesdis::~TfrmDateDesdis() = default;

// Runs abre() once, on the first show, so hiding and showing again does not reread or discard
// edits.
void TfrmDateDesdis::showEvent(QShowEvent *ev) {
  QDialog::showEvent(ev);
  if (m_aberta)
    return;
  m_aberta = true;
  abre();
  grdFichas->setFocus();
}

void TfrmDateDesdis::abre() {
  // If the connection cannot be made or the read fails, m_uso stays empty and the grid shows
  // whatever the table holds.
  if (!conectaOuMostra(m_dm))
    return;
  QString motivo;
  if (!leConsulta(m_dm.conexao(), kSqlFichasDespesa, {}, *m_tabela, &motivo)) {
    erro(QStringLiteral("Não foi possível ler as fichas de despesa.\n\n") + motivo);
    return;
  }
  m_tabela->primeiro();
  m_uso.emplace(m_dm);
}

void TfrmDateDesdis::alteraTodas() {
  // An invalid date only warns and puts focus back in the box, leaving every line unchanged.
  const QDate data = edData->data();
  if (!data.isValid()) {
    aviso(kMensagemDataInvalida);
    edData->setFocus();
    return;
  }
  // A cell edit still open in the grid must be confirmed first; if it is not, no date is
  // overwritten.
  if (!grdFichas->confirmaEdicao())
    return;
  alteraTodasAsDatas(*m_tabela, data);
  // After the bulk change the first line is current again.
  m_tabela->primeiro();
}

// Returns salvaEdicoes' result, and passes it the text to show when the save succeeds.
bool TfrmDateDesdis::salva() {
  return salvaEdicoes(grdFichas, m_dm, *m_tabela, gatewayFichasDespesa(),
                      QStringLiteral("Informações Salvas Com Sucesso!"));
}

} // namespace tcerj
