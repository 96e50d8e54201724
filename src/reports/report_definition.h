#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

#include "reports/report_data.h"

namespace tcerj {

// A report is described as data: bands of elements placed in millimetres, and
// the groups that break the rows. It does not know where it will be printed;
// ReportEngine lays it out and the result paints on a PDF, a printer or the
// preview alike.

struct ReportFont {
  QString family = QStringLiteral("Arial");
  double size = 9;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  // The font to paint with. Families the reports ask for (Times New Roman,
  // Arial, Courier New) fall back to metric-compatible or at least same-style
  // families when the machine lacks them.
  QFont toQFont() const;
  bool operator==(const ReportFont &) const = default;
};

// What a text element prints.
enum class ReportValue {
  Constant,   // the text itself
  Field,      // a column of the current row
  Computed,   // a callback over the current row
  PageNumber, // %1 the page, %2 the page count
  RowNumber,  // position of the row in the report (1, 2, ...)
  GroupRowNumber, // position of the row inside its innermost group
  Sum,        // sum of a column, exact (Decimal)
  Count,      // number of rows
  Total,      // a named total of the report (ReportTotal), by `field`
};

// The rows a Sum or Count takes in.
enum class ReportScope {
  Group,  // rows of the group whose footer (or header) holds the element
  Section, // rows of the current section (or main body) so far
  Page,   // rows placed on the current page so far
  Report, // rows placed so far: the grand total in the summary, the running
          // total ("a transportar") in a page footer
};

// How a text that is wider than its cell prints. Texts wrap at spaces inside
// the cell; amounts, dates, codes and numbers keep one line. Either way a text
// that still does not fit (a word longer than the cell, more lines than the
// cell is tall) prints in the size that fits: nothing is drawn outside a cell.
enum class TextFit {
  Auto,    // OneLine for numbers the engine prints (sums, totals, counts, page
           // and row numbers) and for fields with a mask; Wrap for the rest
  Wrap,    // broken at spaces into lines
  OneLine, // kept on one line, smaller when wider than the cell
};

struct ReportElement {
  enum class Kind { Text, Box, Line, Image };
  Kind kind = Kind::Text;
  // Position inside the band, in mm. A line goes from (x, y) to (x + w, y + h).
  double x = 0, y = 0, w = 0, h = 0;

  ReportValue value = ReportValue::Constant;
  // The constant text, or the template of the other values: "%1" stands for the
  // value (page number, field, sum...) and "%2" for the page count. An empty
  // template prints the value alone.
  QString text;
  QString field;
  std::function<QString(const ReportRow &)> compute;
  QString mask; // number or date mask, see report_formats.h
  ReportScope scope = ReportScope::Report;
  int digits = 0; // page numbers padded with zeros to this many digits

  ReportFont fontSpec;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool growing = false;   // wraps its text and grows downwards, pushing what lies below
  TextFit fit = TextFit::Auto;
  bool frame = false;     // a box drawn around the text
  bool stretching = false; // a box or line that lengthens with its band
  QColor color = Qt::black;
  QColor fillColor;       // invalid: not filled
  double penWidth = 0.2;  // mm
  QImage picture;

  // Chainable touches, so that a definition reads one element a line.
  ReportElement &font(const QString &family, double size) { fontSpec.family = family; fontSpec.size = size; return *this; }
  ReportElement &size(double pt) { fontSpec.size = pt; return *this; }
  ReportElement &bold(bool on = true) { fontSpec.bold = on; return *this; }
  ReportElement &italic(bool on = true) { fontSpec.italic = on; return *this; }
  ReportElement &underline(bool on = true) { fontSpec.underline = on; return *this; }
  ReportElement &left() { alignment = Qt::AlignLeft | Qt::AlignVCenter; return *this; }
  ReportElement &center() { alignment = Qt::AlignHCenter | Qt::AlignVCenter; return *this; }
  ReportElement &right() { alignment = Qt::AlignRight | Qt::AlignVCenter; return *this; }
  ReportElement &top() { alignment = (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop; return *this; }
  ReportElement &grows(bool on = true) { growing = on; if (on) top(); return *this; }
  ReportElement &framed(bool on = true) { frame = on; return *this; }
  ReportElement &oneLine() { fit = TextFit::OneLine; return *this; } // an amount or date given as text
  ReportElement &wraps() { fit = TextFit::Wrap; return *this; }
  ReportElement &stretches(bool on = true) { stretching = on; return *this; }
  ReportElement &format(const QString &m) { mask = m; return *this; }
  ReportElement &within(ReportScope s) { scope = s; return *this; }
  ReportElement &fill(const QColor &c) { fillColor = c; return *this; }
  ReportElement &pen(double mm, const QColor &c = Qt::black) { penWidth = mm; color = c; return *this; }
  ReportElement &zeroPadded(int n) { digits = n; return *this; }
};

// Element makers, in a namespace of their own so that a report definition can
// say `using namespace tcerj::rpt;` without their short names meeting others.
namespace rpt {
ReportElement text(double x, double y, double w, double h, const QString &texto);
ReportElement field(double x, double y, double w, double h, const QString &coluna,
                    const QString &mascara = QString());
ReportElement computed(double x, double y, double w, double h,
                       std::function<QString(const ReportRow &)> f);
// "Página %1 de %2" unless another template is given ("Pag. %1 de %2" with zeroPadded(2)).
ReportElement pageNumber(double x, double y, double w, double h,
                         const QString &modelo = QStringLiteral("Página %1 de %2"));
ReportElement rowNumber(double x, double y, double w, double h);
ReportElement sum(double x, double y, double w, double h, const QString &coluna,
                  ReportScope escopo, const QString &mascara);
ReportElement count(double x, double y, double w, double h, ReportScope escopo);
// A named total (a column sum or an expression over totals) at the scope:
// "Total %1" with the mask "#,0.00" prints "Total 0,00" for a list without rows.
ReportElement total(double x, double y, double w, double h, const QString &nome,
                    ReportScope escopo, const QString &mascara);
ReportElement box(double x, double y, double w, double h);
ReportElement line(double x1, double y1, double x2, double y2);
ReportElement image(double x, double y, double w, double h, const QImage &img);

// The height, in mm, that the text takes broken into lines at the width (mm)
// in the font, explicit line ends included: what a cell must be given for
// the text to print whole inside it at its own size.
double textHeight(const ReportFont &fonte, const QString &texto, double largura);
// Whether the element's text is kept on one line (TextFit::Auto resolved).
bool keepsOneLine(const ReportElement &e);
} // namespace rpt

struct ReportBand {
  double height = 0; // mm; the band grows when a growing element needs more
  QVector<ReportElement> elements;
  QColor shading;    // fills the whole width of the band when valid
  // Where (mm from the band's top) the band may be divided between two pages:
  // the summary apart from its signatures. A band that does not fit where it
  // falls moves whole to the next page, unless that would leave more than a
  // third of the page empty and it can be divided at one of these.
  QVector<double> breaks;
  // When set and false for the row, the band is left out.
  std::function<bool(const ReportRow &)> printWhen;

  ReportBand() = default;
  explicit ReportBand(double h) : height(h) {}
  ReportBand &operator<<(const ReportElement &e) { elements.append(e); return *this; }
  ReportBand &add(const ReportElement &e) { elements.append(e); return *this; }
  ReportBand &shaded(const QColor &c) { shading = c; return *this; }
  bool isEmpty() const { return height <= 0 && elements.isEmpty(); }
};

struct ReportGroup {
  // The group breaks whenever its key changes from one row to the next (or an
  // outer group's does). The key is the column's printed text, or the callback's.
  QString field;
  std::function<QString(const ReportRow &)> key;
  ReportBand header;
  ReportBand footer;
  bool newPage = false;      // each group starts on a page of its own
  // A group that does not fit where it starts moves whole to the next page,
  // unless that would leave more than a third of the page empty: then it
  // runs on from where it starts, divided between its rows.
  bool keepTogether = false;
  bool repeatHeader = false; // a group that runs on to a new page shows its header again at the top
};

// A named total. Either the exact sum of a column of the rows of the section
// (or main body) that declares it, or an expression over other totals, with
// + - * and parentheses, numbers written with "." ("SALDO + CREDITOS - 0.5").
// Names are upper-case identifiers shared by the whole report: a summary may
// add up the totals of several sections. A total is read at a scope: the
// rows of the current group, of the page, or all rows so far; an expression
// is worked out at the scope of the element that prints it.
struct ReportTotal {
  QString name;
  QString field;
  QString expression;

  static ReportTotal sum(const QString &nome, const QString &coluna) { return {nome, coluna, {}}; }
  static ReportTotal formula(const QString &nome, const QString &expressao) { return {nome, {}, expressao}; }
};

// One list of a document with several: its own rows, groups and totals, laid
// out after the previous section on the same pages (page numbers run on).
struct ReportSection {
  QString name;                // for error messages
  std::shared_ptr<ReportRowSource> rows; // read once, when the report is laid out
  ReportBand header;           // the section's heading, once at its start
  bool repeatHeader = false;   // ...and again at the top of every page the section runs on to
  ReportBand columnHeader;     // column titles under the heading, repeated on every page of the section
  QVector<ReportGroup> groups; // outermost first
  ReportBand detail;           // once per row
  ReportBand footer;           // after the last row, also when there is none ("Total 0,00")
  QVector<ReportTotal> totals; // sums of this section's columns (and expressions)
  bool newPage = false;        // starts on a page of its own
};

struct ReportPageSetup {
  QPageSize::PageSizeId size = QPageSize::A4;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QMarginsF margins{6.35, 6.35, 6.35, 6.35}; // mm: left, top, right, bottom

  QSizeF sizeMm() const; // with the orientation applied
  double contentWidth() const { return sizeMm().width() - margins.left() - margins.right(); }
};

// The whole document. The main body (groups and detail) takes the rows given
// to ReportEngine::layout; the sections follow it, each with its own rows; the
// summary comes after everything. A definition with sections alone has no
// main body (leave groups and detail empty).
//
// Names are checked when the report is laid out: a field, group key, column
// sum or total that its row source (or the report) does not have is an error
// naming it, never a blank on the page.
struct ReportDefinition {
  QString name; // document title of the PDF and default file name
  ReportPageSetup page;
  ReportBand pageHeader; // top of every page
  ReportBand title;      // once, under the first page header
  QVector<ReportGroup> groups; // outermost first
  ReportBand detail;     // once per row
  QVector<ReportTotal> totals; // of the main body's rows, and expressions over any total
  QVector<ReportSection> sections;
  ReportBand summary;    // once, after the last row
  ReportBand pageFooter; // bottom of every page
};

} // namespace tcerj
