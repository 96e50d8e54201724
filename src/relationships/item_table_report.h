#pragma once
#include <QString>

#include "data/mem_table.h"
#include "reports/report_data.h"
#include "reports/report_definition.h"

namespace tcerj {

// The printed list of the court's revenue (modo 1) or expense (modo 2) items:
// A4 portrait, a page header with the title and the column heads, one line a
// row (CODIGO, DESCRICAO, TIPO) in Times New Roman 9.
QString tituloTabelaItens(int modo);
ReportDefinition relatorioTabelaItens(int modo);

// The rows the table shows (its filter and order), as the report reads them.
ReportRowTable linhasTabelaItens(const MemTable &tabela);

} // namespace tcerj
