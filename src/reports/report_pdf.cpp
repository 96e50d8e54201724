// Writing a report to a PDF file: a document already laid out, or the layout
// and the drawing at once, on two threads (the layout tells which pages it is
// done with; a thread draws each of them; "Página n de m" gets its count at
// the end).
#include "reports/report_renderer.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <memory>

#include "formatting/general_functions.h"
#include "platform/file_write.h"
#include "reports/detail/report_pagination.h"
#include "reports/detail/report_support.h"
#include "reports/detail/report_surfaces.h"
#include "reports/pdf_writer.h"

namespace tcerj {

using detail::cadaFaixa;
using detail::PaginasProntas;
using detail::SuperficiePdf;

namespace {
// The program that made the file, as PDF readers show it.
QString criadorDoPdf() { return QStringLiteral("tcerj ") + VERSAO_PROGRAMA(); }
} // namespace

bool ReportDocument::writePdf(const QString &path, QString *error) const {
  if (!error_.isEmpty() || !def_) {
    if (error)
      *error = error_.isEmpty() ? QStringLiteral("Relatório vazio.") : error_;
    return false;
  }
  // Written as it is made to a file that takes the name only when whole: a
  // full disk leaves no half PDF in place of an older one.
  FileWrittenWhole arquivo(path);
  PdfWriter w;
  w.setOutput([&arquivo](const QByteArray &parte) { arquivo.write(parte); });
  w.setTitle(def_->name);
  w.setCreator(criadorDoPdf());
  SuperficiePdf s(w);
  const QSizeF papel = def_->page.sizeMm();
  const int paginas = pageCount();
  for (int i = 0; i < paginas; ++i) {
    w.beginPage(papel);
    desenha(page(i), paginas, s, Parte::Tudo);
    w.endPage();
  }
  w.finish();
  return arquivo.commit(error);
}

bool ReportEngine::writePdf(const ReportDefinition &definition, ReportRowSource *rows, const QString &path,
                            QString *error) {
  ReportDocument doc;
  // The file is written as the pages are drawn, whole or not at all (see
  // ReportDocument::writePdf).
  FileWrittenWhole arquivo(path);
  PdfWriter w;
  w.setOutput([&arquivo](const QByteArray &parte) { arquivo.write(parte); });
  w.setTitle(definition.name);
  w.setCreator(criadorDoPdf());
  const QSizeF papel = definition.page.sizeMm();
  // Every font the report can print, loaded here: the pages are drawn on
  // another thread.
  cadaFaixa(definition, [&w](const ReportBand &b) {
    for (const ReportElement &e : b.elements)
      if (e.kind == ReportElement::Kind::Text)
        w.prepareFont(e.fontSpec);
  });
  w.fixFonts();
  PaginasProntas ouvinte;
  QWaitCondition chegou;
  int prontas = 0;
  bool fim = false;
  std::unique_ptr<QThread> desenhista;
  // Draws each page as the layout is done with it; the page count waits.
  const auto desenhaProntas = [&] {
    SuperficiePdf s(w);
    for (int feita = 0;; ++feita) {
      QVector<PlacedBand> pagina;
      {
        QMutexLocker l(&ouvinte.trava);
        while (feita >= prontas && !fim)
          chegou.wait(&ouvinte.trava);
        if (feita >= prontas)
          return;
        pagina = doc.pages_[feita]; // shares the bands: the layout does not touch them again
      }
      w.beginPage(papel);
      doc.desenha(pagina, 0, s, ReportDocument::Parte::SemContagem);
      w.endPage();
      // Drawn: only what holds the page count is still needed.
      QVector<PlacedBand> resto;
      for (const PlacedBand &f : std::as_const(pagina))
        for (int k = 0; k < f.band->elements.size(); ++k)
          if (f.shown[k] && ReportDocument::temContagem(f, k)) {
            resto.append(f);
            break;
          }
      pagina = {};
      QMutexLocker l(&ouvinte.trava);
      doc.pages_[feita] = std::move(resto);
    }
  };
  ouvinte.prontas = [&](int n) {
    if (!desenhista) {
      desenhista.reset(QThread::create(desenhaProntas));
      desenhista->setObjectName(QStringLiteral("tcerj-pdf"));
      desenhista->start();
    }
    QMutexLocker l(&ouvinte.trava);
    prontas = n;
    chegou.wakeAll();
  };
  ouvinte.fim = [&] {
    {
      QMutexLocker l(&ouvinte.trava);
      fim = true;
      chegou.wakeAll();
    }
    if (desenhista)
      desenhista->wait();
  };
  build(doc, definition, rows, {}, &ouvinte);
  if (!doc.ok()) {
    if (error)
      *error = doc.error_.isEmpty() ? QStringLiteral("Relatório vazio.") : doc.error_;
    return false;
  }
  SuperficiePdf s(w);
  const int paginas = int(doc.pages_.size());
  for (int i = 0; i < paginas; ++i) {
    const QVector<PlacedBand> &pagina = doc.pages_[i]; // the bands that hold the count
    if (pagina.isEmpty())
      continue;
    w.continuePage(i);
    doc.desenha(pagina, paginas, s, ReportDocument::Parte::Contagem);
    w.endPage();
  }
  w.finish();
  return arquivo.commit(error);
}

bool salvaPdf(const ReportDefinition &definition, ReportRowSource &rows, const QString &path,
              QString *error) {
  return ReportEngine::writePdf(definition, &rows, path, error);
}

bool salvaPdf(const ReportDefinition &definition, const QString &path, QString *error) {
  return ReportEngine::writePdf(definition, nullptr, path, error);
}

} // namespace tcerj
