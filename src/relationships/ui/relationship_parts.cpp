/*
 * Supplies the editing pieces of the relationship windows: a grid that can commit or drop its open
 * cell editor, a delegate that limits what a cell editor accepts, the save routine that commits
 * the open cell and writes every pending row in one transaction, and the bottom description panel.
 * salvaEdicoes relies on GradeEdicao::confirmaEdicao running first, so the cell being typed in
 * counts as a pending edit.
 */
#include "relationships/ui/relationship_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "data/mem_table.h"
#include "data/table_gateway.h"
#include "data/table_save.h"
#include "data/ui/connection_failures.h"
#include "data/ui/date_editor.h"
#include "data/ui/save_message.h"
#include "shell/data_module.h"

namespace tcerj {

// Outside the editing state nothing is open, so the result is true. A CaixaData editor whose date
// fails its check stops here with false and stays open; any other editor writes its value to the
// model with commitData and then closes. An editing state with no widget at the current index also
// gives true.
bool GradeEdicao::confirmaEdicao() {
  if (state() != QAbstractItemView::EditingState)
    return true;
  if (QWidget *editor = indexWidget(currentIndex())) {
    if (auto *data = qobject_cast<CaixaData *>(editor); data && !data->confereOuAvisa())
      return false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
  return true;
}

// RevertModelCache closes the editor without committing, so the model keeps its previous value.
void GradeEdicao::cancelaEdicao() {
  if (state() != QAbstractItemView::EditingState)
    return;
  if (QWidget *editor = indexWidget(currentIndex()))
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

QWidget *DelegateEdicao::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const {
  QWidget *w = GridDelegate::createEditor(parent, option, index);
  if (auto *e = qobject_cast<QLineEdit *>(w)) {
    // The pattern also fully matches an empty text and a lone minus sign, so the validator accepts
    // both; a tenth digit is refused while typing.
    if (m_tipo == Tipo::Inteiro)
      // Up to 9 digits: every such number fits the database's integer.
      e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?\\d{0,9}$")), e));
    // A width of 0 or less leaves the line edit's own length limit.
    if (m_largura > 0)
      e->setMaxLength(m_largura);
  }
  return w;
}

// A null grid skips taking the open cell. An invalid date returns false before any write is tried.
// Otherwise every pending row goes through the gateway in one transaction, and the result, ok or
// not, is reported to the user before it is returned.
bool salvaEdicoes(GradeEdicao *grade, Tdm &dm, MemTable &tabela, const TableGateway &gateway,
                  const QString &sucesso) {
  if (grade && !grade->confirmaEdicao())
    return false;
  OpcoesGravacao opcoes;
  opcoes.modo = ModoGravacao::TransacaoUnica;
  const ResultadoGravacao r = gravaPendentes(dm, tabela, gateway, opcoes);
  // Why the connection could not be opened, before what that did to the save.
  mostraFalhasDaConexao(dm);
  informaGravacao(r, sucesso);
  return r.ok();
}

// The description label is returned through `descricao`; it shows plain text, so a court
// description containing markup characters is shown as written, and it can be selected with the
// mouse for copying.
QWidget *criaPainelDescricao(QWidget *pai, QLabel **descricao) {
  auto *painel = new QFrame(pai);
  painel->setObjectName(QStringLiteral("pnlTCE"));
  painel->setFrameShape(QFrame::Panel);
  painel->setFrameShadow(QFrame::Sunken);
  auto *l = new QHBoxLayout(painel);
  l->setContentsMargins(6, 3, 6, 3);
  auto *rotulo = new QLabel(QStringLiteral("TCE-RJ: "), painel);
  rotulo->setObjectName(QStringLiteral("lblTCE"));
  QFont f = rotulo->font();
  f.setBold(true);
  rotulo->setFont(f);
  *descricao = new QLabel(painel);
  (*descricao)->setObjectName(QStringLiteral("pnlDescricao"));
  (*descricao)->setTextFormat(Qt::PlainText);
  (*descricao)->setTextInteractionFlags(Qt::TextSelectableByMouse);
  l->addWidget(rotulo);
  l->addWidget(*descricao, 1);
  return painel;
}

} // namespace tcerj
