/*
 * Reads an entity number from a list entry and builds an entry from number and name, so both
 * follow one format.
 */
#include "formatting/entity_entry.h"

#include <QRegularExpression>

namespace tcerj {

std::optional<int> entidadeDaEntrada(const QString &entrada) {
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,9}) - "));
  const QRegularExpressionMatch m = re.match(entrada);
  if (!m.hasMatch())
    return std::nullopt;
  bool ok = false;
  const int n = m.captured(1).toInt(&ok);
  return ok ? std::optional<int>(n) : std::nullopt;
}

QString entradaDaEntidade(int empresa, const QString &nome) {
  // Width 2 filled with '0' turns 7 into "07" and leaves 123 as "123".
  return QStringLiteral("%1 - %2").arg(empresa, 2, 10, QLatin1Char('0')).arg(nome);
}

} // namespace tcerj
