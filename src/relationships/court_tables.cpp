/*
 * Locates, loads and checks the court's parameter tables. definicaoTabela holds the one
 * description of each table: its file, display name, key and the columns the program reads.
 * arquivoTabela and existeTabela build on that description. carregaTabela reads and validates a
 * file into a MemTable sorted by its key. carregaTabelaParaConsulta wraps it for lookup windows
 * and TabelaDoTribunal::carrega for code checks. carregaTabelasDaGeracao loads all four tables for
 * a run and also refuses a missing or row-less table, which TabelaDoTribunal on its own accepts.
 */
#include "relationships/court_tables.h"

#include <QFileInfo>

#include "formatting/field_rules.h"
#include "shell/configuration.h"

namespace tcerj {

const DefinicaoTabelaTribunal &definicaoTabela(TabelaTribunal tabela) {
  // The definitions are function-local statics, built once on the first call, so the returned
  // reference stays valid for the rest of the program.
  static const DefinicaoTabelaTribunal plano{
      QStringLiteral("PLANO_CONTAS_RJ.XML"), QStringLiteral("ELENCO DE CONTA CONTÁBIL"),
      QStringLiteral("CONTA"),
      {QStringLiteral("CONTA"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO"),
       QStringLiteral("SEQ")}};
  static const DefinicaoTabelaTribunal fonte{
      QStringLiteral("FONTE_RECURSO_RJ.XML"), QStringLiteral("FONTE DE RECURSO"),
      QStringLiteral("CODIGO"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")}};
  static const DefinicaoTabelaTribunal receita{
      QStringLiteral("ESP_RECEITA_RJ.XML"), QStringLiteral("ESPECIFICAÇÃO DA RECEITA"),
      QStringLiteral("CODIGO"),
      {QStringLiteral("ANO"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
       QStringLiteral("TIPO")}};
  static const DefinicaoTabelaTribunal despesa{
      QStringLiteral("ESP_DESPESA_RJ.XML"), QStringLiteral("ESPECIFICAÇÃO DA DESPESA"),
      QStringLiteral("CODIGO"),
      {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO")}};
  switch (tabela) {
  case TabelaTribunal::PlanoContas: return plano;
  case TabelaTribunal::FonteRecurso: return fonte;
  case TabelaTribunal::EspReceita: return receita;
  case TabelaTribunal::EspDespesa: return despesa;
  }
  // Reached only for a value outside the four enumerators, which falls back to the chart
  // definition.
  return plano;
}

RowFilter filtroEdicaoReceita() { return RowFilter::igual(QStringLiteral("ANO"), kEdicaoReceita); }

QString arquivoTabela(TabelaTribunal tabela) {
  return pastaHost(QStringLiteral("TD")) + definicaoTabela(tabela).arquivo;
}

bool existeTabela(TabelaTribunal tabela) {
  const QFileInfo f(arquivoTabela(tabela));
  // A directory with the file's name does not count as the table.
  return f.exists() && f.isFile();
}

QString mensagemArquivoNaoEncontrado(TabelaTribunal tabela) {
  const QString resto = QStringLiteral(
      " não encontrado, faça o Download do Módulo:\n\nArquivos Auxiliares (Tabdef)\n\n"
      "Instale a Atualização ");
  // The funding-source lookup has its own established wording.
  if (tabela == TabelaTribunal::FonteRecurso)
    return QStringLiteral("Arquivo XML") + resto;
  // EspDespesa, for instance, gives "Arquivo XML ESP_DESPESA_RJ.XML não encontrado, faça o
  // Download...".
  return QStringLiteral("Arquivo XML ") + definicaoTabela(tabela).arquivo + resto;
}

namespace {

// Both the declared field widths and the stored values are cut, so the two agree; a 25-character
// CODIGO keeps its first 20 characters.
void cortaLarguras(DataPacket &p) {
  for (DataPacketField &c : p.campos) {
    if (c.nome == QLatin1String("CODIGO"))
      c.largura = kLarguraCodigoFonte;
    else if (c.nome == QLatin1String("DESCRICAO"))
      c.largura = kLarguraDescricaoFonte;
  }
  for (DataPacketRow &l : p.linhas) {
    for (auto [coluna, largura] : {std::pair{QStringLiteral("CODIGO"), kLarguraCodigoFonte},
                                   std::pair{QStringLiteral("DESCRICAO"), kLarguraDescricaoFonte}}) {
      const auto it = l.find(coluna);
      // Only values longer than the width are cut, and a row without the column is left as it is.
      if (it != l.end() && it->size() > largura)
        it->truncate(largura);
    }
  }
}

QString mensagemTabelaIlegivel(TabelaTribunal tabela, const QString &motivo) {
  return QStringLiteral("Não foi possível ler a tabela \"%1\" do arquivo %2:\n%3")
      .arg(definicaoTabela(tabela).nome, arquivoTabela(tabela), motivo);
}

} // namespace

bool carregaTabela(TabelaTribunal tabela, MemTable &destino, QString *erro) {
  const DefinicaoTabelaTribunal &d = definicaoTabela(tabela);
  const QString arquivo = arquivoTabela(tabela);
  const auto falha = [&](const QString &motivo) {
    destino.fecha();
    if (erro)
      *erro = mensagemTabelaIlegivel(tabela, motivo);
    return false;
  };
  const QFileInfo info(arquivo);
  if (!info.isFile())
    return falha(QStringLiteral("Arquivo XML não encontrado"));
  // An empty file is caught before parsing, so its reason says so plainly instead of giving a
  // parser error.
  if (info.size() == 0)
    return falha(QStringLiteral("o arquivo está vazio (0 bytes)"));
  DataPacket p;
  QString motivo;
  if (!readDataPacket(arquivo, &p, &motivo))
    return falha(motivo);
  // Every missing column is collected, so one message lists them all, for example "faltam as
  // colunas TIPO, SEQ".
  QStringList faltam;
  for (const QString &c : d.colunas)
    if (p.indiceCampo(c) < 0)
      faltam.append(c);
  if (!faltam.isEmpty())
    return falha(QStringLiteral("faltam as colunas %1").arg(faltam.join(QStringLiteral(", "))));
  // Only the funding-source table is cut to widths; the other tables keep their values whole.
  if (tabela == TabelaTribunal::FonteRecurso)
    cortaLarguras(p);
  // Ordered before the rows arrive, so that the first row in key order is current.
  destino.limpaFiltro();
  // Any filter and index left by an earlier load are dropped, so that no row of the new file is
  // hidden.
  destino.limpaIndices();
  destino.ordena(QStringList{d.chave});
  destino.carregaPacote(std::move(p));
  return true;
}

CargaConsulta carregaTabelaParaConsulta(TabelaTribunal tabela, MemTable &destino) {
  // Existence is checked first, so that a missing file shows the information message and not the
  // warning carregaTabela would give.
  if (!existeTabela(tabela)) {
    destino.fecha();
    return {false, {MessageIcon::Information, kCaptionArquivoNaoEncontrado, mensagemArquivoNaoEncontrado(tabela)}};
  }
  QString motivo;
  if (!carregaTabela(tabela, destino, &motivo))
    return {false, {MessageIcon::Warning, kCaptionAtencao, motivo}};
  return {true, {}};
}

// ---------------------------------------------------------------- TabelaDoTribunal

TabelaDoTribunal::TabelaDoTribunal(TabelaTribunal tabela) : m_tipo(tabela) {}

bool TabelaDoTribunal::carrega(QString *erro) {
  // m_existe is refreshed on each load. A missing file closes the table and counts as success, so
  // verifica then marks no code.
  m_existe = existeTabela(m_tipo);
  if (!m_existe) {
    m_tabela.fecha();
    return true;
  }
  return carregaTabela(m_tipo, m_tabela, erro);
}

QString TabelaDoTribunal::chaveDe(const QString &codigo) const {
  // For the chart the code must match exactly; the other tables compare the form chaveDe makes of
  // the code.
  return m_tipo == TabelaTribunal::PlanoContas ? codigo : SO_NUMEROS(codigo);
}

SituacaoCodigo TabelaDoTribunal::verifica(const QString &codigo) const {
  if (codigo.isEmpty())
    return SituacaoCodigo::Faltando;
  // An unreadable file cannot tell a code is unknown: it marks nothing, like
  // a missing one (the reading error was reported when it was loaded).
  if (!m_existe || !m_tabela.ativa())
    return SituacaoCodigo::Valido;
  return m_tabela.posicaoDaChave({chaveDe(codigo)}) >= 0 ? SituacaoCodigo::Valido
                                                          : SituacaoCodigo::Ausente;
}

// Only the table's state is checked, not m_existe. A missing file leaves the table closed, which
// already gives nullopt.
std::optional<DataPacketRow> TabelaDoTribunal::linhaDe(const QString &codigo) const {
  if (!m_tabela.ativa() || codigo.isEmpty())
    return std::nullopt;
  const int p = m_tabela.posicaoDaChave({chaveDe(codigo)});
  if (p < 0)
    return std::nullopt;
  return m_tabela.linha(p);
}

std::optional<QString> TabelaDoTribunal::tipoDe(const QString &codigo) const {
  if (!m_tabela.ativa())
    return std::nullopt;
  // The code is compared unchanged, without chaveDe, for every table kind.
  const int p = m_tabela.posicaoDaChave({codigo});
  if (p < 0)
    return std::nullopt;
  return m_tabela.valor(p, QStringLiteral("TIPO"));
}

// ---------------------------------------------------------------- the run's tables

std::optional<TabelasDaGeracao> carregaTabelasDaGeracao(QString *erro) {
  TabelasDaGeracao t;
  // Each table kind is paired with its slot in the result, and the loop fills them in this order.
  // The first failure returns at once, so a failing EspDespesa leaves EspReceita and PlanoContas
  // unread and returns nothing.
  const std::pair<TabelaTribunal, std::shared_ptr<TabelaDoTribunal> *> ordem[] = {
      {TabelaTribunal::FonteRecurso, &t.fonteRecurso},
      {TabelaTribunal::EspDespesa, &t.espDespesa},
      {TabelaTribunal::EspReceita, &t.espReceita},
      {TabelaTribunal::PlanoContas, &t.planoContas}};
  for (const auto &[tipo, destino] : ordem) {
    auto tabela = std::make_shared<TabelaDoTribunal>(tipo);
    QString motivo;
    if (!tabela->carrega(&motivo)) {
      if (erro)
        *erro = motivo;
      return std::nullopt;
    }
    // A table without rows would take every code for unknown.
    const QString vazia = !tabela->existe()                     ? QStringLiteral("Arquivo XML não encontrado")
                          : tabela->tabela().quantidade() == 0 ? QStringLiteral("a tabela não tem nenhuma linha")
                                                                : QString();
    if (!vazia.isEmpty()) {
      if (erro)
        *erro = mensagemTabelaIlegivel(tipo, vazia);
      return std::nullopt;
    }
    *destino = std::move(tabela);
  }
  return t;
}

} // namespace tcerj
