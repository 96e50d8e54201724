#include "formatting/search_filter.h"

#include <algorithm>

namespace tcerj {
namespace {

// The longest VARCHAR of a single-byte character set.
constexpr qsizetype kMaiorVarchar = 32765;

// Blanks are the characters of code 32 or less.
QString apara(const QString &s) {
  qsizetype inicio = 0, fim = s.size();
  while (inicio < fim && s.at(inicio).unicode() <= 32)
    ++inicio;
  while (fim > inicio && s.at(fim - 1).unicode() <= 32)
    --fim;
  return s.mid(inicio, fim - inicio);
}

// The last piece keeps its blanks, as the search windows have always done:
// "silva " finds only names with a space after SILVA.
QStringList pedacos(const QString &pesquisa) {
  QStringList partes = pesquisa.split(u';');
  for (qsizetype i = 0; i + 1 < partes.size(); ++i)
    partes[i] = apara(partes[i]);
  for (QString &p : partes)
    for (QChar &c : p)
      if (c >= u'a' && c <= u'z')
        c = QChar(c.unicode() - (u'a' - u'A'));
  return partes;
}

QString padrao(qsizetype indice, const QString &pedaco) {
  return (indice == 0 ? QString() : QStringLiteral("%")) + pedaco + QStringLiteral("%");
}

} // namespace

QString escapaLike(QString s) {
  s.replace(u'\\', QStringLiteral("\\\\"));
  s.replace(u'%', QStringLiteral("\\%"));
  s.replace(u'_', QStringLiteral("\\_"));
  return s;
}

LikeFilter likeFilter(const QString &campo, const QString &pesquisa) {
  const QStringList partes = pedacos(pesquisa);
  LikeFilter f;
  for (qsizetype i = 0; i < partes.size(); ++i) {
    if (i > 0)
      f.condicao += QStringLiteral(" AND ");
    const QString valor = padrao(i, escapaLike(partes[i]));
    // The database gives a bare parameter the column's width, and a longer
    // text would fail the query: the value is cast to its own length.
    f.condicao += QStringLiteral("(UPPER(") + campo + QStringLiteral(") LIKE CAST(? AS VARCHAR(%1)) ESCAPE '\\')")
                      .arg(std::clamp<qsizetype>(valor.size(), 1, kMaiorVarchar));
    f.valores.append(valor);
  }
  return f;
}

} // namespace tcerj
