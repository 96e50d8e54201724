/*
 * Shows the application codes (links) read from the database as a two-level tree of groups over
 * their links, and keeps the in-memory table's current row on the link the user selects, so the
 * vingrupo/vincodigo getters read the chosen link after OK. The first show runs one search. Each
 * search replaces the table with consultaVinculos's result, sorted by group and then code, and
 * preencheArvore rebuilds the tree from it with no row current. Selecting a link locates its row
 * by the group and code kept in the item's data roles, and selecting a group moves the selection
 * to its first link. confirma accepts only a selected link with a current row; Enter in the search
 * box searches and Enter in the tree confirms.
 */
#include "relationships/ui/link_search_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data/mem_table.h"
#include "platform/messages.h"
#include "relationships/code_relationships.h"
#include "relationships/searches.h"
#include "relationships/ui/lookup_parts.h"

namespace tcerj {

namespace {

const QString kVingrupo = QStringLiteral("VINGRUPO");
const QString kVincodigo = QStringLiteral("VINCODIGO");
// Background of the group rows, which are also painted white and bold so they stand apart from the
// links under them.
const QColor kFundoGrupo{0x33, 0x62, 0x73};
// Item data roles on each link item holding its group and code (Qt::UserRole + 1 and + 2);
// selecionou passes both to localiza, and group items carry neither.
enum Papel { PapelGrupo = Qt::UserRole + 1, PapelCodigo };

} // namespace

TFrmPesquisaVinculo::TFrmPesquisaVinculo(QSqlDatabase db, QWidget *parent)
    : QDialog(parent), m_db(std::move(db)), m_tabela(new MemTable(this)) {
  setObjectName(QStringLiteral("FrmPesquisaVinculo"));
  setWindowTitle(QStringLiteral("Pesquisa de Vínculos"));
  resize(620, 560);

  pnlTitulo = criaPainelTitulo(this);
  pnlTitulo->setText(QStringLiteral("   PESQUISA CÓDIGO DE APLICAÇÃO (VÍNCULO)"));

  edPesquisa = new QLineEdit(this);
  edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
  btnPesquisar = criaBotao(this, QStringLiteral("btnPesquisar"), QStringLiteral("&Pesquisar"));
  auto *busca = new QHBoxLayout;
  busca->addWidget(edPesquisa, 1);
  busca->addWidget(btnPesquisar);

  tvVinculos = new QTreeWidget(this);
  tvVinculos->setObjectName(QStringLiteral("tvVinculos"));
  tvVinculos->setHeaderHidden(true);
  tvVinculos->setRootIsDecorated(false);
  tvVinculos->setItemsExpandable(false);
  tvVinculos->setSelectionMode(QAbstractItemView::SingleSelection);
  tvVinculos->setStyleSheet(QStringLiteral("QTreeView::item:selected { background: #F7DE9C; color: black; }"));

  chkComFicha = new QCheckBox(QStringLiteral("Mostrar somente Vinculos com ficha ou conta"), this);
  chkComFicha->setObjectName(QStringLiteral("chkComFicha"));
  btnConfirmar = criaBotao(this, QStringLiteral("btnConfirmar"), QStringLiteral("&Confirmar"));
  btnCancelar = criaBotao(this, QStringLiteral("btnCancelar"), QStringLiteral("Cancela&r"));
  auto *barra = new QHBoxLayout;
  barra->addWidget(chkComFicha);
  barra->addStretch();
  barra->addWidget(btnConfirmar);
  barra->addWidget(btnCancelar);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(pnlTitulo);
  layout->addLayout(busca);
  layout->addWidget(tvVinculos, 1);
  layout->addLayout(barra);

  connect(btnPesquisar, &QPushButton::clicked, this, &TFrmPesquisaVinculo::pesquisa);
  connect(chkComFicha, &QCheckBox::clicked, this, &TFrmPesquisaVinculo::pesquisa);
  connect(btnConfirmar, &QPushButton::clicked, this, &TFrmPesquisaVinculo::confirma);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(tvVinculos, &QTreeWidget::itemSelectionChanged, this, &TFrmPesquisaVinculo::selecionou);
  connect(tvVinculos, &QTreeWidget::itemDoubleClicked, this, &TFrmPesquisaVinculo::confirma);
  edPesquisa->installEventFilter(this);
  tvVinculos->installEventFilter(this);
}

// Each getter reads the table's current row, which selecionou moves to the selected link; confirma
// only accepts while a row is current, so after OK these give the chosen link.
QString TFrmPesquisaVinculo::vingrupo() const { return m_tabela->valorAtual(kVingrupo); }
QString TFrmPesquisaVinculo::vincodigo() const { return m_tabela->valorAtual(kVincodigo); }
QString TFrmPesquisaVinculo::vingrupoNome() const { return m_tabela->valorAtual(QStringLiteral("VINGRUPONOME")); }
QString TFrmPesquisaVinculo::vincodigoNome() const {
  return m_tabela->valorAtual(QStringLiteral("VINCODIGONOME"));
}

// m_aberta limits loading to the first show, so showing the dialog again keeps the search text and
// tree as they were.
void TFrmPesquisaVinculo::showEvent(QShowEvent *ev) {
  QDialog::showEvent(ev);
  if (m_aberta)
    return;
  m_aberta = true;
  pesquisa();
  edPesquisa->setFocus();
}

void TFrmPesquisaVinculo::pesquisa() {
  // On a failed read the error is shown and the tree is still rebuilt from whatever the table then
  // holds; on success the rows are ordered by group, then code, before the tree is built.
  const ConsultaSql c = consultaVinculos(edPesquisa->text(), chkComFicha->isChecked());
  QString motivo;
  if (!leConsulta(m_db, c.sql, c.valores, *m_tabela, &motivo))
    erro(QStringLiteral("Não foi possível ler os vínculos.\n\n") + motivo);
  else
    m_tabela->ordena(QStringList{kVingrupo, kVincodigo});
  preencheArvore();
}

void TFrmPesquisaVinculo::preencheArvore() {
  // Painting is paused and the tree's signals are blocked, so clearing and refilling neither
  // repaint item by item nor fire itemSelectionChanged, which would make selecionou move the
  // table's current row.
  tvVinculos->setUpdatesEnabled(false);
  {
    const QSignalBlocker bloqueio(tvVinculos);
    tvVinculos->clear();
    QFont negrito(QStringLiteral("Arial"));
    negrito.setBold(true);
    for (const GrupoVinculos &g : arvoreVinculos(*m_tabela)) {
      // A top-level item is a group and has no parent; selecionou and confirma tell groups from
      // links by that alone.
      auto *no = new QTreeWidgetItem(tvVinculos, QStringList{g.texto});
      no->setBackground(0, kFundoGrupo);
      no->setForeground(0, Qt::white);
      no->setFont(0, negrito);
      for (const NoVinculo &v : g.vinculos) {
        auto *filho = new QTreeWidgetItem(no, QStringList{v.texto});
        filho->setData(0, PapelGrupo, v.vingrupo);
        filho->setData(0, PapelCodigo, v.vincodigo);
      }
    }
    // The user cannot collapse items and no root decoration is drawn, so every group is opened
    // here and stays open.
    tvVinculos->expandAll();
  }
  tvVinculos->setUpdatesEnabled(true);
  // Nothing is chosen until the user picks a link.
  m_tabela->vaiPara(-1);
}

void TFrmPesquisaVinculo::selecionou() {
  const QList<QTreeWidgetItem *> itens = tvVinculos->selectedItems();
  QTreeWidgetItem *item = itens.isEmpty() ? nullptr : itens.first();
  // Under single selection, setCurrentItem on the first child fires itemSelectionChanged again,
  // and that second call locates the link. A group with no children returns without changing the
  // table's current row.
  if (item && !item->parent()) {
    // A group stands for its first link.
    if (item->childCount() > 0)
      tvVinculos->setCurrentItem(item->child(0));
    return;
  }
  if (!item) {
    m_tabela->vaiPara(-1);
    return;
  }
  // Both group and code are matched, so a code that appears under two groups resolves to the
  // selected group's row.
  m_tabela->localiza({kVingrupo, kVincodigo},
                     {item->data(0, PapelGrupo).toString(), item->data(0, PapelCodigo).toString()});
}

void TFrmPesquisaVinculo::confirma() {
  const QList<QTreeWidgetItem *> itens = tvVinculos->selectedItems();
  // Refused when nothing is selected, when a group is selected, or when no row is current; the
  // hint is shown and focus goes back to the tree so the user can pick a link.
  if (itens.isEmpty() || !itens.first()->parent() || m_tabela->atual() < 0) {
    informacao(QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"));
    tvVinculos->setFocus();
    return;
  }
  accept();
}

bool TFrmPesquisaVinculo::eventFilter(QObject *obj, QEvent *ev) {
  // Enter is consumed (true) in the search box and the tree, so it never reaches the dialog's
  // default handling; other keys and other widgets go on to QDialog.
  if (ehEnter(ev)) {
    if (obj == edPesquisa) {
      pesquisa();
      return true;
    }
    if (obj == tvVinculos) {
      confirma();
      return true;
    }
  }
  return QDialog::eventFilter(obj, ev);
}

} // namespace tcerj
