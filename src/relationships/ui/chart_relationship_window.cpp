/*
 * A window for relating KVOR chart-of-accounts codes (BALCO) to the court's codes (CODIGO_TCE).
 * All data and rules live in m_rel: the grid model shows m_rel's work table itself, and the window
 * passes each action (the F2 lookup, the filter box, saving, export and import) to m_rel and shows
 * the messages it returns. The record count is refreshed when the work table is reset or a field
 * changes. The description label follows m_rel's descriptionMudou signal and key releases in the
 * grid. The first show renews an idle connection and opens the data.
 */
#include "relationships/ui/chart_relationship_window.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include "data/mem_table_model.h"
#include "data/ui/connection_failures.h"
#include "data/ui/unsaved_edits_guard.h"
#include "data/ui/data_grid.h"
#include "platform/messages.h"
#include "platform/ui/wait_window.h"
#include "relationships/ui/court_chart_lookup.h"
#include "relationships/ui/lookup_parts.h"
#include "shell/data_module.h"

namespace tcerj {

namespace {
const QString kBalco = QStringLiteral("BALCO");
const QString kCodigo = QStringLiteral("CODIGO_TCE");
} // namespace

TFPlanoContas::TFPlanoContas(Tdm &dm, QWidget *parent) : QDialog(parent), m_dm(dm) {
  setObjectName(QStringLiteral("FPlanoContas"));
  setWindowTitle(QStringLiteral("(KVOR - SIGFIS)"));
  resize(900, 600);

  pnlTitulo = criaPainelTitulo(this);
  pnlTitulo->setText(QStringLiteral("  Relacionamento dos Códigos do \n  Plano de Contas KVOR com o SIGFIS"));
  btnExportar = criaBotao(this, QStringLiteral("btnExportar"), QStringLiteral("Exportar\nRelacionamento"));
  btnImportar = criaBotao(this, QStringLiteral("btnImportar"), QStringLiteral("Importar\nRelacionamento"));
  auto *topo = new QHBoxLayout;
  topo->addWidget(pnlTitulo, 1);
  topo->addWidget(btnExportar);
  topo->addWidget(btnImportar);

  const Qt::Alignment centro = Qt::AlignCenter;
  // The grid reads and edits m_rel's work table directly, so edits made in the grid are the ones
  // m_rel later saves or exports.
  m_modelo = new MemTableModel(&m_rel.trabalho(),
                               {{kBalco, QStringLiteral("BALCO")},
                                {kCodigo, QStringLiteral("TCE - SIGFIS"), Qt::AlignLeft | Qt::AlignVCenter, true},
                                {QStringLiteral("TITCO"), QStringLiteral("DESCRIÇÃO")},
                                {QStringLiteral("SEQ_TCE"), QStringLiteral("SEQ. TCE"), centro},
                                {QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), centro}},
                               this);
  // Title rows are decided by m_rel from BALCO alone.
  m_modelo->setLinhaTitulo(
      [](const DataPacketRow &l) { return RelacionamentoPlanoContas::ehTitulo(l.value(kBalco)); });
  // Only the CODIGO_TCE cell can be marked, and m_rel decides it for each row.
  m_modelo->setCelulaMarcada([this](const DataPacketRow &l, const QString &campo) {
    return campo == kCodigo && m_rel.marcada(l);
  });
  grdDados = criaGrade(this, m_modelo);
  grdDados->horizontalHeader()->resizeSection(0, 90);
  grdDados->horizontalHeader()->resizeSection(1, 160);
  grdDados->horizontalHeader()->resizeSection(2, 380);

  lblTCE = new QLabel(QStringLiteral("TCE-RJ: "), this);
  lblTCE->setObjectName(QStringLiteral("lblTCE"));
  pnlDescricao = new QLabel(this);
  pnlDescricao->setObjectName(QStringLiteral("pnlDescricao"));
  auto *painel = new QHBoxLayout;
  painel->addWidget(lblTCE);
  painel->addWidget(pnlDescricao, 1);

  lblF2 = new QLabel(QStringLiteral("F2 - Localizar Plano de Contas TCE"), this);
  chSemRelacionamento = new QCheckBox(QStringLiteral("Mostrar Itens sem Relacionamento"), this);
  chSemRelacionamento->setObjectName(QStringLiteral("chSemRelacionamento"));
  btnSalvar = criaBotao(this, QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"));
  btnFechar = criaBotao(this, QStringLiteral("btnFechar"), QStringLiteral("&Fechar"));
  auto *barra = new QHBoxLayout;
  barra->addWidget(lblF2);
  barra->addWidget(chSemRelacionamento);
  barra->addStretch();
  barra->addWidget(btnSalvar);
  barra->addWidget(btnFechar);

  stbStatus = criaBarraStatus(this, &pnlRegistros);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(topo);
  layout->addWidget(grdDados, 1);
  layout->addLayout(painel);
  layout->addLayout(barra);
  layout->addWidget(stbStatus);

  connect(btnExportar, &QPushButton::clicked, this, &TFPlanoContas::exporta);
  connect(btnImportar, &QPushButton::clicked, this, &TFPlanoContas::importa);
  connect(btnSalvar, &QPushButton::clicked, this, &TFPlanoContas::salva);
  // "&Fechar" goes through GuardaEdicoes, which watches the same work table that is saved.
  GuardaEdicoes::daTabela(this, grdDados, &m_rel.trabalho())->ligaVoltar(btnFechar);
  // clicked is sent only on the user's click, not on setChecked, so changing the box from code
  // starts no filter.
  connect(chSemRelacionamento, &QCheckBox::clicked, this, &TFPlanoContas::filtroClicado);
  connect(&m_rel, &RelacionamentoPlanoContas::descricaoMudou, pnlDescricao, &QLabel::setText);
  connect(&m_rel, &RelacionamentoPlanoContas::avisa, this, [](const Message &m) { mostraMensagem(m); });
  // Both a full reset and a single field change refresh the "Registro Encontrados" count.
  connect(&m_rel.trabalho(), &MemTable::reiniciada, this, &TFPlanoContas::mostraContagem);
  connect(&m_rel.trabalho(), &MemTable::campoAlterado, this, [this] { mostraContagem(); });
  // The grid's keys go to eventFilter for F2 and for the description refresh.
  grdDados->installEventFilter(this);
}

void TFPlanoContas::showEvent(QShowEvent *ev) {
  QDialog::showEvent(ev);
  if (!m_aberta) {
    m_aberta = true;
    abre();
  }
}

void TFPlanoContas::abre() {
  // A fresh connection reads what other programs committed meanwhile; it is
  // only replaced when nothing else is working on it (a run, a save).
  if (m_dm.conectado() && !m_dm.emUso() && !m_dm.emTransacao())
    m_dm.desconecta();
  if (!conectaOuMostra(m_dm))
    return;
  // m_rel.abre's messages are shown first, and the count and focus follow even when it reported
  // problems.
  mostraMensagens(m_rel.abre(m_dm.conexao()).mensagens);
  mostraContagem();
  grdDados->setFocus();
}

void TFPlanoContas::mostraContagem() {
  pnlRegistros->setText(QString::number(m_rel.trabalho().quantidade()) +
                        QStringLiteral(" Registro Encontrados..."));
}

void TFPlanoContas::atualizaDescricao() {
  // With no court chart, the label is left as it is.
  if (!m_rel.plano().existe())
    return;
  pnlDescricao->setText(m_rel.textoDescricao(m_rel.trabalho().valorAtual(kCodigo)));
}

bool TFPlanoContas::eventFilter(QObject *obj, QEvent *ev) {
  if (obj == grdDados) {
    // Only a bare F2 opens the lookup, and it is consumed. Shift+F2 and the like reach the grid.
    if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(ev)->key() == Qt::Key_F2 &&
        static_cast<QKeyEvent *>(ev)->modifiers() == Qt::NoModifier) {
      procura();
      return true;
    }
    // Every key release, including arrow moves, refreshes the description for the new current row;
    // the event still reaches the grid.
    if (ev->type() == QEvent::KeyRelease)
      atualizaDescricao();
  }
  return QDialog::eventFilter(obj, ev);
}

void TFPlanoContas::procura() {
  // The row is taken before the modal lookup, and the choice is applied to that same row.
  const int posicao = m_rel.trabalho().atual();
  const ResultadoPlano pode = m_rel.podeProcurar(posicao);
  // podeProcurar's messages appear even when it allows the lookup.
  mostraMensagens(pode.mensagens);
  if (!pode.ok)
    return;
  TFLTCE lookup(this);
  // The lookup is filtered by the first character of BALCO; for example, BALCO "31101" gives "3".
  lookup.setFiltro(m_rel.trabalho().valor(posicao, kBalco).left(1));
  lookup.setTitulo(m_rel.trabalho().valor(posicao, kBalco) + QStringLiteral(" - ") +
                   m_rel.trabalho().valor(posicao, QStringLiteral("TITCO")));
  if (lookup.exec() != QDialog::Accepted)
    return;
  mostraMensagens(m_rel.aplicaEscolha(posicao, lookup.conta(), lookup.seq(), lookup.tipo()).mensagens);
  atualizaDescricao();
}

void TFPlanoContas::filtroClicado() {
  // The question is asked on every toggle, and its answer decides whether m_rel saves before
  // filtering. isChecked() already holds the new state when clicked fires.
  const bool salvaAntes = pergunta(RelacionamentoPlanoContas::kPerguntaFiltro);
  const ResultadoPlano r = m_rel.mostraSemRelacionamento(m_dm, chSemRelacionamento->isChecked(), salvaAntes);
  // Connection failures are shown before m_rel's own messages.
  mostraFalhasDaConexao(m_dm);
  mostraMensagens(r.mensagens);
  mostraContagem();
}

void TFPlanoContas::salva() {
  // An edit still open in the grid is posted first.
  if (QWidget *editor = QApplication::focusWidget(); editor && grdDados->viewport()->isAncestorOf(editor)) {
    Q_EMIT grdDados->itemDelegate()->commitData(editor);
    Q_EMIT grdDados->itemDelegate()->closeEditor(editor);
  }
  ResultadoPlano r;
  {
    WaitScope espera(this);
    // Repaints are off while the save runs and are turned back on before the wait window closes at
    // the end of the scope.
    grdDados->setUpdatesEnabled(false);
    r = m_rel.salva(m_dm, [&espera](int feitas, int total) {
      // Integer percent: 37 of 200 done gives 3700 / 200 = 18. A total of 0 shows 100 and avoids
      // dividing by zero.
      espera.window().setPercent(total > 0 ? feitas * 100 / total : 100);
    });
    grdDados->setUpdatesEnabled(true);
  }
  mostraFalhasDaConexao(m_dm);
  mostraMensagens(r.mensagens);
}

void TFPlanoContas::exporta() {
  QFileDialog dlg(this, QStringLiteral("Salvando Arquivo XML"));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setDefaultSuffix(QStringLiteral("xml"));
  dlg.setNameFilter(QStringLiteral("Arquivo XML (*.xml)"));
  // Cancelling, or closing with no file chosen, exports nothing.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
    return;
  exportaPara(dlg.selectedFiles().constFirst());
}

void TFPlanoContas::exportaPara(const QString &arquivo) {
  // A file whose directory does not exist is skipped with no message.
  if (!QFileInfo(arquivo).absoluteDir().exists())
    return;
  QString motivo;
  if (!m_rel.exporta(arquivo, &motivo)) {
    erro(QStringLiteral("Não foi possível gravar o arquivo %1:\n%2")
             .arg(QDir::toNativeSeparators(arquivo), motivo));
    return;
  }
  informacao(QStringLiteral("Arquivo:\n\n") + QDir::toNativeSeparators(arquivo) +
             QStringLiteral("\n\nSalvo com Sucesso!"));
  // After a successful export the first row is current again.
  m_rel.trabalho().primeiro();
}

void TFPlanoContas::importa() {
  QFileDialog dlg(this);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setNameFilter(QStringLiteral("Arquivo XML (*.xml)"));
  dlg.selectFile(QStringLiteral("plano.xml"));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
    return;
  importaDe(dlg.selectedFiles().constFirst());
}

void TFPlanoContas::importaDe(const QString &arquivo) {
  if (!QFileInfo::exists(arquivo))
    return;
  // An empty work table, for example when abre() could not read, makes the import do nothing and
  // say nothing.
  if (m_rel.trabalho().quantidade() == 0)
    return;
  QString motivo;
  // A negative result is a read error and gets an error message. Zero returns quietly, and only a
  // positive result shows the success message.
  const int r = m_rel.importa(arquivo, &motivo);
  if (r < 0)
    erro(QStringLiteral("Não foi possível ler o arquivo %1:\n%2")
             .arg(QDir::toNativeSeparators(arquivo), motivo));
  if (r <= 0)
    return;
  informacao(QStringLiteral("Operação Concluída com Sucesso!"));
}

} // namespace tcerj
