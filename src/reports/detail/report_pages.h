#pragma once
#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QVector>
#include <memory>

#include "reports/report_renderer.h"

class QTemporaryFile;

// The pages of a laid-out document, kept compact. Internal to src/reports/.
namespace tcerj::detail {

// Each page, once the layout is done with it, becomes bytes (its bands by
// number, where they stand, their texts) in a buffer that goes to a temporary
// file whenever it passes a few hundred kilobytes; a page is read back and
// rebuilt when it is drawn. So a document holds a few bytes per page in memory
// however long it runs, and a short one never opens a file. When no temporary
// file can be written the bytes stay in memory: the report is still shown,
// only at a larger cost.
class PaginasGuardadas {
public:
  // The bands are numbered from `d`, which must outlive the pages (the
  // document keeps it).
  explicit PaginasGuardadas(const ReportDefinition &d);
  ~PaginasGuardadas();
  PaginasGuardadas(const PaginasGuardadas &) = delete;
  PaginasGuardadas &operator=(const PaginasGuardadas &) = delete;

  // Keeps the next page.
  void guarda(const QVector<PlacedBand> &pagina);
  int quantas() const { return int(inicio_.size()); }
  // Page `i` as it was kept; the last one read is kept at hand.
  QVector<PlacedBand> pagina(int i) const;
  // How many of the bytes are in the temporary file (0: all in memory).
  qint64 noArquivo() const { return noArquivo_; }

private:
  void despeja(); // the buffer to the file
  QByteArray le(qint64 de, qint64 ate) const;

  QVector<const ReportBand *> faixas_;
  QHash<const ReportBand *, int> numeros_;
  QVector<qint64> inicio_; // where each page starts in the bytes kept
  qint64 total_ = 0;       // bytes kept
  QByteArray buffer_;      // the bytes from noArquivo_ on
  qint64 noArquivo_ = 0;
  std::unique_ptr<QTemporaryFile> arquivo_;
  bool semArquivo_ = false; // the temporary file failed: everything in memory
  mutable QMutex trava_;    // reading moves the file's position
  mutable int lida_ = -1;
  mutable QVector<PlacedBand> paginaLida_;
};

} // namespace tcerj::detail
