#include <QApplication>

#include "platform/ui/message_box_presenter.h"
#include "shell/data_module.h"
#include "shell/ui/interim_window.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TCE-RJ"));
  tcerj::MessageBoxPresenter mensagens;
  tcerj::setMessagePresenter(&mensagens);

  tcerj::Tdm dm;
  tcerj::JanelaProvisoria janela(dm);
  if (!janela.carrega())
    return 1;
  janela.show();
  return app.exec();
}
