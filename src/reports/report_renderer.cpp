// The front of the band report engine: a definition and its rows in, a
// laid-out document out. The parts live beside it, by what each does:
//   report_checks          the names and totals checked before the layout
//   report_expressions     the formulas of the totals
//   detail/report_rows.h   the rows between a source and the layout
//   report_pagination      the layout in pages
//   report_support         text measured and broken into lines, and what
//                          the layout and the drawing share besides
//   report_surfaces        drawing a page on a painter or a PDF
//   report_pdf             writing the PDF file, the drawing on its own thread
//   pdf_writer, pdf_fonts, pdf_content   the PDF file itself
// Their shared declarations are in detail/, which nothing outside src/reports/
// includes.
#include "reports/report_renderer.h"

#include <QPainter>
#include <optional>
#include <vector>

#include "reports/detail/report_checks.h"
#include "reports/detail/report_pages.h"
#include "reports/detail/report_pagination.h"
#include "reports/detail/report_rows.h"
#include "reports/detail/report_surfaces.h"

namespace tcerj {

using detail::LinhasSecao;
using detail::Nomes;
using detail::PaginasProntas;

namespace {

QPageLayout layoutDaPagina(const ReportPageSetup &s) {
  return QPageLayout(QPageSize(s.size), s.orientation, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

} // namespace

void ReportEngine::build(ReportDocument &doc, ReportDefinition def, ReportRowSource *principal,
                         const std::function<void(int)> &progress, PaginasProntas *ouvinte) {
  if (principal) {
    // The main body is the first section, fed by the rows given.
    ReportSection corpo;
    corpo.groups = std::move(def.groups);
    corpo.detail = std::move(def.detail);
    corpo.rows = std::shared_ptr<ReportRowSource>(principal, [](ReportRowSource *) {});
    QVector<ReportTotal> expressoes;
    for (const ReportTotal &t : std::as_const(def.totals))
      (t.field.isEmpty() ? expressoes : corpo.totals).append(t);
    def.totals = expressoes;
    def.sections.prepend(std::move(corpo));
  }
  def.groups.clear();
  def.detail = ReportBand();
  QVector<std::optional<QStringList>> colunas;
  std::vector<std::shared_ptr<ReportRowSource>> fontes;
  std::vector<LinhasSecao> linhas;
  for (ReportSection &s : def.sections) {
    colunas.append(s.rows ? s.rows->columns() : std::optional<QStringList>(QStringList()));
    linhas.emplace_back(s.rows.get());
    fontes.push_back(std::move(s.rows)); // the document keeps no source
  }
  const Nomes nomes(def, colunas);
  doc.error_ = nomes.erro(); // before the definition moves: the message names it
  doc.def_ = std::make_shared<const ReportDefinition>(std::move(def));
  // A document given out keeps each page compact as soon as the layout is
  // done with it: only the pages still open are whole in memory.
  std::shared_ptr<detail::PaginasGuardadas> guardadas;
  PaginasProntas guarda;
  if (!ouvinte) {
    guardadas = std::make_shared<detail::PaginasGuardadas>(*doc.def_);
    guarda.prontas = [&doc, &guardadas](int n) {
      for (int i = guardadas->quantas(); i < n; ++i) {
        guardadas->guarda(doc.pages_[i]);
        doc.pages_[i] = QVector<PlacedBand>();
      }
    };
    ouvinte = &guarda;
  }
  if (doc.error_.isEmpty())
    detail::paginaRelatorio(*doc.def_, linhas, nomes.totais(), doc.pages_, ouvinte, progress);
  if (ouvinte->fim)
    ouvinte->fim();
  if (guardadas) {
    doc.pages_.clear();
    if (doc.error_.isEmpty())
      doc.guardadas_ = std::move(guardadas);
  }
  if (!doc.error_.isEmpty())
    return;
  // A source that failed midway gives no document: never a report with part
  // of its rows.
  for (const auto &f : fontes)
    if (f && !f->error().isEmpty()) {
      doc.error_ = f->error();
      doc.pages_.clear();
      doc.guardadas_.reset();
      break;
    }
}

int ReportDocument::pageCount() const {
  return guardadas_ ? guardadas_->quantas() : int(pages_.size());
}

QVector<PlacedBand> ReportDocument::page(int i) const {
  if (i < 0 || i >= pageCount())
    return {};
  return guardadas_ ? guardadas_->pagina(i) : pages_[i];
}

ReportDocument ReportEngine::layout(const ReportDefinition &definition, ReportRowSource &rows,
                                    const std::function<void(int)> &progress) {
  ReportDocument doc;
  build(doc, definition, &rows, progress, nullptr);
  return doc;
}

ReportDocument ReportEngine::layout(const ReportDefinition &definition,
                                    const std::function<void(int)> &progress) {
  ReportDocument doc;
  build(doc, definition, nullptr, progress, nullptr);
  return doc;
}

void ReportDocument::paintPage(QPainter &p, int indice) const {
  if (!def_ || indice < 0 || indice >= pageCount())
    return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  detail::SuperficiePintor s(p);
  desenha(page(indice), pageCount(), s, Parte::Tudo);
  p.restore();
}

QImage ReportDocument::pageImage(int indice, int dpi) const {
  const QSizeF mm = def_ ? def_->page.sizeMm() : QSizeF(210, 297);
  QImage img(qMax(1, qRound(mm.width() * dpi / 25.4)), qMax(1, qRound(mm.height() * dpi / 25.4)),
             QImage::Format_RGB32);
  img.setDotsPerMeterX(qRound(dpi / 0.0254));
  img.setDotsPerMeterY(qRound(dpi / 0.0254));
  img.fill(Qt::white);
  QPainter p(&img);
  paintPage(p, indice);
  return img;
}

QPageLayout ReportDocument::pageLayout() const {
  return def_ ? layoutDaPagina(def_->page) : QPageLayout();
}

} // namespace tcerj
