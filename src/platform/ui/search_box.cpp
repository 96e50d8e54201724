/*
 * Adds two behaviours to a QLineEdit through objects parented to the box, so they are deleted with
 * it. The validator upper-cases the text in place and accepts any input. The event filter turns Up
 * and Down key presses into focus moves along the focus chain, and lets every other event through.
 */
#include "platform/ui/search_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace tcerj {
namespace {

class ValidadorMaiusculas final : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString &texto, int &) const override {
    texto = texto.toUpper();
    return Acceptable;
  }
};

class FiltroSetas final : public QObject {
public:
  explicit FiltroSetas(QLineEdit *caixa) : QObject(caixa), m_caixa(caixa) {}

protected:
  bool eventFilter(QObject *obj, QEvent *ev) override {
    if (obj == m_caixa && ev->type() == QEvent::KeyPress) {
      const auto *k = static_cast<QKeyEvent *>(ev);
      // Shift- or Ctrl-arrows keep their usual editing meaning.
      if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier) {
        if (k->key() == Qt::Key_Down)
          return moveFoco(true);
        if (k->key() == Qt::Key_Up)
          return moveFoco(false);
      }
    }
    return false;
  }

private:
  bool moveFoco(bool adiante) {
    QWidget *w = adiante ? m_caixa->nextInFocusChain() : m_caixa->previousInFocusChain();
    // Skip widgets that cannot take the focus by tab (labels, frames).
    while (w && w != m_caixa
           && (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(m_caixa->window())))
      w = adiante ? w->nextInFocusChain() : w->previousInFocusChain();
    if (w && w != m_caixa)
      w->setFocus(adiante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // The arrow is consumed even when no other widget took the focus.
    return true;
  }
  QLineEdit *m_caixa;
};

} // namespace

void maiusculas(QLineEdit *caixa) { caixa->setValidator(new ValidadorMaiusculas(caixa)); }

void setasMovemFoco(QLineEdit *caixa) { caixa->installEventFilter(new FiltroSetas(caixa)); }

} // namespace tcerj
