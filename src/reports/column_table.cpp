/*
 * Lays out a list report's columns side by side from x_, building a bold title band, a detail band
 * of fields and a totals band from the same column list, so the three stay aligned. Each column's
 * x is the sum of the widths before it. A column with a total name gets a summed total, and
 * applyTo puts titles, detail and section totals into a report section.
 */
#include "reports/column_table.h"

namespace tcerj {

ColumnTable::ColumnTable(QVector<ListColumn> colunas) : colunas_(std::move(colunas)) {}

double ColumnTable::width() const {
  double w = 0;
  for (const ListColumn &c : colunas_)
    w += c.width;
  return w;
}

ReportBand ColumnTable::titles() const {
  int linhas = 1;
  for (const ListColumn &c : colunas_)
    linhas = std::max(linhas, int(c.title.count(QLatin1Char('\n'))) + 1);
  ReportFont negrito = fonte_;
  negrito.bold = true;
  // As tall as the title that takes most lines in its column's width.
  const double recuo = moldura_ ? 2 * kRecuoTitulo : 0;
  double altura = altura_ * linhas;
  for (const ListColumn &c : colunas_)
    altura = std::max(altura, rpt::textHeight(negrito, c.title, c.width - recuo) + recuo);
  ReportBand b(altura);
  double x = x_;
  for (const ListColumn &c : colunas_) {
    ReportElement e = rpt::text(x, 0, c.width, altura, c.title);
    e.fontSpec = negrito;
    e.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    e.framed(moldura_);
    b << e;
    x += c.width;
  }
  return b;
}

ReportBand ColumnTable::detail() const {
  ReportBand b(altura_);
  double x = x_;
  for (const ListColumn &c : colunas_) {
    ReportElement e = rpt::field(x, 0, c.width, altura_, c.field, c.mask);
    e.fontSpec = fonte_;
    e.alignment = c.alignment;
    e.framed(moldura_);
    b << e;
    x += c.width;
  }
  return b;
}

ReportBand ColumnTable::totals(ReportScope scope) const {
  // The label cell covers every column before the first total column: with widths 20, 60 and 30
  // and a total only on the third, rotulo_ fills 80 right-aligned and the total starts at x_ + 80.
  // With no total columns an empty band is returned, and a total on the first column leaves no
  // label.
  int primeiro = -1;
  for (int i = 0; i < colunas_.size(); ++i)
    if (!colunas_[i].total.isEmpty()) {
      primeiro = i;
      break;
    }
  if (primeiro < 0)
    return ReportBand();
  ReportBand b(altura_);
  double x = x_;
  double rotulo = 0;
  for (int i = 0; i < primeiro; ++i)
    rotulo += colunas_[i].width;
  if (rotulo > 0) {
    ReportElement e = rpt::text(x, 0, rotulo, altura_, rotulo_);
    e.fontSpec = fonte_;
    e.fontSpec.bold = true;
    e.right().framed(moldura_);
    b << e;
  }
  x += rotulo;
  for (int i = primeiro; i < colunas_.size(); ++i) {
    const ListColumn &c = colunas_[i];
    if (!c.total.isEmpty()) {
      ReportElement e = rpt::total(x, 0, c.width, altura_, c.total, scope, c.mask);
      e.fontSpec = fonte_;
      e.fontSpec.bold = true;
      e.alignment = c.alignment;
      e.framed(moldura_);
      b << e;
    } else if (moldura_) {
      b << rpt::box(x, 0, c.width, altura_);
    }
    x += c.width;
  }
  return b;
}

// One sum per total column, over that column's field, named as its total so the totals band can
// refer to it.
QVector<ReportTotal> ColumnTable::totalDefinitions() const {
  QVector<ReportTotal> r;
  for (const ListColumn &c : colunas_)
    if (!c.total.isEmpty())
      r.append(ReportTotal::sum(c.total, c.field));
  return r;
}

// The column header and detail are replaced, while the totals are appended below the footer's
// current content and added to the section's totals.
void ColumnTable::applyTo(ReportSection &s) const {
  s.columnHeader = titles();
  s.detail = detail();
  const ReportBand t = totals(ReportScope::Section);
  if (!t.isEmpty()) {
    // Below whatever the footer already holds.
    const double topo = s.footer.height;
    for (ReportElement e : t.elements) {
      e.y += topo;
      s.footer << e;
    }
    s.footer.height = topo + t.height;
  }
  s.totals += totalDefinitions();
}

} // namespace tcerj
