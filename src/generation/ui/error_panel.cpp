/*
 * Shows the run's error log in a grid backed by an in-memory table. limpa reloads an empty
 * six-column packet, and acrescenta adds one confirmed row for each entry. The grid cannot be
 * sorted, so row n stays entry n of the ErrorLog, and mostraDetalhe relies on this to open the
 * whole entry. A filter on the grid's viewport replaces the tooltip with the full text of the
 * hovered cell, and alturaOitoLinhas gives the height that the window's splitter needs for eight
 * rows. The ErrorLog is held by reference, so it must outlive the panel.
 */
#include "generation/ui/error_panel.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include "data/mem_table.h"
#include "data/mem_table_model.h"
#include "data/ui/data_grid.h"

namespace tcerj {

namespace {

// The empty packet is used both at construction and by limpa; its six names must match the keys in
// acrescenta and the model's fields.
DataPacket logVazio() {
  DataPacket p;
  for (const char *c : {"STATUS", "SEQ", "TIPO", "ID", "ERRO", "CORRIGIR"})
    p.campos.append({QString::fromLatin1(c), QStringLiteral("string"), 0});
  return p;
}

} // namespace

PainelErros::PainelErros(const ErrorLog &log, QWidget *parent)
    : QWidget(parent), m_log(log), m_erros(new MemTable(this)) {
  setObjectName(QStringLiteral("pnlErro"));
  auto *titulo = new QLabel(QStringLiteral("Loq de Erros - Arquivos Exportados"), this);
  titulo->setObjectName(QStringLiteral("lblLogErros"));
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);

  m_erros->carregaPacote(logVazio());
  // STATUS is titled "..." and centered; the field ID is shown as "CHAVE" and CORRIGIR as
  // "SOLUÇÃO".
  m_modelo = new MemTableModel(m_erros,
                               {{QStringLiteral("STATUS"), QStringLiteral("..."), Qt::AlignCenter},
                                {QStringLiteral("SEQ"), QStringLiteral("SEQ"), Qt::AlignRight | Qt::AlignVCenter},
                                {QStringLiteral("TIPO"), QStringLiteral("TIPO")},
                                {QStringLiteral("ID"), QStringLiteral("CHAVE")},
                                {QStringLiteral("ERRO"), QStringLiteral("ERRO")},
                                {QStringLiteral("CORRIGIR"), QStringLiteral("SOLUÇÃO")}},
                               this);
  DBGridLog = new QTableView(this);
  DBGridLog->setObjectName(QStringLiteral("DBGridLog"));
  configuraGrade(DBGridLog, m_modelo);
  // The grid shows the log in the order it was entered: no sorting by title.
  QObject::disconnect(DBGridLog->horizontalHeader(), &QHeaderView::sectionClicked, DBGridLog, nullptr);
  DBGridLog->horizontalHeader()->setSectionsClickable(false);
  // The short columns take their contents' width; the two long texts share
  // what the window's width leaves.
  for (int coluna = 0; coluna < 4; ++coluna)
    DBGridLog->horizontalHeader()->setSectionResizeMode(coluna, QHeaderView::ResizeToContents);
  DBGridLog->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
  DBGridLog->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
  // Long texts are cut by their columns: the whole cell shows on hover, the
  // whole entry in a box on a double click.
  DBGridLog->viewport()->installEventFilter(this);
  // A double click on any cell of a row opens that row's whole entry.
  connect(DBGridLog, &QTableView::doubleClicked, this, &PainelErros::mostraDetalhe);

  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(titulo);
  l->addWidget(DBGridLog, 1);
}

// Reloading the empty packet drops every row of the grid; the ErrorLog itself is left untouched.
void PainelErros::limpa() { m_erros->carregaPacote(logVazio()); }

// STATUS goes in as it is while the other texts are trimmed, and the solution column takes
// e.corrigir() rather than a raw field.
void PainelErros::acrescenta(const EntradaErro &e) {
  // The log keeps fixed-width texts; the grid shows them without the padding.
  m_erros->acrescenta({{QStringLiteral("STATUS"), e.status},
                       {QStringLiteral("SEQ"), QString::number(e.seq)},
                       {QStringLiteral("TIPO"), e.tipo.trimmed()},
                       {QStringLiteral("ID"), e.id.trimmed()},
                       {QStringLiteral("ERRO"), e.erro.trimmed()},
                       {QStringLiteral("CORRIGIR"), e.corrigir()}});
  // The grid only shows the log: its rows are no edits waiting to be saved.
  m_erros->confirma(m_erros->idDaLinha(m_erros->atual()));
}

// The sum is the title's height, one layout gap, the header, eight default rows, the frame on both
// sides and a horizontal scroll bar in case it shows. For example, 20 + 6 + 24 + 8×30 + 2×1 + 16
// gives 308 pixels.
int PainelErros::alturaOitoLinhas() const {
  // The title is found by its object name; if it is missing it counts as 0.
  const auto *titulo = findChild<QLabel *>(QStringLiteral("lblLogErros"));
  const int espaco = layout() ? layout()->spacing() : 0;
  return (titulo ? titulo->sizeHint().height() : 0) + espaco + DBGridLog->horizontalHeader()->sizeHint().height()
         + 8 * DBGridLog->verticalHeader()->defaultSectionSize() + 2 * DBGridLog->frameWidth()
         + DBGridLog->horizontalScrollBar()->sizeHint().height();
}

bool PainelErros::eventFilter(QObject *obj, QEvent *ev) {
  // Only tooltip events on the viewport are handled. The text is that of the cell under the
  // pointer, and a point outside any cell yields an empty text. Returning true keeps the default
  // tooltip from showing.
  if (obj == DBGridLog->viewport() && ev->type() == QEvent::ToolTip) {
    const auto *ajuda = static_cast<QHelpEvent *>(ev);
    const QString texto = DBGridLog->indexAt(ajuda->pos()).data().toString();
    if (texto.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(ajuda->globalPos(), texto, DBGridLog->viewport());
    return true;
  }
  return QWidget::eventFilter(obj, ev);
}

void PainelErros::mostraDetalhe(const QModelIndex &indice) {
  const QList<EntradaErro> &entradas = m_log.entradas();
  // The grid row is used directly as the log's index; a row at or beyond the log's size opens
  // nothing.
  if (!indice.isValid() || indice.row() >= entradas.size())
    return;
  // The grid lists the log's entries in their order.
  const EntradaErro &e = entradas.at(indice.row());
  // The box is modal and lives on the stack, and the widgets parented to it are destroyed with it
  // when the method returns.
  QDialog caixa(this);
  caixa.setObjectName(QStringLiteral("dlgDetalheErro"));
  caixa.setWindowTitle(QStringLiteral("Erro %1 - %2").arg(e.seq).arg(e.tipo.trimmed()));
  auto *texto = new QPlainTextEdit(&caixa);
  texto->setObjectName(QStringLiteral("txtDetalheErro"));
  texto->setReadOnly(true);
  // The box shows e.solucao trimmed, while the grid's column shows e.corrigir().
  texto->setPlainText(QStringLiteral("TIPO: %1\nCHAVE: %2\n\nERRO:\n%3\n\nSOLUÇÃO:\n%4")
                          .arg(e.tipo.trimmed(), e.id.trimmed(), e.erro.trimmed(), e.solucao.trimmed()));
  auto *botoes = new QDialogButtonBox(QDialogButtonBox::Close, &caixa);
  botoes->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Fechar"));
  connect(botoes, &QDialogButtonBox::rejected, &caixa, &QDialog::reject);
  auto *l = new QVBoxLayout(&caixa);
  l->addWidget(texto, 1);
  l->addWidget(botoes);
  caixa.resize(560, 320);
  caixa.exec();
}

} // namespace tcerj
