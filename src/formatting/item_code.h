#pragma once
#include <QHash>
#include <QString>
#include <optional>

namespace tcerj {

// A court item table (revenue or expense items) as DEVOLVE_ITEM reads it.
class ItemTable {
public:
  virtual ~ItemTable() = default;
  // TIPO of the row whose CODIGO equals `codigo`, or nullopt when there is none.
  virtual std::optional<QString> tipoDe(const QString &codigo) const = 0;
};

// A table held in memory: CODIGO -> TIPO.
class InMemoryItemTable final : public ItemTable {
public:
  InMemoryItemTable() = default;
  InMemoryItemTable(std::initializer_list<std::pair<QString, QString>> linhas);
  void adiciona(const QString &codigo, const QString &tipo);
  std::optional<QString> tipoDe(const QString &codigo) const override;

private:
  QHash<QString, QString> tipos_;
};

// The 8-digit court item code to write for an accounting item code: the code
// itself when the table has it, else the nearest zero-ended parent that the
// table has (unless that parent is of TIPO "0" or only its first digit is
// left), else the code itself. A code of fewer than 8 digits is looked up as
// it is and only its existing positions are zeroed.
QString DEVOLVE_ITEM(const QString &codigo, const ItemTable &tabela);

} // namespace tcerj
