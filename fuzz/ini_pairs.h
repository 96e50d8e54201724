// What the INI targets share: every (section, key) pair a reader could be
// asked for in a file's bytes, found without the reader under test.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

#include "platform/cp1252.h"

namespace tcerj::fuzz {

inline QList<std::pair<QString, QString>> pares(const QByteArray &c) {
  QList<std::pair<QString, QString>> r;
  QString secao;
  for (const QByteArray &bruta : c.split('\n')) {
    for (const QByteArray &linha : bruta.split('\r')) {
      const QString t = deCp1252(linha).trimmed();
      if (t.startsWith(QLatin1Char('['))) {
        const qsizetype fecha = t.indexOf(QLatin1Char(']'));
        secao = (fecha < 0 ? t.mid(1) : t.mid(1, fecha - 1)).trimmed();
        continue;
      }
      const qsizetype igual = t.indexOf(QLatin1Char('='));
      if (igual > 0 && !t.startsWith(QLatin1Char(';')))
        r.append({secao, t.left(igual).trimmed()});
    }
  }
  return r;
}

} // namespace tcerj::fuzz
