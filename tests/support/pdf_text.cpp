/*
 * Reads PDFs back for tests through the pdftotext command-line tool. textoDoPdf takes the tool's
 * -layout text. palavrasDoPdf parses the word boxes out of its -bbox HTML. TextoPdf splits the
 * layout text into pages at form feeds and keeps each non-blank line with its 1-based page, for
 * searches by content or prefix.
 */
#include "support/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>

namespace tcerj::test {

QString executaFerramenta(const QString &programa, const QStringList &args) {
  QProcess p;
  p.start(programa, args);
  // A tool that cannot start, runs past 60 s or exits non-zero yields a "<program failed: stderr>"
  // text instead of output. A test comparing text then fails with the reason in view.
  if (!p.waitForFinished(60000) || p.exitCode() != 0)
    return QStringLiteral("<%1 failed: %2>").arg(programa, QString::fromUtf8(p.readAllStandardError()));
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString textoDoPdf(const QString &caminho) {
  return executaFerramenta(QStringLiteral("pdftotext"),
                           {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                            caminho, QStringLiteral("-")});
}

QVector<PalavraPdf> palavrasDoPdf(const QString &caminho) {
  const QString html =
      executaFerramenta(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), caminho, QStringLiteral("-")});
  // Splitting at each "<page " tag and dropping the first piece, which is everything before page
  // 1, leaves one piece per page, so p counts pages from 1.
  static const QRegularExpression pagina(QStringLiteral("<page "));
  static const QRegularExpression palavra(QStringLiteral(
      "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  QVector<PalavraPdf> r;
  int p = 0;
  for (const QString &pedaco : html.split(pagina).mid(1)) {
    ++p;
    auto it = palavra.globalMatch(pedaco);
    while (it.hasNext()) {
      const auto m = it.next();
      QString texto = m.captured(5);
      // &amp; is replaced last, so a literal "&lt;" in the PDF, escaped as "&amp;lt;", comes out
      // as "&lt;" rather than "<".
      texto.replace(QLatin1String("&lt;"), QLatin1String("<"))
          .replace(QLatin1String("&gt;"), QLatin1String(">"))
          .replace(QLatin1String("&quot;"), QLatin1String("\""))
          .replace(QLatin1String("&apos;"), QLatin1String("'"))
          .replace(QLatin1String("&amp;"), QLatin1String("&"));
      r.append({p, texto,
                QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
  }
  return r;
}

void TextoPdf::le(const QString &caminho, bool simplificado) {
  paginas = textoDoPdf(caminho).split(QLatin1Char('\f'));
  // When the text ends with a form feed, the split leaves a blank last piece; dropping it keeps
  // the page count equal to the PDF's.
  if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
    paginas.removeLast();
  linhas.clear();
  for (int p = 0; p < paginas.size(); ++p)
    for (const QString &l : paginas[p].split(QLatin1Char('\n')))
      if (!l.trimmed().isEmpty())
        linhas.append({p + 1, simplificado ? l.simplified() : l});
}

int TextoPdf::paginaDe(const QString &t) const {
  // Lines are scanned in reading order, so the first match wins; for example, a text on pages 2
  // and 5 gives 2.
  for (const auto &l : linhas)
    if (l.second.contains(t))
      return l.first;
  return 0;
}

int TextoPdf::linhaDe(const QString &t) const {
  for (int i = 0; i < linhas.size(); ++i)
    if (linhas[i].second.contains(t))
      return i;
  return -1;
}

QStringList TextoPdf::comecandoPor(const QString &prefixo) const {
  QStringList r;
  for (const auto &l : linhas)
    if (l.second.startsWith(prefixo))
      r << l.second;
  return r;
}

} // namespace tcerj::test
