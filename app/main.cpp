#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>

#include "platform/localization.h"
#include "platform/ui/message_box_presenter.h"
#include "shell/data_module.h"
#include "main_window/ui/main_window.h"

namespace {

// TCERJ_CAPTURA=file.png: opens "Gerar Arquivos", saves a picture of the screen
// to the file and ends the program (the pictures of the README). With
// TCERJ_CAPTURA_MENU naming a menu item (mnuRelFontes...), that item is chosen
// instead and the picture is of the window it opens; TCERJ_CAPTURA_BOTOES
// names buttons of that window (comma-separated) to press before the picture.
void agendaCaptura(tcerj::TFrmPrincipalRJ &janela, const QString &arquivo) {
  const QString menu = qEnvironmentVariable("TCERJ_CAPTURA_MENU");
  const QStringList botoes = qEnvironmentVariable("TCERJ_CAPTURA_BOTOES").split(u',', Qt::SkipEmptyParts);
  QTimer::singleShot(0, &janela, [&janela, menu] {
    if (menu.isEmpty())
      janela.gerarArquivos();
    else if (auto *item = janela.findChild<QAction *>(menu))
      item->trigger(); // a modal window: the timers below run inside it
  });
  QTimer::singleShot(1000, &janela, [botoes] {
    QWidget *aberta = QApplication::activeModalWidget();
    for (const QString &nome : botoes)
      if (auto *b = aberta ? aberta->findChild<QAbstractButton *>(nome.trimmed()) : nullptr)
        b->click();
  });
  QTimer::singleShot(1500, &janela, [&janela, arquivo] {
    QScreen *tela = janela.screen();
    QWidget *modal = QApplication::activeModalWidget();
    const bool ok = modal ? modal->grab().save(arquivo) : tela && tela->grabWindow(0).save(arquivo);
    QCoreApplication::exit(ok ? 0 : 1);
  });
}

} // namespace

int main(int argc, char **argv) {
  // Answered before any window system is needed.
  if (tcerj::pedeVersao(argc, argv)) {
    std::printf("%s\n", qPrintable(tcerj::linhaDeVersao(QStringLiteral("tcerj"))));
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(tcerj::kTituloAplicacao);
  tcerj::instalaPortugues(app);
  tcerj::MessageBoxPresenter mensagens;
  tcerj::setMessagePresenter(&mensagens);

  tcerj::Tdm dm;
  tcerj::TFrmPrincipalRJ janela(dm);
  if (!janela.carrega())
    return 1;
  // Without a window manager (a bare X server) the maximised state is not
  // applied: the work area is given directly as well.
  if (QScreen *tela = janela.screen())
    janela.setGeometry(tela->availableGeometry());
  janela.showMaximized();

  const QString captura = qEnvironmentVariable("TCERJ_CAPTURA");
  if (!captura.isEmpty())
    agendaCaptura(janela, captura);
  return app.exec();
}
