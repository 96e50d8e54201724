#pragma once
#include <QString>
#include <QStringList>

namespace tcerj {

// The search of the search windows (MONTA_FILTRO's rule) as an SQL
// condition: the search text is split at ";", the first piece must start the
// field and every later piece must occur in it, all upper-cased (a to z). The
// field is the program's own column name; the pieces are bound values with
// \, % and _ escaped, so that whatever the user typed is matched literally
// and never becomes SQL text.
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
