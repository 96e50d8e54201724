/*
 * Shows a Message as a QMessageBox over the active window and runs it modally. A Question gets Yes
 * and No, and Escape means No. Every other icon gets only OK and answers Ok.
 */
#include "platform/ui/message_box_presenter.h"

#include <QApplication>
#include <QMessageBox>

namespace tcerj {

MessageAnswer MessageBoxPresenter::present(const Message &m) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(m.caption);
  box.setText(m.text);
  switch (m.icon) {
  case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
  case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
  case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
  case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
  }
  if (m.icon == MessageIcon::Question) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Any padrao other than Yes makes No the default button.
    box.setDefaultButton(m.padrao == MessageAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    // Closing the box any way but Yes answers No.
    return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return MessageAnswer::Ok;
}

} // namespace tcerj
