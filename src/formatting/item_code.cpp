/*
 * Maps accounting item codes to court item codes by lookups in an item table, here held in a hash;
 * DEVOLVE_ITEM only calls tipoDe, so any ItemTable serves.
 */
#include "formatting/item_code.h"

#include "formatting/field_rules.h"

namespace tcerj {

InMemoryItemTable::InMemoryItemTable(std::initializer_list<std::pair<QString, QString>> linhas) {
  for (const auto &[codigo, tipo] : linhas)
    adiciona(codigo, tipo);
}

void InMemoryItemTable::adiciona(const QString &codigo, const QString &tipo) {
  // QHash::insert replaces, so a repeated code keeps the last type given.
  tipos_.insert(codigo, tipo);
}

std::optional<QString> InMemoryItemTable::tipoDe(const QString &codigo) const {
  const auto it = tipos_.constFind(codigo);
  if (it == tipos_.constEnd())
    return std::nullopt;
  return *it;
}

QString DEVOLVE_ITEM(const QString &codigo, const ItemTable &tabela) {
  const QString original = SO_NUMEROS(codigo).left(8);
  if (tabela.tipoDe(original))
    return original;
  QString s = original;
  // Positions are 1-based as the court counts them; zeroing accumulates.
  for (qsizetype posicao = 8; posicao >= 2; --posicao) {
    if (posicao > s.size())
      continue;
    s[posicao - 1] = u'0';
    const std::optional<QString> tipo = tabela.tipoDe(s);
    if (!tipo)
      continue;
    if (posicao == 2 || *tipo == QStringLiteral("0"))
      return original;
    return s;
  }
  return original;
}

} // namespace tcerj
