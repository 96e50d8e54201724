#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "data/unsaved_edits.h"

class QAbstractButton;
class QAbstractItemView;
class QDialog;

namespace tcerj {

class MemTable;

// The one way a window lets typed input go. Attached to a dialog, it asks
// `pergunta` (kPerguntaDescartar unless the window has its own) whenever the
// window would close with input pending: Esc that reaches the window (a cell
// editor's own Esc cancels that cell only and goes no further), "&Voltar"
// wired through voltar(), the title bar's close, and the main window closing
// (liberaJanelasAbertas). "Sim" runs `descarta` and the window closes as it
// always did; "Não" leaves the window open with everything as typed.
class GuardaEdicoes : public QObject {
  Q_OBJECT
public:
  struct Edicoes {
    std::function<bool()> pendentes;  // anything typed and not saved?
    std::function<void()> descarta;   // drops it (may be empty)
    QString pergunta = kPerguntaDescartar;
  };
  GuardaEdicoes(QDialog *janela, Edicoes edicoes);
  ~GuardaEdicoes() override;

  // The guard of a grid window over an in-memory table: pending are the
  // table's unsaved edits and a cell editor holding typed text; discarding
  // closes the editor unwritten and reverts the table.
  static GuardaEdicoes *daTabela(QDialog *janela, QAbstractItemView *grade, MemTable *tabela,
                                 const QString &pergunta = kPerguntaDescartar);

  bool pendentes() const;
  // True when the window may let its input go: nothing pending, or the clerk
  // answered "Sim" (and it was discarded).
  bool liberaSaida();
  // The button closes the window the way "&Voltar" does: asks, then rejects.
  void ligaVoltar(QAbstractButton *botao);
  void voltar();

  // Before the program closes: each open guarded window, the most recent
  // first, asks; those answered "Sim" are closed. False as soon as one is
  // answered "Não": that window and those not yet asked stay open.
  static bool liberaJanelasAbertas();

protected:
  bool eventFilter(QObject *obj, QEvent *ev) override;

private:
  QPointer<QDialog> m_janela;
  Edicoes m_edicoes;
};

// True when the grid has a cell editor open with text typed into it.
bool celulaDigitada(const QAbstractItemView *grade);
// Closes the grid's open cell editor without writing it.
void cancelaCelula(QAbstractItemView *grade);

} // namespace tcerj
