/*
 * Guards dialogs so typed input is not lost without asking. Each GuardaEdicoes is a child of its
 * dialog and filters the dialog's Esc and close events. It also registers in a static list that
 * liberaJanelasAbertas walks newest first. liberaSaida asks only when pendentes reports something
 * and runs descarta on "Sim". The helpers find visible line editors directly under a grid's
 * viewport, to tell whether a cell holds typed text and to close it unwritten.
 */
#include "data/ui/unsaved_edits_guard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

#include "data/mem_table.h"
#include "platform/messages.h"

namespace tcerj {
namespace {

// The guards alive, oldest first: the main window asks the newest first.
QList<GuardaEdicoes *> &guardas() {
  static QList<GuardaEdicoes *> lista;
  return lista;
}

QList<QLineEdit *> editoresAbertos(const QAbstractItemView *grade) {
  QList<QLineEdit *> r;
  if (!grade)
    return r;
  for (QLineEdit *e : grade->viewport()->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
    if (e->isVisible())
      r << e;
  return r;
}

} // namespace

bool celulaDigitada(const QAbstractItemView *grade) {
  for (const QLineEdit *e : editoresAbertos(grade))
    if (e->isModified())
      return true;
  return false;
}

// RevertModelCache closes the editor without calling setModelData, so the typed text is not
// written.
void cancelaCelula(QAbstractItemView *grade) {
  for (QLineEdit *e : editoresAbertos(grade))
    Q_EMIT grade->itemDelegate()->closeEditor(e, QAbstractItemDelegate::RevertModelCache);
}

// Being the dialog's child, the guard is destroyed with it, and the destructor removes it from the
// list.
GuardaEdicoes::GuardaEdicoes(QDialog *janela, Edicoes edicoes)
    : QObject(janela), m_janela(janela), m_edicoes(std::move(edicoes)) {
  janela->installEventFilter(this);
  guardas().append(this);
}

GuardaEdicoes::~GuardaEdicoes() { guardas().removeAll(this); }

GuardaEdicoes *GuardaEdicoes::daTabela(QDialog *janela, QAbstractItemView *grade, MemTable *tabela,
                                       const QString &pergunta) {
  QPointer<QAbstractItemView> g(grade);
  QPointer<MemTable> t(tabela);
  // The QPointers make both lambdas skip a grid or table that is already gone.
  return new GuardaEdicoes(janela, {[g, t] { return (t && t->temPendentes()) || celulaDigitada(g); },
                                    [g, t] {
                                      if (g)
                                        cancelaCelula(g);
                                      if (t)
                                        t->reverteTudo();
                                    },
                                    pergunta});
}

bool GuardaEdicoes::pendentes() const { return m_edicoes.pendentes && m_edicoes.pendentes(); }

bool GuardaEdicoes::liberaSaida() {
  if (!pendentes())
    return true;
  // Any answer other than Yes keeps the input and the window.
  if (mostraMensagem(perguntaDescartar(m_edicoes.pergunta)) != MessageAnswer::Yes)
    return false;
  if (m_edicoes.descarta)
    m_edicoes.descarta();
  return true;
}

void GuardaEdicoes::ligaVoltar(QAbstractButton *botao) {
  connect(botao, &QAbstractButton::clicked, this, &GuardaEdicoes::voltar);
}

void GuardaEdicoes::voltar() {
  if (m_janela && liberaSaida())
    m_janela->reject();
}

bool GuardaEdicoes::liberaJanelasAbertas() {
  // Copied because closing windows can destroy guards and change the list. The QPointer detects a
  // guard deleted along the way.
  const QList<GuardaEdicoes *> lista = guardas();
  for (auto i = lista.crbegin(); i != lista.crend(); ++i) {
    QPointer<GuardaEdicoes> g(*i);
    // Hidden windows are not asked.
    if (!g || !g->m_janela || !g->m_janela->isVisible())
      continue;
    if (!g->liberaSaida())
      return false;
    if (g && g->m_janela)
      g->m_janela->reject();
  }
  return true;
}

bool GuardaEdicoes::eventFilter(QObject *obj, QEvent *ev) {
  if (obj == m_janela) {
    // Esc here is one no child took: a cell editor's Esc has cancelled its
    // cell and stopped there.
    if (ev->type() == QEvent::KeyPress) {
      auto *k = static_cast<QKeyEvent *>(ev);
      // Only Esc without modifiers is checked. Swallowing it on "Não" stops the dialog from
      // rejecting, while a released Esc passes on and the dialog closes.
      if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier && !liberaSaida())
        return true;
    } else if (ev->type() == QEvent::Close && m_janela->isVisible() && !liberaSaida()) {
      ev->ignore();
      return true;
    }
  }
  return QObject::eventFilter(obj, ev);
}

} // namespace tcerj
