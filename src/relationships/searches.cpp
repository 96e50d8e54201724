/*
 * Builds the parameterised queries of the link and bank-account searches, and turns the rows of
 * the link search into a two-level tree. Each query gathers its conditions in a list that is
 * joined with AND, while the values for the "?" placeholders are appended to ConsultaSql::valores
 * in the same order. The tree builder depends on the ORDER BY of consultaVinculos to keep each
 * group together.
 */
#include "relationships/searches.h"

#include "formatting/search_filter.h"

namespace tcerj {

namespace {

// The placeholders bind by position, so the condition and its values must be appended together, in
// this order.
void acrescentaFiltro(const LikeFilter &f, QStringList &condicoes, QVariantList &valores) {
  condicoes << f.condicao;
  for (const QString &v : f.valores)
    valores << v;
}

} // namespace

ConsultaSql consultaVinculos(const QString &pesquisa, bool somenteComFichaOuConta) {
  ConsultaSql c;
  QStringList condicoes;
  // A search text that is empty or only spaces adds no condition.
  if (!pesquisa.trimmed().isEmpty())
    acrescentaFiltro(likeFilter(QStringLiteral("VINCODIGO.VINCODIGONOME"), pesquisa), condicoes, c.valores);
  // The three EXISTS checks match on both VINGRUPO and VINCODIGO. They are wrapped in one pair of
  // parentheses so that the AND join with the name filter does not split the ORs.
  if (somenteComFichaOuConta)
    condicoes << QStringLiteral(
        "(EXISTS (SELECT 1 FROM RECDIS WHERE RECDIS.VINGRUPO = VINCODIGO.VINGRUPO AND RECDIS.VINCODIGO = "
        "VINCODIGO.VINCODIGO) OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.VINGRUPO = VINCODIGO.VINGRUPO AND "
        "DESDIS.VINCODIGO = VINCODIGO.VINCODIGO) OR EXISTS (SELECT 1 FROM DESCON WHERE DESCON.VINGRUPO = "
        "VINCODIGO.VINGRUPO AND DESCON.VINCODIGO = VINCODIGO.VINCODIGO))");
  c.sql = QStringLiteral("SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
                         "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO");
  // With no conditions the query has no WHERE clause and lists every link.
  if (!condicoes.isEmpty())
    c.sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
  c.sql += QStringLiteral(" ORDER BY VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO");
  return c;
}

QList<GrupoVinculos> arvoreVinculos(const MemTable &tabela) {
  QList<GrupoVinculos> grupos;
  const QString vg = QStringLiteral("VINGRUPO"), vc = QStringLiteral("VINCODIGO");
  for (int i = 0; i < tabela.quantidade(); ++i) {
    const DataPacketRow &l = tabela.linha(i);
    const QString grupo = l.value(vg) + QStringLiteral("   ") + l.value(QStringLiteral("VINGRUPONOME"));
    // A new group starts only when the text differs from the previous row's. For example, sorted
    // rows in groups 1, 1, 2 give two groups holding 2 and 1 links. Unsorted rows would split one
    // group into several nodes.
    if (grupos.isEmpty() || grupos.last().texto != grupo)
      grupos.append({grupo, {}});
    grupos.last().vinculos.append({l.value(vg) + QLatin1Char(' ') + l.value(vc) + QStringLiteral("   ")
                                       + l.value(QStringLiteral("VINCODIGONOME")),
                                   l.value(vg), l.value(vc)});
  }
  return grupos;
}

ConsultaSql consultaContas(const QString &conta, const QString &banco) {
  ConsultaSql c;
  QStringList condicoes;
  if (!conta.trimmed().isEmpty())
    acrescentaFiltro(likeFilter(QStringLiteral("DESCON.CONTA"), conta), condicoes, c.valores);
  if (!banco.trimmed().isEmpty()) {
    // Cast to the typed text's own length: a value longer than the column
    // simply matches nothing instead of failing the query.
    const QString b = banco.trimmed();
    // The length comes from the trimmed text: typing " 341 " binds "341" as VARCHAR(3). The
    // account box, by contrast, is passed untrimmed to likeFilter.
    condicoes << QStringLiteral("DESCON.BANCO = CAST(? AS VARCHAR(%1))").arg(b.size());
    c.valores << b;
  }
  c.sql = QStringLiteral("SELECT * FROM DESCON");
  if (!condicoes.isEmpty())
    c.sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
  // Results are sorted by resource (RECUR), whatever filters apply.
  c.sql += QStringLiteral(" ORDER BY RECUR");
  return c;
}

} // namespace tcerj
