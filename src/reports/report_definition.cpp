/*
 * Builds report elements and resolves the few derived properties the layout needs. The anonymous
 * helpers set a ReportElement's kind, its rectangle and, for text, its ReportValue. Each rpt maker
 * then fills in only the fields that value reads: text, field, mask, scope, callback or picture.
 * ReportFont::toQFont adds a fallback family list, sizeMm applies the orientation, textHeight
 * measures wrapped text through detail::quebra, and keepsOneLine resolves TextFit::Auto.
 */
#include "reports/report_definition.h"

#include "reports/detail/report_support.h"

namespace tcerj {

namespace {

// Chooses a fallback chain by substring of the lowercased name: "times", "serif" or "roman"
// selects serif families, then "courier" or "mono" selects monospace ones, and anything else
// selects sans-serif. The requested name always comes first, so an installed family wins, and the
// matching style hint is written to dica. For example, "Courier New" contains "courier" and gets
// TypeWriter.
QStringList familias(const QString &pedida, QFont::StyleHint &dica) {
  const QString f = pedida.toLower();
  if (f.contains(QLatin1String("times")) || f.contains(QLatin1String("serif")) ||
      f.contains(QLatin1String("roman"))) {
    dica = QFont::Serif;
    return {pedida, QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
            QStringLiteral("DejaVu Serif"), QStringLiteral("serif")};
  }
  if (f.contains(QLatin1String("courier")) || f.contains(QLatin1String("mono"))) {
    dica = QFont::TypeWriter;
    return {pedida, QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
            QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")};
  }
  dica = QFont::SansSerif;
  return {pedida, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
          QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")};
}

ReportElement elemento(ReportElement::Kind k, double x, double y, double w, double h) {
  ReportElement e;
  e.kind = k;
  e.x = x;
  e.y = y;
  e.w = w;
  e.h = h;
  return e;
}

ReportElement textual(ReportValue v, double x, double y, double w, double h) {
  ReportElement e = elemento(ReportElement::Kind::Text, x, y, w, h);
  e.value = v;
  return e;
}

} // namespace

QFont ReportFont::toQFont() const {
  QFont::StyleHint dica = QFont::AnyStyle;
  const QStringList lista = familias(family, dica);
  // The whole list is set so Qt tries each family in order. The style hint covers the case where
  // none of them is installed.
  QFont f(lista.first());
  f.setFamilies(lista);
  f.setStyleHint(dica);
  f.setPointSizeF(size);
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  // Unhinted glyphs scale linearly, so a line measured at one resolution keeps
  // its width on the preview, the printer and the PDF.
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

QSizeF ReportPageSetup::sizeMm() const {
  const QSizeF s = QPageSize(size).size(QPageSize::Millimeter);
  // QPageSize gives portrait dimensions, so landscape swaps them: A4 landscape is 297 x 210 mm.
  return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

namespace rpt {

ReportElement text(double x, double y, double w, double h, const QString &texto) {
  ReportElement e = textual(ReportValue::Constant, x, y, w, h);
  e.text = texto;
  return e;
}

ReportElement field(double x, double y, double w, double h, const QString &coluna,
                    const QString &mascara) {
  ReportElement e = textual(ReportValue::Field, x, y, w, h);
  e.field = coluna;
  e.mask = mascara;
  return e;
}

ReportElement computed(double x, double y, double w, double h,
                       std::function<QString(const ReportRow &)> f) {
  ReportElement e = textual(ReportValue::Computed, x, y, w, h);
  e.compute = std::move(f);
  return e;
}

ReportElement pageNumber(double x, double y, double w, double h, const QString &modelo) {
  ReportElement e = textual(ReportValue::PageNumber, x, y, w, h);
  e.text = modelo;
  return e;
}

ReportElement rowNumber(double x, double y, double w, double h) {
  return textual(ReportValue::RowNumber, x, y, w, h);
}

ReportElement sum(double x, double y, double w, double h, const QString &coluna,
                  ReportScope escopo, const QString &mascara) {
  ReportElement e = textual(ReportValue::Sum, x, y, w, h);
  e.field = coluna;
  e.scope = escopo;
  e.mask = mascara;
  return e;
}

ReportElement count(double x, double y, double w, double h, ReportScope escopo) {
  ReportElement e = textual(ReportValue::Count, x, y, w, h);
  e.scope = escopo;
  return e;
}

ReportElement total(double x, double y, double w, double h, const QString &nome,
                    ReportScope escopo, const QString &mascara) {
  ReportElement e = textual(ReportValue::Total, x, y, w, h);
  e.field = nome;
  e.scope = escopo;
  e.mask = mascara;
  return e;
}

ReportElement box(double x, double y, double w, double h) {
  return elemento(ReportElement::Kind::Box, x, y, w, h);
}

ReportElement line(double x1, double y1, double x2, double y2) {
  // The line is stored as an origin plus a delta, so w and h may be negative: line(10, 5, 2, 5)
  // gives x 10 and w -8.
  return elemento(ReportElement::Kind::Line, x1, y1, x2 - x1, y2 - y1);
}

ReportElement image(double x, double y, double w, double h, const QImage &img) {
  ReportElement e = elemento(ReportElement::Kind::Image, x, y, w, h);
  e.picture = img;
  return e;
}

} // namespace rpt

// quebra writes the height into altura through its last argument. The width is floored at 0.1 mm
// so a very narrow cell still measures: a 20 mm cell is broken at 19.7 mm.
double rpt::textHeight(const ReportFont &fonte, const QString &texto, double largura) {
  double altura = 0;
  // A little narrower than the cell: the PDF breaks lines with its own
  // widths, which may differ from these by a hair.
  detail::quebra(texto, fonte, qMax(0.1, largura - 0.3), altura);
  return altura;
}

// An explicit fit wins. For Auto, constant text wraps, and fields and computed values stay on one
// line only when they carry a mask. Every engine-made number (page, row, group row, sum, count,
// total) falls to the default and stays on one line.
bool rpt::keepsOneLine(const ReportElement &e) {
  switch (e.fit) {
  case TextFit::OneLine: return true;
  case TextFit::Wrap: return false;
  case TextFit::Auto: break;
  }
  switch (e.value) {
  case ReportValue::Constant: return false;
  case ReportValue::Field:
  case ReportValue::Computed: return !e.mask.isEmpty();
  default: return true;
  }
}

} // namespace tcerj
