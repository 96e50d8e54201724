#pragma once
#include <QDialog>
#include <functional>

#include "reports/report_renderer.h"

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QPushButton;

namespace tcerj {

struct PreviewOptions {
  enum class Zoom { Percent, PageWidth, WholePage };
  Zoom zoom = Zoom::Percent;
  int percent = 100;     // with Zoom::Percent
  bool maximized = true;
  QString caption;       // window title; the report's name when empty
  bool waitWindow = false; // show "Aguarde..." while the report is laid out
};

// The report preview: pages one at a time, navigation, zoom, print through the
// system's dialog and save, PDF first.
class ReportPreview : public QDialog {
  Q_OBJECT
public:
  explicit ReportPreview(ReportDocument document, const PreviewOptions &options = {},
                         QWidget *parent = nullptr);

  int currentPage() const { return pagina_; } // 0-based
  void showPage(int page);
  void setZoom(PreviewOptions::Zoom zoom, int percent = 100);
  // The resolution the page is drawn at, in dots per inch of the screen.
  int pageDpi() const;
  const ReportDocument &document() const { return doc_; }

  // What the buttons do, without their dialogs.
  bool saveTo(const QString &path);
  bool printTo(QPrinter &printer);

public Q_SLOTS:
  void salvar();
  void imprimir();

protected:
  bool eventFilter(QObject *o, QEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

private:
  void desenha();
  void zoomEscolhido(int indice);

  ReportDocument doc_;
  PreviewOptions::Zoom zoom_ = PreviewOptions::Zoom::Percent;
  int percent_ = 100;
  int pagina_ = 0;
  int dpiDesenhado_ = 0;
  QScrollArea *scroll_;
  QLabel *lblPagina_;
  QSpinBox *spnPagina_;
  QLabel *lblTotal_;
  QComboBox *cboZoom_;
  QToolButton *btnPrimeira_, *btnAnterior_, *btnProxima_, *btnUltima_;
  QPushButton *btnImprimir_, *btnSalvar_, *btnFechar_;
};

// One call for a report window: lay the report out and show it in the preview,
// modally. Returns when the preview closes.
// A report that cannot be laid out (a name it uses is unknown) shows its
// error instead.
void mostraRelatorio(const ReportDefinition &definition, ReportRowSource &rows,
                     const PreviewOptions &options = {}, QWidget *parent = nullptr);
// A report made of sections, each with its own rows.
void mostraRelatorio(const ReportDefinition &definition, const PreviewOptions &options = {},
                     QWidget *parent = nullptr);

} // namespace tcerj
