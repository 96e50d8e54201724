#pragma once
#include <QString>
#include <optional>

namespace tcerj {

// The entity lists of the report and relationship windows show entries such
// as "00 - CONSOLIDADO", "07 - CÂMARA MUNICIPAL" or "123 - FUNDO DE SAÚDE".
// Every window that reads the chosen entity from such an entry reads it here:
// the whole number written before " - " (so entity 123 stays 123; reading a
// fixed count of characters would turn it into 12). nullopt when the entry
// does not begin with a number and " - " ("<CONSOLIDADO>", an empty list).
std::optional<int> entidadeDaEntrada(const QString &entrada);

// The entry of an entity: its number with at least two digits, " - " and its name.
QString entradaDaEntidade(int empresa, const QString &nome);

} // namespace tcerj
