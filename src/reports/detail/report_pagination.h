#pragma once
#include <QHash>
#include <QMutex>
#include <QString>
#include <QVector>
#include <functional>
#include <vector>

#include "reports/detail/report_checks.h"
#include "reports/detail/report_rows.h"
#include "reports/report_renderer.h"

// Laying a checked report out in pages. Internal to src/reports/.
namespace tcerj::detail {

// Told as the layout is done with pages (it will not touch them again), so
// that they can be drawn while the next ones are laid out.
struct PaginasProntas {
  QMutex trava; // held while the list of pages grows or shrinks
  std::function<void(int)> prontas; // pages [0, n) are done
  std::function<void()> fim;        // the layout ended (also when it failed)
};

// Places the bands of `d` in `paginas`, reading each section's rows from
// `linhas` as it goes: groups, keep-together, headings repeated on the pages a
// section or group runs on to, bands taller than a page split over pages,
// sums, counts and totals. `ouvinte`, when given, hears of the pages done with
// (and holds `trava` while `paginas` grows or shrinks); `progresso` the
// percentage of rows placed, or -1 while rows of unknown number still arrive.
void paginaRelatorio(const ReportDefinition &d, std::vector<LinhasSecao> &linhas,
                     const QHash<QString, Total> &totais, QVector<QVector<PlacedBand>> &paginas,
                     PaginasProntas *ouvinte, const std::function<void(int)> &progresso);

} // namespace tcerj::detail
