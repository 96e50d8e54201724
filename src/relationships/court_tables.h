#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "formatting/item_code.h"
#include "data/mem_table.h"
#include "platform/message_types.h"

namespace tcerj {

// The court's four parameter tables, installed by the accounting system's
// table-definition module in the shared tables folder (kind "TD"). This
// program only reads them.
enum class TabelaTribunal { PlanoContas, FonteRecurso, EspReceita, EspDespesa };

struct DefinicaoTabelaTribunal {
  QString arquivo;      // file name in the tables folder
  QString nome;         // the table's name in messages
  QString chave;        // key and sort column
  QStringList colunas;  // the columns the program reads
};
const DefinicaoTabelaTribunal &definicaoTabela(TabelaTribunal tabela);

// The funding-source columns as the funding-source relationship declares
// them: a longer value is cut to these widths when the table is loaded.
inline constexpr int kLarguraCodigoFonte = 20;
inline constexpr int kLarguraDescricaoFonte = 80;

// The edition of the revenue item table that the program shows and searches.
inline const QString kEdicaoReceita = QStringLiteral("2008");
// ANO = '2008'
RowFilter filtroEdicaoReceita();

// Host path of the table's file (the tables folder + the file name).
QString arquivoTabela(TabelaTribunal tabela);
bool existeTabela(TabelaTribunal tabela);

// The message for a missing court file in the lookups, naming the file.
QString mensagemArquivoNaoEncontrado(TabelaTribunal tabela);
inline const QString kCaptionArquivoNaoEncontrado = QStringLiteral("ATENÇÃO");

// Loads the whole file into `destino`, sorted by its key column, without a
// filter. A missing, empty or truncated file, one that is not a data packet
// or one that lacks a column the program reads gives false, a closed table
// and, in `erro`, a message that names the table and the file. The file is
// only read.
bool carregaTabela(TabelaTribunal tabela, MemTable &destino, QString *erro = nullptr);

// carregaTabela for a lookup window. When the table is not loaded the table
// is left with no rows and `falha` is what the lookup shows: for a missing
// file the lookups' missing-file message ("ATENÇÃO", information), for an
// unreadable one the reason (warning).
struct CargaConsulta {
  bool carregada = false;
  Message falha;
};
CargaConsulta carregaTabelaParaConsulta(TabelaTribunal tabela, MemTable &destino);

// Result of checking a court code typed or chosen for a relationship.
enum class SituacaoCodigo {
  Valido,    // in the table, or not checkable because the file does not exist
  Faltando,  // empty
  Ausente,   // the file exists and has no row with that key
};

// A court table loaded for code checks, description panels and DEVOLVE_ITEM.
class TabelaDoTribunal final : public ItemTable {
public:
  explicit TabelaDoTribunal(TabelaTribunal tabela);

  // Reads the file when it exists. False with a reason when it exists but
  // cannot be read; a missing file is not an error here (existe() tells).
  bool carrega(QString *erro = nullptr);
  bool existe() const { return m_existe; }
  bool carregada() const { return m_tabela.ativa(); }
  TabelaTribunal tipo() const { return m_tipo; }
  MemTable &tabela() { return m_tabela; }
  const MemTable &tabela() const { return m_tabela; }

  // The key to compare for a code: the chart compares the code unchanged,
  // the other tables compare its digits.
  QString chaveDe(const QString &codigo) const;
  // Empty is missing; otherwise, while the file exists, a code without a row
  // is absent; with no file nothing is marked.
  SituacaoCodigo verifica(const QString &codigo) const;
  // The row of the code, when the table has one.
  std::optional<DataPacketRow> linhaDe(const QString &codigo) const;

  // ItemTable: TIPO of the row whose CODIGO equals the code.
  std::optional<QString> tipoDe(const QString &codigo) const override;

private:
  TabelaTribunal m_tipo;
  bool m_existe = false;
  MemTable m_tabela;
};

// The four court tables as a generation run reads them: all loaded and
// checked at its start, before any file is touched, and used from there on.
struct TabelasDaGeracao {
  std::shared_ptr<TabelaDoTribunal> fonteRecurso, espDespesa, espReceita, planoContas;
};

// Loads every court table a run reads, in the order the run names them. A
// missing, empty (no bytes, or no row), damaged (not a data packet) or
// column-less table gives nullopt and, in `erro`, a message naming the table,
// its file and the reason. The files are only read.
std::optional<TabelasDaGeracao> carregaTabelasDaGeracao(QString *erro = nullptr);

} // namespace tcerj
