/*
 * Shows a laid-out report in a modal dialog, with a toolbar for paging, zoom, printing, saving as
 * PDF and closing, above a scroll area that holds the current page as a picture. Every page move
 * goes through showPage and every zoom change through setZoom. Both end in desenha, which repaints
 * with pageImage only when the resolution from pageDpi differs from the one last drawn.
 * mostraRelatorio lays the report out, optionally behind a wait window that hears the percentage,
 * and shows the error instead of the dialog when the document is not ok.
 */
#include "reports/ui/report_preview.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/messages.h"
#include "reports/ui/report_print.h"
#include "platform/ui/wait_window.h"

namespace tcerj {

namespace {

// One zoom choice of the combo box: its label, its kind and, for Percent, the percentage.
struct ItemZoom {
  const char *texto;
  PreviewOptions::Zoom zoom;
  int percent;
};

// The order matters: zoomEscolhido and setZoom map combo box indexes to these entries one to one,
// and the two fitted zooms ignore percent.
const ItemZoom kZooms[] = {
    {"Largura da página", PreviewOptions::Zoom::PageWidth, 0},
    {"Página inteira", PreviewOptions::Zoom::WholePage, 0},
    {"50 %", PreviewOptions::Zoom::Percent, 50},
    {"75 %", PreviewOptions::Zoom::Percent, 75},
    {"100 %", PreviewOptions::Zoom::Percent, 100},
    {"125 %", PreviewOptions::Zoom::Percent, 125},
    {"150 %", PreviewOptions::Zoom::Percent, 150},
    {"200 %", PreviewOptions::Zoom::Percent, 200},
};

// Creates an auto-raised tool button that carries an object name, so it can be found by that name.
QToolButton *botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica) {
  auto *b = new QToolButton(pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setText(texto);
  b->setToolTip(dica);
  b->setAutoRaise(true);
  return b;
}

} // namespace

// Keeps the document as doc_; the title falls back to the report's name when no caption is given.
ReportPreview::ReportPreview(ReportDocument document, const PreviewOptions &options, QWidget *parent)
    : QDialog(parent), doc_(std::move(document)) {
  setObjectName(QStringLiteral("frmVisualizar"));
  setWindowTitle(options.caption.isEmpty() ? doc_.name() : options.caption);
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

  auto *barra = new QHBoxLayout;
  btnPrimeira_ = botao(this, "btnPrimeira", QStringLiteral("|<"), QStringLiteral("Primeira página"));
  btnAnterior_ = botao(this, "btnAnterior", QStringLiteral("<"), QStringLiteral("Página anterior"));
  spnPagina_ = new QSpinBox(this);
  spnPagina_->setObjectName(QStringLiteral("spnPagina"));
  // An empty document still gets a range of 1 to 1, so the spin box stays valid; the label then
  // reads "de 0".
  spnPagina_->setRange(1, qMax(1, doc_.pageCount()));
  lblTotal_ = new QLabel(QStringLiteral("de %1").arg(doc_.pageCount()), this);
  lblTotal_->setObjectName(QStringLiteral("lblTotal"));
  btnProxima_ = botao(this, "btnProxima", QStringLiteral(">"), QStringLiteral("Próxima página"));
  btnUltima_ = botao(this, "btnUltima", QStringLiteral(">|"), QStringLiteral("Última página"));
  cboZoom_ = new QComboBox(this);
  cboZoom_->setObjectName(QStringLiteral("cboZoom"));
  for (const ItemZoom &z : kZooms)
    cboZoom_->addItem(QString::fromUtf8(z.texto));
  btnImprimir_ = new QPushButton(QStringLiteral("Imprimir"), this);
  btnImprimir_->setObjectName(QStringLiteral("btnImprimir"));
  btnSalvar_ = new QPushButton(QStringLiteral("Salvar"), this);
  btnSalvar_->setObjectName(QStringLiteral("btnSalvar"));
  btnFechar_ = new QPushButton(QStringLiteral("Fechar"), this);
  btnFechar_->setObjectName(QStringLiteral("btnFechar"));
  for (QWidget *w : {static_cast<QWidget *>(btnPrimeira_), static_cast<QWidget *>(btnAnterior_),
                     static_cast<QWidget *>(spnPagina_), static_cast<QWidget *>(lblTotal_),
                     static_cast<QWidget *>(btnProxima_), static_cast<QWidget *>(btnUltima_),
                     static_cast<QWidget *>(cboZoom_)})
    barra->addWidget(w);
  barra->addStretch();
  barra->addWidget(btnImprimir_);
  barra->addWidget(btnSalvar_);
  barra->addWidget(btnFechar_);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("scrPagina"));
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  lblPagina_ = new QLabel;
  lblPagina_->setObjectName(QStringLiteral("lblPagina"));
  scroll_->setWidget(lblPagina_);
  // The filter lets the fitted zooms redraw when the viewport, rather than the dialog, changes
  // size.
  scroll_->viewport()->installEventFilter(this);

  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(4, 4, 4, 4);
  l->addLayout(barra);
  l->addWidget(scroll_, 1);

  connect(btnPrimeira_, &QToolButton::clicked, this, [this] { showPage(0); });
  connect(btnAnterior_, &QToolButton::clicked, this, [this] { showPage(pagina_ - 1); });
  connect(btnProxima_, &QToolButton::clicked, this, [this] { showPage(pagina_ + 1); });
  connect(btnUltima_, &QToolButton::clicked, this, [this] { showPage(doc_.pageCount() - 1); });
  // The spin box counts from 1, while pages are indexed from 0.
  connect(spnPagina_, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });
  connect(cboZoom_, &QComboBox::activated, this, &ReportPreview::zoomEscolhido);
  connect(btnImprimir_, &QPushButton::clicked, this, &ReportPreview::imprimir);
  connect(btnSalvar_, &QPushButton::clicked, this, &ReportPreview::salvar);
  connect(btnFechar_, &QPushButton::clicked, this, &QDialog::accept);

  // A starting size for the window when it is not maximized; maximizing is applied after the zoom
  // is set.
  resize(900, 700);
  setZoom(options.zoom, options.percent);
  if (options.maximized)
    setWindowState(windowState() | Qt::WindowMaximized);
  showPage(0);
}

void ReportPreview::showPage(int page) {
  const int n = doc_.pageCount();
  // Clamps to the valid range, so buttons and keys may ask for one past either end: on a 5-page
  // report, showPage(7) shows index 4. With no pages, p stays 0.
  const int p = qBound(0, page, qMax(0, n - 1));
  const bool mudou = p != pagina_;
  pagina_ = p;
  {
    // The blocker keeps setValue from firing valueChanged, which would call showPage again.
    const QSignalBlocker b(spnPagina_);
    spnPagina_->setValue(p + 1);
  }
  btnPrimeira_->setEnabled(p > 0);
  btnAnterior_->setEnabled(p > 0);
  // With no pages, n - 1 is -1, so next and last stay disabled, as do first and previous at p 0.
  btnProxima_->setEnabled(p < n - 1);
  btnUltima_->setEnabled(p < n - 1);
  // desenha skips drawing when the resolution is unchanged, so a new page must clear the last
  // drawn resolution before it can be painted.
  if (mudou)
    dpiDesenhado_ = 0; // same zoom, another page: draw it
  desenha();
}

void ReportPreview::setZoom(PreviewOptions::Zoom zoom, int percent) {
  zoom_ = zoom;
  // A missing or non-positive percent falls back to 100.
  percent_ = percent > 0 ? percent : 100;
  const QSignalBlocker b(cboZoom_);
  // Selects the combo entry that matches the zoom; a percent that is not listed leaves the
  // previous selection in place. The blocker keeps this from calling zoomEscolhido back.
  for (int i = 0; i < int(std::size(kZooms)); ++i)
    if (kZooms[i].zoom == zoom && (zoom != PreviewOptions::Zoom::Percent || kZooms[i].percent == percent_))
      cboZoom_->setCurrentIndex(i);
  // A new zoom forces a redraw even when the resulting dpi equals the last one.
  dpiDesenhado_ = 0;
  desenha();
}

void ReportPreview::zoomEscolhido(int i) {
  if (i >= 0 && i < int(std::size(kZooms)))
    setZoom(kZooms[i].zoom, kZooms[i].percent);
}

// The resolution the page image is drawn at, never below 10. PageWidth fits the paper width into
// the viewport, less an 8 px border and the scroll bar: a 210 mm page in 800 px with a 17 px bar
// gives (792 - 17) * 25.4 / 210, about 93 dpi. WholePage takes the smaller of the width and height
// fits. Percent scales the screen's logical dpi, so 96 at 150 % gives 144.
int ReportPreview::pageDpi() const {
  // Without pages, the paper is taken as 210 x 297 mm instead of being asked of the document.
  const QSizeF mm = doc_.pageCount() > 0 ? doc_.pageSetup().sizeMm() : QSizeF(210, 297);
  const int tela = logicalDpiX();
  const QSize area = scroll_->viewport()->size() - QSize(8, 8);
  const int vertical = scroll_->verticalScrollBar()->sizeHint().width();
  switch (zoom_) {
  case PreviewOptions::Zoom::PageWidth:
    // Leave room for the vertical scroll bar a whole-width page will need.
    return qMax(10, int((area.width() - vertical) * 25.4 / mm.width()));
  case PreviewOptions::Zoom::WholePage:
    return qMax(10, int(qMin(area.width() * 25.4 / mm.width(), area.height() * 25.4 / mm.height())));
  case PreviewOptions::Zoom::Percent:
    break;
  }
  return qMax(10, tela * percent_ / 100);
}

void ReportPreview::desenha() {
  if (doc_.pageCount() == 0)
    return;
  const int dpi = pageDpi();
  // Nothing to do when this page is already on screen at this resolution; callers reset
  // dpiDesenhado_ to force a redraw.
  if (dpi == dpiDesenhado_)
    return;
  dpiDesenhado_ = dpi;
  const QImage img = doc_.pageImage(pagina_, dpi);
  lblPagina_->setPixmap(QPixmap::fromImage(img));
  // The label is sized to the image so the scroll area can scroll over the whole page.
  lblPagina_->resize(img.size());
}

// Percent zoom does not depend on the viewport's size, so only the fitted zooms redraw on resize;
// the event is always passed on to QDialog.
bool ReportPreview::eventFilter(QObject *o, QEvent *e) {
  // The fitted zooms follow the viewport, which the layout resizes after the window.
  if (o == scroll_->viewport() && e->type() == QEvent::Resize && zoom_ != PreviewOptions::Zoom::Percent)
    desenha();
  return QDialog::eventFilter(o, e);
}

void ReportPreview::keyPressEvent(QKeyEvent *e) {
  switch (e->key()) {
  case Qt::Key_PageDown:
    showPage(pagina_ + 1);
    return;
  case Qt::Key_PageUp:
    showPage(pagina_ - 1);
    return;
  case Qt::Key_Home:
    // Home and End jump to the first and last page only with Ctrl; without it they go on to the
    // dialog's own handling.
    if (e->modifiers() & Qt::ControlModifier) {
      showPage(0);
      return;
    }
    break;
  case Qt::Key_End:
    if (e->modifiers() & Qt::ControlModifier) {
      showPage(doc_.pageCount() - 1);
      return;
    }
    break;
  default:
    break;
  }
  QDialog::keyPressEvent(e);
}

bool ReportPreview::saveTo(const QString &path) {
  QString motivo;
  if (doc_.writePdf(path, &motivo))
    return true;
  // A failed write is shown to the user with the writer's reason, and the return value reports it
  // to the caller as well.
  erro(motivo);
  return false;
}

bool ReportPreview::printTo(QPrinter &printer) { return imprimeRelatorio(doc_, printer); }

void ReportPreview::salvar() {
  QFileDialog dlg(this, QStringLiteral("Salvar relatório"));
  dlg.setObjectName(QStringLiteral("dlgSalvar"));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setNameFilters({QStringLiteral("Arquivo PDF (*.pdf)")});
  dlg.setDefaultSuffix(QStringLiteral("pdf"));
  QString nome = doc_.name().trimmed();
  // Characters that file names on common systems reject become underscores; an empty name becomes
  // "Relatorio".
  nome.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
  dlg.selectFile((nome.isEmpty() ? QStringLiteral("Relatorio") : nome) + QStringLiteral(".pdf"));
  // Cancelling, or accepting with nothing chosen, saves nothing.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
    return;
  saveTo(dlg.selectedFiles().first());
}

void ReportPreview::imprimir() {
  QPrinter impressora(QPrinter::HighResolution);
  QPrintDialog dlg(&impressora, this);
  dlg.setObjectName(QStringLiteral("dlgImprimir"));
  // The print dialog limits page ranges to the document's pages, and to at least 1 to 1.
  dlg.setMinMax(1, qMax(1, doc_.pageCount()));
  dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (dlg.exec() != QDialog::Accepted)
    return;
  if (!printTo(impressora))
    erro(QStringLiteral("Não foi possível imprimir o relatório."));
}

namespace {

void mostra(const std::function<ReportDocument(const std::function<void(int)> &)> &monta,
            const PreviewOptions &options, QWidget *parent) {
  ReportDocument doc;
  if (options.waitWindow) {
    // The wait window lives only while the layout runs and closes at the end of this block, before
    // any error or preview is shown.
    WaitScope aguarde(parent);
    doc = monta([&aguarde](int p) { aguarde.window().setPercent(p); });
  } else {
    doc = monta({});
  }
  // A report that names what its rows lack is a fault of the program: say
  // so instead of showing blanks.
  if (!doc.ok()) {
    erro(doc.error());
    return;
  }
  // The document is moved into the dialog, which holds it while open; exec blocks until the dialog
  // closes.
  ReportPreview preview(std::move(doc), options, parent);
  preview.exec();
}

} // namespace

void mostraRelatorio(const ReportDefinition &definition, ReportRowSource &rows,
                     const PreviewOptions &options, QWidget *parent) {
  // The rows are read during layout, before the preview opens, so the source is needed only for
  // the length of this call.
  mostra([&](const std::function<void(int)> &p) { return ReportEngine::layout(definition, rows, p); },
         options, parent);
}

void mostraRelatorio(const ReportDefinition &definition, const PreviewOptions &options,
                     QWidget *parent) {
  mostra([&](const std::function<void(int)> &p) { return ReportEngine::layout(definition, p); },
         options, parent);
}

} // namespace tcerj
