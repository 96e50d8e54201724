/*
 * Builds the widgets that the court table lookups share (title panel, grid, buttons, status bar
 * with its count panel) and holds two helpers: an Enter test for their event filters and a court
 * table load that tells the user when it fails.
 */
#include "relationships/ui/lookup_parts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

#include "data/ui/data_grid.h"
#include "platform/messages.h"
#include "relationships/court_tables.h"

namespace tcerj {

QLabel *criaPainelTitulo(QWidget *pai) {
  auto *l = new QLabel(pai);
  l->setObjectName(QStringLiteral("pnlTitulo"));
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Raised);
  l->setAlignment(Qt::AlignCenter);
  l->setMinimumHeight(32);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

QTableView *criaGrade(QWidget *pai, MemTableModel *modelo) {
  auto *g = new QTableView(pai);
  g->setObjectName(QStringLiteral("grdDados"));
  configuraGrade(g, modelo);
  return g;
}

QPushButton *criaBotao(QWidget *pai, const QString &nome, const QString &texto) {
  auto *b = new QPushButton(texto, pai);
  b->setObjectName(nome);
  // Both flags off so a dialog never presses this button on Enter; the lookups catch Enter in
  // their own event filters with ehEnter.
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

// The count label is returned through `painel` and takes stretch 1, so it fills the bar.
QStatusBar *criaBarraStatus(QWidget *pai, QLabel **painel) {
  auto *s = new QStatusBar(pai);
  s->setObjectName(QStringLiteral("stbStatus"));
  s->setSizeGripEnabled(false);
  *painel = new QLabel(s);
  (*painel)->setObjectName(QStringLiteral("pnlRegistros"));
  s->addWidget(*painel, 1);
  return s;
}

void ajustaColunas(QTableView *grade, int colunaLarga) {
  QHeaderView *h = grade->horizontalHeader();
  // The last section must not stretch, so only colunaLarga takes the spare width; a colunaLarga
  // outside the model's columns leaves every column sized to its contents. The count is read now,
  // so the model has to be set first.
  h->setStretchLastSection(false);
  for (int c = 0; c < grade->model()->columnCount(); ++c)
    h->setSectionResizeMode(c, c == colunaLarga ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
}

bool ehEnter(const QEvent *ev) {
  if (ev->type() != QEvent::KeyPress)
    return false;
  const auto *k = static_cast<const QKeyEvent *>(ev);
  // Only the keypad modifier is masked off, so the keypad Enter counts while Shift+Enter or
  // Ctrl+Enter do not.
  return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
         && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The reason for the failure, carga.falha, is shown before false is returned; the caller only has
// to stop.
bool carregaParaConsulta(TabelaTribunal tabela, MemTable &destino) {
  const CargaConsulta carga = carregaTabelaParaConsulta(tabela, destino);
  if (!carga.carregada)
    mostraMensagem(carga.falha);
  return carga.carregada;
}

} // namespace tcerj
