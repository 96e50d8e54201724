#pragma once
#include <QString>
#include <QVector>

#include "reports/report_definition.h"

namespace tcerj {

// One column of a list: its title ("\n" splits it in lines), the field it
// prints, its width in mm, the mask, the alignment, and the name of the total
// printed under it (empty: none). Everything after the width may be left out
// of a column's braces: each member has its default here.
struct ListColumn {
  QString title;
  QString field;
  double width = 20;
  QString mask{};
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  QString total{};
};

// A list described once by its columns: the titles, the detail line, the
// totals line and the totals they print all come from the same list, so a
// title cannot sit over another column's values nor a total under the wrong
// one. The totals are exact sums (Decimal) named as the columns say.
//
//   ColumnTable t({{"Data", "DTLAN", 25, kFormatoData},
//                  {"Natureza do Crédito", "NOME", 120},
//                  {"Valor", "CREDI", 35, "#,0.00", Qt::AlignRight, "ANEXO_I"}});
//   ReportSection s;
//   s.header << text(0, 0, t.width(), 6, "ANEXO I").bold();
//   t.applyTo(s); // titles on every page of the section, lines, "Total" and its sum
class ColumnTable {
public:
  static constexpr double kRecuoTitulo = 0.6; // mm between a framed title and its frame

  explicit ColumnTable(QVector<ListColumn> colunas);

  ColumnTable &at(double x) { x_ = x; return *this; }       // left edge, mm
  ColumnTable &rowHeight(double mm) { altura_ = mm; return *this; }
  ColumnTable &font(const ReportFont &f) { fonte_ = f; return *this; }
  ColumnTable &framed(bool on) { moldura_ = on; return *this; }
  ColumnTable &totalLabel(const QString &t) { rotulo_ = t; return *this; }

  const QVector<ListColumn> &columns() const { return colunas_; }
  double width() const;
  // Bold, framed titles, each wrapped inside its column: the band is as tall
  // as the title that takes most lines.
  ReportBand titles() const;
  ReportBand detail() const;  // one line per row
  // The label (over the columns before the first total) and each column's
  // total at the scope; empty when no column has a total.
  ReportBand totals(ReportScope scope = ReportScope::Section) const;
  QVector<ReportTotal> totalDefinitions() const;
  // Titles repeated on every page the section runs on to, the detail, the
  // totals line added to the footer's end, and the totals declared.
  void applyTo(ReportSection &section) const;

private:
  QVector<ListColumn> colunas_;
  double x_ = 0;
  double altura_ = 5;
  ReportFont fonte_;
  bool moldura_ = true;
  QString rotulo_ = QStringLiteral("Total");
};

} // namespace tcerj
