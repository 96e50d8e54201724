/*
 * Dims the program behind a modal dialog with a translucent, frameless, application-modal window
 * that fills a screen's work area with one dark colour. mostraComFundo gives the dialog to this
 * backdrop and shows the backdrop. After the delay, a timer runs the dialog's own exec inside a
 * local event loop, and quits that loop once exec returns. The backdrop then hides, and the dialog
 * goes back to its owner.
 */
#include "platform/ui/backdrop.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace tcerj {

Backdrop::Backdrop(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmFundo"));
  setWindowOpacity(kOpacidade);
  // paintEvent fills the whole rect, so no system background needs drawing first.
  setAttribute(Qt::WA_NoSystemBackground);
  setWindowModality(Qt::ApplicationModal);
  cobreAreaDeTrabalho(parent);
}

void Backdrop::cobreAreaDeTrabalho(const QWidget *referencia) {
  QScreen *tela = referencia ? referencia->screen() : nullptr;
  if (!tela)
    tela = QGuiApplication::primaryScreen();
  // With no screen at all, the geometry is left as it was.
  if (tela)
    setGeometry(tela->availableGeometry());
}

void Backdrop::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0x20, 0x28, 0x30));
}

int mostraComFundo(QDialog &dialog, int atrasoMs) {
  QWidget *dono = dialog.parentWidget();
  QWidget *referencia = dono ? dono : QApplication::activeWindow();
  Backdrop fundo(referencia ? referencia->window() : nullptr);
  // Sized again by referencia's own screen, since the constructor used only its top-level window.
  fundo.cobreAreaDeTrabalho(referencia);

  // While it is shown the dialog belongs to the backdrop, so that the window
  // system keeps it above the backdrop; its owner gets it back afterwards.
  const Qt::WindowFlags flags = dialog.windowFlags();
  dialog.setParent(&fundo, flags);

  int resultado = QDialog::Rejected;
  QEventLoop laco;
  // The timer belongs to fundo, and the lambda's reference captures stay valid because laco blocks
  // this function until the lambda quits it.
  QTimer::singleShot(atrasoMs, &fundo, [&] {
    resultado = dialog.exec();
    laco.quit();
  });
  fundo.show();
  fundo.raise();
  laco.exec(QEventLoop::DialogExec);
  fundo.hide();

  dialog.setParent(dono, flags);
  return resultado;
}

} // namespace tcerj
