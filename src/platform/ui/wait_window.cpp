/*
 * A fixed 320 by 90 frameless, always-on-top, translucent window holds a label and a 0 to 100
 * progress bar. mostra centres it on the parent's screen, or the primary one, and paints it at
 * once. setPercent switches between busy and percentage modes and clamps values. Both pump pending
 * events, leaving user input out, so the window paints while the caller keeps the thread busy.
 */
#include "platform/ui/wait_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace tcerj {

WaitWindow::WaitWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmAguarde"));
  setWindowTitle(QStringLiteral("Aguarde..."));
  setWindowOpacity(kOpacidade);
  // Showing it leaves the focus in the window that started the work.
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(24, 16, 24, 16);
  lblAguarde_ = new QLabel(QStringLiteral("Aguarde..."), this);
  lblAguarde_->setObjectName(QStringLiteral("lblAguarde"));
  lblAguarde_->setAlignment(Qt::AlignCenter);
  QFont f = lblAguarde_->font();
  f.setPointSize(f.pointSize() + 4);
  f.setBold(true);
  lblAguarde_->setFont(f);
  pbProgresso_ = new QProgressBar(this);
  pbProgresso_->setObjectName(QStringLiteral("pbProgresso"));
  pbProgresso_->setRange(0, 100);
  pbProgresso_->setValue(0);
  pbProgresso_->setFormat(QStringLiteral("%p%"));
  pbProgresso_->setTextVisible(true);
  l->addWidget(lblAguarde_);
  l->addWidget(pbProgresso_);
  setFixedSize(320, 90);
}

void WaitWindow::mostra() {
  QScreen *tela = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (tela) {
    QRect r = rect();
    r.moveCenter(tela->availableGeometry().center());
    move(r.topLeft());
  }
  show();
  raise();
  repaint();
  // Clicks and keys stay queued, so the user cannot act while the work runs.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WaitWindow::setPercent(int percent) {
  if (percent < 0) {
    // Work of unknown length: the bar runs as busy.
    if (pbProgresso_->maximum() != 0)
      pbProgresso_->setRange(0, 0);
    if (isVisible())
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return;
  }
  // Leaving busy mode restores the 0..100 range.
  if (pbProgresso_->maximum() == 0)
    pbProgresso_->setRange(0, 100);
  // For example, 150 becomes 100. An unchanged value returns early, so frequent calls with the
  // same percentage skip the repaint and event pumping.
  const int p = qBound(0, percent, 100);
  if (p == pbProgresso_->value())
    return;
  pbProgresso_->setValue(p);
  if (isVisible()) {
    pbProgresso_->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

int WaitWindow::percent() const { return pbProgresso_->value(); }

} // namespace tcerj
