// Court tables (PLANO_CONTAS_RJ.XML, FONTE_RECURSO_RJ.XML, ESP_RECEITA_RJ.XML,
// ESP_DESPESA_RJ.XML): any bytes are read safely; a packet is refused only for
// a column the program reads that it lacks, with the reason; a table taken
// keeps every row, holds the funding-source texts within their widths, and
// finds every code it holds by its key, as the code checks and the lookups
// search it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QString>

#include "data/data_packet.h"
#include "data/mem_table.h"
#include "relationships/court_tables.h"

using namespace tcerj;

namespace {

[[noreturn]] void falha(const char *porque) {
  std::fprintf(stderr, "fuzz_court_tables: %s\n", porque);
  std::abort();
}

bool cortaParAoMeio(const QString &s) { return !s.isEmpty() && s.back().isHighSurrogate(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
  if (tamanho == 0)
    return 0;
  const auto tabela = static_cast<TabelaTribunal>(dados[0] % 4);
  const DefinicaoTabelaTribunal &d = definicaoTabela(tabela);
  DataPacket p;
  if (!parseDataPacket(QByteArray(reinterpret_cast<const char *>(dados + 1), qsizetype(tamanho - 1)), &p))
    return 0;
  const DataPacket lido = p;

  MemTable t;
  QString motivo;
  if (!carregaPacoteTabela(tabela, std::move(p), t, &motivo)) {
    bool falta = false;
    for (const QString &c : d.colunas)
      falta = falta || lido.indiceCampo(c) < 0;
    if (!falta)
      falha("a table with every column was refused");
    if (motivo.isEmpty() || t.ativa() || t.quantidade() != 0)
      falha("a refused table is not closed with its reason");
    return 0;
  }
  for (const QString &c : d.colunas)
    if (lido.indiceCampo(c) < 0)
      falha("a table without a column the program reads was taken");
  if (t.quantidade() != lido.linhas.size())
    falha("rows were lost or added");

  const bool fonte = tabela == TabelaTribunal::FonteRecurso;
  for (int i = 0; i < t.quantidade(); ++i) {
    const DataPacketRow &l = t.linha(i);
    if (fonte) {
      if (l.value(QStringLiteral("CODIGO")).size() > kLarguraCodigoFonte
          || l.value(QStringLiteral("DESCRICAO")).size() > kLarguraDescricaoFonte)
        falha("a funding-source text is wider than its column");
      if (cortaParAoMeio(l.value(QStringLiteral("CODIGO"))) || cortaParAoMeio(l.value(QStringLiteral("DESCRICAO"))))
        falha("the width cut a character in half");
    }
    const auto chave = l.constFind(d.chave);
    if (chave == l.constEnd() || chave->isEmpty())
      continue; // a row without a code is never looked up
    const int achada = t.posicaoDaChave({*chave});
    if (achada < 0)
      falha("a code the table holds is not found");
    if (t.valor(achada, d.chave) != *chave)
      falha("a code found another row");
  }
  return 0;
}
