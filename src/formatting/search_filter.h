#pragma once
#include <QString>
#include <QStringList>

namespace tcerj {

// The filter of the search windows over an in-memory table: the search text is
// split at ";", the first piece must start the field and every later piece must
// occur in it, all upper-cased (a to z):
//   MONTA_FILTRO("NOME", "ana;silva") ==
//   " (Upper(NOME) like 'ANA%') AND  (Upper(NOME) like '%SILVA%')"
// The pieces go into the text as typed; this text is never SQL (see likeFilter).
QString MONTA_FILTRO(const QString &campo, const QString &pesquisa);

// The same search as an SQL condition: the field is the program's own column
// name, the pieces are bound values with \, % and _ escaped, so that whatever
// the user typed is matched literally.
struct LikeFilter {
  // "(UPPER(NOME) LIKE CAST(? AS VARCHAR(4)) ESCAPE '\') AND (UPPER(NOME) LIKE CAST(? AS VARCHAR(7)) ESCAPE '\')":
  // each value cast to its own length, so a text longer than the column is
  // no error (it just matches nothing).
  QString condicao;
  QStringList valores; // one per "?", in order: "ANA%", "%SILVA%"
};
LikeFilter likeFilter(const QString &campo, const QString &pesquisa);

// The text with \, % and _ escaped, to be matched literally inside a LIKE
// pattern written with ESCAPE '\'.
QString escapaLike(QString texto);

} // namespace tcerj
