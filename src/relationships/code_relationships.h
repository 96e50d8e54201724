#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "data/mem_table.h"
#include "data/table_gateway.h"

namespace tcerj {

class TabelaDoTribunal;

// The relationships kept in the accounting database by the relationship
// windows: each window reads its rows into a MemTable, the user edits them
// there, and the save writes the changed columns through the table's gateway
// (every value bound).

// Runs `sql` with `valores` bound in order and reads the rows into `destino`
// (replacing what it held). False, with the database's reason, when it fails;
// the table is then closed and empty.
bool leConsulta(QSqlDatabase db, const QString &sql, const QVariantList &valores, MemTable &destino,
                QString *erro = nullptr);

// ---------------------------------------------------------------- entities

// Every accounting entity, with its SIGFIS unit code CODAUDESP.
inline const QString kSqlEntidades = QStringLiteral("select * from TABEMPRESA");
// TABEMPRESA by EMPRESA; CODAUDESP a whole number; an update finds its row
// only while CODAUDESP still holds the value read.
TableGateway gatewayEntidades();

// ---------------------------------------------------------------- funding sources

inline const QString kSqlFontes = QStringLiteral("select * from FONCODIGO");
// FONCODIGOTCE holds 4 characters: a longer court code is stored cut.
inline constexpr int kLarguraFonteTce = 4;
// FONCODIGO by its code; FONCODIGOTCE cut to 4 characters; an update finds
// its row only while FONCODIGOTCE still holds the value read.
TableGateway gatewayFontes();
// The court code as the relationship stores it.
QString codigoFonteTce(const QString &codigo);
// The description panel: 17 spaces and the court description of the code's
// digits; empty when the court table does not have them (or is missing).
QString descricaoFonte(const TabelaDoTribunal &tabela, const QString &codigoTce);

// ---------------------------------------------------------------- revenue lines

inline const QString kConsolidado = QStringLiteral("<CONSOLIDADO>");
inline constexpr int kLarguraReceitaTce = 18;
// The entity list: "<CONSOLIDADO>", then "1 - PREFEITURA ..." by name.
std::optional<QStringList> entidadesReceita(QSqlDatabase db, QString *erro = nullptr);
// The entity number of a list entry (the digits before " - "); nullopt for
// "<CONSOLIDADO>".
std::optional<int> empresaDaEntrada(const QString &entrada);
// The budget revenue lines (EXTRA 'N') with their revenue names, by FICHA;
// those of one entity when `empresa` is given.
bool leReceitas(QSqlDatabase db, std::optional<int> empresa, MemTable &destino, QString *erro = nullptr);
// RECDIS by FICHA alone: BALCO_TCE (cut to 18) and EXP_TCE.
TableGateway gatewayReceitas();
// "Marcar Todos os Itens" / "Desmarcar Todos os Itens": EXP_TCE "S" or "N"
// on every row shown.
void marcaExportacao(MemTable &tabela, bool exporta);
// The description panel: 17 spaces, the code, two spaces and the court
// description, when the court table has the code exactly as written (a code
// written with points is not found here, although its digits are a court
// code); empty otherwise.
QString descricaoReceita(const TabelaDoTribunal &tabela, const QString &balcoTce);

// ---------------------------------------------------------------- budget lines

// The expense budget lines (EXTRA 'N') with the date that decides the month in
// which each is sent to the court.
extern const QString kSqlFichasDespesa;
// DESDIS by FICHA alone: DT_INSERIR.
TableGateway gatewayFichasDespesa();
// "Alterar Todas": DT_INSERIR := `data` on every row shown, from the first.
void alteraTodasAsDatas(MemTable &tabela, const QDate &data);

} // namespace tcerj
