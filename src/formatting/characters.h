#pragma once
#include <QString>

namespace tcerj::caracteres {

// Widths count characters as the court file holds them: one byte each once the
// text is in code page 1252. A character outside the basic plane is a UTF-16
// pair but one byte ("?"), so it counts once and is never split.

inline bool iniciaPar(const QString &s, qsizetype i) {
  return i + 1 < s.size() && s.at(i).isHighSurrogate() && s.at(i + 1).isLowSurrogate();
}

inline qsizetype conta(const QString &s) {
  qsizetype n = 0;
  for (qsizetype i = 0; i < s.size(); i += iniciaPar(s, i) ? 2 : 1)
    ++n;
  return n;
}

// The first n characters (all of them when there are fewer).
inline QString primeiros(const QString &s, qsizetype n) {
  qsizetype i = 0;
  for (; i < s.size() && n > 0; --n)
    i += iniciaPar(s, i) ? 2 : 1;
  return s.left(i);
}

// The last n characters (all of them when there are fewer).
inline QString ultimos(const QString &s, qsizetype n) {
  const qsizetype total = conta(s);
  if (n >= total)
    return s;
  if (n <= 0)
    return {};
  return s.mid(primeiros(s, total - n).size());
}

} // namespace tcerj::caracteres
