#pragma once
#include <QPair>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

namespace tcerj::test {

// Standard output of a tool (pdftotext, pdfinfo); "<tool failed: ...>" when it fails.
QString executaFerramenta(const QString &programa, const QStringList &args);

// The text of a PDF as pdftotext -layout gives it (UTF-8).
QString textoDoPdf(const QString &caminho);

// One word of a PDF as pdftotext -bbox places it: its page (1-based), its
// text and its box in points from the page's top left corner.
struct PalavraPdf {
  int pagina = 0;
  QString texto;
  QRectF caixa;
};
QVector<PalavraPdf> palavrasDoPdf(const QString &caminho);

// A PDF read back the way a person reads it: the text of each page, and every
// non-blank line with its page (1-based) in reading order, simplified unless
// asked otherwise.
class TextoPdf {
public:
  TextoPdf() = default;
  explicit TextoPdf(const QString &caminho, bool simplificado = true) { le(caminho, simplificado); }
  void le(const QString &caminho, bool simplificado = true);

  // Page of the first line containing the text; 0 when absent.
  int paginaDe(const QString &t) const;
  // Index in `linhas` of the first line containing the text; -1 when absent.
  int linhaDe(const QString &t) const;
  QStringList comecandoPor(const QString &prefixo) const;

  QStringList paginas;
  QVector<QPair<int, QString>> linhas;
};

} // namespace tcerj::test
