#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "generation/ui/generation_window.h"
#include "main_window/ui/main_window.h"
#include "platform/localization.h"
#include "platform/ui/message_box_presenter.h"
#include "shell/data_module.h"

namespace {

// While a picture is taken no message box may cover the windows: the
// messages go to standard error.
class MensagensNoTerminal final : public tcerj::MessagePresenter {
public:
  tcerj::MessageAnswer present(const tcerj::Message &m) override {
    std::fprintf(stderr, "%s\n", m.text.toLocal8Bit().constData());
    return tcerj::MessageAnswer::Ok;
  }
};

// TCERJ_CAPTURA=file.png: opens "Gerar Arquivos", saves a picture of the screen
// to the file and ends the program (the pictures of the README). With
// TCERJ_CAPTURA_MENU naming a menu item (mnuRelFontes...), that item is chosen
// instead and the picture is of the window it opens; TCERJ_CAPTURA_BOTOES
// names buttons of that window (comma-separated) to press before the picture.
// With TCERJ_CAPTURA_GERAR=1 the picture is taken after a run with the
// inputs of the last one (TCERJPARAM.INI).
void agendaCaptura(tcerj::TFrmPrincipalRJ &janela, const QString &arquivo, bool gerar) {
  auto captura = [&janela, arquivo](int espera) {
    QTimer::singleShot(espera, &janela, [&janela, arquivo] {
      QScreen *tela = janela.screen();
      QWidget *modal = QApplication::activeModalWidget();
      const bool ok = modal ? modal->grab().save(arquivo) : tela && tela->grabWindow(0).save(arquivo);
      QCoreApplication::exit(ok ? 0 : 1);
    });
  };
  const QString menu = qEnvironmentVariable("TCERJ_CAPTURA_MENU");
  if (!menu.isEmpty()) {
    const QStringList botoes = qEnvironmentVariable("TCERJ_CAPTURA_BOTOES").split(u',', Qt::SkipEmptyParts);
    // The item's window is modal: what follows is scheduled before it opens
    // and runs inside it.
    QTimer::singleShot(1000, &janela, [botoes] {
      QWidget *aberta = QApplication::activeModalWidget();
      for (const QString &nome : botoes)
        if (auto *b = aberta ? aberta->findChild<QAbstractButton *>(nome.trimmed()) : nullptr)
          b->click();
    });
    captura(1500);
    QTimer::singleShot(0, &janela, [&janela, menu] {
      if (auto *item = janela.findChild<QAction *>(menu))
        item->trigger();
    });
    return;
  }
  QTimer::singleShot(0, &janela, [&janela, gerar, captura] {
    janela.gerarArquivos();
    auto *geracao = qobject_cast<tcerj::TfrmGeraArquivoTXT *>(janela.filho());
    if (!gerar || !geracao) {
      captura(1500);
      return;
    }
    QObject::connect(geracao, &tcerj::TfrmGeraArquivoTXT::geracaoTerminada, &janela, [captura] { captura(1000); });
    QTimer::singleShot(500, geracao, [geracao] {
      if (auto *b = geracao->findChild<QPushButton *>(QStringLiteral("btnGeraArq")))
        b->click();
    });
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
  const QString captura = qEnvironmentVariable("TCERJ_CAPTURA");
  tcerj::MessageBoxPresenter caixas;
  MensagensNoTerminal terminal;
  if (captura.isEmpty())
    tcerj::setMessagePresenter(&caixas);
  else
    tcerj::setMessagePresenter(&terminal);

  tcerj::Tdm dm;
  tcerj::TFrmPrincipalRJ janela(dm);
  if (!janela.carrega())
    return 1;
  // Without a window manager (a bare X server) the maximised state is not
  // applied: the work area is given directly as well.
  if (QScreen *tela = janela.screen())
    janela.setGeometry(tela->availableGeometry());
  janela.showMaximized();

  if (!captura.isEmpty())
    agendaCaptura(janela, captura, qEnvironmentVariable("TCERJ_CAPTURA_GERAR") == QLatin1String("1"));
  return app.exec();
}
