/*
 * Provides the common dialog for annex reports and the one path by which any built report reaches
 * the screen. imprime() asks the subclass's monta() for a report, then passes it to exibe().
 * exibe() lays the report out under the wait window and hands the document either to the receiver
 * installed with setReceptorDeRelatorios or to a modal ReportPreview. The receiver is one static
 * function shared by every window and every exibe() call.
 */
#include "annexes/ui/annex_report_window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/messages.h"
#include "platform/ui/wait_window.h"

namespace tcerj {

namespace {
// A function-local static starts as an empty function, so exibe() shows the preview until a
// receiver is installed.
TfrmRelatorioAnexo::Receptor &receptor() {
  static TfrmRelatorioAnexo::Receptor r;
  return r;
}
} // namespace

TfrmRelatorioAnexo::TfrmRelatorioAnexo(const ContextoAnexo &contexto, const QString &legenda,
                                       const QString &painel, QWidget *parent, const QString &textoOk)
    : QDialog(parent), m_contexto(contexto) {
  setWindowTitle(legenda);
  setModal(true);
  // Openers create these windows with new and call exec(); deletion on close is what releases
  // them.
  setAttribute(Qt::WA_DeleteOnClose);

  pnlTitulo = new QLabel(painel, this);
  pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
  pnlTitulo->setFrameShape(QFrame::Panel);
  pnlTitulo->setFrameShadow(QFrame::Raised);
  pnlTitulo->setMinimumHeight(36);
  pnlTitulo->setAutoFillBackground(true);
  QPalette p = pnlTitulo->palette();
  p.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
  p.setColor(QPalette::WindowText, Qt::white);
  pnlTitulo->setPalette(p);
  QFont f = pnlTitulo->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  pnlTitulo->setFont(f);

  m_entradas = new QWidget(this);
  m_entradas->setObjectName(QStringLiteral("pnlEntradas"));

  btnOk = new QPushButton(textoOk, this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  // OK is the default button, so Enter builds the report, while Voltar never takes the default
  // role.
  btnOk->setDefault(true);
  btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
  btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
  btnVoltar->setAutoDefault(false);
  // The bool result of imprime() is dropped; on failure the window simply stays open.
  connect(btnOk, &QPushButton::clicked, this, [this] { imprime(); });
  connect(btnVoltar, &QPushButton::clicked, this, &QDialog::close);

  auto *botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnOk);
  botoes->addWidget(btnVoltar);
  auto *l = new QVBoxLayout(this);
  l->addWidget(pnlTitulo);
  l->addWidget(m_entradas, 1);
  l->addLayout(botoes);
}

bool TfrmRelatorioAnexo::imprime() {
  QString erroMontagem;
  const std::optional<RelatorioAnexo> r = monta(&erroMontagem);
  if (!r) {
    // An empty erroMontagem means monta() has already told the user, so nothing more is shown.
    if (!erroMontagem.isEmpty())
      aviso(erroMontagem);
    return false;
  }
  return exibe(*r, opcoesPreview(), this);
}

PreviewOptions TfrmRelatorioAnexo::opcoesPreview() const {
  PreviewOptions o;
  o.caption = windowTitle();
  return o;
}

bool TfrmRelatorioAnexo::exibe(const RelatorioAnexo &relatorio, const PreviewOptions &opcoes, QWidget *parent) {
  ReportDocument doc;
  {
    WaitScope aguarde(parent);
    // Layout progress is forwarded to the wait window as a percentage.
    doc = relatorio.documento([&aguarde](int p) { aguarde.window().setPercent(p); });
  }
  if (!doc.ok()) {
    erro(doc.error());
    return false;
  }
  // When a receiver is installed it takes the document instead of the preview, and the call counts
  // as shown.
  if (receptor()) {
    receptor()(doc);
    return true;
  }
  ReportPreview preview(std::move(doc), opcoes, parent);
  preview.exec();
  return true;
}

void TfrmRelatorioAnexo::setReceptorDeRelatorios(Receptor r) { receptor() = std::move(r); }

void comJanelaDeEspera(QWidget *parent, const std::function<void()> &trabalho) {
  WaitScope aguarde(parent);
  // trabalho runs synchronously, and the wait window lasts exactly as long as the call.
  trabalho();
}

} // namespace tcerj
