/*
 * Prints a laid-out report on a printer in full-page mode, with the document's page layout and
 * name; an empty document, or a painter that cannot begin, returns false without printing.
 */
#include "reports/ui/report_print.h"

#include <QPainter>
#include <QPrinter>

#include "reports/report_renderer.h"

namespace tcerj {

bool imprimeRelatorio(const ReportDocument &doc, QPrinter &printer) {
  if (doc.pageCount() == 0)
    return false;
  printer.setFullPage(true);
  printer.setPageLayout(doc.pageLayout());
  printer.setDocName(doc.name());
  int de = 0, ate = doc.pageCount() - 1;
  // The dialog's page numbers start at 1 and the document's at 0. Example: a range of 2 to 5 on a
  // 3-page report gives de 1 and ate 2, so the last two pages print.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    de = qMax(0, printer.fromPage() - 1);
    ate = qMin(ate, printer.toPage() - 1);
  }
  QPainter p;
  if (!p.begin(&printer))
    return false;
  for (int i = de; i <= ate; ++i) {
    if (i > de)
      printer.newPage();
    doc.paintPage(p, i);
  }
  return p.end();
}

} // namespace tcerj
