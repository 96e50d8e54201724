#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "annexes/ui/annex_catalogue_window.h"
#include "annexes/ui/d200_windows.h"
#include "generation/ui/generation_window.h"
#include "main_window/ui/main_window.h"
#include "platform/localization.h"
#include "shell/program_version.h"
#include "reports/ui/report_preview.h"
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
// inputs of the last one (TCERJPARAM.INI). TCERJ_CAPTURA_ANEXOS=MM opens the
// annex catalogue on month MM instead; TCERJ_CAPTURA_ANEXO names a row
// ("MODELO 6") to click, whose report is then built ("conta:entidade" of
// TCERJ_CAPTURA_CONTA for model 6) and pictured in its preview.
void agendaCaptura(tcerj::TFrmPrincipalRJ &janela, const QString &arquivo, bool gerar) {
  auto captura = [&janela, arquivo](int espera) {
    QTimer::singleShot(espera, &janela, [&janela, arquivo] {
      QScreen *tela = janela.screen();
      QWidget *modal = QApplication::activeModalWidget();
      // Without a window manager the preview is not maximised: it is given the screen.
      if (auto *preview = qobject_cast<tcerj::ReportPreview *>(modal); preview && tela) {
        preview->setGeometry(tela->availableGeometry());
        QApplication::processEvents();
      }
      const bool ok = modal ? modal->grab().save(arquivo) : tela && tela->grabWindow(0).save(arquivo);
      QCoreApplication::exit(ok ? 0 : 1);
    });
  };
  const QString mes = qEnvironmentVariable("TCERJ_CAPTURA_ANEXOS");
  if (!mes.isEmpty()) {
    const QString anexo = qEnvironmentVariable("TCERJ_CAPTURA_ANEXO");
    const QStringList conta = qEnvironmentVariable("TCERJ_CAPTURA_CONTA").split(u':');
    captura(anexo.isEmpty() ? 1500 : 3000);
    QTimer::singleShot(0, &janela, [&janela, mes, anexo, conta] {
      janela.anexos();
      auto *catalogo = qobject_cast<tcerj::TfrmRJ_ANEXOS *>(janela.filho());
      if (!catalogo)
        return;
      if (auto *meses = catalogo->findChild<QComboBox *>(QStringLiteral("cboMes")))
        meses->setCurrentIndex(mes.toInt() - 1);
      int linha = -1;
      for (int i = 0; i < tcerj::catalogoAnexos().size(); ++i)
        if (tcerj::catalogoAnexos()[i].modelo == anexo)
          linha = i;
      if (linha < 0)
        return;
      // The model's window is modal: what it is asked is scheduled before it opens.
      QTimer::singleShot(800, &janela, [conta] {
        if (auto *m6 = qobject_cast<tcerj::TfrmModelo6 *>(QApplication::activeModalWidget())) {
          if (conta.size() == 2)
            m6->escolheConta(conta[0], conta[1].toInt());
          QTimer::singleShot(0, m6->botaoOk(), &QPushButton::click);
        } else if (auto *w = qobject_cast<tcerj::TfrmRelatorioAnexo *>(QApplication::activeModalWidget())) {
          QTimer::singleShot(0, w->botaoOk(), &QPushButton::click);
        }
      });
      catalogo->abreAnexo(linha);
    });
    return;
  }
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

const char *const kAjuda =
    "Arquivos do SIGFIS (TCE-RJ), relacionamentos, responsáveis e anexos municipais.\n"
    "\n"
    "Uso:\n"
    "  tcerj [opções do Qt]\n"
    "  tcerj --help | --version\n"
    "\n"
    "O programa de janelas trabalha na instalação (a pasta que tem o KVOR.INI) da\n"
    "pasta do programa ou da pasta indicada pela variável de ambiente TCERJ_HOME.\n"
    "TCERJ_REGISTRO pode indicar um arquivo INI no lugar do registro do usuário.\n"
    "\n"
    "  -h, --help, --ajuda   mostra esta ajuda\n"
    "  --version, --versao   mostra a versão do programa\n"
    "  -platform NOME        plataforma de janelas do Qt (por exemplo offscreen)\n"
    "  -style NOME           estilo das janelas do Qt (por exemplo fusion)\n"
    "\n"
    "As demais opções do Qt para programas de janelas também valem. As variáveis\n"
    "de ambiente e os arquivos que o programa lê e grava: man tcerj.\n";

bool pedeAjuda(int argc, char **argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--ajuda") == 0)
      return true;
  return false;
}

} // namespace

int main(int argc, char **argv) {
  // Answered before any window system is needed: a terminal without a
  // display gets them too.
  if (tcerj::pedeVersao(argc, argv)) {
    std::printf("%s\n", qPrintable(tcerj::linhaDeVersao(QStringLiteral("tcerj"))));
    return 0;
  }
  if (pedeAjuda(argc, argv)) {
    std::fputs(kAjuda, stdout);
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
