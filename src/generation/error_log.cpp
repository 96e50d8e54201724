/*
 * Keeps a generation run's error log. ESCREVE_ERRO pads TIPO and ID to their fixed widths and
 * refuses a second entry with the same case-folded pair, using a key set kept in step with the
 * entry list. salva writes the entries as a data packet of six columns. carrega and
 * carregaConteudo read a packet back through carregaPacote, which rebuilds the key set, so later
 * entries are still refused against the loaded ones.
 */
#include "generation/error_log.h"

#include "data/data_packet.h"

namespace tcerj {
namespace {

// Fixed-width text columns hold their values padded with blanks (and cut).
QString fixo(const QString &texto, int largura) {
  // "ABC" at width 5 gives "ABC  ", and a longer text is cut to the width.
  return texto.left(largura).leftJustified(largura, QLatin1Char(' '));
}

QString chave(const QString &tipo, const QString &id) {
  // The 0x1F character keeps TIPO and ID apart in the single key.
  return tipo.toCaseFolded() + QChar(0x1F) + id.toCaseFolded();
}

} // namespace

void ErrorLog::reset() {
  m_entradas.clear();
  m_chaves.clear();
  m_erro = false;
}

bool ErrorLog::ESCREVE_ERRO(int seq, const QString &tipo, const QString &id, const QString &erro,
                            const QString &solucao) {
  const QString t = fixo(tipo, kLarguraTipo);
  const QString i = fixo(id, kLarguraId);
  // The key is built from the padded texts, so "abc" and "ABC " give the same key.
  const QString k = chave(t, i);
  if (m_chaves.contains(k))
    return false;
  m_chaves.insert(k);
  m_entradas.append({seq, QStringLiteral("E"), t, i, fixo(erro, kLarguraErro), solucao});
  m_erro = true;
  // The callback runs only after the entry is stored, so it sees it as the last entry.
  if (m_aoRegistrar)
    m_aoRegistrar(m_entradas.last());
  return true;
}

bool ErrorLog::salva(const QString &arquivo, QString *erro) const {
  DataPacket p;
  p.campos = {{QStringLiteral("SEQ"), QStringLiteral("i4"), 0},
              {QStringLiteral("STATUS"), QStringLiteral("string"), 1},
              {QStringLiteral("TIPO"), QStringLiteral("string"), kLarguraTipo},
              {QStringLiteral("ID"), QStringLiteral("string"), kLarguraId},
              {QStringLiteral("ERRO"), QStringLiteral("string"), kLarguraErro},
              {QStringLiteral("SOLUCAO"), QStringLiteral("string"), 0}};
  for (const EntradaErro &e : m_entradas)
    p.linhas.append({{QStringLiteral("SEQ"), QString::number(e.seq)},
                     {QStringLiteral("STATUS"), e.status},
                     {QStringLiteral("TIPO"), e.tipo},
                     {QStringLiteral("ID"), e.id},
                     {QStringLiteral("ERRO"), e.erro},
                     {QStringLiteral("SOLUCAO"), e.solucao}});
  return writeDataPacket(arquivo, p, erro);
}

bool ErrorLog::carrega(const QString &arquivo, QString *erro) {
  DataPacket p;
  if (!readDataPacket(arquivo, &p, erro))
    return false;
  carregaPacote(p);
  return true;
}

bool ErrorLog::carregaConteudo(const QByteArray &xml, QString *erro) {
  DataPacket p;
  if (!parseDataPacket(xml, &p, erro))
    return false;
  carregaPacote(p);
  return true;
}

void ErrorLog::carregaPacote(const DataPacket &p) {
  // Replaces the entries and keys but leaves the run error flag as it was.
  m_entradas.clear();
  m_chaves.clear();
  for (const DataPacketRow &r : p.linhas) {
    m_entradas.append({r.value(QStringLiteral("SEQ")).toInt(), r.value(QStringLiteral("STATUS")),
                       r.value(QStringLiteral("TIPO")), r.value(QStringLiteral("ID")),
                       r.value(QStringLiteral("ERRO")), r.value(QStringLiteral("SOLUCAO"))});
    // Keyed as ESCREVE_ERRO keys an entry: a file whose texts are not padded
    // (not written by the run) still refuses its own entries.
    m_chaves.insert(chave(fixo(m_entradas.last().tipo, kLarguraTipo), fixo(m_entradas.last().id, kLarguraId)));
  }
}

} // namespace tcerj
