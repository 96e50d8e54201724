#pragma once
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

#include "reports/report_data.h"
#include "reports/report_definition.h"

class QPainter;

namespace tcerj {

namespace detail {
class Superficie;       // what a page is drawn on (the painter or the PDF writer)
struct PaginasProntas;  // hears of the pages the layout is done with
class PaginasGuardadas; // the pages of a document, kept compact
} // namespace detail

// One band as it lands on a page: where, how tall after growing, and the texts
// of its elements (the page count is filled in as the page is painted).
struct PlacedBand {
  const ReportBand *band = nullptr;
  double y = 0;      // mm from the top of the paper
  double height = 0; // mm
  QVector<QString> texts;    // one per element
  QVector<double> offsets;   // how far each element was pushed down, mm
  QVector<double> heights;   // each element's height, mm
  QVector<bool> shown;       // false for elements left to another piece of a split band
};

// A laid-out report: its pages, ready to paint on any device. It keeps its own
// copy of the definition, so it outlives the one it was made from. The pages
// are kept compact (see detail/report_pages.h) and rebuilt one at a time when
// asked for, so a document of thousands of pages costs little memory; copies
// share them.
class ReportDocument {
public:
  // Why the report could not be laid out (a name it uses is unknown); a
  // document with an error has no pages and writes no file.
  QString error() const { return error_; }
  bool ok() const { return error_.isEmpty() && def_ != nullptr; }
  int pageCount() const;
  const ReportPageSetup &pageSetup() const { return def_->page; }
  QString name() const { return def_ ? def_->name : QString(); }
  // The bands of page `i`, rebuilt from what is kept.
  QVector<PlacedBand> page(int i) const;

  // Paints one page on the painter's device, full paper size from its top left
  // corner, scaled by the device's resolution.
  void paintPage(QPainter &painter, int page) const;
  // One page as a picture at the given resolution (the preview's zoom).
  QImage pageImage(int page, int dpi) const;

  bool writePdf(const QString &path, QString *error = nullptr) const;
  // The paper, orientation and margins of the pages (printing lives in the
  // UI library: reports/ui/report_print.h).
  QPageLayout pageLayout() const;

private:
  friend class ReportEngine;
  // What of a page is drawn: all of it, or all but the texts that hold the
  // page count ("%2"), or those alone (a page drawn before the count is known
  // gets them at the end).
  enum class Parte { Tudo, SemContagem, Contagem };
  void desenha(const QVector<PlacedBand> &page, int pageCount, detail::Superficie &s, Parte parte) const;
  // One band: all of it, or what does not change from one row to the next
  // (fills, frames, boxes, lines, pictures), or its texts.
  enum class Camada { Tudo, Fundo, Textos };
  void desenhaFaixa(const PlacedBand &f, int pageCount, detail::Superficie &s, Parte parte, Camada camada) const;
  static bool temContagem(const PlacedBand &f, int element);
  std::shared_ptr<const ReportDefinition> def_;
  // The pages while they are laid out (and, on the road straight to a PDF
  // file, until they are drawn); a document given out keeps them in
  // `guardadas_` instead.
  QVector<QVector<PlacedBand>> pages_;
  std::shared_ptr<const detail::PaginasGuardadas> guardadas_;
  QString error_;
};

class ReportEngine {
public:
  // Reads every row of the source (the main body) and of each section, checks
  // the names the report uses, and lays it out in pages. The progress
  // callback, when given, hears the percentage of rows placed.
  static ReportDocument layout(const ReportDefinition &definition, ReportRowSource &rows,
                               const std::function<void(int)> &progress = {});
  // A report made of sections alone.
  static ReportDocument layout(const ReportDefinition &definition,
                               const std::function<void(int)> &progress = {});
  // Lays the report out and writes its PDF at once: each page is drawn on a
  // thread of its own as soon as the layout is done with it, and the page
  // count of "Página n de m" is drawn on every page at the end. `rows` feeds
  // the main body (null for a report of sections alone). False with the
  // reason when the report cannot be laid out or the file written; the file
  // is written whole or not at all.
  static bool writePdf(const ReportDefinition &definition, ReportRowSource *rows, const QString &path,
                       QString *error = nullptr);

private:
  static void build(ReportDocument &doc, ReportDefinition definition, ReportRowSource *rows,
                    const std::function<void(int)> &progress, detail::PaginasProntas *ouvinte);
};

// The straight road to a file: lay out and write the PDF.
bool salvaPdf(const ReportDefinition &definition, ReportRowSource &rows, const QString &path,
              QString *error = nullptr);
bool salvaPdf(const ReportDefinition &definition, const QString &path, QString *error = nullptr);

} // namespace tcerj
